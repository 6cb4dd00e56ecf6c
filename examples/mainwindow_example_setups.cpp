// Worked examples of the linear and switching selector pages. Each set-up writes its page in a
// fixed order and ends with the page's recomputation; widgets whose change runs a slot of their
// own run it as they are written, as if the user had set them.
#include "app/mainwindow.h"

#include "examples/exampletable.h"
#include "ui_mainwindow.h"

void MainWindow::applyLinearSelectorExample(const examples::LinearSelectorSetup &s)
{
    ui->Page->setCurrentIndex(1);
    ui->LPScurrent->setText(s.current);
    ui->LPSVpp->setText(s.vpp);
    if (s.byFrequency) {
        ui->LPSFreq->setText(s.freqOrSlew);
        ui->LPSFreqButton->setChecked(true);
    } else {
        // The selector overwrites the field it does not read with the converted value, so
        // a slew rate counts only with its own button checked.
        ui->LPSSR->setText(s.freqOrSlew);
        ui->LPSSRButton->setChecked(true);
    }
    ui->LPSBridgeCheckBox->setChecked(false);
    if (s.uncheckParallel) ui->LPSParallelCheckBox->setChecked(false);
    ui->LPSRelax->setValue(20);
    refreshLPS();
}

void MainWindow::applySwitchingSelectorExample(const examples::SwitchingSelectorSetup &s)
{
    ui->Page->setCurrentIndex(8);
    ui->SPScurrent->setText(s.current);
    ui->SPSvoltage->setText(s.voltage);
    ui->SPSfrequency->setText(s.frequency);
    refreshSPS();
}
