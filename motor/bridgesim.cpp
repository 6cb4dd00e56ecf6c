/*
 * Turns a motor model and drive settings into the inputs a bridge run interpolates, and gathers
 * what the runs report. motorConstants parses the model's text values into one-phase constants;
 * generateControlVector uses them, with dcFromIandRPM and rpmFromIandDC as inverse solvers, to
 * build a profile of electrical frequency and duty envelope per point, raising bits in an optional
 * flags word instead of failing. linterp then reads that profile at increasing times, carrying its
 * index between calls. Waveforms maps signal numbers and names onto its lists, and lossLines
 * formats a result's twelve losses.
 */
#include "motor/bridgesim.h"

#include "motor/bridgestepper.h"
#include "values/engvalues.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace motor {

using namespace detail;

namespace {

// A plain count shared by every thread that steps: relaxed order suffices because nothing else is
// read through it.
std::atomic<quint64> stepsTaken{0};

// Callers that do not want flags pass null, and the bit is then dropped.
void setFlag(quint32 *flags, quint32 bit)
{
    if (flags) *flags |= bit;
}

// Electrical frequency of a speed. A speed so large that n times it overflows still gives its
// frequency, which the run then refuses as too fast, rather than an infinity taken for none.
double electricalHz(double rpm, int n)
{
    const double f = n * rpm / 60;
    return std::isinf(f) && std::isfinite(rpm) ? rpm / 60 * n : f;
}

} // namespace

void detail::countSteps(quint64 steps)
{
    stepsTaken.fetch_add(steps, std::memory_order_relaxed);
}

quint64 bridgeStepsTaken()
{
    return stepsTaken.load(std::memory_order_relaxed);
}

const QStringList &Waveforms::names()
{
    // The order must match the lists in list(), since byName looks a name up here and passes its
    // index there.
    static const QStringList list{
        "time",   "carrier", "freq", "DCenv", "Angle", "DCA",   "DCB",      "DCC",
        "VA",     "VB",      "VC",   "Vwye",  "VemfA", "VemfB", "VemfC",    "VemfAB",
        "VemfBC", "VemfCA",  "I1",   "I2",    "I3",    "V1",    "V2",       "V3",
        "At",     "Ab",      "Bt",   "Bb",    "Ct",    "Cb",    "loadPower"};
    return list;
}

QVector<double> *Waveforms::list(int signal)
{
    QVector<double> *lists[sig::count] = {
        &time, &carrier, &freq,  &DCenv, &Angle,  &DCA,    &DCB,    &DCC, &VA,       &VB, &VC,
        &Vwye, &VemfA,   &VemfB, &VemfC, &VemfAB, &VemfBC, &VemfCA, &I1,  &I2,       &I3, &V1,
        &V2,   &V3,      &At,    &Ab,    &Bt,     &Bb,     &Ct,     &Cb,  &loadPower};
    // An unknown name gives index -1 from indexOf, and so a null list rather than an out-of-range
    // read.
    return signal >= 0 && signal < sig::count ? lists[signal] : nullptr;
}

const QVector<double> *Waveforms::list(int signal) const
{
    return const_cast<Waveforms *>(this)->list(signal);
}

QVector<double> *Waveforms::byName(const QString &name)
{
    return list(names().indexOf(name));
}

const QVector<double> *Waveforms::byName(const QString &name) const
{
    return list(names().indexOf(name));
}

void Waveforms::clear()
{
    for (int s = 0; s < sig::count; ++s)
        list(s)->clear();
    decimated = false;
}

MotorConstants motorConstants(const MotorModel &m)
{
    MotorConstants c;
    c.R = eng::parseValue(m.R);
    c.L = eng::parseValue(m.L);
    c.Vemf = eng::parseValue(m.Vemf);
    // The dialog keeps 1 to 20 poles; a design file may hold 0, which would divide by zero.
    c.n = std::max(1, m.nPoles);
    c.cycleLength = eng::parseValue(m.cycleLength);
    if (m.isLinear) {
        c.Vemf = c.Vemf * c.cycleLength / 60;
        c.n = 1;
    }
    if (m.isDelta) {
        // A delta winding is replaced by its wye equivalent: impedances divided by 3, the back-EMF
        // by the square root of 3.
        c.R /= 3;
        c.L /= 3;
        c.Vemf /= 1.732;
    }
    return c;
}

double dcFromIandRPM(double Ipk, double RPM, double Vs, double R, double L, int n, double Vemf,
                     int commutation)
{
    // Reactance at the electrical frequency RPM·n/60: at 600 rpm with n = 2, that is 20 Hz.
    const double X = 2 * kPi * RPM * n * L / 60;
    const double Z = std::sqrt(R * R + X * X);
    const double E = RPM * Vemf;
    if (Vs == 0) return -1;
    switch (commutation) {
    case Sinusoidal:
        // The sinusoidal case needs the full impedance; trapezoidal and six-step use R alone. For
        // example Z = 1, Ipk = 2, E = 3 and Vs = 10 give 2·(2 + 3)/10 = 1.0.
        return 2 * (Z * Ipk + E) / Vs;
    case Trapezoidal:
        return 2 * (R * Ipk + E) / Vs;
    case SixStep:
        return (1.5 * Ipk * R + E) / Vs;
    default:
        return 0;
    }
}

