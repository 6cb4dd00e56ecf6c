/*
 * Judges each PWM part in the catalog against a required current, peak voltage and signal
 * frequency, giving one row per part in catalog order with a verdict and the cells to tint.
 * catalogRow supplies the catalog figures; selectPwm then replaces the output voltage and, for
 * parallel groups, the name, currents and price. Nothing here touches widgets.
 */
#include "selectors/pwmselector.h"

#include "selectors/catalogrows.h"

#include <cmath>

namespace selectors {

namespace {

// The on-resistances are rated at this case temperature for selection.
constexpr double selectionTempC = 25;

// pwmOutputVoltage multiplies this sum by the current to get the switches' drop.
double switchResistance(const pwm &part)
{
    return part.topResistance(selectionTempC) + part.bottomResistance(selectionTempC);
}

} // namespace

QString pwmOutputType(int outputs)
{
    // Any count other than 1, 2 or 3 gives an empty text.
    switch (outputs) {
    case 1:
        return QStringLiteral("Half Bridge");
    case 2:
        return QStringLiteral("Full Bridge");
    case 3:
        return QStringLiteral("Three Phase");
    default:
        return QString();
    }
}

double pwmOutputVoltage(const pwm &part, double currentA)
{
    // For example, Vs max 100, voltage terms 2 and 2, resistances summing to 0.5 Ω at 10 A: 100 -
    // 2 - 2 - 5 = 91 V.
    return part.getVs_max() - part.getTop_V() - part.getBot_V() - switchResistance(part) * currentA;
}

QVector<PwmRow> selectPwm(const QVector<pwm> &parts, const QVector<packageStyle> &packages,
                          const PwmRequirement &req)
{
    const double I = req.currentA;
    const double V = req.voltageV;
    const double f = req.frequencyKHz;
    // A 20% relax gives r = 0.8, so close matches need 80% of each figure.
    const double r = 1 - req.relaxPercent / 100.0;

    QVector<PwmRow> rows;
    rows.reserve(parts.size());
    for (int k = 0; k < parts.size(); ++k) {
        const pwm &part = parts.at(k);
        PwmRow row = catalogRow(part, k, packages);
        const double iCont = part.getI_cont();
        // A PWM output filter passes signals up to about a tenth of the switching frequency.
        const double bwMax = part.getFsw_max() / 10;

        // A count of zero is taken as no parallel group.
        int n = ampsToShare(I, iCont, req.maxParallel);

        // Truncated to whole volts: 91.7 shows as 91.
        const double vout = std::trunc(pwmOutputVoltage(part, I));
        row.outputVpk = vout;

        const bool fits = vout >= V && iCont >= I && f <= bwMax;
        const bool near = iCont >= r * I && vout >= r * V && bwMax >= r * f;

        double vp = 0;
        if (n != 0) {
            // Each part of the group carries I / n: with n = 2 at 10 A, 100 - 4 - 0.5 × 5 = 95.5,
            // shown as 95.
            vp = std::trunc(pwmOutputVoltage(part, I / n));
            // The group's voltage must meet V fully, while its bandwidth gets the tolerance.
            if (vp < V) n = 0;
            if (bwMax < r * f) n = 0;
        }

        if (fits) {
            row.verdict = Verdict::Fits;
        } else if (near) {
            // Tints mark only the figures that fall short; with I = 10 and r = 0.8, a continuous
            // current of 8.5 A is close and its cell is tinted.
            row.verdict = Verdict::Close;
            if (vout < V) row.tintVoltage = row.tintName = true;
            if (iCont < I) row.tintCurrent = row.tintName = true;
            if (bwMax < f) row.tintFrequency = row.tintName = true;
        } else if (req.showParallel && n != 0) {
            row.verdict = Verdict::Parallel;
            row.parallelCount = n;
            row.outputVpk = vp;
            row.currentA = iCont * n;
            row.peakCurrentA = part.getI_pk() * n;
            row.shownName = row.partName + QStringLiteral("-PARALLEL (") +
                            QString::number(double(n), 'g', 6) + QLatin1Char(')');
            row.relativePrice = n * part.getRelative_price();
        } else {
            row.verdict = Verdict::Hidden;
        }
        rows.append(row);
    }
    return rows;
}

} // namespace selectors
