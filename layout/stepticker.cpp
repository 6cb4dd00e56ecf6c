#include "layout/stepticker.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

double tickLabelPitch(const QCPAxis *axis)
{
    return 1.2 * QFontMetricsF(axis->tickLabelFont()).height();
}

double axisLength(const QCPAxis *axis)
{
    const QCPAxisRect *rect = axis->axisRect();
    return axis->orientation() == Qt::Vertical ? rect->height() : rect->width();
}

StepTicker::StepTicker(const QCPAxis *axis, const QVector<double> &steps, int subTicks)
    : axis(axis), steps(steps), subTicks(subTicks)
{
    setScaleStrategy(QCPAxisTickerFixed::ssNone);
    if (!steps.isEmpty()) setTickStep(steps.first());
}

double StepTicker::labelExtent(const QCPRange &range, double step)
{
    if (axis->orientation() == Qt::Vertical) return tickLabelPitch(axis);
    // More ticks than any axis can label apart.
    if (range.size() / step > 500) return std::numeric_limits<double>::infinity();
    // The widest label of the ticks this step makes, as the axis draws them, and a
    // character's width between labels.
    const QFontMetricsF metrics(axis->tickLabelFont());
    const QString format = axis->numberFormat();
    const QChar formatChar = format.isEmpty() ? QLatin1Char('g') : format.at(0);
    QVector<double> ticks = createTickVector(step, range);
    trimTicks(range, ticks, false);
    double widest = 0;
    for (double tick : qAsConst(ticks))
        widest = std::max(
            widest, metrics.horizontalAdvance(getTickLabel(tick, axis->parentPlot()->locale(),
                                                           formatChar, axis->numberPrecision())));
    return widest + metrics.averageCharWidth();
}

double StepTicker::getTickStep(const QCPRange &range)
{
    if (steps.isEmpty()) return tickStep();
    const double length = axisLength(axis);
    const double span = range.size();
    if (!(span > 0) || !std::isfinite(span) || length <= 0) return steps.first();
    for (double step : qAsConst(steps))
        if (step / span * length >= labelExtent(range, step)) return step;
    return steps.last();
}

int StepTicker::getSubTickCount(double tickStep)
{
    return subTicks >= 0 ? subTicks : QCPAxisTickerFixed::getSubTickCount(tickStep);
}
