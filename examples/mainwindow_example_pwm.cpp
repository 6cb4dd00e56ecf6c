// Worked examples of the PWM control page; it writes the power page's network through that
// page's port.
#include "app/mainwindow.h"

#include "examples/exampletable.h"
#include "pwmpower/powerport.h"
#include "ui_mainwindow.h"

#include <QSignalBlocker>

void MainWindow::applyControlExample(const examples::ControlSetup &s)
{
    if (s.step == 1) {
        ui->Page->setCurrentIndex(13);
        SConIcons();
        ui->V1button->setChecked(true);
        SConDescription();
    } else {
        ui->V1button->setChecked(true);
        ui->Page->setCurrentIndex(12 + s.step);
    }
    // The control loop is designed around the power page's filter and load. The first two
    // steps write the power page's inputs and compute the page once they are all written.
    pwmpower::PowerPort *power = port<pwmpower::PowerPort>();
    {
        const QSignalBlocker quiet(s.step < 3 ? ui->PWMfilterOrder : nullptr);
        power->writePowerNetwork(s.net);
    }

    if (s.step < 3) {
        ui->ampSelectorPower->setCurrentText(s.part);
        ui->VsPWM->setText(s.vs);
        ui->FsPWM->setText(s.fsw);
        ui->FsigPWM->setText(s.fsig);
        ui->SigTypePWM->setCurrentIndex(0);
        ui->PWMOut->setText(s.outMax);
        ui->PWMOutMin->setText(s.outMin);
        power->writePowerOutputStage(examples::OutputStage::FullBridgeSplitInductor);
        power->refreshPower();
        power->plotFullFilter();
        return;
    }

    ui->ampSelectorSCon->setCurrentText(s.part);
    ui->SConVs->setText(s.vs);
    ui->SConFsw->setText(s.fsw);
    ui->SConFreq->setText(s.fsig);
    ui->SConVoutMax->setText(s.outMax);
    ui->SConVoutMin->setText(s.outMin);
    power->writePowerOutputStage(examples::OutputStage::FullBridgeSplitInductor);
    ui->SConVcc->setText(s.vcc);
    ui->SConVinMax->setText(s.vinMax);
    ui->SConVinMin->setText(s.vinMin);

    const examples::ControlNetwork &v = s.values;
    const std::pair<const std::optional<QString> *, QString *> members[] = {
        {&v.rint, &SConRint},   {&v.cint, &SConCint}, {&v.vref, &SConVref}, {&v.vbias, &SConVbias},
        {&v.rbias, &SConRbias}, {&v.rin, &SConRin},   {&v.rf, &SConRf},     {&v.rnf, &SConRnf},
        {&v.cnf, &SConCnf},     {&v.rdf, &SConRdf},   {&v.cdf, &SConCdf},   {&v.rdin, &SConRdin},
        {&v.rdif, &SConRdif},   {&v.cdif, &SConCdif}};
    for (const auto &m : members)
        if (*m.first) *m.second = **m.first;
    // The power page computed from what the example wrote there, its part as in the first
    // steps: the bridge the loop is designed for is that part's.
    ui->ampSelectorPower->setCurrentText(s.part);
    power->refreshPower();
    power->plotFullFilter();
    drawSConSchematic();
    refreshSCon();
}
