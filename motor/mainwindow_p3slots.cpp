// The three-phase page's widget slots and the motor dialog's hand-over.
#include "app/mainwindow.h"

#include "motor/motordialog.h"
#include "ui_mainwindow.h"

void MainWindow::on_P3useMaxVs_clicked()
{
    // Each of these buttons writes one value from the selected amplifier's catalog entry into its
    // field, found by the selector's text, and then calls refreshP3 so the page reads the field
    // just set.
    setEngLineEdit(findSwitching(ui->P3ampSelector->currentText()).getVs_max(), ui->P3Vs,
                   QString());
    refreshP3();
}

void MainWindow::on_P3useTypVcc_clicked()
{
    setEngLineEdit(findSwitching(ui->P3ampSelector->currentText()).getVcc_nom(), ui->P3Vcc,
                   QString());
    refreshP3();
}

void MainWindow::on_P3useMaxFsw_clicked()
{
    // The field is in kHz, as the catalog gives Fsw_max.
    setEngLineEdit(findSwitching(ui->P3ampSelector->currentText()).getFsw_max(), ui->P3Fsw,
                   QString());
    refreshP3();
}

void MainWindow::on_P3editMotor_clicked()
{
    // The mode is the index of the dialog's ThreePhaseStack page it opens on.
    openP3MotorDialog(1);
}

void MainWindow::on_P3editWaveform_clicked()
{
    openP3MotorDialog(0);
}

void MainWindow::on_P3downloadPWL_clicked()
{
    P3savePWL();
}

void MainWindow::openP3MotorDialog(int mode)
{
    auto *dialog = new P3motor(this);
    // Nothing reads a dialog after it closes; one stays alive per opening otherwise.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // P3motorDialog keeps only the newest dialog, and that dialog deletes itself when it closes.
    P3motorDialog = dialog;
    // The connection comes before show, so a press of OK reaches saveMotorValues.
    connect(dialog, &P3motor::sendMotorValues, this, &MainWindow::saveMotorValues);
    // The page's stored state fills the dialog, with its two lists converted to the QVector form
    // the dialog takes.
    dialog->setMotorValues(
        ThreePhaseR, ThreePhaseL, ThreePhaseVemf, ThreePhasenPoles, ThreePhaseisDelta, mode,
        ThreePhaseControlVariable, ThreePhaseControlType, ThreePhaseConstantVariable,
        ThreePhaseControlAmplitude, ThreePhaseConstantAmplitude, ThreePhaseTimeVector.toVector(),
        ThreePhaseAmplitudeVector.toVector(), ThreePhaseisLinear, ThreePhaseCycleLength);
    // show returns at once, and the dialog's values come back only through sendMotorValues.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void MainWindow::saveMotorValues(QString R, QString L, QString Vemf, int nPoles, bool isDelta,
                                 int controlVariable, int controlType, int constantVariable,
                                 QString controlAmplitude, QString constantAmplitude,
                                 QVector<QString> timeVector, QVector<QString> AmplitudeVector,
                                 bool isLinear, QString CycleLength)
{
    // This runs only after OK, once the dialog has checked that the profile's times are in order.
    ThreePhaseR = R;
    ThreePhaseL = L;
    ThreePhaseVemf = Vemf;
    ThreePhaseisDelta = isDelta;
    ThreePhasenPoles = nPoles;
    ThreePhaseControlVariable = controlVariable;
    ThreePhaseControlType = controlType;
    ThreePhaseConstantVariable = constantVariable;
    ThreePhaseControlAmplitude = controlAmplitude;
    ThreePhaseConstantAmplitude = constantAmplitude;
    // Clearing first leaves exactly the sent rows: four times give four entries in each list.
    ThreePhaseTimeVector.clear();
    ThreePhaseAmplitudeVector.clear();
    // The time list sets the row count, and amplitude values past its length are dropped.
    for (int i = 0; i < timeVector.size(); ++i) {
        ThreePhaseTimeVector << timeVector[i];
        // The dialog sends lists of one length; a shorter value list reads as "0".
        ThreePhaseAmplitudeVector << AmplitudeVector.value(i, QStringLiteral("0"));
    }
    ThreePhaseisLinear = isLinear;
    ThreePhaseCycleLength = CycleLength;
    // The page is refreshed once, after every field is stored.
    refreshP3();
}
