#pragma once
// What the PWM power page gives the PWM control wizard: its output network as the loop's plant,
// its output stage, and the operating point the wizard imports.

#include "values/comp.h"

#include <QString>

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

protected:
    ~PowerPort() = default;
};

} // namespace pwmpower
