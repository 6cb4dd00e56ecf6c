// The tutorials in the window: the tutorial page, the tutorial buttons of the other pages, the
// examples dialog stepping through a tutorial, and every worked example whose page it sets up.
#include "app/window.h"
#include "soa/soapage.h"
#include "ihcp/howlandpage.h"
#include "selectors/heatsinkpage.h"
#include "pwmcontrol/sconpage.h"
#include "pwmpower/powerpage.h"
#include "stability/stabilitypage.h"
#include "examples/examplesdialog.h"
#include "examples/exampletable.h"
#include "layout/screenfit.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include "mainwindowtestaccess.h"
#include "threephasepagetestaccess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Binding warnings about this subsystem's slots, gathered over the whole run. slotsAreBound
// requires the list to be empty.
QStringList slotWarnings;
// The handler that was installed before watchBinding. Each message is still passed to it, so
// normal test output is kept.
QtMessageHandler previousHandler = nullptr;

// Records the binder's complaints about the slots of this subsystem: a renamed widget would
// leave one of them unbound.
void watchBinding(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Slot name prefixes of the window and the examples dialog. A binding warning containing one
    // of them concerns this subsystem.
    static const QStringList ours = {"on_ExampleSelection", "on_startTutorial", "on_StabTutorial",
                                     "on_PWMTut",           "on_closeButton",   "on_nextButton",
                                     "on_prevButton",       "on_examplesButton"};
    // Qt's connect-by-name step warns "No matching signal" when an on_<object>_<signal> slot finds
    // no matching object or signal. A renamed widget therefore shows up here instead of as a
    // silently dead button.
    if (message.contains(QLatin1String("No matching signal")))
        for (const QString &prefix : ours)
            if (message.contains(prefix)) slotWarnings << message;
    // The message is forwarded whether or not it was recorded, so nothing is swallowed.
    if (previousHandler) previousHandler(type, context, message);
}

// What a widget shows, as one text: the text of fields, labels, combo boxes and plain push
// buttons, "checked" or "unchecked" for checkable buttons and boxes, the index of tab and stacked
// widgets, the value of spin boxes.
QString widgetState(QWidget *w)
{
    // The first cast that succeeds decides the result. A checkable button is reported only as
    // checked or unchecked, so its caption cannot be probed. A plain push button, such as
    // phaseButton, is probed by its text.
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    if (auto *l = qobject_cast<QLabel *>(w)) return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText();
    if (auto *s = qobject_cast<QSpinBox *>(w)) return QString::number(s->value());
    if (auto *t = qobject_cast<QTabWidget *>(w)) return QString::number(t->currentIndex());
    if (auto *k = qobject_cast<QStackedWidget *>(w)) return QString::number(k->currentIndex());
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (!b->isCheckable()) return b->text();
        return b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    // Any other widget type yields a marker that no probe expects, so the probe fails and names
    // the widget.
    return QStringLiteral("<unknown widget>");
}

const StabilityPage &stabPage(Window &w)
{
    // Takes the first StabilityPage found among the window's descendants. The members read through
    // it are the stability page's design values.
    return *w.findChild<StabilityPage *>();
}

// The page members the examples write, by their design-file keys.
QString memberState(Window &w, const QString &name)
{
    // These three pages are looked up on every call, before the map is built. The SOA, stability
    // and three-phase pages are looked up only inside the reader that runs.
    const SConPage &scon = *w.findChild<SConPage *>();
    const HowlandPage &pump = *w.findChild<HowlandPage *>();
    const PowerPage &power = *w.findChild<PowerPage *>();
    // The map holds one reader per design-file key, and only the requested reader runs. Integers
    // and flags go through QString::number, so a flag reads "1" or "0", as in "m:boostSup=0".
    const QMap<QString, std::function<QString()>> members = {
        {"SOAVs_pos", [&] { return w.findChild<SOAPage *>()->SOAVs_pos; }},
        {"SOAVs_neg", [&] { return w.findChild<SOAPage *>()->SOAVs_neg; }},
        {"SOAVb_pos", [&] { return w.findChild<SOAPage *>()->SOAVb_pos; }},
        {"SOAVb_neg", [&] { return w.findChild<SOAPage *>()->SOAVb_neg; }},
        {"boostSup", [&] { return QString::number(w.findChild<SOAPage *>()->boostSup); }},
        {"SOAVout", [&] { return QString::number(w.findChild<SOAPage *>()->SOAVout); }},
        {"SOAmaxOut", [&] { return w.findChild<SOAPage *>()->SOAmaxOut; }},
        {"SOAminOut", [&] { return w.findChild<SOAPage *>()->SOAminOut; }},
        {"SOAfreq", [&] { return w.findChild<SOAPage *>()->SOAfreq; }},
        {"SignalType", [&] { return QString::number(w.findChild<SOAPage *>()->SignalType); }},
        {"SOAtRise", [&] { return w.findChild<SOAPage *>()->SOAtRise; }},
        {"SOAtHigh", [&] { return w.findChild<SOAPage *>()->SOAtHigh; }},
        {"SOAtLow", [&] { return w.findChild<SOAPage *>()->SOAtLow; }},
        {"CompOption", [&] { return QString::number(stabPage(w).CompOption); }},
        {"phaseShiftComponents", [&] { return QString::number(stabPage(w).phaseShiftComponents); }},
        {"CLoadStab", [&] { return stabPage(w).CLoadStab; }},
        {"RisoC", [&] { return stabPage(w).RisoC; }},
        {"RinC", [&] { return stabPage(w).RinC; }},
        {"RfbC", [&] { return stabPage(w).RfbC; }},
        {"CfbC", [&] { return stabPage(w).CfbC; }},
        {"RngC", [&] { return stabPage(w).RngC; }},
        {"CngC", [&] { return stabPage(w).CngC; }},
        {"RclC", [&] { return stabPage(w).RclC; }},
        {"LLoadStab", [&] { return stabPage(w).LLoadStab; }},
        {"RloadL", [&] { return stabPage(w).RloadL; }},
        {"RinL", [&] { return stabPage(w).RinL; }},
        {"RfbL", [&] { return stabPage(w).RfbL; }},
        {"CfbL", [&] { return stabPage(w).CfbL; }},
        {"RdL", [&] { return stabPage(w).RdL; }},
        {"RsL", [&] { return stabPage(w).RsL; }},
        {"RsGainL", [&] { return stabPage(w).RsGainL; }},
        {"hostRin", [&] { return stabPage(w).hostRin; }},
        {"compRfb", [&] { return stabPage(w).compRfb; }},
        {"compCfb", [&] { return stabPage(w).compCfb; }},
        {"hostRng", [&] { return stabPage(w).hostRng; }},
        {"hostCng", [&] { return stabPage(w).hostCng; }},
        {"P1",
         [&] {
             // The three texts of a power triple are joined with '/', so a probe writes them as,
             // for example, "m:P1=199u/0/0".
             return QStringList{power.P1[0], power.P1[1], power.P1[2]}.join('/');
         }},
        {"P2",
         [&] {
             return QStringList{power.P2[0], power.P2[1], power.P2[2]}.join('/');
         }},
        {"P3",
         [&] {
             return QStringList{power.P3[0], power.P3[1], power.P3[2]}.join('/');
         }},
        {"P4",
         [&] {
             return QStringList{power.P4[0], power.P4[1], power.P4[2]}.join('/');
         }},
        {"MN",
         [&] {
             return QStringList{power.MN[0], power.MN[1], power.MN[2]}.join('/');
         }},
        {"L1",
         [&] {
             return QStringList{power.L1[0], power.L1[1], power.L1[2]}.join('/');
         }},
        {"L3",
         [&] {
             return QStringList{power.L3[0], power.L3[1], power.L3[2]}.join('/');
         }},
        {"L5",
         [&] {
             return QStringList{power.L5[0], power.L5[1], power.L5[2]}.join('/');
         }},
        {"SConRint", [&] { return scon.SConRint; }},
        {"SConCint", [&] { return scon.SConCint; }},
        {"SConVref", [&] { return scon.SConVref; }},
        {"SConVbias", [&] { return scon.SConVbias; }},
        {"SConRbias", [&] { return scon.SConRbias; }},
        {"SConRin", [&] { return scon.SConRin; }},
        {"SConRf", [&] { return scon.SConRf; }},
        {"SConRdf", [&] { return scon.SConRdf; }},
        {"SConCdf", [&] { return scon.SConCdf; }},
        {"SConRdin", [&] { return scon.SConRdin; }},
        {"SConRdif", [&] { return scon.SConRdif; }},
        {"SConCdif", [&] { return scon.SConCdif; }},
        {"extendedLoad", [&] { return QString::number(power.extendedLoad); }},
        {"IHCPRin", [&] { return pump.IHCPRin; }},
        {"IHCPRd", [&] { return pump.IHCPRd; }},
        {"IHCPCd", [&] { return pump.IHCPCd; }},
        {"CompOptionIHCP", [&] { return QString::number(pump.CompOptionIHCP); }},
        {"IHCPRload", [&] { return pump.IHCPRload; }},
        {"IHCPLload", [&] { return pump.IHCPLload; }},
        {"IHCPCload", [&] { return pump.IHCPCload; }},
        {"IHCPFreq", [&] { return pump.IHCPFreq; }},
        {"IHCPRs", [&] { return pump.IHCPRs; }},
        {"IHCPRfn", [&] { return pump.IHCPRfn; }},
        {"IHCPRfp", [&] { return pump.IHCPRfp; }},
        {"IHCPRinT", [&] { return pump.IHCPRinT; }},
        {"IHCPRfnT", [&] { return pump.IHCPRfnT; }},
        {"IHCPRfpT", [&] { return pump.IHCPRfpT; }},
        {"IHCPRsT", [&] { return pump.IHCPRsT; }},
        {"sweepIHCP", [&] { return QString::number(pump.sweepIHCP); }},
        {"ThreePhaseR", [&] { return threePhase(w)->ThreePhaseR; }},
        {"ThreePhaseL", [&] { return threePhase(w)->ThreePhaseL; }},
        {"ThreePhaseVemf", [&] { return threePhase(w)->ThreePhaseVemf; }},
        {"ThreePhasenPoles", [&] { return QString::number(threePhase(w)->ThreePhasenPoles); }},
        {"ThreePhaseisDelta", [&] { return QString::number(threePhase(w)->ThreePhaseisDelta); }},
        {"ThreePhaseControlVariable",
         [&] { return QString::number(threePhase(w)->ThreePhaseControlVariable); }},
        {"ThreePhaseControlType",
         [&] { return QString::number(threePhase(w)->ThreePhaseControlType); }},
        {"ThreePhaseConstantVariable",
         [&] { return QString::number(threePhase(w)->ThreePhaseConstantVariable); }},
        {"ThreePhaseControlAmplitude", [&] { return threePhase(w)->ThreePhaseControlAmplitude; }},
        {"ThreePhaseConstantAmplitude", [&] { return threePhase(w)->ThreePhaseConstantAmplitude; }},
        {"ThreePhaseisLinear", [&] { return QString::number(threePhase(w)->ThreePhaseisLinear); }},
        {"ThreePhaseTimeVector", [&] { return threePhase(w)->ThreePhaseTimeVector.join('/'); }},
        {"ThreePhaseAmplitudeVector",
         [&] { return threePhase(w)->ThreePhaseAmplitudeVector.join('/'); }},
        {"P3graphables", [&] { return threePhase(w)->P3graphables.join('/'); }},
    };
    // An unknown key yields a marker no probe expects, so a misspelt key fails the row instead of
    // passing it.
    return members.contains(name) ? members.value(name)() : QStringLiteral("<unknown member>");
}

