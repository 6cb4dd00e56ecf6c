// The PWM control wizard in the window: stepping through its three pages, the topology
// choice, the validation of step 2, the import from the PWM power page, the schematic with
// its clickable values, the closed-loop plot and the automatic values.
#include "app/window.h"
#include "pagekit/chartkit.h"
#include "pwmcontrol/sconpage.h"
#include "pwmcontrol/sconcomponents.h"
#include "pwmcontrol/sconloop.h"
#include "pwmpower/powerpage.h"
#include "schematicgeometry.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "windowtest.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <qcustomplot.h>

#include <functional>
#include <memory>

namespace {

using windowtest::onNextDialog;

// Registers a handler for the next dialog that opens. It checks that the dialog is the value-entry
// input dialog with its exact title and prompt, types the given text and accepts. It must be
// called before the click that opens the dialog, as valueClickEditsBothLabels and
// supplyClickEditsTheField do.
void answerValueDialog(const QString &text)
{
    onNextDialog([text](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New Value"));
        QCOMPARE(dialog->labelText(), QStringLiteral("Enter as 470u, 2.2k, open, short, ..."));
        dialog->setTextValue(text);
        dialog->accept();
    });
}

// Gathers the text of every QCPItemText on the plot and skips items of other kinds. The tests use
// it to ask whether a word such as a part name or a block title is drawn in the schematic.
QStringList plainTexts(QCustomPlot *plot)
{
    QStringList out;
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *t = qobject_cast<QCPItemText *>(plot->item(i))) out << t->text();
    return out;
}

} // namespace

// Each private slot is a Qt Test case run on a fresh window from init and torn down in cleanup. A
// slot ending in _data supplies the rows for the test of the same name, which is run once per row.
class TestSconPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsReady();
    void enteringShowsStepOneWithPictures();
    void topologyChoice();
    void stepTwoValidates();
    void partWithOneVccLocksTheField();
    void valueButtons();
    void importFromPowerPage();
    void importDigitalPartTakesFirst();
    void stepThreeDrawsAndComputes_data();
    void stepThreeDrawsAndComputes();
    void noTopologyRunsCurrent2();
    void valueClickEditsBothLabels();
    void supplyClickEditsTheField();
    void clickOnRangeLabelOnlyRecomputes();
    void hideBlocksRedraws();
    void previousSteps();
    void autoSuggestsAndWarns();
    void autoRefusesWithoutRamp();
    void loopProblemIsNoted();
    void unusableInputsGiveNoLoop_data();
    void unusableInputsGiveNoLoop();
    void impossibleFieldsTurnRed_data();
    void impossibleFieldsTurnRed();
    void autoRefusesUnusableInputs_data();
    void autoRefusesUnusableInputs();
    void valueLabelsClearTheirSymbols_data();
    void valueLabelsClearTheirSymbols();

private:
    // Walks the wizard from the home page to step three with the given topology button, keeping
    // whatever bridge and fields the test has already set.
    void toStepThree(QPushButton *topology);
    // Asserts that every loop result and operating range shows the no-result text in red, so
    // nothing from an earlier circuit stays on screen.
    void expectNoLoop();
    // Clicks the canvas where the text item stands, as a user would.
    void clickItem(QCPItemText *item);

    // The window is owned here. ui and page are plain pointers into it, set again by init for each
    // test and replaced by valueLabelsClearTheirSymbols when it rebuilds the window.
    std::unique_ptr<Window> w;
    Ui_MainWindow *ui = nullptr;
    SConPage *page = nullptr;
};

// Runs once before the first test, unlike init, which runs before each.
void TestSconPage::initTestCase()
{
    windowtest::failOnUnboundSlots();
}

