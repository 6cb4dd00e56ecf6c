// The stability models in the window: plot set-up, the four models drawing and not drawing,
// the automatic compensation, the R-C calculators and the Bode plot generator page.
#include "app/window.h"
#include "layout/plotview.h"
#include "stability/bodemodel.h"
#include "values/engvalues.h"
#include "stability/stabilitypage.h"
#include "ui_mainwindow.h"
#include "plotcheck.h"
#include "windowtest.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextBrowser>
#include <QTest>
#include <qcustomplot.h>

#include <cmath>
#include <memory>

namespace {

// Collects every graph name in plot index order, so one comparison checks both which curves exist
// and the order they were added in; a plot with no graphs gives an empty list.
QStringList graphNames(QCustomPlot *plot)
{
    QStringList names;
    for (int i = 0; i < plot->graphCount(); ++i)
        names << plot->graph(i)->name();
    return names;
}

// Linear search that returns the first graph carrying the name, or nullptr when none does; callers
// that dereference the result at once depend on the name being present.
QCPGraph *graphNamed(QCustomPlot *plot, const QString &name)
{
    for (int i = 0; i < plot->graphCount(); ++i)
        if (plot->graph(i)->name() == name) return plot->graph(i);
    return nullptr;
}

// The title is taken to be the text element in the top-left cell of the plot layout; if that cell
// holds something else, the cast yields nullptr and an empty string comes back, so a title
// comparison fails instead of dereferencing a wrong type.
QString titleOf(QCustomPlot *plot)
{
    auto *title = qobject_cast<QCPTextElement *>(plot->plotLayout()->element(0, 0));
    return title ? title->text() : QString();
}

// A field counts as red only when its palette text colour is exactly Qt::red; a colour set through
// a style sheet would not be seen here.
bool isRed(QLineEdit *edit)
{
    return edit->palette().color(QPalette::Text) == QColor(Qt::red);
}

// Labels are flagged through their style sheet instead, by a plain substring test, so a sheet such
// as "QLabel { color : red; }" counts.
bool isRed(QLabel *label)
{
    return label->styleSheet().contains(QLatin1String("red"));
}

// The result labels of the page that a refused loop empties.
QList<QLabel *> loopFigures(Ui_MainWindow *ui)
{
    // Closure frequency, maximum bandwidth, phase margin and closure rate, in that order.
    return {ui->Fclosure, ui->MaxBW, ui->PhaseMargin, ui->RateClosure};
}

// Asserts the whole refused state at once: the verdict in red, each loop figure replaced by an em
// dash in red, the same reason shown as the details text and as the verdict's tooltip, and both
// Bode plots emptied with their legends hidden. Being a void helper, a failed check returns from
// here only; the calling test carries on after it.
void checkNotAnalysed(Ui_MainWindow *ui, const QString &why)
{
    QCOMPARE(ui->Stability->text(), QStringLiteral("NOT ANALYSED"));
    QVERIFY(isRed(ui->Stability));
    for (QLabel *label : loopFigures(ui)) {
        QCOMPARE(label->text(), QString::fromUtf8("\u2014"));
        QVERIFY2(isRed(label), qPrintable(label->objectName()));
    }
    QCOMPARE(ui->StabilityDetails->toPlainText(), why);
    QCOMPARE(ui->Stability->toolTip(), why);
    QCOMPARE(ui->GainPlot->graphCount(), 0);
    QCOMPARE(ui->PhasePlot->graphCount(), 0);
    QVERIFY(!ui->GainPlot->legend->visible() && !ui->PhasePlot->legend->visible());
}

// The composite examples of the automatic compensation: LX27 driving C_LOAD with an OP37 host.
void setUpCompositeExample(StabilityPage *stabPage, Ui_MainWindow *ui, bool inverting = false,
                           const QString &cLoad = QStringLiteral("1u"),
                           const QString &hostCfb = QStringLiteral("100p"))
{
    // Load type, polarity and the composite box are set first, then the host. The host is looked
    // up by name: index 0 is the empty "no host" entry and -1 means the list lacks OP37, so both
    // are rejected.
    ui->CloadButton->setChecked(true);
    (inverting ? ui->StabInv : ui->StabNon)->setChecked(true);
    ui->compositeCheckBox->setChecked(true);
    const int host = ui->hostSelector->findText(QStringLiteral("OP37"));
    QVERIFY(host > 0);
    ui->hostSelector->setCurrentIndex(host);
    // setCurrentIndex alone never emits activated, which Qt sends only for user choices, so the
    // signal is raised by hand to run whatever the page connects to a host choice.
    emit ui->hostSelector->activated(host);
    // Members are written directly, bypassing any field, so nothing takes effect until the single
    // refreshStab below.
    stabPage->CLoadStab = cLoad;
    stabPage->compCfb = hostCfb;
    stabPage->refreshStab();
}

} // namespace

// init() builds a fresh main window for every slot and cleanup() destroys it, so settings, flags
// and drawings from one test cannot reach the next.
class TestStabWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bodePlotSetup();
    void defaultDesignCapacitiveLoad();
    void quietRunKeepsGraphs();
    void modelChoice_data();
    void modelChoice();
    void noLoadButtonRunsNothing();
    void closedLoopViewAndLegends();
    void compositeHostFields();
    void unanalysedLoops_data();
    void unanalysedLoops();
    void autoCompensateNeverWorsens();
    void autoCompensateSaysWhenOnlyMarginal();
    void autoCompensateCapacitiveLoad();
    void autoCompensateCompositeRestoresInverting();
    void calculatorDefaults();
    void calculatorFieldsRecompute_data();
    void calculatorFieldsRecompute();
    void calculatorsWithoutResult_data();
    void calculatorsWithoutResult();
    void bodeGeneratorRefreshAndSave();
    void lastDecadeLabelShows();
    void legendsClearOfCurves_data();
    void legendsClearOfCurves();

