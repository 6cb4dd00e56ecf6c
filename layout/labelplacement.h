#pragma once

#include <qcustomplot.h>

#include <QPointF>
#include <QRectF>

namespace schem {

// A schematic's labels stand at fixed places beside their parts: each text at the alignment its
// page gave it, held off its anchor by the offset its page gave it. The anchor itself never
// moves: clicks and design files find a label by it. A text that would meet another text, or
// stand so close beside it on a line that the two read as one, takes the first other alignment
// about the same place that keeps it apart; the strokes are the page's to keep clear. Applied at
// each layout of the plot (a hidden plot's once it shows). Call once per plot.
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
    bool kept = false; // keepLabelsClear was asked
};

// One round of the placement of keepLabelsClear, for a plot whose layout is current.
void placeLabelsClear(QCustomPlot *plot, LabelMemory &memory);

} // namespace schem
