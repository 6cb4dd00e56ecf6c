// Worked examples of the PWM control page; it writes the power page's network through that
// page's port.
#include "app/mainwindow.h"

#include "examples/exampletable.h"
#include "pwmpower/powerport.h"
#include "ui_mainwindow.h"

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
    // The control loop is designed around the power page's filter and load: the power page
    // takes them, and at the first two steps the operating point, and computes.
    port<pwmpower::PowerPort>()->takeControlExample(s);
    if (s.step < 3) return;

    ui->ampSelectorSCon->setCurrentText(s.part);
    ui->SConVs->setText(s.vs);
    ui->SConFsw->setText(s.fsw);
    ui->SConFreq->setText(s.fsig);
    ui->SConVoutMax->setText(s.outMax);
    ui->SConVoutMin->setText(s.outMin);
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
    drawSConSchematic();
    refreshSCon();
}
