/*
 * Builds the SOA chart's limit curves for a part as current against the voltage across the device,
 * all sampled on one logarithmic grid from 1 to Vss_max. Each case-temperature curve is the lower
 * of a power limit and the second-breakdown limit, the power derated from the 25 °C dissipation
 * through Rtheta_DC. Pulse curves fall from I_pk past their own break voltages. swingBox traces
 * the output-swing outline from a quadratic in current. pointsToDraw thins a polyline to the
 * points that matter at a given tolerance.
 */
#include "soa/soacurves.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

namespace soa {

namespace {

const int kGridPoints = 1000;

// Flat at I_cont below SB_V, then falling as a power of SB_V/v: SB_V = 20 and slope 2 give
// I_cont/4 at 40.
double secondBreakdownLimit(const amp &part, double v)
{
    if (v < part.getSB_V()) return part.getI_cont();
    return part.getI_cont() * std::pow(part.getSB_V() / v, part.getSB_slope());
}

// Power-limited current at case temperature: flat at I_cont up to the corner P / I_cont.
double powerLimit(double power, double iCont, double v)
{
    // E.g. 100 W and 5 A: 5 A up to 20, then 100/50 = 2 A at 50.
    if (v < power / iCont) return iCont;
    return power / v;
}

double pulseLimit(const amp &part, double breakVoltage, double v)
{
    // Same shape from I_pk, breaking at the pulse's own voltage with Pulse_slope.
    if (v < breakVoltage) return part.getI_pk();
    return part.getI_pk() * std::pow(breakVoltage / v, part.getPulse_slope());
}

// The square of p's distance to the segment a-b, to its nearer end beyond its ends.
double squaredDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF along = b - a, from = p - a;
    const double length = QPointF::dotProduct(along, along);
    // t is p's projection onto the segment, clamped to its ends; a zero-length segment measures
    // from a.
    const double t =
        length > 0 ? std::clamp(QPointF::dotProduct(from, along) / length, 0.0, 1.0) : 0.0;
    const QPointF off = from - t * along;
    return QPointF::dotProduct(off, off);
}

} // namespace

QVector<double> soaVoltageGrid(double vssMax)
{
    QVector<double> grid(kGridPoints);
    // step^1000 equals vssMax, but the loop stops at step^998, so the last point is set to vssMax
    // itself; for 1 to 100, step ≈ 1.0046.
    const double step = std::pow(vssMax, 0.001);
    grid[0] = 1;
    for (int k = 1; k < kGridPoints - 1; ++k)
        grid[k] = grid[k - 1] * step;
    grid[kGridPoints - 1] = vssMax;
    return grid;
}

QVector<LimitCurve> soaLimitCurves(const amp &part)
{
    const QVector<double> grid = soaVoltageGrid(part.getVss_max());
    const double pd = part.getPd_max(0);
    const double iCont = part.getI_cont();
    const double tcSoa = part.getTc_soa();
    // The 25 °C dissipation less the heat flow for a 60 K and a 100 K case rise: the 85 °C and 125
    // °C power budgets.
    const double p85 = pd - 60 / part.getRtheta_DC();
    const double p125 = pd - 100 / part.getRtheta_DC();
    const double pulseV[3] = {part.getPulse1_V(), part.getPulse2_V(), part.getPulse3_V()};

    QVector<double> c25(kGridPoints), c85(kGridPoints), c125(kGridPoints);
    QVector<double> pulse[3];
    for (auto &p : pulse)
        p.resize(kGridPoints);
    for (int k = 0; k < kGridPoints - 1; ++k) {
        const double v = grid.at(k);
        for (int m = 0; m < 3; ++m)
            pulse[m][k] = pulseLimit(part, pulseV[m], v);
        double sb = secondBreakdownLimit(part, v);
        double i25 = powerLimit(pd, iCont, v);
        // A part rated only below these temperatures gets zeros here, and that curve is not
        // appended.
        double i85 = tcSoa > 84 ? powerLimit(p85, iCont, v) : 0;
        double i125 = tcSoa > 124 ? powerLimit(p125, iCont, v) : 0;
        // Second breakdown is capped by the 25 °C power limit, so the hotter curves are the lower
        // of their own power limit and that cap.
        sb = qMin(sb, i25);
        c25[k] = qMin(i25, sb);
        c85[k] = qMin(i85, sb);
        c125[k] = qMin(i125, sb);
    }
    // Every array already ends at 0 for the last grid point, Vss_max.

    QVector<LimitCurve> curves;
    curves.append(
        {CurveKind::Case25, QString::fromUtf8("25°C Case Temp/\nSteady State Limit"), grid, c25});
    if (tcSoa >= 85)
        curves.append({CurveKind::Case85, QString::fromUtf8("85°C Case Temp"), grid, c85});
    if (tcSoa >= 125)
        curves.append({CurveKind::Case125, QString::fromUtf8("125°C Case Temp"), grid, c125});
    const QString labels[3] = {part.getPulse1(), part.getPulse2(), part.getPulse3()};
    const CurveKind kinds[3] = {CurveKind::Pulse1, CurveKind::Pulse2, CurveKind::Pulse3};
    for (int m = 0; m < 3; ++m) {
        // A pulse labelled "NA" is not drawn.
        if (labels[m] != QLatin1String("NA")) curves.append({kinds[m], labels[m], grid, pulse[m]});
    }
    return curves;
}

