#pragma once

#include <qcustomplot.h>

// The SOA chart's load line, a curve with a dot at each of its samples (hundreds of them). Qt's
// raster engine draws each antialiased dot from its outline, which took half of the chart's
// drawing; here each is stamped from one of a few pictures of the dot, drawn as the curve draws
// it at each quarter of a pixel's offset, at every drawing anew. A dot stands within an eighth
// of a pixel of its place; a painter that records (a PDF) or scales draws each dot itself.
// Its points are converted to pixels twice, for the line and for the dots, each time after Qt's
// fills: the processor's vector registers are released before each (see releaseVectorRegisters).
class LoadLineCurve : public QCPCurve
{
public:
    using QCPCurve::QCPCurve;

protected:
    void draw(QCPPainter *painter) override;
    void drawCurveLine(QCPPainter *painter, const QVector<QPointF> &lines) const override;
    void drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &points,
                         const QCPScatterStyle &style) const override;

private:
    static constexpr int kDotOffsets = 4; // offsets of the dot within a pixel, each way
};
