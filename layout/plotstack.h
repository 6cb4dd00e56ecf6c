#pragma once
// Plots drawn one above the other on a common key axis, for plotview::stackOnOneKeyAxis: the layout
// that gives their axis rects one height (a box layout gives their widgets one, and the lowest
// plot's key numbers would come out of its axes), and the margin group that lines their edges up.

#include <qcustomplot.h>

#include <QLayout>
#include <QList>
#include <QPointer>

namespace plotview {

// Lays its plots out one above the other, each as wide as the layout, and shares the height so
// that their axis rects come out equal (to a pixel of rounding): each plot gets the common axis
// height and, on top of it, the room its own texts take above and below its axes (a title line,
// the key axis's numbers on the lowest). A plot hidden takes no room. Other widgets stacked in it
// are given their preferred height.
class PlotStackLayout : public QLayout
{
    Q_OBJECT

public:
    explicit PlotStackLayout(QWidget *parent) : QLayout(parent) {}
    ~PlotStackLayout() override { qDeleteAll(items); }

    // The pixels of the plot's height that are not its axis rect's, as last laid out.
    static int roomBeside(const QCustomPlot *plot);

    void addItem(QLayoutItem *item) override { items << item; }
    int count() const override { return items.size(); }
    QLayoutItem *itemAt(int index) const override { return items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QSize summed(QSize (QLayoutItem::*size)() const) const;

    QList<QLayoutItem *> items;
};

// The least height of a chart whose value axis holds `lines` lines of its tick labels, and
// kLeastAxisPixels at least (a curve lower than that no longer reads), but for a plot of a stack
// up to kUnscrolledBodyPoints. Above the axes, a line for the top tick's label (half of one on a
// plot of a stack), the line its value title takes (counted wherever the title stands) and the
// plot's titles; below them, the key axis's tick labels and title where it shows them (half a label
// at least on a plot of a stack). The one measure of a chart's least height, for the stack and for
// the charts the form gives "leastAxesLines".
int chartLeastHeight(const QCustomPlot *plot, int lines);
constexpr int kLeastAxisPixels = 100;

// The room above and below the axis rect of a plot of a stack: half a value label, centred on a
// tick at the rect's edge, not the library's room for a key axis's numbers that only the lowest
// shows. keepStackedRoom keeps the room below to it, and the axis rect's least height to the lines
// of value labels a stacked plot holds at least, at the plot's font; valueaxis's keepTop the room
// above.
int leanMargin(const QCustomPlot *plot);
void keepStackedRoom(QCustomPlot *plot);

// The library's margin group with the plots hidden left out: a hidden plot of a stack takes no
// room.
class ShownMarginGroup : public QCPMarginGroup
{
public:
    using QCPMarginGroup::QCPMarginGroup;

    // The plots not hidden whose axis rects share `plot`'s left margin group, `plot` among them.
    static QList<QCustomPlot *> shownPlots(const QCustomPlot *plot);

protected:
    int commonMargin(QCP::MarginSide side) const override;
};

} // namespace plotview
