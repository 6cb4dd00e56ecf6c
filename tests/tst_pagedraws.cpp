// One edit, one drawing: an edit made on a page as its user makes it (a field typed and left, a
// button clicked, a box's value changed) draws each plot that shows something of that input once,
// and leaves every other plot of the window, the page's own unchanged ones among them, undrawn.
// A plot drawn twice is a page that computes or lays out twice; one drawn with nothing changed
// is a page that cannot tell what its inputs touch: a schematic in view is drawn again only
// where what it shows changed.
#include "app/window.h"

#include "windowtest.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

class TestPageDraws : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void oneEditDrawsEachPlotOnce_data();
    void oneEditDrawsEachPlotOnce();
    void hiddenPlotsDrawAsTheyShow();
    void fontChangeDrawsHiddenPlotsAsTheyShow_data();
    void fontChangeDrawsHiddenPlotsAsTheyShow();
    void anEditRepaintsItsTabsNotTheirBar_data();
    void anEditRepaintsItsTabsNotTheirBar();

private:
    // Brings the page and tabs that hold `input` to the front, as a user sees it while editing.
    void showInput(QWidget *input);

    std::unique_ptr<Window> w;
    QMap<QString, int> drawings; // afterReplot per plot, by object name
};

void TestPageDraws::initTestCase()
{
    windowtest::failOnUnboundSlots();
    w = makeMainWindow();
    w->show();
    windowtest::settle();
    for (QCustomPlot *plot : w->findChildren<QCustomPlot *>()) {
        const QString name = plot->objectName();
        if (name.isEmpty()) continue;
        connect(plot, &QCustomPlot::afterReplot, this, [this, name] { ++drawings[name]; });
    }
}

void TestPageDraws::cleanupTestCase()
{
    w.reset();
}

void TestPageDraws::showInput(QWidget *input)
{
    // A tab's page sits in its tab widget's own stack: the tab widget shows it.
    windowtest::reveal(input);
    windowtest::settle();
}

