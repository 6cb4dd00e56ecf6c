#pragma once
// What the label placement measures, for the tests that check its results against the same
// geometry. Included by labelplacement.cpp and the tests alone: the pages keep their labels
// clear through keepLabelsClear and know nothing of this.

#include <qcustomplot.h>

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

namespace schem::detail {

// What the placement measures, in pixels of the plot as last laid out: every segment of every
// visible graph with half its pen's width and whether it is part of a symbol (see symbolsOf) or
// a wire, and the box of a text's glyphs (the item's box less the padding that holds it off its
// anchor).
struct PixelSegment
{
    QPointF a, b;
    double halfPen;
    bool ofSymbol = false;
};
QVector<PixelSegment> strokeSegments(QCustomPlot *plot);
QRectF glyphBox(const QCPItemText *text);

// The symbols of a schematic in pixels: the figures (schem::addFigure) of more than one
// segment, a wire being one. Two symbols are of a kind when their strokes have the same shape.
// A text names the symbol nearest its anchor, and stands by it while no other symbol of its kind
// is nearer its glyphs.
struct PixelSymbol
{
    QVector<PixelSegment> segments;
    QString shape; // the points in plot units from the figure's first point
};
QVector<PixelSymbol> symbolsOf(QCustomPlot *plot);
int nearestSymbol(const QVector<PixelSymbol> &symbols, const QPointF &p); // -1: none
bool nearerAnother(const QVector<PixelSymbol> &symbols, int own, const QRectF &box);
// Pixels from the box to the nearest of the segments (0 where one meets it).
double distanceToSegments(const QRectF &box, const QVector<PixelSegment> &segments);

// Whether the placement gave a text a backdrop of the colour the plot paints under its drawing
// (such a text stays readable over the strokes it covers).
bool hasBackdrop(const QCPItemText *text);

} // namespace schem::detail
