#include "layout/screenfit.h"

#include "layout/shownsize.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace screenfit {

namespace {

// `frame`: the window manager's margins as far as known; a title bar at least.
QSize clientRoom(const QRect &available, const QMargins &frame)
{
    const int top = std::max(frame.top(), kTitleBar);
    return QSize(std::max(0, available.width() - frame.left() - frame.right()),
                 std::max(0, available.height() - top - frame.bottom()));
}

// Known once `window` is shown.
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
    // A window manager that has not drawn a frame yet draws at least a title bar.
    const QSize slack = roomOnScreen(widget) - size;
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
    // Wrapped texts at the width the content will have.
    if (widget()->hasHeightForWidth()) {
        const int width = std::max(need.width(), viewport()->width());
        need.setHeight(std::max(need.height(), widget()->heightForWidth(width)));
    }
    // A scroll bar takes room across the other way, which may call for the other bar.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool wide = need.width() > room.width();
    const bool down = need.height() + (wide ? bar : 0) > room.height();
    const bool across = need.width() + (down ? bar : 0) > room.width();
    return (need + QSize(down ? bar : 0, across ? bar : 0)).boundedTo(room);
}

QSize BoundedScrollArea::minimumSizeHint() const
{
    const QWidget *content = widget();
    if (!content) return QScrollArea::minimumSizeHint();
    const QSize least = leastSize(content);
    if (!scrolls) return bounded(least);
    const int bar =
        least.width() > viewport()->width() ? horizontalScrollBar()->sizeHint().height() : 0;
    return QSize(QScrollArea::minimumSizeHint().width(), least.height() + bar);
}

void BoundedScrollArea::setScrolling(bool on)
{
    if (on == scrolls) return;
    scrolls = on;
    updateGeometry();
}

QSize BoundedScrollArea::sizeHint() const
{
    const QWidget *content = widget();
    if (!content) return QScrollArea::sizeHint();
    return bounded(content->sizeHint().expandedTo(content->minimumSizeHint()));
}

bool BoundedScrollArea::viewportEvent(QEvent *event)
{
    // QScrollArea leaves its content's LayoutRequest (sent to the viewport) unanswered: pass
    // the new least size up, and refit the content to the view as setWidgetResizable does.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        setWidgetResizable(true);
    }
    return QScrollArea::viewportEvent(event);
}

void BoundedScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A page's wrapped texts and a drawing's sideways bar ask for a height that follows the width.
    if (event->size().width() != event->oldSize().width()) updateGeometry();
}

BoundedScrollArea *scrollInPlace(QWidget *fields)
{
    auto *area = new BoundedScrollArea(fields->parentWidget());
    area->setObjectName(fields->objectName() + QStringLiteral("Scroll"));
    if (QLayout *layout = fields->parentWidget()->layout())
        delete layout->replaceWidget(fields, area);
    area->setWidget(fields);
    return area;
}

BoundedScrollArea *scrollSideways(QWidget *drawing)
{
    BoundedScrollArea *area = scrollInPlace(drawing);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setSizePolicy(drawing->sizePolicy());
    return area;
}

namespace {

// What the rest of `top` (a window's bars, a dialog's buttons) leaves `area` of `room`.
QSize roomLeft(QWidget *top, const BoundedScrollArea *area, const QSize &room)
{
    QSize rest;
    if (QLayout *layout = top->layout()) {
        layout->invalidate();
        rest = layout->totalMinimumSize() - area->minimumSizeHint();
    }
    return (room - rest.expandedTo(QSize(0, 0))).expandedTo(QSize(0, 0));
}

// Lets the drawings and tab bars of a page's `content` scroll by themselves, or not; whether it
// has any.
bool scrollParts(const QWidget *content, bool on)
{
    const auto drawings = content->findChildren<BoundedScrollArea *>();
    const auto bars = content->findChildren<QTabBar *>();
    for (BoundedScrollArea *drawing : drawings)
        drawing->setScrolling(on);
    for (QTabBar *bar : bars)
        bar->setUsesScrollButtons(on);
    return !drawings.isEmpty() || !bars.isEmpty();
}

// A dialog too wide at a large font: form fields go under their captions, texts wrap and list
// boxes show what `width` leaves of their items (the list, bounded to the screen, elides).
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
    auto *body = dialog->findChild<BoundedScrollArea *>();
    const bool narrowed = !body && dialog->sizeHint().width() > room.width();
    if (narrowed) narrowTo(dialog, room.width());
    if (body) body->setRoom(roomLeft(dialog, body, room));
    QLayout *layout = dialog->layout();
    if (layout) layout->activate();
    QSize size = (narrowed ? dialog->sizeHint() : dialog->size()).boundedTo(room);
    if (narrowed && layout && layout->hasHeightForWidth())
        size.setHeight(std::min(room.height(), layout->totalHeightForWidth(size.width())));
    size = size.expandedTo(dialog->minimumSizeHint());
    if (size != dialog->size()) dialog->resize(size);
    pullOntoScreen(dialog, size);
}

