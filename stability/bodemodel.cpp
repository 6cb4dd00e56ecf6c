/*
 * Computes Bode stability analyses for a power amplifier part driving a capacitive load, either
 * alone or inside a composite loop with a host amplifier. Typed circuit text passes through
 * InputCheck, which keeps the first problem, and becomes corner frequencies. Each corner's gain
 * rise and phase turn over one shared logarithmic grid come from cornerCurve, which keeps them per
 * thread. A model scans the grid for the closure (open-loop gain meeting 1/β), the 20 dB point,
 * the rate of closure and the lowest phase up to closure. finishResult then either judges the loop
 * or refuses it, blanking every figure. The composite model first runs the plain model on the
 * power stage, without report, to get that stage's closure frequency.
 */
#include "stability/bodemodel.h"

#include "stability/bodesteps.h"
#include "values/engvalues.h"
#include "values/pi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace stab {

// Each typed field is compared as text, so "1k" and "1000" count as different values.
bool CircuitValues::operator==(const CircuitValues &o) const
{
    return RinC == o.RinC && RfbC == o.RfbC && RngC == o.RngC && CngC == o.CngC && CfbC == o.CfbC &&
           RclC == o.RclC && RisoC == o.RisoC && CLoadStab == o.CLoadStab && RgStab == o.RgStab &&
           RinL == o.RinL && RfbL == o.RfbL && RdL == o.RdL && RsL == o.RsL && CfbL == o.CfbL &&
           RsGainL == o.RsGainL && RloadL == o.RloadL && LLoadStab == o.LLoadStab &&
           RgStabL == o.RgStabL && hostRin == o.hostRin && compRfb == o.compRfb &&
           hostRng == o.hostRng && hostCng == o.hostCng && compCfb == o.compCfb;
}

// Point i is kGridStep to the power i, starting at 1 Hz. Returning the QVector by value shares the
// one grid and does not rebuild it.
QVector<double> frequencyGrid()
{
    // Built once: the automatic compensation runs the models thousands of times.
    static const QVector<double> grid = [] {
        QVector<double> f(kGridPoints);
        f[0] = 1.0;
        for (int i = 1; i < kGridPoints; ++i)
            f[i] = f[i - 1] * kGridStep;
        return f;
    }();
    return grid;
}

// This is the straight-line pole: 0 dB up to corner x, then -20 dB per decade. For example, f =
// 1000 and x = 10 gives -40 dB.
double poleGain(double f, double x)
{
    return x < f ? -20 * std::log10(f / x) : 0.0;
}

double zeroGain(double f, double x)
{
    return x < f ? 20 * std::log10(f / x) : 0.0;
}

namespace {
// This is the straight-line phase: 0 below a tenth of the corner, 90 above ten times it, and 45°
// per decade in between. At r = 1 it gives 45, and at r = 10 it gives 90, so it has no jump at
// either end.
double cornerPhase(double f, double x)
{
    const double r = f / x;
    if (r > 10) return 90;
    if (r > 0.1) return 45 * (std::log10(r) + 1);
    return 0;
}
} // namespace

double lagPhase(double f, double x)
{
    return -cornerPhase(f, x);
}

double leadPhase(double f, double x)
{
    return cornerPhase(f, x);
}

const char *const kNotAnalysed = "NOT ANALYSED";

// This ranks verdicts so they can be compared. Any other text, including kNotAnalysed, ranks 0.
int verdictRank(const QString &verdict)
{
    if (verdict == QLatin1String("STABLE")) return 3;
    if (verdict == QLatin1String("MARGINALLY STABLE")) return 2;
    if (verdict == QLatin1String("UNSTABLE")) return 1;
    return 0;
}

// Only the STABLE verdict carries the stable flag. Examples: roc 20 with pm 50 is STABLE; roc 20
// with pm 30 is MARGINALLY STABLE; roc 40 with pm 50 is MARGINALLY STABLE; roc 40 with pm 30 is
// UNSTABLE.
Verdict judgeLoop(double roc, double pm)
{
    if (roc < 21) {
        if (pm > 45) return {QStringLiteral("STABLE"), true};
        if (pm > 10) return {QStringLiteral("MARGINALLY STABLE"), false};
        return {QStringLiteral("UNSTABLE"), false};
    }
    if (roc > 21 && pm > 45) return {QStringLiteral("MARGINALLY STABLE"), false};
    return {QStringLiteral("UNSTABLE"), false};
}

QString verdictStyleSheet(bool stable)
{
    return stable ? QStringLiteral("QLabel { color : green; }")
                  : QStringLiteral("QLabel { color : red; }");
}

// "open" means no capacitor and reads as 0; any other text goes through the engineering parser.
double capacitorValue(const QString &text)
{
    return text == QLatin1String("open") ? 0.0 : eng::parseValue(text);
}

