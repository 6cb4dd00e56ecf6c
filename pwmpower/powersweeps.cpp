/*
 * Turns a network, an amplifier part and its input into three frequency sweeps for plotting. Each
 * sweep first fixes its span through linearSpan or logSpan, which fall back to a default span when
 * the bounds and Fsig give no ascending range. It then evaluates the network point by point
 * through operatingPoint, acResponse or filterLoss. The sweeps share no state.
 */
#include "pwmpower/powersweeps.h"

#include "values/engvalues.h"
#include "values/pi.h"

#include <cmath>

namespace pwmpower {

namespace {

constexpr double kPi = eng::pi;
constexpr double kSqrt2 = 1.4142135623730951;

// The smallest span a plot axis can show; anything narrower is no span.
constexpr double kNarrowestSpanHz = 1e-6;

bool ascending(double fmin, double fmax)
{
    // Rejects NaN or infinite bounds and any span of 1e-6 Hz or less, so bounds of 50 and 50 give
    // no span.
    return std::isfinite(fmin) && std::isfinite(fmax) && fmax - fmin > kNarrowestSpanHz;
}

QVector<double> linearFrequencies(double fmin, double fmax)
{
    // Points step by a hundredth of the span from fmin, so the last lies one step below fmax:
    // 0..3000 Hz gives 0, 30, ..., 2970.
    QVector<double> f(100);
    for (int i = 0; i < 100; ++i)
        f[i] = fmin + i * (fmax - fmin) / 100;
    return f;
}

// The matching network's capacitance as a capacitor reads it: "short" conducts, "open" not.
double capacitance(const QString &text)
{
    if (text == QLatin1String("short")) return infiniteValue;
    if (text == QLatin1String("open")) return 0;
    return eng::parseValue(text);
}

} // namespace

bool isAutoBound(const QString &text)
{
    return text.trimmed().compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
}

Span linearSpan(const SweepRange &range, double FsigHz)
{
    Span s;
    s.fmin = range.minAuto ? 0 : range.fmin;
    // With Fsig 1000 Hz and both bounds auto this gives 0..3000 Hz; Fsig 0 gives 0..0, which fails
    // ascending and takes the fallback.
    s.fmax = range.maxAuto ? 3 * FsigHz : range.fmax;
    if (!ascending(s.fmin, s.fmax)) s = {0, 3 * kDefaultSpanFsigHz, true};
    return s;
}

Span logSpan(const SweepRange &range, double FsigHz)
{
    Span s;
    s.fmin = range.minAuto || range.fmin == 0 ? 1 : range.fmin;
    // Fsig squared as 10 to twice its log: Fsig 1000 Hz gives 1..1e6 Hz, while Fsig 0.5 Hz gives
    // fmax 0.25, below fmin 1, so the fallback is taken.
    s.fmax = range.maxAuto ? std::pow(10.0, 2 * std::log10(FsigHz)) : range.fmax;
    if (!ascending(s.fmin, s.fmax) || s.fmax / s.fmin < 1.001)
        s = {1, kDefaultSpanFsigHz * kDefaultSpanFsigHz, true};
    return s;
}

OutputSweep outputSweep(const Network &net, const pwm &part, const PowerInput &in, double Piq,
                        const SweepRange &range)
{
    OutputSweep s;
    const Span span = linearSpan(range, in.FsigHz);
    s.fmin = span.fmin;
    s.fmax = span.fmax;
    s.defaultSpan = span.fallback;
    s.f = linearFrequencies(s.fmin, s.fmax);
    // Appended after the linear points, so f is not sorted; they put both sides of the 60 Hz
    // switch-current step into every curve.
    s.f << 59.9 << 60.1;

    const double A = (in.Vmax - in.Vmin) / 2;
    // A is half the swing and D its midpoint: Vmin 10 V and Vmax 30 V give A 10 and D 20.
    const double D = (in.Vmax + in.Vmin) / 2;
    const double Rt25 = part.topResistance(25), Rb25 = part.bottomResistance(25);
    const double wires = part.getTop_wire() + part.getBot_wire();
    const double edges = part.getT_rise() + part.getT_fall(); // ns
    const double Rm = eng::parseValue(net.MN.R);
    const double Lm = eng::parseValue(net.MN.L);
    const double Cm = capacitance(net.MN.C);

    const int n = s.f.size();
    for (QVector<double> *v : {&s.Iout, &s.IL, &s.Vout, &s.VL, &s.Pfil, &s.Sload, &s.Pload, &s.PRm,
                               &s.Pint, &s.effApparent, &s.effTrue})
        v->resize(n);

    double hottest = 0;
    for (int i = 0; i < n; ++i) {
        const double f = s.f[i];
        const OperatingPoint op = operatingPoint(net, D, A, f, in.currentMode);
        // Peak AC amplitudes become rms combined with the DC part: Idc 1 A and Iac 2 A give sqrt(2
        // + 1) = 1.73 A.
        const double Iout = std::sqrt(op.Iac * op.Iac / 2 + op.Idc * op.Idc);
        const double IL = std::sqrt(op.IacL * op.IacL / 2 + op.IdcL * op.IdcL);
        const double Vout = std::sqrt(op.Vac * op.Vac / 2 + op.Vdc * op.Vdc);
        const double VL = std::sqrt(op.VloadDC * op.VloadDC + op.Vload * op.Vload / 2);

        SwitchCurrents sw = switchCurrents(op.Idc, op.Iac);
        if (f < 60) { // a switch then heats through a whole half-cycle
            sw.top *= kSqrt2;
            sw.bot *= kSqrt2;
        }

        const double w = kTwoPi * f;
        const double Xm = Lm * w - 1 / (w * Cm);
        const double Zm2 = Xm * Xm + Rm * Rm;
        const double PRm = Rm == 0 ? 0 : VL * VL * Rm / Zm2;

        const double Sload = IL * VL;
        const double Pload = Sload * std::cos(op.Aload * kPi / 180);
        // The loss formula takes a peak drive: the rms output as the amplitude of the same
        // power.
        const double Pfil = filterLoss(net, f, kSqrt2 * Vout);

        // Each switch loses forward drop times current, 25 °C resistance times current squared,
        // and a switching term: 1 A, Vs 40 V, Fsw 500 kHz and 20 ns of edges give 0.2 W.
        const double Ptop = part.getTop_V() * sw.top + Rt25 * sw.top * sw.top +
                            sw.top * in.Vs * 0.5 * in.FswHz * edges / 1e9;
        const double Pbot = part.getBot_V() * sw.bot + Rb25 * sw.bot * sw.bot +
                            sw.bot * in.Vs * 0.5 * in.FswHz * edges / 1e9;
        double Pint = Iout * Iout * wires + Piq + Ptop + Pbot;
        if (in.fullBridge) Pint += Ptop + Pbot;

        const double Ptot = Pint + Pfil + PRm + Pload;
        s.Iout[i] = Iout;
        s.IL[i] = IL;
        s.Vout[i] = Vout;
        s.VL[i] = VL;
        s.Pfil[i] = Pfil;
        s.Sload[i] = Sload;
        s.Pload[i] = Pload;
        s.PRm[i] = PRm;
        s.Pint[i] = Pint;
        s.effApparent[i] = Ptot == 0 ? 0 : Sload * 100 / Ptot;
        s.effTrue[i] = Ptot == 0 ? 0 : Pload * 100 / Ptot;
        // Strict comparison keeps the first frequency of the largest Pint and leaves hotSpot 0
        // when Pint never exceeds 0.
        if (Pint > hottest) {
            hottest = Pint;
            s.hotSpot = f;
        }
    }
    return s;
}

ImpedanceSweep impedanceSweep(const Network &net, double FsigHz, const SweepRange &range)
{
    ImpedanceSweep s;
    const Span span = linearSpan(range, FsigHz);
    s.fmin = span.fmin;
    s.fmax = span.fmax;
    s.defaultSpan = span.fallback;
    s.f = linearFrequencies(s.fmin, s.fmax);
    for (double f : qAsConst(s.f)) {
        const AcResult ac = acResponse(net, f, 0, Drive::Voltage);
        s.Zout << ac.Zout;
        s.Aout << ac.Aout;
        s.Zload << ac.Zload;
        s.Aload << ac.Aload;
        s.largest = std::max(s.largest, std::max(ac.Zout, ac.Zload));
    }
    return s;
}

AttenuationSweep attenuationSweep(const Network &net, double FsigHz, const SweepRange &range)
{
    AttenuationSweep s;
    const Span span = logSpan(range, FsigHz);
    s.fmin = span.fmin;
    s.fmax = span.fmax;
    s.defaultSpan = span.fallback;
    // The 100th root of the span ratio: 1..1e6 Hz steps by about 1.148, the first point at fmin,
    // the last one step below fmax.
    const double step = std::pow(s.fmax / s.fmin, 0.01);
    double f = s.fmin;
    for (int i = 0; i < 100; ++i) {
        if (i > 0) f *= step;
        const double v = acResponse(net, f, 100, Drive::Voltage).Vload;
        s.f << f;
        // With a 100 V drive v/100 is the gain: v 50 V gives -6.02 dB and 50 per cent.
        s.dB << 20 * std::log10(v / 100);
        s.percent << (1 - v / 100) * 100;
    }
    return s;
}

} // namespace pwmpower
