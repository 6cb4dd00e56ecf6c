#include "layout/screenfit.h"

#include "layout/shownsize.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>

namespace screenfit {

namespace {

// The most a window's client area may take on a screen whose working area is `available`, with
// `frame` the window manager's margins as far as known, a title bar at least.
QSize clientRoom(const QRect &available, const QMargins &frame)
{
    const int top = std::max(frame.top(), kTitleBar);
    return QSize(std::max(0, available.width() - frame.left() - frame.right()),
                 std::max(0, available.height() - top - frame.bottom()));
}

// The frame the window manager drew around `window`, once it is shown.
QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    if (!window->isVisible() || !frame.isValid()) return QMargins();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

} // namespace

QSize roomOnScreen(const QWidget *widget)
{
    const QScreen *screen = widget->screen();
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return clientRoom(screen->availableGeometry(), frameOf(widget->window()));
}

void pullOntoScreen(QWidget *widget, const QSize &size)
{
    const QScreen *screen = widget->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = widget->frameGeometry();
    // How far the frame may stand from the area's top left corner: a window manager that has
    // not drawn a frame yet draws at least a title bar.
    const QSize slack = clientRoom(area, frameOf(widget)) - size;
    const int x = std::max(area.left(), std::min(frame.left(), area.left() + slack.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.top() + slack.height()));
    if (QPoint(x, y) != frame.topLeft()) widget->move(x, y);
}

BoundedScrollArea::BoundedScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

void BoundedScrollArea::setRoom(const QSize &most)
{
    if (most == room) return;
    room = most;
    updateGeometry();
}

QSize BoundedScrollArea::bounded(QSize need) const
{
    // A scroll bar takes room across the other way, which may call for the other bar.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool across = false, down = false;
    for (int round = 0; round < 2; ++round) {
        down = need.height() + (across ? bar : 0) > room.height();
        across = need.width() + (down ? bar : 0) > room.width();
    }
    return (need + QSize(down ? bar : 0, across ? bar : 0)).boundedTo(room);
}

QSize BoundedScrollArea::minimumSizeHint() const
{
    const QWidget *content = widget();
    if (!content) return QScrollArea::minimumSizeHint();
    return bounded(roomFor(leastSize(content)));
}

QSize BoundedScrollArea::sizeHint() const
{
    const QWidget *content = widget();
    if (!content) return QScrollArea::sizeHint();
    return bounded(roomFor(content->sizeHint().expandedTo(content->minimumSizeHint())));
}

bool BoundedScrollArea::viewportEvent(QEvent *event)
{
    // The content's least size moved, which it tells the viewport, its parent widget, and
    // QScrollArea leaves unanswered there: the window's least size follows, and the content
    // is fitted to the view again, as setting it resizable does.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        setWidgetResizable(true);
    }
    return QScrollArea::viewportEvent(event);
}

namespace {

// Puts `content` in `area` in its place in its parent's layout.
template <typename Area> Area *inPlace(QWidget *content, Area *area)
{
    area->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    if (QLayout *layout = content->parentWidget()->layout())
        delete layout->replaceWidget(content, area);
    area->setWidget(content);
    return area;
}

} // namespace

BoundedScrollArea *scrollInPlace(QWidget *fields)
{
    return inPlace(fields, new BoundedScrollArea(fields->parentWidget()));
}

SidewaysScrollArea::SidewaysScrollArea(QWidget *parent) : BoundedScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize SidewaysScrollArea::minimumSizeHint() const
{
    const QWidget *content = widget();
    if (!content || !scrolls) return BoundedScrollArea::minimumSizeHint();
    const int bar = wider() ? horizontalScrollBar()->sizeHint().height() : 0;
    return QSize(QScrollArea::minimumSizeHint().width(), leastSize(content).height() + bar);
}

void SidewaysScrollArea::setScrolling(bool on)
{
    if (on == scrolls) return;
    scrolls = on;
    updateGeometry();
}

bool SidewaysScrollArea::wider() const
{
    return widget() && leastSize(widget()).width() > viewport()->width();
}

void SidewaysScrollArea::resizeEvent(QResizeEvent *event)
{
    BoundedScrollArea::resizeEvent(event);
    // A new width may show or hide the bar, whose height the area then asks for or gives back.
    if (wider() == across) return;
    across = wider();
    updateGeometry();
}

SidewaysScrollArea *scrollSideways(QWidget *drawing)
{
    auto *area = inPlace(drawing, new SidewaysScrollArea(drawing->parentWidget()));
    area->setSizePolicy(drawing->sizePolicy());
    return area;
}

