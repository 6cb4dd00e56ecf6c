#include "layout/screenfit.h"

#include "layout/shownsize.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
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

Arrangement column(int top, int left, int span, std::initializer_list<const QObject *> items)
{
    Arrangement places;
    for (const QObject *item : items)
        places << Place{item, top++, left, 1, span};
    return places;
}

Arrangement row(int top, int left, std::initializer_list<const QObject *> items)
{
    Arrangement places;
    for (const QObject *item : items)
        places << Place{item, top, left++};
    return places;
}

FoldingGrid::FoldingGrid(QWidget *owner, QGridLayout *layout, QVector<Arrangement> narrower)
    : page(owner), grid(layout), arrangements(std::move(narrower))
{
    arrangements.prepend(Arrangement());
    for (int i = 0; i < grid->count(); ++i) {
        Place place{nullptr, 0, 0};
        grid->getItemPosition(i, &place.row, &place.column, &place.rowSpan, &place.columnSpan);
        items.append({grid->itemAt(i), place});
    }
}

void FoldingGrid::arrange(int index)
{
    for (const QLineEdit *field : page->findChildren<QLineEdit *>())
        widths.insert(field, field->minimumWidth());
    if (index == current) return;
    current = index;
    // All items re-added in the form's order: the grid shares a spanning item's height among its
    // rows in the order its items were added.
    while (grid->count() > 0)
        grid->takeAt(0);
    for (auto [item, place] : items) {
        for (const Place &moved : arrangements.at(index))
            if (moved.item == item->widget() || moved.item == item->layout()) place = moved;
        // A layout taken out lost its parent: it is the grid's again.
        if (QLayout *layout = item->layout()) layout->setParent(grid);
        grid->addItem(item, place.row, place.column, place.rowSpan, place.columnSpan,
                      item->alignment());
    }
}

bool FoldingGrid::fitWidth(const QSize &room, bool afresh)
{
    const int bar = page->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page);
    // Trying an arrangement relays the page out.
    // Kept: tst_pagefold unfoldsOnlyAfresh (afresh at each layout request, tst_layout: 54 -> 95 s).
    for (int index = afresh ? 0 : current; index < arrangements.size(); ++index) {
        if (afresh || index != current) {
            arrange(index);
            measureUpTo(grid, page);
        }
        // With wrapped texts and a bar to scroll down by.
        QSize size = leastSize(page);
        if (const QLayout *layout = page->layout(); layout && layout->hasHeightForWidth())
            size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
        if (size.width() + (size.height() > room.height() ? bar : 0) <= room.width()) return true;
    }
    return false;
}

namespace {

// What the rest of `top` (a window's bars, a dialog's buttons) leaves `area` of `room`.
QSize roomLeft(QWidget *top, const BoundedScrollArea *area, const QSize &room)
{
    top->layout()->invalidate();
    const QSize rest = top->layout()->totalMinimumSize() - area->minimumSizeHint();
    return (room - rest.expandedTo(QSize(0, 0))).expandedTo(QSize(0, 0));
}

// Tab `i`'s title on one line, or two where it has a space: broken at the one nearest its middle.
void putTitleOnLines(QTabBar *bar, int i, bool two)
{
    QString title = bar->tabText(i).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int half = title.size() / 2, before = title.lastIndexOf(QLatin1Char(' '), half);
    const int after = title.indexOf(QLatin1Char(' '), half);
    const int at = after < 0 || (before >= 0 && half - before <= after - half) ? before : after;
    if (two && at >= 0) title[at] = QLatin1Char('\n');
    if (title != bar->tabText(i)) bar->setTabText(i, title);
}

// From `level` 1 `content`'s drawings scroll by themselves, from 2 its tab bars' titles; at 2 on
// two lines (a bar measures each by QFontMetrics::size). Whether the level has any to change.
bool scrollParts(const QWidget *content, int level)
{
    const auto drawings = content->findChildren<BoundedScrollArea *>();
    const auto bars = content->findChildren<QTabBar *>();
    for (BoundedScrollArea *drawing : drawings)
        drawing->setScrolling(level > 0);
    for (QTabBar *bar : bars) {
        bar->setUsesScrollButtons(level > 1);
        for (int i = 0; i < bar->count(); ++i)
            putTitleOnLines(bar, i, level == 2);
    }
    return level == 1 ? !drawings.isEmpty() : !bars.isEmpty();
}

// Form fields under their captions, texts wrapped, list boxes eliding what `width` cannot hold.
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
        // Its least size, its longest item's until now, measured anew.
        forgetHint(box);
    }
}

// Its height for a width its least one: a layout's own is what its items would like, which
// would scroll a page that fits. Kept: tst_layout pagesShowWholeCaptions (16 pt).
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

