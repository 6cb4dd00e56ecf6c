/*
 * Maps the package and part combo entries to package codes, converts catalog sizes for metric
 * display, gives a heatsink's thermal resistance in free air or at its rated flow, and turns typed
 * limits into an envelope in inches and ounces. heatsinkEnvelope has to run first, because
 * selectHeatsinks compares catalog sizes against the envelope held in the HeatsinkRequirement.
 * selectHeatsinks then classifies every catalog heatsink as Fits, Close or Hidden. It returns one
 * row per heatsink in catalog order, with the display figures that catalogRow fills in.
 */
#include "selectors/heatsinkselector.h"

#include "selectors/catalogrows.h"
#include "values/engvalues.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace selectors {

namespace {

struct PackageChoice
{
    const char *text;
    const char *code;
};

constexpr PackageChoice packageChoices[] = {
    {"All Packages", "ALL"},    {"8-pin TO-3", "CE"},    {"12-pin Power DIP (MO-127)", "CR"},
    {"10-pin Power Dip", "DE"}, {"18-pin DIP", "EL"},    {"TO-220", "CD"},
    {"Open Frame", "OF"},       {"Surface Mount", "SM"}, {"Power SIP", "DP"},
};

bool takesPackage(const heatsink &sink, const QString &code)
{
    if (code == QLatin1String(allPackagesCode)) return true;
    // numPackages may claim more codes than the row holds; only codes it holds count.
    const QStringList codes = sink.listPackages();
    const int n = std::min(sink.getNumPackages(), int(codes.size()));
    for (int i = 0; i < n; ++i)
        if (codes.at(i) == code) return true;
    return false;
}

} // namespace

QStringList heatsinkPackageChoices()
{
    QStringList texts;
    for (const PackageChoice &choice : packageChoices)
        texts << QString::fromLatin1(choice.text);
    return texts;
}

QString heatsinkPackageChoiceCode(int index)
{
    // Any index outside the table, such as -1 when nothing is chosen, falls back to matching every
    // package.
    if (index < 0 || index >= int(std::size(packageChoices)))
        return QString::fromLatin1(allPackagesCode);
    return QString::fromLatin1(packageChoices[index].code);
}

QString heatsinkPartChoiceCode(int entry, const QVector<amp> &linear, const QVector<pwm> &pwms)
{
    if (entry <= 0) return QString::fromLatin1(allPackagesCode);
    const int k = entry - 1;
    // Linear parts come first and PWM parts after them: with 3 linear parts, entry 5 gives k = 4
    // and p = 1, which is the second PWM part.
    if (k < linear.size()) return linear.at(k).getPackageStyle();
    const int p = k - linear.size();
    if (p < pwms.size()) return pwms.at(p).getPackageStyle();
    return QString();
}

double metricLengthMm(double inches)
{
    // Multiplying inches by 254 gives tenths of a millimetre, so ceil rounds up to the next tenth:
    // 1.001 in gives 254.254, then 255, then 25.5 mm.
    return std::ceil(inches * 254) / 10;
}

double metricWeightG(double ounces)
{
    // Rounds up to a whole gram: 1 oz gives 28.3495 g, shown as 29.
    return std::ceil(ounces * gramsPerOunce);
}

bool isWaterCooled(const heatsink &sink)
{
    // The match is case-sensitive and may fall anywhere in the name.
    return sink.getName().contains(QLatin1String("H2O"));
}

double ratedFlow(const heatsink &sink)
{
    return isWaterCooled(sink) ? 4.0 : 1000.0;
}

double forcedTheta(const heatsink &sink, double flow)
{
    // At zero flow the result is A + C.
    return sink.getA() * std::exp(sink.getB() * flow) + sink.getC();
}

HeatsinkEnvelope heatsinkEnvelope(bool constrained, double height, double length, double width,
                                  double weight, bool metric)
{
    HeatsinkEnvelope env;
    if (!constrained) {
        // With every limit at infiniteValue, any size passes, and widening an infinite limit
        // leaves it infinite.
        env.heightIn = env.lengthIn = env.widthIn = env.weightOz = infiniteValue;
        return env;
    }
    // Metric input is divided back to catalog units: 50 mm becomes about 1.969 in, and 100 g
    // becomes about 3.527 oz.
    const double lengthFactor = metric ? millimetresPerInch : 1;
    const double weightFactor = metric ? gramsPerOunce : 1;
    env.heightIn = height / lengthFactor;
    env.lengthIn = length / lengthFactor;
    env.widthIn = width / lengthFactor;
    env.weightOz = weight / weightFactor;
    // The two footprint sides are ordered so that length holds the larger one: typed 1 by 2
    // becomes length 2 and width 1.
    if (env.widthIn > env.lengthIn) std::swap(env.widthIn, env.lengthIn);
    return env;
}

QVector<HeatsinkRow> selectHeatsinks(const QVector<heatsink> &sinks, const HeatsinkRequirement &req,
                                     bool metric)
{
    const HeatsinkEnvelope &env = req.envelope;
    // A relax of 0.1 gives a widen of 1.1, so close matches may exceed each limit by 10 %.
    const double widen = 1 + req.relax;

    QVector<HeatsinkRow> rows;
    rows.reserve(sinks.size());
    for (int k = 0; k < sinks.size(); ++k) {
        const heatsink &sink = sinks.at(k);
        HeatsinkRow row = catalogRow(sink, k, metric);

        const double R =
            req.forcedFlow ? forcedTheta(sink, ratedFlow(sink)) : sink.getFreeAirTheta();
        const bool match = takesPackage(sink, req.packageCode);
        const double h = sink.getHeight();
        const double l = sink.getLength();
        const double w = sink.getWidth();
        const double wt = sink.getWeight();

        const bool strict = match && R <= req.thetaCW && h <= env.heightIn && l <= env.lengthIn &&
                            w <= env.widthIn && wt <= env.weightOz;
        // Only the free-air resistance is widened. With a theta of 2 and a relax of 0.1, R = 2.1
        // is close in free air but not under forced flow.
        const bool thetaClose = req.forcedFlow ? R <= req.thetaCW : R <= widen * req.thetaCW;
        const bool close = match && h <= widen * env.heightIn && l <= widen * env.lengthIn &&
                           w <= widen * env.widthIn && wt <= widen * env.weightOz && thetaClose;

        if (strict) {
            row.verdict = Verdict::Fits;
        } else if (close) {
            row.verdict = Verdict::Close;
            // The tints mark which strict limits a close match misses. Since strict failed while
            // close held, at least one of these flags is set.
            row.tintTheta = R > req.thetaCW;
            row.tintHeight = h > env.heightIn;
            row.tintLength = l > env.lengthIn;
            row.tintWidth = w > env.widthIn;
            row.tintWeight = wt > env.weightOz;
        } else {
            row.verdict = Verdict::Hidden;
        }
        // Hidden rows are kept, so each row's position still matches its heatsink's catalog index.
        rows.append(row);
    }
    return rows;
}

} // namespace selectors