// One probe: "w:<object>=<state>" for a widget, "e:<object>=enabled" or "=disabled" for its
// enabled state, "m:<member>=<value>" for a member.
QString probeMismatch(Window &w, const QString &probe)
{
    // The probe is split at the first '=', so an expected value may itself contain '=', as
    // "w:SigTypePWM=Max V_out = " does. For "w:tempA=85", eq is 7, target is "tempA" and expected
    // is "85".
    const int eq = probe.indexOf(QLatin1Char('='));
    const QString target = probe.mid(2, eq - 2);
    const QString expected = probe.mid(eq + 1);
    QString actual;
    // "w:" and "e:" find the widget by object name anywhere under the window. Any other prefix,
    // which in the tables is "m:", goes to memberState.
    if (probe.startsWith(QLatin1String("w:"))) {
        QWidget *widget = w.findChild<QWidget *>(target);
        // A missing widget reads "<no widget>", which fails the comparison and names the target.
        actual = widget ? widgetState(widget) : QStringLiteral("<no widget>");
    } else if (probe.startsWith(QLatin1String("e:"))) {
        QWidget *widget = w.findChild<QWidget *>(target);
        actual = !widget               ? QStringLiteral("<no widget>")
                 : widget->isEnabled() ? QStringLiteral("enabled")
                                       : QStringLiteral("disabled");
    } else {
        actual = memberState(w, target);
    }
    // An empty string means the probe held. Otherwise the message reads, for example, "tempA: 25
    // instead of 85", and setUps joins all such messages.
    return actual == expected
               ? QString()
               : target + QStringLiteral(": ") + actual + QStringLiteral(" instead of ") + expected;
}

} // namespace

class TestExamplesWindow : public QObject
{
    Q_OBJECT

private:
    // A new window for each test function and each data row. init makes it and cleanup destroys
    // it.
    std::unique_ptr<Window> w;

    // The dialog the window currently holds. After a second start this is the newer dialog, while
    // the earlier one stays alive as the window's child.
    Examples *dialog() const { return w->exampleDialog; }
    // The combo index is set before the click, because starting with a cleared combo opens nothing
    // (see startWithNoTutorialDoesNothing).
    void startTutorial(int comboIndex)
    {
        w->ui->ExampleSelection->setCurrentIndex(comboIndex);
        QTest::mouseClick(w->ui->startTutorial, Qt::LeftButton);
    }
    // A real mouse click, so the clicked() signal and the slots bound to it by name run as they
    // would for a user.
    void press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void slotsAreBound();
    void startsOnTheIntroduction();
    void choosingATutorialShowsItsOverview_data();
    void choosingATutorialShowsItsOverview();
    void tutorialButtons_data();
    void tutorialButtons();
    void startOpensTheDialogAtTheFirstExample();
    void startWithNoTutorialDoesNothing();
    void stepsThroughTheIntroduction();
    void previousAtOneSetsOneUpAgain();
    void previousFromAFirstExampleEndsTheTutorial();
    void nextAfterTheLastDescription();
    void examplesAndCloseButtons();
    void twoStartsLeaveTwoWorkingDialogs();
    void dialogBesideTheWindow();
    void dialogPulledBackOntoTheScreen_data();
    void dialogPulledBackOntoTheScreen();
    void dialogAndWindowApart_data();
    void dialogAndWindowApart();
    void descriptionShowsWhole_data();
    void descriptionShowsWhole();
    void nextAfterMainMenuKeepsTheWayBack();
    void buttonsTheDescriptionsName_data();
    void buttonsTheDescriptionsName();
    void entriesThatOnlyChangeThePage_data();
    void entriesThatOnlyChangeThePage();
    void setUps_data();
    void setUps();
    void aSetUpCountsAsAChange();
    void conditionsStepRecomputesNothing();
    void slewRateExampleKeepsItsSlewRate();
    void compositeWithAShortHostList();
    void resultsTheDescriptionsTell_data();
    void resultsTheDescriptionsTell();
    void notesTheDescriptionsTell_data();
    void notesTheDescriptionsTell();
    void overheatingExampleWarnsInRed();
    void pumpNotesTheDescriptionsTell_data();
    void pumpNotesTheDescriptionsTell();
    void motorNotesTheDescriptionsTell();
    void powerNotesTheDescriptionsTell();
    void selectorListsTheDescriptionsTell_data();
    void selectorListsTheDescriptionsTell();
    void powerExamplesCondenseTheLoad_data();
    void powerExamplesCondenseTheLoad();
};

void TestExamplesWindow::initTestCase()
{
    // Installed once, before init builds the first window, so the slot-binding warnings of every
    // window made afterwards are recorded. The previous handler is kept so messages still reach
    // it.
    previousHandler = qInstallMessageHandler(watchBinding);
}

void TestExamplesWindow::init()
{
    // init runs before each test function and before each data row. So every row starts from a
    // newly built window with no design changes.
    w = makeMainWindow();
}

void TestExamplesWindow::cleanup()
{
    // Destroys the window, and with it every dialog parented to it, before the next row builds
    // another.
    w.reset();
}

void TestExamplesWindow::slotsAreBound()
{
    // A dialog built on its own also binds its own slots, so its warnings reach slotWarnings
    // before the check below.
    Examples standalone;
    QVERIFY2(slotWarnings.isEmpty(), qPrintable(slotWarnings.join('\n')));
    QCOMPARE(standalone.objectName(), QStringLiteral("Examples"));
    QCOMPARE(standalone.windowTitle(), QStringLiteral("Examples"));
    // The dialog's designed size, caption texts and object name are pinned, so a changed form is
    // noticed here.
    QCOMPARE(standalone.size(), QSize(359, 388));
    QCOMPARE(standalone.ui->prevButton->text(), QStringLiteral("Previous"));
    QCOMPARE(standalone.ui->nextButton->text(), QStringLiteral("Next"));
    QCOMPARE(standalone.ui->examplesButton->text(), QStringLiteral("Examples"));
    QCOMPARE(standalone.ui->closeButton->text(), QStringLiteral("Close"));
}

void TestExamplesWindow::startsOnTheIntroduction()
{
    // Index 0 is the introduction, whose overview is description 61. The text box must show it as
    // soon as the window opens, not empty.
    QCOMPARE(w->ui->ExampleSelection->currentIndex(), 0);
    QCOMPARE(w->ui->ExDesc->toPlainText(), examples::readDescription(61));
    QVERIFY(!w->ui->ExDesc->toPlainText().isEmpty());
    QVERIFY(!w->designModified);
    QVERIFY(!w->exampleDialog);
    // The combo lists the twelve tutorial names in table order.
    QCOMPARE(w->ui->ExampleSelection->count(), 12);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(w->ui->ExampleSelection->itemText(i), examples::tutorials().at(i).name);
}

void TestExamplesWindow::choosingATutorialShowsItsOverview_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("overview");
    // Overview numbers by combo index, the same as the table's overview column.
    const int overviews[] = {61, 0, 10, 17, 23, 29, 35, 50, 54, 69, 78, 86};
    for (int i = 0; i < 12; ++i)
        QTest::addRow("index %d", i) << i << overviews[i];
    // Indices outside the table fall back to overview 0, as overviewNumber does in the table test.
    QTest::newRow("outside the table") << 12 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestExamplesWindow::choosingATutorialShowsItsOverview()
{
    QFETCH(int, index);
    QFETCH(int, overview);
    w->ui->Page->setCurrentIndex(11);
    // The signal is emitted directly, so the combo's own index is not touched and only the
    // reaction to the activation is observed.
    emit w->ui->ExampleSelection->activated(index);
    QCOMPARE(w->ui->ExDesc->toPlainText(), examples::readDescription(overview));
    // Only the text changes.
    QCOMPARE(w->ui->Page->currentIndex(), 11);
    QVERIFY(!w->designModified);
    QVERIFY(!w->exampleDialog);
}

void TestExamplesWindow::tutorialButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("overview");
    // The filter and PWM power pages both lead to tutorial index 6, overview 35. The stability
    // page leads to index 1, overview 0.
    QTest::newRow("stability page") << "StabTutorial" << 4 << 1 << 0;
    QTest::newRow("filter page") << "PWMTutFilter" << 12 << 6 << 35;
    QTest::newRow("PWM power page") << "PWMTut" << 9 << 6 << 35;
}

void TestExamplesWindow::tutorialButtons()
{
    QFETCH(QString, button);
    QFETCH(int, startPage);
    QFETCH(int, index);
    QFETCH(int, overview);
    w->ui->Page->setCurrentIndex(startPage);
    // Buttons are found by object name, so a renamed button makes the pointer null and fails the
    // next check.
    auto *b = w->findChild<QAbstractButton *>(button);
    QVERIFY(b);
    press(b);
    QCOMPARE(w->ui->Page->currentIndex(), 11);
    QCOMPARE(w->ui->ExampleSelection->currentIndex(), index);
    QCOMPARE(w->ui->ExDesc->toPlainText(), examples::readDescription(overview));
    // Again, with the tutorial already chosen: the page is shown all the same.
    w->ui->Page->setCurrentIndex(startPage);
    press(b);
    QCOMPARE(w->ui->Page->currentIndex(), 11);
}

void TestExamplesWindow::startOpensTheDialogAtTheFirstExample()
{
    w->show();
    startTutorial(1);
    QVERIFY(dialog());
    QVERIFY(dialog()->isVisible());
    // The dialog is a child of the window, so cleanup destroys it together with the window.
    QCOMPARE(dialog()->parent(), w.get());
    // Tutorial 1's first step is description 1. It is set up at once behind the dialog: page 2,
    // its part and its supply, with the window marked as modified.
    QCOMPARE(dialog()->currentExample, 1);
    QCOMPARE(dialog()->ui->textBrowser->toPlainText(), examples::readDescription(1));
    // ...and example 1 is set up behind it.
    QCOMPARE(w->ui->Page->currentIndex(), 2);
    QCOMPARE(w->ui->AmpSelecterSOA->currentText(), QStringLiteral("LX49"));
    QCOMPARE(w->findChild<SOAPage *>()->SOAVs_pos, QStringLiteral("200"));
    QVERIFY(w->designModified);
}

void TestExamplesWindow::startWithNoTutorialDoesNothing()
{
    // Clearing the combo leaves its current index at -1, so the start button has no tutorial to
    // open.
    w->ui->ExampleSelection->clear();
    w->ui->Page->setCurrentIndex(11);
    press(w->ui->startTutorial);
    QVERIFY(!dialog());
    QCOMPARE(w->ui->Page->currentIndex(), 11);
    QVERIFY(!w->designModified);
}

