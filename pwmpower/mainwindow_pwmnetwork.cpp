// The power page's output network as MainWindow members: read the triples and the page's
// order and filter type, evaluate with the engine of pwmpower/pwmnetwork.h. Also the one reader
// of the whole page, which its refresh calls once.
#include "app/mainwindow.h"

#include "pwmpower/fieldcheck.h"
#include "pwmpower/powerpagereader.h"
#include "ui_mainwindow.h"
#include "values/engwidgets.h"

#include <cmath>

namespace pwmpower {

// Builds the Network from the current strings each time it is called, so a change to any triple or
// to the page's order and filter type shows in the next evaluation. Each MainWindow evaluator
// below calls it again rather than keeping a copy.
Network readPowerNetwork(const MainWindow &w)
{
    Network net;
    // The array order fixes the slots: net.P[0] comes from P1 and net.P[5] from P6, as net.L[0]
    // from L1.
    const QString *p[6] = {w.P1, w.P2, w.P3, w.P4, w.P5, w.P6};
    for (int k = 0; k < 6; ++k)
        net.P[k] = tripleOf(p[k]);
    net.MN = tripleOf(w.MN);
    const QString *l[5] = {w.L1, w.L2, w.L3, w.L4, w.L5};
    for (int i = 0; i < 5; ++i)
        net.L[i] = tripleOf(l[i]);
    net.order = w.ui->PWMfilterOrder->value();
    // Split inductor wins when its button is checked, then dual capacitor; every other state
    // counts as single-ended.
    if (w.ui->SIpower->isChecked())
        net.type = FilterType::SplitInductor;
    else if (w.ui->DCpower->isChecked())
        net.type = FilterType::DualCapacitor;
    else
        net.type = FilterType::SingleEnded;
    net.extendedLoad = w.extendedLoad;
    return net;
}

// Fields are read through three FieldReaders, one per group of figures, so that a field that
// cannot be used leaves a note naming what its own group loses (the reader's message) and switches
// off only that group.
PowerPageInput readPowerPage(const MainWindow &w, const pwm &part)
{
    Ui_MainWindow *ui = w.ui;
    using eng::Range;
    // The rules differ in range and bound; the heatsink rule further down is the only one whose
    // second member is true.
    const FieldRule supply{Range::Positive, false, 1e6};
    const FieldRule frequency{Range::Positive, false, 1e12};
    const FieldRule signal{Range::Any, false, 1e6};
    const FieldRule magnitude{Range::NonNegative, false, 1e12};
    // 0 Hz is a DC output.
    const FieldRule signalFrequency{Range::NonNegative, false, 1e12};

    PowerPageInput page;
    page.part = part;
    page.net = readPowerNetwork(w);
    page.view = ui->yVariable->currentIndex();

    FieldReader supplyReader(QStringLiteral("no figure of the page can be computed"));
    FieldReader signalReader(QStringLiteral("the output power and losses cannot be computed"));
    FieldReader thermalReader(QStringLiteral("the temperatures cannot be computed"));
    PowerInput &in = page.power;
    in.Vs = supplyReader.read(ui->VsPWM, QStringLiteral("Vs"), supply);
    in.FswHz = supplyReader.read(ui->FsPWM, QStringLiteral("Fsw"), frequency);
    in.FsigHz = signalReader.read(ui->FsigPWM, QStringLiteral("Fsig"), signalFrequency);
    // Taken before the signal group may be reset to 0 below, so the chart still marks the
    // frequency as typed.
    page.markedFsigHz = in.FsigHz;
    in.Vmax = signalReader.read(ui->PWMOut, QStringLiteral("The maximum output"), signal);
    in.Vmin = signalReader.read(ui->PWMOutMin, QStringLiteral("The minimum output"), signal);
    in.currentMode = ui->SigTypePWM->currentIndex() == 1;
    in.singleEnded = ui->SEpower->isChecked();
    in.fullBridge = ui->FBPower->isChecked();
    in.Ta = thermalReader.read(ui->tempAPower, QStringLiteral("The ambient temperature"),
                               {Range::Temperature, false, 1e6});
    // The word "none" stands for no heatsink; the field is then not read at all, so it leaves no
    // note.
    in.noHeatsink = eng::holdsWord(ui->heatsinkPower, QStringLiteral("none"));
    if (!in.noHeatsink)
        in.heatsink = thermalReader.read(ui->heatsinkPower, QStringLiteral("The heatsink"),
                                         {Range::NonNegative, true, 1e12});
    in.compound = thermalReader.read(ui->ThermalCompoundPower,
                                     QStringLiteral("The thermal compound"), magnitude);

    PowerFieldCheck &c = page.check;
    // A group counts as usable only if every field read through its reader is.
    c.supply = supplyReader.allUsable();
    c.signal = signalReader.allUsable();
    c.thermal = thermalReader.allUsable();
    c.notes = supplyReader.notes + signalReader.notes + thermalReader.notes;
    // An unusable group gets neutral values, so the engine runs on finite numbers and the figures
    // that depend on it are hidden rather than computed from NaN.
    if (!c.signal) {
        in.FsigHz = 0;
        in.Vmax = in.Vmin = 0;
    }
    if (!c.thermal) {
        in.Ta = 25;
        in.noHeatsink = true;
        in.heatsink = in.compound = 0;
    }

    // Fmin and Fmax: the word "auto", or a frequency. A bound that cannot be used counts as
    // "auto" and leaves its note, which says what the field takes.
    FieldReader rangeReader(
        QStringLiteral("the plot uses its default span; type a frequency or \"auto\""));
    SweepRange &r = page.range;
    // A bound is "auto" either as the word or when the reader returns NaN for it; in the second
    // case its note still reaches rangeNotes.
    r.minAuto = eng::holdsWord(ui->Fmin, isAutoBound);
    if (!r.minAuto) {
        r.fmin = rangeReader.read(ui->Fmin, QStringLiteral("Fmin"),
                                  {eng::Range::NonNegative, false, 1e12});
        r.minAuto = std::isnan(r.fmin);
    }
    r.maxAuto = eng::holdsWord(ui->Fmax, isAutoBound);
    if (!r.maxAuto) {
        // Fmax must be positive, while Fmin may be 0.
        r.fmax =
            rangeReader.read(ui->Fmax, QStringLiteral("Fmax"), {eng::Range::Positive, false, 1e12});
        r.maxAuto = std::isnan(r.fmax);
    }
    page.rangeNotes = rangeReader.notes;
    return page;
}

} // namespace pwmpower

