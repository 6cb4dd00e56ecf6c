// The PWM power page's port (pwmpower/powerport.h), answered by the window while the power page's
// members are the window's: the output stage, the operating point the control wizard imports,
// and the power page's share of the wizard's worked examples.
#include "app/mainwindow.h"

#include "examples/exampletable.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

bool MainWindow::fullBridge() const
{
    return ui->FBPower->isChecked();
}

pwmpower::PowerOperatingPoint MainWindow::operatingPoint() const
{
    pwmpower::PowerOperatingPoint p;
    p.part = ui->ampSelectorPower->currentText();
    p.Fsig = ui->FsigPWM->text();
    p.Vs = ui->VsPWM->text();
    p.VoutMax = ui->PWMOut->text();
    p.VoutMin = ui->PWMOutMin->text();
    p.Fsw = ui->FsPWM->text();
    return p;
}

void MainWindow::takeControlExample(const examples::ControlSetup &s)
{
    // The first two steps write the page's inputs and compute the page once they are all
    // written.
    {
        const QSignalBlocker quiet(s.step < 3 ? ui->PWMfilterOrder : nullptr);
        writePowerNetwork(s.net);
    }
    if (s.step < 3) {
        ui->ampSelectorPower->setCurrentText(s.part);
        ui->VsPWM->setText(s.vs);
        ui->FsPWM->setText(s.fsw);
        ui->FsigPWM->setText(s.fsig);
        ui->SigTypePWM->setCurrentIndex(0);
        ui->PWMOut->setText(s.outMax);
        ui->PWMOutMin->setText(s.outMin);
    }
    writePowerOutputStage(examples::OutputStage::FullBridgeSplitInductor);
    // At step 3 the page computes with its part as in the first steps: the bridge the loop is
    // designed for is that part's.
    if (s.step >= 3) ui->ampSelectorPower->setCurrentText(s.part);
    refreshPower();
    plotFullFilter();
}