BoundedScrollArea *scrollOwnContent(QWidget *page)
{
    auto *content = new PageContent;
    content->setObjectName(page->objectName() + QStringLiteral("Content"));
    // The layout first: it takes its widgets along.
    if (QLayout *layout = page->layout()) content->setLayout(layout);
    for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setParent(content);
    // The area first in the focus chain: a field would take the keys as its page shows.
    auto *area = new BoundedScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setWidget(content);
    auto *frame = new QVBoxLayout(page);
    frame->setContentsMargins(QMargins());
    frame->addWidget(area);
    return area;
}

} // namespace

QSize roomOnScreen(const QWidget *widget, QRect available)
{
    // No screen at all (the last one unplugged): nothing to keep within.
    if (!available.isValid() && !widget->screen()) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!available.isValid()) available = widget->screen()->availableGeometry();
    // Kept: a wider frame would push the window off the screen (no test platform draws frames).
    const QWidget *window = widget->window();
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    QSize frame(0, kTitleBar);
    if (window->isVisible() && outer.isValid())
        frame = outer.size() - inner.size() +
                QSize(0, std::max(0, kTitleBar - (inner.top() - outer.top())));
    return (available.size() - frame).expandedTo(QSize(0, 0));
}

void pullOntoScreen(QWidget *widget, const QSize &size, QRect area)
{
    if (!area.isValid() && !widget->screen()) return;
    if (!area.isValid()) area = widget->screen()->availableGeometry();
    const QRect frame = widget->frameGeometry();
    const QSize slack = roomOnScreen(widget, area) - size;
    const int x = std::max(area.left(), std::min(frame.left(), area.left() + slack.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.top() + slack.height()));
    if (QPoint(x, y) != frame.topLeft()) widget->move(x, y);
}

BoundedScrollArea::BoundedScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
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
    const QSize least = leastSize(widget());
    if (!scrolls) return bounded(least);
    const int bar =
        least.width() > viewport()->width() ? horizontalScrollBar()->sizeHint().height() : 0;
    return QSize(QScrollArea::minimumSizeHint().width(), least.height() + bar);
}

QSize BoundedScrollArea::sizeHint() const
{
    return bounded(widget()->sizeHint().expandedTo(widget()->minimumSizeHint()));
}

bool BoundedScrollArea::viewportEvent(QEvent *event)
{
    // QScrollArea refits its content at its LayoutRequest (sent here) but passes no new size up.
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::viewportEvent(event);
}

void BoundedScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Its bar follows the new range at once, not at a queued call: a bar of no range shown there.
    setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
    // A page's wrapped texts and a drawing's sideways bar ask for a height that follows the width.
    // Kept: tst_layout windowKeepsToItsScreen, pagesShowWholeCaptions (captions cut, 9-16 pt).
    if (event->size().width() != event->oldSize().width()) updateGeometry();
}

