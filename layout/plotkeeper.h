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

// A child of its plot, made when a page first asks something of the plot and deleted with it.
// Each helper keeps what it needs here; the keeper alone hooks the plot and runs their steps in
// one order: before each drawing, the key axis's last label given its room, one layout pass the
// steps are judged on, the value title, the legend, the title again (and the legend once more
// where the title moved), the axis rect's top (and a layout pass for the ticks where the title
// moved); the drawing then lays the plot out once more. No step repeats
// until the layout settles. After each layout (an export's too), the stack told of the room
// beside the axes, the schematic's texts scaled and labels placed; after each drawing, the plots
// lined up with it that stand otherwise drawn again; as it shows, a drawing where the last was
// while hidden. GUI thread only.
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
    // Whether the rule places the legend; else it is the page's to place.
    bool legend = false;
    // The stack the plot stands in (plotview::stackOnOneKeyAxis), if any.
    QPointer<PlotStackLayout> stack;
    // The margin group that lines its key axis up with other plots' (plotview::lineUpKeyAxes).
    QPointer<LinedUpMarginGroup> lineUp;

    // What the steps keep from one drawing to the next.
    detail::ValueAxisMemory valueAxis;
    schem::PlotScale scale;
    schem::LabelMemory labels;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PlotKeeper(QCustomPlot *plot);

    void beforeDrawing();
    void afterLayout();
    void afterDrawing();
    // Whether the value title reads along the axis, for this plot and the others of its stack.
    bool valueTitleAlong();

    QCustomPlot *owner;
    // The plot's least width and the room beside its axis rect, as its stack last heard of them.
    QSize stackHeard;
    // Last drawn while hidden, on no layout of its own.
    bool drawnHidden = false;
};

} // namespace plotview