private:
    // Owns the window under test; ui and stabPage point into it and are stale between cleanup and
    // the next init.
    std::unique_ptr<Window> w;
    Ui_MainWindow *ui = nullptr;
    StabilityPage *stabPage = nullptr;
};

void TestStabWindow::initTestCase()
{
    // Runs once, before any window is made, and so applies to every slot that follows.
    windowtest::failOnUnboundSlots();
}

void TestStabWindow::init()
{
    w = makeMainWindow();
    ui = w->ui;
    stabPage = w->findChild<StabilityPage *>();
    // setCurrentText on a non-editable combo box picks the matching item or leaves the selection
    // unchanged, so the comparison confirms that LX27 is really in the part list.
    ui->AmpSelectorStab->setCurrentText(QStringLiteral("LX27"));
    QCOMPARE(ui->AmpSelectorStab->currentText(), QStringLiteral("LX27"));
}

void TestStabWindow::cleanup()
{
    // Deleting the window here also invalidates ui and stabPage until init runs again.
    w.reset();
}

// Checks the plots as the constructor leaves them, before any refresh has drawn a model.
void TestStabWindow::bodePlotSetup()
{
    QCOMPARE(titleOf(ui->GainPlot), QStringLiteral("Bode Plot - Gain"));
    QCOMPARE(titleOf(ui->PhasePlot), QStringLiteral("Bode Plot - Phase"));
    for (QCustomPlot *plot : {ui->GainPlot, ui->PhasePlot}) {
        QCOMPARE(plot->xAxis->scaleType(), QCPAxis::stLogarithmic);
        QCOMPARE(plot->xAxis->label(), QStringLiteral("Frequency [Hz]"));
        // The frequency axis covers eight decades, 1 Hz to 100 MHz, and its text ticker maps each
        // decade value to a label such as 1e3 to "1k".
        QCOMPARE(plot->xAxis->range().lower, 1.0);
        QCOMPARE(plot->xAxis->range().upper, 1e8);
        auto ticker = plot->xAxis->ticker().dynamicCast<QCPAxisTickerText>();
        QVERIFY(ticker);
        QCOMPARE(ticker->ticks().value(1e3), QStringLiteral("1k"));
        QCOMPARE(ticker->ticks().value(1e8), QStringLiteral("100M"));
        // Sub-ticks are spaced evenly in axis values between two ticks, so 8 of them give 20, 30 …
        // 90 between 10 and 100.
        QCOMPARE(ticker->subTickCount(), 8);
        QVERIFY(plot->xAxis->grid()->subGridVisible());
        QVERIFY(plot->legend->visible());
    }
    QCOMPARE(ui->GainPlot->yAxis->label(), QStringLiteral("Gain [dB]"));
    QCOMPARE(ui->PhasePlot->yAxis->label(), QString::fromUtf8("Phase Shift [°]"));
    QCOMPARE(ui->GainPlot->yAxis->range().lower, -20.0);
    QCOMPARE(ui->GainPlot->yAxis->range().upper, 140.0);
    // Only the lower phase limit is fixed here; each model sets the upper one, 135° for the
    // capacitive load, 45° for the closed loop view, 90° for the inductive load.
    QCOMPARE(ui->PhasePlot->yAxis->range().lower, -180.0);
    auto gainTicker = ui->GainPlot->yAxis->ticker().dynamicCast<ApartTicker>();
    auto phaseTicker = ui->PhasePlot->yAxis->ticker().dynamicCast<ApartTicker>();
    QVERIFY(gainTicker && phaseTicker);
    QCOMPARE(gainTicker->steps().first(), 20.0);
    QCOMPARE(phaseTicker->steps().first(), 45.0);

    // An empty entry for "no host", then every host in list order.
    QCOMPARE(ui->hostSelector->count(), w->partLists.hostVector.size() + 1);
    QCOMPARE(ui->hostSelector->itemText(0), QString());
    QCOMPARE(ui->hostSelector->itemText(1), w->partLists.hostVector.first().getAmpName());
    QCOMPARE(ui->hostSelector->currentIndex(), 0);
    QCOMPARE(stabPage->RgStab, QStringLiteral("20k"));
    QCOMPARE(stabPage->RgStabL, QStringLiteral("1k"));
    // Building the window leaves the design unmodified; the next test shows that a refresh marks
    // it modified.
    QVERIFY(!w->designModified);
}

