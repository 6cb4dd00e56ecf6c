// Stability page: the four Bode models read from the page, run in the engine and shown; the
// gain and phase plots, set up once; and the Auto - Compensate button's searches, run on the
// engine without drawing.
#include "stability/stabilitypage.h"

#include "catalog/partlists.h"
#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "pagekit/pagecontext.h"
#include "stability/bodegenerator.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBrowser>

amp StabilityPage::stabPart() const
{
    // Looked up by the selector's text on each call and returned by value, so each caller holds
    // its own amp.
    return ctx.parts().findLinear(ui->AmpSelectorStab->currentText());
}

// The same snapshot the searches use to save the circuit and, through setStabCircuitValues, to
// restore it.
stab::CircuitValues StabilityPage::stabCircuitValues() const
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

// Must mirror stabCircuitValues member for member, or guardedAutoSearch's restore leaves a member
// at its searched value.
void StabilityPage::setStabCircuitValues(const stab::CircuitValues &v)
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

stab::BodeInput StabilityPage::readBodeInput(bool composite)
{
    stab::BodeInput in;
    in.values = stabCircuitValues();
    in.compOption = CompOption;
    in.inverting = ui->StabInv->isChecked();
    in.phaseShiftComponents = phaseShiftComponents;
    // Only a composite loop reads the host fields.
    if (composite) in.host = readHost(in.hostProblem);
    return in;
}

// Read as fields so that an unreadable entry shows red. The gain may be any number of dB but
// must be there; an empty pole is a pole the host does not have.
stab::HostAmp StabilityPage::readHost(QString &problem)
{
    using eng::Range;
    stab::HostAmp host;
    bool ok = true;
    host.aolDb = eng::parseLineEdit(ui->hostAOL, QStringLiteral("R"), Range::Any, &ok);
    // Empty is tested first, so a cleared field reads as no host chosen, not as unreadable.
    if (ui->hostAOL->text().trimmed().isEmpty())
        problem = QStringLiteral("HOST AOL is empty: no host op-amp is chosen");
    else if (!ok)
        problem = QStringLiteral("HOST AOL is unreadable");
    const struct
    {
        QLineEdit *field;
        double *pole;
        const char *name;
    } poles[] = {{ui->hostPole1, &host.pole1, "HOST POLE 1"},
                 {ui->hostPole2, &host.pole2, "HOST POLE 2"},
                 {ui->hostPole3, &host.pole3, "HOST POLE 3"}};
    // All three poles are parsed and marked; only the first problem, the AOL's if it has one, is
    // reported.
    for (const auto &p : poles) {
        *p.pole = eng::parseLineEdit(p.field, QStringLiteral("R"), Range::NonNegative, &ok);
        if (ok || !problem.isEmpty()) continue;
        bool readable = false;
        // Parsed again without the range: readable text failed only for being negative.
        eng::parseFieldText(p.field->text(), QStringLiteral("R"), &readable);
        problem = QLatin1String(p.name) +
                  (readable ? QStringLiteral(" is negative") : QStringLiteral(" is unreadable"));
    }
    return host;
}

namespace {

// One graph per BodeGraph; setData's true flag tells QCustomPlot the keys are sorted already, so
// the given order is kept and not re-sorted.
void drawGraphs(KeptPlot *plot, const QVector<stab::BodeGraph> &graphs)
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

// Tick marks and their labels come from decadeTicks; subTicks is the number of sub-ticks spread
// evenly between two ticks. With 8 between 10 and 100, the gap of 90 splits into 9 steps of 10, so
// the sub-ticks fall at 20, 30 and so on up to 90.
QSharedPointer<QCPAxisTickerText> decadeTicker(int subTicks)
{
    const stab::DecadeTicks decades = stab::decadeTicks();
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    ticker->setTicks(decades.positions, decades.labels);
    ticker->setSubTickCount(subTicks);
    return ticker;
}

// The title in the plot's top row, made only once.
void setPlotTitle(KeptPlot *plot, const QString &text)
{
    QCPLayoutGrid *layout = plot->plotLayout();
    // If row 0, column 0 already holds a text element, only its text changes, so a second setup
    // does not stack titles.
    if (auto *title = qobject_cast<QCPTextElement *>(layout->element(0, 0))) {
        title->setText(text);
        return;
    }
    layout->insertRow(0);
    layout->addElement(0, 0, new QCPTextElement(plot, text));
}

// Appended by guardedAutoSearch after its refresh.
const char *const kNoBetterCompensation =
    "Auto - Compensate found no better compensation: the circuit is unchanged.";
const char *const kOnlyMarginal =
    "Auto - Compensate found no better compensation than a MARGINALLY STABLE one.";

} // namespace

