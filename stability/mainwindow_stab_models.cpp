// Stability page: the four Bode models read from the page, run in the engine and shown.
#include "app/mainwindow.h"

#include "ui_mainwindow.h"
#include "values/engwidgets.h"

#include <qcustomplot.h>

#include <QFont>

// Copies each of the circuit's value members into one CircuitValues, so the engine, the schematic
// layout and an edit through a member pointer all work on a snapshot; setStabCircuitValues writes
// such a snapshot back.
stab::CircuitValues MainWindow::stabCircuitValues() const
{
    stab::CircuitValues v;
    v.RinC = RinC;
    v.RfbC = RfbC;
    v.RngC = RngC;
    v.CngC = CngC;
    v.CfbC = CfbC;
    v.RclC = RclC;
    v.RisoC = RisoC;
    v.CLoadStab = CLoadStab;
    v.RgStab = RgStab;
    v.RinL = RinL;
    v.RfbL = RfbL;
    v.RdL = RdL;
    v.RsL = RsL;
    v.CfbL = CfbL;
    v.RsGainL = RsGainL;
    v.RloadL = RloadL;
    v.LLoadStab = LLoadStab;
    v.RgStabL = RgStabL;
    v.hostRin = hostRin;
    v.compRfb = compRfb;
    v.hostRng = hostRng;
    v.hostCng = hostCng;
    v.compCfb = compCfb;
    return v;
}

// The inverse of stabCircuitValues, member for member: a value copied by one and not by the other
// is lost on the round trip that an edit of a schematic label makes.
void MainWindow::setStabCircuitValues(const stab::CircuitValues &v)
{
    RinC = v.RinC;
    RfbC = v.RfbC;
    RngC = v.RngC;
    CngC = v.CngC;
    CfbC = v.CfbC;
    RclC = v.RclC;
    RisoC = v.RisoC;
    CLoadStab = v.CLoadStab;
    RgStab = v.RgStab;
    RinL = v.RinL;
    RfbL = v.RfbL;
    RdL = v.RdL;
    RsL = v.RsL;
    CfbL = v.CfbL;
    RsGainL = v.RsGainL;
    RloadL = v.RloadL;
    LLoadStab = v.LLoadStab;
    RgStabL = v.RgStabL;
    hostRin = v.hostRin;
    compRfb = v.compRfb;
    hostRng = v.hostRng;
    hostCng = v.hostCng;
    compCfb = v.compCfb;
}

// The host fields are read, and may report a problem, only for a composite loop; for the other
// loops in.host and in.hostProblem stay as BodeInput leaves them.
stab::BodeInput MainWindow::readBodeInput(bool composite)
{
    stab::BodeInput in;
    in.values = stabCircuitValues();
    in.compOption = CompOption;
    in.inverting = ui->StabInv->isChecked();
    in.phaseShiftComponents = phaseShiftComponents;
    if (composite) in.host = readHost(in.hostProblem);
    return in;
}

// Read as fields so that an unreadable entry shows red. The gain may be any number of dB but
// must be there; an empty pole is a pole the host does not have.
stab::HostAmp MainWindow::readHost(QString &problem)
{
    using eng::Range;
    stab::HostAmp host;
    bool ok = true;
    host.aolDb = eng::parseLineEdit(ui->hostAOL, QStringLiteral("R"), Range::Any, &ok);
    // Emptiness is tested before readability, so a cleared field, which is what choosing the empty
    // host entry leaves, reads as no host chosen rather than as unreadable.
    if (ui->hostAOL->text().trimmed().isEmpty())
        problem = QStringLiteral("HOST AOL is empty: no host op-amp is chosen");
    else if (!ok)
        problem = QStringLiteral("HOST AOL is unreadable");
    // Ties each pole field to the HostAmp member it fills and to the name its message uses, so one
    // loop reads all three poles.
    const struct
    {
        QLineEdit *field;
        double *pole;
        const char *name;
    } poles[] = {{ui->hostPole1, &host.pole1, "HOST POLE 1"},
                 {ui->hostPole2, &host.pole2, "HOST POLE 2"},
                 {ui->hostPole3, &host.pole3, "HOST POLE 3"}};
    // Every pole is parsed, so each bad field gets its mark, but a problem is written only while
    // none is held: the AOL's problem, or else the first bad pole's, is the one reported.
    for (const auto &p : poles) {
        *p.pole = eng::parseLineEdit(p.field, QStringLiteral("R"), Range::NonNegative, &ok);
        if (ok || !problem.isEmpty()) continue;
        bool readable = false;
        // The text is read again without the range: text that reads here failed only the
        // non-negative range, so it is called negative; text that fails here too is unreadable.
        eng::parseFieldText(p.field->text(), QStringLiteral("R"), &readable);
        problem = QLatin1String(p.name) +
                  (readable ? QStringLiteral(" is negative") : QStringLiteral(" is unreadable"));
    }
    return host;
}

namespace {

// One QCustomPlot graph per BodeGraph, drawn 3 pixels wide in the graph's own colour and dash
// style; the name is what the legend lists.
void drawGraphs(QCustomPlot *plot, const QVector<stab::BodeGraph> &graphs)
{
    QPen pen;
    pen.setWidth(3);
    for (const stab::BodeGraph &g : graphs) {
        QCPGraph *graph = plot->addGraph();
        // The closure marker repeats its key; keep its points in order.
        graph->setData(g.keys, g.values, true);
        graph->setName(g.name);
        pen.setColor(g.colour);
        pen.setStyle(g.style);
        graph->setPen(pen);
    }
}

} // namespace