void TestStabWindow::defaultDesignCapacitiveLoad()
{
    QVERIFY(ui->CloadButton->isChecked());
    QVERIFY(ui->StabInv->isChecked());
    QVERIFY(!ui->compositeCheckBox->isChecked());
    // The default design is a capacitive load, inverting, without a host; refreshing it is enough
    // to set designModified.
    stabPage->refreshStab();
    QVERIFY(w->designModified);

    // The order is part of the contract: later checks read graph(0) and graph(3) by index.
    QCOMPARE(graphNames(ui->GainPlot), (QStringList{"Open Loop Gain w/ C_LOAD", "1/Beta",
                                                    "Signal at C_LOAD", "Closure Frequency"}));
    QCOMPARE(graphNames(ui->PhasePlot),
             (QStringList{"Closure Frequency", "Pole 1", "Pole 2", "Pole 3", "Open Loop Phase"}));
    QCOMPARE(ui->GainPlot->legend->itemCount(), 4);
    QCOMPARE(ui->PhasePlot->legend->itemCount(), 5);
    // The open-loop gain curve holds 128 frequency points, drawn in a 3 px blue pen.
    QCOMPARE(ui->GainPlot->graph(0)->dataCount(), 128);
    QCOMPARE(ui->GainPlot->graph(0)->pen().width(), 3);
    QCOMPARE(ui->GainPlot->graph(0)->pen().color(), QColor(0, 0, 255));
    QCOMPARE(graphNamed(ui->GainPlot, "Signal at C_LOAD")->pen().style(), Qt::DotLine);
    QCOMPARE(graphNamed(ui->PhasePlot, "Closure Frequency")->pen().style(), Qt::DashLine);
    QCOMPARE(ui->PhasePlot->yAxis->range().upper, 135.0);
    QCOMPARE(ui->phaseButton->text(), QStringLiteral("View Phase Shift"));

    // The labels show what the engine finds for LX27, option 0, with the page's defaults.
    stab::BodeInput in;
    const stab::BodeResult r = stab::capacitiveLoadBode(in, w->partLists.findLinear("LX27"));
    QCOMPARE(ui->Stability->text(), r.verdict);
    QCOMPARE(ui->Stability->text(), QStringLiteral("STABLE"));
    QCOMPARE(ui->Stability->styleSheet(), QStringLiteral("QLabel { color : green; }"));
    QCOMPARE(ui->Stability->font().family(), QStringLiteral("Agency FB"));
    // Twice the body's size, as the form's 20 pt over its 10 pt body.
    QCOMPARE(ui->Stability->font().pointSizeF(), 2 * QApplication::font().pointSizeF());
    QCOMPARE(ui->SlewRateStab->text(), QString::fromUtf8("30 V/µs"));
    QCOMPARE(ui->PhaseMargin->text(), eng::number2String(r.phaseMargin) + QString::fromUtf8("°"));
    QCOMPARE(ui->RateClosure->text(), QStringLiteral("20 dB/dec"));
    QVERIFY(ui->Fclosure->text().endsWith("Hz"));
    QCOMPARE(stabPage->phaseMargin, r.phaseMargin);
    QCOMPARE(stabPage->maxBW, r.maxBandwidth);
    // Thirteen text lines, plus one empty block for each of the two lines that start with a
    // newline.
    QCOMPARE(ui->StabilityDetails->document()->blockCount(), 13 + 2); // two lines open with \n
    QVERIFY(ui->StabilityDetails->toPlainText().startsWith(
        QString::fromUtf8("Total Output Impedance:\t40 Ω")));
}

void TestStabWindow::quietRunKeepsGraphs()
{
    // With true, the run draws the plots and returns the closure frequency, which is also the key
    // of the first point of graph 3, the Closure Frequency marker.
    const double fc = stabPage->plotCBodeData(true);
    QCOMPARE(fc, ui->GainPlot->graph(3)->data()->at(0)->key);
    const QString marginBefore = ui->PhaseMargin->text();
    const double keyBefore = ui->GainPlot->graph(3)->data()->at(0)->key;

    stabPage->CLoadStab = QStringLiteral("1u"); // 40 Ω output: a pole at 3.98 kHz
    // With false, the run only computes: it returns the new, lower closure frequency, empties the
    // details and updates the labels and members, yet leaves the four graphs holding the old
    // drawing.
    const double quietFc = stabPage->plotCBodeData(false);
    QVERIFY(quietFc < fc);
    QVERIFY(ui->StabilityDetails->toPlainText().isEmpty());
    QCOMPARE(ui->GainPlot->graphCount(), 4);
    QCOMPARE(ui->GainPlot->graph(3)->data()->at(0)->key, keyBefore); // the old drawing
    QVERIFY(ui->PhaseMargin->text() != marginBefore);
    // The larger load pulls the margin under 45°, and the verdict turns red along with it.
    QCOMPARE(ui->Stability->text(), QStringLiteral("UNSTABLE"));
    QCOMPARE(ui->Stability->styleSheet(), QStringLiteral("QLabel { color : red; }"));
    QVERIFY(stabPage->phaseMargin < 45);
}

// Four rows for the two load types, each with and without a host; each row gives the expected
// first gain curve and the opening words of the details.
void TestStabWindow::modelChoice_data()
{
    QTest::addColumn<bool>("inductive");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<QString>("firstGain");
    QTest::addColumn<QString>("firstDetail");

    QTest::newRow("capacitive") << false << false << "Open Loop Gain w/ C_LOAD"
                                << "Total Output Impedance:";
    QTest::newRow("composite capacitive") << false << true << "Composite Open Loop Gain"
                                          << "Total Output Impedance:";
    QTest::newRow("inductive") << true << false << "Open Loop Gain"
                               << "Transconductance:";
    QTest::newRow("composite inductive") << true << true << "Composite Open Loop Gain"
                                         << "Transconductance:";
}

void TestStabWindow::modelChoice()
{
    QFETCH(bool, inductive);
    QFETCH(bool, composite);
    QFETCH(QString, firstGain);
    QFETCH(QString, firstDetail);
    (inductive ? ui->LloadButton : ui->CloadButton)->setChecked(true);
    ui->compositeCheckBox->setChecked(composite);
    // Index 1 is the first real host; activated is not emitted, so the composite rows read the
    // four host figures typed below.
    ui->hostSelector->setCurrentIndex(1);
    ui->hostAOL->setText("100");
    ui->hostPole1->setText("10");
    ui->hostPole2->setText("5MEG");
    ui->hostPole3->setText("20MEG");
    stabPage->refreshStab();
    QCOMPARE(ui->GainPlot->graph(0)->name(), firstGain);
    QVERIFY(ui->StabilityDetails->toPlainText().startsWith(firstDetail));
    // The rows cover different models, so the margin is only required to be finite and at most
    // 180°.
    QVERIFY(std::isfinite(stabPage->phaseMargin));
    QVERIFY(stabPage->phaseMargin <= 180);
    QVERIFY(!ui->Stability->text().isEmpty());
}