// A new main window for each test keeps designModified, field texts and dialog state from leaking
// between tests. The fixed size makes icon sizes and pixel positions in the schematic repeatable.
// Waiting for exposure gives the widgets real geometry before any click.
void TestSconPage::init()
{
    w = makeMainWindow();
    ui = w->ui;
    page = w->findChild<SConPage *>();
    QVERIFY(page);
    w->resize(1400, 820);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

// Handlers registered with onNextDialog but never used are dropped first, so they cannot answer a
// dialog in the next test. Then the window is destroyed.
void TestSconPage::cleanup()
{
    windowtest::dropPendingDialogHandlers();
    w.reset();
}

// Page index 13 is step one, 14 step two and 15 step three, as the other tests check. Processing
// events afterwards lets anything posted during the steps run before the caller asserts.
void TestSconPage::toStepThree(QPushButton *topology)
{
    ui->PWMControlButton->click();
    topology->click();
    ui->NexttoStep2->click();
    ui->NexttoStep3->click();
    QCOMPARE(ui->Page->currentIndex(), 15);
    QApplication::processEvents();
}

// Replotting first makes the item's pixel position match the current axis layout. The click lands
// on the item's position anchor in widget coordinates.
void TestSconPage::clickItem(QCPItemText *item)
{
    QVERIFY(item);
    ui->SControlSch->replot();
    const QPoint at = item->position->pixelPosition().toPoint();
    QTest::mouseClick(ui->SControlSch, Qt::LeftButton, Qt::NoModifier, at);
}

// Checks the state right after start-up, before any navigation: the default part, the Voltage 1
// description and an unmodified design.
void TestSconPage::startsReady()
{
    QCOMPARE(ui->ampSelectorSCon->currentText(), QStringLiteral("JNV300"));
    QVERIFY(ui->SConDesc->toPlainText().startsWith(QStringLiteral("Voltage 1\n")));
    QVERIFY(!w->designModified);
    // The plot is set up once: title, axes, decade labels.
    QCustomPlot *plot = ui->SConTcl;
    QCOMPARE(plot->xAxis->scaleType(), QCPAxis::stLogarithmic);
    QCOMPARE(plot->xAxis->label(), QStringLiteral("Frequency [Hz]"));
    QCOMPARE(plot->yAxis->label(), QStringLiteral("Gain [dB]"));
    auto *title = qobject_cast<QCPTextElement *>(plot->plotLayout()->element(0, 0));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Integrator Transfer Function - Closed Loop"));
    auto ticker = plot->xAxis->ticker().dynamicCast<QCPAxisTickerText>();
    QVERIFY(ticker);
    // The text ticker maps tick positions to labels, so the 1e6 tick is labelled "1M".
    QCOMPARE(ticker->ticks().value(1e6), QStringLiteral("1M"));
    QCOMPARE(ticker->subTickCount(), 8);
    // The schematic is a QCustomPlot used as a drawing canvas, so its axes and legend are hidden.
    QVERIFY(!ui->SControlSch->xAxis->visible());
    QVERIFY(!ui->SControlSch->legend->visible());
}

void TestSconPage::enteringShowsStepOneWithPictures()
{
    ui->PWMControlButton->click();
    QCOMPARE(ui->Page->currentIndex(), 13);
    QVERIFY(ui->HomeButton->isVisible());
    // Each picture is its button's size less 20 pixels each way. For example, a 120 by 100 button
    // gets a 100 by 80 icon.
    const QSize icon = ui->V1button->size() - QSize(20, 20);
    for (QPushButton *b : {ui->V1button, ui->V2button, ui->I1button, ui->I2button}) {
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->iconSize(), icon);
    }
    // ToPWMControl is a second way into the wizard and must also land on step one.
    ui->HomeButton->click();
    ui->ToPWMControl->click();
    QCOMPARE(ui->Page->currentIndex(), 13);

    // The pictures keep to their buttons as the window's size changes.
    const QSize before = ui->V1button->size();
    w->resize(w->width() + 200, w->height() + 120);
    // The new size reaches the buttons through the layout and the event loop, so the check retries
    // until it shows.
    QTRY_VERIFY(ui->V1button->size() != before);
    for (QPushButton *b : {ui->V1button, ui->V2button, ui->I1button, ui->I2button})
        QCOMPARE(b->iconSize(), ui->V1button->size() - QSize(20, 20));
}

void TestSconPage::topologyChoice()
{
    ui->PWMControlButton->click();
    ui->I1button->click();
    // The four topology buttons are exclusive: checking I1 unchecks V1.
    QVERIFY(ui->I1button->isChecked());
    QVERIFY(!ui->V1button->isChecked());
    QVERIFY(ui->SConDesc->toPlainText().startsWith(QStringLiteral("Current 1\n")));
    QVERIFY(
        ui->SConDesc->toPlainText().endsWith(QStringLiteral("Not Recommended for Half-Bridges.")));
    // Choosing a topology counts as a change to the design.
    QVERIFY(w->designModified);

    // Step 2 speaks of currents now.
    ui->NexttoStep2->click();
    QCOMPARE(ui->Page->currentIndex(), 14);
    QCOMPARE(ui->SConMaxLabel->text(), QStringLiteral("I_out Max"));
    QCOMPARE(ui->SConMinUnit->text(), QStringLiteral("A"));
    // The default range of ±30 is far beyond the part's 10 A.
    QVERIFY(ui->SConNotes->toPlainText().contains(QStringLiteral("!!! Iout exceeds ABS MAX !!!")));
}

