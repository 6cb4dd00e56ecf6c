#pragma once

#include <qcustomplot.h>

#include <QByteArray>
#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QVector>

#include <optional>
#include <unordered_map>

namespace schem {

// Keeps the texts of a page's schematic clear of its drawing at whatever size and font the plot
// has: after each layout (of a plot on a hidden page, once it is shown), a text whose glyphs meet
// a stroke (symbol, wire or block frame), another text or the edge of the axis rect tries the
// other alignments and nudges of up to two lines about its given place, nearest first, and takes
// the first that is clear. The anchor itself never moves: clicks and design files find a label by
// it. A text that is clear nowhere takes the place that meets the fewest and an opaque backdrop in
// the plot's background colour, so that no stroke runs through its glyphs. Call once per plot;
// the alignment and offset each text was given stay its first choice.
void keepLabelsClear(QCustomPlot *plot);

// Gives a text an offset in plot units from its anchor to the point its alignment holds: a label
// whose anchor stays where clicks find it can still stand on the far side of its part. Kept
// across font and size changes (the placement turns it into padding at each layout).
void setLabelOffset(QCPItemText *text, const QPointF &offset);

// Breaks a horizontal wire around a text that stands in it (a note in a line) by the size the
// text is drawn in, which the plot's scale sets at each layout: at each placement
// (keepLabelsClear), the text at its given place, each piece ends half a line of the text clear
// of its glyphs; a piece the text covers whole is not drawn. `before` and `after` are the pieces,
// strokes of two points each whose end nearer the text is the one cut. Call at each drawing.
void breakWireAroundText(QCPItemText *text, QCPGraph *before, QCPGraph *after);

// What the placement keeps of a plot between layouts (in its plotview::PlotKeeper).
struct LabelMemory
{
    // The place the page gave a text, which stays its first choice at every layout, and
    // whether the placement gave it a backdrop.
    struct Given
    {
        QPointer<QCPItemText> text; // null once the text is deleted: the record is then stale
        std::optional<Qt::Alignment> alignment; // as first placed
        std::optional<QPointF> offset;          // plot units, from setLabelOffset
        bool backdrop = false;
    };
    // Where the placement put a text.
    struct Placement
    {
        Qt::Alignment alignment;
        QMargins padding;
        bool backdrop = false;
    };

    // A wire broken around a text that stands in it (breakWireAroundText): its two pieces.
    struct WireBreak
    {
        QPointer<QCPItemText> text;
        QPointer<QCPGraph> before, after;
    };

    bool kept = false; // keepLabelsClear was asked
    std::unordered_map<const QCPItemText *, Given> given;
    // The places found for the labels, in the order of the plot's items, under the key of what
    // the placement read when it found them.
    QByteArray key;
    QVector<Placement> placements;
    QVector<WireBreak> breaks;
};

// The place the page gave a text (its first alignment, its offset), or nullptr where the
// placement keeps none for it.
const LabelMemory::Given *givenPlace(const QCPItemText *text);

// One round of the placement of keepLabelsClear, for a plot whose layout is current.
void placeLabelsClear(QCustomPlot *plot, LabelMemory &memory);

} // namespace schem