namespace {

// Gives `area` what the rest of `top` (a window's menu and status bars, a dialog's buttons)
// leaves of `room`, the room of `top` itself.
void leaveRoom(QWidget *top, BoundedScrollArea *area, const QSize &room)
{
    QSize rest;
    if (QLayout *layout = top->layout()) {
        layout->invalidate();
        rest = layout->totalMinimumSize() - area->minimumSizeHint();
    }
    area->setRoom((room - rest.expandedTo(QSize(0, 0))).expandedTo(QSize(0, 0)));
}

// Lets the parts of `page` that can scroll by themselves do so, or not: its drawings
// (scrollSideways) and its tab bars kept whole (wholeTabBar). Whether it has any. The layouts up
// to the window hear of them at once: the page, folding next, asks for its least size straight
// away.
bool scrollParts(const QWidget *page, bool on)
{
    bool any = false;
    for (SidewaysScrollArea *drawing : page->findChildren<SidewaysScrollArea *>()) {
        drawing->setScrolling(on);
        leastSizeMoved(drawing);
        any = true;
    }
    for (QTabBar *bar : page->findChildren<QTabBar *>())
        if (scrollWholeTabBar(bar, on)) {
            leastSizeMoved(bar);
            any = true;
        }
    return any;
}

// A dialog is as wide as its longest caption, text or list item, which at a large font may be
// more than its screen holds: then a form puts a field under its caption, a text wraps at its
// spaces, and a list box shows as much of its items as `width` leaves it (its list, bounded to
// the screen, elides the rest).
void narrowTo(QWidget *dialog, int width)
{
    for (QFormLayout *form : dialog->findChildren<QFormLayout *>())
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (QLabel *label : dialog->findChildren<QLabel *>())
        label->setWordWrap(true);
    const QMargins margins = dialog->layout() ? dialog->layout()->contentsMargins() : QMargins();
    const int inside = width - margins.left() - margins.right();
    for (QComboBox *box : dialog->findChildren<QComboBox *>()) {
        if (box->sizeHint().width() <= inside) continue;
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(0);
        const int frame = box->sizeHint().width() + box->iconSize().width() + 4;
        const int letter = box->fontMetrics().horizontalAdvance(QLatin1Char('X'));
        box->setMinimumContentsLength(std::max(1, (inside - frame) / std::max(1, letter)));
        box->view()->setTextElideMode(Qt::ElideRight);
    }
}

} // namespace

void keepDialogOnScreen(QWidget *dialog)
{
    const QSize room = roomOnScreen(dialog);
    // Fields that scroll keep to the room by themselves.
    auto *body = dialog->findChild<BoundedScrollArea *>();
    const bool narrowed = !body && dialog->sizeHint().width() > room.width();
    if (narrowed) narrowTo(dialog, room.width());
    if (body) leaveRoom(dialog, body, room);
    QLayout *layout = dialog->layout();
    if (layout) layout->activate();
    QSize size = (narrowed ? dialog->sizeHint() : dialog->size()).boundedTo(room);
    // A wrapped text or form row takes its height from the width it is given.
    if (narrowed && layout && layout->hasHeightForWidth())
        size.setHeight(std::min(room.height(), layout->totalHeightForWidth(size.width())));
    size = size.expandedTo(dialog->minimumSizeHint());
    if (size != dialog->size()) dialog->resize(size);
    pullOntoScreen(dialog, size);
}

