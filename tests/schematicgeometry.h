#pragma once
// A schematic as the tests measure it, in pixels of the plot as last laid out: every segment of
// every visible graph with half its pen's width and whether it is part of a symbol, the symbols
// themselves, and the boxes of the texts' glyphs (layout/schematicview's glyphBox).

#include "layout/schematicview.h"
#include "schematic/editorgeometry.h"
#include "schematic/schematicstroke.h"

#include <qcustomplot.h>

#include <QHash>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace schemgeom {

using schem::glyphBox;

struct PixelSegment
{
    QPointF a, b;
    double halfPen;
    bool ofSymbol = false;
};

inline void appendSegments(QVector<PixelSegment> &segments, const QCPGraph *graph, bool ofSymbol)
{
    const double half = graph->pen().widthF() / 2;
    const auto data = graph->data();
    for (auto it = data->constBegin(); it != data->constEnd() && it + 1 != data->constEnd(); ++it)
        segments.append({graph->coordsToPixels(it->key, it->value),
                         graph->coordsToPixels((it + 1)->key, (it + 1)->value), half, ofSymbol});
}

// The strokes of the visible graphs; a figure (schem::addFigure) of more than one segment is a
// symbol, one of a single segment a wire.
inline QVector<PixelSegment> strokeSegments(QCustomPlot *plot)
{
    QHash<int, int> figureSegments;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        const int number = graph->property(schem::kFigureNumber).toInt();
        if (number != 0) figureSegments[number] += std::max(0, graph->dataCount() - 1);
    }
    QVector<PixelSegment> segments;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        if (!graph->visible() || graph->pen().style() == Qt::NoPen) continue;
        if (!graph->keyAxis() || !graph->valueAxis()) continue;
        appendSegments(segments, graph,
                       figureSegments.value(graph->property(schem::kFigureNumber).toInt()) > 1);
    }
    return segments;
}

// The symbols of a schematic: the figures of more than one segment. Two symbols are of a kind
// when their strokes have the same shape. A text names the symbol nearest its anchor, and stands
// by it while no other symbol of its kind is nearer its glyphs.
struct PixelSymbol
{
    QVector<PixelSegment> segments;
    QString shape; // the points in plot units from the figure's first point
};

inline QVector<PixelSymbol> symbolsOf(QCustomPlot *plot)
{
    QMap<int, PixelSymbol> byNumber;
    QMap<int, QPointF> origins;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        const int number = graph->property(schem::kFigureNumber).toInt();
        if (number == 0 || !graph->visible() || !graph->keyAxis() || !graph->valueAxis()) continue;
        PixelSymbol &symbol = byNumber[number];
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
            if (!origins.contains(number)) origins.insert(number, QPointF(it->key, it->value));
            const QPointF origin = origins.value(number);
            symbol.shape += QStringLiteral("%1,%2 ")
                                .arg(std::lround(it->key - origin.x()))
                                .arg(std::lround(it->value - origin.y()));
        }
        appendSegments(symbol.segments, graph, false);
        symbol.shape += QLatin1Char('|');
    }
    QVector<PixelSymbol> symbols;
    for (const PixelSymbol &symbol : byNumber)
        if (symbol.segments.size() > 1) symbols << symbol;
    return symbols;
}

// Pixels from the box to the nearest of the segments (0 where one meets it).
inline double distanceToSegments(const QRectF &box, const QVector<PixelSegment> &segments)
{
    auto toBox = [&box](const QPointF &p) {
        const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
        const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
        return std::hypot(dx, dy);
    };
    double d = std::numeric_limits<double>::infinity();
    for (const PixelSegment &s : segments) {
        if (schem::segmentMeetsRect(s.a, s.b, box)) return 0;
        d = std::min({d, toBox(s.a), toBox(s.b)});
        for (const QPointF &c :
             {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            d = std::min(d, schem::distanceToSegment(c, s.a, s.b));
    }
    return d;
}

inline int nearestSymbol(const QVector<PixelSymbol> &symbols, const QPointF &p) // -1: none
{
    int nearest = -1;
    double least = std::numeric_limits<double>::infinity();
    for (int k = 0; k < symbols.size(); ++k) {
        const double d = distanceToSegments(QRectF(p, p), symbols[k].segments);
        if (d < least) {
            least = d;
            nearest = k;
        }
    }
    return nearest;
}

inline bool nearerAnother(const QVector<PixelSymbol> &symbols, int own, const QRectF &box)
{
    if (own < 0) return false;
    const double toOwn = distanceToSegments(box, symbols[own].segments);
    for (int k = 0; k < symbols.size(); ++k)
        if (k != own && symbols[k].shape == symbols[own].shape &&
            distanceToSegments(box, symbols[k].segments) < toOwn)
            return true;
    return false;
}

// Whether a text stands on a backdrop of the colour the plot paints under its drawing (white,
// or its axis rect's): such a text hides the strokes under it.
inline bool hasBackdrop(const QCPItemText *text)
{
    const QBrush rect = text->parentPlot()->axisRect()->backgroundBrush();
    const QColor paper = rect.style() == Qt::SolidPattern ? rect.color() : QColor(Qt::white);
    return text->brush().style() == Qt::SolidPattern && text->brush().color() == paper;
}

} // namespace schemgeom