namespace steps {

const double kRadToDeg = 180 / eng::pi;

const char *const kBetaUnbounded = "1/ß is unbounded";

// A zero value is refused only when a reason is given. The reason says why zero makes the loop
// meaningless.
double InputCheck::value(const char *label, const QString &text, const char *zeroWhy)
{
    return read(label, text, false, zeroWhy);
}

// A capacitor of zero is never refused, because a missing capacitor is a valid circuit.
double InputCheck::capacitor(const char *label, const QString &text)
{
    return read(label, text, true, nullptr);
}

// Only the first problem is kept, so the refusal names the first bad field in the order the model
// reads them.
void InputCheck::fail(const QString &problem)
{
    if (problem_.isEmpty()) problem_ = problem;
}

namespace {

// What a value text reads as.
struct Reading
{
    bool word = false;  // "open", "short", ...
    bool valid = false; // a number, or a word
    bool blank = false;
    double value = 0;
};

const Reading &readText(const QString &text)
{
    // Readings of recent texts are kept per thread and keyed by the text. The automatic
    // compensation reads the same fields many times.
    thread_local RecentValues<QString, Reading, 32> kept;
    return kept.get(text, [](const QString &t, Reading &r) {
        // The lambda starts from a fresh Reading so no field keeps a value from an earlier text.
        r = Reading();
        r.word = eng::exactWordValue(t, r.value);
        if (r.word) {
            r.valid = true;
            return;
        }
        const eng::ReadResult number = eng::readNumber(t);
        r.valid = number.status == eng::ReadStatus::Valid;
        r.value = r.valid ? number.value : 0.0;
        // blank is only tested in read() after validity. An empty field is therefore reported as
        // empty only when readNumber accepts it; otherwise it is reported as unreadable.
        r.blank = t.trimmed().isEmpty();
    });
}

} // namespace

double InputCheck::read(const char *label, const QString &text, bool isCapacitor,
                        const char *zeroWhy)
{
    // An open capacitor returns 0 before the lookup and never fails.
    if (isCapacitor && text == QLatin1String("open")) return 0.0;
    const Reading &r = readText(text);
    if (r.word) {
        // "nan" reads as 0 and "inf" as open; a note names them for what they are.
        const QString word = eng::nonFigureWord(text);
        // Word values skip the empty and negative checks. A word is refused only when it reads as
        // 0 and the field has a zero reason.
        if (r.value == 0 && zeroWhy)
            fail(QStringLiteral("%1 is %2: %3")
                     .arg(QLatin1String(label), word.isEmpty() ? text : word,
                          QString::fromUtf8(zeroWhy)));
        return r.value;
    }
    if (!r.valid) {
        fail(QLatin1String(label) + QStringLiteral(" is unreadable"));
        return 0.0;
    }
    // At most one of these problems is recorded. The value is still returned so reading can
    // continue, and callers see the problem through usable().
    if (r.blank)
        fail(QLatin1String(label) + QStringLiteral(" is empty"));
    else if (r.value < 0)
        fail(QLatin1String(label) + QStringLiteral(" is negative"));
    else if (r.value == 0 && zeroWhy)
        fail(QLatin1String(label) + QStringLiteral(" is 0: ") + QString::fromUtf8(zeroWhy));
    return r.value;
}

// For these four circuit types the part supplies its own feedback network, which replaces the
// typed one.
bool replacesNetwork(const amp &part)
{
    const QString type = part.getCircuitType();
    return type == QLatin1String("GZ20") || type == QLatin1String("GZ23") ||
           type == QLatin1String("KW314") || type == QLatin1String("KW349");
}

// "normal" keeps the typed values. GZ20 adds the typed R_G to the part's R_FB. GZ23 uses R_G as
// R_IN and refuses a zero R_G. KW314 and KW349 take all three values from the part. Any other type
// leaves the values as passed in.
void applyCircuitType(const amp &part, const QString &rgText, InputCheck &check, double &Rin,
                      double &Rfb, double &Cfb)
{
    const QString type = part.getCircuitType();
    if (type == QLatin1String("normal")) return;
    if (type == QLatin1String("GZ20")) {
        const double Rg = check.value("R_G", rgText);
        Rin = part.getRin();
        Rfb = Rg + part.getRfb();
        Cfb = part.getCfb();
    } else if (type == QLatin1String("GZ23")) {
        Rin = check.value("R_G", rgText, kBetaUnbounded);
        Rfb = part.getRfb();
        Cfb = part.getCfb();
    } else if (type == QLatin1String("KW314") || type == QLatin1String("KW349")) {
        Rin = part.getRin();
        Rfb = part.getRfb();
        Cfb = part.getCfb();
    }
}

void readFeedback(const amp &part, const CircuitValues &v, InputCheck &check, double &Rin,
                  double &Rfb, double &Cfb)
{
    // The typed fields are read, and so checked, only when the part does not replace them. A blank
    // R_IN therefore does not refuse such parts.
    if (!replacesNetwork(part)) {
        Rin = check.value("R_IN", v.RinC, kBetaUnbounded);
        Rfb = check.value("R_FB", v.RfbC);
        Cfb = check.capacitor("C_FB", v.CfbC);
    }
    applyCircuitType(part, v.RgStab, check, Rin, Rfb, Cfb);
}

double outputImpedance(const amp &part, const CircuitValues &v, InputCheck &check)
{
    // The sense resistor only sets the output impedance when the part limits its current
    // through an external resistor.
    const bool senseResistor = part.getVbe() != 0 && part.getCLint() == 0;
    const double Rcl = senseResistor ? check.value("R_CL", v.RclC) : 0.0;
    return Rcl + part.getZout();
}

void readHost(const BodeInput &in, InputCheck &check, double &HRin, double &HRfb, double &HCfb)
{
    // The host's own problem is recorded first, so it wins over any field problem.
    if (!in.hostProblem.isEmpty()) check.fail(in.hostProblem);
    HRin = check.value("HOST R_IN", in.values.hostRin, kBetaUnbounded);
    HRfb = check.value("HOST R_FB", in.values.compRfb);
    HCfb = check.capacitor("HOST C_FB", in.values.compCfb);
}

HostPoles hostPoleCurves(const HostAmp &host)
{
    // The slots start null. A pole not above 0 Hz stays null, and hostGain and the phase sums skip
    // it.
    HostPoles curves{};
    const double poles[3] = {host.pole1, host.pole2, host.pole3};
    for (int k = 0; k < 3; ++k)
        if (poles[k] > 0) curves[k] = &cornerCurve(poles[k]);
    return curves;
}

double hostGain(const HostAmp &host, const HostPoles &poles, int i)
{
    double g = host.aolDb;
    for (const CornerCurve *pole : poles)
        if (pole) g -= pole->rise[i];
    return g;
}

// An absent host pole, one not above 0 Hz, adds no phase.
double hostAtan(double f, double pole)
{
    return pole > 0 ? std::atan(f / pole) : 0.0;
}

// The ratio is shown with its dB value, 20·log10(ratio); for example, 100 shows as 40 dB.
QString ratioLine(const QString &label, double ratio)
{
    return label + eng::engString(ratio, QStringLiteral("V/V (")) +
           eng::number2String(20 * std::log10(ratio)) + QStringLiteral(" dB)");
}

QString hzLine(const QString &label, double hz)
{
    return label + eng::engString(hz, QStringLiteral("Hz"));
}

void addGraph(QVector<BodeGraph> &graphs, const QString &name, const QVector<double> &keys,
              const QVector<double> &values, const QColor &colour, Qt::PenStyle style)
{
    graphs.append({name, keys, values, colour, style});
}

// Gives a corner's rise (dB above the corner) and turn (phase, 0 to 90°) at every grid point.
// Curves are kept per thread and keyed by the exact corner value.
const CornerCurve &cornerCurve(double x)
{
    thread_local RecentValues<double, CornerCurve, 32> kept;
    return kept.get(x, [](double corner, CornerCurve &c) {
        const QVector<double> f = frequencyGrid();
        for (int i = 0; i < kGridPoints; ++i) {
            // The ratio and logarithm poleGain() and lagPhase() take, once for both.
            const double fi = f[i];
            const double ratio = fi / corner;
            const bool above = corner < fi;
            // The logarithm is taken only where a result needs it. At or below a tenth of the
            // corner both values are 0, while far above it turn is 90 but rise still grows.
            const bool turning = ratio > 0.1 && !(ratio > 10);
            const double decades = above || turning ? std::log10(ratio) : 0.0;
            c.rise[i] = above ? 20 * decades : 0.0;
            // Example: corner 100 Hz at 1 kHz gives ratio 10, so above and turning are true,
            // decades is 1, rise is 20 and turn is 90.
            c.turn[i] = ratio > 10 ? 90 : turning ? 45 * (decades + 1) : 0.0;
        }
    });
}

namespace {

// Any NaN or infinity among the shown figures makes finishResult refuse the result.
bool allFinite(const BodeResult &r)
{
    const BodeFigures &x = r.figures;
    for (double v : {r.closureFrequency,
                     r.phaseMargin,
                     r.rateOfClosure,
                     r.maxBandwidth,
                     x.Zt,
                     x.invBetaDC,
                     x.invBetaAC,
                     x.noiseGain,
                     x.pole1,
                     x.pole2,
                     x.pole3,
                     x.pCL,
                     x.zISO,
                     x.pCFB,
                     x.zCFB,
                     x.pNG,
                     x.zNG,
                     x.f20,
                     x.powerClosure,
                     x.fCC,
                     x.fZC,
                     x.RsEff,
                     x.Rt,
                     x.fzL,
                     x.fzC,
                     x.gInv,
                     x.gNon,
                     x.zeroCross})
        if (!std::isfinite(v)) return false;
    return true;
}

// Everything drawn is cleared so a refused result shows no stale curves. closureIndex -1 marks
// that there is no closure point.
void refuse(BodeResult &r, const QString &problem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    r.refusal = problem;
    r.closureFrequency = nan;
    r.closureIndex = -1;
    r.phaseMargin = nan;
    r.rateOfClosure = nan;
    r.maxBandwidth = nan;
    r.verdict = QString::fromLatin1(kNotAnalysed);
    r.verdictStyle = verdictStyleSheet(false);
    r.details = QStringList{problem};
    r.frequency.clear();
    r.curves.clear();
    r.gainGraphs.clear();
    r.phaseGraphs.clear();
}

} // namespace

// The slew rate is still filled in on a refused result.
BodeResult refusedResult(const QString &problem, const amp &part, int compOption)
{
    BodeResult r;
    r.slewRate = part.getSlewRate(compOption);
    refuse(r, problem);
    return r;
}

// The tests run in this order: non-finite values, then loop gain not above 0 dB at 1 Hz, then loop
// gain never reaching 0 dB. Only a result passing all three gets a verdict; callers stop when this
// returns false.
bool finishResult(BodeResult &r, const amp &part, int compOption, double loopGainAt1Hz,
                  double lowestLoopGain)
{
    r.slewRate = part.getSlewRate(compOption);
    if (!std::isfinite(loopGainAt1Hz) || !std::isfinite(lowestLoopGain) || !allFinite(r)) {
        refuse(r, QStringLiteral("A value is out of range: the loop gain is not finite"));
    } else if (!(loopGainAt1Hz > 0)) {
        refuse(r, QStringLiteral("The loop gain is not above 0 dB at 1 Hz: the loop does not "
                                 "close"));
    } else if (!(lowestLoopGain <= 0)) {
        refuse(r, QStringLiteral("The loop gain does not fall to 0 dB below 86.6 MHz: there is "
                                 "no closure frequency"));
    } else {
        const Verdict v = judgeLoop(r.rateOfClosure, r.phaseMargin);
        r.verdict = v.text;
        r.verdictStyle = verdictStyleSheet(v.stable);
    }
    return r.analysed();
}

} // namespace steps

