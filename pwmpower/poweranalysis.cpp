/*
 * Computes the power page in one pass. It takes the figures from analysePwmPower, chooses the
 * chart's span from the marked signal frequency, adds a note when the span falls back, and runs
 * the output sweep plus the one sweep the selected view needs.
 */
#include "pwmpower/poweranalysis.h"

#include <cmath>

namespace pwmpower {

PowerPageResult analysePowerPage(const PowerPageInput &in)
{
    PowerPageResult r;
    r.details = analysePwmPower(in.power, in.part, in.net);

    // A signal frequency that cannot be used (NaN) spans the chart as 0 Hz would.
    const double Fsig = std::isfinite(in.markedFsigHz) ? in.markedFsigHz : 0;
    // Only the attenuation views use a logarithmic span; every other view is linear.
    const bool logarithmic = in.view == AttenuationDbView || in.view == AttenuationPercentView;
    r.chartNotes = in.rangeNotes;
    const Span span = logarithmic ? logSpan(in.range, Fsig) : linearSpan(in.range, Fsig);
    // A NaN markedFsigHz compares unequal to 0, so it gets the second message, not the DC one.
    if (span.fallback)
        r.chartNotes << (in.markedFsigHz == 0 ? QStringLiteral("Fsig is 0 (DC): the plot shows "
                                                               "its default span, as for a 1 kHz "
                                                               "signal")
                                              : QStringLiteral("Fsig, Fmin and Fmax give no span: "
                                                               "the plot shows its default span, "
                                                               "as for a 1 kHz signal"));

    // The output sweep needs both the supply and the signal; without them only a linear span is
    // kept, so the chart still has an extent.
    r.swept = in.check.supply && in.check.signal;
    if (r.swept)
        r.output = outputSweep(in.net, in.part, in.power, r.details.Piq, in.range);
    else
        r.unsweptSpan = linearSpan(in.range, Fsig);
    // Impedance and phase views get the impedance sweep and attenuation views the attenuation
    // sweep; the current, voltage, power and efficiency views draw from the output sweep alone.
    if (in.view == ImpedanceView || in.view == PhaseShiftView)
        r.impedance = impedanceSweep(in.net, Fsig, in.range);
    else if (logarithmic)
        r.attenuation = attenuationSweep(in.net, Fsig, in.range);
    return r;
}

} // namespace pwmpower