void TestStabWindow::noLoadButtonRunsNothing()
{
    stabPage->refreshStab();
    const QString verdict = ui->PhaseMargin->text();
    // A checked radio button that is auto-exclusive cannot be unchecked by setChecked(false), so
    // exclusivity is turned off first to leave neither load type chosen.
    ui->CloadButton->setAutoExclusive(false);
    ui->CloadButton->setChecked(false);
    QVERIFY(!ui->LloadButton->isChecked());
    // A larger load that would change the margin if a model ran.
    stabPage->CLoadStab = QStringLiteral("1u"); // 40 Ω output: a pole at 3.98 kHz
    stabPage->refreshStab();
    // With no load type chosen, refreshStab still empties the details but draws nothing and
    // updates no figures: the old margin and the four old graphs remain.
    QCOMPARE(ui->PhaseMargin->text(), verdict);
    QCOMPARE(ui->GainPlot->graphCount(), 4);
    QVERIFY(ui->StabilityDetails->toPlainText().isEmpty());
}

void TestStabWindow::closedLoopViewAndLegends()
{
    // Switching off the phase components gives the closed loop view, and HidePhaseLegend hides the
    // legends of both plots, the gain plot included.
    stabPage->phaseShiftComponents = false;
    ui->HidePhaseLegend->setChecked(true);
    stabPage->refreshStab();
    QCOMPARE(graphNames(ui->PhasePlot),
             (QStringList{"Closure Frequency", "Closed Loop Phase", "Closed * 10", "Closed * 100",
                          "Closed * 1000", "Open Loop Phase"}));
    QCOMPARE(ui->PhasePlot->yAxis->range().upper, 45.0);
    QCOMPARE(ui->PhasePlot->yAxis->range().lower, -180.0);
    // The button text offers the other view: "View Phase Components" here, "View Phase Shift" in
    // the default view.
    QCOMPARE(ui->phaseButton->text(), QStringLiteral("View Phase Components"));
    QVERIFY(!ui->PhasePlot->legend->visible());
    QVERIFY(!ui->GainPlot->legend->visible());

    // The inductive model in the same view adds no closed-loop multiples, only the voltage and
    // current curves, with the phase axis topping out at 90°.
    ui->LloadButton->setChecked(true);
    stabPage->refreshStab();
    QCOMPARE(ui->PhasePlot->yAxis->range().upper, 90.0);
    QCOMPARE(graphNames(ui->PhasePlot),
             (QStringList{"Closure Frequency", "V Out", "I Out", "Open Loop Phase"}));
}

void TestStabWindow::compositeHostFields()
{
    // With the composite box ticked and the empty host entry still selected, the host fields are
    // empty and the page refuses to analyse, leaving the margin NaN.
    ui->compositeCheckBox->setChecked(true);
    // No host chosen: empty fields, nothing to analyse.
    stabPage->refreshStab();
    checkNotAnalysed(ui, "HOST AOL is empty: no host op-amp is chosen");
    QVERIFY(std::isnan(stabPage->phaseMargin));

    ui->hostAOL->setText("abc");
    stabPage->refreshStab();
    QVERIFY(isRed(ui->hostAOL));
    // Each bad host field is painted red and named as the reason for the refusal.
    checkNotAnalysed(ui, "HOST AOL is unreadable");
    ui->hostAOL->setText("100");
    ui->hostPole1->setText("-10");
    stabPage->refreshStab();
    // Once AOL reads correctly its red goes away, and the refusal now names pole 1 instead.
    QVERIFY(!isRed(ui->hostAOL));
    QVERIFY(isRed(ui->hostPole1));
    checkNotAnalysed(ui, "HOST POLE 1 is negative");

    const int host = ui->hostSelector->findText(QStringLiteral("OP37"));
    ui->hostSelector->setCurrentIndex(host);
    emit ui->hostSelector->activated(host);
    // contains("STABLE") also matches "UNSTABLE" and "MARGINALLY STABLE": the check is only that
    // an analysis was made, with black figures and drawn graphs.
    QVERIFY(ui->Stability->text().contains("STABLE"));
    QVERIFY(std::isfinite(stabPage->phaseMargin));
    for (QLabel *label : loopFigures(ui))
        QVERIFY(!isRed(label));
    QVERIFY(ui->GainPlot->graphCount() > 0);
}

// Each row names a page member, the text to put in it and the reason expected. "-" reads as
// unreadable, while "short" and "0" read as values that make the loop unbounded; R_S rows use the
// inductive model and the R_IN and R_ISO rows the capacitive one.
void TestStabWindow::unanalysedLoops_data()
{
    QTest::addColumn<bool>("inductive");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");

    QTest::newRow("R_S short") << true << "RsL"
                               << "short"
                               << "R_S is short: the transconductance is unbounded";
    QTest::newRow("R_S 0") << true << "RsL"
                           << "0"
                           << "R_S is 0: the transconductance is unbounded";
    QTest::newRow("R_S abc") << true << "RsL"
                             << "abc"
                             << "R_S is unreadable";
    QTest::newRow("R_IN abc") << false << "RinC"
                              << "abc"
                              << "R_IN is unreadable";
    QTest::newRow("R_IN 0") << false << "RinC"
                            << "0"
                            << "R_IN is 0: 1/ß is unbounded";
    QTest::newRow("R_IN dash") << false << "RinC"
                               << "-"
                               << "R_IN is unreadable";
    QTest::newRow("R_IN short") << false << "RinC"
                                << "short"
                                << "R_IN is short: 1/ß is unbounded";
    QTest::newRow("R_ISO -10") << false << "RisoC"
                               << "-10"
                               << "R_ISO is negative";
}

