#include "layout/pagefold.h"

#include "layout/shownsize.h"

#include <QGridLayout>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace pagefold {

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
            if (moved.item == item.item->widget() || moved.item == item.item->layout())
                place = moved;
        // A layout taken out lost its parent, which addLayout restores.
        if (QLayout *layout = item.item->layout())
            grid->addLayout(layout, place.row, place.column, place.rowSpan, place.columnSpan,
                            item.alignment);
        else
            grid->addItem(item.item, place.row, place.column, place.rowSpan, place.columnSpan,
                          item.alignment);
    }
}

bool FoldingGrid::fitWidth(const QSize &room, bool afresh)
{
    const int bar = page->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page);
    // The page's least size, wrapped texts counted, with the bar it scrolls down by where taller
    // than `room`; `moved` after a move the layouts above have not heard of yet.
    const auto fits = [this, &room, bar](bool moved) {
        if (moved) measureUpTo(grid, page);
        QSize size = leastSize(page);
        if (const QLayout *layout = page->layout(); layout && layout->hasHeightForWidth())
            size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
        return size.width() + (size.height() > room.height() ? bar : 0) <= room.width();
    };
    // Trying an arrangement relays the page out: only a page that does not fit is tried.
    if (!afresh && fits(false)) return true;
    for (int index = afresh ? 0 : current + 1; index < arrangements.size(); ++index) {
        arrange(index);
        if (fits(true)) return true;
    }
    return false;
}

} // namespace pagefold
