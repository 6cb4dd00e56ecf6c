#pragma once

// The window's members that only tests and benchmarks reach: counters and timings a test sets
// or reads, the three-phase schematic's items by role, and hooks that stand in for a screen or
// for a design of other inputs. The program itself never goes through here.
#include "app/mainwindow.h"
#include "layout/screenfit.h"

class MainWindowTestAccess
{
public:
    explicit MainWindowTestAccess(MainWindow *window) : w(window) {}

    int &P3computations() { return w->P3computations; }
    int &P3progressDelayMs() { return w->P3progressDelayMs; }
    void forgetP3inputs() { w->forgetP3inputs(); }
    bool P3inputsComputed() { return w->P3inputsComputed(); }
    QVector<InputGroup *> pageInputGroups() { return w->pageInputGroups(); }
    void fitToScreen(const QRect &available) { w->fitToScreen(available); }
    QStringList foldedPages() { return w->screenFit->foldedPages(); }

    QCPItemText *P3schFreqText() { return w->P3schFreqText; }
    QCPItemText *P3schDCenvText() { return w->P3schDCenvText; }
    QCPItemText *P3schAngleText() { return w->P3schAngleText; }
    auto &P3schGateLines() { return w->P3schGateLines; }
    auto &P3schCoilArcs() { return w->P3schCoilArcs; }
    auto &P3schCoilStartLeads() { return w->P3schCoilStartLeads; }
    auto &P3schCoilEndLeads() { return w->P3schCoilEndLeads; }
    QCPItemEllipse *P3schLoadEllipse() { return w->P3schLoadEllipse; }
    auto &P3schPhaseWires() { return w->P3schPhaseWires; }
    auto &P3schCurrentArrows() { return w->P3schCurrentArrows; }

private:
    MainWindow *w;
};

inline MainWindowTestAccess hooks(MainWindow *window)
{
    return MainWindowTestAccess(window);
}
inline MainWindowTestAccess hooks(MainWindow &window)
{
    return MainWindowTestAccess(&window);
}
// For a window held by a smart pointer.
template <class Pointer> MainWindowTestAccess hooks(const Pointer &window)
{
    return MainWindowTestAccess(&*window);
}
