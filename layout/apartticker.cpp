/*
 * Measures its labels: getTickStep moves up from the first step until labels fit apart at the
 * axis's pixel length and stores that least gap in axis units; createTickVector reuses the gap to
 * find two ticks when a coarse step leaves fewer than two in range.
 */
#include "layout/apartticker.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double nextReadable(double step, bool up)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step)));
    double below = 0.5 * decade;
    for (const double m : {0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
        if (up && m * decade > step * (1 + 1e-9)) return m * decade;
        if (!up && m * decade < step * (1 - 1e-9)) below = m * decade;
    }
    return below;
}

// The fewest decimals that write `step` to a part in a million, so every tick's label too.
int decimalsOf(double step)
{
    // Step 0.25: 0.25 and 2.5 leave fractions and 25 does not, so 2 decimals; at most 15.
    int decimals = 0;
    for (double scaled = step;
         decimals < 15 && std::fabs(scaled - std::round(scaled)) > 1e-6 * scaled; scaled *= 10)
        ++decimals;
    return decimals;
}

} // namespace

ApartTicker::ApartTicker(const QCPAxis *axis, const QVector<double> &steps, int subTicks,
                         Labels labels)
    : axis(axis), stepList(steps), subTicks(subTicks), labels(labels)
{
}

double ApartTicker::labelExtent(const QCPRange &range, double step)
{
    const QFontMetricsF metrics(axis->tickLabelFont());
    if (axis->orientation() == Qt::Vertical) return 1.2 * metrics.height();
    if (range.size() / step > 200) return std::numeric_limits<double>::infinity();
    // Sets decimals to this step's, so the measured labels are the ones that would be drawn. Over
    // 200 ticks counts as infinitely wide, which pushes getTickStep to a coarser step without
    // building the ticks.
    decimals = decimalsOf(step);
    QVector<double> ticks = QCPAxisTicker::createTickVector(step, range);
    trimTicks(range, ticks, false);
    const QString format = axis->numberFormat();
    double widest = 0;
    for (const double tick : qAsConst(ticks))
        widest = std::max(widest, metrics.horizontalAdvance(getTickLabel(
                                      tick, axis->parentPlot()->locale(),
                                      format.isEmpty() ? QLatin1Char('g') : format.at(0),
                                      axis->numberPrecision())));
    return widest + metrics.averageCharWidth();
}

double ApartTicker::getTickStep(const QCPRange &range)
{
    const QCPAxisRect *rect = axis->axisRect();
    const double length = axis->orientation() == Qt::Vertical ? rect->height() : rect->width();
    const double span = range.size();
    double step = stepList.isEmpty() ? QCPAxisTicker::getTickStep(range) : stepList.first();
    leastGap = 0;
    // An empty, unbounded or not yet laid-out axis keeps the first step, and leastGap 0 leaves
    // createTickVector's fallback off.
    if (!(span > 0) || !std::isfinite(span) || length <= 0) return step;
    for (int i = 1; i < 40; ++i) {
        // Label width in axis units: a span of 100 over 500 px with 40 px labels needs steps of at
        // least 8, so step 5 moves on to 10.
        leastGap = span * labelExtent(range, step) / length;
        if (step >= leastGap * (1 - 1e-9)) break;
        if (stepList.isEmpty())
            step = nextReadable(step, true);
        else if (i < stepList.size())
            step = stepList[i];
        else
            break;
    }
    return step;
}

int ApartTicker::getSubTickCount(double step)
{
    return subTicks >= 0 ? subTicks : QCPAxisTicker::getSubTickCount(step);
}

QVector<double> ApartTicker::createTickVector(double step, const QCPRange &range)
{
    QVector<double> ticks = QCPAxisTicker::createTickVector(step, range);
    const auto inside = [&range](double tick) { return range.contains(tick); };
    double written = step;
    // Range 3 to 17, step 20, gap 8: no tick lies inside; q 10 gives only 10, and q 5 gives 5 and
    // 15, which are 10 apart, so those two are kept with q's decimals.
    if (leastGap > 0 && std::count_if(ticks.cbegin(), ticks.cend(), inside) < 2) {
        for (double q = nextReadable(step, false); q > 1e-6 * range.size();
             q = nextReadable(q, false)) {
            const double low = std::max(range.lower, std::ceil(range.lower / q - 1e-9) * q);
            const double high = std::min(range.upper, std::floor(range.upper / q + 1e-9) * q);
            if (high - low >= leastGap * (1 - 1e-9)) {
                ticks = {low, high};
                written = q;
                break;
            }
        }
    }
    decimals = decimalsOf(written);
    return ticks;
}

QString ApartTicker::getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                                  int precision)
{
    if (labels == AsAxis) return QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
    // A tick that rounding left a hair off zero still reads 0, not -0.00000.
    if (std::fabs(tick) < 0.5 * std::pow(10.0, -decimals)) tick = 0;
    return locale.toString(tick, 'f', decimals);
}
