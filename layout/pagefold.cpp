#include "layout/pagefold.h"

#include "layout/shownsize.h"

#include <QGridLayout>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace pagefold {

namespace {

const QObject *objectOf(QLayoutItem *item)
{
    if (QWidget *widget = item->widget()) return widget;
    return item->layout();
}

// With the `bar` it scrolls down by where taller than `room`.
bool fits(const QSize &size, const QSize &room, int bar)
{
    return size.width() + (size.height() > room.height() ? bar : 0) <= room.width();
}

} // namespace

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
        Item item{grid->itemAt(i), {nullptr, 0, 0}, grid->itemAt(i)->alignment()};
        grid->getItemPosition(i, &item.place.row, &item.place.column, &item.place.rowSpan,
                              &item.place.columnSpan);
        items << item;
    }
}

void FoldingGrid::arrange(int index)
{
    if (index == current) return;
    current = index;
    // All items re-added in the form's order: the grid shares a spanning item's height among its
    // rows in the order its items were added.
    while (grid->count() > 0) grid->takeAt(0);
    for (const Item &item : items) {
        Place place = item.place;
        for (const Place &moved : arrangements.at(index))
            if (objectOf(item.item) == moved.item) place = moved;
        // A layout taken out lost its parent, which addLayout restores.
        if (QLayout *layout = item.item->layout())
            grid->addLayout(layout, place.row, place.column, place.rowSpan, place.columnSpan,
                            item.alignment);
        else
            grid->addItem(item.item, place.row, place.column, place.rowSpan, place.columnSpan,
                          item.alignment);
    }
}

QSize FoldingGrid::least(bool afresh) const
{
    if (afresh) measureUpTo(grid, page);
    QSize size = leastSize(page);
    if (const QLayout *layout = page->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    return size;
}

bool FoldingGrid::fitWidth(const QSize &room, bool afresh)
{
    const int bar = page->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page);
    // Trying an arrangement relays the page out: only a page that does not fit is tried.
    if (!afresh && fits(least(false), room, bar)) return true;
    for (int index = afresh ? 0 : current + 1; index < arrangements.size(); ++index) {
        arrange(index);
        if (fits(least(true), room, bar)) return true;
    }
    return false;
}

} // namespace pagefold
