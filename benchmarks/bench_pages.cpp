// How long each page takes to recompute, and the other paths a user waits on: every page's
// refresh on the design the window starts with, the three-phase page on each of its worked
// examples, the automatic compensation, and opening a saved design. Every edit recomputes its
// page, so each of these should stay well below 50 ms.
//
//   QT_QPA_PLATFORM=offscreen ./bench_pages -median 5
//   benchmarks/median_table.py build/benchmarks/bench_pages      (a table of the medians)
#include "app/window.h"
#include "soa/soapage.h"
#include "ihcp/howlandpage.h"
#include "pwmcontrol/sconpage.h"
#include "pwmpower/filterpage.h"
#include "pwmpower/powerpage.h"
#include "selectors/heatsinkpage.h"
#include "selectors/linearselectorpage.h"
#include "selectors/switchingselectorpage.h"
#include "stability/bodegeneratorpage.h"
#include "stability/stabilitypage.h"
#include "tests/mainwindowtestaccess.h"
#include "tests/threephasepagetestaccess.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>
#include <memory>

namespace {

struct PageRefresh
{
    const char *name;
    void (*refresh)(Window &);
};

const PageRefresh pageRefreshes[] = {
    {"linear selector", [](Window &w) { w.findChild<LinearSelectorPage *>()->refreshLPS(); }},
    {"SOA", [](Window &w) { w.findChild<SOAPage *>()->refreshSOA(); }},
    {"stability", [](Window &w) { w.findChild<StabilityPage *>()->refreshStab(); }},
    {"Bode generator", [](Window &w) { w.findChild<BodeGeneratorPage *>()->refreshDemoPlot(); }},
    {"heatsinks", [](Window &w) { w.findChild<HeatsinkPage *>()->refreshHeatsinks(); }},
    {"switching selector", [](Window &w) { w.findChild<SwitchingSelectorPage *>()->refreshSPS(); }},
    {"PWM filter", [](Window &w) { w.findChild<FilterPage *>()->refreshFilter(); }},
    {"PWM power", [](Window &w) { w.findChild<PowerPage *>()->refreshPower(); }},
    {"PWM control", [](Window &w) { w.findChild<SConPage *>()->refreshSCon(); }},
    {"Howland pump", [](Window &w) { w.findChild<HowlandPage *>()->refreshIHCP(); }},
    {"three-phase", [](Window &w) { threePhase(w)->refreshP3(); }},
};

} // namespace

class BenchPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageRefresh_data();
    void pageRefresh();
    void pageEdit_data();
    void pageEdit();
    void threePhaseExample_data();
    void threePhaseExample();
    void threePhaseLongWindow();
    void autoStabilize();
    void openDesignAfterExample95();
    void openHostileFile_data();
    void openHostileFile();
    void openRepeatedDesign();

private:
    // Shows example 95 and saves it as the window's current file in dir.
    bool saveExample95(const QTemporaryDir &dir);

    std::unique_ptr<Window> w;
};

bool BenchPages::saveExample95(const QTemporaryDir &dir)
{
    w->displayExample(95);
    w->fileName = dir.filePath(QStringLiteral("example95.kwd"));
    w->hasFileName = true;
    return w->saveEntries(false);
}

void BenchPages::initTestCase()
{
    // The release check must not wait on the network.
    qputenv("AMPWRIGHT_RELEASE_HOST", "http://127.0.0.1:9");
}

void BenchPages::init()
{
    w = makeMainWindow();
}

void BenchPages::cleanup()
{
    w.reset();
}

void BenchPages::pageRefresh_data()
{
    QTest::addColumn<int>("page");
    for (int i = 0; i < int(std::size(pageRefreshes)); ++i)
        QTest::newRow(pageRefreshes[i].name) << i;
}

void BenchPages::pageRefresh()
{
    QFETCH(int, page);
    const auto refresh = pageRefreshes[page].refresh;
    QBENCHMARK
    {
        motorHooks(w).forgetP3inputs(); // unchanged inputs are not computed again
        refresh(*w);
    }
}

// One edit as a user makes it, the field changed and left or the button clicked, alternating
// between two values so that each round is a change: what the page does between the edit and
// its figures, readers, engine and drawing together.
void BenchPages::pageEdit_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("PWM power supply") << "VsPWM"
                                      << "60"
                                      << "62";
    QTest::newRow("PWM power thermal") << "tempAPower"
                                       << "25"
                                       << "30";
    QTest::newRow("stability input") << "StabInv"
                                     << "StabNon"
                                     << "";
}

void BenchPages::pageEdit()
{
    QFETCH(QString, input);
    QFETCH(QString, first);
    QFETCH(QString, second);
    auto *field = w->findChild<QLineEdit *>(input);
    auto *button = w->findChild<QAbstractButton *>(input);
    QVERIFY(field || button);
    QAbstractButton *other = button ? w->findChild<QAbstractButton *>(first) : nullptr;
    bool flip = false;
    QBENCHMARK
    {
        flip = !flip;
        if (field) {
            field->setText(flip ? first : second);
            emit field->editingFinished();
        } else {
            (flip ? other : button)->click();
        }
    }
}

