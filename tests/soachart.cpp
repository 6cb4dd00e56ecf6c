/*
 * Finds the curve named "Load Line" and derives logarithmic axis ends from its points. Keys are
 * read as volts and values as amps. Only positive, finite values are used, and the part's own end
 * wins unless the line reaches beyond it.
 */
#include "soachart.h"

#include "catalog/amp.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace soachart {

QCPCurve *loadLineCurve(QCustomPlot *plot)
{
    for (int i = 0; i < plot->plottableCount(); ++i) {
        auto *curve = qobject_cast<QCPCurve *>(plot->plottable(i));
        if (curve && curve->name() == QLatin1String("Load Line")) return curve;
    }
    return nullptr;
}

double logFloor(QCustomPlot *plot, bool voltage, double partFloor)
{
    double least = std::numeric_limits<double>::infinity(), largest = 0;
    if (const QCPCurve *line = loadLineCurve(plot))
        for (const QCPCurveData &p : *line->data()) {
            const double v = voltage ? p.key : p.value;
            // The negated test also drops NaN. Zero and negative values cannot sit on a log axis.
            if (!(v > 0) || !std::isfinite(v)) continue;
            least = std::min(least, v);
            largest = std::max(largest, v);
        }
    // With no usable point, the part's own floor is used.
    if (!(largest > 0)) return partFloor;
    const double top = std::pow(10.0, std::floor(std::log10(largest)));
    // Worked example: a largest value of 350 gives top 100, so low is held at 10 or above. A least
    // value of 0.02 then becomes 10. With a part floor of 20, the result is 10^floor(log10 10) =
    // 10.
    const double low = std::max(least, top / 10);
    return low < partFloor ? std::pow(10.0, std::floor(std::log10(low))) : partFloor;
}

double logCeiling(QCustomPlot *plot, bool voltage, double partCeiling)
{
    double largest = 0;
    if (const QCPCurve *line = loadLineCurve(plot))
        for (const QCPCurveData &p : *line->data()) {
            const double v = voltage ? p.key : p.value;
            if (v > 0 && std::isfinite(v)) largest = std::max(largest, v);
        }
    if (!(largest > partCeiling)) return partCeiling;
    // Worked example: a largest value of 450 over a part ceiling of 100 gives 10^ceil(2.65) =
    // 1000.
    return std::pow(10.0, std::ceil(std::log10(largest)));
}

double logCurrentFloor(QCustomPlot *plot, const amp &part)
{
    // The part's floor is a hundredth of its continuous current, read on the current (value) side.
    return logFloor(plot, false, part.getI_cont() / 100);
}

double logVoltageFloor(QCustomPlot *plot)
{
    return logFloor(plot, true, 1);
}

} // namespace soachart