void TestExamplesWindow::stepsThroughTheIntroduction()
{
    w->show();
    startTutorial(0);
    // The introduction begins at 62, an entry that only switches to page 0.
    QCOMPARE(dialog()->currentExample, 62);
    QCOMPARE(w->ui->Page->currentIndex(), 0);

    // Each Next advances one description and sets it up. 63 is on the linear selector page (page
    // 1) and 64 on the SOA page with its part.
    press(dialog()->ui->nextButton);
    QCOMPARE(dialog()->currentExample, 63);
    QCOMPARE(dialog()->ui->textBrowser->toPlainText(), examples::readDescription(63));
    QCOMPARE(w->ui->Page->currentIndex(), 1);
    QCOMPARE(w->ui->LPScurrent->text(), QStringLiteral("4.8"));

    press(dialog()->ui->nextButton);
    QCOMPARE(w->ui->Page->currentIndex(), 2);
    QCOMPARE(w->ui->AmpSelecterSOA->currentText(), QStringLiteral("KW321"));

    // Previous goes back one step and sets 63 up again, returning to page 1.
    press(dialog()->ui->prevButton);
    QCOMPARE(dialog()->currentExample, 63);
    QCOMPARE(w->ui->Page->currentIndex(), 1);

    // Straight to the last step, then past it onto the next tutorial's overview.
    dialog()->showDescription(68);
    press(dialog()->ui->nextButton);
    // Next from 68 lands on 69, a boundary. The dialog keeps the number, hides, and the window
    // shows the tutorial page (page 11).
    QCOMPARE(dialog()->currentExample, 69);
    QCOMPARE(w->ui->Page->currentIndex(), 11);
    QVERIFY(!dialog()->isVisible());
}

void TestExamplesWindow::previousAtOneSetsOneUpAgain()
{
    w->show();
    startTutorial(1);
    // A value typed into a field counts as the user's change, so the step that would overwrite it
    // first asks about it.
    w->ui->tempA->setText(QStringLiteral("99"));
    // The typed value is the user's change, asked about before it is replaced.
    bool asked = false;
    // The handler clicks No on the next message box that appears. The flag passed alongside is
    // expected to be set afterwards.
    const auto watch = windowtest::watchNextDialog(
        [](QDialog *d) { qobject_cast<QMessageBox *>(d)->button(QMessageBox::No)->click(); },
        &asked);
    // Previous on step 1 does not leave the tutorial. The dialog stays on 1, visible, and sets
    // example 1 up again, which brings tempA back to 25.
    press(dialog()->ui->prevButton);
    QVERIFY(asked);
    QCOMPARE(dialog()->currentExample, 1);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(w->ui->Page->currentIndex(), 2);
    QCOMPARE(w->ui->tempA->text(), QStringLiteral("25"));
}

void TestExamplesWindow::previousFromAFirstExampleEndsTheTutorial()
{
    w->show();
    // Tutorial 3 begins at step 18 and has overview 17.
    startTutorial(3);
    QCOMPARE(dialog()->currentExample, 18);
    QCOMPARE(w->ui->Page->currentIndex(), 2);
    // Previous from this first step reaches the overview, a boundary. Unlike at step 1, the dialog
    // hides and the tutorial page is shown.
    press(dialog()->ui->prevButton);
    QCOMPARE(dialog()->currentExample, 17);
    QCOMPARE(w->ui->Page->currentIndex(), 11);
    QVERIFY(!dialog()->isVisible());
}

void TestExamplesWindow::nextAfterTheLastDescription()
{
    w->show();
    // openExDia opens the dialog directly at 95, the motor tutorial's last step, without going
    // through the combo.
    w->openExDia(95);
    // Page 10 is set first, so the switch to page 11 shows that Next did something.
    w->ui->Page->setCurrentIndex(10);
    press(dialog()->ui->nextButton);
    // There is no description 96, so the dialog's text becomes empty as it hides.
    QCOMPARE(dialog()->currentExample, 96);
    QCOMPARE(w->ui->Page->currentIndex(), 11);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(dialog()->ui->textBrowser->toPlainText(), QString());
}

void TestExamplesWindow::examplesAndCloseButtons()
{
    w->show();
    startTutorial(3);
    // Close only hides the dialog. The page stays on the set-up SOA page, and the step number is
    // kept.
    press(dialog()->ui->closeButton);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->ui->Page->currentIndex(), 2);
    QCOMPARE(dialog()->currentExample, 18);

    startTutorial(3);
    // The Examples button hides the dialog as well, but also goes to the tutorial page.
    press(dialog()->ui->examplesButton);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->ui->Page->currentIndex(), 11);
}

void TestExamplesWindow::twoStartsLeaveTwoWorkingDialogs()
{
    w->show();
    startTutorial(0);
    Examples *first = dialog();
    // A second start makes a new dialog instead of reusing the first, which stays open.
    startTutorial(3);
    Examples *second = dialog();
    QVERIFY(first != second);
    QCOMPARE(w->findChildren<Examples *>().size(), 2);
    QVERIFY(first->isVisible());
    QVERIFY(second->isVisible());

    // Each dialog steps through its own sequence, and the one pressed last decides the page and
    // values. Here that is the second dialog's step 19, on the SOA page with its 60.1 frequency.
    press(first->ui->nextButton);
    QCOMPARE(first->currentExample, 63);
    QCOMPARE(w->ui->Page->currentIndex(), 1);
    press(second->ui->nextButton);
    QCOMPARE(second->currentExample, 19);
    QCOMPARE(w->ui->Page->currentIndex(), 2);
    QCOMPARE(w->findChild<SOAPage *>()->SOAfreq, QStringLiteral("60.1"));
}

namespace {

// The room `dialog` takes on its screen: its frame, and a title bar above its contents where the
// window manager has drawn none yet, which pushes them down when it does.
QSize outerSize(const QWidget *dialog)
{
    // The distance from the frame's top to the contents' top is the title bar drawn so far. It is
    // 0 when the window manager has drawn none yet.
    const int titleBar = dialog->geometry().y() - dialog->frameGeometry().y();
    // Where the drawn title bar is shorter than kTitleBar, the difference is added to the frame's
    // height. With none drawn, the full kTitleBar is added; with one at least that tall, nothing
    // is.
    return dialog->frameGeometry().size() + QSize(0, std::max(0, screenfit::kTitleBar - titleBar));
}

// Where the rule puts the frame of a dialog taking `outer` whose frame's top left corner is asked
// at `asked`: there, where it stays within `area`; otherwise pulled back onto `area` the least
// distance, whatever its size.
QPoint placed(const QPoint &asked, const QSize &outer, const QRect &area)
{
    // QRect::right() is left + width - 1, hence the + 1. For an area spanning x 0 to 799 and an
    // outer width of 360, an asked x of 900 gives min(900, 440) = 440 and then max(0, 440) = 440.
    // An asked x of -20 gives 0. Because max is applied last, an outer size wider than the area
    // starts at the area's left edge.
    return QPoint(std::max(area.left(), std::min(asked.x(), area.right() + 1 - outer.width())),
                  std::max(area.top(), std::min(asked.y(), area.bottom() + 1 - outer.height())));
}

} // namespace

void TestExamplesWindow::dialogBesideTheWindow()
{
    // Unshown, the window keeps a size small enough to leave room on the test screen; its frame
    // known, as a shown window's is.
    w->setMinimumSize(0, 0);
    // A small geometry near the top-left corner, so there is room to the window's right for the
    // dialog.
    w->setGeometry(10, 20, 200, 400);
    // winId() creates the native window without showing it, so frameGeometry() is meaningful
    // before the dialog is placed against it.
    w->winId();
    w->openExDia(62);
    // Right of the window's frame, a tenth of its height down, where the screen holds the dialog
    // there.
    const QRect area = dialog()->screen()->availableGeometry();
    const QRect main = w->frameGeometry();
    // The rule puts the dialog at the right edge of the window's frame, one tenth of the frame's
    // height down. A frame at (10, 20) sized 200 by 400 gives (210, 60).
    const QPoint beside(main.x() + main.width(), main.y() + main.height() / 10);
    // This precondition makes the equality below test the rule itself rather than the pulling back
    // onto the screen.
    QVERIFY2(placed(beside, outerSize(dialog()), area) == beside, "no room beside the window");
    QCOMPARE(dialog()->frameGeometry().topLeft(), beside);
}

void TestExamplesWindow::dialogPulledBackOntoTheScreen_data()
{
    QTest::addColumn<QPoint>("at"); // the window's top left corner, from the screen's right edge
    // The window's left edge sits 500 px inside the screen's right edge. A window 400 px wide then
    // leaves less room beside it than the dialog's designed width.
    QTest::newRow("off the right edge") << QPoint(-500, 30);
    // The same horizontal position, lower on the screen.
    QTest::newRow("off the right edge and low") << QPoint(-500, 400);
}

void TestExamplesWindow::dialogPulledBackOntoTheScreen()
{
    QFETCH(QPoint, at);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    w->resize(400, 300);
    w->show();
    // area.right() + 1 is the screen's right edge, so an x of -500 puts the window's left edge 500
    // px inside it.
    w->move(area.right() + 1 + at.x(), at.y());
    // Waits until the window is exposed, so its frame geometry is the one the dialog is placed
    // against.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->openExDia(62);
    const QRect main = w->frameGeometry();
    const QRect d = dialog()->frameGeometry();
    const QPoint beside(main.x() + main.width(), main.y() + main.height() / 10);
    // The expected corner is the rule applied to the real frame, using an outer size that includes
    // any title bar not yet drawn.
    QCOMPARE(d.topLeft(), placed(beside, outerSize(dialog()), area));
    // Its right edge on the screen's.
    QCOMPARE(d.x() + d.width(), area.right() + 1);
}

void TestExamplesWindow::dialogAndWindowApart_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("atRightEdge"); // the window's right edge on the screen's, else its left
    // Four rows: two font sizes, each with the window at the screen's left or right edge.
    for (const int points : {10, 18})
        for (const bool right : {false, true})
            QTest::addRow("%d pt, window at the screen's %s edge", points, right ? "right" : "left")
                << points << right;
}

// A tutorial started and stepped on with Next: the dialog stands beside the window, which keeps
// to what the dialog leaves of the screen's working area (moved, or narrowed where the two do
// not fit side by side), however wide the page the step shows or the window is made; closed, the
// dialog gives the window its width back. (Under a window manager at 1366 x 768 the window widened
// to 1178 px on the first Next and the dialog covered its right 380 px.)
void TestExamplesWindow::dialogAndWindowApart()
{
    QFETCH(int, points);
    QFETCH(bool, atRightEdge);
    // The window is rebuilt after the font is set, so its layout is made at the new size.
    w.reset();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    // The guard restores the default font when the test ends, even if a check returns early, so
    // later rows and tests start from the default.
    const auto restore = qScopeGuard([] { QApplication::setFont(QFont()); });
    w = makeMainWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect area = w->screen()->availableGeometry();
    // Flush against the right edge, the window's frame ends exactly at the area's edge and leaves
    // no room to its right.
    if (atRightEdge) w->move(area.right() + 1 - w->frameGeometry().width(), area.top());
    // The window's width before any tutorial. After Close, the window must be at least this wide
    // again.
    const int before = w->width();
    const auto apart = [&](const QString &when) {
        QApplication::processEvents();
        // The window's frame is first clipped to the working area, so parts already off the screen
        // do not count. The dialog must lie wholly within the area and must not meet what remains
        // of the window.
        const QRect main = w->frameGeometry() & area, d = dialog()->frameGeometry();
        // Returns an empty string when the two are apart. Otherwise it returns both widths and x
        // positions, so every failing moment is reported at once.
        return main.intersects(d) || !area.contains(d)
                   ? QStringLiteral("%1: window %2 px from %3, dialog %4 px from %5")
                         .arg(when)
                         .arg(main.width())
                         .arg(main.x())
                         .arg(d.width())
                         .arg(d.x())
                   : QString();
    };
    QStringList covered;
    // Tutorial 0 starts on 62, and four Nexts reach 66. On the way the window shows the home,
    // linear selector, SOA and heatsink pages.
    startTutorial(0);
    covered << apart(QStringLiteral("start"));
    for (int step = 1; step <= 4; ++step) {
        press(dialog()->ui->nextButton);
        covered << apart(QStringLiteral("Next %1").arg(step));
    }
    // Given the screen's width, as the Font menu gives a window back the size it had.
    w->resize(area.width(), w->height());
    covered << apart(QStringLiteral("widened"));
    // Empty entries mark the moments that held, so only faults remain.
    covered.removeAll(QString());
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral("; "))));
    press(dialog()->ui->closeButton);
    // Lets the window react to the dialog's closing before its width is read.
    QApplication::processEvents();
    QVERIFY2(w->width() >= before, qPrintable(QString::number(w->width())));
}