void TestStabWindow::unanalysedLoops()
{
    QFETCH(bool, inductive);
    QFETCH(QString, member);
    QFETCH(QString, text);
    QFETCH(QString, why);

    (inductive ? ui->LloadButton : ui->CloadButton)->setChecked(true);
    stabPage->refreshStab();
    QVERIFY(ui->Stability->text().contains("STABLE"));
    // Any member name other than the first two falls through to RisoC.
    QString *value = member == "RsL"    ? &stabPage->RsL
                     : member == "RinC" ? &stabPage->RinC
                                        : &stabPage->RisoC;
    // The member's working value is kept so that the recovery can be checked afterwards.
    const QString typed = *value;
    *value = text;
    stabPage->refreshStab();
    checkNotAnalysed(ui, why);
    // A refused loop leaves both the margin and the maximum bandwidth NaN, not the figures of the
    // previous run.
    QVERIFY(std::isnan(stabPage->phaseMargin) && std::isnan(stabPage->maxBW));

    // A usable value again: figures in black, the plots drawn.
    *value = typed;
    stabPage->refreshStab();
    QVERIFY(ui->Stability->text().contains("STABLE"));
    for (QLabel *label : loopFigures(ui))
        QVERIFY(!isRed(label));
    QVERIFY(ui->GainPlot->graphCount() > 0);
    // Recovery also clears the verdict's tooltip, which a refusal had filled with the reason.
    QVERIFY(ui->Stability->toolTip().isEmpty());
}

void TestStabWindow::autoCompensateNeverWorsens()
{
    // 42° of margin, but a 40 dB/decade closure.
    setUpCompositeExample(stabPage, ui);
    // The verdict weighs the closure rate as well as the margin, so 42° still gives UNSTABLE here.
    QCOMPARE(ui->Stability->text(), QStringLiteral("UNSTABLE"));
    QCOMPARE(ui->PhaseMargin->text(), QString::fromUtf8("42.4°"));
    QVERIFY2(std::fabs(stabPage->phaseMargin - 42) < 1,
             qPrintable(QString::number(stabPage->phaseMargin)));
    // Circuit values, option and margin are snapshotted so the search can be shown to change none
    // of them when it finds nothing better.
    const stab::CircuitValues before = stabPage->stabCircuitValues();
    const int option = stabPage->CompOption;
    const double margin = stabPage->phaseMargin;

    stabPage->autoStabilize();
    // Any wait cursor the search pushes must be popped again, on this path where it gives up as on
    // the others.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(stabPage->stabCircuitValues() == before);
    QCOMPARE(stabPage->compCfb, QStringLiteral("100p"));
    QCOMPARE(stabPage->CompOption, option);
    QCOMPARE(ui->StabSlider->value(), 2);
    QCOMPARE(ui->Stability->text(), QStringLiteral("UNSTABLE"));
    // An exact comparison: the circuit is left as it was, so the margin is recomputed to the same
    // value.
    QCOMPARE(stabPage->phaseMargin, margin);
    QVERIFY(ui->StabNon->isChecked());
    QVERIFY(ui->StabilityDetails->toPlainText().endsWith(
        "Auto - Compensate found no better compensation: the circuit is unchanged."));
}

void TestStabWindow::autoCompensateCapacitiveLoad()
{
    stabPage->CLoadStab = QStringLiteral("1u"); // 40 Ω output: a pole at 3.98 kHz
    stabPage->CompOption = 2;
    stabPage->refreshStab();
    QCOMPARE(ui->Stability->text(), QStringLiteral("UNSTABLE"));
    // Cleared so that the check after the search shows the search itself marks the design as
    // modified.
    w->designModified = false;

    stabPage->autoStabilize();
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(ui->StabSlider->value(), 2);
    QVERIFY2(stabPage->phaseMargin > 55, qPrintable(QString::number(stabPage->phaseMargin)));
    QVERIFY(w->designModified);
    // Whatever option the search keeps stays within 0 to 2.
    QVERIFY(stabPage->CompOption >= 0 && stabPage->CompOption < 3);
    // The page shows the winner, and the model agrees with what the search kept.
    stab::BodeInput in;
    in.values = stabPage->stabCircuitValues();
    in.compOption = stabPage->CompOption;
    const stab::BodeResult r = stab::capacitiveLoadBode(in, w->partLists.findLinear("LX27"));
    QCOMPARE(stabPage->phaseMargin, r.phaseMargin);
    QCOMPARE(ui->PhaseMargin->text(), eng::number2String(r.phaseMargin) + QString::fromUtf8("°"));
    QCOMPARE(ui->GainPlot->graph(0)->name(), QStringLiteral("Open Loop Gain w/ C_LOAD"));
}

void TestStabWindow::autoCompensateCompositeRestoresInverting()
{
    // The design starts inverting, the default, and must still be inverting after the search, with
    // only StabInv checked.
    ui->compositeCheckBox->setChecked(true);
    ui->hostSelector->setCurrentIndex(1);
    ui->hostAOL->setText("100");
    ui->hostPole1->setText("10");
    ui->hostPole2->setText("5MEG");
    ui->hostPole3->setText("20MEG");
    QVERIFY(ui->StabInv->isChecked());
    stabPage->autoStabilize();
    QVERIFY(ui->StabInv->isChecked());
    QVERIFY(!ui->StabNon->isChecked());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(ui->GainPlot->graph(0)->name(), QStringLiteral("Composite Open Loop Gain"));
    QVERIFY(std::isfinite(stabPage->phaseMargin));
}

