/*
 * Turns the graphs of a QCustomPlot into pixel segments and symbols, and measures how far a box
 * lies from them. strokeSegments first counts segments per figure number over all graphs, then
 * gathers each drawn graph's segments through appendSegments, marking those of figures with more
 * than one segment. symbolsOf groups graphs by figure number into PixelSymbols, whose shape string
 * lets two symbols be compared wherever they stand. distanceToSegments is the measure behind
 * nearestSymbol and nearerAnother. Pixels come from coordsToPixels, so they hold for the plot's
 * last layout.
 */
#include "schematicgeometry.h"

namespace schemgeom {

void appendSegments(QVector<PixelSegment> &segments, const QCPGraph *graph, bool ofSymbol)
{
    // Each segment carries half the pen's width, so a caller can widen the bare line to the stroke
    // as drawn.
    const double half = graph->pen().widthF() / 2;
    const auto data = graph->data();
    // Each pair of neighbouring points makes one segment, so n points give n-1. The second test
    // stops the loop at the last point, and an empty graph gives none because the first test fails
    // at once.
    for (auto it = data->constBegin(); it != data->constEnd() && it + 1 != data->constEnd(); ++it)
        segments.append({graph->coordsToPixels(it->key, it->value),
                         graph->coordsToPixels((it + 1)->key, (it + 1)->value), half, ofSymbol});
}

QVector<PixelSegment> strokeSegments(QCustomPlot *plot)
{
    // Maps a figure number to its segment total over all its graphs. A figure drawn as two
    // one-segment graphs therefore counts 2 and is a symbol. Number 0 means no figure and is never
    // entered.
    QHash<int, int> figureSegments;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        const int number = graph->property(schem::kFigureNumber).toInt();
        // The max keeps an empty graph from adding -1.
        if (number != 0) figureSegments[number] += std::max(0, graph->dataCount() - 1);
    }
    QVector<PixelSegment> segments;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        // Hidden and penless graphs add no segments here. The count above still includes them, so
        // their segments can make a drawn figure count as a symbol.
        if (!graph->visible() || graph->pen().style() == Qt::NoPen) continue;
        if (!graph->keyAxis() || !graph->valueAxis()) continue;
        // A graph with no figure number looks up 0, which is not in the hash. value() then gives
        // 0, so its segments are not marked as a symbol's.
        appendSegments(segments, graph,
                       figureSegments.value(graph->property(schem::kFigureNumber).toInt()) > 1);
    }
    return segments;
}

QVector<PixelSymbol> symbolsOf(QCustomPlot *plot)
{
    // Keyed by figure number, so the symbols come out in ascending number order. origins keeps
    // each figure's first point in plot units.
    QMap<int, PixelSymbol> byNumber;
    QMap<int, QPointF> origins;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        const int number = graph->property(schem::kFigureNumber).toInt();
        if (number == 0 || !graph->visible() || !graph->keyAxis() || !graph->valueAxis()) continue;
        PixelSymbol &symbol = byNumber[number];
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
            // The origin is the first point of the figure's first visible graph, and later graphs
            // of the same figure are placed from it too. For example, points (10,5) and (12,5)
            // give "0,0 2,0 ".
            if (!origins.contains(number)) origins.insert(number, QPointF(it->key, it->value));
            const QPointF origin = origins.value(number);
            // Rounded to whole plot units. Two copies of a figure shifted by any offset give the
            // same string, but points listed in another order or graph order do not.
            symbol.shape += QStringLiteral("%1,%2 ")
                                .arg(std::lround(it->key - origin.x()))
                                .arg(std::lround(it->value - origin.y()));
        }
        appendSegments(symbol.segments, graph, false);
        // The bar ends each graph's points, so the same points split differently over graphs make
        // different shapes.
        symbol.shape += QLatin1Char('|');
    }
    QVector<PixelSymbol> symbols;
    for (const PixelSymbol &symbol : byNumber)
        if (symbol.segments.size() > 1) symbols << symbol;
    return symbols;
}

double distanceToSegments(const QRectF &box, const QVector<PixelSegment> &segments)
{
    // The point's distance to the box, 0 inside it. Each of dx and dy is how far the point lies
    // outside on that axis: for a box spanning x 0 to 10, x = 13 gives dx 3 and x = 4 gives 0.
    auto toBox = [&box](const QPointF &p) {
        const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
        const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
        return std::hypot(dx, dy);
    };
    // With no segments the result stays infinite.
    double d = std::numeric_limits<double>::infinity();
    for (const PixelSegment &s : segments) {
        // Any segment touching the box ends the search with 0.
        if (schem::segmentMeetsRect(s.a, s.b, box)) return 0;
        // A segment that misses the box is nearest it either at one of its ends or at one of the
        // box's corners, so both cases are measured.
        d = std::min({d, toBox(s.a), toBox(s.b)});
        for (const QPointF &c :
             {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            d = std::min(d, schem::distanceToSegment(c, s.a, s.b));
    }
    return d;
}

int nearestSymbol(const QVector<PixelSymbol> &symbols, const QPointF &p)
{
    int nearest = -1;
    double least = std::numeric_limits<double>::infinity();
    for (int k = 0; k < symbols.size(); ++k) {
        // A box of zero size at p turns the box distance into the distance from a point.
        const double d = distanceToSegments(QRectF(p, p), symbols[k].segments);
        // With the strict test, ties keep the earlier symbol, and an empty list leaves -1.
        if (d < least) {
            least = d;
            nearest = k;
        }
    }
    return nearest;
}

bool nearerAnother(const QVector<PixelSymbol> &symbols, int own, const QRectF &box)
{
    // Without an own symbol, no other symbol can be nearer.
    if (own < 0) return false;
    const double toOwn = distanceToSegments(box, symbols[own].segments);
    for (int k = 0; k < symbols.size(); ++k)
        if (k != own && symbols[k].shape == symbols[own].shape &&
            distanceToSegments(box, symbols[k].segments) < toOwn)
            return true;
    return false;
}

bool hasBackdrop(const QCPItemText *text)
{
    // The paper is the axis rect's solid background colour, or white when it has none.
    const QBrush rect = text->parentPlot()->axisRect()->backgroundBrush();
    const QColor paper = rect.style() == Qt::SolidPattern ? rect.color() : QColor(Qt::white);
    // Only a solid brush of exactly the paper's colour counts as a backdrop.
    return text->brush().style() == Qt::SolidPattern && text->brush().color() == paper;
}

} // namespace schemgeom