using namespace steps;

// ---------------------------------------------------------------- capacitive load

namespace {

// The gain graphs, the closure marker and the closed-loop phase view that both capacitive-load
// models draw. Returns true when the phase plot shows the components instead, which the model
// then adds.
bool addCapacitiveGraphs(BodeResult &r, const QString &gainName, const QVector<double> &gain,
                         const QVector<double> &beta, const QVector<double> &signal, double closure,
                         bool components, const QVector<double> &closedPhase)
{
    const QVector<double> f = frequencyGrid();
    // The closure marker is a vertical line at the closure frequency, running from -180 to 180.
    const QVector<double> markerKeys{closure, closure}, markerValues{-180, 180};
    addGraph(r.gainGraphs, gainName, f, gain, {0, 0, 255});
    addGraph(r.gainGraphs, QStringLiteral("1/Beta"), f, beta, {255, 0, 0});
    addGraph(r.gainGraphs, QStringLiteral("Signal at C_LOAD"), f, signal, {0, 0, 0}, Qt::DotLine);
    addGraph(r.gainGraphs, QStringLiteral("Closure Frequency"), markerKeys, markerValues,
             {128, 128, 128}, Qt::DashLine);
    addGraph(r.phaseGraphs, QStringLiteral("Closure Frequency"), markerKeys, markerValues,
             {128, 128, 128}, Qt::DashLine);
    // When components are requested, the closed-loop view is skipped and the caller adds its own
    // component graphs.
    if (components) {
        r.phaseAxisUpper = 135;
        return true;
    }
    r.phaseAxisUpper = 45;
    addGraph(r.phaseGraphs, QStringLiteral("Closed Loop Phase"), f, closedPhase, {0, 0, 255});
    const struct
    {
        const char *name;
        double factor;
        QColor colour;
    } magnified[] = {{"Closed * 10", 10, {0, 200, 0}},
                     {"Closed * 100", 100, {235, 235, 0}},
                     {"Closed * 1000", 1000, {255, 0, 0}}};
    // The copies magnify small closed-loop phases. For example, -0.05° shows as -50 in the ×1000
    // curve.
    for (const auto &m : magnified) {
        QVector<double> values(closedPhase.size());
        for (int i = 0; i < values.size(); ++i)
            values[i] = closedPhase[i] * m.factor;
        addGraph(r.phaseGraphs, QString::fromLatin1(m.name), f, values, m.colour);
    }
    return false;
}

// The open loop with C_LOAD on the grid: its gain (dB) and the phase of its five corners
// summed in table order, for {A_OL, pole 1..3, C_LOAD pole, R_ISO zero}. The automatic
// compensation meets only a few open loops (one per compensation option while it sweeps the
// feedback network), so the last few are kept.
struct OpenLoop
{
    std::array<double, kGridPoints> gain, phase;
};

// Keyed by the six values, matched exactly. Eight open loops are kept per thread.
const OpenLoop &openLoop(const std::array<double, 6> &key)
{
    thread_local RecentValues<std::array<double, 6>, OpenLoop, 8> kept;
    return kept.get(key, [](const std::array<double, 6> &corners, OpenLoop &e) {
        const auto [Aol, p1, p2, p3, pCL, zISO] = corners;
        const CornerCurve *poles[] = {&cornerCurve(p1), &cornerCurve(p2), &cornerCurve(p3),
                                      &cornerCurve(pCL)};
        const CornerCurve &zero = cornerCurve(zISO);
        for (int i = 0; i < kGridPoints; ++i) {
            double gain = Aol, phase = 0;
            for (const CornerCurve *pole : poles) {
                gain -= pole->rise[i];
                phase -= pole->turn[i];
            }
            // The R_ISO zero restores gain and adds phase lead above its corner.
            e.gain[i] = gain + zero.rise[i];
            e.phase[i] = phase + zero.turn[i];
        }
    });
}

} // namespace

