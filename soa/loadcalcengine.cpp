/*
 * Computes the impedance the load calculator shows: a series or parallel RLC network at one
 * frequency, or two impedances given as magnitude and angle combined in series or in parallel.
 * Entry text is read first by readCalcEntry and calcComponent, and in the RLC networks a
 * component's open or shorted flag takes precedence over its value. Every result is a
 * CalcImpedance whose kind is open, short, finite or beyond. A beyond result names the CalcField
 * judged to have pushed the magnitude past kLargestCalcImpedance, so that field can be pointed
 * out. magnitudeText and angleText turn a result into label text.
 */
#include "soa/loadcalcengine.h"

#include "values/engvalues.h"
#include "values/pi.h"

#include <cmath>

namespace soa {

namespace {

const double kTwoPi = eng::twoPiFiveDecimals;
const double kPi = eng::piFiveDecimals;

double degrees(double radians)
{
    return radians * 180 / kPi;
}

double radians(double degrees)
{
    return degrees * kPi / 180;
}

CalcImpedance openCircuit()
{
    CalcImpedance z;
    z.kind = CalcImpedance::Kind::Open;
    return z;
}

CalcImpedance shortCircuit()
{
    CalcImpedance z;
    z.kind = CalcImpedance::Kind::Short;
    return z;
}

CalcImpedance beyond(CalcField cause, const QString &why)
{
    CalcImpedance z;
    z.kind = CalcImpedance::Kind::Beyond;
    z.cause = cause;
    z.note = QStringLiteral("|Z| beyond 1 G\u03a9: ") + why;
    return z;
}

// Division by a zero frequency or an exact resonance gives infinite or undefined numbers;
// they are reported as the circuit they stand for instead of "inf" or "nan" in a label.
CalcImpedance finite(double magnitude, double angle)
{
    // A NaN magnitude counts as open too; a zero magnitude becomes a short, whose texts read "0".
    if (std::isnan(magnitude) || std::isinf(magnitude)) return openCircuit();
    if (magnitude == 0) return shortCircuit();
    CalcImpedance z;
    z.magnitude = magnitude;
    // An undefined angle is shown as 0 rather than left as NaN.
    z.angle = std::isnan(angle) ? 0 : angle;
    return z;
}

bool showable(double magnitude)
{
    return std::fabs(magnitude) <= kLargestCalcImpedance; // false for NaN too
}

// Of a component and the frequency that together make a reactance, the one further (in
// decades) from what a power stage meets every day is the one to question.
bool frequencyToBlame(double component, double everyday, double freqHz)
{
    // Distance in decades from the usual value, whichever side it lies on: 10 H against 1 mH is
    // |log10(10/1e-3)| = 4.
    const auto decades = [](double v, double usual) {
        return std::fabs(std::log10(std::fabs(v) / usual));
    };
    // Frequency is measured against 1 kHz. With L = 1 mH at 1 GHz the frequency is 6 decades off
    // and the component 0, so the frequency is blamed; a tie blames the component.
    return decades(freqHz, 1e3) > decades(component, everyday);
}

CalcImpedance beyondByInductance(double l, double freqHz)
{
    // 1 mH is the everyday inductance: a large inductive reactance comes from a high frequency or
    // a large L.
    if (frequencyToBlame(l, 1e-3, freqHz))
        return beyond(CalcField::Frequency, QStringLiteral("frequency too high for this L"));
    return beyond(CalcField::L, QStringLiteral("L too large for this frequency"));
}

CalcImpedance beyondByCapacitance(double c, double freqHz)
{
    // 1 µF is the everyday capacitance: a large capacitive reactance comes from a low frequency or
    // a small C.
    if (frequencyToBlame(c, 1e-6, freqHz))
        return beyond(CalcField::Frequency, QStringLiteral("frequency too low for this C"));
    return beyond(CalcField::C, QStringLiteral("C too small for this frequency"));
}

// The larger of two magnitudes, a non-finite one counting as the largest.
bool firstLarger(double a, double b)
{
    // A NaN or infinite first value wins even against a non-finite second one.
    return !std::isfinite(a) || std::fabs(a) > std::fabs(b);
}

} // namespace

CalcEntry readCalcEntry(const QString &text)
{
    CalcEntry e;
    // These keywords stand for an open element and read as infiniteValue.
    if (text == QLatin1String("open") || text == QLatin1String("none") ||
        text == QLatin1String("foil") || text == QLatin1String("Inf") ||
        text == QLatin1String("inf")) {
        e.value = infiniteValue;
        return e;
    }
    // Keywords for a short return the entry as constructed, without reading any number.
    if (text == QLatin1String("short") || text == QLatin1String("Nan") ||
        text == QLatin1String("nan"))
        return e;
    const eng::ReadResult r = eng::readNumber(text);
    // Only an Invalid read marks the entry invalid; any other status that is not Valid leaves the
    // entry as constructed.
    if (r.status == eng::ReadStatus::Invalid)
        e.valid = false;
    else if (r.status == eng::ReadStatus::Valid)
        e.value = r.value;
    return e;
}

CalcComponent calcComponent(const QString &text, double value)
{
    CalcComponent c;
    c.value = value;
    // Only these exact words set the flags; "inf" arrives here as a plain value from
    // readCalcEntry, not as open.
    c.open = text == QLatin1String("open");
    c.shorted = text == QLatin1String("short");
    return c;
}

QString CalcImpedance::magnitudeText() const
{
    switch (kind) {
    case Kind::Open:
        return QStringLiteral("open");
    case Kind::Short:
        return QStringLiteral("0");
    case Kind::Beyond:
        return eng::noResultText();
    case Kind::Finite:
        break;
    }
    // Finite magnitudes are shown to 6 significant digits, e.g. 14.1421356 as 14.1421.
    return QString::number(magnitude, 'g', 6);
}

QString CalcImpedance::angleText() const
{
    if (kind == Kind::Beyond) return eng::noResultText();
    // An open or short has no defined angle and shows 0.
    if (kind != Kind::Finite) return QStringLiteral("0");
    return QString::number(angle, 'g', 6);
}

CalcImpedance seriesRlc(const CalcComponent &R, const CalcComponent &L, const CalcComponent &C,
                        double freqHz)
{
    const double w = freqHz * kTwoPi;
    // Any open element breaks the series loop, whatever the others hold; a shorted R or L then
    // contributes nothing and a shorted C removes its reactance.
    if (R.open || L.open || C.open) return openCircuit();
    const double r = R.shorted ? 0 : R.value;
    const double l = L.shorted ? 0 : L.value;
    double xC = 0;
    if (!C.shorted) {
        // A zero capacitance passes no current, like an open element, and is caught before the
        // division.
        if (C.value == 0) return openCircuit();
        xC = 1 / (C.value * w);
    }
    const double xL = l * w;
    const double x = xL - xC;
    // At w = 0 xC is 1/0, infinite, and x is not finite, so the capacitor's open state must be
    // returned before any magnitude is judged.
    if (!C.shorted && w == 0) return openCircuit(); // a capacitor at 0 Hz
    // Without resistance the magnitude is |x| and the angle is fixed below; otherwise |Z| =
    // sqrt(r² + x²), e.g. r = 3, x = 4 gives 5 at 53.1301°.
    const double magnitude = r == 0 ? std::fabs(x) : std::hypot(x, r);
    if (!showable(magnitude)) {
        // An infinite w, or an xL of NaN from one factor zero and the other infinite, means the
        // frequency itself is out of range.
        if (!std::isfinite(w) || std::isnan(xL))
            return beyond(CalcField::Frequency, QStringLiteral("frequency too high"));
        // R is blamed only when it exceeds both reactances or is not finite.
        if (firstLarger(r, xL) && firstLarger(r, xC))
            return beyond(CalcField::R, QStringLiteral("R too large"));
        // Otherwise the larger reactance decides which component and frequency pair is questioned.
        return firstLarger(xL, xC) ? beyondByInductance(l, freqHz)
                                   : beyondByCapacitance(C.value, freqHz);
    }
    if (r == 0) {
        // Pure reactance: +90° inductive, -90° capacitive; at exact cancellation the magnitude is
        // 0 and finite reports a short.
        const double angle = xL > xC ? 90 : (xL < xC ? -90 : 0);
        return finite(magnitude, angle);
    }
    return finite(magnitude, degrees(std::atan2(x, r)));
}

CalcImpedance parallelRlc(const CalcComponent &R, const CalcComponent &L, const CalcComponent &C,
                          double freqHz)
{
    const double w = freqHz * kTwoPi;
    // One shorted branch shorts the whole parallel network.
    if (R.shorted || L.shorted || C.shorted) return shortCircuit();
    // Only when every branch is open does nothing conduct; a zero C counts as open.
    if (R.open && L.open && (C.open || C.value == 0)) return openCircuit();

    // Susceptances bC = wC and bL = 1/(wL); d = bL - bC, so a net inductive network gets a
    // positive angle.
    const double bC = (C.value == 0 || C.open) ? 0 : w * C.value;
    double bL = 0;
    if (!L.open) {
        // A zero inductance is a short at any frequency.
        if (L.value == 0) return shortCircuit();
        bL = 1 / (w * L.value);
    }
    const double d = bL - bC;

    double g = 0;
    if (!R.open) {
        // A zero resistance is a short; an open R adds no conductance.
        if (R.value == 0) return shortCircuit();
        g = 1 / R.value;
    }
    // A pure reactance at exact resonance is an open circuit.
    if (g == 0 && d == 0) return openCircuit();
    // |Z| = 1/|Y|, e.g. g = 1 and d = 1 give 0.707107 at 45°. At 0 Hz bL is infinite, the
    // magnitude 0, and finite reports a short.
    const double magnitude = g == 0 ? 1 / std::fabs(d) : 1 / std::hypot(d, g);
    // Either susceptance alone at 1/kLargestCalcImpedance or more would keep |Z| small, so a large
    // result then means bL and bC cancel.
    if (!showable(magnitude)) {
        // Every branch passes next to nothing; the one passing the most is what holds the
        // magnitude up there, unless the two reactances all but cancel.
        if (std::fabs(bL) * kLargestCalcImpedance >= 1 ||
            std::fabs(bC) * kLargestCalcImpedance >= 1)
            return beyond(CalcField::Frequency,
                          QStringLiteral("L and C resonate at this frequency"));
        if (!R.open && std::fabs(g) >= std::fabs(bL) && std::fabs(g) >= std::fabs(bC))
            return beyond(CalcField::R, QStringLiteral("R too large"));
        if (!L.open && std::fabs(bL) >= std::fabs(bC)) return beyondByInductance(L.value, freqHz);
        return beyondByCapacitance(C.value, freqHz);
    }
    // With no resistor the angle is ±90°, inductive when bL exceeds bC.
    if (g == 0) return finite(magnitude, bL > bC ? 90 : -90);
    return finite(magnitude, degrees(std::atan2(d, g)));
}

CalcImpedance combineSeries(double z1, double a1Deg, double z2, double a2Deg)
{
    const double a1 = radians(a1Deg);
    const double a2 = radians(a2Deg);
    // A non-finite angle would make cos and sin NaN, so its field is named before any sum.
    if (!std::isfinite(a1)) return beyond(CalcField::Angle1, QStringLiteral("angle 1 too large"));
    if (!std::isfinite(a2)) return beyond(CalcField::Angle2, QStringLiteral("angle 2 too large"));
    // The two phasors are added in rectangular form; 3 at 0° and 4 at 90° give about 5 at 53.13°.
    const double re = z1 * std::cos(a1) + z2 * std::cos(a2);
    const double im = z1 * std::sin(a1) + z2 * std::sin(a2);
    CalcImpedance z;
    z.magnitude = std::hypot(im, re);
    // A zero sum gets angle 0 rather than whatever atan2 gives for signed zeros.
    z.angle = (re == 0 && im == 0) ? 0 : degrees(std::atan2(im, re));
    // The larger input is blamed, a non-finite one first.
    if (!showable(z.magnitude))
        return firstLarger(z1, z2) ? beyond(CalcField::Z1, QStringLiteral("Z1 too large"))
                                   : beyond(CalcField::Z2, QStringLiteral("Z2 too large"));
    return z;
}

CalcImpedance combineParallel(double z1, double a1Deg, double z2, double a2Deg)
{
    // A zero impedance in parallel shorts the pair, and the divisions below never see a zero.
    if (z1 == 0 || z2 == 0) return shortCircuit();
    const double a1 = radians(a1Deg);
    const double a2 = radians(a2Deg);
    if (!std::isfinite(a1)) return beyond(CalcField::Angle1, QStringLiteral("angle 1 too large"));
    if (!std::isfinite(a2)) return beyond(CalcField::Angle2, QStringLiteral("angle 2 too large"));
    // Admittances are added: 2 at 0° with 2 at 0° gives 0.5 + 0.5 = 1, so 1 at 0°.
    const double y1 = 1 / z1;
    const double y2 = 1 / z2;
    const double re = y1 * std::cos(a1) + y2 * std::cos(a2);
    const double im = y1 * std::sin(a1) + y2 * std::sin(a2);
    // Two impedances that cancel exactly leave no admittance: an open circuit.
    if (re == 0 && im == 0) return openCircuit();
    const double magnitude = 1 / std::hypot(im, re);
    if (!showable(magnitude)) {
        // Either admittance alone at 1/kLargestCalcImpedance or more would keep the result small,
        // so a large result means Z2 nearly cancels Z1.
        if (std::fabs(y1) * kLargestCalcImpedance >= 1 ||
            std::fabs(y2) * kLargestCalcImpedance >= 1)
            return beyond(CalcField::Z2, QStringLiteral("Z2 all but cancels Z1"));
        // Otherwise the result is held up by the smaller impedance, so that one is blamed: Z1 when
        // Z2 is the larger.
        return firstLarger(z2, z1) ? beyond(CalcField::Z1, QStringLiteral("Z1 too large"))
                                   : beyond(CalcField::Z2, QStringLiteral("Z2 too large"));
    }
    return finite(magnitude, degrees(std::atan2(im, re)));
}

} // namespace soa
