/*
 * Picks tick steps for QCustomPlot axes by the pixels their labels need. ApartTicker walks from
 * the library's tick count down to one, and StepTicker walks a given list of steps from the first.
 * Each stops at the first step whose tick distance, step / span × axis length, covers a label's
 * extent. On a vertical axis that extent is tickLabelPitch. On a horizontal axis it is the widest
 * label the step produces plus one character. Both measure with the axis's font, locale, format
 * letter and precision, as the axis draws them.
 */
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

namespace {

// The pixels the widest label of `ticks` takes along a horizontal axis, and a character's width
// between labels.
template <typename Label>
double widestLabel(const QCPAxis *axis, const QVector<double> &ticks, Label label)
{
    const QFontMetricsF metrics(axis->tickLabelFont());
    double widest = 0;
    for (double tick : ticks)
        widest = std::max(widest, metrics.horizontalAdvance(label(tick)));
    return widest + metrics.averageCharWidth();
}

QChar formatChar(const QCPAxis *axis)
{
    const QString format = axis->numberFormat();
    // Only the format's first character, its letter, is handed on to the ticker; an empty format
    // falls back to 'g'.
    return format.isEmpty() ? QLatin1Char('g') : format.at(0);
}

} // namespace

void generateTicks(const QCPAxis *axis, const QCPRange &range, QVector<double> &ticks,
                   QVector<QString> *labels)
{
    // Sub-ticks are not asked for; only ticks and, if given, labels come back.
    axis->ticker()->generate(range, axis->parentPlot()->locale(), formatChar(axis),
                             axis->numberPrecision(), ticks, nullptr, labels);
}

ApartTicker::ApartTicker(const QCPAxis *axis) : axis(axis) {}

double ApartTicker::getTickStep(const QCPRange &range)
{
    double step = QCPAxisTicker::getTickStep(range);
    const double length = axisLength(axis);
    const double span = range.size();
    // A zero, negative, NaN or infinite span, or an axis not yet laid out, keeps the library's own
    // step.
    if (span > 0 && std::isfinite(span) && length > 0) {
        // Example: span 100 over 400 px at tickCount 5 gives step 20, which is 80 px apart; an 18
        // px pitch accepts it at once.
        for (int count = tickCount(); count >= 1; --count) {
            step = cleanMantissa(span / (count + 1e-10));
            labelsFor(step);
            // What a label takes along the axis: a pitch upright, its widest text across.
            const auto extent = [&] {
                if (axis->orientation() == Qt::Vertical) return tickLabelPitch(axis);
                QVector<double> ticks = createTickVector(step, range);
                trimTicks(range, ticks, false);
                return widestLabel(axis, ticks, [&](double tick) {
                    return getTickLabel(tick, axis->parentPlot()->locale(), formatChar(axis),
                                        axis->numberPrecision());
                });
            };
            // If no count fits, the loop ends holding the step for a count of one.
            if (step / span * length >= extent()) break;
        }
    }
    // The last call always carries the step returned, even when the loop was skipped.
    labelsFor(step);
    return step;
}

StepTicker::StepTicker(const QCPAxis *axis, const QVector<double> &steps, int subTicks)
    : axis(axis), steps(steps), subTicks(subTicks)
{
    // ssNone uses each step as given, without rescaling it to the range.
    setScaleStrategy(QCPAxisTickerFixed::ssNone);
    if (!steps.isEmpty()) setTickStep(steps.first());
}

double StepTicker::labelExtent(const QCPRange &range, double step)
{
    if (axis->orientation() == Qt::Vertical) return tickLabelPitch(axis);
    // More ticks than any axis can label apart.
    if (range.size() / step > 500) return std::numeric_limits<double>::infinity();
    // The widest label of the ticks this step makes, as the axis draws them.
    QVector<double> ticks = createTickVector(step, range);
    trimTicks(range, ticks, false);
    return widestLabel(axis, ticks, [&](double tick) {
        return getTickLabel(tick, axis->parentPlot()->locale(), formatChar(axis),
                            axis->numberPrecision());
    });
}

double StepTicker::getTickStep(const QCPRange &range)
{
    if (steps.isEmpty()) return tickStep();
    const double length = axisLength(axis);
    const double span = range.size();
    if (!(span > 0) || !std::isfinite(span) || length <= 0) return steps.first();
    // Example: steps {1, 2, 5}, span 10 over 300 px: step 1 puts ticks 30 px apart; with 40 px
    // labels it fails, and step 2 (60 px) is returned.
    for (double step : qAsConst(steps))
        if (step / span * length >= labelExtent(range, step)) return step;
    return steps.last();
}

int StepTicker::getSubTickCount(double tickStep)
{
    return subTicks >= 0 ? subTicks : QCPAxisTickerFixed::getSubTickCount(tickStep);
}
