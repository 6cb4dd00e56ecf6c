/*
 * Fills in the parasitics of filter parts from simple linear rules, and sizes a matching network
 * from the load's impedance. Every part value is read and written as an engineering string in a
 * Triple, with "open", "short" and "0" as words the rules check for.
 */
#include "pwmpower/parasitics.h"

#include "values/engvalues.h"
#include "values/pi.h"

#include <cmath>

namespace pwmpower {

namespace {

// Formats with no unit, as the triples store plain numbers.
QString eng0(double v)
{
    return eng::engString(v, QString());
}

const QString kZero = QStringLiteral("0");

} // namespace

void estimateInductorParasitics(Triple &inductor, double a, double b, double c, double d)
{
    const double L = eng::parseValue(inductor.L);
    // A zero or "open" inductance gets no parasitics: both its resistance and capacitance are
    // cleared.
    if (L == 0 || inductor.L == QLatin1String("open")) {
        inductor.R = kZero;
        inductor.C = kZero;
        return;
    }
    // Linear in the inductance: with a = 0.01, c = 1000 (the slot scales its field by 1000) and L
    // = 10 µH, R = 0.01 + 0.01 = 0.02 Ω.
    inductor.R = eng0(a + c * L);
    inductor.C = eng0(b + d * L);
}

void estimateCapacitorParasitics(Triple &capacitor, double rc, double lc, double rb, double lb)
{
    const double C = eng::parseValue(capacitor.C);
    // The capacitance in µF, floored at 1 so that the log term below is never negative: 470 µF
    // gives log10 ≈ 2.67, while 100 nF counts as 1 µF and keeps only rc and lc.
    const double micro = C * 1e6 >= 1 ? C * 1e6 : 1;
    if (C == 0 || capacitor.C == QLatin1String("short")) {
        capacitor.L = kZero;
        capacitor.R = kZero;
        return;
    }
    // For example, rc = 0.05, rb = -0.01 and C = 100 µF give R = 0.05 - 0.02 = 0.03 Ω.
    capacitor.R = eng0(rc + rb * std::log10(micro));
    capacitor.L = eng0(lc + lb * std::log10(micro));
}

Triple autoMatchingNetwork(double Zload, double AloadDeg, const Triple &L5, bool *reactiveOnly)
{
    if (reactiveOnly) *reactiveOnly = false;
    const double theta = AloadDeg / 180 * eng::pi;
    const QLatin1String open("open");
    // Any "open" field of L5, a zero L5 capacitance, or a load angle under 0.0001 rad (a load that
    // is close to purely resistive) gives an all-zero network.
    if (L5.L == open || L5.R == open || L5.C == open || L5.C == QLatin1String("0") ||
        std::fabs(theta) < 0.0001)
        return {kZero, kZero, kZero};
    const double R = Zload * std::cos(theta);
    const double X = Zload * std::sin(theta);
    // Without a resistive part the R^2 C and L / R^2 branches degenerate into a near short
    // across the output (or an unbounded part).
    if (!std::isfinite(R) || !std::isfinite(X) || !(std::fabs(R) > 1e-6 * std::fabs(X))) {
        if (reactiveOnly) *reactiveOnly = true;
        return {kZero, kZero, kZero};
    }
    // The angular frequency of 1 kHz, the frequency at which AutoMN evaluates the load.
    const double w = kTwoPi * 1000;
    // For a capacitive load the part is R²/(ω|X|): R = 8 Ω, X = -8 Ω give 64 / (6283 · 8) ≈ 1.27
    // mH.
    if (theta < 0) // capacitive: series R and L
        return {eng0(R * R / (w * std::fabs(X))), eng0(R), QStringLiteral("short")};
    return {kZero, eng0(R), eng0(std::fabs(X) / (w * R * R))}; // inductive: series R and C
}

} // namespace pwmpower