void TestSconPage::stepTwoValidates()
{
    // The wizard's bridge is the power page's, whose start-up part (NV22) is a half bridge.
    ui->ampSelectorPower->setCurrentText(QStringLiteral("JNV300"));
    // refreshPower is called directly after the selector's text is set, before the full-bridge
    // option is checked.
    w->findChild<PowerPage *>()->refreshPower();
    ui->FBPower->setChecked(true);
    ui->PWMControlButton->click();
    ui->NexttoStep2->click();
    // With JNV300 in a full bridge and the default fields, step 2 has nothing to note beyond its
    // heading.
    QCOMPARE(ui->SConNotes->toPlainText(), QStringLiteral("Notes:"));
    QCOMPARE(ui->SConMaxLabel->text(), QStringLiteral("V_out Max"));

    w->designModified = false;
    // setText does not emit editingFinished, so the test emits it itself to run the validation a
    // user's edit would run.
    ui->SConVs->setText(QStringLiteral("500"));
    emit ui->SConVs->editingFinished();
    QVERIFY(w->designModified);
    QCOMPARE(ui->SConNotes->toPlainText(), QStringLiteral("Notes:\n!!! Vs exceeds ABS MAX !!!"));
    // The alert line is coloured red in the notes' HTML.
    QVERIFY(ui->SConNotes->toHtml().contains(QStringLiteral("#ff0000")));

    ui->SConVs->setText(QStringLiteral("72"));
    // A 1k signal needs at least 50k switching. The default switching frequency is lower, since
    // autoSuggestsAndWarns finds that a 400 Hz signal is exactly 50 times it, which is 20k.
    ui->SConFreq->setText(QStringLiteral("1k"));
    emit ui->SConFreq->editingFinished();
    QVERIFY(ui->SConNotes->toPlainText().contains(QStringLiteral("at least 50 times")));

    // An unreadable field turns red and the notes name it.
    ui->SConFreq->setText(QStringLiteral("100"));
    ui->SConVoutMin->setText(QStringLiteral("abc"));
    emit ui->SConVoutMin->editingFinished();
    QCOMPARE(ui->SConVoutMin->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(ui->SConNotes->toPlainText(),
             QStringLiteral("Notes:\n!!! V_out Min cannot be read !!!"));
}

void TestSconPage::partWithOneVccLocksTheField()
{
    ui->PWMControlButton->click();
    ui->NexttoStep2->click();
    const int nv21 = ui->ampSelectorSCon->findText(QStringLiteral("NV21"));
    QVERIFY(nv21 >= 0);
    ui->ampSelectorSCon->setCurrentIndex(nv21);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it to act like a user's choice.
    emit ui->ampSelectorSCon->activated(nv21);
    // NV21 has a single Vcc of 7.5, so the field is filled, disabled and greyed. No Vcc note
    // appears because nothing is left to choose.
    QCOMPARE(ui->SConVcc->text(), QStringLiteral("7.5"));
    QVERIFY(!ui->SConVcc->isEnabled());
    QCOMPARE(ui->SConVcc->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::gray));
    QVERIFY(!ui->SConNotes->toPlainText().contains(QStringLiteral("Vcc")));

    // Back to a part with a range: the field opens again and keeps what was written.
    const int jnv = ui->ampSelectorSCon->findText(QStringLiteral("JNV300"));
    ui->ampSelectorSCon->setCurrentIndex(jnv);
    emit ui->ampSelectorSCon->activated(jnv);
    QVERIFY(ui->SConVcc->isEnabled());
    // The 7.5 written for NV21 stays. For JNV300 it is below the part's range, so the alert comes
    // back.
    QCOMPARE(ui->SConVcc->text(), QStringLiteral("7.5"));
    QCOMPARE(ui->SConVcc->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(ui->SConNotes->toPlainText().contains(QStringLiteral("!!! Vcc too low !!!")));
}

void TestSconPage::valueButtons()
{
    // The wizard's bridge is the power page's, whose start-up part (NV22) is a half bridge.
    ui->ampSelectorPower->setCurrentText(QStringLiteral("JNV300"));
    w->findChild<PowerPage *>()->refreshPower();
    ui->FBPower->setChecked(true);
    ui->PWMControlButton->click();
    ui->NexttoStep2->click();
    // Each button copies one of the part's limits into its field: JNV300's maximum Vs of 400,
    // typical Vcc of 12 and maximum switching frequency of 50k.
    ui->SConMaxVs->click();
    QCOMPARE(ui->SConVs->text(), QStringLiteral("400"));
    ui->SConTypVcc->click();
    QCOMPARE(ui->SConVcc->text(), QStringLiteral("12"));
    ui->SConMaxFsw->click();
    QCOMPARE(ui->SConFsw->text(), QStringLiteral("50k"));
    // 400 V is above the output range's 30 V: nothing to say.
    QCOMPARE(ui->SConNotes->toPlainText(), QStringLiteral("Notes:"));
}

void TestSconPage::importFromPowerPage()
{
    // These power-page fields are the ones the import copies. An output range of 60 and -40 goes
    // beyond the 48 V supply on purpose.
    ui->FsigPWM->setText(QStringLiteral("250"));
    ui->VsPWM->setText(QStringLiteral("48"));
    ui->PWMOut->setText(QStringLiteral("60"));
    ui->PWMOutMin->setText(QStringLiteral("-40"));
    ui->FsPWM->setText(QStringLiteral("30k"));
    ui->ampSelectorPower->setCurrentText(QStringLiteral("NV314"));
    QCOMPARE(ui->ampSelectorPower->currentText(), QStringLiteral("NV314"));
    ui->PWMControlButton->click();
    ui->NexttoStep2->click();
    ui->ImportFromPWMPower->click();
    QCOMPARE(ui->SConFreq->text(), QStringLiteral("250"));
    QCOMPARE(ui->SConVs->text(), QStringLiteral("48"));
    QCOMPARE(ui->SConVoutMax->text(), QStringLiteral("60"));
    QCOMPARE(ui->SConVoutMin->text(), QStringLiteral("-40"));
    QCOMPARE(ui->SConFsw->text(), QStringLiteral("30k"));
    QCOMPARE(ui->ampSelectorSCon->currentText(), QStringLiteral("NV314"));
    // The imported output range is beyond the imported supply: the validation ran.
    QVERIFY(
        ui->SConNotes->toPlainText().contains(QStringLiteral("!!! Vout must not exceed Vs !!!")));
}

void TestSconPage::importDigitalPartTakesFirst()
{
    // NV25 is set on the power page but is not in the wizard's selector, so the import falls back
    // to the selector's first entry.
    ui->ampSelectorPower->setCurrentText(QStringLiteral("NV25"));
    QCOMPARE(ui->ampSelectorPower->currentText(), QStringLiteral("NV25"));
    ui->ImportFromPWMPower->click();
    QCOMPARE(ui->ampSelectorSCon->currentIndex(), 0);
    // Told once, as it happens, and not left among the design's notes.
    const QString told = "NV25 is not offered on this page: the design was taken over with " +
                         ui->ampSelectorSCon->currentText();
    // Exactly one message box exists as a child of the window, and its text names both parts.
    const QList<QMessageBox *> boxes = w->findChildren<QMessageBox *>();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->text(), told);
    boxes.first()->close();
    // The message is shown in a box only and is not written into step 2's notes.
    QVERIFY(!ui->SConNotes->toPlainText().contains(told));
}