LimitCurve customTempCurve(const amp &part, double caseTempC)
{
    // Temperatures below 25 °C are taken as 25, so the budget never exceeds Pd_max(0); Pd 100 W,
    // Rtheta 1 and 75 °C give 50 W.
    const double tc = qMax(caseTempC, 25.0);
    const QVector<double> grid = soaVoltageGrid(part.getVss_max());
    const double power = part.getPd_max(0) - (tc - 25) / part.getRtheta_DC();
    QVector<double> current(kGridPoints);
    for (int k = 0; k < kGridPoints - 1; ++k) {
        const double v = grid.at(k);
        const double limit = powerLimit(power, part.getI_cont(), v);
        const double sb = qMin(secondBreakdownLimit(part, v), limit);
        current[k] = qMin(limit, sb);
    }
    return {CurveKind::Custom, QStringLiteral("Custom"), grid, current};
}

LimitCurve swingBox(double a, double b, double c0, double iPk, double supplySpan)
{
    const int half = 180;
    QVector<double> x(2 * half), current(2 * half);
    for (int k = 0; k < half; ++k) {
        // Current rises from 0 in 180 steps stopping short of iPk; x is the near edge's voltage,
        // a·i² + b·i + c0.
        const double i = (static_cast<double>(k) / half) * iPk;
        current[k] = i;
        x[k] = a * i * i + b * i + c0;
    }
    int nearEnd = half; // points of the near edge kept
    int farEnd = 2 * half;
    for (int k = half; k < 2 * half; ++k) {
        current[k] = current[k - half];
        // The far edge mirrors the near one across the supply span; where it falls below the near
        // edge the two have crossed, and both edges are cut there, that point excluded from each.
        x[k] = supplySpan - x[k - half];
        if (x[k] < x[k - half]) {
            nearEnd = k - half;
            farEnd = k;
            break;
        }
    }
    LimitCurve box;
    box.kind = CurveKind::Swing;
    box.name = QStringLiteral("Vswing");
    // Near edge in rising current, then the far edge; with no crossing all 360 points stay.
    box.voltage = x.mid(0, nearEnd) + x.mid(half, farEnd - half);
    box.current = current.mid(0, nearEnd) + current.mid(half, farEnd - half);
    return box;
}

QVector<int> pointsToDraw(const QVector<QPointF> &points, double tolerance)
{
    const int n = points.size();
    QVector<bool> kept(n, false);
    QVector<std::pair<int, int>> spans; // between two kept points, the points not yet weighed
    // Splits the points into runs of finite points: each run's ends are kept and its inside
    // queued, and each non-finite point is kept so a gap stays a gap.
    for (int start = 0, k = 0; k <= n; ++k) {
        if (k < n && std::isfinite(points.at(k).x()) && std::isfinite(points.at(k).y())) continue;
        if (k > start) {
            kept[start] = kept[k - 1] = true;
            spans.append({start, k - 1});
        }
        if (k < n) kept[k] = true;
        start = k + 1;
    }
    // Distances are compared squared, saving a square root per point.
    const double limit = tolerance * tolerance;
    while (!spans.isEmpty()) {
        const auto [a, b] = spans.takeLast();
        int farthest = -1;
        double most = limit;
        // Only a point farther than tolerance from the chord is kept; it splits the span in two,
        // each weighed again. The order spans are taken in does not matter, only the flags.
        for (int k = a + 1; k < b; ++k) {
            const double d = squaredDistance(points.at(k), points.at(a), points.at(b));
            if (d > most) {
                most = d;
                farthest = k;
            }
        }
        if (farthest < 0) continue;
        kept[farthest] = true;
        spans.append({a, farthest});
        spans.append({farthest, b});
    }
    QVector<int> drawn;
    // Indices come out ascending; (0,0), (1,0.1), (2,0) at tolerance 0.5 keep 0 and 2.
    for (int k = 0; k < n; ++k)
        if (kept.at(k)) drawn.append(k);
    return drawn;
}

} // namespace soa
