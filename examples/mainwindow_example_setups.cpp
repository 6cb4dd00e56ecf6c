// Worked examples of the SOA page. The set-up writes its page in a fixed order and ends with the
// page's recomputation; widgets whose change runs a slot of their own run it as they are
// written, as if the user had set them.
#include "app/mainwindow.h"

#include "examples/exampletable.h"
#include "ui_mainwindow.h"

void MainWindow::applySoaExample(const examples::SoaSetup &s)
{
    ui->Page->setCurrentIndex(2);
    ui->SOA_Rload->setText(s.rLoad);
    ui->SOA_Cload->setText(s.cLoad);
    ui->SOA_Lload->setText(s.lLoad);
    ui->SOA_series->setChecked(true);
    SOAfreq = s.freq;

    // A part change resets the supplies, so the example's own come after it.
    ui->AmpSelecterSOA->setCurrentText(s.part);
    makeSOAplot();
    SOAVs_pos = s.vsPos;
    SOAVs_neg = s.vsNeg;
    if (s.boostFollowsSupplies) {
        SOAVb_pos = SOAVs_pos;
        SOAVb_neg = SOAVs_neg;
        boostSup = false;
    }
    SOAVout = s.voltageOut;
    SOAmaxOut = s.maxOut;
    SOAminOut = s.minOut;

    ui->tempA->setText(s.tempA);
    ui->SOAtabWidget->setCurrentIndex(s.inputTab);
    ui->SOAdisplayTab->setCurrentIndex(1);
    SignalType = s.signalType;
    ui->loadTypeBox->setCurrentText(QStringLiteral("RLC Combo"));
    ui->R_CL->setText(s.rCL);
    ui->RangeBox->setValue(20);
    ui->heatsink->setText(s.heatsink);
    ui->ThermalCompound->setText(s.compound);

    ui->SOAdisplayAfter->setValue(2);
    ui->SOAdisplayCycles->setValue(2);
    if (s.writesTrapezoid) {
        SOAtRise = s.tRise;
        SOAtHigh = s.tHigh;
        SOAtFall = s.tFall;
        SOAtLow = s.tLow;
    }

    ui->BridgeCheckBox->setChecked(false);
    ui->NumParallel->setValue(1);
    refreshSOA();
}