BodeResult capacitiveLoadBode(const BodeInput &in, const amp &part)
{
    const CircuitValues &v = in.values;
    const int opt = in.compOption;
    BodeResult r;
    BodeFigures &x = r.figures;

    const double Aol = part.getAol_DC();
    double fc = 1.0;

    InputCheck check;
    double Rin = 0, Rfb = 0, Cfb = 0, Rng = 0, Cng = 0;
    readFeedback(part, v, check, Rin, Rfb, Cfb);
    // For a non-inverting circuit, R_NG and C_NG stay 0, so the noise-gain network is inactive.
    if (in.inverting) {
        Rng = check.value("R_NG", v.RngC);
        Cng = check.capacitor("C_NG", v.CngC);
    }
    const double Zt = outputImpedance(part, v, check);
    const double Riso = check.value("R_ISO", v.RisoC);
    const double Cload = check.capacitor("C_LOAD", v.CLoadStab);
    if (!check.usable()) return refusedResult(check.problem(), part, opt);

    // Example: R_FB 9k and R_IN 1k give 10. The 1e-13 keeps a zero R_IN from dividing by zero.
    const double invBetaDC = Rfb / (Rin + 1e-13) + 1;
    const bool ngActive =
        v.RngC != QLatin1String("open") && Cng != 0 && v.CngC != QLatin1String("open");
    // This equals R_FB/R_IN + R_FB/R_NG + 1. For example, 9k, 1k and 1k give 19, and a noise gain
    // of 1.9 against 10.
    const double invBetaAC = ngActive ? (Rin + Rng) * (Rfb / (Rng * Rin + 1e-13)) + 1 : invBetaDC;
    const double NGR = invBetaAC / invBetaDC;

    const double p1 = part.getPole1(opt);
    const double p2 = part.getPole2(opt);
    const double p3 = part.getPole3(opt);

    // The 1e-13 keeps a zero value from dividing by zero. With C_LOAD at 0, the pole lands near
    // 1e13 Hz, where it has no effect on the grid.
    const double pCL = 1 / (eng::twoPiFiveDecimals * Zt * Cload + 1e-13);
    const double zISO = 1 / (Cload * std::min(Zt, Riso) * eng::twoPiFiveDecimals + 1e-13);
    const double pCFB = 1 / (Cfb * Rfb * eng::twoPiFiveDecimals + 1e-13);
    // Example: a C_FB pole at 10 kHz with an AC 1/β of 10 puts the zero at 100 kHz.
    const double zCFB = invBetaAC * pCFB;
    // An inactive noise-gain pole sits at 1e13 Hz. With a noise gain of 1, its zero lands on the
    // same frequency, so the two cancel.
    const double pNG = ngActive ? 1 / (eng::twoPiFiveDecimals * Rng * Cng + 1e-13) : 1e13;
    const double zNG = pNG / NGR;

    x.Zt = Zt;
    x.invBetaDC = invBetaDC;
    x.invBetaAC = invBetaAC;
    x.noiseGain = NGR;
    x.pole1 = p1;
    x.pole2 = p2;
    x.pole3 = p3;
    x.pCL = pCL;
    x.zISO = zISO;
    x.pCFB = pCFB;
    x.zCFB = zCFB;
    x.pNG = pNG;
    x.zNG = zNG;

    if (in.report) {
        r.details << QStringLiteral("Total Output Impedance:\t") +
                         eng::engString(Zt, QStringLiteral("Ω"))
                  << ratioLine(QStringLiteral("1/ß (DC):\t\t"), invBetaDC)
                  << ratioLine(QStringLiteral("1/ß (AC):\t\t"), invBetaAC)
                  << ratioLine(QStringLiteral("Noise Gain:\t\t"), NGR)
                  << hzLine(QStringLiteral("\nAmplifier Pole 1:\t\t"), p1)
                  << hzLine(QStringLiteral("Amplifier Pole 2:\t\t"), p2)
                  << hzLine(QStringLiteral("Amplifier Pole 3:\t\t"), p3)
                  << hzLine(QStringLiteral("\nPole Z_OUT C_LOAD:\t"), pCL)
                  << hzLine(QStringLiteral("Zero R_ISO C_LOAD:\t"), zISO)
                  << hzLine(QStringLiteral("Pole Noise Gain:\t\t"), pNG)
                  << hzLine(QStringLiteral("Zero Noise Gain:\t\t"), zNG)
                  << hzLine(QStringLiteral("Pole C_FB R_FB:\t"), pCFB)
                  << hzLine(QStringLiteral("Zero C_FB R_FB:\t"), zCFB);
    }

    const QVector<double> f = frequencyGrid();
    // Without report only the verdict's figures are needed: the phases only where the closure
    // moves, no drawn curves.
    const int drawn = in.report ? kGridPoints : 0;
    std::array<double, kGridPoints> B;
    QVector<double> S(drawn), OLP(drawn);
    // Components in table order: three amplifier poles, then the six that are drawn only
    // where they reach into the grid.
    QVector<double> ph[9];
    for (auto &c : ph)
        c.resize(drawn);
    const double corners[9] = {p1, p2, p3, pCL, zISO, pNG, zNG, pCFB, zCFB};
    // true marks components whose turn adds to the loop phase: the R_ISO zero and the two poles of
    // 1/β.
    const bool lead[9] = {false, false, false, false, true, true, false, true, false};
    // The three amplifier poles are always drawn.
    bool shown[9] = {true, true, true, false, false, false, false, false, false};
    // The open loop's corners come summed; the report draws each corner on its own.
    const OpenLoop &open = openLoop({Aol, p1, p2, p3, pCL, zISO});
    const CornerCurve &cISO = cornerCurve(zISO), &cPNG = cornerCurve(pNG), &cZNG = cornerCurve(zNG),
                      &cPCFB = cornerCurve(pCFB), &cZCFB = cornerCurve(zCFB);
    const CornerCurve *drawnCurve[9] = {};
    if (in.report)
        for (int k = 0; k < 9; ++k)
            drawnCurve[k] = &cornerCurve(corners[k]);

    double best = Aol, best20 = Aol;
    double f20 = 1.0;
    int ci = 1;
    double m = 0;
    double lowestLoopGain = std::numeric_limits<double>::infinity();
    const double dcBeta = 20 * std::log10(invBetaDC);
    for (int i = 0; i < kGridPoints; ++i) {
        const double fi = f[i];
        const double ol = open.gain[i];
        // 1/β in dB: the DC level, falling above the C_FB pole and flattening at its zero, then
        // rising between the noise-gain pole and zero.
        double b = dcBeta - cPCFB.rise[i];
        b += cZCFB.rise[i];
        b -= cPNG.rise[i];
        b += cZNG.rise[i];
        // 1/β is never taken below 0 dB.
        if (b < 0) b = 0;
        B[i] = b;
        if (in.report) {
            // The signal at the load is the 1/β without its noise-gain terms, capped by the open
            // loop, then lowered by the R_ISO zero's rise.
            double s = dcBeta - cPCFB.rise[i];
            if (s > ol) s = ol;
            s -= cISO.rise[i];
            S[i] = s;
        }
        // finishResult refuses the result unless the lowest loop gain reaches 0 dB or less.
        trackLoopGain(lowestLoopGain, ol - b);

        // The closure is the grid point where open loop and 1/β are closest. Strict < keeps the
        // earliest of tied points, and a point must come closer than Aol dB to count.
        const double d = std::fabs(ol - b);
        if (d < best) {
            best = d;
            fc = fi;
            ci = i;
        }
        // f20 is where the loop gain is nearest 20 dB; it caps the maximum bandwidth.
        const double d20 = std::fabs(ol - b - 20);
        if (d20 < best20) {
            best20 = d20;
            f20 = fi;
        }

        // The lowest phase met among the points that were closure candidates when reached.
        const bool candidate = fi <= fc;
        if (!candidate && !in.report) continue;
        // The loop phase is the open-loop phase less the phase of 1/β, so the 1/β poles add and
        // its zeros subtract.
        double sum = open.phase[i];
        sum += cPNG.turn[i];
        sum -= cZNG.turn[i];
        sum += cPCFB.turn[i];
        sum -= cZCFB.turn[i];
        if (candidate) m = std::min(m, sum);
        if (!in.report) continue;
        OLP[i] = sum;
        for (int k = 0; k < 9; ++k) {
            const double turn = drawnCurve[k]->turn[i];
            ph[k][i] = lead[k] ? turn : -turn;
            // Components from the load pole on are drawn once the grid reaches a tenth of their
            // corner, where their phase begins to turn.
            if (k >= 3 && fi / corners[k] > 0.1) shown[k] = true;
        }
    }

    r.closureFrequency = fc;
    r.closureIndex = ci;
    // Example: a lowest phase of -135° gives a margin of 45°.
    r.phaseMargin = 180 + m;
    r.maxBandwidth = std::min(zISO, std::min(pCFB, f20));
    {
        // The slopes are taken between the closure point and the one before it. A closure at point
        // 0 uses points 0 and 1.
        int j = ci, k = ci - 1;
        if (ci == 0) {
            j = 1;
            k = 0;
        }
        // The difference of the two slopes is scaled by 16. For example, an open loop falling 1.25
        // dB per step against a flat 1/β gives 20.
        r.rateOfClosure = ((open.gain[k] - open.gain[j]) - (B[k] - B[j])) * 16;
    }
    x.f20 = f20;
    // f[0] is 1 Hz, so this difference is the loop gain at 1 Hz.
    if (!finishResult(r, part, opt, open.gain[0] - B[0], lowestLoopGain) || !in.report) return r;

    QVector<double> CLP(kGridPoints);
    for (int i = 0; i < kGridPoints; ++i) {
        const double fi = f[i];
        // The closed loop is approximated by poles at the closure, pole 2 and pole 3, plus the
        // C_FB pole when the closure lies above it.
        double clp = -kRadToDeg * (std::atan(fi / fc) + std::atan(fi / p2) + std::atan(fi / p3));
        if (fc > pCFB) clp -= kRadToDeg * std::atan(fi / pCFB);
        CLP[i] = clp;
    }

    static const char *const names[9] = {"Pole 1",          "Pole 2",     "Pole 3",
                                         "Pole C_LOAD",     "Zero R_ISO", "Pole Noise Gain",
                                         "Zero Noise Gain", "Pole C_FB",  "Zero C_FB"};
    static const QColor colours[9] = {{255, 150, 150}, {255, 0, 0},   {150, 0, 0},
                                      {235, 235, 0},   {255, 180, 0}, {100, 180, 255},
                                      {0, 0, 255},     {0, 200, 0},   {0, 128, 0}};

    r.frequency = f;
    const QVector<double> OL(open.gain.begin(), open.gain.end()), beta(B.begin(), B.end());
    r.curves.insert(QStringLiteral("Open Loop Gain w/ C_LOAD"), OL);
    r.curves.insert(QStringLiteral("1/Beta"), beta);
    r.curves.insert(QStringLiteral("Signal at C_LOAD"), S);
    r.curves.insert(QStringLiteral("Open Loop Phase"), OLP);
    r.curves.insert(QStringLiteral("Closed Loop Phase"), CLP);
    for (int k = 0; k < 9; ++k)
        r.curves.insert(QString::fromLatin1(names[k]), ph[k]);

    // This returns true only when the component view is requested; the shown components are then
    // added here.
    if (addCapacitiveGraphs(r, QStringLiteral("Open Loop Gain w/ C_LOAD"), OL, beta, S, fc,
                            in.phaseShiftComponents, CLP)) {
        for (int k = 0; k < 9; ++k)
            if (shown[k])
                addGraph(r.phaseGraphs, QString::fromLatin1(names[k]), f, ph[k], colours[k]);
    }
    // The open-loop phase is added last in either view.
    addGraph(r.phaseGraphs, QStringLiteral("Open Loop Phase"), f, OLP, {0, 0, 0});
    return r;
}

