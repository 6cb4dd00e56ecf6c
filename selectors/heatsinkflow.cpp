/*
 * Samples a heatsink's resistance against flow into a curve and inverts the same fit to find the
 * flow that reaches a target resistance. It also converts flows and a fan opening into the units
 * shown on the page. Water and air use separate flow ranges and minimum flows.
 */
#include "selectors/heatsinkflow.h"

#include "selectors/heatsinkselector.h"
#include "values/pi.h"

#include <cmath>

namespace selectors {

namespace {

constexpr double feetPerMetre = 3.28084;
constexpr double litresPerGallon = 3.78541;
constexpr double litresPerCubicFoot = 28.31685;
constexpr double squareMmPerSquareInch = 645.16;
constexpr double squareInchesPerSquareFoot = 144;

} // namespace

RthetaCurve rthetaCurve(const heatsink &sink)
{
    RthetaCurve curve;
    curve.water = isWaterCooled(sink);
    curve.flow.reserve(rthetaCurvePoints);
    curve.theta.reserve(rthetaCurvePoints);
    const int last = rthetaCurvePoints - 1;
    for (int i = 0; i < rthetaCurvePoints; ++i) {
        // Whole LFM steps for air, as the curve has always been drawn.
        const double F = curve.water ? 2.0 * i / last : 100 + (900 * i) / last;
        const double R = forcedTheta(sink, F);
        curve.flow.append(F);
        curve.theta.append(R);
        if (R > curve.thetaMax) curve.thetaMax = R;
    }
    return curve;
}

double lfmToMetresPerSecond(double lfm)
{
    // Dividing by 60 gives feet per second, then by feet per metre gives metres per second; 300
    // LFM gives about 1.52 m/s.
    return lfm / 60 / feetPerMetre;
}

double gpmToLitresPerMinute(double gpm)
{
    return gpm * litresPerGallon;
}

double cfmToLitresPerMinute(double cfm)
{
    return cfm * litresPerCubicFoot;
}

RequiredFlow requiredFlow(const heatsink &sink, double thetaCW)
{
    RequiredFlow out;
    out.water = isWaterCooled(sink);
    // Returns with only `water` set.
    if (thetaCW >= sink.getFreeAirTheta()) return out; // natural convection suffices

    const double A = sink.getA();
    const double B = sink.getB();
    const double C = sink.getC();
    const double minimum = out.water ? minimumWaterFlowGpm : minimumAirFlowLfm;

    // A fit that does not change with flow: either any flow does or none does.
    if (A == 0 || B == 0) {
        const double flat = A + C;
        out.need = thetaCW >= flat ? FlowNeed::Forced : FlowNeed::Unreachable;
        out.flow = out.need == FlowNeed::Forced ? minimum : 0;
        return out;
    }
    // Solves thetaCW = A·e^(B·F) + C for F; A = 10, B = −0.005, C = 2 and thetaCW = 4 give
    // ln(0.2)/−0.005 ≈ 322.
    const double ratio = (thetaCW - C) / A;
    // A ratio of 0 or less means the target lies at or below the fit's limit C, so F becomes NaN
    // and is reported as unreachable.
    const double F = ratio > 0 ? std::log(ratio) / B : std::nan("");
    if (!std::isfinite(F)) {
        out.need = FlowNeed::Unreachable;
        return out;
    }
    out.need = FlowNeed::Forced;
    // A solved flow below the minimum is raised to the minimum.
    out.flow = F < minimum ? minimum : F;
    return out;
}

double fanAreaSqIn(bool round, double diameter, double sideX, double sideY, bool metric)
{
    const double area = round ? eng::pi * diameter * diameter * 0.25 : sideX * sideY;
    // A metric area is in mm², so dividing by 645.16 gives square inches.
    return metric ? area / squareMmPerSquareInch : area;
}

double airVolumeFlowCfm(double areaSqIn, double lfm)
{
    // Square inches divided by 144 give square feet, and times LFM give CFM; 16 in² at 300 LFM
    // gives about 33 CFM.
    return areaSqIn / squareInchesPerSquareFoot * lfm;
}

} // namespace selectors
