#pragma once
// A page whose columns go one below the other where the screen is too narrow for them side by
// side: at a large text size on a laptop, a column of fields off the right edge is found only by
// scrolling sideways, where one below the rest is found by scrolling down as the page does.

#include <QSize>
#include <QVector>
#include <Qt>

class QGridLayout;
class QLayoutItem;
class QObject;
class QWidget;

namespace pagefold {

// Where a widget or layout of a grid goes: the item, its row and column and its spans.
struct Place
{
    const QObject *item;
    int row, column, rowSpan = 1, columnSpan = 1;
};
using Arrangement = QVector<Place>;

// A grid of `page` that takes the form's arrangement where the page fits the width it has, else
// the first of `narrower` that fits, else the last. An arrangement names only the items it
// moves; the others keep the form's places.
class FoldingGrid
{
public:
    FoldingGrid(QWidget *page, QGridLayout *grid, QVector<Arrangement> narrower);
    // Takes the first arrangement in which the page fits `room` across: its least width, and
    // `bar` more where its least height is more than the room's, for the bar it scrolls down by.
    // From the form's arrangement where `afresh` (a new text size, a new screen, another tab or
    // face of the page shown), else from the one shown: a page whose sizes grew as it was drawn
    // folds further, and never back until then, as a chart drawn anew in a folded page may need
    // less room than it did unfolded. Whether the page fits in the arrangement it takes.
    bool fitWidth(const QSize &room, int bar, bool afresh);
    // Takes the form's arrangement.
    void unfold() { arrange(0); }
    // The page, where it shows an arrangement other than the form's.
    const QWidget *folded() const { return current > 0 ? page : nullptr; }
    const QWidget *owner() const { return page; }

private:
    void arrange(int index);
    // The page's least size, its wrapped texts at its least width; `afresh` after a change of
    // arrangement, which the layouts above the grid have not heard of yet.
    QSize least(bool afresh) const;

    // An item of the grid as the form placed it.
    struct Item
    {
        QLayoutItem *item;
        Place place;
        Qt::Alignment alignment;
    };

    QWidget *page;
    QGridLayout *grid;
    QVector<Item> items; // in the form's order, which the grid's sharing of spanned rows follows
    QVector<Arrangement> arrangements;
    int current = 0;
};

} // namespace pagefold