void TestSconPage::stepThreeDrawsAndComputes_data()
{
    // valueLabels counts both drawn copies of each value. ranges lists the indices of the
    // operating-range labels the drawing places for that circuit.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("valueLabels");
    QTest::addColumn<QList<int>>("ranges");
    // For example, Voltage 1 on a full bridge draws 20 value labels and range labels 0, 1, 2 and
    // 6, while on a half bridge it draws 15.
    QTest::newRow("Voltage 1, full bridge") << "V1button" << true << 20 << QList<int>{0, 1, 2, 6};
    QTest::newRow("Voltage 1, half bridge") << "V1button" << false << 15 << QList<int>{0, 1, 2, 6};
    QTest::newRow("Voltage 2, full bridge") << "V2button" << true << 21 << QList<int>{0, 1, 3, 6};
    QTest::newRow("Voltage 2, half bridge") << "V2button" << false << 12 << QList<int>{0, 1, 6};
    QTest::newRow("Current 1") << "I1button" << false << 24 << QList<int>{0, 1, 2, 4, 5, 6};
    QTest::newRow("Current 2") << "I2button" << true << 21 << QList<int>{0, 1, 2, 5, 6};
}

void TestSconPage::stepThreeDrawsAndComputes()
{
    QFETCH(QString, button);
    QFETCH(bool, full);
    QFETCH(int, valueLabels);
    QFETCH(QList<int>, ranges);
    ui->FBPower->setChecked(full);
    ui->HBPower->setChecked(!full);
    w->designModified = false;
    // Reaching step three with a topology chosen marks the design modified, even though the flag
    // was cleared just before.
    toStepThree(w->findChild<QPushButton *>(button));
    QVERIFY(w->designModified);

    // A value label may exist as zero, one or two QCPItemText copies. Only the non-null copies are
    // counted.
    int labels = 0;
    for (auto &pair : page->sconLabels)
        labels += (pair[0] ? 1 : 0) + (pair[1] ? 1 : 0);
    QCOMPARE(labels, valueLabels);
    QList<int> shown;
    // Seven range slots are checked. A null slot means the circuit draws no label for that range.
    for (int i = 0; i < 7; ++i)
        if (page->sconRangeLabels[i]) {
            shown << i;
            // The loop calculation wrote the text after the drawing placed the label.
            QCOMPARE(page->sconRangeLabels[i]->text(), page->sconRanges[i]);
            QVERIFY(page->sconRanges[i].startsWith(scon::rangeHeading(i)));
        }
    QCOMPARE(shown, ranges);
    QVERIFY(page->sconVsLabel);
    QCOMPARE(page->sconVsLabel->text(), QStringLiteral("72 V"));
    QVERIFY(page->sconVccLabel);
    // The stored default "4.7n" is drawn with its unit as "4.7 nF". A value of "0" is drawn bare.
    QCOMPARE(page->sconLabels[scon::Cint][0]->text(), QStringLiteral("4.7 nF"));
    QCOMPARE(page->sconLabels[scon::Rnf][0]->text(), QStringLiteral("0"));
    QVERIFY(plainTexts(ui->SControlSch).contains(QStringLiteral("JNV300")));

    QCustomPlot *plot = ui->SConTcl;
    QCOMPARE(plot->graphCount(), 1);
    // The closed-loop curve has 400 points over 1 Hz to 1 MHz.
    QCOMPARE(plot->graph(0)->dataCount(), 400);
    QCOMPARE(plot->graph(0)->pen(), QPen(QColor(0, 0, 255), 3));
    QCOMPARE(plot->xAxis->range(), QCPRange(1, 1e6));
    QVERIFY(ui->SConPeaking->text().endsWith(QStringLiteral(" dB")));
    // The phase ends with the degree sign and the peak frequency ends with Hz, so each result is
    // shown with its unit.
    QVERIFY(ui->SConPhase->text().endsWith(QString(QChar(0x00B0))));
    QVERIFY(ui->SConFreqPeak->text().endsWith(QStringLiteral("Hz")));
}

