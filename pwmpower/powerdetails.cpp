/*
 * Computes the PWM power page's figures for one part. analysePwmPower runs the steps in order:
 * quiescent power, then switching ripple, the operating point of the DC offset plus sine, and the
 * RMS switch currents. Two 0.1 °C temperature walks follow, then the headroom and rating checks
 * that append the notes. Each flagged limit also sets a boolean that the page shows in red.
 */
#include "pwmpower/powerdetails.h"

#include "values/pi.h"

#include <algorithm>
#include <cmath>

namespace pwmpower {

namespace {

constexpr double kPi = eng::pi;
constexpr double kRunawayC = 500;  // a junction this hot has no balance to find
constexpr int kMaxSteps = 2000000; // 0.1 °C steps: bounds the searches for absurd ambients

} // namespace

Quiescent quiescentPower(const pwm &part, double Vs, double FswHz)
{
    const double fk = FswHz / 1000;
    // Quiescent currents are linear in their offsets from the nominal frequency (in kHz, like fk)
    // and nominal supply.
    double IVs = part.getIq_Vs() + part.getIq_Vs_vsF() * (fk - part.getFsw_nom()) +
                 part.getIq_Vs_vsS() * (Vs - part.getVs_nom());
    // Each current is clamped at 0, so a steep slope cannot yield a negative power.
    if (IVs < 0) IVs = 0;
    double IVcc = part.getIq_Vcc() + part.getIq_Vcc_vsF() * (fk - part.getFsw_nom());
    if (IVcc < 0) IVcc = 0;
    return {IVs * Vs / 1000, IVcc * part.getVcc_nom() / 1000};
}

double rippleCurrent(const Network &net, double Vs, double FswHz, bool singleEnded)
{
    // Bridged output doubles the ripple: for Vs = 50 V, k = 2 and |Zsw| = 20 Ω, Iripple = 50 · 0.8
    // · 2 · 0.5 / 20 = 2 A.
    const double k = singleEnded ? 1 : 2;
    const double Zsw = acResponse(net, FswHz, 0, Drive::Voltage).Zout;
    return Vs * 0.8 * k * 0.5 / Zsw;
}

double rippleVoltage(const Network &net, const pwm &part, double Vs, double FswHz)
{
    // The transfer is taken for a unit drive: it is the same ratio the signal amplitude
    // would give, and stays defined when there is no signal.
    const double kv = part.getOutputs() >= 2 ? 1.0 : 0.5;
    const double transfer = acResponse(net, FswHz, 1, Drive::Voltage).Vload;
    // For example, two outputs (kv = 1), Vs = 48 V and a transfer of 0.01 give 1.25 · 48 · 0.01 =
    // 0.6 V.
    return kv * 1.25 * Vs * transfer;
}

OperatingPoint operatingPoint(const Network &net, double D, double A, double freqHz,
                              bool currentMode)
{
    OperatingPoint op;
    const Drive drive = currentMode ? Drive::Current : Drive::Voltage;
    const DcResult dc = dcResponse(net, D, drive);
    op.VloadDC = dc.Vload;
    // In current mode D and A are currents and the voltages follow from Rtot and Zout; in voltage
    // mode the currents are found by dividing instead, with a zero drive giving 0 without a
    // division.
    if (currentMode) {
        op.Idc = D;
        op.Vdc = dc.Rtot * D;
    } else {
        op.Vdc = D;
        op.Idc = D == 0 ? 0 : D / dc.Rtot;
    }
    op.IdcL = dc.Vload == 0 ? 0 : dc.Vload / dc.Rload;

    const AcResult ac = acResponse(net, freqHz, A, drive);
    if (currentMode) {
        op.Iac = A;
        op.Vac = A * ac.Zout;
    } else {
        op.Vac = A;
        op.Iac = A == 0 ? 0 : A / ac.Zout;
    }
    op.Vload = ac.Vload;
    op.IacL = ac.Vload == 0 ? 0 : ac.Vload / ac.Zload;
    op.Aload = ac.Aload;
    return op;
}

SwitchCurrents switchCurrents(double Idc, double Iac)
{
    SwitchCurrents s;
    if (Iac != 0) {
        // Each switch's share of the sine is the clamped fraction of the period it conducts. With
        // Idc = 0 and Iac = 2 A, xTop = xBot = 0.5 and each switch carries 2 · sqrt(0.25) = 1 A
        // RMS.
        const double xTop = std::min(1.0, std::max(0.0, (Idc + Iac) / (2 * Iac)));
        const double xBot = std::min(1.0, std::max(0.0, (Iac - Idc) / (2 * Iac)));
        s.top = Iac * std::sqrt(0.5 * xTop);
        s.bot = Iac * std::sqrt(0.5 * xBot);
    }
    // The DC current is added in quadrature only to the switch that carries its sign.
    if (Idc > 0) s.top = std::sqrt(s.top * s.top + Idc * Idc);
    if (Idc < 0) s.bot = std::sqrt(s.bot * s.bot + Idc * Idc);
    return s;
}

PowerDetails analysePwmPower(const PowerInput &in, const pwm &part, const Network &net)
{
    PowerDetails r;
    const double fk = in.FswHz / 1000;
    r.quiescent = quiescentPower(part, in.Vs, in.FswHz);
    const double PVs = r.quiescent.PVs;
    r.Piq = r.quiescent.PVs + r.quiescent.PVcc;
    r.Iripple = rippleCurrent(net, in.Vs, in.FswHz, in.singleEnded);
    r.Vripple = rippleVoltage(net, part, in.Vs, in.FswHz);

    // Amplitude and offset from the output limits: Vmax = 20 and Vmin = -20 give A = 20 and D = 0.
    const double A = (in.Vmax - in.Vmin) * 0.5;
    const double D = (in.Vmax + in.Vmin) * 0.5;
    const OperatingPoint op = operatingPoint(net, D, A, in.FsigHz, in.currentMode);

    const double VLrms = std::sqrt(op.VloadDC * op.VloadDC + op.Vload * op.Vload / 2);
    const double ILrms = std::sqrt(op.IdcL * op.IdcL + op.IacL * op.IacL / 2);
    const double Irms = std::sqrt(op.Idc * op.Idc + op.Iac * op.Iac / 2);
    // The output power uses the load's phase angle in degrees.
    r.Pout = VLrms * ILrms * std::cos(op.Aload * kPi / 180);

    const SwitchCurrents sw = switchCurrents(op.Idc, op.Iac);
    const double Itop = sw.top, Ibot = sw.bot;
    r.Pwire = (part.getTop_wire() + part.getBot_wire()) * Irms * Irms;

    const double thetaJC = part.getRtheta_DC();
    // With no heatsink, the path from case to air is the junction-to-ambient resistance less
    // junction-to-case.
    const double thetaFree = part.getRtheta_JA() - part.getRtheta_DC();
    const double thetaTIM = in.compound;
    const double thetaSink = in.noHeatsink ? thetaFree : in.heatsink;

    const double tEdges = part.getT_rise() + part.getT_fall(); // ns
    // rise plus fall time in ns times kHz gives a factor of 1e-6: with 20 ns, 2 A, 50 V and 400
    // kHz, 20 · 2 · 50 · 0.5 · 400 / 1e6 = 0.4 W, plus the saturation-drop loss.
    const double Ptop0 = tEdges * Itop * in.Vs * 0.5 * fk / 1e6 + part.getTop_V() * Itop;
    const double Pbot0 = tEdges * in.Vs * 0.5 * Ibot * fk / 1e6 + part.getBot_V() * Ibot;
    // A full bridge doubles the losses of the switches.
    const double kb = in.fullBridge ? 2 : 1;
    auto Ptop = [&](double T) { return (part.topResistance(T) * Itop * Itop + Ptop0) * kb; };
    auto Pbot = [&](double T) { return (part.bottomResistance(T) * Ibot * Ibot + Pbot0) * kb; };
    auto Psw = [&](double T) { return Ptop(T) + Pbot(T); };
    auto Tc = [&](double T) { return T - (PVs + Psw(T)) * thetaJC; };
    // The sink resistance that would hold the junction at T, net of the compound.
    auto thetaReq = [&](double T) {
        return (Tc(T) - in.Ta) / (Psw(T) + r.Piq + r.Pwire) - thetaTIM;
    };

    // The hottest case (and the heatsink for it) at which neither limit is passed yet.
    double T = in.Ta;
    // Walks up from ambient while case and junction stay within their ratings, keeping the last
    // valid point. If the ambient already breaks a rating, TcLimit and thetaMax keep PowerDetails'
    // starting values.
    for (int step = 0; step < kMaxSteps; ++step) {
        if (Tc(T) > part.getTc_max() || T > part.getTj_max()) break;
        r.TcLimit = Tc(T);
        r.thetaMax = thetaReq(T);
        T = T + 0.1;
    }

    // The junction temperature at which the heatsink given carries the heat away.
    T = in.Ta;
    for (int step = 0; step < kMaxSteps; ++step) {
        // Stops at the first temperature whose required resistance exceeds the sink given; past
        // kRunawayC the walk ends and runaway is set.
        if (thetaReq(T) > thetaSink || T > kRunawayC) break;
        T = T + 0.1;
    }
    r.Tj = T;
    r.Tc = Tc(T);
    r.Ptop = Ptop(T);
    r.Pbot = Pbot(T);
    r.runaway = r.Tj > kRunawayC;
    r.Pamp = r.Piq + r.Pwire + r.Ptop + r.Pbot;
    r.heatsinkNeeded = thetaTIM + r.thetaMax < thetaFree;

    // The on-resistances are taken at the junction temperature the second walk found.
    const double Rt = part.topResistance(r.Tj), Rb = part.bottomResistance(r.Tj);
    const double Dmax = part.getMaxDutyCycle();
    const double Vs = in.Vs;
    double Shi = 0, Slo = 0;
    // Vhi and Vlo bound the linear duty-cycle range; Shi and Slo bound saturation, with the low
    // side at ground when single-ended and at -Vs otherwise.
    r.Vhi = Dmax * Vs - Rt * Itop - part.getTop_V();
    Shi = Vs - Rt * Itop - part.getTop_V();
    if (in.singleEnded) {
        r.Vlo = (1 - Dmax) * Vs + Rb * Ibot + part.getBot_V();
        Slo = Rb * Ibot + part.getBot_V();
    } else {
        r.Vlo = -Dmax * Vs + Rb * Ibot + part.getBot_V();
        Slo = Rb * Ibot - Vs + part.getBot_V();
    }

    const double top = op.Vdc + op.Vac, bottom = op.Vdc - op.Vac;
    // Clipping is tested first, so at most one headroom note is added.
    if (top > Shi || bottom < Slo)
        r.notes.append({QStringLiteral("Clipping Likely. Based on saturation voltage of output "
                                       "elements. Consider increasing headroom voltage between "
                                       "maximum output and supply."),
                        false});
    else if (top > r.Vhi || bottom < r.Vlo)
        r.notes.append({QStringLiteral("Duty Cycle in non-linear region. Consider increasing "
                                       "headroom voltage between maximum output and supply."),
                        false});

    // The peak current counts the DC magnitude, the sine amplitude and the ripple.
    const double Ipk = std::fabs(op.Idc) + op.Iac + r.Iripple;
    if (Ipk > part.getI_pk())
        r.notes.append({QStringLiteral("!!! Peak Current Specification Exceeded !!!"), true});
    else if (Ipk > part.getI_cont())
        r.notes.append({QStringLiteral("Continuous Current Specification Exceeded. Unsafe for "
                                       "Steady State Conditions."),
                        false});

    r.heatsinkRed = r.thetaMax < 0;
    if (r.heatsinkRed)
        r.notes.append({QStringLiteral("!!! Heatsink Requirements Unreasonable !!!"), true});
    r.TcRed = r.Tc > part.getTc_max();
    if (r.TcRed) r.notes.append({QStringLiteral("!!! Case Temperature too High !!!"), true});
    r.TjRed = r.Tj > part.getTj_max();
    if (r.TjRed) r.notes.append({QStringLiteral("!!! Junction Temperature too High !!!"), true});
    r.PampRed = r.Pamp > part.getPd_max();
    if (r.PampRed) r.notes.append({QStringLiteral("!!! Power Dissipation too High !!!"), true});
    if (in.Vmin > in.Vmax)
        r.notes.append(
            {QStringLiteral("!!! Minimum Output cannot exceed Maximum Output !!!"), true});
    // Flags an ambient hotter than the hottest case temperature the first walk reached.
    r.TcLimitRed = in.Ta > r.TcLimit;
    return r;
}

} // namespace pwmpower