void MainWindow::showBodeResult(const stab::BodeResult &r, bool plot)
{
    if (plot) {
        // Curves and details are replaced only for a drawn run; a run with plot false updates the
        // verdict and the figures and leaves the old curves standing.
        ui->GainPlot->clearGraphs();
        ui->PhasePlot->clearGraphs();
        for (const QString &line : r.details)
            ui->StabilityDetails->append(line);
    }

    ui->Stability->setStyleSheet(r.verdictStyle);
    ui->Stability->setText(r.verdict);

    // An empty refusal clears the tip.
    ui->Stability->setToolTip(r.refusal);

    ui->SlewRateStab->setText(number2String(r.slewRate) + QStringLiteral(" V/µs"));
    // Stored even when the loop was not analysed, so these members then hold whatever the result
    // carries.
    phaseMargin = r.phaseMargin;
    maxBW = r.maxBandwidth;
    QLabel *const figures[] = {ui->Fclosure, ui->MaxBW, ui->PhaseMargin, ui->RateClosure};
    if (!r.analysed()) {
        for (QLabel *label : figures)
            eng::setNoResult(label);
    } else {
        for (QLabel *label : figures)
            eng::setResultRed(label, false);
        setEngLabel(r.closureFrequency, ui->Fclosure, QStringLiteral("Hz"));
        setEngLabel(r.maxBandwidth, ui->MaxBW, QStringLiteral("Hz"));
        ui->PhaseMargin->setText(number2String(r.phaseMargin) + QStringLiteral("°"));
        ui->RateClosure->setText(number2String(r.rateOfClosure) + QStringLiteral(" dB/dec"));
    }

    if (!plot) return;
    drawGraphs(ui->GainPlot, r.gainGraphs);
    drawGraphs(ui->PhasePlot, r.phaseGraphs);
    // Only the top of the phase axis follows the result; its lower end stays where it was set.
    ui->PhasePlot->yAxis->setRangeUpper(r.phaseAxisUpper);
    drawBodePlots();
}

void MainWindow::drawBodePlots()
{
    // A loop that was not analysed leaves the plots empty, and an empty legend is a stray box.
    const bool legends = !ui->HidePhaseLegend->isChecked();
    // The one HidePhaseLegend box governs both legends.
    ui->PhasePlot->legend->setVisible(legends && ui->PhasePlot->graphCount() > 0);
    ui->GainPlot->legend->setVisible(legends && ui->GainPlot->graphCount() > 0);
    ui->GainPlot->replot();
    ui->PhasePlot->replot();
}

double MainWindow::plotCBodeData(bool plot)
{
    const amp part = findLinear(ui->AmpSelectorStab->currentText());
    // Cleared even when plot is false, and showBodeResult appends nothing then, so a run that does
    // not draw leaves the details box empty.
    ui->StabilityDetails->clear();
    stab::BodeInput in = readBodeInput(false);
    in.report = plot;
    const stab::BodeResult r = stab::capacitiveLoadBode(in, part);
    showBodeResult(r, plot);
    // The closure frequency is returned so that a caller can use it without reading the label.
    return r.closureFrequency;
}

double MainWindow::plotLBodeData(bool plot)
{
    const amp part = findLinear(ui->AmpSelectorStab->currentText());
    ui->StabilityDetails->clear();
    stab::BodeInput in = readBodeInput(false);
    in.report = plot;
    const stab::BodeResult r = stab::inductiveLoadBode(in, part);
    showBodeResult(r, plot);
    return r.closureFrequency;
}

// The composite variants return nothing; their closure frequency is only shown.
void MainWindow::plotCBodeDataComposite(bool plot)
{
    const amp part = findLinear(ui->AmpSelectorStab->currentText());
    ui->StabilityDetails->clear();
    stab::BodeInput in = readBodeInput(true);
    in.report = plot;
    showBodeResult(stab::compositeCapacitiveBode(in, part), plot);
}

void MainWindow::plotLBodeDataComposite(bool plot)
{
    const amp part = findLinear(ui->AmpSelectorStab->currentText());
    ui->StabilityDetails->clear();
    stab::BodeInput in = readBodeInput(true);
    in.report = plot;
    showBodeResult(stab::compositeInductiveBode(in, part), plot);
}

void MainWindow::determineCase()
{
    const bool composite = ui->compositeCheckBox->isChecked();
    // The host's fields count for a composite alone: else they keep no mark of an earlier reading.
    if (!composite)
        for (QLineEdit *field : {ui->hostAOL, ui->hostPole1, ui->hostPole2, ui->hostPole3})
            eng::setFieldMark(field, false);
    if (!ui->CloadButton->isChecked() && !ui->LloadButton->isChecked()) {
        // No load, no model: the plots show that nothing was analysed.
        drawBodePlots();
        return;
    }
    // The capacitive button is tested first, so it wins if both buttons report checked.
    if (ui->CloadButton->isChecked()) {
        if (composite)
            plotCBodeDataComposite(true);
        else
            plotCBodeData(true);
    } else if (ui->LloadButton->isChecked()) {
        if (composite)
            plotLBodeDataComposite(true);
        else
            plotLBodeData(true);
    }
}