void TestPageDraws::oneEditDrawsEachPlotOnce_data()
{
    QTest::addColumn<QString>("input");
    // A field's new text, a spin box's new value, a list's item ("#n"); empty for a button, which
    // is clicked.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("drawn");
    // What the user does first, in order: a button clicked (the Next that opens a wizard's
    // step, which draws it), a plot brought into view.
    QTest::addColumn<QStringList>("via");

    const auto row = [](const char *name, const char *input, const char *value,
                        const QStringList &drawn, const QStringList &via = {}) {
        QTest::newRow(name) << QString::fromLatin1(input) << QString::fromLatin1(value) << drawn
                            << via;
    };
    // The supply changes the figures and the chart; the schematic shows no supply.
    row("PWM power: supply", "VsPWM", "62", {"FilterFreq"});
    row("PWM power: signal frequency", "FsigPWM", "1.5k", {"FilterFreq"});
    row("PWM power: plotted span", "Fmax", "5k", {"FilterFreq"});
    // The order changes the network: the chart and the schematic that draws it.
    row("PWM power: filter order", "PWMfilterOrder", "3", {"FilterFreq", "FullFilter"});
    // The extended load puts four more branches beside the load's own: both drawings change.
    row("PWM power: extended load", "ExtendedLoad", "", {"FilterFreq", "FullFilter"});
    // The temperatures change figures only: the chart assumes its junctions at 25 °C.
    row("PWM power: ambient", "tempAPower", "40", {});
    // The amplifier, chosen on another tab, is named on the schematic behind it, which is laid
    // out alone and drawn as its tab shows.
    row("PWM power: amplifier, schematic behind its tab", "ampSelectorPower", "#0", {"FilterFreq"});
    // The span is no part of the circuit: the schematic in view stays as it was drawn.
    row("PWM power: plotted span, schematic in view", "Fmax", "6k", {"FilterFreq"}, {"FullFilter"});
    // The Bode plots stand on the tab beside the schematic's, and are drawn as it shows.
    row("stability: non-inverting", "StabNon", "", {"StabSch"});
    row("stability: inverting", "StabInv", "", {"StabSch"});
    // The load changes the chart and the waveforms the viewers show; the schematic's tab shows,
    // and the others are drawn as their tab shows (hiddenPlotsDrawAsTheyShow).
    row("SOA: load resistance", "SOA_Rload", "2k", {"SOAsch"});
    row("Bode generator", "refreshDemoButton", "", {"demoPlot"});
    row("PWM filter: supply", "filterVs", "70", {"filterPlot", "attenuationPlot"});
    row("Howland pump: maximum current", "IHCPmaxIout", "3", {"IHCPschematic", "IHCPbode"});
    // The other input: the schematic is arranged anew and drawn once, by the refresh.
    row("Howland pump: non-inverting", "IHCPNonButton", "", {"IHCPschematic", "IHCPbode"});
    row("PWM control: blocks hidden", "SConHideBlocks", "", {"SControlSch"}, {"NexttoStep3"});
    // The values suggested once more are those the schematic shows, and step 3 opened again
    // shows what it showed: the loop is computed anew, the schematic stays as it was drawn. The
    // loop's chart stands on the tab beside the schematic's, and is drawn as it shows.
    row("PWM control: values suggested again", "SConAutoButton", "", {"SConTcl"},
        {"SConAutoButton", "SConTcl"});
    row("PWM control: values suggested again, schematic in view", "SConAutoButton", "", {},
        {"SConAutoButton", "SControlSch"});
    row("PWM control: step 3 opened again", "NexttoStep3", "", {"SConTcl"},
        {"SConTcl", "PrevtoStep2"});
    row("PWM control: step 3 opened again, schematic in view", "NexttoStep3", "", {},
        {"SControlSch", "PrevtoStep2"});
    row("heatsink: fan diameter", "HSfanDia", "3", {"HSplot"});
    // The heatsink table's choice draws the chosen heatsink's curve.
    row("heatsink: thermal resistance", "HSrtheta", "20", {"HSplot"});
    row("SOA: ambient", "tempA", "40", {"SOAsch"});
    row("PWM filter: cutoff", "filterFcut", "3k", {"filterPlot", "attenuationPlot"});
    row("matching network: load resistance", "filterRload", "20", {"filterPlot"});
    // The loop is computed by the wizard's buttons: a field left only checks it.
    row("PWM control: supply", "SConVs", "80", {});
    // An input answered by a handler of its own, from its entry in the page's list: the chart
    // stands on another tab than the box, and is drawn as it shows.
    row("SOA: log scale", "LogCheckBox", "", {});
    // Duty cycles in place of voltages: the output graph alone, from the run it shows.
    row("three-phase: duty cycles", "P3dispDC", "", {"P3graph0"});
}

