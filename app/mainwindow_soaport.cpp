// The SOA page's hand-over to the Howland pump page (soa/soaport.h), answered by the window
// while the SOA page's members are still its own.
#include "app/mainwindow.h"

#include "ui_mainwindow.h"
#include "values/engvalues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

soa::OperatingPoint MainWindow::operatingPoint() const
{
    soa::OperatingPoint point;
    point.part = ui->AmpSelecterSOA->currentText();
    point.Rload = ui->SOA_Rload->text();
    point.Cload = ui->SOA_Cload->text();
    point.Lload = ui->SOA_Lload->text();
    point.freq = SOAfreq;
    point.maxOut = eng::engString(SOAmaxIout, QString());
    point.minOut = eng::engString(SOAminIout, QString());
    return point;
}

void MainWindow::takeOperatingPoint(const soa::OperatingPoint &point)
{
    ui->SOA_Rload->setText(point.Rload);
    ui->SOA_Cload->setText(point.Cload);
    SOAfreq = point.freq;
    ui->SOA_Lload->setText(point.Lload);
    ui->SOA_series->setChecked(true);
    SOAVout = false; // the signal is a current
    SOAmaxOut = point.maxOut;
    SOAminOut = point.minOut;
    ui->AmpSelecterSOA->setCurrentText(point.part);
    // One amplifier, set before the refresh so that the page computes it.
    ui->BridgeCheckBox->setChecked(false);
    ui->ParallelCheckBox->setChecked(false);
    ui->NumParallel->setValue(1);
    makeSOAplot();
    refreshSOA();
    ui->Page->setCurrentIndex(2);
}
