// Step 3 of the wizard: the closed-loop response of the integrator, its peaking and phase
// estimate, the operating ranges shown on the schematic, and the automatic component values.
#include "pwmcontrol/sconpage.h"

#include "catalog/partlists.h"
#include "layout/plotkeeper.h"
#include "pagekit/chartkit.h"
#include "pagekit/pagecontext.h"
#include "pwmcontrol/sconloop.h"
#include "pwmcontrol/sconsuggest.h"
#include "pwmpower/powerport.h"
#include "ui_mainwindow.h"
#include "values/engwidgets.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

// Builds the plant model from the power page's filter. The ac lambda keeps the PowerPort pointer,
// so each later call asks that page for Tfil, Ztot and Zload at frequency f at the time of the
// call. Gfil, Rtot and Rload are read once, here.
scon::FilterPlant SConPage::sconPlant()
{
    scon::FilterPlant plant;
    pwmpower::PowerPort *network = power();
    plant.ac = [network](double f, comp &Tfil, comp &Ztot, comp &Zload) {
        network->Tfilter(f, &Tfil, &Ztot, &Zload);
    };
    network->Gfilter(&plant.Gfil, &plant.Rtot, &plant.Rload);
    return plant;
}

// Recomputes the loop for the checked topology and then replots the schematic only if its state
// string differs from the one last drawn. The state string includes the range texts and colours
// that calcSCon may have changed.
void SConPage::refreshSCon()
{
    ctx.markModified();
    SConValidate();
    // The supplies were typed into step 2 since the schematic was drawn.
    if (sconVsLabel) showSConSupply(sconVsLabel, scon::FieldVs);
    if (sconVccLabel) showSConSupply(sconVccLabel, scon::FieldVcc);
    // The radio buttons are tested in the order V1, V2, I1. If none of the three is checked, the
    // loop is computed as I2.
    if (ui->V1button->isChecked())
        calcV1();
    else if (ui->V2button->isChecked())
        calcV2();
    else if (ui->I1button->isChecked())
        calcI1();
    else
        calcI2();
    // Its labels show the loop's ranges and the supplies: drawn again where they changed.
    if (sconSchematicState() == sconSchematicShown) return;
    ui->SControlSch->replot();
    // Stored after the replot, so a later refresh that changes nothing on the schematic skips the
    // replot.
    sconSchematicShown = sconSchematicState();
}

void SConPage::calcV1()
{
    // Each of the four wrappers fixes one topology for calcSCon.
    calcSCon(scon::Topology::Voltage1);
}

void SConPage::calcV2()
{
    calcSCon(scon::Topology::Voltage2);
}

void SConPage::calcI1()
{
    calcSCon(scon::Topology::Current1);
}

void SConPage::calcI2()
{
    calcSCon(scon::Topology::Current2);
}

// The loop's own problems are said on its chart, beside the figures they leave empty: step 2's
// notes are those of the validation alone, whichever way the loop was last computed.
void SConPage::showSConNoLoop(const QString &problem)
{
    chartkit::setChartNote(ui->SConTcl, problem);
    for (QLabel *label : {ui->SConPeaking, ui->SConPhase, ui->SConFreqPeak})
        eng::setNoResult(label);
    // No range of an earlier circuit may stay on the schematic.
    for (int i = 0; i < scon::RangeCount; ++i) {
        sconRanges[i] = scon::noRangeText(i);
        // Red marks the placeholder text as a figure that was not computed.
        sconRangeColours[i] = QColor(255, 0, 0);
        if (sconRangeLabels[i]) {
            sconRangeLabels[i]->setText(sconRanges[i]);
            sconRangeLabels[i]->setColor(sconRangeColours[i]);
        }
    }
    KeptPlot *plot = ui->SConTcl;
    // With no graph to fit, the chart gets a fixed ±20 dB span and shows only its note.
    plot->yAxis->setRange(-20, 20);
    plot->replot();
}

