#include "soa/limitgraph.h"

#include "soa/soacurves.h"

#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Where a value stands along an axis, in pixels from an origin of the axis's own: enough for
// distances, at one logarithm a value on a log axis. A value a log axis cannot show is not a
// number here, and so kept and drawn as QCustomPlot draws it.
struct AxisPixels
{
    bool log;
    double perUnit;
    double operator()(double v) const
    {
        if (!log) return v * perUnit;
        return v > 0 ? std::log(v) * perUnit : qQNaN();
    }
};

AxisPixels pixelsAlong(const QCPAxis *axis)
{
    const QCPRange range = axis->range();
    const double length = axis->orientation() == Qt::Horizontal ? axis->axisRect()->width()
                                                                : axis->axisRect()->height();
    const bool log = axis->scaleType() == QCPAxis::stLogarithmic;
    return {log, length / (log ? std::log(range.upper / range.lower) : range.size())};
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void zeroUpperHalves()
{
    _mm256_zeroupper();
}
#endif

} // namespace

void releaseVectorRegisters()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) zeroUpperHalves();
#endif
}

void LimitGraph::getOptimizedLineData(QVector<QCPGraphData> *lineData,
                                      const QCPGraphDataContainer::const_iterator &begin,
                                      const QCPGraphDataContainer::const_iterator &end) const
{
    QCPGraph::getOptimizedLineData(lineData, begin, end);
    // Steps join their points otherwise: only a straight line may leave some out.
    if (mLineStyle != lsLine || !mKeyAxis || !mValueAxis) return;
    releaseVectorRegisters(); // for the logarithms here and QCustomPlot's of the points kept
    const AxisPixels key = pixelsAlong(mKeyAxis), value = pixelsAlong(mValueAxis);
    QVector<QPointF> pixels;
    pixels.reserve(lineData->size());
    for (const QCPGraphData &point : qAsConst(*lineData))
        pixels.append(QPointF(key(point.key), value(point.value)));
    const QVector<int> drawn = soa::pointsToDraw(pixels, kTolerance);
    if (drawn.size() == lineData->size()) return;
    QVector<QCPGraphData> thinned;
    thinned.reserve(drawn.size());
    for (const int k : drawn)
        thinned.append(lineData->at(k));
    *lineData = thinned;
}