void TestStabWindow::autoCompensateSaysWhenOnlyMarginal()
{
    // Inverting, 10 nF: the best the search finds closes at 40 dB/decade with 59° of margin.
    setUpCompositeExample(stabPage, ui, true, QStringLiteral("10n"), QStringLiteral("open"));
    QCOMPARE(ui->Stability->text(), QStringLiteral("UNSTABLE"));
    stabPage->autoStabilize();
    // The best result is marginal, not stable, and the details end with a message other than the
    // one for an unchanged circuit.
    QCOMPARE(ui->Stability->text(), QStringLiteral("MARGINALLY STABLE"));
    QCOMPARE(ui->RateClosure->text(), QStringLiteral("40 dB/dec"));
    QVERIFY(stabPage->compCfb != QStringLiteral("open"));
    QVERIFY(ui->StabInv->isChecked());
    QVERIFY(ui->StabilityDetails->toPlainText().endsWith(
        "Auto - Compensate found no better compensation than a MARGINALLY STABLE one."));
}

void TestStabWindow::calculatorDefaults()
{
    // The form ships with 1.59 nF, 1/(2π × 10 kΩ × 10 kHz); recomputing the default inputs must
    // yield the same texts and also mark the design as modified.
    QCOMPARE(ui->RCPCC1->text(), QStringLiteral("1.59 nF"));
    w->designModified = false;
    stabPage->RCPC();
    QVERIFY(w->designModified);
    // The form's texts are exactly what the calculators make of the default inputs.
    QCOMPARE(ui->RCPCC1->text(), QStringLiteral("1.59 nF"));
    QCOMPARE(ui->RCPCF2->text(), QStringLiteral("1.59 kHz"));
    QCOMPARE(ui->RCPCR3->text(), QString::fromUtf8("1.59 kΩ"));
    // The power rating shows 0 W for the default inputs; the rows below show it follows I²R.
    QCOMPARE(ui->R_ISO_P->text(), QStringLiteral("Minimum R_ISO Power Rating: 0 W"));
}

// Each row edits one field and names the label it drives. With the defaults R1 = 10 kΩ and f1 = 10
// kHz, R1 = 1 kΩ gives 1/(2π × 1 kΩ × 10 kHz) = 15.9 nF; in the third calculator, C3 = 1 µF at 10
// kHz gives 15.9 Ω.
void TestStabWindow::calculatorFieldsRecompute_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shows");

    QTest::newRow("RCPCR1") << "RCPCR1"
                            << "1k"
                            << "RCPCC1"
                            << "15.9 nF";
    QTest::newRow("RCPCF1") << "RCPCF1"
                            << "1MEG"
                            << "RCPCC1"
                            << "15.9 pF";
    QTest::newRow("RCPCR2") << "RCPCR2"
                            << "1k"
                            << "RCPCF2"
                            << "15.9 kHz";
    QTest::newRow("RCPCC2 open") << "RCPCC2"
                                 << "open"
                                 << "RCPCF2"
                                 << "3.71 fHz";
    QTest::newRow("RCPCF3") << "RCPCF3"
                            << "100"
                            << "RCPCR3" << QString::fromUtf8("159 kΩ");
    QTest::newRow("RCPCC3") << "RCPCC3"
                            << "1u"
                            << "RCPCR3" << QString::fromUtf8("15.9 Ω");
    // A 0.5 Ω resistor shows 0.5 W, that is I²R at 1 A; setting only the current, while R stays at
    // its default, keeps the rating at 0 W.
    QTest::newRow("R_ISO_R") << "R_ISO_R"
                             << "0.5"
                             << "R_ISO_P"
                             << "Minimum R_ISO Power Rating: 0.5 W";
    QTest::newRow("R_ISO_I") << "R_ISO_I"
                             << "3"
                             << "R_ISO_P"
                             << "Minimum R_ISO Power Rating: 0 W";
}

void TestStabWindow::calculatorFieldsRecompute()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QString, shows);
    auto *edit = w->findChild<QLineEdit *>(field);
    auto *result = w->findChild<QLabel *>(label);
    QVERIFY(edit && result);
    w->designModified = false;
    edit->setText(text);
    // setText raises no editingFinished, so the signal is emitted by hand to run the recalculation
    // the field is connected to.
    emit edit->editingFinished();
    QCOMPARE(result->text(), shows);
    QVERIFY(w->designModified);

    // R_ISO 2 Ω at 2.5 A, and an unreadable field: red and read as 0.
    ui->R_ISO_R->setText("2");
    ui->R_ISO_I->setText("2.5");
    emit ui->R_ISO_I->editingFinished();
    QCOMPARE(ui->R_ISO_P->text(), QStringLiteral("Minimum R_ISO Power Rating: 12.5 W"));
    ui->R_ISO_I->setText("x1");
    emit ui->R_ISO_I->editingFinished();
    QVERIFY(isRed(ui->R_ISO_I));
    QCOMPARE(ui->R_ISO_P->text(), QString::fromUtf8("Minimum R_ISO Power Rating: \u2014"));
}

