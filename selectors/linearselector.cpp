/*
 * Works out each linear amplifier's output swing from its headroom coefficients and classifies
 * every part against a LinearRequirement. selectLinear first derives the rate the user did not
 * type from the one they did. It then compares each part's swing at the required current, its
 * continuous current and its slew rate, and assigns Fits, Close, Bridge, Parallel or Hidden in
 * that order of preference. For bridge and parallel rows it also rewrites the row's figures.
 * ampsToShare supplies the parallel count, and catalogRow the starting catalog figures.
 */
#include "selectors/linearselector.h"

#include "selectors/catalogrows.h"

#include <cmath>

namespace selectors {

namespace {

// These two parts drop a fixed 10 V per side at any current (their data sheets give no
// current-dependent headroom).
bool hasFixedHeadroom(const amp &part)
{
    const QString name = part.getAmpName();
    // The names must match exactly. These parts get a swing of Vss_max - 20 at any current.
    return name == QLatin1String("KW307") || name == QLatin1String("KW307A");
}

// Packages needed for n amplifiers; a part that states no channel count is one per package.
double packagesFor(int n, int channels)
{
    // For example, 5 amplifiers in dual packages need ceil(2.5) = 3 packages; a channel count of 0
    // counts as 1, giving 5.
    return std::ceil(double(n) / double(channels > 0 ? channels : 1));
}

} // namespace

double linearSwing(const amp &part, double currentA)
{
    if (hasFixedHeadroom(part)) return part.getVss_max() - 20;
    const int b = part.getBoostOptions();
    const double a = part.getVswingA(b);
    const double bb = part.getVswingB(b);
    const double c = part.getVswingC(b);
    // The headroom per side is doubled for the two rails. With Vss_max 100, a 0.5, b 2, c 3 and I
    // 2 A, the headroom is 3 + 4 + 2 = 9 and the swing is 100 - 18 = 82 V.
    return part.getVss_max() - 2 * (c + bb * currentA + a * currentA * currentA);
}

LinearSelection selectLinear(const QVector<amp> &parts, const QVector<packageStyle> &packages,
                             const LinearRequirement &req)
{
    LinearSelection out;
    const double I = req.currentA;
    const double vpp = req.vpp;

    // Full-power bandwidth of a sine: SR = π · f · Vpp (f in kHz, SR in V/µs).
    switch (req.rate) {
    case RateInput::SlewRate:
        out.slewRateVus = req.slewRateVus;
        // For example, 10 V/µs at 20 Vpp gives 10·1000/π/20, about 159 kHz.
        out.frequencyKHz = out.slewRateVus * 1000 / selectorPi / vpp;
        break;
    case RateInput::Frequency:
        out.frequencyKHz = req.frequencyKHz;
        out.slewRateVus = std::fabs(req.frequencyKHz) * selectorPi * vpp / 1000;
        break;
    // Both rates stay 0, so every part passes the slew-rate tests.
    case RateInput::None:
        break;
    }
    const double SR = out.slewRateVus;
    // A relax of 20 % gives r = 0.8, so close matches need 80 % of each figure.
    const double r = 1 - req.relaxPercent / 100.0;

    out.rows.reserve(parts.size());
    for (int k = 0; k < parts.size(); ++k) {
        const amp &part = parts.at(k);
        LinearRow row = catalogRow(part, k, packages);
        const double iCont = part.getI_cont();
        const double sr0 = part.getSlewRate(0);
        const double gbwp = std::trunc(part.getGBWP());

        int n = ampsToShare(I, iCont, req.maxParallel);

        const double S = std::trunc(linearSwing(part, I));
        row.swingVpp = S;

        double bw = gbwp;
        // The full-power bandwidth is capped by the truncated GBWP. At 0 Vpp the division is
        // skipped and GBWP alone is shown.
        if (vpp != 0) bw = std::min(std::trunc(sr0 * 1000 / selectorPi / vpp), gbwp);
        row.bandwidthKHz = bw;

        const bool fits = S >= vpp && iCont >= I && sr0 >= SR;
        const bool near = iCont >= r * I && S >= r * vpp && sr0 >= r * SR;
        // Each half of a bridge needs only half the swing and half the slew rate, but it still
        // carries the full current.
        const bool bridge = S >= 0.5 * vpp && iCont >= I && sr0 >= 0.5 * SR;

        double sp = 0;
        if (n != 0) {
            sp = std::trunc(linearSwing(part, I / n));
            // Each member carries I/n. The group is dropped when the swing at that share falls
            // short, or when the slew rate is below 2·SR, because parallel rows show half the slew
            // rate.
            if (sp < vpp || sr0 < 2 * SR) n = 0;
        }

        // The order sets the preference: a close match is never converted, and a bridge wins over
        // a parallel group.
        if (fits) {
            row.verdict = Verdict::Fits;
        } else if (near) {
            row.verdict = Verdict::Close;
            if (S < vpp) row.tintSwing = row.tintName = true;
            if (iCont < I) row.tintCurrent = row.tintName = true;
            if (sr0 < SR) row.tintSlewRate = row.tintName = row.tintBandwidth = true;
        } else if (req.showBridge && bridge) {
            row.verdict = Verdict::Bridge;
            row.bandwidthKHz = 2 * bw;
            row.swingVpp = 2 * S;
            row.slewRateVus = 2 * sr0;
            row.shownName = row.partName + QStringLiteral("-BRIDGE");
            // A dual or quad package holds both halves of the bridge.
            row.relativePrice =
                part.getChannels() <= 1 ? 2 * part.getRelative_price() : part.getRelative_price();
        } else if (req.showParallel && n != 0) {
            row.verdict = Verdict::Parallel;
            row.parallelCount = n;
            row.currentA = iCont * n;
            row.swingVpp = sp;
            row.bandwidthKHz = std::trunc(bw / 2);
            row.slewRateVus = 0.5 * sr0;
            row.shownName = row.partName + QStringLiteral("-PARALLEL (") +
                            QString::number(double(n), 'g', 6) + QLatin1Char(')');
            // The price counts whole packages, so a group that fills part of a multi-channel
            // package is charged for the full package.
            row.relativePrice = part.getRelative_price() * packagesFor(n, part.getChannels());
        } else {
            row.verdict = Verdict::Hidden;
        }
        // Hidden rows are appended too, so row k always belongs to part k.
        out.rows.append(row);
    }
    return out;
}

} // namespace selectors