BoundedScrollArea *scrollInPlace(QWidget *fields)
{
    auto *area = new BoundedScrollArea(fields->parentWidget());
    area->setObjectName(fields->objectName() + QStringLiteral("Scroll"));
    delete fields->parentWidget()->layout()->replaceWidget(fields, area);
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

void keepDialogOnScreen(QWidget *dialog)
{
    const QSize room = roomOnScreen(dialog);
    auto *body = dialog->findChild<BoundedScrollArea *>();
    const bool narrowed = !body && dialog->sizeHint().width() > room.width();
    if (narrowed) narrowTo(dialog, room.width());
    if (body) body->setRoom(roomLeft(dialog, body, room));
    if (dialog->layout()) dialog->layout()->activate();
    QSize size = (narrowed ? dialog->sizeHint() : dialog->size()).boundedTo(room);
    if (narrowed && dialog->hasHeightForWidth())
        size.setHeight(std::min(room.height(), dialog->heightForWidth(size.width())));
    size = size.expandedTo(dialog->minimumSizeHint());
    if (size != dialog->size()) dialog->resize(size);
    pullOntoScreen(dialog, size);
}

ScreenFit::ScreenFit(QMainWindow *owner, QStackedWidget *stack)
    : QObject(owner), window(owner), pages(stack)
{
    for (int i = 0; i < pages->count(); ++i) {
        QWidget *page = pages->widget(i);
        BoundedScrollArea *scroll = scrollOwnContent(page);
        scroll->widget()->installEventFilter(this);
        for (QTabBar *bar : page->findChildren<QTabBar *>())
            bar->setElideMode(Qt::ElideNone);
        // A tab or face shown folds from the form's arrangement, as the page does as it shows.
        const auto anew = [this, scroll] { foldAnew(scroll); };
        for (auto *tabs : page->findChildren<QTabWidget *>())
            connect(tabs, &QTabWidget::currentChanged, this, anew);
        for (auto *stack : page->findChildren<QStackedWidget *>())
            if (!qobject_cast<QTabWidget *>(stack->parentWidget()))
                connect(stack, &QStackedWidget::currentChanged, this, anew);
        // So does a page shown whose field gave back width it was arranged with (a text cut
        // short), once textroom has fit the field: a page that grew folded never unfolds by itself.
        for (auto *field : page->findChildren<QLineEdit *>()) {
            const auto narrower = [=] {
                const auto since = [field](const FoldingGrid &g) { return g.narrowedSince(field); };
                if (std::none_of(folds.cbegin(), folds.cend(), since)) return;
                measureUpTo(field, scroll->widget());
                if (scroll->isVisible()) anew();
            };
            connect(field, &QLineEdit::textChanged, this, narrower, Qt::QueuedConnection);
        }
    }
    sizeFromShown(pages);
    connect(pages, &QStackedWidget::currentChanged, this,
            [this] { foldAnew(scrollOf(pages->currentWidget())); });
    window->installEventFilter(this);
    follow(window->screen());
}

void ScreenFit::setAvailable(const QRect &available)
{
    area = available;
    refit();
}

void ScreenFit::foldWhereNarrow(QGridLayout *grid, QVector<Arrangement> narrower)
{
    folds.emplace_back(scrollOf(grid->parentWidget())->widget(), grid, std::move(narrower));
}

QStringList ScreenFit::foldedPages() const
{
    QStringList names;
    for (const FoldingGrid &grid : folds)
        if (grid.folded()) names << scrollOf(grid.owner())->parentWidget()->objectName();
    names.removeDuplicates();
    return names;
}

void ScreenFit::refit()
{
    if (!area.isValid()) return;
    BoundedScrollArea *shown = scrollOf(pages->currentWidget());
    room = roomLeft(window, shown, roomOnScreen(window, area.adjusted(0, 0, -aside, 0)));
    foldAnew(shown);
    // The window's least size within the new room at once: the Font menu's resize comes next.
    // Kept: tst_windowstart keepsToTheScreenThroughTheFontMenu (24 pt: 636 px on a 600 px screen).
    measureUpTo(shown, window);
    window->layout()->activate();
}

BoundedScrollArea *ScreenFit::scrollOf(const QWidget *widget) const
{
    while (widget->parentWidget() != pages)
        widget = widget->parentWidget();
    return widget->findChild<BoundedScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
}

void ScreenFit::foldAnew(BoundedScrollArea *scroll)
{
    if (!area.isValid()) return;
    scroll->setRoom(room);
    QVector<FoldingGrid *> grids;
    for (FoldingGrid &grid : folds)
        if (grid.owner() == scroll->widget()) grids << &grid;
    // With several grids a second round: an inner grid folded all the way takes back what the
    // page's own fold leaves room for. Kept: tst_layout windowKeepsToItsScreen (PWM power).
    // Then, where none fits, drawings scroll by themselves, and then tab bars take two lines.
    // Kept: tst_layout chartsReadAtTheirPagesOwnHeight (examples 4, 39, 74 and 80, 18 and 24 pt).
    for (const int scrolling : {0, 1, 2}) {
        nothingFits.insert(scroll, scrolling > 0);
        if (!scrollParts(scroll->widget(), scrolling) && scrolling) continue;
        for (FoldingGrid *grid : qAsConst(grids))
            grid->unfold();
        bool fits = false;
        for (FoldingGrid *grid : grids.size() > 1 ? grids + grids : grids)
            fits = grid->fitWidth(room, true);
        if (fits) return;
    }
    // None fits all the same: the titles back on one line.
    scrollParts(scroll->widget(), 3);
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
    // A page shown that grew past its arrangement folds anew, unless none fitted: that would loop.
    if (event->type() == QEvent::LayoutRequest && area.isValid() && watched != window &&
        static_cast<QWidget *>(watched)->isVisible()) {
        BoundedScrollArea *scroll = scrollOf(static_cast<QWidget *>(watched));
        for (FoldingGrid &grid : folds)
            if (grid.owner() == watched && !grid.fitWidth(room, false) &&
                !nothingFits.value(scroll))
                foldAnew(scroll);
    }
    if (watched == window && event->type() == QEvent::Show) {
        QWindow *handle = window->windowHandle();
        connect(handle, &QWindow::screenChanged, this, &ScreenFit::follow, Qt::UniqueConnection);
        follow(handle->screen());
        // The frame is known now.
        refit();
        if (!window->testAttribute(Qt::WA_Resized)) {
            window->resize(window->size().boundedTo(roomOnScreen(window, area)));
            pullOntoScreen(window, window->size());
        }
    }
    return false;
}

} // namespace screenfit