void TestExamplesWindow::descriptionShowsWhole_data()
{
    QTest::addColumn<int>("points");
    // The working area the window keeps to, the dialog's too; none: the test's own screen. The
    // test platform bounds a dialog by its own screen as it makes it: on a larger area only the
    // width the dialog takes is looked at.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("byNext"); // each step's page set up too; else the dialog's step alone
    QTest::addColumn<bool>("wider");  // some step asks for more than the comfortable width
    // Explicit sizes stand for real screens the window is fitted to. The last column says whether
    // any step widened the dialog beyond its size hint.
    QTest::newRow("10 pt on a 1366 x 768 screen") << 10 << QSize(1366, 768) << false << false;
    QTest::newRow("12 pt on a 1536 x 864 screen") << 12 << QSize(1536, 864) << false << false;
    QTest::newRow("18 pt on a 1366 x 768 screen") << 18 << QSize(1366, 768) << false << true;
    QTest::newRow("24 pt on a 1366 x 768 screen") << 24 << QSize(1366, 768) << false << true;
    // At 10 pt the NV314 tutorial's first Next once showed 399 px of text in a 367 px box: a
    // scroll bar a longer step brought stayed.
    QTest::newRow("10 pt on the test screen") << 10 << QSize() << true << true;
    // At 14 pt on the test screen, some step asks for more than the comfortable width even when
    // each step is shown without setting its page up.
    QTest::newRow("14 pt on the test screen") << 14 << QSize() << false << true;
    // Two thirds of the screen are narrower than the comfortable measure.
    QTest::newRow("24 pt on the test screen") << 24 << QSize() << false << false;
}

// Every step of every tutorial: its text whole, unless the dialog already takes the working area's
// full height and two thirds of its width (the window beside keeps the rest); lines of the
// comfortable length wherever they hold every step whole (so at the sizes the pages are laid out
// for), wider only where a step needs it at full height (at 18 pt on a 1366 x 768 screen, 31 of 84
// steps were cut in a dialog 524 px wide). Within the area, Next and Close in view.
void TestExamplesWindow::descriptionShowsWhole()
{
    QFETCH(int, points);
    QFETCH(QSize, screen);
    QFETCH(bool, byNext);
    QFETCH(bool, wider);
    // The window is rebuilt after the font is set, as in dialogAndWindowApart, and the guard below
    // restores the default font.
    w.reset();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    const auto restore = qScopeGuard([] { QApplication::setFont(QFont()); });
    w = makeMainWindow();
    // An explicit size is applied through the window's fit-to-screen hook. Without one, the window
    // keeps to its real screen.
    if (screen.isValid()) hooks(w).fitToScreen(QRect(QPoint(), screen));
    w->show();
    // The area compared against is whatever the window was fitted to.
    const QRect area =
        screen.isValid() ? QRect(QPoint(), screen) : w->screen()->availableGeometry();
    QStringList faults;
    // comfortable is the dialog's size hint width when a tutorial starts. widest is the largest
    // dialog width seen at any step of any tutorial.
    int comfortable = 0, widest = 0;
    for (int tutorial = 0; tutorial < examples::tutorials().size(); ++tutorial) {
        const examples::Tutorial &t = examples::tutorials().at(tutorial);
        startTutorial(tutorial);
        Examples *d = dialog();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // This is overwritten for each tutorial, so the final comparison uses the last tutorial's
        // hint.
        comfortable = d->sizeHint().width();
        for (int n = t.first; n <= t.last; ++n) {
            // After the first step, the next one is reached either by pressing Next, which also
            // sets up each page, or by moving the dialog alone with showDescription.
            if (n > t.first) byNext ? press(d->ui->nextButton) : d->showDescription(n);
            QApplication::processEvents();
            widest = std::max(widest, d->width());
            // With an explicit size, only widths are gathered. The platform bounds the dialog by
            // its own screen, so the checks below would not reflect the fitted area.
            if (screen.isValid()) continue;
            // A positive scroll-bar maximum means that many pixels of text do not fit in the box.
            const int hidden = d->ui->textBrowser->verticalScrollBar()->maximum();
            const QSize outer = outerSize(d);
            // Hidden text is tolerated only when the dialog already takes the area's full height
            // and at least two thirds of its width. On an 800 px area, integer division puts that
            // at 533 px.
            if (hidden > 0 && (outer.height() < area.height() || d->width() < area.width() * 2 / 3))
                faults << QStringLiteral("example %1 hides %2 px in a %3 x %4 px dialog")
                              .arg(n)
                              .arg(hidden)
                              .arg(d->width())
                              .arg(d->height());
            const QPoint corner = d->frameGeometry().topLeft();
            // placed() returns the corner unchanged only if the whole outer frame fits within the
            // area.
            if (placed(corner, outer, area) != corner)
                faults << QStringLiteral("example %1: the dialog leaves the screen").arg(n);
            // Each button's rectangle is mapped into the dialog's coordinates and must lie wholly
            // inside the dialog.
            for (QAbstractButton *button : {static_cast<QAbstractButton *>(d->ui->nextButton),
                                            static_cast<QAbstractButton *>(d->ui->closeButton)})
                if (!d->rect().contains(QRect(button->mapTo(d, QPoint()), button->size())))
                    faults
                        << QStringLiteral("example %1: %2 out of view").arg(n).arg(button->text());
        }
        // Each tutorial's dialog is closed before the next start makes another.
        d->close();
    }
    // Faults from every step of every tutorial are reported together. The width comparison that
    // follows runs only where its expectation was measured: on explicit sizes or on an 800 x 600
    // screen.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The test screen's rows were measured on the offscreen platform's 800 x 600 screen: on
    // another (an X server's), whether a step asks for more width follows its size.
    if (screen.isValid() || area.size() == QSize(800, 600))
        QCOMPARE(widest > comfortable, wider);
}

// A tutorial left through the Main Menu button and carried on with Next: every page it shows, to
// the end of the tutorial, offers the Main Menu button again.
void TestExamplesWindow::nextAfterMainMenuKeepsTheWayBack()
{
    w->show();
    startTutorial(1);
    // Starting tutorial 1 sets example 1 up on the SOA page, which shows the Main Menu button.
    QVERIFY(w->ui->HomeButton->isVisible());
    // The Main Menu button returns to page 0, where the button itself is hidden.
    press(w->ui->HomeButton);
    QCOMPARE(w->ui->Page->currentIndex(), 0);
    QVERIFY(!w->ui->HomeButton->isVisible());
    // Steps on until the tutorial ends at boundary 10 and the dialog hides. The page of each step
    // must show the button again.
    while (dialog()->isVisible()) {
        press(dialog()->ui->nextButton);
        QVERIFY2(w->ui->HomeButton->isVisible(),
                 qPrintable(QStringLiteral("no Main Menu button after Next to %1 (page %2)")
                                .arg(dialog()->currentExample)
                                .arg(w->ui->Page->currentIndex())));
    }
    // At the end of the tutorial, Next has moved the window to the tutorial page.
    QCOMPARE(w->ui->Page->currentIndex(), 11); // the tutorial page, once it ends
}

void TestExamplesWindow::buttonsTheDescriptionsName_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("button");
    // Captures the quoted text after Press, Click or Use, with the first letter in either case.
    // For example, a description reading Click "Edit Motor" gives the name Edit Motor.
    const QRegularExpression named(QStringLiteral("\\b(?:[Pp]ress|[Cc]lick|[Uu]se) \"([^\"]+)\""));
    for (int n = 0; n < examples::descriptionCount; ++n) {
        auto it = named.globalMatch(examples::readDescription(n));
        while (it.hasNext()) {
            const QString button = it.next().captured(1);
            // One row per quoted name, labelled with its description number, so a description
            // naming two buttons gives two rows.
            QTest::addRow("%d: %s", n, qPrintable(button)) << n << button;
        }
    }
}

// A description that asks to press a button names it as it reads once the example is set up,
// on the main window or on the tutorial window.
void TestExamplesWindow::buttonsTheDescriptionsName()
{
    QFETCH(int, number);
    QFETCH(QString, button);
    w->show();
    // Opens the dialog at the example and also sets the example up, so buttons of both the dialog
    // and the page can be found.
    w->openExDia(number);
    w->displayExample(number);
    // The three-phase page's two picture buttons carry their caption in the picture.
    const QHash<QString, QString> pictureCaptions{
        {QStringLiteral("ThreePhaseEditWaveform.png"), QStringLiteral("Edit Waveform")},
        {QStringLiteral("ThreePhaseEditMotor.png"), QStringLiteral("Edit Motor")}};
    QStringList texts;
    // Every button under the window counts, including those of the open dialog, which is the
    // window's child.
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        // Ampersands that mark keyboard shortcuts are removed, so "&Next" reads "Next".
        texts << b->text().remove(QLatin1Char('&'));
        // A picture button whose style sheet names one of the two images counts as carrying that
        // caption.
        for (auto it = pictureCaptions.cbegin(); it != pictureCaptions.cend(); ++it)
            if (b->styleSheet().contains(it.key())) texts << it.value();
    }
    QVERIFY2(texts.contains(button),
             qPrintable(QStringLiteral("no button reads \"%1\"").arg(button)));
}

void TestExamplesWindow::entriesThatOnlyChangeThePage_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("page");
    QTest::newRow("0: tutorial page") << 0 << 11;
    QTest::newRow("62: home page") << 62 << 0;
    QTest::newRow("68: home page") << 68 << 0;
    // None of these numbers has a set-up. 96 and -1 lie outside the table.
    for (int n : {10, 17, 23, 29, 35, 50, 54, 61, 69, 78, 86, 96, -1})
        QTest::addRow("%d: nothing", n) << n << 7;
}

void TestExamplesWindow::entriesThatOnlyChangeThePage()
{
    QFETCH(int, number);
    QFETCH(int, page);
    // The page is set to 7 first, so entries that change nothing leave it there and the others are
    // seen to move away.
    w->ui->Page->setCurrentIndex(7);
    // Saved so the check can confirm that displayExample leaves the tutorial page's text and combo
    // exactly as they were.
    const QString desc = w->ui->ExDesc->toPlainText();
    w->displayExample(number);
    QCOMPARE(w->ui->Page->currentIndex(), page);
    QVERIFY(!w->designModified);
    QCOMPARE(w->ui->ExDesc->toPlainText(), desc);
    QCOMPARE(w->ui->ExampleSelection->currentIndex(), 0);
}

