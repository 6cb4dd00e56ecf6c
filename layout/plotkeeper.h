#pragma once
// The one object that keeps up a plot between its drawings for the helpers of layout/plotview.h and
// the schematic's scale and labels.

#include "layout/plotlegend.h"
#include "layout/plotstack.h"
#include "layout/valueaxis.h"
#include "layout/labelplacement.h"
#include "layout/picturescale.h"

#include <qcustomplot.h>

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;

namespace plotview {

// A child of its plot, made when a page first asks something of the plot and deleted with it,
// so that nothing about a plot outlives it or is looked up by its address. Each helper keeps what
// it needs here in a record of its own type; the keeper runs their steps, and only it hooks the
// plot, in one order:
//  - before each drawing: in a stack, the lean margins above and below the axes; the layout
//    settled, the key axis's last label given its room; the value axis's title, placed as in the
//    rest of its stack (it sets the axis rect's top); the legend on the layout that makes (the
//    axis rect's right); then, on the height these leave the axes, the value axis widened to two
//    labels from the range the page set; the layout settled again;
//  - after each layout (an export's too): the stack told when the room the plot's texts take
//    above and below its axes changed; the schematic's texts scaled to the drawing, then its
//    labels placed at that size;
//  - after each drawing: one of each other plot of its stack whose axis rect's edges or title
//    stand otherwise;
//  - as the plot is shown: a drawing where the last one was while hidden.
// GUI thread only.
class PlotKeeper : public QObject
{
    Q_OBJECT

public:
    // The plot's keeper, made at the first call.
    static PlotKeeper *of(QCustomPlot *plot);
    // The plot's keeper, or nullptr where nothing was asked of the plot yet.
    static PlotKeeper *find(const QCustomPlot *plot);

    QCustomPlot *plot() const { return owner; }

    // What the page asked for (layout/plotview.h).
    bool valueTitle = false;
    bool stepTicks = false;
    bool twoValueLabels = false;
    // The plots whose legends are fitted together with this one's, this one among them; empty
    // where the legend is the page's to place.
    QList<QPointer<PlotKeeper>> legendGroup;
    // The stack the plot stands in (plotview::stackOnOneKeyAxis), if any.
    QPointer<PlotStackLayout> stack;
    // The margin group that lines its key axis up with other plots' (plotview::lineUpKeyAxes).
    QPointer<LinedUpMarginGroup> lineUp;

    // What the steps keep from one drawing to the next.
    detail::LegendState legend;
    detail::ValueAxisMemory valueAxis;
    schem::PlotScale scale;
    schem::LabelMemory labels;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PlotKeeper(QCustomPlot *plot);

    void beforeDrawing();
    // Lays the plot out until a layout leaves its axis rect as it was.
    void settle();
    void afterLayout();
    void afterDrawing();
    // Whether the value title reads along the axis, for this plot and the others of its stack.
    bool valueTitleAlong();

    QCustomPlot *owner;
    // The room beside the axis rect its stack last heard of.
    int roomBeside = -1;
    // The plot's least width its stack last heard of.
    int leastWidth = -1;
    // Laid out while hidden, with the schematic's work left for when it is shown.
    bool waitsToBeShown = false;
    // Last drawn while hidden, on a layout not settled.
    bool drawnHidden = false;
};

} // namespace plotview
