#pragma once

#include "motor/p3thermal.h"

#include <QStringList>

namespace motor {

// What the three-phase page shows: one refresh that came to its end, from the inputs it read
// to the figures and waveforms it gave. A refresh fills a value of its own and, once it has
// ended, takes the shown one's place whole; a cancelled refresh leaves the shown one as it
// was, so the page can always be drawn again from it alone. The graph slots are the design's,
// not the run's: they are drawn from the shown waveforms as far as these can draw them.
struct ShownRun
{
    QStringList texts;    // every input as typed or chosen; empty before the first refresh
    BridgeInput input;    // as read; its start and end are the graphs' time window, and its
                          // winding and motor kind say how the waveforms read
    ThermalResult result; // the figures, where there are no problems
    QStringList problems; // why nothing could be computed: no figures and no waveforms then
    Waveforms waveforms;  // those of the last run

    SignalView view(bool dispDC) const
    {
        return {dispDC, input.motor.isDelta, input.motor.isLinear};
    }
};

} // namespace motor
