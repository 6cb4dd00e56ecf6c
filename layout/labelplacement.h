#pragma once

#include <qcustomplot.h>

#include <QPointF>
#include <QRect>
#include <QRectF>

namespace schem {

// A schematic's labels stand at fixed places beside their parts: each text at the alignment its
// page gave it, held off its anchor by the offset its page gave it. The anchor itself never
// moves: clicks and design files find a label by it. A text that meets a stroke or another text
// (or stands so close beside it on a line that the two read as one), or that the edge of the part
// of a sideways-scrolling drawing in view would cut, takes the nearest place about its own that
// is clear: another alignment, nudged up to two lines. A text on a backdrop stays where its page
// put it. Applied at each layout of the plot (a hidden plot's once it shows), and again where the
// part in view widens or narrows after it (the page about it laid out later). Call once per plot.
// The search against strokes is kept: without it the stability, pump and PWM control values
// stand on their resistors and wires at the places their pages give (tst_schematic_labels).
void keepLabelsClear(QCustomPlot *plot);

// Gives a text an offset in plot units from its anchor to the point its alignment holds: a label
// whose anchor stays where clicks find it can still stand on the far side of its part. Kept
// across font and size changes (the placement turns it into padding at each layout).
void setLabelOffset(QCPItemText *text, const QPointF &offset);

// Where the page put a text: its alignment as first placed and its offset (plot units).
Qt::Alignment givenAlignment(const QCPItemText *text);
QPointF givenOffset(const QCPItemText *text);

// The box of a text's glyphs in pixels as last laid out: its box less the padding that holds it
// off its anchor.
QRectF glyphBox(const QCPItemText *text);

// What the placement keeps of a plot between layouts (in its plotview::PlotKeeper).
struct LabelMemory
{
    bool kept = false;     // keepLabelsClear was asked
    bool watching = false; // the scroll areas about the plot are watched
    QRect seen;            // the part of the plot in view as its labels were last placed
};

// One round of the placement of keepLabelsClear, for a plot whose layout is current.
void placeLabelsClear(QCustomPlot *plot, LabelMemory &memory);

} // namespace schem