void TestExamplesWindow::setUps_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("page");
    // Each probe is "w:", "e:" or "m:" followed by a name, '=' and the expected text, as
    // probeMismatch reads it. Rows probe only what the step writes or must keep; other fields are
    // not checked.
    QTest::addColumn<QStringList>("probes");

    // SOA page: the supplies and signal written after the part change must survive it.
    QTest::newRow("1 piezo") << 1 << 2 << QStringList{"w:AmpSelecterSOA=LX49",
                                                      "w:SOA_Cload=10.6n",
                                                      "w:SOA_series=checked",
                                                      "m:SOAVs_pos=200",
                                                      "m:SOAVs_neg=-200",
                                                      "m:SOAmaxOut=180",
                                                      "m:SOAfreq=10k",
                                                      "w:SOAtabWidget=1",
                                                      "w:SOAdisplayTab=1",
                                                      "w:RangeBox=20",
                                                      "w:heatsink=0",
                                                      "w:SOAdisplayCycles=2",
                                                      "w:BridgeCheckBox=unchecked",
                                                      "w:NumParallel=1"};
    // Example 2 switches to the SOA page's third tab (index 2) and raises the temperature.
    QTest::newRow("2 hot") << 2 << 2
                           << QStringList{"w:tempA=85", "w:R_CL=5.64", "w:SOAtabWidget=2",
                                          "w:ThermalCompound=0"};
    // Every row starts from a new window, so tempA=85 here must be written by example 3 itself,
    // not left over from example 2.
    QTest::newRow("3 R_CL") << 3 << 2 << QStringList{"w:R_CL=4.2", "w:tempA=85"};
    QTest::newRow("15 unloaded") << 15 << 2
                                 << QStringList{"w:AmpSelecterSOA=LX356DF", "w:SOA_Cload=open",
                                                "m:SOAVs_pos=60", "w:tempA=30"};
    QTest::newRow("16 100 nF") << 16 << 2
                               << QStringList{"w:SOA_Cload=0.1u", "w:heatsink=foil",
                                              "w:SOAtabWidget=0"};
    // An audio part with a 4 ohm load. The member frequency reads "10", written without a unit
    // prefix.
    QTest::newRow("18 audio") << 18 << 2
                              << QStringList{"w:AmpSelecterSOA=LX22", "w:SOA_Rload=4",
                                             "m:SOAfreq=10", "m:SOAVs_pos=18"};
    QTest::newRow("19 60.1 Hz") << 19 << 2 << QStringList{"m:SOAfreq=60.1"};
    QTest::newRow("20 55 C") << 20 << 2 << QStringList{"m:SOAfreq=60.1", "w:tempA=55"};
    QTest::newRow("21 worst case") << 21 << 2 << QStringList{"m:SOAfreq=10", "w:tempA=55"};
    // SOAVout reads 0 here, so the coil's maximum of 1.67 is no longer a voltage maximum as in the
    // piezo row, where SOAVout is set.
    QTest::newRow("26 coil current")
        << 26 << 2
        << QStringList{"w:AmpSelecterSOA=LX26", "m:SOAVout=0", "m:SOAmaxOut=1.67",
                       "w:SOA_Lload=159m", "w:SOA_Rload=10.2"};
    QTest::newRow("34 4 uF") << 34 << 2
                             << QStringList{"w:SOA_Cload=4u", "w:SOA_Rload=1.5", "m:SOAfreq=8.6k"};
    QTest::newRow("49 KW20") << 49 << 2
                             << QStringList{"w:AmpSelecterSOA=KW20", "m:SOAVb_pos=48",
                                            "m:SOAVb_neg=-48", "m:boostSup=0", "w:SOA_Lload=0.7m"};
    // Signal type 1, with rise time and boost supply written into the members; SOAminOut reads 0.
    QTest::newRow("64 trapezoid") << 64 << 2
                                  << QStringList{"w:AmpSelecterSOA=KW321", "m:SignalType=1",
                                                 "m:SOAtRise=25u",         "m:SOAVs_neg=-10",
                                                 "m:SOAVb_pos=130",        "m:SOAminOut=0"};
    QTest::newRow("65 fast edges") << 65 << 2
                                   << QStringList{"m:SOAtRise=1u", "m:SOAtHigh=5u", "m:SOAtLow=20u",
                                                  "w:R_CL=75m", "w:SOAtabWidget=2"};

    // Stability page: the option index is set after the part, the calculator's result comes
    // from the example's two values, the composite steps copy the OP07's figures.
    QTest::newRow("4 piezo loop") << 4 << 4
                                  << QStringList{"w:AmpSelectorStab=LX49",
                                                 "w:CloadButton=checked",
                                                 "w:StabInv=checked",
                                                 "w:StabilityTab=0",
                                                 "w:StabilityTabOutput=0",
                                                 "m:CLoadStab=10.6n",
                                                 "m:RinC=5k",
                                                 "m:RfbC=90k",
                                                 "m:RngC=150k",
                                                 "m:RclC=4.2",
                                                 "m:CompOption=1",
                                                 "w:compositeCheckBox=unchecked",
                                                 "m:phaseShiftComponents=1",
                                                 "w:phaseButton=View Phase Shift"};
    // RCPCR1 and RCPCF1 are the two values the example writes into the first calculator row, and
    // RCPCC1 is the result shown with its unit.
    QTest::newRow("5 noise gain") << 5 << 4 << QStringList{"m:RngC=900",       "m:CngC=18n",
                                                           "w:StabilityTab=0", "w:RCPCR1=900",
                                                           "w:RCPCF1=10k",     "w:RCPCC1=17.7 nF"};
    QTest::newRow("6 feedback capacitor")
        << 6 << 4 << QStringList{"m:CfbC=18p", "w:StabilityTab=1", "w:RCPCC1=17.7 pF"};
    // This step uses the third calculator row. Its resistor result carries the ohm sign, so the
    // probe is built with fromUtf8.
    QTest::newRow("7 isolation resistor")
        << 7 << 4
        << QStringList{"m:CngC=0", "w:StabilityTab=0", "w:RCPCF3=450k", "w:RCPCC3=10.6n",
                       QString::fromUtf8("w:RCPCR3=33.4 \u03a9")};
    QTest::newRow("8 small feedback capacitor")
        << 8 << 4 << QStringList{"m:CfbC=3p", "m:RngC=open", "w:RCPCC1=2.95 pF"};
    // CompOption 3 is written here, after the part, and must survive the part change.
    QTest::newRow("11 composite power stage") << 11 << 4
                                              << QStringList{"w:AmpSelectorStab=LX356DF",
                                                             "w:StabNon=checked",
                                                             "m:CLoadStab=100n",
                                                             "m:RisoC=0",
                                                             "m:RfbC=340k",
                                                             "m:RclC=15",
                                                             "m:CompOption=3"};
    QTest::newRow("12 power stage C_FB")
        << 12 << 4 << QStringList{"m:CfbC=10p", "w:StabilityTab=1", "m:CompOption=3"};
    // The host figures are the ones copied from the host table's row for the named host part, so
    // the pole values appear as that row formats them.
    QTest::newRow("13 composite") << 13 << 4
                                  << QStringList{
                                         "w:StabInv=checked",   "w:compositeCheckBox=checked",
                                         "w:hostSelector=OP07", "w:hostAOL=112",
                                         "w:hostPole1=1.51",    "w:hostPole2=4e+06",
                                         "w:hostPole3=2.5e+07", "m:hostRin=21k",
                                         "m:compRfb=340k",      "m:compCfb=open",
                                         "m:CompOption=3",      "w:StabilityTab=3"};
    QTest::newRow("14 composite compensated")
        << 14 << 4
        << QStringList{"m:compCfb=15p", "m:hostRng=3.4k", "m:hostCng=10n", "w:hostAOL=112",
                       "w:StabilityTab=1"};
    // The coil loop writes the inductive-load members and option index 0.
    QTest::newRow("24 coil loop") << 24 << 4
                                  << QStringList{"w:AmpSelectorStab=LX26",
                                                 "w:LloadButton=checked",
                                                 "m:LLoadStab=159m",
                                                 "m:RloadL=9",
                                                 "m:RinL=4.99k",
                                                 "m:RfbL=1k",
                                                 "m:CfbL=open",
                                                 "m:RdL=open",
                                                 "m:RsL=1.2",
                                                 "m:RsGainL=1",
                                                 "m:CompOption=0"};
    QTest::newRow("25 coil loop again") << 25 << 4 << QStringList{"m:LLoadStab=159m", "m:RsL=1.2"};
    // This step turns phaseShiftComponents off, so the button caption changes from the piezo
    // row's.
    QTest::newRow("28 local feedback")
        << 28 << 4
        << QStringList{"m:CfbL=68n", "m:RdL=82.5k", "w:StabilityTab=1", "m:phaseShiftComponents=0",
                       "w:phaseButton=View Phase Components"};
    QTest::newRow("30 4 uF") << 30 << 4 << QStringList{"w:CloadButton=checked",
                                                       "m:CLoadStab=4u",
                                                       "m:RinC=2k",
                                                       "m:RfbC=20k",
                                                       "m:RclC=0.33",
                                                       "w:StabilityTab=1"};
    QTest::newRow("31 C_FB") << 31 << 4
                             << QStringList{"m:CfbC=390p", "w:RCPCR1=220", "w:RCPCF1=1.5k",
                                            "w:RCPCC1=482 nF"};
    // The third calculator row again, now with a resistor result in the low ohms.
    QTest::newRow("32 noise gain")
        << 32 << 4
        << QStringList{"m:CfbC=open",  "m:RngC=220",  "m:CngC=470n",
                       "w:RCPCF3=25k", "w:RCPCC3=4u", QString::fromUtf8("w:RCPCR3=1.59 \u03a9")};
    QTest::newRow("33 R_ISO") << 33 << 4 << QStringList{"m:RisoC=1.5", "m:RngC=open"};
    QTest::newRow("67 KW321") << 67 << 4
                              << QStringList{"w:AmpSelectorStab=KW321", "m:CLoadStab=40n",
                                             "m:RinC=1k", "m:RfbC=18k", "m:RclC=75m"};

    // PWM control: every step first writes the PWM power page's circuit.
    const QStringList nv21Power = {"m:P1=440u/0/0",      "m:P2=0/0/27u",     "m:MN=6.8m/4/short",
                                   "m:L1=0/0/short",     "m:L3=0/0/0",       "m:L5=0/3.8/400u",
                                   "w:PWMfilterOrder=2", "m:extendedLoad=0", "w:FBPower=checked",
                                   "w:SIpower=checked"};
    // Steps 72 to 74 each begin with the power page's circuit, so their probes add nv21Power to
    // the step's own fields. Each step lands on its own page: 13, 14 or 15.
    QTest::newRow("72 topology") << 72 << 13
                                 << nv21Power +
                                        QStringList{"w:V1button=checked", "w:ampSelectorPower=NV21",
                                                    "w:VsPWM=65",         "w:FsPWM=42k",
                                                    "w:FsigPWM=400",      "w:PWMOut=60",
                                                    "w:PWMOutMin=-60"};
    // The combo text ends in a space after '='. This works because only the first '=' splits the
    // probe.
    QTest::newRow("73 conditions")
        << 73 << 14
        << nv21Power + QStringList{"w:V1button=checked", "w:ampSelectorPower=NV21",
                                   "w:SigTypePWM=Max V_out = "};
    // Step 3 without the complete network writes only the two resistors, matching the two values
    // set in the table for example 74.
    QTest::newRow("74 the designer's resistors")
        << 74 << 15
        << nv21Power +
               QStringList{"w:ampSelectorSCon=NV21", "w:SConVs=65",      "w:SConFsw=42k",
                           "w:SConFreq=400",         "w:SConVoutMax=60", "w:SConVoutMin=-60",
                           "w:SConVcc=7.5",          "w:SConVinMax=2.5", "w:SConVinMin=-2.5",
                           "m:SConRin=10k",          "m:SConRdf=6.2k"};
    // Step 75 writes the complete network. Its probes read the control page's members and leave
    // out nv21Power.
    QTest::newRow("75 complete network")
        << 75 << 15
        << QStringList{"m:SConRint=0",    "m:SConCint=9.4n",  "m:SConVref=5",    "m:SConVbias=7.5",
                       "m:SConRbias=5k",  "m:SConRf=5.31k",   "m:SConRdf=10k",   "m:SConCdf=3.79n",
                       "m:SConRdin=394k", "m:SConRdif=39.4k", "m:SConCdif=962p", "w:SConVcc=7.5"};
    // Step 76 replaces the computed values with standard ones; for example, Cint goes from 9.4n in
    // step 75 to 10n.
    QTest::newRow("76 standard values")
        << 76 << 15
        << QStringList{"m:SConCint=10n", "m:SConRf=5.55k", "m:SConCdf=3.9n", "m:SConRdin=390k",
                       "m:SConRdif=39k", "m:SConCdif=1n",  "m:SConVref=5"};

    // PWM filter page.
    QTest::newRow("37 filter")
        << 37 << 12
        << QStringList{"w:ampSelectorFilter=NV314", "w:filterVs=48",      "w:filterFsw=30k",
                       "w:filterFcut=3k",           "w:filterVrip=400m",  "w:FBbutton=checked",
                       "w:SIbutton=checked",        "e:DCbutton=enabled", "e:SIbutton=enabled",
                       "w:filterOrderActual=2",     "w:filterStack=0"};
    // The matching network's results carry units with the ohm and micro signs, so these two probes
    // are built with fromUtf8.
    QTest::newRow("38 matching network") << 38 << 12
                                         << QStringList{"w:filterR_L=5",
                                                        "w:filterStack=1",
                                                        "w:filterRload=5",
                                                        "w:filterLoadIsL=checked",
                                                        "w:filterLload=0.7",
                                                        QString::fromUtf8("w:filterRm=5 \u03a9"),
                                                        QString::fromUtf8("w:filterCm=28 \u00b5F")};
    QTest::newRow("46 dual capacitor")
        << 46 << 12
        << QStringList{"w:DCbutton=checked", "w:FBbutton=checked", "w:filterOrderActual=3",
                       "w:filterStack=0",    "w:filterRload=5",    "w:filterLload=0.7"};
    // For the half bridge, the dual-capacitor and split-inductor buttons must be disabled, while
    // in the row for step 37 they are enabled.
    QTest::newRow("51 half bridge")
        << 51 << 12
        << QStringList{"w:ampSelectorFilter=NV22", "w:HBbutton=checked",  "w:SEbutton=checked",
                       "e:DCbutton=disabled",      "e:SIbutton=disabled", "w:filterR_L=10",
                       "w:filterRload=5",          "w:filterVrip=1"};
    QTest::newRow("56 heater filter")
        << 56 << 12
        << QStringList{"w:ampSelectorFilter=JNV307", "w:filterVs=178", "w:filterFcut=100",
                       "w:filterR_L=5.2", "w:SEbutton=checked"};
    QTest::newRow("70 control-loop filter")
        << 70 << 12
        << QStringList{"w:ampSelectorFilter=NV21", "w:filterFsw=42k",   "w:filterLoadIsC=checked",
                       "w:filterCload=400",        "w:filterRload=3.8", "w:filterR_L=3.8"};

    // PWM power page.
    QTest::newRow("39 power page") << 39 << 9
                                   << QStringList{"w:PowerTabs=0",
                                                  "m:P1=199u/0/0",
                                                  "m:P2=0/0/14.1u",
                                                  "m:P3=66.3u/0/0",
                                                  "m:P4=0/0/0",
                                                  "m:MN=0/5/28u",
                                                  "m:L1=0/0/short",
                                                  "m:L3=0/0/0",
                                                  "m:L5=700u/5/short",
                                                  "w:PWMfilterOrder=3",
                                                  "m:extendedLoad=0",
                                                  "w:ampSelectorPower=NV314",
                                                  "w:VsPWM=48",
                                                  "w:FsPWM=30k",
                                                  "w:FsigPWM=2k",
                                                  "w:FBPower=checked",
                                                  "w:SIpower=checked",
                                                  "w:yVariable=Attenuation (dB)",
                                                  "w:Fmin=auto",
                                                  "w:Fmax=auto",
                                                  "w:tempAPower=25",
                                                  "w:heatsinkPower=0",
                                                  "w:ThermalCompoundPower=0.1"};
    // Parasitics fill all three texts of the first three triples.
    QTest::newRow("40 parasitics")
        << 40 << 9
        << QStringList{"m:P1=200u/70m/25p", "m:P2=25.2n/108m/14.7u", "m:P3=66u/29.8m/21.6p",
                       "m:MN=0/5/27u",      "w:PowerTabs=2",         "w:FsigPWM=1k",
                       "w:PWMOut=40",       "w:PWMOutMin=-40",       "w:SigTypePWM=Max V_out = "};
    QTest::newRow("41 impedance") << 41 << 9 << QStringList{"w:yVariable=Impedance"};
    QTest::newRow("42 phase") << 42 << 9 << QStringList{"w:yVariable=Phase Shift"};
    // The matching network is cleared to all zeros here.
    QTest::newRow("43 no matching network")
        << 43 << 9 << QStringList{"m:MN=0/0/0", "w:yVariable=Power"};
    QTest::newRow("44 more output")
        << 44 << 9 << QStringList{"w:PowerTabs=2", "w:PWMOut=46", "w:PWMOutMin=-46", "w:Fmax=1.8k"};
    QTest::newRow("45 heatsink") << 45 << 9 << QStringList{"w:heatsinkPower=5.3"};
    QTest::newRow("47 dual capacitor")
        << 47 << 9 << QStringList{"m:P2=0/0/28.3u",    "m:MN=0/0/0",    "w:DCpower=checked",
                                  "w:FBPower=checked", "w:PowerTabs=0", "w:yVariable=Power",
                                  "w:Fmax=1.8k",       "w:PWMOut=46"};
    // The half-bridge power stage also disables the dual-capacitor and split-inductor options on
    // this page.
    QTest::newRow("52 half bridge") << 52 << 9
                                    << QStringList{"w:ampSelectorPower=NV22",
                                                   "m:P1=1.13m/0/0",
                                                   "m:P2=0/0/5.63u",
                                                   "m:L5=0/10/short",
                                                   "w:HBPower=checked",
                                                   "w:SEpower=checked",
                                                   "e:DCpower=disabled",
                                                   "e:SIpower=disabled",
                                                   "w:VsPWM=90",
                                                   "w:FsPWM=22.5k",
                                                   "w:yVariable=Attenuation (dB)"};
    // "open" in the middle slot of L5 stands for the load left unconnected.
    QTest::newRow("53 unloaded") << 53 << 9
                                 << QStringList{"m:L5=0/open/short", "w:FsigPWM=1k", "w:PWMOut=85",
                                                "w:PWMOutMin=5", "w:yVariable=Voltage"};
    QTest::newRow("57 real parts") << 57 << 9
                                   << QStringList{"w:ampSelectorPower=JNV307",
                                                  "m:P1=1.5m/460m/57.5p",
                                                  "m:P2=66.3n/513m/33u",
                                                  "m:L5=0/3.7/short",
                                                  "w:Fmin=1",
                                                  "w:Fmax=1M",
                                                  "w:VsPWM=178",
                                                  "w:FsPWM=20k"};
    // A DC signal: zero signal frequency and equal maximum and minimum output.
    QTest::newRow("58 DC") << 58 << 9
                           << QStringList{"w:FsigPWM=0",   "w:PWMOut=52",         "w:PWMOutMin=52",
                                          "w:PowerTabs=2", "w:yVariable=Voltage", "w:Fmin=0",
                                          "w:Fmax=10"};
    QTest::newRow("59 better inductor")
        << 59 << 9 << QStringList{"m:P1=1.5m/50m/57.5p", "w:PowerTabs=0"};
    // Step 60 keeps the inductor values from step 59, written again by its own set-up.
    QTest::newRow("60 final") << 60 << 9 << QStringList{"m:P1=1.5m/50m/57.5p"};
    QTest::newRow("71 control-loop power stage")
        << 71 << 9 << QStringList{"w:ampSelectorPower=NV21", "m:MN=6.8m/4/short", "m:L5=0/3.8/400u",
                                  "w:PowerTabs=2",           "w:yVariable=Power", "w:PWMOut=60",
                                  "w:PWMOutMin=-60"};

    // Current pump.
    QTest::newRow("80 pump page") << 80 << 5
                                  << QStringList{"w:IHCPampSelector=LX58",
                                                 "m:IHCPRin=10k",
                                                 "m:CompOptionIHCP=0",
                                                 "m:IHCPRd=open",
                                                 "m:IHCPCd=open",
                                                 "m:sweepIHCP=0",
                                                 "w:IHCPsweepButton=Sweep Load Impedance"};
    // The 1 A pump writes limits, tolerances and the whole circuit. The sweep flag stays 0.
    QTest::newRow("81 1 A pump") << 81 << 5
                                 << QStringList{"w:IHCPmaxIout=1",
                                                "w:IHCPminIout=-1",
                                                "w:IHCPtrans=0.1",
                                                "w:IHCPtol=2",
                                                "w:IHCPInvButton=checked",
                                                "m:IHCPRload=18",
                                                "m:IHCPLload=2u",
                                                "m:IHCPCload=short",
                                                "m:IHCPFreq=1M",
                                                "m:IHCPRs=0.1",
                                                "m:IHCPRfn=100",
                                                "m:IHCPRfp=99.9",
                                                "m:IHCPRinT=0.1",
                                                "m:IHCPRfnT=0.1",
                                                "m:IHCPRfpT=0.1",
                                                "m:IHCPRsT=1",
                                                "m:sweepIHCP=0"};
    // Both feedback resistors read 100 here, against 100 and 99.9 in example 81.
    QTest::newRow("82 unbalanced") << 82 << 5 << QStringList{"m:IHCPRfp=100", "m:IHCPRfn=100"};
    // Turning the sweep on changes the sweep button's caption to "Bode Plot"; example 84 turns it
    // off again.
    QTest::newRow("83 sweep") << 83 << 5
                              << QStringList{
                                     "w:IHCPNonButton=checked", "m:IHCPRinT=0.25",
                                     "m:IHCPRsT=0.5",           "m:IHCPRfp=99.9",
                                     "m:sweepIHCP=1",           "w:IHCPsweepButton=Bode Plot"};
    QTest::newRow("84 100 kHz") << 84 << 5
                                << QStringList{"m:IHCPRfp=100",
                                               "m:IHCPFreq=100k",
                                               "m:sweepIHCP=0",
                                               "w:IHCPsweepButton=Sweep Load Impedance",
                                               "w:BridgeCheckBox=unchecked",
                                               "w:ParallelCheckBox=unchecked"};

    // Three-phase motor.
    QTest::newRow("87 small motor") << 87 << 10
                                    << QStringList{"w:P3ampSelector=NV335",
                                                   "w:P3Vs=50",
                                                   "w:P3Vcc=5",
                                                   "w:P3Fsw=1",
                                                   "w:P3commType=Sinusoidal",
                                                   "w:P3outputTabs=0",
                                                   "w:P3Tambient=25",
                                                   "w:P3heatsink=0",
                                                   "w:P3TIM=0",
                                                   "w:P3dispDC=unchecked",
                                                   "w:P3removeDiode=unchecked",
                                                   "w:P3removeSwitching=unchecked",
                                                   "w:P3startTime=25m",
                                                   "w:P3endTime=75m",
                                                   "m:ThreePhaseR=10",
                                                   "m:ThreePhaseL=33m",
                                                   "m:ThreePhaseVemf=5m",
                                                   "m:ThreePhasenPoles=4",
                                                   "m:ThreePhaseisDelta=1",
                                                   "m:ThreePhaseControlVariable=1",
                                                   "m:ThreePhaseControlType=0",
                                                   "m:ThreePhaseConstantVariable=2",
                                                   "m:ThreePhaseControlAmplitude=600",
                                                   "m:ThreePhaseConstantAmplitude=75",
                                                   "m:ThreePhaseisLinear=0",
                                                   "m:ThreePhaseTimeVector=0/1/2/3/4",
                                                   "m:ThreePhaseAmplitudeVector=0/600/600/0/0",
                                                   "m:P3graphables=I1/null/null/null/null/null"};
    // Step 88 raises the supplies and changes the motor. The winding flag reads 0, against 1 in
    // example 87.
    QTest::newRow("88 650 V") << 88 << 10
                              << QStringList{"w:P3Vs=650",           "w:P3Vcc=18",
                                             "w:P3Fsw=20",           "m:ThreePhaseR=6",
                                             "m:ThreePhaseL=1.5m",   "m:ThreePhaseVemf=10m",
                                             "m:ThreePhasenPoles=5", "m:ThreePhaseisDelta=0"};
    // These probes, like those of 93 and 95, only confirm what repeatedSteps compares field by
    // field.
    QTest::newRow("89 same as 88") << 89 << 10 << QStringList{"w:P3Vs=650", "m:ThreePhasenPoles=5"};
    QTest::newRow("90 full speed")
        << 90 << 10
        << QStringList{"m:ThreePhaseControlAmplitude=6000", "m:ThreePhaseConstantAmplitude=80",
                       "w:P3endTime=30m", "w:P3startTime=25m"};
    // Three of the six graph slots are filled here.
    QTest::newRow("91 three currents")
        << 91 << 10 << QStringList{"w:P3outputTabs=1", "m:P3graphables=I1/I2/I3/null/null/null"};
    QTest::newRow("92 cooling") << 92 << 10
                                << QStringList{"w:P3outputTabs=2", "w:P3heatsink=0.4",
                                               "w:P3TIM=0.05"};
    QTest::newRow("93 same as 92") << 93 << 10 << QStringList{"w:P3heatsink=0.4"};
    // Step 94 sets control type 1 and a three-point waveform that runs from 6000 to -6000.
    QTest::newRow("94 reversal") << 94 << 10
                                 << QStringList{"w:P3outputTabs=1",
                                                "w:P3startTime=0",
                                                "w:P3endTime=1",
                                                "m:ThreePhaseControlType=1",
                                                "m:ThreePhaseConstantVariable=1",
                                                "m:ThreePhaseConstantAmplitude=0.086",
                                                "m:ThreePhaseTimeVector=0/0.5/1",
                                                "m:ThreePhaseAmplitudeVector=6000/0/-6000",
                                                "m:ThreePhaseControlVariable=1"};
    QTest::newRow("95 same as 94") << 95 << 10 << QStringList{"m:ThreePhaseTimeVector=0/0.5/1"};

    // Rows for the heatsink selector (page 7), then the linear selector (page 1), then the
    // switching selector (page 8).
    QTest::newRow("9 heatsink LX49") << 9 << 7 << QStringList{"w:HSpart=LX49",
                                                              "w:HSrtheta=2.28",
                                                              "w:HSchoosePart=checked",
                                                              "w:HSfluidCheckBox=unchecked",
                                                              "w:HSH=all",
                                                              "w:HSrelax=10"};
    QTest::newRow("22 forced air")
        << 22 << 7 << QStringList{"w:HSpart=LX22", "w:HSrtheta=3.41", "w:HSfluidCheckBox=checked"};
    QTest::newRow("27 heatsink LX26") << 27 << 7 << QStringList{"w:HSpart=LX26", "w:HSrtheta=1"};
    // "All Parts" widens the selector beyond one part.
    QTest::newRow("66 all parts") << 66 << 7
                                  << QStringList{"w:HSpart=All Parts", "w:HSrtheta=30",
                                                 "w:HSconstCheckBox=unchecked"};
    QTest::newRow("77 all parts, flow")
        << 77 << 7 << QStringList{"w:HSpart=All Parts", "w:HSfluidCheckBox=checked"};
    QTest::newRow("85 heatsink LX58") << 85 << 7 << QStringList{"w:HSpart=LX58", "w:HSrtheta=4.8"};

    QTest::newRow("48 linear 8 A") << 48 << 1
                                   << QStringList{"w:LPScurrent=8",
                                                  "w:LPSVpp=80",
                                                  "w:LPSFreq=1",
                                                  "w:LPSFreqButton=checked",
                                                  "w:LPSBridgeCheckBox=unchecked",
                                                  "w:LPSRelax=20"};
    // The slew-rate field must keep 120; slewRateExampleKeepsItsSlewRate checks the same from a
    // different starting state.
    QTest::newRow("63 linear slew rate")
        << 63 << 1
        << QStringList{"w:LPScurrent=4.8", "w:LPSVpp=120", "w:LPSSR=120",
                       "w:LPSParallelCheckBox=unchecked"};
    // Zero current, voltage and frequency, which the description of step 79 uses to list every
    // part.
    QTest::newRow("79 every part")
        << 79 << 1 << QStringList{"w:LPScurrent=0", "w:LPSVpp=0", "w:LPSFreq=0"};
    QTest::newRow("36 PWM 8 A") << 36 << 8
                                << QStringList{"w:SPScurrent=8", "w:SPSvoltage=40",
                                               "w:SPSfrequency=1"};
    QTest::newRow("55 PWM 175 V") << 55 << 8
                                  << QStringList{"w:SPScurrent=0", "w:SPSvoltage=175",
                                                 "w:SPSfrequency=0"};
}

