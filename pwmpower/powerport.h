#pragma once
// What the PWM power page gives the PWM control wizard: its output network as the loop's plant,
// its output stage, and the operating point the wizard imports. And what it takes from the
// wizard: the power page's share of the wizard's worked examples.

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

    // A worked example of the wizard designs around the power page: the page takes the example's
    // network and the full bridge of split inductors, and its part; at steps 1 and 2 also the
    // operating point, which the wizard imports from there. Then it computes and draws its
    // schematic.
    virtual void takeControlExample(const examples::ControlSetup &s) = 0;

protected:
    ~PowerPort() = default;
};

} // namespace pwmpower