void TestSconPage::noTopologyRunsCurrent2()
{
    // An exclusive button group will not let its checked button be unchecked, so exclusivity is
    // switched off before all four are cleared.
    for (QPushButton *b : {ui->V1button, ui->V2button, ui->I1button, ui->I2button}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
    }
    // The load-current range is cleared first, so its new heading proves that refreshSCon computed
    // it again.
    page->sconRanges[scon::LoadCurrent].clear();
    page->refreshSCon();
    QVERIFY(page->sconRanges[scon::LoadCurrent].startsWith(QStringLiteral("I through Load:\n")));
    // With no topology the ranges come out as Current 2's do: a load-current figure and a PWM
    // output current that has only its heading.
    QVERIFY(page->sconRanges[scon::PwmOutCurrent] ==
            QLatin1String("PWM Output Current (w/o ripple):"));
}

void TestSconPage::valueClickEditsBothLabels()
{
    ui->FBPower->setChecked(true);
    toStepThree(ui->V1button);
    QCPItemText *first = page->sconLabels[scon::Rdf][0];
    QCPItemText *second = page->sconLabels[scon::Rdf][1];
    QVERIFY(first && second);
    w->designModified = false;
    answerValueDialog(QStringLiteral("2.2k"));
    // Clicking the second copy edits the one stored value. The raw text "2.2k" is stored, and both
    // copies are redrawn as "2.2 k" with the Greek capital Omega for ohms.
    clickItem(second);
    QCOMPARE(page->SConRdf, QStringLiteral("2.2k"));
    QCOMPARE(first->text(), QStringLiteral("2.2 k") + QChar(0x03A9));
    QCOMPARE(second->text(), first->text());
    QVERIFY(w->designModified);
}

void TestSconPage::supplyClickEditsTheField()
{
    toStepThree(ui->V2button);
    answerValueDialog(QStringLiteral("450"));
    // The supply label on the schematic edits the step 2 field itself, not a stored component
    // value. Rin stays at its 10k default.
    clickItem(page->sconVsLabel);
    QCOMPARE(ui->SConVs->text(), QStringLiteral("450"));
    QVERIFY(page->SConRin == QLatin1String("10k"));
    // The refresh validated the new supply against the part.
    QVERIFY(ui->SConNotes->toPlainText().contains(QStringLiteral("!!! Vs exceeds ABS MAX !!!")));
}

void TestSconPage::clickOnRangeLabelOnlyRecomputes()
{
    toStepThree(ui->V1button);
    const scon::ValueStrings before = page->sconValues();
    w->designModified = false;
    bool dialogShown = false;
    // Any dialog that appears is recorded and closed. The 50 ms wait gives one time to show.
    onNextDialog([&dialogShown](QWidget *d) {
        dialogShown = true;
        d->close();
    });
    clickItem(page->sconRangeLabels[scon::PwmOut]);
    QTest::qWait(50);
    QVERIFY(!dialogShown);
    QVERIFY(w->designModified);
    // The range-label click recomputes and marks the design modified, but it leaves every stored
    // value as it was.
    for (int i = 0; i < scon::ValueCount; ++i)
        QCOMPARE(page->sconValues()[i], before[i]);
}

void TestSconPage::hideBlocksRedraws()
{
    toStepThree(ui->I2button);
    QVERIFY(plainTexts(ui->SControlSch).contains(QStringLiteral("INTEGRATOR")));
    w->designModified = false;
    // Hiding the blocks removes the integrator's block title but keeps the filter's, and counts as
    // a change to the design.
    ui->SConHideBlocks->click();
    QVERIFY(w->designModified);
    QVERIFY(!plainTexts(ui->SControlSch).contains(QStringLiteral("INTEGRATOR")));
    QVERIFY(plainTexts(ui->SControlSch).contains(QStringLiteral("FILTER")));
}

void TestSconPage::previousSteps()
{
    toStepThree(ui->V1button);
    // The notes are overwritten before going back to check that step 2 is shown again without
    // being refilled.
    ui->SConNotes->setPlainText(QStringLiteral("kept"));
    ui->PrevtoStep2->click();
    QCOMPARE(ui->Page->currentIndex(), 14);
    QCOMPARE(ui->SConNotes->toPlainText(), QStringLiteral("kept"));
    // The icon is cleared before going back, so a non-null icon afterwards shows that returning to
    // step one sets the pictures again.
    ui->V1button->setIcon(QIcon());
    ui->PrevtoStep1->click();
    QCOMPARE(ui->Page->currentIndex(), 13);
    QVERIFY(!ui->V1button->icon().isNull());
}

