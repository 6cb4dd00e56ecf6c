#pragma once
// What the PWM control wizard gives the PWM power page: word that the output stage the wizard
// reads has changed.

namespace scon {

class ControlPort
{
public:
    // The power page settled its output stage anew: the wizard checks its fields against it.
    virtual void powerStageChanged() = 0;

protected:
    ~ControlPort() = default;
};

} // namespace scon
