// Worked examples of the three-phase motor page.
#include "app/mainwindow.h"

#include "examples/exampletable.h"
#include "ui_mainwindow.h"

#include <QSignalBlocker>

// Switches to page 10, fills the three-phase widgets and members from the example, and recomputes
// only at the end through refreshP3.
void MainWindow::applyThreePhaseExample(const examples::ThreePhaseSetup &s)
{
    ui->Page->setCurrentIndex(10);
    {
        // The page is computed once, with the whole example in place.
        const QSignalBlocker whileSetUp(ui->P3ampSelector);
        ui->P3ampSelector->setCurrentText(QStringLiteral("NV335"));
    }
    ui->P3Vs->setText(s.vs);
    ui->P3Vcc->setText(s.vcc);
    ui->P3Fsw->setText(s.fsw);
    ui->P3commType->setCurrentIndex(0);
    ui->P3outputTabs->setCurrentIndex(s.outputTab);
    ui->P3Tambient->setText(QStringLiteral("25"));
    ui->P3heatsink->setText(s.heatsink);
    ui->P3TIM->setText(s.tim);
    // The display-DC box is only ever cleared here; an example without this flag leaves the box as
    // it was.
    if (s.uncheckDisplayDC) ui->P3dispDC->setChecked(false);
    ui->P3removeDiode->setChecked(false);
    ui->P3removeSwitching->setChecked(false);
    ui->P3startTime->setText(s.start);
    ui->P3endTime->setText(s.end);

    ThreePhaseR = s.r;
    ThreePhaseL = s.l;
    ThreePhaseVemf = s.vemf;
    ThreePhasenPoles = s.poles;
    ThreePhaseisDelta = s.delta;
    ThreePhaseControlVariable = s.controlVariable;
    ThreePhaseControlType = s.controlType;
    ThreePhaseConstantVariable = s.constantVariable;
    ThreePhaseControlAmplitude = s.controlAmplitude;
    ThreePhaseConstantAmplitude = s.constantAmplitude;
    // Linear mode is forced off whatever the example holds, since the setup carries no such field.
    ThreePhaseisLinear = false;

    ThreePhaseTimeVector = s.times;
    ThreePhaseAmplitudeVector = s.amplitudes;
    P3graphables = s.graphs;
    // Runs last, after every widget and member above is written.
    refreshP3();
}