double rpmFromIandDC(double Ipk, double DCenv, double Vs, double R, double L, int n, double Vemf,
                     int commutation, quint32 *flags)
{
    switch (commutation) {
    case Sinusoidal: {
        // Inverts dcFromIandRPM's sinusoidal formula: squaring Vs·D/2 − rpm·Vemf = Ipk·Z gives
        // a·rpm² + b·rpm + c = 0 with these coefficients, and the root taken is (√D − b)/(2a).
        const double k = 2 * Ipk * kPi * L * n / 60;
        const double a = k * k - Vemf * Vemf;
        const double b = Vemf * DCenv * Vs;
        const double c = Ipk * Ipk * R * R - (Vs * DCenv) * (Vs * DCenv) / 4;
        if (a == 0) {
            // The reactance rises exactly as fast as the back-EMF: the equation is linear.
            if (b == 0) {
                setFlag(flags, flag::NoRpmSolution);
                return 0;
            }
            return -c / b;
        }
        const double D = b * b - 4 * a * c;
        if (D < 0) {
            setFlag(flags, flag::NoRpmSolution);
            return 0;
        }
        return (std::sqrt(D) - b) / (2 * a);
    }
    case Trapezoidal:
    case SixStep:
        if (Vemf == 0) {
            setFlag(flags, flag::ZeroBackEmf);
            return 0;
        }
        {
            // The two formulas of dcFromIandRPM solved for rpm: Vs = 24, DCenv = 0.5, Ipk = 2, R =
            // 1 and Vemf = 0.01 give (12 − 4)/0.02 = 400 rpm when trapezoidal.
            const double rpm = commutation == Trapezoidal ? (Vs * DCenv - 2 * Ipk * R) / (2 * Vemf)
                                                          : (Vs * DCenv - 1.5 * Ipk * R) / Vemf;
            // The drive cannot even hold the current at standstill.
            if (!(rpm >= 0)) {
                setFlag(flags, flag::NoRpmSolution);
                return 0;
            }
            return rpm;
        }
    default:
        return 0;
    }
}

BackwardTime backwardProfileTime(const QVector<double> &times)
{
    // Points with a NaN time are passed over, so a point is compared with the last point that has
    // a time: {0, NaN, 2, 1} gives before = 2 and point = 3. Without a backward step a default
    // BackwardTime is returned.
    BackwardTime back;
    for (int i = 0; i < times.size(); ++i) {
        if (std::isnan(times[i])) continue;
        if (back.before >= 0 && times[i] < times[back.before]) {
            back.point = i;
            return back;
        }
        back.before = i;
    }
    return BackwardTime();
}

QString backwardProfileText(const QStringList &times, const BackwardTime &back)
{
    // Points are shown numbered from 1, with the user's own text for each time.
    return QStringLiteral("Profile point %1 time (%2 s) is before point %3 time (%4 s)")
        .arg(back.point + 1)
        .arg(times.value(back.point).trimmed())
        .arg(back.before + 1)
        .arg(times.value(back.before).trimmed());
}

double linterp(const QVector<double> &searchVector, const QVector<double> &returnVector,
               double searchNum, int *startIndex, quint32 *flags)
{
    const int size = std::min(searchVector.size(), returnVector.size());
    if (size == 0) {
        setFlag(flags, flag::BadTimescale);
        return 0;
    }
    // The search starts at the caller's index and only moves forward, so calls must come at
    // non-decreasing times; a time before that index is flagged and gives 0. With search {0, 1,
    // 2}, values {0, 10, 30}, 1.5 and index 0: i stops at 2, giving 10 + 0.5·20 = 20, and the
    // index becomes 1.
    int i = std::min(std::max(*startIndex, 0), size - 1);
    if (searchVector[i] > searchNum) {
        setFlag(flags, flag::BadTimescale);
        return 0;
    }
    while (searchNum > searchVector[i]) {
        if (++i >= size) {
            i = size - 1;
            break;
        }
    }
    // Here the time equals the first point's.
    if (i == 0) return returnVector[0];
    const double x0 = searchVector[i - 1], x1 = searchVector[i];
    *startIndex = i - 1;
    if (x1 == x0) // two profile points at one time: the later one holds
        return returnVector[i];
    return returnVector[i - 1] +
           (searchNum - x0) * (returnVector[i] - returnVector[i - 1]) / (x1 - x0);
}

