// Worked examples of the PWM filter and PWM power pages.
#include "app/mainwindow.h"

#include "examples/exampletable.h"
#include "ui_mainwindow.h"

namespace {

// Writes three consecutive strings, l, r and c, to member[0], member[1] and member[2], so member
// must point at least three QStrings long.
void setTriple(QString *member, const examples::Triple &t)
{
    member[0] = t.l;
    member[1] = t.r;
    member[2] = t.c;
}

} // namespace

void MainWindow::writePowerNetwork(const examples::PowerNetwork &net)
{
    // Filter sections P1 to P6 take net.p[0] to net.p[5], MN takes net.mn, and loads L1 to L5 take
    // net.load[0] to net.load[4]; net.p needs six entries and net.load five.
    QString *const filter[] = {P1, P2, P3, P4, P5, P6};
    for (int i = 0; i < 6; ++i)
        setTriple(filter[i], net.p[i]);
    setTriple(MN, net.mn);
    QString *const load[] = {L1, L2, L3, L4, L5};
    for (int i = 0; i < 5; ++i)
        setTriple(load[i], net.load[i]);
    ui->PWMfilterOrder->setValue(net.order);
    // The load is drawn condensed; its button must offer the extended view again.
    extendedLoad = false;
    extendLoad();
}

// Checks one bridge button and one filter-topology button for the stage; for example,
// HalfBridgeSingleEnded checks HBPower and SEpower, and both DCpower and SIpower become disabled.
void MainWindow::writePowerOutputStage(examples::OutputStage stage)
{
    switch (stage) {
    case examples::OutputStage::FullBridgeSplitInductor:
        ui->FBPower->setChecked(true);
        ui->SIpower->setChecked(true);
        break;
    case examples::OutputStage::FullBridgeDualCapacitor:
        ui->FBPower->setChecked(true);
        ui->DCpower->setChecked(true);
        break;
    case examples::OutputStage::HalfBridgeSingleEnded:
        ui->HBPower->setChecked(true);
        ui->SEpower->setChecked(true);
        break;
    }
    // Only the half-bridge case gives false, so the two two-sided filter buttons stay enabled for
    // both full-bridge stages.
    const bool bridge = stage != examples::OutputStage::HalfBridgeSingleEnded;
    ui->DCpower->setEnabled(bridge);
    ui->SIpower->setEnabled(bridge);
}

void MainWindow::applyFilterExample(const examples::FilterSetup &s)
{
    ui->Page->setCurrentIndex(12);
    ui->ampSelectorFilter->setCurrentText(s.part);
    ui->filterVs->setText(s.vs);
    ui->filterFsw->setText(s.fsw);
    ui->filterFcut->setText(s.fcut);
    ui->filterVrip->setText(s.vrip);

    switch (s.output) {
    case examples::OutputStage::FullBridgeSplitInductor:
        ui->FBbutton->setChecked(true);
        ui->SIbutton->setChecked(true);
        break;
    case examples::OutputStage::FullBridgeDualCapacitor:
        ui->FBbutton->setChecked(true);
        ui->DCbutton->setChecked(true);
        break;
    case examples::OutputStage::HalfBridgeSingleEnded:
        ui->HBbutton->setChecked(true);
        ui->SEbutton->setChecked(true);
        break;
    }
    // Only a bridge can feed the two-sided filter types.
    const bool bridge = s.output != examples::OutputStage::HalfBridgeSingleEnded;
    ui->DCbutton->setEnabled(bridge);
    ui->SIbutton->setEnabled(bridge);

    ui->filterOrderActual->setValue(s.order);
    // The optional fields are written only when the example has them; otherwise the widgets keep
    // their current text and index.
    if (s.rL) ui->filterR_L->setText(*s.rL);
    // This sets a stack sheet without writing a load, unlike writeLoad, which sets the sheet
    // together with the load values.
    if (s.stackOnly) ui->filterStack->setCurrentIndex(*s.stackOnly);

    // Selects the load's sheet, writes its values, and checks the inductor radio when inductive
    // and the capacitor radio otherwise; both L and C texts are written either way.
    const auto writeLoad = [this](const examples::FilterLoad &load) {
        ui->filterStack->setCurrentIndex(load.stack);
        ui->filterRload->setText(load.rLoad);
        (load.inductive ? ui->filterLoadIsL : ui->filterLoadIsC)->setChecked(true);
        ui->filterLload->setText(load.lLoad);
        ui->filterCload->setText(load.cLoad);
    };
    // The load is written exactly once, either before refreshFilter or after it, as
    // loadAfterRefresh chooses.
    if (s.load && !s.loadAfterRefresh) writeLoad(*s.load);
    refreshFilter();
    if (s.load && s.loadAfterRefresh) writeLoad(*s.load);
    // The matching network is computed from the load just written, whichever sheet shows.
    if (s.load) matchingNetwork();
}

void MainWindow::applyPowerExample(const examples::PowerSetup &s)
{
    ui->Page->setCurrentIndex(9);
    // The tab is set before the network is written, and only when the example names one.
    if (s.tab) ui->PowerTabs->setCurrentIndex(*s.tab);
    writePowerNetwork(s.net);

    ui->ampSelectorPower->setCurrentText(s.part);
    ui->VsPWM->setText(s.vs);
    ui->FsPWM->setText(s.fsw);
    if (s.fsig) ui->FsigPWM->setText(*s.fsig);
    // Signal type index 0 is chosen together with the output bounds; examples without writesOutput
    // leave all three widgets untouched.
    if (s.writesOutput) {
        ui->SigTypePWM->setCurrentIndex(0);
        ui->PWMOut->setText(s.outMax);
        ui->PWMOutMin->setText(s.outMin);
    }
    writePowerOutputStage(s.output);
    // The full filter is plotted after the part, supplies and stage are in, and before the
    // frequency range and thermal fields that refreshPower uses last.
    plotFullFilter();

    if (s.yVariable) ui->yVariable->setCurrentIndex(*s.yVariable);
    ui->Fmin->setText(s.fmin);
    ui->Fmax->setText(s.fmax);
    ui->tempAPower->setText(QStringLiteral("25"));
    ui->heatsinkPower->setText(s.heatsink);
    ui->ThermalCompoundPower->setText(QStringLiteral("0.1"));
    refreshPower();
}