void TestStabWindow::calculatorsWithoutResult_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<bool>("fieldRed");

    const QString none = QString::fromUtf8("\u2014");
    QTest::newRow("R 0") << "RCPCR1"
                         << "0"
                         << "RCPCC1" << none << true;
    QTest::newRow("f short") << "RCPCF1"
                             << "short"
                             << "RCPCC1" << none << true;
    QTest::newRow("R empty") << "RCPCR2"
                             << ""
                             << "RCPCF2" << none << true;
    QTest::newRow("C short") << "RCPCC2"
                             << "short"
                             << "RCPCF2" << none << true;
    QTest::newRow("f abc") << "RCPCF3"
                           << "abc"
                           << "RCPCR3" << none << true;
    QTest::newRow("C negative") << "RCPCC3"
                                << "-1n"
                                << "RCPCR3" << none << true;
    QTest::newRow("f next to 0") << "RCPCF1"
                                 << "1e-308"
                                 << "RCPCC1" << none << false;
    QTest::newRow("R_ISO huge") << "R_ISO_R"
                                << "1e308"
                                << "R_ISO_P"
                                << QString::fromUtf8("Minimum R_ISO Power Rating: \u2014") << false;
    QTest::newRow("R_ISO open") << "R_ISO_R"
                                << "open"
                                << "R_ISO_P"
                                << QString::fromUtf8("Minimum R_ISO Power Rating: \u2014") << false;
    QTest::newRow("R_ISO -10") << "R_ISO_R"
                               << "-10"
                               << "R_ISO_P"
                               << QString::fromUtf8("Minimum R_ISO Power Rating: \u2014") << true;
}

void TestStabWindow::calculatorsWithoutResult()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QString, shows);
    QFETCH(bool, fieldRed);
    auto *edit = w->findChild<QLineEdit *>(field);
    auto *result = w->findChild<QLabel *>(label);
    QVERIFY(edit && result);
    // A nonzero current, so that the R_ISO rows would give a real power if the resistance could be
    // used.
    ui->R_ISO_I->setText("2");
    edit->setText(text);
    emit edit->editingFinished();
    QCOMPARE(result->text(), shows);
    QVERIFY(isRed(result));
    QVERIFY(!result->toolTip().isEmpty());
    // fieldRed tells apart input the calculator rejects itself (zero, empty, short, negative,
    // unreadable) from readable input whose result is not shown, which leaves the field black; for
    // example 1e308 Ω at 2 A gives 4e308 W, beyond the largest double.
    QCOMPARE(isRed(edit), fieldRed);

    // Back to the default: a figure in black, no tip.
    edit->setText(field == "R_ISO_R" ? "2" : "10k");
    emit edit->editingFinished();
    QVERIFY(!isRed(result));
    QVERIFY(!result->text().contains(QString::fromUtf8("\u2014")));
    QVERIFY(result->toolTip().isEmpty());
}

// The generator plot holds one point per decade from 1 Hz to 100 MHz, nine points, so index k is
// the 10^k Hz point; with the defaults the open loop falls from 100 dB to -40 dB.
void TestStabWindow::bodeGeneratorRefreshAndSave()
{
    QCustomPlot *plot = ui->demoPlot;
    QCOMPARE(titleOf(plot), QStringLiteral("Bode Plot - Gain"));
    QCOMPARE(graphNames(plot), (QStringList{"Open Loop Gain", "Closed Loop Gain"}));
    QCOMPARE(plot->xAxis->range().upper, 1e8);
    // The default 100 MHz point lies at -40 dB: the axis takes it in.
    QCOMPARE(plot->yAxis->range().lower, -40.0);
    QCOMPARE(plot->yAxis->range().upper, 140.0);
    QCOMPARE(plot->graph(0)->pen(), QPen(QColor(0, 85, 255), 4));
    QCOMPARE(plot->graph(1)->pen(), QPen(QColor(220, 0, 0), 4));
    QCOMPARE(plot->graph(0)->dataCount(), 9);
    QCOMPARE(plot->graph(0)->data()->at(0)->value, 100.0);
    QCOMPARE(plot->graph(0)->data()->at(8)->value, -40.0);
    QCOMPARE(plot->graph(1)->data()->at(4)->value, 20.0);

    // Typing alone draws nothing; Refresh does, and twice leaves two graphs.
    ui->demoAol1k->setText("1k");
    ui->demoAcl10->setText("35");
    emit ui->demoAol1k->editingFinished();
    // Editing a field draws nothing: the 1 kHz point still holds its old 60 dB.
    QCOMPARE(plot->graph(0)->data()->at(3)->value, 60.0);
    ui->refreshDemoButton->click();
    ui->refreshDemoButton->click();
    // Each refresh replaces the two graphs instead of adding to them, so two clicks still leave
    // two graphs and two legend entries.
    QCOMPARE(plot->graphCount(), 2);
    QCOMPARE(plot->legend->itemCount(), 2);
    QCOMPARE(plot->graph(0)->data()->at(3)->value, 0.0);
    QCOMPARE(plot->graph(1)->data()->at(1)->value, 35.0);
    QCOMPARE(plot->yAxis->range().upper, 140.0);
    // Widened in 20 dB steps to what was typed, up to 300 dB either way.
    ui->demoAcl100M->setText("-75");
    ui->demoAol1->setText("1e308");
    ui->refreshDemoButton->click();
    // -75 dB widens the lower end to the next 20 dB step, -80 dB, while 1e308 is capped at 300 dB.
    QCOMPARE(plot->yAxis->range().lower, -80.0);
    QCOMPARE(plot->yAxis->range().upper, 300.0);

    // The file is deleted first, so its existence afterwards proves this click wrote it.
    QFile::remove("temp.jpg");
    ui->demoSaveButton->click();
    QVERIFY(QFileInfo::exists("temp.jpg"));
    QVERIFY(QFileInfo("temp.jpg").size() > 0);
    // The file is cut to one byte so that a size over one byte proves the second save overwrote an
    // existing file.
    QFile stale("temp.jpg");
    QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("x");
    stale.close();
    ui->demoSaveButton->click();
    QVERIFY(QFileInfo("temp.jpg").size() > 1); // overwritten
}