namespace {

// A page's content: its height for a width is its least one there; a layout's own is what its
// items would like, which would scroll a page that fits.
class PageContent : public QWidget
{
public:
    int heightForWidth(int width) const override
    {
        const QLayout *grid = layout();
        if (!grid || !grid->hasHeightForWidth()) return -1;
        return std::max(minimumSizeHint().height(), grid->minimumHeightForWidth(width));
    }
};

// Moves the layout and widgets of `page` into a BoundedScrollArea that fills it.
BoundedScrollArea *scrollOwnContent(QWidget *page)
{
    auto *content = new PageContent;
    content->setObjectName(page->objectName() + QStringLiteral("Content"));
    // The layout first: it takes its widgets along, where a widget moved first would leave it.
    if (QLayout *layout = page->layout()) content->setLayout(layout);
    for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setParent(content);
    auto *area = new BoundedScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setWidget(content);
    auto *frame = new QVBoxLayout(page);
    frame->setContentsMargins(QMargins());
    frame->addWidget(area);
    return area;
}

} // namespace

ScreenFit::ScreenFit(QMainWindow *owner, QStackedWidget *stack)
    : QObject(owner), window(owner), pages(stack)
{
    for (int i = 0; i < pages->count(); ++i) {
        QWidget *page = pages->widget(i);
        // A page whose least size moves folds anew (eventFilter).
        scrollOwnContent(page)->widget()->installEventFilter(this);
        // Titles whole, never elided; scrolled only where the page cannot be as wide.
        for (QTabBar *bar : page->findChildren<QTabBar *>())
            bar->setElideMode(Qt::ElideNone);
    }
    sizeFromShown(pages);
    connect(pages, &QStackedWidget::currentChanged, this,
            [this] { foldAnew(pages->currentWidget()); });
    window->installEventFilter(this);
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
    QWidget *content = scrollOf(page)->widget();
    const bool known = std::any_of(folds.cbegin(), folds.cend(),
                                   [content](const auto &fold) { return fold.owner() == content; });
    folds.emplace_back(content, grid, std::move(narrower));
    if (known) return;
    // A tab or face shown folds from the form's arrangement, as the page does as it first shows.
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
        if (grid.folded()) names << pageOf(grid.owner())->objectName();
    names.removeDuplicates();
    return names;
}

void ScreenFit::refit()
{
    BoundedScrollArea *shown = scrollOf(pages->currentWidget());
    if (!area.isValid() || !shown) return;
    room = roomLeft(window, shown, clientRoom(area, frameOf(window)));
    foldAnew(pages->currentWidget());
    // The window's least size within the new room at once: the Font menu's resize comes next.
    measureUpTo(shown, window);
    window->layout()->activate();
}

BoundedScrollArea *ScreenFit::scrollOf(const QWidget *page)
{
    return page ? page->findChild<BoundedScrollArea *>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

const QWidget *ScreenFit::pageOf(const QWidget *widget) const
{
    while (widget && widget->parentWidget() != pages) widget = widget->parentWidget();
    return widget;
}

void ScreenFit::foldAnew(const QWidget *page)
{
    if (!area.isValid()) return;
    BoundedScrollArea *scroll = scrollOf(page);
    scroll->setRoom(room);
    QVector<pagefold::FoldingGrid *> grids;
    for (pagefold::FoldingGrid &grid : folds)
        if (grid.owner() == scroll->widget()) grids << &grid;
    // All grids from the form's arrangement; with several, a second round, so an inner grid
    // folded all the way takes back what the page's own fold leaves room for. Drawings and tab
    // bars scroll only where no arrangement fits.
    for (const bool scrolling : {false, true}) {
        if (!scrollParts(scroll->widget(), scrolling) && scrolling) return;
        partsScroll.insert(page, scrolling);
        for (pagefold::FoldingGrid *grid : qAsConst(grids))
            grid->unfold();
        bool fits = false;
        for (int round = 0; round < (grids.size() > 1 ? 2 : 1); ++round)
            for (pagefold::FoldingGrid *grid : qAsConst(grids))
                fits = grid->fitWidth(room, true); // from the form's arrangement
        if (fits) return;
    }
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
    // A page shown that grew past its arrangement folds anew, unless its parts already scroll.
    if (event->type() == QEvent::LayoutRequest && area.isValid() && watched != window &&
        static_cast<QWidget *>(watched)->isVisible()) {
        const QWidget *page = pageOf(static_cast<QWidget *>(watched));
        for (pagefold::FoldingGrid &grid : folds)
            if (grid.owner() == watched && !grid.fitWidth(room, false) && !partsScroll.value(page))
                foldAnew(page);
    }
    if (watched == window && event->type() == QEvent::Show) {
        if (QWindow *handle = window->windowHandle()) {
            connect(handle, &QWindow::screenChanged, this, &ScreenFit::follow,
                    Qt::UniqueConnection);
            follow(handle->screen());
        }
        // The frame is known now.
        refit();
        if (!window->testAttribute(Qt::WA_Resized)) {
            const QSize size = window->size().boundedTo(clientRoom(area, frameOf(window)));
            window->resize(size.expandedTo(window->minimumSize()));
            pullOntoScreen(window, window->size());
        }
    }
    return false;
}

} // namespace screenfit
