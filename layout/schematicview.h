#pragma once
// A schematic to scale, labels kept clear, run by KeptPlot after each layout: its texts follow the
// drawing from plotfonts::leastPoints to its font, its least size holding them at their room's.
// Kept: QCustomPlot sizes an item's text in points only, never in plot units.

#include <qcustomplot.h>

namespace schem {

// The page's own view, which the user may pan and zoom: a text is `em` plot units high. Call
// once per plot. Hidden, it asks for its room only, so a font left behind holds no window open.
void scaleTextsToPageView(QCustomPlot *plot, double em);

// Call at each drawing; a view the user dragged or zoomed since is left as it is.
// Kept: a view too wide for its plot narrows to the drawing (tst_pagefaults, tst_layout).
void setPageView(QCustomPlot *plot, const QCPRange &x, const QCPRange &y);

// One scale on both axes, `drawing` centred in the axis rect; a line of text is `lineUnits` high.
void fitViewToPicture(QCustomPlot *plot, const QRectF &drawing, double lineUnits);

// A text's box in plot units at the plot's font, where its page put it, padding left out.
QRectF textBoxInUnits(const QCPItemText *text, double lineUnits);

// The graphs' points and the plot-anchored texts' boxes, `aside` wider each side, in plot units.
QRectF drawnBox(const QCustomPlot *plot, double lineUnits, double aside = 0);

// Labels at their pages' places, moved to the nearest clear one where a label meets a stroke, a
// text or the edge its own scroll area shows at its start; anchorOf gives the page's place (a
// click finds a label by it). Kept: the search against strokes, else values stand on their wires
// (tst_schematic_labels).
void keepLabelsClear(QCustomPlot *plot);
QPointF anchorOf(const QCPItemText *text);

// An offset in plot units from the anchor to the point the alignment holds.
void setLabelOffset(QCPItemText *text, const QPointF &offset);

// In pixels as last laid out: the text's box less its padding.
QRectF glyphBox(const QCPItemText *text);

// Kept between layouts by the plot (KeptPlot), for the two steps below.
struct PlotScale
{
    bool picture = false; // fitted to a picture, else the page's own view
    double textUnits = 0; // plot units: a line of text (picture) or an em of it; 0: not scaled
    QRectF given;         // the box fitted to (picture), the view the page set (page view)
    QRectF shown;         // the narrowed part of it last shown (page view)
    QHash<double, QRectF> covered; // by body size: the part of it the drawing covers
};

struct LabelMemory
{
    bool kept = false;     // keepLabelsClear was asked
    bool watching = false; // its own scroll area is watched
    int seen = 0;          // its width in view as its labels were last placed
};

// A label's own, kept by its plot while the text lives.
struct LabelPlace
{
    Qt::Alignment given; // the page's alignment, as the label was first placed
    bool placed = false; // `given` holds
    QPointF offset;      // the page's, in plot units
    QLineF moved;        // from the page's place to where the text was moved
};

void scaleTexts(QCustomPlot *plot, PlotScale &scale, bool hidden);
void placeLabelsClear(QCustomPlot *plot, LabelMemory &memory);

} // namespace schem