void SConPage::calcSCon(scon::Topology topology)
{
    // The old curve and note are cleared first, so each early return below leaves an empty chart.
    KeptPlot *plot = ui->SConTcl;
    plot->clearGraphs();
    chartkit::setChartNote(plot, QString());

    const scon::Fields fields = readSConFields();
    // The loop needs only these five fields, while Fsw and the output limits matter only to the
    // suggestion. An empty result means that every listed field is usable.
    const QString unusable = fields.firstProblem(
        {scon::FieldVs, scon::FieldVcc, scon::FieldFsig, scon::FieldVinMax, scon::FieldVinMin});
    if (!unusable.isEmpty()) {
        showSConNoLoop(QStringLiteral("!!! %1: the loop was not calculated !!!").arg(unusable));
        return;
    }
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorSCon->currentText());
    scon::LoopInput in;
    in.topology = topology;
    in.fullBridge = power()->fullBridge();
    in.values = sconValues();
    in.vs = fields[scon::FieldVs];
    in.vcc = fields[scon::FieldVcc];
    in.fsigHz = fields[scon::FieldFsig];
    in.vinMax = fields[scon::FieldVinMax];
    in.vinMin = fields[scon::FieldVinMin];
    in.plant = sconPlant();
    // The result either carries a problem and nothing to show, or carries the figures, the range
    // texts and the curve.
    const scon::LoopResult r = scon::analyseLoop(in, part);
    if (!r.problem.isEmpty()) {
        showSConNoLoop(r.problem);
        return;
    }

    ui->SConPeaking->setText(QString::number(r.peakingDb, 'g', 3) + QStringLiteral(" dB"));
    ui->SConPhase->setText(QString::number(r.phaseDeg, 'g', 3) + QString(QChar(0x00B0)));
    eng::setEngLabel(r.peakHz, ui->SConFreqPeak, QStringLiteral("Hz"));
    for (QLabel *label : {ui->SConPeaking, ui->SConPhase, ui->SConFreqPeak})
        eng::setResultRed(label, false);

    const QColor red(255, 0, 0), black(0, 0, 0);
    for (int i = 0; i < scon::RangeCount; ++i) {
        // A range the analysis did not write keeps its text and colour from an earlier
        // computation.
        if (!r.written[i]) continue;
        sconRanges[i] = r.text[i];
        // If showLabel is off, the text is stored for the next drawing, but the label and its
        // colour are left as they are.
        if (r.showLabel[i]) {
            sconRangeColours[i] = r.known[i] ? black : red;
            if (sconRangeLabels[i]) {
                sconRangeLabels[i]->setText(r.text[i]);
                sconRangeLabels[i]->setColor(sconRangeColours[i]);
            }
        }
    }
    // The PWM output range is then recoloured from its own flag rather than from known alone. The
    // current range is recoloured only for Current1.
    if (r.known[scon::PwmOut]) sconRangeColours[scon::PwmOut] = r.pwmOutRed ? red : black;
    if (topology == scon::Topology::Current1 && r.known[scon::PwmOutCurrent])
        sconRangeColours[scon::PwmOutCurrent] = r.currentOutRed ? red : black;
    // Applied to both labels again, because the flags above may have changed the colours the loop
    // set.
    for (const int i : {int(scon::PwmOut), int(scon::PwmOutCurrent)})
        if (sconRangeLabels[i]) sconRangeLabels[i]->setColor(sconRangeColours[i]);
    chartkit::setChartNote(plot, r.rangeProblem);

    QCPGraph *graph = plot->addGraph();
    graph->setData(r.freqHz, r.gainDb, true);
    graph->setPen(QPen(QColor(0, 0, 255), 3));
    plot->xAxis->setRange(1, 1000000);
    // A flat response still gets a span to show it in.
    const double spread = r.gainMax - r.gainMin;
    const double span = spread > 1e-6 ? spread : 1.0;
    plot->yAxis->setRange(r.gainMin - 0.1 * span, r.gainMax + 0.1 * span);
    plot->replot();
}

void SConPage::suggestSCon()
{
    ctx.markModified();
    // Uses the same topology order as refreshSCon, with I2 when none of the first three buttons is
    // checked.
    if (ui->V1button->isChecked())
        suggestV1();
    else if (ui->V2button->isChecked())
        suggestV2();
    else if (ui->I1button->isChecked())
        suggestI1();
    else
        suggestI2();
}

void SConPage::suggestV1()
{
    // sconSuggested holds whether the last suggestion succeeded.
    sconSuggested = suggestSConFor(scon::Topology::Voltage1);
}

void SConPage::suggestV2()
{
    sconSuggested = suggestSConFor(scon::Topology::Voltage2);
}

void SConPage::suggestI1()
{
    sconSuggested = suggestSConFor(scon::Topology::Current1);
}

void SConPage::suggestI2()
{
    sconSuggested = suggestSConFor(scon::Topology::Current2);
}

bool SConPage::suggestSConFor(scon::Topology topology)
{
    const scon::Fields fields = readSConFields();
    // The suggestion needs eight fields, including Fsw and both output limits, which calcSCon does
    // not read.
    QString problem = fields.firstProblem({scon::FieldVs, scon::FieldVcc, scon::FieldFsw,
                                           scon::FieldFsig, scon::FieldVinMax, scon::FieldVinMin,
                                           scon::FieldOutMax, scon::FieldOutMin});
    scon::SuggestResult r;
    if (problem.isEmpty()) {
        const pwm part = ctx.parts().findSwitching(ui->ampSelectorSCon->currentText());
        scon::SuggestInput in;
        in.topology = topology;
        in.fullBridge = power()->fullBridge();
        in.fsigHz = fields[scon::FieldFsig];
        in.fswHz = fields[scon::FieldFsw];
        in.vinMax = fields[scon::FieldVinMax];
        in.vinMin = fields[scon::FieldVinMin];
        in.outMax = fields[scon::FieldOutMax];
        in.outMin = fields[scon::FieldOutMin];
        in.vs = fields[scon::FieldVs];
        in.vcc = fields[scon::FieldVcc];
        in.values = sconValues();
        // The peak frequency is passed as the label's text, so it is whatever the last loop
        // computation left there, the placeholder included.
        in.peakText = ui->SConFreqPeak->text();
        in.plant = sconPlant();
        r = scon::suggest(in, part);
        problem = r.problem;
    } else {
        // For example, the message becomes the field's problem followed by ": no values were
        // suggested."
        problem += QStringLiteral(": no values were suggested.");
    }

    if (!problem.isEmpty()) {
        // The circuit keeps its values; the user is on step 3, where the notes box is not.
        QMessageBox::warning(ctx.dialogParent(), QStringLiteral("Warning"), problem,
                             QMessageBox::Ok);
        return false;
    }
    // Each stored pair holds a value index and its new text. The values are written before the
    // drawing, so the changed value texts alter the state string and force a redraw, and
    // refreshSCon then computes the loop from them.
    for (const auto &entry : r.stored)
        *sconValue(entry.first) = entry.second;
    drawSConSchematic();
    refreshSCon();
    return true;
}
