// Step 3 of the wizard: the automatic component values.
#include "app/mainwindow.h"

#include "pwmcontrol/sconsuggest.h"
#include "pwmpower/powerport.h"
#include "ui_mainwindow.h"

#include <QMessageBox>

// Runs the suggestion for the checked circuit type. With no button checked, the last branch
// handles it as Current 2.
void MainWindow::suggestSCon()
{
    // Set before anything is checked, so the design counts as changed even when the suggestion
    // fails and stores nothing.
    designModified = true;
    if (ui->V1button->isChecked())
        suggestV1();
    else if (ui->V2button->isChecked())
        suggestV2();
    else if (ui->I1button->isChecked())
        suggestI1();
    else
        suggestI2();
}

void MainWindow::suggestV1()
{
    sconSuggested = suggestSConFor(scon::Topology::Voltage1);
}

void MainWindow::suggestV2()
{
    sconSuggested = suggestSConFor(scon::Topology::Voltage2);
}

// sconSuggested keeps the outcome, so the auto button's second pass for the current loops runs
// only after a first pass that stored values.
void MainWindow::suggestI1()
{
    sconSuggested = suggestSConFor(scon::Topology::Current1);
}

void MainWindow::suggestI2()
{
    sconSuggested = suggestSConFor(scon::Topology::Current2);
}

bool MainWindow::suggestSConFor(scon::Topology topology)
{
    const scon::Fields fields = readSConFields();
    // Only these eight step-2 fields are checked. The first one with a problem stops the
    // suggestion before any part lookup or calculation.
    QString problem = fields.firstProblem({scon::FieldVs, scon::FieldVcc, scon::FieldFsw,
                                           scon::FieldFsig, scon::FieldVinMax, scon::FieldVinMin,
                                           scon::FieldOutMax, scon::FieldOutMin});
    scon::SuggestResult r;
    if (problem.isEmpty()) {
        const pwm part = findSwitching(ui->ampSelectorSCon->currentText());
        scon::SuggestInput in;
        in.topology = topology;
        in.fullBridge = port<pwmpower::PowerPort>()->fullBridge();
        in.fsigHz = fields[scon::FieldFsig];
        in.fswHz = fields[scon::FieldFsw];
        in.vinMax = fields[scon::FieldVinMax];
        in.vinMin = fields[scon::FieldVinMin];
        in.outMax = fields[scon::FieldOutMax];
        in.outMin = fields[scon::FieldOutMin];
        in.vs = fields[scon::FieldVs];
        in.vcc = fields[scon::FieldVcc];
        in.values = sconValues();
        // The peaking that step 3 last showed, from which the current loops' second pass sizes
        // their voltage feedback.
        in.peakText = ui->SConFreqPeak->text();
        in.plant = sconPlant();
        r = scon::suggest(in, part);
        problem = r.problem;
    } else {
        // A field problem gets this suffix, so the warning reads, for example, "Vs is open: no
        // values were suggested."
        problem += QStringLiteral(": no values were suggested.");
    }

    if (!problem.isEmpty()) {
        // The circuit keeps its values; the user is on step 3, where the notes box is not.
        QMessageBox::warning(this, QStringLiteral("Warning"), problem, QMessageBox::Ok);
        return false;
    }
    // Only the values in r.stored are overwritten. Each key selects one of the nineteen component
    // strings through sconValue.
    for (const auto &entry : r.stored)
        *sconValue(entry.first) = entry.second;
    drawSConSchematic();
    refreshSCon();
    return true;
}