void TestSconPage::autoSuggestsAndWarns()
{
    toStepThree(ui->V1button);
    // With a 1k signal the switching frequency is below 50 times it. The automatic values still go
    // ahead after the warning is accepted.
    ui->SConFreq->setText(QStringLiteral("1k"));
    QString warning;
    onNextDialog([&warning](QWidget *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Warning"));
        warning = box->text();
        box->accept();
    });
    w->designModified = false;
    ui->SConAutoButton->click();
    QCOMPARE(warning, QStringLiteral("Switching Frequency is less than 50 times Signal "
                                     "Frequency. Incorrect values may result."));
    QVERIFY(w->designModified);
    // The suggestion sets Rint to "0", keeps Rin at 10k and replaces the 4.7n default of Cint.
    QCOMPARE(page->SConRint, QStringLiteral("0"));
    QCOMPARE(page->SConRin, QStringLiteral("10k")); // kept
    QVERIFY(page->SConCint != QLatin1String("4.7n"));
    QCOMPARE(page->SConVref, QStringLiteral("7.5 ")); // the ramp's middle at Vcc 15
    // The schematic shows the new values.
    QCOMPARE(page->sconLabels[scon::Rint][0]->text(), QStringLiteral("0"));

    // Exactly 50 times: no warning.
    ui->SConFreq->setText(QStringLiteral("400"));
    bool shown = false;
    onNextDialog([&shown](QWidget *d) {
        shown = true;
        d->close();
    });
    // Switching to Current 2 makes the suggestion fill Rv and Cv with values other than "open".
    ui->I2button->setChecked(true);
    ui->SConAutoButton->click();
    QTest::qWait(50);
    QVERIFY(!shown);
    QVERIFY(page->SConRv != QLatin1String("open"));
    QVERIFY(page->SConCv != QLatin1String("open"));
}

void TestSconPage::autoRefusesWithoutRamp()
{
    toStepThree(ui->V1button);
    // A Vcc of 0 leaves no ramp to size from, so the suggestion is refused and Cint keeps its
    // default.
    ui->SConVcc->setText(QStringLiteral("0"));
    QString warning;
    onNextDialog([&warning](QWidget *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        QVERIFY(box);
        warning = box->text();
        box->accept();
    });
    ui->SConAutoButton->click();
    QCOMPARE(warning, QStringLiteral("Vcc must be above 0: no values were suggested."));
    QCOMPARE(page->SConCint, QStringLiteral("4.7n"));
}

void TestSconPage::loopProblemIsNoted()
{
    toStepThree(ui->V1button);
    QVERIFY(page->sconRangeLabels[scon::PwmOut]->text().contains(QStringLiteral(" to ")));
    // A shorted Rin is written straight into the stored value, bypassing any dialog, and the
    // refresh is called by hand.
    page->SConRin = QStringLiteral("short");
    page->refreshSCon();
    // The loop says why on its chart; step 2's notes are the validation's alone.
    QCOMPARE(chartkit::chartNote(ui->SConTcl),
             QStringLiteral("!!! Rin cannot be 0: the loop was not calculated !!!"));
    // The chart carries the loop's note, while step 2's notes mention no loop at all.
    QVERIFY(!ui->SConNotes->toPlainText().contains(QLatin1String("loop")));
    QCOMPARE(ui->SConTcl->graphCount(), 0);
    expectNoLoop();
}

void TestSconPage::expectNoLoop()
{
    // No peaking, phase or range of an earlier circuit stays on screen.
    for (QLabel *label : {ui->SConPeaking, ui->SConPhase, ui->SConFreqPeak}) {
        // Each loop result label shows the no-result text, with a style sheet that contains red.
        QCOMPARE(label->text(), eng::noResultText());
        QVERIFY(label->styleSheet().contains(QLatin1String("red")));
    }
    QCOMPARE(ui->SConTcl->graphCount(), 0);
    // Every range string is its heading followed by the no-result text, and any drawn label for it
    // matches that string in pure red.
    for (int i = 0; i < scon::RangeCount; ++i) {
        QCOMPARE(page->sconRanges[i], scon::rangeHeading(i) + eng::noResultText());
        if (page->sconRangeLabels[i]) {
            QCOMPARE(page->sconRangeLabels[i]->text(), page->sconRanges[i]);
            QCOMPARE(page->sconRangeLabels[i]->color(), QColor(255, 0, 0));
        }
    }
}

void TestSconPage::unusableInputsGiveNoLoop_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // The Cint rows show that a zero or open integrator capacitor still gives a loop, with no
    // chart note.
    QTest::addColumn<QString>("note"); // empty: the loop is calculated
    QTest::newRow("Voltage 2, Cint 0: an integrator without capacitor still closes the loop")
        << "V2button"
        << "SConCint"
        << "0" << QString();
    QTest::newRow("Voltage 2, Cint open") << "V2button"
                                          << "SConCint"
                                          << "open" << QString();
    // A supply of 1e300 is far past the part's rating and makes the loop gain not finite.
    QTest::newRow("Vs far beyond the part")
        << "V2button"
        << "SConVs"
        << "1e300"
        << "!!! Vs exceeds the part's rating and the loop gain is not finite: the loop was not "
           "calculated !!!";
    QTest::newRow("Vs unreadable") << "V1button"
                                   << "SConVs"
                                   << "abc"
                                   << "!!! Vs cannot be read: the loop was not calculated !!!";
    QTest::newRow("Vs empty") << "I1button"
                              << "SConVs"
                              << ""
                              << "!!! Vs must be above 0: the loop was not calculated !!!";
    QTest::newRow("negative signal frequency")
        << "I2button"
        << "SConFreq"
        << "-1k"
        << "!!! F_signal cannot be negative: the loop was not calculated !!!";
    QTest::newRow("negative resistor") << "V1button"
                                       << "SConRbias"
                                       << "-10k"
                                       << "!!! Rbias cannot be negative: the loop was not "
                                          "calculated !!!";
    // The test also sets V_in Min to -1e308, so the span is 2e308. That exceeds the largest
    // double, about 1.8e308, so only the ranges fail.
    QTest::newRow("input range beyond any number")
        << "V1button"
        << "SConVinMax"
        << "1e308"
        << "!!! V_in Max and V_in Min are too large: the operating ranges were not calculated "
           "!!!";
}