void TestStabWindow::lastDecadeLabelShows()
{
    // The plot drops an outside tick label that the widget's edge would cut: "100M" must fit.
    w->resize(1366, 720);
    w->show();
    // Page 4 holds the two stability Bode plots and page 6 the generator plot.
    for (int page : {4, 6}) {
        ui->Page->setCurrentIndex(page);
        QApplication::processEvents();
        const QList<QCustomPlot *> plots = page == 4
                                               ? QList<QCustomPlot *>{ui->GainPlot, ui->PhasePlot}
                                               : QList<QCustomPlot *>{ui->demoPlot};
        for (QCustomPlot *plot : plots) {
            // Replotting lays out the ticks, so the labels and pixel positions read next are
            // current.
            plot->replot();
            QCOMPARE(plot->xAxis->tickVectorLabels().last(), QStringLiteral("100M"));
            const double right = plot->xAxis->coordToPixel(1e8);
            // The label is centred on its tick, so half its width must fit to the right of the 100
            // MHz pixel.
            const int half =
                QFontMetrics(plot->xAxis->tickLabelFont()).horizontalAdvance("100M") / 2;
            QVERIFY2(right + half <= plot->viewport().right(), qPrintable(plot->objectName()));
        }
    }
}

// Ten rows: each of the five designs at 10 pt and at 12 pt.
void TestStabWindow::legendsClearOfCurves_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<int>("font");
    for (int font : {10, 12})
        for (const char *design : {"default", "auto-compensated", "closed loop", "composite",
                                   "composite with noise gain"})
            QTest::addRow("%s %d pt", design, font) << QString::fromLatin1(design) << font;
}

void TestStabWindow::legendsClearOfCurves()
{
    QFETCH(QString, design);
    QFETCH(int, font);
    // The window init built is replaced with one built under the row's application font, which is
    // set back once the design is drawn so later tests start with the usual font.
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), font));
    w = makeMainWindow();
    ui = w->ui;
    stabPage = w->findChild<StabilityPage *>();
    w->resize(1366, 720);
    w->show();
    // Waiting for the window to be exposed gives the plots their final size before the legends are
    // placed.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    ui->Page->setCurrentWidget(ui->page_4);
    ui->StabilityTab->setCurrentWidget(ui->page_4_tabBode);
    ui->AmpSelectorStab->setCurrentText(QStringLiteral("LX27"));
    // Same steps as the capacitive auto-compensation test: a 1 µF load, option 2, then a search.
    if (design == QLatin1String("auto-compensated")) {
        stabPage->CLoadStab = QStringLiteral("1u");
        stabPage->CompOption = 2;
        stabPage->refreshStab();
        stabPage->autoStabilize();
    } else if (design == QLatin1String("closed loop")) {
        // Only the flag is set here; the refresh after the branches draws the closed loop view.
        stabPage->phaseShiftComponents = false;
    } else if (design == QLatin1String("composite")) {
        setUpCompositeExample(stabPage, ui);
    } else if (design == QLatin1String("composite with noise gain")) {
        // Twelve entries: more than the plot is high, so the legend wraps.
        stabPage->hostRng = QStringLiteral("1k");
        stabPage->hostCng = QStringLiteral("10n");
        setUpCompositeExample(stabPage, ui, true);
    }
    stabPage->refreshStab();
    QApplication::setFont(before);

    for (QCustomPlot *plot : {ui->GainPlot, ui->PhasePlot}) {
        plot->replot();
        QVERIFY(plot->legend->visible());
        QVERIFY(plot->legend->itemCount() > 0);
        // Names the curves that curvesUnderLegend reports, joined into the failure message.
        const QStringList under = plotcheck::curvesUnderLegend(plot);
        QVERIFY2(under.isEmpty(), qPrintable(plot->objectName() + ": " + under.join("; ")));
        // Whole, not squeezed, inside the plot.
        QVERIFY(plot->viewport().contains(plot->legend->outerRect()));
        // A legend laid out smaller than its minimum size hint would be squeezed.
        QVERIFY(plot->legend->outerRect().height() >=
                plot->legend->minimumOuterSizeHint().height());
    }
    // One above the other, the frequency axes end at the same pixel column.
    QCOMPARE(ui->GainPlot->axisRect()->rect().right(), ui->PhasePlot->axisRect()->rect().right());

    // Hidden legends leave their room to the axes: the width a legend beside them took, or the
    // height of one that stood above them for want of room beside. One inside the axes took none.
    const QRect shown = ui->PhasePlot->axisRect()->rect();
    // A legend in the axis rect's inset layout sits over the axes and takes no room from them.
    const bool inside = ui->PhasePlot->axisRect()->insetLayout()->elements(false).contains(
        ui->PhasePlot->legend);
    ui->HidePhaseLegend->setChecked(true);
    // HidePhaseLegend hides both legends, so the gain plot's axes can widen as well, which keeps
    // the right edges equal.
    stabPage->refreshStab();
    const QRect hidden = ui->PhasePlot->axisRect()->rect();
    if (inside)
        QCOMPARE(hidden, shown);
    else
        QVERIFY(hidden.right() > shown.right() || hidden.height() > shown.height());
    QCOMPARE(ui->GainPlot->axisRect()->rect().right(), ui->PhasePlot->axisRect()->rect().right());
}

// QTEST_MAIN creates the application and runs each slot in turn, calling init and cleanup around
// every test; including the moc file is needed because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(TestStabWindow)
#include "tst_stabwindow.moc"
