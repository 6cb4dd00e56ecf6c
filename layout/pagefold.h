#pragma once
// A page grid whose side columns go below the rest where the screen is too narrow for them: a
// column off the right edge is found only by scrolling sideways, one below by scrolling down.
// Kept: a QBoxLayout direction cannot fold the forms' grids, whose items span rows and columns.

#include <QSize>
#include <QVector>
#include <Qt>

#include <initializer_list>

class QGridLayout;
class QLayoutItem;
class QObject;
class QWidget;

namespace pagefold {

struct Place
{
    const QObject *item;
    int row, column, rowSpan = 1, columnSpan = 1;
};
using Arrangement = QVector<Place>;

// `items` one below another from `top` in column `left`, each `span` columns wide.
Arrangement column(int top, int left, int span, std::initializer_list<const QObject *> items);
// `items` side by side in `top` from column `left`, a cell each.
Arrangement row(int top, int left, std::initializer_list<const QObject *> items);

// A grid of `page` in the form's arrangement where the page fits its width, else the first of
// `narrower` that fits, else the last. An arrangement names only the items it moves.
class FoldingGrid
{
public:
    FoldingGrid(QWidget *page, QGridLayout *grid, QVector<Arrangement> narrower);
    // Takes the first arrangement whose least width (plus a scroll bar's where taller than `room`)
    // fits `room`; whether one does. From the form's where `afresh` (new font, screen, tab or
    // face), else from the one shown and never back till then: a chart redrawn folded may need
    // less room than it did unfolded, and the page would flip between the two.
    bool fitWidth(const QSize &room, bool afresh);
    void unfold() { arrange(0); }
    bool folded() const { return current > 0; }
    const QWidget *owner() const { return page; }

private:
    void arrange(int index);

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