void StabilityPage::showBodeResult(const stab::BodeResult &r, bool plot)
{
    if (plot) {
        ui->GainPlot->clearGraphs();
        ui->PhasePlot->clearGraphs();
        for (const QString &line : r.details)
            ui->StabilityDetails->append(line);
    }

    // Verdict, style, tip and slew rate are written on every run, drawn or not; the four figures
    // follow r.analysed().
    ui->Stability->setStyleSheet(r.verdictStyle);
    ui->Stability->setText(r.verdict);

    ui->Stability->setToolTip(r.refusal);

    ui->SlewRateStab->setText(eng::number2String(r.slewRate) + QStringLiteral(" V/µs"));
    phaseMargin = r.phaseMargin;
    maxBW = r.maxBandwidth;
    QLabel *const figures[] = {ui->Fclosure, ui->MaxBW, ui->PhaseMargin, ui->RateClosure};
    // A loop that was not analysed shows the placeholder in all four figure labels; an analysed
    // one first clears the red left by an earlier failure.
    if (!r.analysed()) {
        for (QLabel *label : figures)
            eng::setNoResult(label);
    } else {
        for (QLabel *label : figures)
            eng::setResultRed(label, false);
        eng::setEngLabel(r.closureFrequency, ui->Fclosure, QStringLiteral("Hz"));
        eng::setEngLabel(r.maxBandwidth, ui->MaxBW, QStringLiteral("Hz"));
        ui->PhaseMargin->setText(eng::number2String(r.phaseMargin) + QStringLiteral("°"));
        ui->RateClosure->setText(eng::number2String(r.rateOfClosure) + QStringLiteral(" dB/dec"));
    }

    // A run without drawing stops here, leaving the plots as they were.
    if (!plot) return;
    drawGraphs(ui->GainPlot, r.gainGraphs);
    drawGraphs(ui->PhasePlot, r.phaseGraphs);
    ui->PhasePlot->yAxis->setRangeUpper(r.phaseAxisUpper);
    drawBodePlots();
}

void StabilityPage::drawBodePlots()
{
    // A loop that was not analysed leaves the plots empty, and an empty legend is a stray box.
    const bool legends = !ui->HidePhaseLegend->isChecked();
    // A legend is shown only if the box is unchecked and its plot holds a graph.
    ui->PhasePlot->legend->setVisible(legends && ui->PhasePlot->graphCount() > 0);
    ui->GainPlot->legend->setVisible(legends && ui->GainPlot->graphCount() > 0);
    ui->GainPlot->replot();
    ui->PhasePlot->replot();
}

double StabilityPage::plotCBodeData(bool plot)
{
    const amp part = stabPart();
    // Cleared even for a run that does not draw, which then appends nothing.
    ui->StabilityDetails->clear();
    stab::BodeInput in = readBodeInput(false);
    in.report = plot;
    const stab::BodeResult r = stab::capacitiveLoadBode(in, part);
    showBodeResult(r, plot);
    return r.closureFrequency;
}

double StabilityPage::plotLBodeData(bool plot)
{
    const amp part = stabPart();
    ui->StabilityDetails->clear();
    stab::BodeInput in = readBodeInput(false);
    in.report = plot;
    const stab::BodeResult r = stab::inductiveLoadBode(in, part);
    showBodeResult(r, plot);
    return r.closureFrequency;
}

void StabilityPage::plotCBodeDataComposite(bool plot)
{
    const amp part = stabPart();
    ui->StabilityDetails->clear();
    stab::BodeInput in = readBodeInput(true);
    in.report = plot;
    showBodeResult(stab::compositeCapacitiveBode(in, part), plot);
}

void StabilityPage::plotLBodeDataComposite(bool plot)
{
    const amp part = stabPart();
    ui->StabilityDetails->clear();
    stab::BodeInput in = readBodeInput(true);
    in.report = plot;
    showBodeResult(stab::compositeInductiveBode(in, part), plot);
}

