#pragma once
// What a chart shows of its curves: the places where its legend box hides one, and whether it
// keeps its room and its captions whole. Used by the window tests of the pages whose charts
// carry a legend, and by the layout test on every page.

#include "schematicgeometry.h"

#include <qcustomplot.h>

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <memory>

namespace plotcheck {

namespace detail {

// The first point of the line through `data` (in drawing order) that lies in `box` and inside
// the axis rect, followed pixel by pixel between data points; false when there is none.
template <typename Container>
bool firstHidden(const QCPAbstractPlottable *p, const Container &data, const QRectF &box,
                 QPointF *where)
{
    const QRectF area = p->keyAxis()->axisRect()->rect();
    const auto pixel = [&](double key, double value) {
        return QPointF(p->keyAxis()->coordToPixel(key), p->valueAxis()->coordToPixel(value));
    };
    const auto finite = [](QPointF q) { return std::isfinite(q.x()) && std::isfinite(q.y()); };
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        const QPointF a = pixel(it->key, it->value);
        const QPointF b = it + 1 != data.constEnd() ? pixel((it + 1)->key, (it + 1)->value) : a;
        if (!finite(a) || !finite(b)) continue;
        const int steps =
            std::min(4000, std::max(1, int(std::hypot(b.x() - a.x(), b.y() - a.y()))));
        for (int s = 0; s <= steps; ++s) {
            const QPointF q = a + (b - a) * (double(s) / steps);
            if (area.contains(q) && box.contains(q)) {
                *where =
                    QPointF(p->keyAxis()->pixelToCoord(q.x()), p->valueAxis()->pixelToCoord(q.y()));
                return true;
            }
        }
    }
    return false;
}

} // namespace detail

// The curves the legend hides, one line per curve: its name and the first hidden point as
// (key, value). Lines drawn between data points count too. Draw the plot first (replot), so
// that the legend stands where the user sees it.
QStringList curvesUnderLegend(QCustomPlot *plot);

// The value axis's title as the user reads it: along the axis, or in the line above the axis
// rect where the plot is too short for it.
QString shownTitle(QCustomPlot *plot);

// True where the value axis's title stands in the line above the axis rect, false where it reads
// along the axis.
bool titleInLine(QCustomPlot *plot);

// What keeps plots drawn one above the other on one key axis from reading as one set, one line
// each: axis rects whose left or right edges, in `window`'s pixels, or whose heights stand more
// than a pixel apart, and value titles placed both along an axis and in a line above. Draw the
// plots first.
QStringList stackFaults(const QList<QCustomPlot *> &plots, const QWidget *window);

// A text item's box in pixels as last drawn, padding included.
QRectF textBox(const QCPItemText *text);

// The texts of the plot (schematic labels) that its axis rect cuts: a visible text item clipped
// to the axis rect whose box reaches past it. One line each: the text and its box in pixels.
QStringList textsCut(QCustomPlot *plot);

// True when every bracket of `text` has its partner, in order: "[W (or VA) rms]" does,
// "(or VA) rms]" does not.
bool bracketsMatch(const QString &text);

// The tick labels of an axis that run into their neighbour: on a horizontal axis labels less than
// a pixel apart ("100k1M"), on a vertical one labels whose lines (the font's line spacing high)
// overlap by more than a pixel of rounding. One line for each pair, with the pixels between them.
// Labels are centred on their ticks, as drawn.
QStringList tickLabelsRunTogether(QCPAxis *axis);

// The tick labels below the axis rect that meet the legend's frame or come nearer to it than
// half a digit's width, where they read as one. One line each.
QStringList tickLabelsOnLegend(QCustomPlot *plot);

// The value axis's title where it reads along the axis but is longer than the axis rect is high:
// its ends are cut off. One line, or none.
QStringList valueTitleCut(QCustomPlot *plot);

// A chart whose axis rect keeps less than `share` of the widget's height or fewer than `least`
// pixels: one line each (roomFaults weighs the width).
QStringList axisRectTooLow(QCustomPlot *plot, double share, int least);

// True for a chart with axes, false for a schematic drawn in a plot (no axis shown).
bool hasShownAxes(QCustomPlot *plot);

