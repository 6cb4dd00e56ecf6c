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

void appendSegments(QVector<PixelSegment> &segments, const QCPGraph *graph, bool ofSymbol);

// The strokes of the visible graphs; a figure (schem::addFigure) of more than one segment is a
// symbol, one of a single segment a wire.
QVector<PixelSegment> strokeSegments(QCustomPlot *plot);

// The symbols of a schematic: the figures of more than one segment. Two symbols are of a kind
// when their strokes have the same shape. A text names the symbol nearest its anchor, and stands
// by it while no other symbol of its kind is nearer its glyphs.
struct PixelSymbol
{
    QVector<PixelSegment> segments;
    QString shape; // the points in plot units from the figure's first point
};

QVector<PixelSymbol> symbolsOf(QCustomPlot *plot);

// Pixels from the box to the nearest of the segments (0 where one meets it).
double distanceToSegments(const QRectF &box, const QVector<PixelSegment> &segments);

int nearestSymbol(const QVector<PixelSymbol> &symbols, const QPointF &p); // -1: none

bool nearerAnother(const QVector<PixelSymbol> &symbols, int own, const QRectF &box);

// Whether a text stands on a backdrop of the colour the plot paints under its drawing (white,
// or its axis rect's): such a text hides the strokes under it.
bool hasBackdrop(const QCPItemText *text);

} // namespace schemgeom