void StabilityPage::determineCase()
{
    const bool composite = ui->compositeCheckBox->isChecked();
    // The host's fields count for a composite alone: else they keep no mark of an earlier reading.
    if (!composite)
        for (QLineEdit *field : {ui->hostAOL, ui->hostPole1, ui->hostPole2, ui->hostPole3})
            eng::setFieldMark(field, false);
    // With neither load the models are not run; the plots only get their legends set and are
    // replotted.
    if (!ui->CloadButton->isChecked() && !ui->LloadButton->isChecked()) {
        // No load, no model: the plots show that nothing was analysed.
        drawBodePlots();
        return;
    }
    // Capacitive is tested first and wins when both buttons are checked.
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

void StabilityPage::setupBodePlot()
{
    KeptPlot *gain = ui->GainPlot;
    KeptPlot *phase = ui->PhasePlot;

    for (KeptPlot *plot : {gain, phase}) {
        // Legends start visible; drawBodePlots hides them later while a plot is empty.
        plot->legend->setVisible(true);
        plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
        plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
        // Decade ticks with 2..9 between them, on the sub-grid.
        plot->xAxis->setTicker(decadeTicker(8));
        plot->xAxis->grid()->setSubGridVisible(true);
        // The phase components fill every corner of the short axis rect.
        plot->keepLegend();
        // Nothing draws on the top layer (a selection rectangle would): one buffer to clear and
        // to copy at each drawing, not two.
        plot->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    }
    plotview::lineUpKeyAxes({gain, phase});
    plotview::setTickSteps(gain->yAxis, {20, 40, 80}, 1);
    plotview::setTickSteps(phase->yAxis, {45, 90, 180}, 2);
    gain->yAxis->setLabel(QStringLiteral("Gain [dB]"));
    phase->yAxis->setLabel(QStringLiteral("Phase Shift [°]"));
    setPlotTitle(gain, QStringLiteral("Bode Plot - Gain"));
    setPlotTitle(phase, QStringLiteral("Bode Plot - Phase"));

    QPen gridPen(QColor(128, 128, 128), 1, Qt::DotLine);
    for (KeptPlot *plot : {gain, phase}) {
        plot->xAxis->grid()->setSubGridPen(gridPen);
        plot->xAxis->grid()->setPen(gridPen);
        plot->yAxis->grid()->setPen(gridPen);
    }

    // The empty first entry stands for no host: choosing it clears the host fields.
    QStringList hosts{QString()};
    // Entry k of the combo is host k - 1 of hostVector, after the empty entry.
    for (const amp &host : qAsConst(ctx.parts().hostVector))
        hosts << host.getAmpName();
    {
        // While the blocker lives the combo's signals are held back, so clearing and filling it
        // calls no slot.
        const QSignalBlocker blocker(ui->hostSelector);
        ui->hostSelector->clear();
        ui->hostSelector->insertItems(0, hosts);
        ui->hostSelector->setCurrentIndex(0);
    }

    gain->legend->setVisible(true);
    phase->legend->setVisible(true);
    // Both plots start at 1 Hz to 100 MHz, with -20 to 140 dB of gain and -180 to 180 degrees of
    // phase.
    gain->xAxis->setRange(1, 1e8);
    gain->yAxis->setRange(-20, 140);
    phase->xAxis->setRange(1, 1e8);
    phase->yAxis->setRange(-180, 180);
}

void StabilityPage::autoStabilize()
{
    // With no load chosen nothing is searched, and the cursor, the circuit and the page are left
    // alone.
    if (!ui->CloadButton->isChecked() && !ui->LloadButton->isChecked()) return;
    guardedAutoSearch([this] {
        const bool inverting = ui->StabInv->isChecked();
        const bool composite = ui->compositeCheckBox->isChecked();
        // Four cases: capacitive alone, capacitive composite, inductive alone, inductive
        // composite. In each composite case the power stage is searched first and its own result
        // is ignored; only the composite search's answer goes back to the guard.
        if (ui->CloadButton->isChecked() && !composite)
            return runAutoSearch(stab::LoopKind::Capacitive);
        if (ui->CloadButton->isChecked()) {
            // The power stage is compensated as a non-inverting stage, the host in the
            // configuration the user chose. The final refresh draws what the toggles would.
            {
                // readBodeInput takes the input mode from StabInv, so clearing it makes this
                // search non-inverting; the blockers keep these toggles from reaching their slots,
                // and the user's choice is put back before the composite search reads it.
                const QSignalBlocker blockInv(ui->StabInv), blockNon(ui->StabNon);
                ui->StabNon->setChecked(true);
                ui->StabInv->setChecked(false);
                runAutoSearch(stab::LoopKind::Capacitive);
                ui->StabNon->setChecked(!inverting);
                ui->StabInv->setChecked(inverting);
            }
            return runAutoSearch(stab::LoopKind::CompositeCapacitive);
        }
        // The inductive power stage is searched with the input the user chose.
        if (!composite) return runAutoSearch(stab::LoopKind::Inductive);
        runAutoSearch(stab::LoopKind::Inductive);
        return runAutoSearch(stab::LoopKind::CompositeInductive);
    });
}

void StabilityPage::autoC()
{
    // These single searches run the given loop whatever the page shows, but the guard judges them
    // by the verdict of the loop the page shows.
    guardedAutoSearch([this] { return runAutoSearch(stab::LoopKind::Capacitive); });
}

void StabilityPage::autoL()
{
    guardedAutoSearch([this] { return runAutoSearch(stab::LoopKind::Inductive); });
}

void StabilityPage::autoCcomposite()
{
    guardedAutoSearch([this] { return runAutoSearch(stab::LoopKind::CompositeCapacitive); });
}

void StabilityPage::autoLcomposite()
{
    guardedAutoSearch([this] { return runAutoSearch(stab::LoopKind::CompositeInductive); });
}

stab::LoopKind StabilityPage::shownLoopKind() const
{
    const bool composite = ui->compositeCheckBox->isChecked();
    // Any state without the capacitive button, no load included, maps to an inductive kind.
    if (ui->CloadButton->isChecked())
        return composite ? stab::LoopKind::CompositeCapacitive : stab::LoopKind::Capacitive;
    return composite ? stab::LoopKind::CompositeInductive : stab::LoopKind::Inductive;
}

QString StabilityPage::shownVerdict()
{
    const stab::LoopKind kind = shownLoopKind();
    const bool composite =
        kind == stab::LoopKind::CompositeCapacitive || kind == stab::LoopKind::CompositeInductive;
    // Reads the host fields for a composite, as a drawn run does, but asks for no report and keeps
    // only the verdict.
    stab::BodeInput in = readBodeInput(composite);
    in.report = false;
    return stab::runLoop(kind, in, stabPart()).verdict;
}

// A search may only improve the circuit: when its last search accepts nothing, or the loop the
// page shows ends with a worse verdict than it started with, the values, the option and the
// slider are put back.
void StabilityPage::guardedAutoSearch(const std::function<bool()> &searches)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the search holds the event loop.
    QApplication::processEvents();

    // Everything a search may change is saved: the values, the option, the slider and the rank of
    // the verdict shown now.
    const stab::CircuitValues startValues = stabCircuitValues();
    const int startOption = CompOption;
    const int startSlider = ui->StabSlider->value();
    const int startRank = stab::verdictRank(shownVerdict());

    const bool accepted = searches();
    const QString verdict = shownVerdict();
    // A lower rank is worse; an equal rank counts as no loss.
    const bool worse = stab::verdictRank(verdict) < startRank;
    if (!accepted || worse) {
        setStabCircuitValues(startValues);
        CompOption = startOption;
        ui->StabSlider->setValue(startSlider);
    }
    // Runs whatever the outcome, so the page shows the kept or the restored circuit; the notes are
    // appended after it so that they come after what it writes.
    refreshStab();
    // A failed or worse search gets the no-better note, an accepted MARGINALLY STABLE result the
    // other note, and any other result none.
    if (!accepted || worse)
        ui->StabilityDetails->append(QString::fromLatin1(kNoBetterCompensation));
    else if (verdict == QLatin1String("MARGINALLY STABLE"))
        ui->StabilityDetails->append(QString::fromLatin1(kOnlyMarginal));

    // Pairs with the override cursor set at the start.
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}

bool StabilityPage::runAutoSearch(stab::LoopKind kind)
{
    const bool composite =
        kind == stab::LoopKind::CompositeCapacitive || kind == stab::LoopKind::CompositeInductive;
    const amp part = stabPart();
    // The search starts from the page's present values and slider position.
    const stab::AutoCompResult found =
        stab::autoCompensate(kind, readBodeInput(composite), part, ui->StabSlider->value());

    // The found slider, values and option are applied whether or not the search accepted them;
    // guardedAutoSearch decides whether they stay.
    ui->StabSlider->setValue(found.sliderValue);
    setStabCircuitValues(found.values);
    // A composite search leaves CompOption alone.
    if (!composite) CompOption = found.compOption;
    return found.accepted;
}