void TestExamplesWindow::setUps()
{
    QFETCH(int, number);
    QFETCH(int, page);
    QFETCH(QStringList, probes);
    // displayExample sets the example up directly, with no dialog opened.
    w->displayExample(number);
    QCOMPARE(w->ui->Page->currentIndex(), page);
    QStringList wrong;
    // Every probe is checked before the test fails, so one message lists every mismatch.
    for (const QString &probe : probes) {
        const QString mismatch = probeMismatch(*w, probe);
        if (!mismatch.isEmpty()) wrong << mismatch;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestExamplesWindow::aSetUpCountsAsAChange()
{
    QVERIFY(!w->designModified);
    // Example 9 is a heatsink set-up, and any set-up must mark the design as modified.
    w->displayExample(9);
    QVERIFY(w->designModified);
    // The heatsink set-up selects the cheapest heatsink that meets it.
    const HeatsinkPage *heatsinks = w->findChild<HeatsinkPage *>();
    // A selected heatsink with a non-empty name shows that the set-up picked a row.
    QVERIFY(heatsinks->selectedHeatsink && !heatsinks->selectedHeatsink->getName().isEmpty());
}

// Step 2 of the control design writes the power page's values: that page and the step's notes
// are computed from them, and the window counts as modified.
void TestExamplesWindow::conditionsStepRecomputesNothing()
{
    // Step 2 of the control design goes to page 14 and marks the design as modified.
    w->displayExample(73);
    QCOMPARE(w->ui->Page->currentIndex(), 14);
    QVERIFY(w->designModified);
    // The flag is forced on and the same step is set up again. It must still be on afterwards, so
    // a repeated step does not clear it.
    w->designModified = true;
    w->displayExample(73);
    QVERIFY(w->designModified);
}

// The selector rewrites the rate field it does not read; the slew rate of the introduction
// must be the one it filters by.
void TestExamplesWindow::slewRateExampleKeepsItsSlewRate()
{
    // The frequency option is ticked first, so the example itself must switch to the slew-rate
    // option.
    w->ui->LPSFreqButton->setChecked(true);
    w->displayExample(63);
    QVERIFY(w->ui->LPSSRButton->isChecked());
    QCOMPARE(w->ui->LPSSR->text(), QStringLiteral("120"));
    int shown = 0;
    for (int r = 0; r < w->ui->selectorTable->model()->rowCount(); ++r)
        shown += !w->ui->selectorTable->isRowHidden(r);
    QVERIFY(shown > 0);
    QVERIFY(shown < 10);
}

// The composite steps take the OP07 from its row of the host table; a shorter table must not
// be read past its end, and no other part's figures may stand in for it.
void TestExamplesWindow::compositeWithAShortHostList()
{
    // The host table is cut down to 11 rows before the composite step.
    w->partLists.hostVector.resize(11);
    w->displayExample(13);
    QCOMPARE(w->ui->Page->currentIndex(), 4);
    QVERIFY(w->ui->compositeCheckBox->isChecked());
    // With the host's row out of reach, the four host figures must stay empty. The rest of the
    // set-up still happens: the composite box is ticked and compRfb is written.
    for (QLineEdit *field : {w->ui->hostAOL, w->ui->hostPole1, w->ui->hostPole2, w->ui->hostPole3})
        QCOMPARE(field->text(), QString());
    QCOMPARE(stabPage(*w).compRfb, QStringLiteral("340k"));
}

// What the tutorial texts tell the user to look at; when a model or the catalog changes these,
// the texts in tutorials/exampleDescriptions/source need reviewing too.
void TestExamplesWindow::resultsTheDescriptionsTell_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    // Each row names a result label by object name and gives the exact text the tutorial tells the
    // user to expect, units and degree signs included.
    QTest::newRow("4 only just stable") << 4 << "Stability"
                                        << "STABLE";
    QTest::newRow("4 margin") << 4 << "PhaseMargin" << QString::fromUtf8("45.7\u00b0");
    QTest::newRow("5 margin") << 5 << "PhaseMargin" << QString::fromUtf8("54.1\u00b0");
    QTest::newRow("8 margin") << 8 << "PhaseMargin" << QString::fromUtf8("64.4\u00b0");
    QTest::newRow("11 unstable") << 11 << "Stability"
                                 << "UNSTABLE";
    QTest::newRow("12 marginal") << 12 << "Stability"
                                 << "MARGINALLY STABLE";
    QTest::newRow("13 unstable") << 13 << "Stability"
                                 << "UNSTABLE";
    QTest::newRow("13 closure rate") << 13 << "RateClosure"
                                     << "60 dB/dec";
    QTest::newRow("14 marginal") << 14 << "Stability"
                                 << "MARGINALLY STABLE";
    QTest::newRow("24 unstable") << 24 << "Stability"
                                 << "UNSTABLE";
    QTest::newRow("28 stable") << 28 << "Stability"
                               << "STABLE";
    QTest::newRow("30 unstable") << 30 << "Stability"
                                 << "UNSTABLE";
    QTest::newRow("31 stable") << 31 << "Stability"
                               << "STABLE";
    QTest::newRow("32 still unstable") << 32 << "Stability"
                                       << "UNSTABLE";
    QTest::newRow("33 still unstable") << 33 << "Stability"
                                       << "UNSTABLE";
    QTest::newRow("67 unstable") << 67 << "Stability"
                                 << "UNSTABLE";
    QTest::newRow("1 piezo power") << 1 << "PdAmpAvg"
                                   << "17";
    QTest::newRow("16 dissipation") << 16 << "PdAmpAvg"
                                    << "5.04";
    QTest::newRow("16 case") << 16 << "TempC"
                             << "160";
    QTest::newRow("16 junction") << 16 << "TempJ"
                                 << "165";
    QTest::newRow("1 piezo heatsink") << 1 << "minHeatsink"
                                      << "5.63";
    QTest::newRow("2 hot heatsink") << 2 << "minHeatsink"
                                    << "2.2";
    QTest::newRow("18 10 Hz heatsink") << 18 << "minHeatsink"
                                       << "4.66";
    QTest::newRow("19 60.1 Hz heatsink") << 19 << "minHeatsink"
                                         << "6.02";
    QTest::newRow("21 worst-case heatsink") << 21 << "minHeatsink"
                                            << "3.23";
    QTest::newRow("26 coil case") << 26 << "TempC"
                                  << "54.4";
    QTest::newRow("49 KW20 power") << 49 << "PdAmpAvg"
                                   << "96";
    // A result can be words rather than a number, here the foil area shown in place of a heatsink
    // figure.
    QTest::newRow("15 quiet") << 15 << "minHeatsink"
                              << "1 square inch foil";
    QTest::newRow("75 peaking") << 75 << "SConPeaking"
                                << "2.92 dB";
    QTest::newRow("75 phase margin") << 75 << "SConPhase" << QString::fromUtf8("35.4\u00b0");
    QTest::newRow("76 peaking") << 76 << "SConPeaking"
                                << "2.38 dB";
    QTest::newRow("76 phase margin") << 76 << "SConPhase" << QString::fromUtf8("37.8\u00b0");
    QTest::newRow("87 motor power") << 87 << "P3loadPower"
                                    << "76.8";
    QTest::newRow("87 motor peak") << 87 << "P3Ipeak"
                                   << "4.15";
    QTest::newRow("88 RMS current") << 88 << "P3RMScurrent"
                                    << "27";
    QTest::newRow("90 amplifier loss") << 90 << "P3ampPower"
                                       << "136";
    QTest::newRow("90 RMS current") << 90 << "P3RMScurrent"
                                    << "18.1";
    QTest::newRow("92 junction") << 92 << "P3Tjunction"
                                 << "189";
    QTest::newRow("92 conduction") << 92 << "P3conductionPower"
                                   << "168";
    QTest::newRow("94 peak") << 94 << "P3Ipeak"
                             << "26.6";
    QTest::newRow("37 recommended order") << 37 << "filterOrder"
                                          << "3";
    QTest::newRow("37 ripple") << 37 << "filterVripActual"
                               << "600 mV peak";
    QTest::newRow("40 load power") << 40 << "PoutPower"
                                   << "86.1 W rms";
    QTest::newRow("40 amplifier power") << 40 << "PampPower"
                                        << "6 W";
    QTest::newRow("44 output range") << 44 << "VrangePower"
                                     << "-46.9 to 46.9 V";
    QTest::newRow("45 no heatsink needed") << 45 << "minHeatsinkPower"
                                           << "none";
    QTest::newRow("52 load power") << 52 << "PoutPower"
                                   << "222 W rms";
    QTest::newRow("53 hot spot") << 53 << "Fhotspot"
                                 << "2.01 kHz";
    QTest::newRow("58 heater power") << 58 << "PoutPower"
                                     << "578 W rms";
    QTest::newRow("59 heater power") << 59 << "PoutPower"
                                     << "711 W rms";
    QTest::newRow("60 amplifier power") << 60 << "PampPower"
                                        << "30.2 W";
    QTest::newRow("71 load power") << 71 << "PoutPower"
                                   << "436 W rms";
}

void TestExamplesWindow::resultsTheDescriptionsTell()
{
    QFETCH(int, number);
    QFETCH(QString, label);
    QFETCH(QString, expected);
    w->displayExample(number);
    // The label is found by object name anywhere under the window. A missing label fails before
    // its text is compared.
    auto *l = w->findChild<QLabel *>(label);
    QVERIFY(l);
    QCOMPARE(l->text(), expected);
}

void TestExamplesWindow::notesTheDescriptionsTell_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString limit = "Current Limit Should Not Activate";
    const QString continuous = "Continuous Current Specification Exceeded";
    const QString breakdown = "Second Breakdown Violation";
    const QString clipping = "Clipping Likely";
    // The present texts must appear in the SOA notes and the absent ones must not. Matching is by
    // substring, so the start of a longer warning is enough.
    QTest::newRow("1 no warnings") << 1 << QStringList{} << QStringList{limit, continuous};
    QTest::newRow("2 limit too low") << 2 << QStringList{limit} << QStringList{};
    QTest::newRow("3 band still too low") << 3 << QStringList{limit} << QStringList{};
    QTest::newRow("16 100 nF too much") << 16 << QStringList{continuous, limit} << QStringList{};
    QTest::newRow("18 audio clean") << 18 << QStringList{} << QStringList{limit, breakdown};
    QTest::newRow("26 coil clean") << 26 << QStringList{} << QStringList{limit};
    QTest::newRow("34 beyond the part")
        << 34 << QStringList{continuous, breakdown, limit} << QStringList{};
    QTest::newRow("49 linear alternative") << 49 << QStringList{breakdown} << QStringList{limit};
    QTest::newRow("64 slow edges") << 64 << QStringList{} << QStringList{breakdown, clipping};
    QTest::newRow("65 fast edges") << 65 << QStringList{breakdown, clipping} << QStringList{limit};
}

