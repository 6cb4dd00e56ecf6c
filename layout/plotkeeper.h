#pragma once
// The one object that keeps up a plot between its drawings for the helpers of layout/plotview.h and
// the schematic's scale and labels. Kept: the value title and the legend take room from each other
// and QCustomPlot has no step between its layout and its drawing to decide them in.

#include "layout/plotlegend.h"
#include "layout/plotstack.h"
#include "layout/valueaxis.h"
#include "layout/labelplacement.h"
#include "layout/picturescale.h"

#include <qcustomplot.h>

#include <QObject>
#include <QPointer>

class QEvent;

namespace plotview {

// A child of its plot, made when a page first asks something of the plot and deleted with it.
// Each helper keeps what it needs here; the keeper alone hooks the plot and runs their steps in
// one order before each drawing: the key axis's last label given its room, the value title, the
// legend (from one layout pass), the title again where the legend moved the axes (and the legend
// once more), and a layout pass for the ticks where the legend or the title moved the axes; the
// drawing then lays the plot out. Plots whose key axes line up are ticked afresh first, so that
// the shared margins are judged on what each draws now. After each layout (an export's too), the
// stack told of the room beside the axes, the schematic's texts scaled and labels placed; after
// each drawing, the plots lined up with it whose margins it moved drawn again; as it shows, a
// drawing where the last was while hidden or put off (replotShown). GUI thread only.
class PlotKeeper : public QObject
{
    Q_OBJECT

public:
    // The plot's keeper, made at the first call.
    static PlotKeeper *of(QCustomPlot *plot);
    // The plot's keeper, or nullptr where nothing was asked of the plot yet.
    static PlotKeeper *find(const QCustomPlot *plot);

    QCustomPlot *plot() const { return owner; }
    // The plot is drawn as it next shows.
    void drawOnShow() { drawnHidden = true; }

    // What the page asked for (layout/plotview.h).
    bool valueTitle = false;
    // Whether the rule places the legend; else it is the page's to place.
    bool legend = false;
    // The stack the plot stands in (plotview::stackOnOneKeyAxis), if any.
    QPointer<PlotStackLayout> stack;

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
    // Last drawn while hidden, or not drawn since it was asked to be.
    bool drawnHidden = false;
};

} // namespace plotview