// What a shown chart with axes loses of its room and captions, one line each: an axis rect
// narrower than `share` of the widget, a visible legend that leaves the widget, an axis title
// whose brackets do not pair up or that is cut along its axis, and tick labels that run
// together or into the legend. Schematics drawn in a plot (no visible axes) have no such room to
// keep.
QStringList roomFaults(QCustomPlot *plot, double share = 0.6);

namespace detail {

QString boxText(const QRectF &r);

// The texts of a schematic the user sees: visible and not blank.
QVector<QCPItemText *> shownTexts(QCustomPlot *plot);

QString strokeText(const schemgeom::PixelSegment &s);

} // namespace detail

// The texts of a schematic that stand on its drawing: a visible text whose glyph box meets a
// stroke of a visible graph (symbols, wires and block frames alike, widened by half the pen),
// unless the text has an opaque backdrop that covers it, or the glyph box of another text. One line
// each, naming both. Draw the plot first (replot).
QStringList textsOverDrawing(QCustomPlot *plot);

namespace detail {

QPointF centreOf(const schemgeom::PixelSymbol &symbol);

} // namespace detail

// The texts of a schematic that stand by another symbol of the kind they name: nearer it than
// their own. And twins (two texts alike and no third, naming two symbols of a kind, as the values
// of a matched pair) that both stand between their symbols, on the line joining the symbols'
// centres: then neither says which is which. A text names the symbol nearest its anchor; see
// schemgeom::symbolsOf. Draw the plot first (replot).
QStringList textsByAnotherSymbol(QCustomPlot *plot);

namespace detail {

QRectF boundsOf(const QVector<schemgeom::PixelSegment> &segments);

bool sameSegment(const schemgeom::PixelSegment &x, const schemgeom::PixelSegment &y);

} // namespace detail

struct ItemStroke
{
    schemgeom::PixelSegment segment;
    const QCPAbstractItem *item;
};

// The line, curve and ellipse items of a plot as pixel segments (curves and ellipses sampled).
QVector<ItemStroke> itemStrokes(QCustomPlot *plot);

// The texts that a line, curve or ellipse item runs through, one line each.
QStringList textsOnItems(QCustomPlot *plot);

// Framed texts (a text with a pen) whose frame does not lie wholly inside the axis rect, with
// room for the frame's pen: such a frame loses an edge.
QStringList framesCut(QCustomPlot *plot);

// The smallest text size on the plot, in points.
double smallestPoints(QCustomPlot *plot);

// The texts of a schematic that stand on something else, as the user sees them. One line for
// each pair of texts whose glyphs overlap or that share a line less than two word spaces apart
// (they read as one text), and one for each text that crosses strokes other than
// those of the symbol it names (the symbol nearest its anchor): wires and other symbols, drawn as
// graphs or as line, curve and ellipse items. A text
// drawn inside its own symbol (the amplifier's name in its triangle) may cross that symbol's
// strokes; one that stands partly outside it may not, for then it covers its own part. A backdrop
// excuses only a wire that runs on past the text on both sides (a note standing in a line):
// what else it covers is hidden. Half a pixel of rounding is allowed. Draw the plot
// first (replot).
QStringList textsOnOthers(QCustomPlot *plot);

// Texts one above the other that read as one: their glyphs share some of their width and less than
// a line of text (the larger font's) stands between them, as a blank line would. One line for each
// pair. Draw the plot first (replot).
QStringList textsStackedAsOne(QCustomPlot *plot);

// What the plotting library complains of while one of these lives, other messages passed on
// as before. The library names the function that complains: "QCPLayoutElement*
// QCPLayoutGrid::element(int, int) const Requested cell is empty. ...".
class LibraryComplaints
{
public:
    LibraryComplaints();
    ~LibraryComplaints();
    LibraryComplaints(const LibraryComplaints &) = delete;
    LibraryComplaints &operator=(const LibraryComplaints &) = delete;

    QStringList all() const;

private:
    static QStringList &heard();
    static QtMessageHandler &passOn();
    static void hear(QtMsgType type, const QMessageLogContext &context, const QString &msg);
};

// Stops hearing the library: what it complained of, one complaint a line.
QString stopHearing(std::unique_ptr<LibraryComplaints> &complaints);

} // namespace plotcheck
