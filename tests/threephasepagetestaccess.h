#pragma once

// The three-phase page's members that only tests and benchmarks reach: the count of its
// computations and the delay of its progress dialog, which a test sets or reads, whether its
// inputs are those of the run shown, the schematic's items by role, and a hook that stands in
// for a design of other inputs. The program itself never goes through here.
#include "app/window.h"
#include "motor/threephasepage.h"

class ThreePhasePageTestAccess
{
public:
    explicit ThreePhasePageTestAccess(ThreePhasePage *page) : p(page) {}

    int &P3computations() { return p->P3computations; }
    int &P3progressDelayMs() { return p->P3progressDelayMs; }
    void forgetP3inputs() { p->forgetP3inputs(); }
    bool P3inputsComputed() { return p->P3inputsComputed(); }

    QCPItemText *P3schFreqText() { return p->P3schFreqText; }
    QCPItemText *P3schDCenvText() { return p->P3schDCenvText; }
    QCPItemText *P3schAngleText() { return p->P3schAngleText; }
    auto &P3schGateLines() { return p->P3schGateLines; }
    auto &P3schCoilArcs() { return p->P3schCoilArcs; }
    auto &P3schCoilStartLeads() { return p->P3schCoilStartLeads; }
    auto &P3schCoilEndLeads() { return p->P3schCoilEndLeads; }
    QCPItemEllipse *P3schLoadEllipse() { return p->P3schLoadEllipse; }
    auto &P3schPhaseWires() { return p->P3schPhaseWires; }
    auto &P3schCurrentArrows() { return p->P3schCurrentArrows; }

private:
    ThreePhasePage *p;
};

// The window's three-phase page, and its members above.
ThreePhasePage *threePhase(Window &window);
inline ThreePhasePage *threePhase(Window *window)
{
    return threePhase(*window);
}
// For a window held by a smart pointer.
template <class Pointer> ThreePhasePage *threePhase(const Pointer &window)
{
    return threePhase(*window);
}
template <class Held> ThreePhasePageTestAccess motorHooks(Held &&window)
{
    return ThreePhasePageTestAccess(threePhase(window));
}
