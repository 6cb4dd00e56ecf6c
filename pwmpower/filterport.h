#pragma once
// What the PWM filter page gives the power page: its design, handed over as the filter page's
// own button hands it (the power page's Import asks for it).

namespace pwmpower {

class FilterPort
{
public:
    // Hands the design over to the power page (PowerPort::takeFilterDesign).
    virtual void loadFilter() = 0;

protected:
    ~FilterPort() = default;
};

} // namespace pwmpower