void TestExamplesWindow::notesTheDescriptionsTell()
{
    QFETCH(int, number);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    w->displayExample(number);
    // The SOA page's notes, read as plain text, so colours play no part here.
    const QString notes = w->ui->notes->toPlainText();
    for (const QString &text : present)
        QVERIFY2(notes.contains(text), qPrintable(text));
    for (const QString &text : absent)
        QVERIFY2(!notes.contains(text), qPrintable(text));
}

void TestExamplesWindow::overheatingExampleWarnsInRed()
{
    w->displayExample(16);
    QStringList red;
    // Walks every block of the notes and keeps, trimmed, those whose character format is red.
    // Exactly these three warnings must be red, in this order.
    for (QTextBlock b = w->ui->notes->document()->begin(); b.isValid(); b = b.next())
        if (b.charFormat().foreground().color() == Qt::red) red << b.text().trimmed();
    QCOMPARE(red, QStringList({"!!! Current Limit Should Not Activate During Normal Operation !!!",
                               "!!! Case Temperature too High !!!",
                               "!!! Junction Temperature too High !!!"}));
}

void TestExamplesWindow::pumpNotesTheDescriptionsTell_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("lines");
    // Substring checks on the pump notes. Each figure is matched with its unit.
    QTest::newRow("81 balanced") << 81 << QStringList{"Ideal: -100 mA/V",      "Actual: -100 mA/V",
                                                      "Worst Case: -102 mA/V", "STABLE",
                                                      "Suggested R_D: open",   "1.54 kHz"};
    QTest::newRow("82 unbalanced") << 82 << QStringList{"Actual: -99.8 mA/V"};
    QTest::newRow("83 non-inverting") << 83 << QStringList{"Ideal: 100 mA/V"};
    QTest::newRow("84 no damping needed") << 84 << QStringList{"STABLE", "Suggested C_D: open"};
}