void TestSconPage::unusableInputsGiveNoLoop()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    toStepThree(w->findChild<QPushButton *>(button));
    // A name that matches no line edit is taken as a stored component value found through its key,
    // such as SConCint or SConRbias, and written through the pointer sconValue returns.
    if (auto *edit = w->findChild<QLineEdit *>(field)) {
        edit->setText(typed);
        if (field == QLatin1String("SConVinMin") || field == QLatin1String("SConVinMax"))
            ui->SConVinMin->setText(QStringLiteral("-1e308"));
    } else {
        for (int v = 0; v < scon::ValueCount; ++v)
            if (scon::valueKey(v) == field) *page->sconValue(v) = typed;
    }
    // Neither setText nor the stored value triggers a refresh, so the test calls it directly.
    page->refreshSCon();
    // The loop tab is shown while the screenshot is saved, then the first tab comes back for the
    // checks.
    ui->SConTab->setCurrentIndex(1);
    windowtest::saveShot(*w, QStringLiteral("scon loop ") + QTest::currentDataTag());
    ui->SConTab->setCurrentIndex(0);
    const QString notes = ui->SConNotes->toPlainText();
    // No line of the notes may show a "nan" or "inf" figure, whatever input was typed.
    for (const QString &line : notes.split(QLatin1Char('\n')))
        QVERIFY2(!line.contains(QLatin1String("nan")) && !line.contains(QLatin1String("inf")),
                 qPrintable(line));
    QCOMPARE(chartkit::chartNote(ui->SConTcl), note);
    // Step 2's notes never carry the "was not calculated" wording, because that belongs to the
    // chart note alone.
    QVERIFY2(!notes.contains(QLatin1String("calculated")), qPrintable(notes));
    if (note.isEmpty()) {
        QCOMPARE(ui->SConTcl->graphCount(), 1);
        bool ok = false;
        // chopped(3) drops " dB" and chopped(1) drops the degree sign, so the rest must parse as a
        // number.
        ui->SConPeaking->text().chopped(3).toDouble(&ok);
        QVERIFY2(ok, qPrintable(ui->SConPeaking->text()));
        ui->SConPhase->text().chopped(1).toDouble(&ok);
        QVERIFY2(ok, qPrintable(ui->SConPhase->text()));
        for (const auto &label : page->sconRangeLabels)
            if (label) QVERIFY2(!label->text().contains(eng::noResultText()), qPrintable(label->text()));
        return;
    }
    // An overflowing input range still gives a loop curve. Only the ranges lack figures, and the
    // integrator output label shows its no-range text.
    if (note.contains(QLatin1String("operating ranges"))) {
        // The loop itself was calculated; only the ranges have no figure.
        QCOMPARE(ui->SConTcl->graphCount(), 1);
        QCOMPARE(page->sconRangeLabels[scon::IntegratorOut]->text(),
                 scon::noRangeText(scon::IntegratorOut));
        return;
    }
    expectNoLoop();
}

void TestSconPage::impossibleFieldsTurnRed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    QTest::newRow("Vs 0") << "SConVs" << "0" << "!!! Vs must be above 0 !!!";
    QTest::newRow("Vcc negative") << "SConVcc" << "-1" << "!!! Vcc must be above 0 !!!";
    QTest::newRow("F_switch unreadable") << "SConFsw" << "abc" << "!!! F_switch cannot be read !!!";
    QTest::newRow("F_signal negative") << "SConFreq" << "-100"
                                       << "!!! F_signal cannot be negative !!!";
    // A lone minus sign is not a number, so the field is unreadable.
    QTest::newRow("output range unreadable") << "SConVoutMax" << "-"
                                             << "!!! V_out Max cannot be read !!!";
}

void TestSconPage::impossibleFieldsTurnRed()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    ui->PWMControlButton->click();
    // Voltage 1 is chosen before step 2, so the maximum and minimum fields are the V_out ones.
    ui->V1button->click();
    ui->NexttoStep2->click();
    auto *edit = w->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setText(typed);
    emit edit->editingFinished();
    QVERIFY(ui->SConNotes->toPlainText().split(QLatin1Char('\n')).contains(note));
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::red));
    // A usable value clears both.
    edit->setText(QStringLiteral("1"));
    emit edit->editingFinished();
    QVERIFY(!ui->SConNotes->toPlainText().contains(note));
    QVERIFY(edit->palette().color(QPalette::Text) != QColor(Qt::red));
}