// ---------------------------------------------------------------- composite, capacitive load

BodeResult compositeCapacitiveBode(const BodeInput &in, const amp &part)
{
    // The power stage's own loop closes first; its closure is a pole of the composite loop.
    BodeInput powerStage = in;
    // Only the inner closure frequency is needed, so the inner run skips report.
    powerStage.report = false;
    const BodeResult inner = capacitiveLoadBode(powerStage, part);

    const CircuitValues &v = in.values;
    const int opt = in.compOption;
    BodeResult r;
    BodeFigures &x = r.figures;

    const double AP = part.getAol_DC();
    const HostAmp &host = in.host;

    InputCheck check;
    double HRin = 0, HRfb = 0, HCfb = 0;
    readHost(in, check, HRin, HRfb, HCfb);
    double HRng = 0, HCng = 0;
    if (in.inverting) {
        HRng = check.value("HOST R_NG", v.hostRng);
        HCng = check.capacitor("HOST C_NG", v.hostCng);
    }
    double Rin = 0, Rfb = 0, Cfb = 0;
    readFeedback(part, v, check, Rin, Rfb, Cfb);
    const double Zt = outputImpedance(part, v, check);
    const double Riso = check.value("R_ISO", v.RisoC);
    const double Cload = check.capacitor("C_LOAD", v.CLoadStab);
    if (!check.usable()) return refusedResult(check.problem(), part, opt);
    // Field problems are reported before any refusal of the inner loop.
    if (!inner.analysed()) return refusedResult(inner.refusal, part, opt);
    const double fPC = inner.closureFrequency;

    // BP is the power stage's own 1/β; BDC is the composite loop's DC 1/β, set by the host
    // network.
    const double BP = Rfb / (Rin + 1e-13) + 1;
    const double BDC = HRfb / (HRin + 1e-13) + 1;
    const bool ngActive =
        v.hostRng != QLatin1String("open") && v.hostCng != QLatin1String("open") && HCng != 0;
    const double BAC = ngActive ? (HRin + HRng) * (HRfb / (HRng * HRin + 1e-13)) + 1 : BDC;
    const double NG = BAC / BDC;
    const double fP1 = part.getPole1(opt);
    const double fP2 = part.getPole2(opt);
    const double fP3 = part.getPole3(opt);
    const double fOUT = 1 / (eng::twoPiFiveDecimals * Zt * Cload + 1e-13);
    const double fISO = 1 / (Cload * eng::twoPiFiveDecimals * std::min(Zt, Riso) + 1e-13);
    const double fCFB = 1 / (eng::twoPiFiveDecimals * Rfb * Cfb + 1e-13);
    const double fCC = 1 / (eng::twoPiFiveDecimals * HRfb * HCfb + 1e-13);
    // The composite C_FB zero sits BAC times above its pole.
    const double fZC = BAC * fCC;
    // An inactive noise-gain pole at 1e13 Hz lies off the grid.
    const double fNGP = ngActive ? 1 / (eng::twoPiFiveDecimals * HRng * HCng + 1e-13) : 10000000000000.0;
    const double fNGZ = fNGP / NG;

    x.Zt = Zt;
    x.invBetaDC = BDC;
    x.invBetaAC = BAC;
    x.noiseGain = NG;
    x.pole1 = fP1;
    x.pole2 = fP2;
    x.pole3 = fP3;
    x.pCL = fOUT;
    x.zISO = fISO;
    x.pCFB = fCFB;
    x.powerClosure = fPC;
    x.fCC = fCC;
    x.fZC = fZC;
    x.pNG = fNGP;
    x.zNG = fNGZ;

    if (in.report) {
        r.details << QStringLiteral("Total Output Impedance:\t") +
                         eng::engString(Zt, QStringLiteral("Ω"))
                  << ratioLine(QStringLiteral("1/ß (DC):\t\t"), BDC)
                  << ratioLine(QStringLiteral("1/ß (AC):\t\t"), BAC)
                  << ratioLine(QStringLiteral("Noise Gain:\t\t"), NG)
                  << hzLine(QStringLiteral("\nPower Amplifier Pole 1:\t"), fP1)
                  << hzLine(QStringLiteral("Power Amplifier Pole 2:\t"), fP2)
                  << hzLine(QStringLiteral("Power Amplifier Pole 3:\t"), fP3)
                  << hzLine(QStringLiteral("Power Pole C_FB R_FB:\t"), fCFB)
                  << hzLine(QStringLiteral("Power Closure Frequency:\t"), fPC)
                  << hzLine(QStringLiteral("\nPole Noise Gain:\t\t"), fNGP)
                  << hzLine(QStringLiteral("Zero Noise Gain:\t\t"), fNGZ)
                  << hzLine(QStringLiteral("Pole Composite C_FB R_FB:\t"), fCC)
                  << hzLine(QStringLiteral("Zero Composite C_FB R_FB:\t"), fZC);
    }

    const QVector<double> f = frequencyGrid();
    const int drawn = in.report ? kGridPoints : 0;
    QVector<double> P(kGridPoints), G(kGridPoints), N(kGridPoints), S(drawn);
    // Components: host poles 1-3, power pole 2, power closure, power C_FB pole, noise-gain
    // pole and zero, composite C_FB zero, composite C_FB pole.
    enum { H1, H2, H3, PP2, PFCL, PCF, NGP, NGZ, ZCFB, PCFB, kComponents };
    QVector<double> ph[kComponents];
    for (auto &c : ph)
        c.fill(0.0, drawn);
    // The three host poles and power pole 2 are always drawn.
    bool shown[kComponents] = {true, true, true, true, false, false, false, false, false, false};

    double best = AP, best20 = AP;
    double fCL = 1.0, f20 = 1.0;
    int iCL = 1;
    double lowestLoopGain = std::numeric_limits<double>::infinity();
    const double ngDb = 20 * std::log10(NG);
    // This equals ln(NG), which is 0 when the noise gain is 1.
    const double span = std::log(fNGP / fNGZ); // width of the noise-gain ramp, natural log
    const CornerCurve &cP1 = cornerCurve(fP1), &cP2 = cornerCurve(fP2), &cP3 = cornerCurve(fP3),
                      &cOUT = cornerCurve(fOUT), &cISO = cornerCurve(fISO),
                      &cCFB = cornerCurve(fCFB), &cCC = cornerCurve(fCC);
    const HostPoles hostPoles = hostPoleCurves(host);
    for (int i = 0; i < kGridPoints; ++i) {
        const double fi = f[i];
        double p = AP;
        for (const CornerCurve *c : {&cP1, &cP2, &cP3, &cOUT})
            p -= c->rise[i];
        p += cISO.rise[i];
        double q = 20 * std::log10(BP);
        q -= cCFB.rise[i];
        double b = 20 * std::log10(BDC);
        b -= cCC.rise[i];
        const double h = hostGain(host, hostPoles, i);
        // Seen from the host, the power stage is the lower of its loop gain and its own 1/β.
        const double g = p > q ? h + q : h + p;
        double n = b;
        // The noise gain ramps from 0 at fNGZ to its full dB value at fNGP, linear in log f. For
        // NG = 10, halfway along the ramp adds 10 dB. The span test avoids dividing by zero.
        if (!(fi < fNGZ)) {
            if (fi > fNGP || span == 0)
                n += ngDb;
            else
                n += ngDb * std::log(fi / fNGZ) / span;
        }
        // 1/β is never taken below 0 dB.
        if (n < 0) n = 0;
        if (in.report) {
            double s = 20 * std::log10(BDC);
            s -= cCC.rise[i];
            if (s > g) s = g;
            s -= cISO.rise[i];
            S[i] = s;
        }
        P[i] = p;
        G[i] = g;
        N[i] = n;
        trackLoopGain(lowestLoopGain, g - n);

        const double d = std::fabs(g - n);
        if (d < best) {
            best = d;
            fCL = fi;
            iCL = i;
        }
        const double e = std::fabs(g - n - 20);
        if (e < best20) {
            best20 = e;
            f20 = fi;
        }
    }

    // The phase of each component; those the circuit does not have stay 0.
    const CornerCurve &cPC = cornerCurve(fPC), &cZC = cornerCurve(fZC);
    // The noise-gain pole and zero add phase only when the noise gain exceeds 1.
    const CornerCurve *cNGP = NG > 1 ? &cornerCurve(fNGP) : nullptr;
    const CornerCurve *cNGZ = NG > 1 ? &cornerCurve(fNGZ) : nullptr;
    const auto phasesAt = [&](int i, double(&c)[kComponents]) {
        for (int k = 0; k < 3; ++k)
            c[H1 + k] = hostPoles[k] ? -hostPoles[k]->turn[i] : 0.0;
        c[PP2] = -cP2.turn[i];
        c[PFCL] = -cPC.turn[i];
        // These conditions need fCL, so the phases are taken only after the gain scan. The power
        // C_FB pole counts only above the power closure; the composite C_FB pole counts only when
        // the composite closure lies above it.
        c[PCF] = fPC > fCFB ? -cCFB.turn[i] : 0.0;
        c[NGP] = cNGP ? cNGP->turn[i] : 0.0;
        c[NGZ] = cNGZ ? -cNGZ->turn[i] : 0.0;
        c[ZCFB] = -cZC.turn[i];
        c[PCFB] = fCL > fCC ? cCC.turn[i] : 0.0;
    };

    // Without report only the points up to the closure count for the margin.
    const int phasePoints = in.report ? kGridPoints : std::min(iCL + 1, int(kGridPoints));
    QVector<double> T(drawn), K(drawn);
    double worst = 0;
    for (int i = 0; i < phasePoints; ++i) {
        const double fi = f[i];
        double c[kComponents];
        phasesAt(i, c);
        double t = 0;
        for (double phase : c)
            t += phase;
        // Every point up to the closure counts toward the margin here. Points above it give 0,
        // which cannot lower worst, since worst starts at 0.
        const double w = fi <= fCL ? t : 0.0;
        worst = std::min(w, worst);
        if (!in.report) continue;

        for (int k = 0; k < kComponents; ++k)
            ph[k][i] = c[k];
        if (fi / fPC > 0.1) shown[PFCL] = true;
        if (fPC > fCFB && fi / fCFB > 0.1) shown[PCF] = true;
        if (NG > 1 && fi / fNGP > 0.1) shown[NGP] = true;
        if (NG > 1 && fi / fNGZ > 0.1) shown[NGZ] = true;
        if (fi / fZC > 0.1) shown[ZCFB] = true;
        if (fCL > fCC && fi / fCC > 0.1) shown[PCFB] = true;
        T[i] = t;
        // The closed-loop phase: the power closure, the composite closure and the host poles 2 and
        // 3.
        double k = -kRadToDeg * (std::atan(fi / fPC) + std::atan(fi / fCL) +
                                 hostAtan(fi, host.pole2) + hostAtan(fi, host.pole3));
        if (fCL > fCC) k -= kRadToDeg * std::atan(fi / fCC);
        // Power pole 2 adds phase where the 1/β lies above the power stage's open-loop gain.
        if (N[i] > P[i]) k -= kRadToDeg * std::atan(fi / fP2);
        K[i] = k;
    }

    int i0 = iCL - 1, i1 = iCL;
    if (iCL == 0) {
        i0 = 0;
        i1 = 1;
    }
    r.closureFrequency = fCL;
    r.closureIndex = iCL;
    r.phaseMargin = worst + 180;
    r.maxBandwidth = std::min(fISO, std::min(fCC, f20));
    // This is (G0 − G1) − (N0 − N1) times 16, the same form as in the capacitive model.
    r.rateOfClosure = ((G[i0] + N[i1]) - G[i1] - N[i0]) * 16;
    x.f20 = f20;
    // Refused results return here whether or not report is set.
    if (!finishResult(r, part, opt, G[0] - N[0], lowestLoopGain)) return r;
    if (r.verdict == QLatin1String("STABLE"))
        r.verdictStyle = QStringLiteral("QLabel { color : green; } ");

    if (!in.report) return r;

    static const char *const names[kComponents] = {
        "Pole 1",        "Pole 2",          "Pole 3",          "Pole 2 (PWR)", "Pole Fcl (PWR)",
        "Pole Cf (PWR)", "Pole Noise Gain", "Zero Noise Gain", "Zero C_FB",    "Pole C_FB"};
    r.frequency = f;
    r.curves.insert(QStringLiteral("Power Open Loop Gain"), P);
    r.curves.insert(QStringLiteral("Composite Open Loop Gain"), G);
    r.curves.insert(QStringLiteral("1/Beta"), N);
    r.curves.insert(QStringLiteral("Signal at C_LOAD"), S);
    r.curves.insert(QStringLiteral("Open Loop Phase"), T);
    r.curves.insert(QStringLiteral("Closed Loop Phase"), K);
    for (int k = 0; k < kComponents; ++k)
        r.curves.insert(QString::fromLatin1(names[k]), ph[k]);

    if (addCapacitiveGraphs(r, QStringLiteral("Composite Open Loop Gain"), G, N, S, fCL,
                            in.phaseShiftComponents, K)) {
        // Drawing order differs from the component order: the composite pole before its zero.
        struct Drawn
        {
            int component;
            QColor colour;
        };
        const Drawn drawn[] = {{H1, {255, 150, 150}},  {H2, {255, 0, 0}},     {H3, {150, 0, 0}},
                               {PP2, {235, 235, 0}},   {PFCL, {255, 180, 0}}, {PCF, {220, 140, 0}},
                               {NGP, {100, 180, 255}}, {NGZ, {0, 0, 255}},    {PCFB, {0, 200, 0}},
                               {ZCFB, {0, 128, 0}}};
        for (const Drawn &d : drawn)
            if (shown[d.component])
                addGraph(r.phaseGraphs, QString::fromLatin1(names[d.component]), f, ph[d.component],
                         d.colour);
    }
    // The open-loop phase is added last in either view.
    addGraph(r.phaseGraphs, QStringLiteral("Open Loop Phase"), f, T, {0, 0, 0});
    return r;
}

} // namespace stab