void BenchPages::threePhaseExample_data()
{
    QTest::addColumn<int>("example");
    for (int n = 88; n <= 95; ++n)
        QTest::newRow(qPrintable(QStringLiteral("example %1").arg(n))) << n;
}

void BenchPages::threePhaseExample()
{
    QFETCH(int, example);
    w->displayExample(example);
    QBENCHMARK
    {
        motorHooks(w).forgetP3inputs(); // unchanged inputs are not computed again
        threePhase(w)->refreshP3();
    }
}

void BenchPages::threePhaseLongWindow()
{
    // Example 95's speed reversal seen for five seconds at 60 kHz: 300,000 switching periods,
    // more steps than the runs keep, so every run of the thermal loop steps its own drive. It
    // takes seconds, not milliseconds: the row watches that it stays so.
    w->displayExample(95);
    w->ui->P3Fsw->setText(QStringLiteral("60"));
    w->ui->P3endTime->setText(QStringLiteral("5"));
    QBENCHMARK
    {
        motorHooks(w).forgetP3inputs(); // unchanged inputs are not computed again
        threePhase(w)->refreshP3();
    }
}

void BenchPages::autoStabilize()
{
    // Later rounds start from the compensation the first one found; the search is as long.
    QBENCHMARK
    {
        w->findChild<StabilityPage *>()->autoStabilize();
    }
}

void BenchPages::openDesignAfterExample95()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(saveExample95(dir));
    QBENCHMARK
    {
        w->openFile();
    }
}

// A file that holds the same design about 2,200 times (15 MB, near the largest a design file
// may be): opening it should cost little more than reading it, well under 2 s.
void BenchPages::openRepeatedDesign()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(saveExample95(dir));
    QFile one(w->fileName);
    QVERIFY(one.open(QIODevice::ReadOnly));
    const QByteArray design = one.readAll();
    one.close();
    w->fileName = dir.filePath(QStringLiteral("repeated.kwd"));
    QFile many(w->fileName);
    QVERIFY(many.open(QIODevice::WriteOnly));
    many.write(design.repeated(int(15'000'000 / design.size())));
    many.close();
    QBENCHMARK
    {
        motorHooks(w).forgetP3inputs(); // as a design of other inputs would be
        w->openFile();
    }
}

// Files no release writes, each under the size limit: every one should open, or be refused,
// in about the time it takes to read it, the report included.
void BenchPages::openHostileFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head = "KEST AMPWRIGHT SAVED PREFERENCES\nVersion: 8.2.0\n";
    const QByteArray older = "KEST AMPWRIGHT SAVED PREFERENCES\nVersion: 6.0.3\n";
    const QByteArray big(15'000'000, '7');
    QTest::newRow("a part changed on 100,000 lines")
        << head + QByteArray("IHCPampSelector: LX26\nIHCPampSelector: LX27\n").repeated(50'000);
    QTest::newRow("15 MB in a listed key") << head + "P3commType: " + big + "\n";
    QTest::newRow("15 MB in a whole-number key") << head + "SignalType: x" + big + "\n";
    QTest::newRow("15 MB in a pump resistor")
        << head + "IHCPRfn: 1" + QByteArray(15'000'000, 'x') + "\n";
    QTest::newRow("15 MB in a field") << head + "SOA_Rload: " + big + "\n";
    QTest::newRow("15 MB in a triple") << head + "P1: " + big + " 1 2\n";
    QTest::newRow("15 MB in a stability value")
        << head + "RisoC: 1" + QByteArray(15'000'000, 'x') + "\n";
    QTest::newRow("a profile of 15 MB")
        << head + "ThreePhaseTimeVector: " + QByteArray("1 ").repeated(7'000'000) + "\n";
    QTest::newRow("700,000 unusable part indices")
        << older + QByteArray("IHCPampSelector: LX26\n").repeated(700'000);
    QTest::newRow("a line of 16 MB") << head + QByteArray(16'000'000, 'k');
    QTest::newRow("every page, 5,000 times")
        << head + QByteArray("Page: 1\nPage: 2\nPage: 3\nPage: 4\n").repeated(5'000);
}

void BenchPages::openHostileFile()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    w->fileName = dir.filePath(QStringLiteral("hostile.kwd"));
    QFile file(w->fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QBENCHMARK
    {
        w->openFile();
        // The report is laid out once it is shown: that is part of opening.
        QCoreApplication::processEvents();
    }
    for (QMessageBox *box : w->findChildren<QMessageBox *>())
        box->deleteLater();
}

QTEST_MAIN(BenchPages)
#include "bench_pages.moc"