// The complex transfer and impedances of the network at F hertz, rebuilt from the page at each
// call.
void MainWindow::Tfilter(double F, comp *Tfil, comp *Ztot, comp *Zload)
{
    const pwmpower::Transfer t = pwmpower::transferAt(pwmpower::readPowerNetwork(*this), F);
    *Tfil = t.Tfil;
    *Ztot = t.Ztot;
    *Zload = t.Zload;
}

// Evaluated for a 1 V voltage drive, so the load voltage returned as Gfil is the DC gain of the
// network.
void MainWindow::Gfilter(double *Gfil, double *Rtot, double *Rload)
{
    const pwmpower::DcResult r =
        pwmpower::dcResponse(pwmpower::readPowerNetwork(*this), 1.0, pwmpower::Drive::Voltage);
    *Gfil = r.Vload;
    *Rtot = r.Rtot;
    *Rload = r.Rload;
}

// VorI picks the drive through driveFromChar; AutoMN calls this with V = 0 at 1000 Hz and keeps
// only the load impedance and angle.
void MainWindow::loadACVoltage(double F, double V, double *Vload, double *Zout, double *Aout,
                               double *Zload, double *Aload, char VorI)
{
    const pwmpower::AcResult r = pwmpower::acResponse(pwmpower::readPowerNetwork(*this), F, V,
                                                      pwmpower::driveFromChar(VorI));
    *Vload = r.Vload;
    *Zout = r.Zout;
    *Aout = r.Aout;
    *Zload = r.Zload;
    *Aload = r.Aload;
}

void MainWindow::loadDCVoltage(double VDC, double *Vload, double *Rtot, double *Rload, char VorI)
{
    const pwmpower::DcResult r =
        pwmpower::dcResponse(pwmpower::readPowerNetwork(*this), VDC, pwmpower::driveFromChar(VorI));
    *Vload = r.Vload;
    *Rtot = r.Rtot;
    *Rload = r.Rload;
}

// The filter's loss at frequency F for drive V, from the network as the page now holds it.
double MainWindow::FilterPower(double F, double V)
{
    return pwmpower::filterLoss(pwmpower::readPowerNetwork(*this), F, V);
}
