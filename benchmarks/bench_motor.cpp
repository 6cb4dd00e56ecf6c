// How long the three-phase page takes to recompute each of its worked examples (88 to 95), one
// bridge run of the longest of them, and the drawing of its graphs. Every edit of the page
// recomputes it, so each refresh should stay well under 50 ms.
//
//   QT_QPA_PLATFORM=offscreen ./bench_motor -median 11
#include "app/window.h"
#include "tests/mainwindowtestaccess.h"
#include "tests/threephasepagetestaccess.h"
#include "motor/bridgesim.h"

#include <QTest>

#include <memory>

class BenchMotor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refreshExample_data();
    void refreshExample();
    void bridgeRun_data();
    void bridgeRun();
    void redrawGraphs_data();
    void redrawGraphs();

private:
    std::unique_ptr<Window> w;
};

void BenchMotor::initTestCase()
{
    // The release check must not wait on the network.
    qputenv("AMPWRIGHT_RELEASE_HOST", "http://127.0.0.1:9");
    w = makeMainWindow();
    w->resize(1400, 820);
    w->show();
}

void BenchMotor::cleanupTestCase()
{
    w.reset();
}

void BenchMotor::refreshExample_data()
{
    QTest::addColumn<int>("example");
    for (int n = 88; n <= 95; ++n)
        QTest::newRow(qPrintable(QStringLiteral("example %1").arg(n))) << n;
}

void BenchMotor::refreshExample()
{
    QFETCH(int, example);
    w->loadExample(example);
    QBENCHMARK
    {
        motorHooks(w).forgetP3inputs(); // unchanged inputs are not computed again
        threePhase(w)->refreshP3();
    }
}

// The parts of the longest example's refresh: one run in a single pass, as the PWL export
// repeats it; stepping the drive, as the thermal loop does once; one thermal run on that
// drive.
void BenchMotor::bridgeRun_data()
{
    QTest::addColumn<int>("part");
    QTest::newRow("example 95 single pass") << 0;
    QTest::newRow("example 95 drive") << 1;
    QTest::newRow("example 95 run") << 2;
}

void BenchMotor::bridgeRun()
{
    QFETCH(int, part);
    w->loadExample(95);
    threePhase(w)->refreshP3();
    const motor::BridgeInput in = threePhase(w)->readP3inputs();
    const double Rdson = threePhase(w)->P3waveforms.Rdson;
    // Runs that record nothing: no thread records the drive's waveforms beside the measured
    // runs once the first has stepped the drive.
    motor::BridgeRuns runs(in, nullptr);
    runs.run(Rdson, false);
    QBENCHMARK
    {
        if (part == 0)
            motor::simulateBridge(in, Rdson, static_cast<motor::StepSink *>(nullptr));
        else if (part == 1)
            motor::BridgeRuns(in, nullptr);
        else
            runs.run(Rdson, false);
    }
}

void BenchMotor::redrawGraphs_data()
{
    QTest::addColumn<int>("graphs");
    QTest::newRow("example 95, one graph") << 1;
    QTest::newRow("example 95, three graphs") << 3;
    QTest::newRow("example 95, six graphs") << 6;
}

// Drawing the graphs of a refresh anew, with what the drawing leaves queued (the graphs that
// follow another's new margins or title) let run.
void BenchMotor::redrawGraphs()
{
    QFETCH(int, graphs);
    w->loadExample(95);
    const QStringList keys{"I1", "I2", "I3", "DCA", "DCenv", "loadPower"};
    threePhase(w)->P3graphables = QStringList{"null", "null", "null", "null", "null", "null"};
    for (int i = 0; i < graphs; ++i)
        threePhase(w)->P3graphables[i] = keys[i];
    threePhase(w)->refreshP3();
    QCoreApplication::processEvents();
    QBENCHMARK
    {
        threePhase(w)->P3refreshGraphs();
        QCoreApplication::processEvents();
    }
}

QTEST_MAIN(BenchMotor)
#include "bench_motor.moc"