void TestSconPage::autoRefusesUnusableInputs_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each row names one field and the single refusal message the suggestion must give for it.
    QTest::newRow("Vs empty") << "SConVs"
                              << ""
                              << "Vs must be above 0: no values were suggested.";
    QTest::newRow("Vs 0") << "SConVs"
                          << "0"
                          << "Vs must be above 0: no values were suggested.";
    QTest::newRow("Vs unreadable") << "SConVs"
                                   << "abc"
                                   << "Vs cannot be read: no values were suggested.";
    QTest::newRow("Vcc far beyond the part")
        << "SConVcc"
        << "1e300"
        << "Vcc exceeds the part's rating and gives no usable component values: no values "
           "were suggested.";
    QTest::newRow("Fsw far beyond the part")
        << "SConFsw"
        << "1e300"
        << "F_switch exceeds the part's rating and gives no usable component values: no "
           "values were suggested.";
}

void TestSconPage::autoRefusesUnusableInputs()
{
    // Current 2: a suggestion writes nothing unless every value it writes is a number.
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // Current 2 is used because its suggestion writes Rv and Cv as well, so more stored values can
    // be checked as left untouched.
    toStepThree(ui->I2button);
    w->findChild<QLineEdit *>(field)->setText(typed);
    const scon::ValueStrings before = page->sconValues();
    QStringList messages;
    // Every dialog is rejected and message boxes have their text recorded. Exactly one message is
    // expected, and no stored value may change.
    auto watch = windowtest::watchNextDialog([&messages](QDialog *d) {
        if (auto *box = qobject_cast<QMessageBox *>(d)) messages << box->text();
        d->reject();
    });
    ui->SConAutoButton->click();
    QCOMPARE(messages, QStringList{message});
    for (int i = 0; i < scon::ValueCount; ++i)
        QCOMPARE(page->sconValues()[i], before[i]);
}

void TestSconPage::valueLabelsClearTheirSymbols_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("points");
    // Twelve rows: the six circuits at 10 pt and again at 12 pt, each tag naming its circuit and
    // size.
    for (int pt : {10, 12}) {
        const struct
        {
            const char *name, *button;
            bool full;
        } rows[] = {{"Voltage 1, full bridge", "V1button", true},
                    {"Voltage 1, half bridge", "V1button", false},
                    {"Voltage 2, full bridge", "V2button", true},
                    {"Voltage 2, half bridge", "V2button", false},
                    {"Current 1", "I1button", true},
                    {"Current 2", "I2button", true}};
        for (const auto &r : rows)
            QTest::addRow("%s, %d pt", r.name, pt) << r.button << r.full << pt;
    }
}

void TestSconPage::valueLabelsClearTheirSymbols()
{
    // No part or wire of the drawing runs through a value label or touches it (the dotted
    // block outlines are regions, not parts).
    QFETCH(QString, button);
    QFETCH(bool, full);
    QFETCH(int, points);
    // The font is set application-wide before the window is built so that labels take its metrics.
    // The scope guard restores it even when a check ends the test early.
    const QFont oldFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    auto restoreFont = qScopeGuard([&oldFont] { QApplication::setFont(oldFont); });
    // Assigning a new window destroys the one init made, and ui and page are set again from the
    // new one. The 1366 by 720 size is smaller than init's.
    w = makeMainWindow();
    ui = w->ui;
    page = w->findChild<SConPage *>();
    QVERIFY(page);
    w->resize(1366, 720);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    ui->FBPower->setChecked(full);
    ui->HBPower->setChecked(!full);
    toStepThree(w->findChild<QPushButton *>(button));
    QCustomPlot *sch = ui->SControlSch;
    // Replotting first makes coordToPixel and the glyph boxes agree with what is on screen.
    sch->replot();
    QStringList touching;
    for (int v = 0; v < scon::ValueCount; ++v) {
        for (int copy = 0; copy < 2; ++copy) {
            QCPItemText *label = page->sconLabels[v][copy];
            if (!label) continue;
            // The glyphs: a label's padding only holds it off its anchor.
            const QRectF box = schemgeom::glyphBox(label).adjusted(-1, -1, 1, 1);
            bool hit = false;
            for (int g = 0; g < sch->graphCount() && !hit; ++g) {
                // Only solid pens count. Dotted and dashed graphs are the block outlines, not
                // parts or wires.
                if (sch->graph(g)->pen().style() != Qt::SolidLine) continue;
                const auto data = sch->graph(g)->data();
                QPointF previous;
                bool first = true;
                // Each segment between consecutive points is sampled about once per pixel. For
                // example, a 10 px segment is tested at 11 points, k/10 of the way along for k
                // from 0 to 10.
                for (auto it = data->constBegin(); it != data->constEnd() && !hit; ++it) {
                    const QPointF p(sch->xAxis->coordToPixel(it->key),
                                    sch->yAxis->coordToPixel(it->value));
                    if (!first) {
                        const double steps = std::max(1.0, QLineF(previous, p).length());
                        for (int k = 0; k <= int(steps) && !hit; ++k)
                            hit = box.contains(previous + (p - previous) * (k / steps));
                    }
                    previous = p;
                    first = false;
                }
            }
            // A hit is reported with the value key, the copy number (1 or 2) and the label's text,
            // so one failure lists every overlap.
            if (hit)
                touching << QStringLiteral("%1 %2 \"%3\"")
                                .arg(scon::valueKey(v))
                                .arg(copy + 1)
                                .arg(label->text());
        }
    }
    QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestSconPage)
#include "tst_sconpage.moc"
