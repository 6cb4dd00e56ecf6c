#pragma once
// A schematic's labels at the alignment and offset their pages give, moved to the nearest clear
// place (another alignment, nudged up to two lines) only where one meets a stroke or another text,
// or is cut by the edge of the part in view. Run by PlotKeeper after each layout of a shown plot.
// Kept: without the search against strokes the stability, pump and PWM control values stand on
// their resistors and wires (tst_schematic_labels).

#include <qcustomplot.h>

#include <QPointF>
#include <QRect>
#include <QRectF>

namespace schem {

// Call once per plot. The anchor never moves (clicks and design files find a label by it): only
// alignment and padding do. Two texts on a line closer than two word spaces count as meeting. A
// text on a backdrop stays put. Placed again where the part in view widens or narrows later.
void keepLabelsClear(QCustomPlot *plot);

// An offset in plot units from the anchor to the point the alignment holds, so that a label can
// stand on the far side of its part; turned into padding at each layout.
void setLabelOffset(QCPItemText *text, const QPointF &offset);

// Where the page put a text: its first alignment and its offset (plot units).
Qt::Alignment givenAlignment(const QCPItemText *text);
QPointF givenOffset(const QCPItemText *text);

// In pixels as last laid out: the text's box less its padding.
QRectF glyphBox(const QCPItemText *text);

// Kept between layouts in the plot's plotview::PlotKeeper.
struct LabelMemory
{
    bool kept = false;     // keepLabelsClear was asked
    bool watching = false; // the scroll areas about the plot are watched
    QRect seen;            // the part of the plot in view as its labels were last placed
};

// For a plot whose layout is current.
void placeLabelsClear(QCustomPlot *plot, LabelMemory &memory);

} // namespace schem
