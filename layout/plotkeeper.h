#pragma once
// The one object per plot that runs the layout steps of layout/plotview.h and the schematic's
// scale and labels around each drawing. Kept: the value title and the legend take room from each
// other and QCustomPlot has no step between its layout and its drawing to decide them in.

#include "layout/plotlegend.h"
#include "layout/plotview.h"
#include "layout/valueaxis.h"
#include "layout/schematicview.h"

#include <qcustomplot.h>

#include <QObject>

class QEvent;

namespace plotview {

// A child of its plot, made at the first request. Before each drawing, in this order: the last
// key label's room, the value title, the legend, the title again (and the legend) where the legend
// moved the axes, then a layout pass for the ticks only where something moved the axes. After a
// layout (an export's too): the stack's room, the schematic's scale and labels. After a drawing:
// plots lined up with it redrawn where it moved their margins. As it shows: drawn again where
// the last drawing was hidden or put off (replotShown). GUI thread only.
class PlotKeeper : public QObject
{
    Q_OBJECT

public:
    // Made at the first call.
    static PlotKeeper *of(QCustomPlot *plot);
    // Or nullptr where nothing was asked of the plot yet.
    static PlotKeeper *find(const QCustomPlot *plot);

    // The plot is drawn as it next shows.
    void drawOnShow() { drawnHidden = true; }

    // What the page asked for (layout/plotview.h).
    bool valueTitle = false;
    // Whether the rule places the legend; else it is the page's to place.
    bool legend = false;

    // What the steps keep from one drawing to the next: what the title step left on the value
    // axis, the schematic's scale and labels.
    QString valueLabelLeft;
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