void TestExamplesWindow::pumpNotesTheDescriptionsTell()
{
    QFETCH(int, number);
    QFETCH(QStringList, lines);
    w->displayExample(number);
    const QString notes = w->ui->IHCPnotes->toPlainText();
    for (const QString &line : lines)
        QVERIFY2(notes.contains(line), qPrintable(line));
}

void TestExamplesWindow::motorNotesTheDescriptionsTell()
{
    // Example 88 exceeds the continuous current, 90 clears every "too high" note, and 92 overheats
    // the junction.
    w->displayExample(88);
    QVERIFY(w->ui->P3TextBrowser->toPlainText().contains("Continuous (RMS) current too high"));
    w->displayExample(90);
    QVERIFY(!w->ui->P3TextBrowser->toPlainText().contains("too high"));
    w->displayExample(92);
    QVERIFY(w->ui->P3TextBrowser->toPlainText().contains("Junction temperature too high"));
}

void TestExamplesWindow::powerNotesTheDescriptionsTell()
{
    // Reads the power notes afresh after each set-up.
    const auto notes = [this] { return w->ui->PowerNotes->toPlainText(); };
    w->displayExample(44);
    // After example 44, the notes carry neither the duty-cycle note nor any warning marked "!!!".
    QVERIFY(!notes().contains("Duty Cycle"));
    QVERIFY(!notes().contains("!!!"));
    w->displayExample(57);
    QVERIFY(notes().contains("Clipping Likely"));
    w->displayExample(58);
    QVERIFY(!notes().contains("Clipping Likely"));
    w->displayExample(71);
    QVERIFY(notes().contains("!!! Peak Current Specification Exceeded !!!"));
    QVERIFY(!notes().contains("Temperature too High"));
}

// The parts the selector steps name. "first" is the cheapest row shown, "shown" every row
// in order (empty: not checked), "among" a part that must be among them.
void TestExamplesWindow::selectorListsTheDescriptionsTell_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("among");
    QTest::newRow("48 cheapest linear part") << 48 << "selectorTable"
                                             << "KW20" << QStringList{} << "KW20";
    QTest::newRow("63 a close match and the part used")
        << 63 << "selectorTable"
        << "KW349" << QStringList{"KW349", "KW321"} << "KW321";
    QTest::newRow("36 NV314 qualifies") << 36 << "pwmTable"
                                        << "" << QStringList{} << "NV314";
    QTest::newRow("55 JNV307 qualifies") << 55 << "pwmTable"
                                         << "" << QStringList{} << "JNV307";
}

void TestExamplesWindow::selectorListsTheDescriptionsTell()
{
    QFETCH(int, number);
    QFETCH(QString, table);
    QFETCH(QString, first);
    QFETCH(QStringList, shown);
    QFETCH(QString, among);
    w->displayExample(number);
    auto *view = w->findChild<QTableView *>(table);
    QVERIFY(view);
    QStringList names;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (!view->isRowHidden(r)) names << view->model()->index(r, 1).data().toString();
    QVERIFY2(names.contains(among), qPrintable(names.join(',')));
    // value(0) yields an empty string when no row is shown, so an empty list fails the comparison
    // instead of being read out of range.
    if (!first.isEmpty()) QCOMPARE(names.value(0), first);
    if (!shown.isEmpty()) QCOMPARE(names, shown);
}

// A user who extended the load before the step sees it condensed, with the button offering
// the extended view, also where the step recomputes nothing.
void TestExamplesWindow::powerExamplesCondenseTheLoad_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("39 power page") << 39;
    QTest::newRow("73 control step 2") << 73;
    QTest::newRow("75 control step 3") << 75;
}

void TestExamplesWindow::powerExamplesCondenseTheLoad()
{
    QFETCH(int, number);
    const PowerPage *power = w->findChild<PowerPage *>();
    // Pressing Extended Load first switches the power page to the extended view. Both the member
    // and the caption are checked before the example runs.
    press(w->ui->ExtendedLoad);
    QVERIFY(power->extendedLoad);
    QCOMPARE(w->ui->ExtendedLoad->text(), QStringLiteral("Condensed Load"));
    // Each of these examples must switch back to the condensed view and caption, including 73,
    // which recomputes nothing.
    w->displayExample(number);
    QVERIFY(!power->extendedLoad);
    QCOMPARE(w->ui->ExtendedLoad->text(), QStringLiteral("Extended Load"));
}

// A full application object, since these tests build windows and dialogs.
QTEST_MAIN(TestExamplesWindow)
#include "tst_examples_window.moc"
