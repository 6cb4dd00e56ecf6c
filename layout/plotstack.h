#pragma once
// Plots one above the other on one key axis (plotview::stackOnOneKeyAxis), and plots lined up.
// Kept: a box layout's own sizing gives the widgets one height, not their axis rects (the lowest
// plot's key numbers would come out of its axes); PlotStackLayout keeps only the box's items.

#include <qcustomplot.h>

#include <QBoxLayout>
#include <QList>

namespace plotview {

// Each shown plot gets the common axis height (to a pixel of rounding) plus its own room above
// and below its axes; another widget its preferred height.
class PlotStackLayout : public QVBoxLayout
{
    Q_OBJECT

public:
    using QVBoxLayout::QVBoxLayout;

    // The plot's least height less its axis rect's, as last laid out.
    static int roomBeside(const QCustomPlot *plot);

    // All the room its column gives, whatever its plots' size policies.
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QSize summed(QSize (QLayoutItem::*size)() const) const;
    QList<QLayoutItem *> shownItems() const;
};

// The plot stands in a stack: its column's layout is one (plotview::stackOnOneKeyAxis).
bool stacked(const QCustomPlot *plot);

// The one least height of a chart (a stack's plots, the form's "leastAxesLines" charts): axes of
// `lines` tick-label lines and kLeastAxisPixels (but a stack's plot up to kUnscrolledBodyPoints),
// above them the top label's line (half on a stack), the value title's line wherever it stands
// and the titles; below, the key axis's labels and title (half a label at least on a stack).
int chartLeastHeight(const QCustomPlot *plot, int lines);
constexpr int kLeastAxisPixels = 100;

// A stacked plot's lean room above and below its axis rect, and the axis rect's least height.
void keepStackedRoom(QCustomPlot *plot);

// The library's margin group leaving hidden plots out. Kept: QCPMarginGroup counts a hidden
// plot's labels too (tst_plotview stackedPlotsReadAsOne, "the middle plot hidden").
class ShownMarginGroup : public QCPMarginGroup
{
public:
    using QCPMarginGroup::QCPMarginGroup;

    // `plot` and the others not hidden in its left margin group.
    static QList<QCustomPlot *> shownPlots(const QCustomPlot *plot);

protected:
    int commonMargin(QCP::MarginSide side) const override;
};

} // namespace plotview