void TestPageDraws::oneEditDrawsEachPlotOnce()
{
    QFETCH(QString, input);
    QFETCH(QString, value);
    QFETCH(QStringList, drawn);
    QFETCH(QStringList, via);

    for (const QString &name : via) {
        auto *widget = w->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        if (auto *plot = qobject_cast<QCustomPlot *>(widget)) {
            windowtest::reveal(plot);
            windowtest::settle();
        } else {
            showInput(widget);
            qobject_cast<QAbstractButton *>(widget)->click();
        }
    }
    auto *widget = w->findChild<QWidget *>(input);
    QVERIFY2(widget, qPrintable(input));
    showInput(widget);
    drawings.clear();

    if (auto *field = qobject_cast<QLineEdit *>(widget)) {
        QVERIFY2(field->text() != value, "the edit must change the field");
        field->setText(value);
        emit field->editingFinished();
    } else if (auto *box = qobject_cast<QSpinBox *>(widget)) {
        QVERIFY2(box->value() != value.toInt(), "the edit must change the box");
        box->setValue(value.toInt());
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QVERIFY2(combo->currentIndex() != value.mid(1).toInt(), "the choice must change the box");
        QVERIFY(windowtest::changeAsUser(combo, value));
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QVERIFY2(button->isEnabled() && !(button->isChecked() && button->autoExclusive()),
                 "the click must change the page");
        button->click();
    }
    windowtest::settle();

    QStringList wrong;
    for (auto it = drawings.cbegin(); it != drawings.cend(); ++it)
        if (it.value() != (drawn.contains(it.key()) ? 1 : 0))
            wrong << QStringLiteral("%1 drawn %2 times").arg(it.key()).arg(it.value());
    for (const QString &plot : drawn)
        if (!drawings.contains(plot)) wrong << plot + QStringLiteral(" not drawn");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// The SOA page's edits leave the plots of its other tabs undrawn until their tab shows, and each
// of those is drawn then.
void TestPageDraws::hiddenPlotsDrawAsTheyShow()
{
    auto *field = w->findChild<QLineEdit *>(QStringLiteral("SOA_Rload"));
    auto *soa = w->findChild<QCustomPlot *>(QStringLiteral("SOA"));
    QVERIFY(field && soa);
    windowtest::reveal(soa);
    windowtest::settle();
    drawings.clear();
    field->setText(field->text() == QLatin1String("3k") ? QStringLiteral("5k")
                                                        : QStringLiteral("3k"));
    emit field->editingFinished();
    windowtest::settle();
    QCOMPARE(drawings.value(QStringLiteral("SOA")), 1);
    for (const char *hidden : {"SOAsch", "voltageViewer", "currentViewer"})
        QCOMPARE(drawings.value(QLatin1String(hidden)), 0);
    // A plot shown is sized by its tab's layout, and draws again at each size it is given.
    for (const char *name : {"SOAsch", "voltageViewer"}) {
        windowtest::reveal(w->findChild<QCustomPlot *>(QLatin1String(name)));
        windowtest::settle();
        QVERIFY2(drawings.value(QLatin1String(name)) > 0, name);
    }
    QVERIFY(drawings.value(QStringLiteral("currentViewer")) > 0); // it shares the tab
    windowtest::reveal(w->findChild<QCustomPlot *>(QStringLiteral("SOAsch")));
}

void TestPageDraws::fontChangeDrawsHiddenPlotsAsTheyShow_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("a tab behind the one shown") << "StabSch"
                                                << "GainPlot";
    QTest::newRow("another page") << "StabSch"
                                  << "HSplot";
}

// A Font menu change leaves a plot not shown undrawn, and it is drawn once as it shows.
void TestPageDraws::fontChangeDrawsHiddenPlotsAsTheyShow()
{
    QFETCH(QString, shown);
    QFETCH(QString, hidden);
    auto *plot = w->findChild<QCustomPlot *>(hidden);
    QVERIFY(plot);
    const auto fontSize = [this](int points) {
        auto *action = w->findChild<QAction *>(QStringLiteral("action%1_pt").arg(points));
        QVERIFY(action);
        action->trigger();
        windowtest::settle();
    };
    windowtest::reveal(w->findChild<QCustomPlot *>(shown));
    windowtest::settle();
    drawings.clear();
    fontSize(12);
    const auto restore = qScopeGuard([&] { fontSize(10); });
    QCOMPARE(drawings.value(hidden), 0);
    windowtest::reveal(plot);
    windowtest::settle();
    QCOMPARE(drawings.value(hidden), 1);
}

void TestPageDraws::anEditRepaintsItsTabsNotTheirBar_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("value");
    // Its figures on the tab beside it change their texts, and so their labels' hints.
    QTest::newRow("PWM power: supply, circuit tab") << "VsPWM"
                                                    << "58";
    QTest::newRow("PWM power: ambient, circuit tab") << "tempAPower"
                                                     << "35";
}

// An edit repaints the texts and plots it changed: a tab's figures changing their size hint move
// nothing of the tab widget's bar or frame, which stay as they were painted.
void TestPageDraws::anEditRepaintsItsTabsNotTheirBar()
{
    QFETCH(QString, input);
    QFETCH(QString, value);
    auto *field = w->findChild<QLineEdit *>(input);
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("PowerTabs"));
    QVERIFY(field && tabs);
    showInput(field);
    QVERIFY(field->text() != value);
    struct PaintCount : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } bar;
    tabs->tabBar()->installEventFilter(&bar);
    field->setText(value);
    emit field->editingFinished();
    windowtest::settle();
    tabs->tabBar()->removeEventFilter(&bar);
    QCOMPARE(bar.paints, 0);
}

QTEST_MAIN(TestPageDraws)
#include "tst_pagedraws.moc"
