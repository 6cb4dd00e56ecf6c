#pragma once
// What the PWM power page gives the other pages: its output network as the control loop's plant,
// its output stage and the operating point the control wizard imports. And what it takes from
// them: the filter page's design, and the power page's share of the control wizard's worked
// examples.

#include "pwmpower/filterdesign.h"
#include "values/comp.h"

#include <QString>

namespace examples {
struct ControlSetup;
}

namespace pwmpower {

// The power page's fields the wizard takes over, as typed, and its part.
struct PowerOperatingPoint
{
    QString part;
    QString Fsig, Vs, VoutMax, VoutMin, Fsw;
};

// The filter page's design as the power page takes it over: the network's parts, the output
// stage, filter type and order, and the part, supply and switching frequency as the filter page
// shows them.
struct FilterDesign
{
    HandOver parts;
    bool fullBridge = true;
    FilterType type = FilterType::SingleEnded;
    int order = 1;
    QString part, Vs, Fsw;
};

class PowerPort
{
public:
    // The output network at frequency F (Hz): transfer, total and load impedance; and at DC:
    // gain, total and load resistance (ohms).
    virtual void Tfilter(double F, comp *Tfil, comp *Ztot, comp *Zload) = 0;
    virtual void Gfilter(double *Gfil, double *Rtot, double *Rload) = 0;
    // Whether the page's output stage is a full bridge.
    virtual bool fullBridge() const = 0;
    virtual PowerOperatingPoint operatingPoint() const = 0;

    // The filter page's design in place of the page's network (its load condensed, the
    // parasitics cleared): the page shows and computes it. A part the page does not offer is
    // told in a message, and its own part stays.
    virtual void takeFilterDesign(const FilterDesign &design) = 0;

    // A worked example of the wizard designs around the power page: the page takes the example's
    // network and the full bridge of split inductors, and its part; at steps 1 and 2 also the
    // operating point, which the wizard imports from there. Then it computes and draws its
    // schematic.
    virtual void takeControlExample(const examples::ControlSetup &s) = 0;

protected:
    ~PowerPort() = default;
};

} // namespace pwmpower
