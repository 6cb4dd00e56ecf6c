#include "soa/loadlinecurve.h"

#include "soa/limitgraph.h"

#include <QImage>

#include <cmath>

void LoadLineCurve::draw(QCPPainter *painter)
{
    releaseVectorRegisters();
    QCPCurve::draw(painter);
}

void LoadLineCurve::drawCurveLine(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    QCPCurve::drawCurveLine(painter, lines);
    releaseVectorRegisters(); // the dots' points are converted next
}

void LoadLineCurve::drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &points,
                                    const QCPScatterStyle &style) const
{
    if (points.size() < kDotOffsets * kDotOffsets ||
        painter->modes().testFlag(QCPPainter::pmVectorized) ||
        painter->transform().type() > QTransform::TxTranslate)
        return QCPCurve::drawScatterPlot(painter, points, style);

    // In device pixels: the dot's reach from its centre, its pen and antialiased edge counted.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QPen pen = style.isPenDefined() ? style.pen() : mPen;
    const int reach = int(std::ceil((style.size() + pen.widthF()) / 2 * ratio)) + 1;
    QImage dots[kDotOffsets][kDotOffsets];
    for (int i = 0; i < kDotOffsets; ++i) {
        for (int j = 0; j < kDotOffsets; ++j) {
            QImage &dot = dots[i][j];
            dot = QImage(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
            dot.setDevicePixelRatio(ratio);
            dot.fill(Qt::transparent);
            QCPPainter drawn(&dot);
            drawn.setRenderHints(painter->renderHints());
            applyScattersAntialiasingHint(&drawn);
            style.applyTo(&drawn, mPen);
            // Its centre where it is asked for: the half pixel an antialiased painter shifts by
            // is the curve's painter's, counted below.
            drawn.resetTransform();
            style.drawShape(&drawn, (reach + double(i) / kDotOffsets) / ratio,
                            (reach + double(j) / kDotOffsets) / ratio);
        }
    }
    const QPointF shift(painter->transform().dx(), painter->transform().dy());
    painter->save();
    painter->resetTransform();
    for (const QPointF &point : points) {
        if (qIsNaN(point.x()) || qIsNaN(point.y())) continue;
        // The centre in quarters of a device pixel, split into the pixel and the offset in it.
        const QPointF centre = (point + shift) * ratio * kDotOffsets;
        const int x = qRound(centre.x()), y = qRound(centre.y());
        const int dx = ((x % kDotOffsets) + kDotOffsets) % kDotOffsets;
        const int dy = ((y % kDotOffsets) + kDotOffsets) % kDotOffsets;
        painter->drawImage(QPointF(((x - dx) / kDotOffsets - reach) / ratio,
                                   ((y - dy) / kDotOffsets - reach) / ratio),
                           dots[dx][dy]);
    }
    painter->restore();
}
