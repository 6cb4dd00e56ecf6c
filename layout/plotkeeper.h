#pragma once
// The one object per plot that runs the layout steps of layout/plotview.h and the schematic's
// scale and labels around each drawing, and those steps.
// Kept: title and legend take room from each other; the library has no step for it before drawing.

#include "layout/plotview.h"
#include "layout/schematicview.h"

#include <qcustomplot.h>

#include <QObject>

namespace plotview {

// A child of its plot. Before each drawing: the key label's room, the value title, the legend
// (both again where the legend moved the axes); after a layout: the stack's room, the schematic's.
class PlotKeeper : public QObject
{
    Q_OBJECT

public:
    // Made at the first call; find gives nullptr where nothing was asked of the plot yet.
    static PlotKeeper *of(QCustomPlot *plot);
    static PlotKeeper *find(const QCustomPlot *plot);

    void drawOnShow() { drawnHidden = true; }

    // What the page asked for (layout/plotview.h); a legend not asked for is the page's to place.
    bool valueTitle = false;
    bool legend = false;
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

    QCustomPlot *owner;
    // The plot's least width and the room beside its axis rect, as its stack last heard of them.
    QSize stackHeard;
    // Last drawn while hidden, or not drawn since it was asked to be.
    bool drawnHidden = false;
};

namespace detail {

// The library's own layout pass for the viewport as it is, without drawing or afterLayout.
void layOut(QCustomPlot *plot);

// The legend (layout/plotlegend.cpp) in the body's font at the first corner inside the axes no
// curve meets, else in a row above them, else in a column beside them, else all at leastPoints.
// Kept, the column and the smaller text: tst_pageplots powerPlotKeepsItsRoom.
void placeLegend(QCustomPlot *plot);

// The value title (layout/axismargins.cpp) along the axis where it fits there on every plot of
// its stack, else above it with the unit alone on the axis; true where it moved. `left` is what it
// last left on the axis, any other label a new title from the page. The only setter of the axis
// rect's top margin. Kept: the library has no title that moves above a short axis and leaves the
// unit beside it.
bool fitValueTitle(QCustomPlot *plot, QString &left);
// The title's line above the axis rect; nullptr where the title stands along the axis.
QCPTextElement *titleLine(const QCustomPlot *plot);
// Wherever the title stands now; 0 for a plot not keeping its title.
int titleLineHeight(const QCustomPlot *plot);

// The least right margin: the last key label's reach past the axes' end plus half a digit, less
// the column spacing for a label ending short of it.
// Kept: the library's margins miss a last label's overhang ("100M" at 14 pt, tst_plotlayout_walk).
void keepLastKeyLabelRoom(QCustomPlot *plot);

} // namespace detail
} // namespace plotview