namespace {

// The window's pages, each laid out in the room it needs itself: the window asks for the room
// its widest and its tallest page need, whichever shows, so that its size does not depend on
// the pages seen.
class PagesScrollArea : public BoundedScrollArea
{
protected:
    QSize roomFor(QSize need) const override
    {
        const auto *pages = widget() ? widget()->findChild<const ShownStackedWidget *>() : nullptr;
        if (!pages) return need;
        return need + (pages->leastOfAnyPage() - pages->minimumSizeHint()).expandedTo(QSize(0, 0));
    }
};

// Holds the window's content in the page scroll area and answers for its height at a width: a
// scroll area asks its content widget for that, where a layout would ask the page stack's
// layout, whose answer is its tallest page's. The content fills the holder.
class PagesHolder : public QWidget
{
public:
    explicit PagesHolder(QWidget *content) : content(content)
    {
        content->setParent(this);
        QSizePolicy policy = content->sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QSize sizeHint() const override { return content->sizeHint(); }
    QSize minimumSizeHint() const override { return leastSize(content); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int least = minimumSizeHint().height();
        const auto *pages = content->findChild<const ShownStackedWidget *>();
        const QLayout *layout = content->layout();
        if (!pages || !layout) return least;
        // The stack spans the content's width inside its margins.
        const QMargins margins = layout->contentsMargins() + content->contentsMargins();
        const int wrapped = pages->leastHeightAt(width - margins.left() - margins.right());
        return least + std::max(0, wrapped - pages->minimumSizeHint().height());
    }

protected:
    bool event(QEvent *event) override
    {
        // The content's sizes moved: the scroll area hears of it through this holder.
        if (event->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *) override { content->setGeometry(rect()); }

private:
    QWidget *content;
};

} // namespace

ScreenFit::ScreenFit(QMainWindow *owner)
    : QObject(owner), window(owner), content(owner->takeCentralWidget()),
      scroll(new PagesScrollArea)
{
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setWidget(new PagesHolder(content));
    window->setCentralWidget(scroll);
    window->installEventFilter(this);
    // A page whose least size moves (an example loaded, a text grown) folds anew.
    content->installEventFilter(this);
    follow(window->screen());
}

void ScreenFit::setAvailable(const QRect &available)
{
    area = available;
    refit();
}

void ScreenFit::foldWhereNarrow(QWidget *page, QGridLayout *grid,
                                QVector<pagefold::Arrangement> narrower)
{
    const bool known = std::any_of(folds.cbegin(), folds.cend(),
                                   [page](const auto &fold) { return fold.owner() == page; });
    folds.emplace_back(page, grid, std::move(narrower));
    if (known) return;
    // A page folds for the tab or face it shows, however it came to show it: another one is
    // fitted from the form's arrangement, as the page is when it first shows.
    const auto anew = [this, page] { foldAnew(page); };
    for (auto *tabs : page->findChildren<QTabWidget *>())
        connect(tabs, &QTabWidget::currentChanged, this, anew);
    for (auto *stack : page->findChildren<QStackedWidget *>())
        if (!qobject_cast<QTabWidget *>(stack->parentWidget()))
            connect(stack, &QStackedWidget::currentChanged, this, anew);
}

QStringList ScreenFit::foldedPages() const
{
    QStringList names;
    for (const pagefold::FoldingGrid &grid : folds)
        if (const QWidget *page = grid.folded(); page && !names.contains(page->objectName()))
            names << page->objectName();
    return names;
}

void ScreenFit::refit()
{
    if (!area.isValid()) return;
    leaveRoom(window, scroll, clientRoom(area, frameOf(window)));
    QVector<const QWidget *> pages;
    for (const pagefold::FoldingGrid &grid : folds)
        if (!pages.contains(grid.owner())) pages << grid.owner();
    for (const QWidget *page : qAsConst(pages))
        foldAnew(page);
}

void ScreenFit::foldAnew(const QWidget *page)
{
    if (!area.isValid()) return;
    QVector<pagefold::FoldingGrid *> grids;
    for (pagefold::FoldingGrid &grid : folds)
        if (grid.owner() == page) grids << &grid;
    // Each grid is tried with the others as the form has them, whatever the page showed before;
    // where the page has more than one, each once more with the others as they came out: an
    // inner grid folded all the way while the page's own arrangement was still too wide takes
    // back what the page's fold leaves it room for.
    // The parts of the page that can scroll by themselves do so only where no arrangement fits
    // them.
    for (const bool scrolling : {false, true}) {
        if (!scrollParts(page, scrolling) && scrolling) return;
        partsScroll.insert(page, scrolling);
        for (pagefold::FoldingGrid *grid : qAsConst(grids))
            grid->unfold();
        bool fits = false;
        for (int round = 0; round < (grids.size() > 1 ? 2 : 1); ++round)
            for (pagefold::FoldingGrid *grid : qAsConst(grids))
                fits = fit(*grid, true); // from the form's arrangement
        if (fits) return;
    }
}

bool ScreenFit::fit(pagefold::FoldingGrid &grid, bool afresh)
{
    // The room the window's bars leave the pages, within the content's margins.
    QMargins margins = content->contentsMargins();
    if (const QLayout *layout = content->layout()) margins += layout->contentsMargins();
    const QSize room = scroll->roomGiven().shrunkBy(margins);
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    return grid.fitWidth(room, bar, afresh);
}

void ScreenFit::follow(QScreen *screen)
{
    if (!screen || screen == followed) return;
    if (followed) disconnect(followed, nullptr, this, nullptr);
    followed = screen;
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::setAvailable);
    setAvailable(screen->availableGeometry());
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content && event->type() == QEvent::LayoutRequest && area.isValid())
        for (pagefold::FoldingGrid &grid : folds) {
            // A page that grew past its last arrangement lets its parts scroll, if they do not
            // yet, and folds anew.
            if (!fit(grid, false) && !partsScroll.value(grid.owner())) foldAnew(grid.owner());
        }
    if (watched == window && event->type() == QEvent::Show) {
        if (!handleWatched && window->windowHandle()) {
            handleWatched = true;
            connect(window->windowHandle(), &QWindow::screenChanged, this, &ScreenFit::follow);
            follow(window->windowHandle()->screen());
        }
        // The frame the window manager drew is known now.
        refit();
    }
    return false;
}

} // namespace screenfit