ControlProfile generateControlVector(const BridgeInput &in, double endTime, quint32 *flags)
{
    ControlProfile p;
    const MotorModel &m = in.motor;
    const MotorConstants c = motorConstants(m);
    const double Vs = in.Vs;
    const double L = c.L, Vemf = c.Vemf;
    const int n = c.n;
    // The solvers see the whole loop resistance: winding plus the mean switch at 25 °C.
    const double R = c.R + (in.part.topResistance(25) + in.part.bottomResistance(25) +
                            in.part.getTop_wire() + in.part.getBot_wire()) /
                               2;

    // A constant control is two points, at 0 and endTime, with the same amplitude.
    const bool constant = m.controlType == 0;
    const int points = constant ? 2 : std::min(m.timeVector.size(), m.amplitudeVector.size());
    const double K = eng::parseValue(m.constantAmplitude);
    for (int i = 0; i < points; ++i) {
        const double time = constant ? i * endTime : eng::parseValue(m.timeVector[i]);
        const double a = eng::parseValue(constant ? m.controlAmplitude : m.amplitudeVector[i]);
        double f = 0, D = 0;
        const int cv = m.controlVariable, kv = m.constantVariable;
        // The pair chooses what the point's amplitude and K mean: a is a peak current where cv is
        // 0, a speed where 1, a duty in percent where 2; K is a speed where kv is 0, a voltage per
        // rpm where 1, a duty in percent where 2. Any other pair leaves f and D at 0.
        if (cv == 0 && kv == 0) {
            f = electricalHz(K, n);
            D = dcFromIandRPM(a, K, Vs, R, L, n, Vemf, in.commutation);
        } else if (cv == 0 && kv == 2) {
            f = electricalHz(rpmFromIandDC(a, K / 100, Vs, R, L, n, Vemf, in.commutation, flags),
                             n);
            D = K / 100;
        } else if (cv == 1 && kv == 1) {
            f = electricalHz(a, n);
            D = std::fabs(a) * K / Vs;
        } else if (cv == 1 && kv == 2) {
            f = electricalHz(a, n);
            D = K / 100;
        } else if (cv == 2 && kv == 0) {
            f = electricalHz(K, n);
            D = a / 100;
        } else if (cv == 2 && kv == 1) {
            D = a / 100;
            // Speed is D·Vs/K: D = 0.5, Vs = 24, K = 0.01 and n = 2 give 1200 rpm, or 40 Hz.
            f = n * D * Vs / (K * 60);
        }
        // A V/f ratio of 0 or a supply of 0 gives no finite speed or envelope; the run must
        // still be able to interpolate, so the point stands still.
        if (!std::isfinite(f)) {
            setFlag(flags, flag::NoRpmSolution);
            f = 0;
        }
        if (std::isnan(D))
            D = 0;
        else if (std::isinf(D))
            D = D > 0 ? 1e9 : -1e9;
        p.timebase.append(time);
        p.fCycle.append(f);
        p.DutyCycleEnv.append(D);
        // The step is 1/100 of a switching period; a cycle needs some twenty of those periods
        // to be resolved, in whichever direction the motor turns.
        if (in.FswHz < 20 * std::fabs(f)) setFlag(flags, flag::SlowSwitching);
        if (D > in.part.getMaxDutyCycle()) setFlag(flags, flag::DutyHigh);
    }
    return p;
}

BridgeResult simulateBridge(const BridgeInput &in, double Rdson, Waveforms *out)
{
    // Without waveforms a single pass with no sink; with them, the stepped drive is kept and the
    // run records into `out`.
    if (!out) return simulateBridge(in, Rdson, static_cast<StepSink *>(nullptr));
    BridgeRuns runs(in, out);
    return runs.run(Rdson, true);
}

BridgeResult simulateBridge(const BridgeInput &in, double Rdson, StepSink *sink)
{
    return runBridge(in, Rdson, sink);
}

bool streamBridge(const BridgeInput &in, double Rdson, StepSink *sink,
                  const BridgeRuns::RunProgress &progress)
{
    Ticker ticker(progress);
    // Only whether the ticker let the run finish is returned; the sink has received the steps.
    runBridge(in, Rdson, sink, &ticker);
    return !ticker.stopped();
}

QStringList lossLines(const BridgeResult &r)
{
    static const char *const phases[] = {"A", "B", "C"};
    QStringList lines;
    // Twelve lines in all: upper switches A to C, then lower switches, upper diodes and lower
    // diodes.
    const auto add = [&lines](const char *device, const char *phase, double watts) {
        lines << QStringLiteral("%1 %2 Power: ").arg(QLatin1String(device), QLatin1String(phase)) +
                     eng::number2String(watts) + QStringLiteral(" W");
    };
    for (int k = 0; k < 3; ++k)
        add("Upper Switch", phases[k], r.upperSwitch[k]);
    for (int k = 0; k < 3; ++k)
        add("Lower Switch", phases[k], r.lowerSwitch[k]);
    for (int k = 0; k < 3; ++k)
        add("Upper Diode", phases[k], r.upperDiode[k]);
    for (int k = 0; k < 3; ++k)
        add("Lower Diode", phases[k], r.lowerDiode[k]);
    return lines;
}

} // namespace motor
