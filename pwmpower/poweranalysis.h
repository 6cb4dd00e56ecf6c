#pragma once

#include "catalog/pwm.h"
#include "pwmpower/powerdetails.h"
#include "pwmpower/powersweeps.h"
#include "pwmpower/pwmnetwork.h"

#include <QStringList>

// The PWM power page as one computation: everything the page reads as one value, everything
// it shows (figures, notes, the chart's curves and span) as one result, so that an edit reads
// the page once, computes once and draws once.
namespace pwmpower {

// Which groups of the page's fields can be used, with a note line for each field that cannot.
// A group that cannot be used holds neutral values in PowerInput (no signal, 25 °C, no
// heatsink); the figures that depend on it must not be shown.
struct PowerFieldCheck
{
    bool supply = true;  // Vs and Fsw: every figure needs them
    bool signal = true;  // Fsig, maximum and minimum output
    bool thermal = true; // ambient, heatsink and thermal compound
    QStringList notes;
};

// The quantities the chart can show, in the order of the page's list.
enum ChartView {
    ImpedanceView,
    CurrentView,
    VoltageView,
    PhaseShiftView,
    PowerView,
    EfficiencyView,
    AttenuationDbView,
    AttenuationPercentView
};

struct PowerPageInput
{
    pwm part;
    PowerInput power;
    PowerFieldCheck check;
    Network net;
    SweepRange range;
    QStringList rangeNotes; // an Fmin or Fmax that cannot be used, and why
    // The signal frequency as typed, NaN when it cannot be used: the chart marks it, and takes
    // its default span from it (0 Hz where it is NaN).
    double markedFsigHz = 0;
    int view = AttenuationDbView;
};

struct PowerPageResult
{
    PowerDetails details;
    // The supply and the signal can be used: the output sweep gives the hot spot and the
    // chart's current, voltage, power and efficiency curves.
    bool swept = false;
    OutputSweep output;
    ImpedanceSweep impedance;     // for the impedance and phase views only
    AttenuationSweep attenuation; // for the attenuation views only
    Span unsweptSpan;             // the chart's linear span when nothing is swept
    QStringList chartNotes;       // why the chart's span is not the one the inputs ask for
};

// The page's figures and the sweeps its chart view needs, each computed once.
PowerPageResult analysePowerPage(const PowerPageInput &in);

} // namespace pwmpower
