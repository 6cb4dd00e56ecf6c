// A cancelled refresh of the three-phase page, whichever way it was started: the page goes on
// showing the run before it, figures, graphs and axes alike, while the design keeps every
// choice it was given (fields, graph slots, tabs, check boxes), so that a save writes it and
// the next refresh shows it as a window that never cancelled would.
#include "app/window.h"
#include "mainwindowtestaccess.h"
#include "threephasepagetestaccess.h"
#include "examples/examplesdialog.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTest>
#include <qcustomplot.h>

#include <functional>
#include <memory>

namespace {

const QString kCancelled =
    QStringLiteral("Simulation cancelled: the results shown are those of the previous inputs");

// While it lives: answers a file dialog with `path` and cancels every progress dialog of the
// page as soon as it shows. Polled on every pass of the events the refresh lets through, so no
// timing is assumed.
class Canceller
{
public:
    explicit Canceller(const QString &path = QString()) : path(path)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { answer(); });
        timer.start(0);
    }
    int cancels = 0;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *progress = qobject_cast<QProgressDialog *>(modal)) {
            if (progress->wasCanceled()) return;
            ++cancels;
            progress->cancel();
        } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            else
                files->selectFile(path);
            static_cast<QDialog *>(files)->accept();
        }
    }
    QString path;
    QTimer timer;
};

// What the page shows, as text that a comparison prints when it differs: the figures, the
// notes, each graph (its title, time window, value span and the sum of its points), and the
// winding and slot colours of the schematic.
struct Shown
{
    QStringList figures;
    QString notes;
    QStringList graphs;
    QStringList schematic;
};

Shown shownBy(Window &w)
{
    Ui_MainWindow *ui = w.ui;
    Shown s;
    for (QLabel *l : {ui->P3loadPower, ui->P3conductionPower, ui->P3wirePower, ui->P3diodePower,
                      ui->P3switchingPower, ui->P3VccPower, ui->P3ampPower, ui->P3efficiency,
                      ui->P3Ipeak, ui->P3RMScurrent, ui->P3Tcase, ui->P3Tjunction})
        s.figures << l->objectName() + "=" + l->text();
    s.notes = ui->P3TextBrowser->toPlainText();
    const auto number = [](double x) { return QString::number(x, 'g', 17); };
    for (QCustomPlot *p :
         {ui->P3graph0, ui->P3graph1, ui->P3graph2, ui->P3graph3, ui->P3graph4, ui->P3graph5}) {
        if (p->isHidden()) {
            s.graphs << p->objectName() + " hidden";
            continue;
        }
        double sum = 0;
        const auto data = p->graph(0)->data();
        for (auto it = data->constBegin(); it != data->constEnd(); ++it)
            sum += it->key + it->value;
        const QCPRange x = p->xAxis->range(), y = p->yAxis->range();
        s.graphs << p->objectName() + ' ' + p->yAxis->label() + " t " + number(x.lower) + ' ' +
                        number(x.upper) + " y " + number(y.lower) + ' ' + number(y.upper) + ", " +
                        QString::number(data->size()) + " points of sum " + number(sum);
    }
    s.schematic << number(motorHooks(w).P3schLoadEllipse()->topLeft->coords().x())
                << motorHooks(w).P3schCoilStartLeads()[0]->pen().color().name();
    for (QCPItemLine *arrow : motorHooks(w).P3schCurrentArrows())
        s.schematic << arrow->pen().color().name();
    return s;
}

void compareShown(const Shown &actual, const Shown &expected)
{
    QCOMPARE(actual.figures, expected.figures);
    QCOMPARE(actual.notes, expected.notes);
    QCOMPARE(actual.graphs, expected.graphs);
    QCOMPARE(actual.schematic, expected.schematic);
}

QByteArray savedDesign(Window &w, const QString &path)
{
    w.fileName = path;
    w.hasFileName = true;
    if (!w.saveEntries(false)) return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window of a test, shown at one size, on the three-phase page.
std::unique_ptr<Window> newWindow()
{
    auto w = makeMainWindow();
    w->resize(1400, 820);
    w->show();
    w->ui->Page->setCurrentIndex(10);
    windowtest::settle();
    return w;
}

// A wye design graphing its star point, with a tab and a check box of its own, saved to
// `path`: what a user opens over the delta motor the window starts with.
void saveWyeDesign(const QString &path)
{
    const auto maker = newWindow();
    threePhase(maker)->ThreePhaseisDelta = false;
    threePhase(maker)->P3graphables = QStringList{"I1", "Vwye", "null", "V1", "null", "null"};
    maker->ui->P3dispDC->setChecked(!maker->ui->P3dispDC->isChecked());
    maker->ui->P3outputTabs->setCurrentIndex(2);
    maker->ui->P3Vs->setText("40");
    threePhase(maker)->refreshP3();
    QVERIFY(motorHooks(maker).P3inputsComputed());
    QVERIFY(!savedDesign(*maker, path).isEmpty());
}

using Step = std::function<void(Window &)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class TestMotorCancel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cancelKeepsWhatWasShown_data();
    void cancelKeepsWhatWasShown();
    void cancelAfterAnEditBackSaysNothing();

private:
    QTemporaryDir dir;
};

void TestMotorCancel::initTestCase()
{
    windowtest::failOnUnboundSlots();
    QVERIFY(dir.isValid());
    saveWyeDesign(dir.filePath("wye.kwd"));
}

void TestMotorCancel::cancelKeepsWhatWasShown_data()
{
    // What the window shows before (`setUp`, run to its end) and the step whose refresh is
    // cancelled.
    QTest::addColumn<Step>("setUp");
    QTest::addColumn<Step>("step");
    const QString wye = dir.filePath("wye.kwd");
    const Step startUp = [](Window &) {};
    const Step openWye = [wye](Window &w) { w.openCommandLineFile({"ampwright", wye}); };

    QTest::newRow("edit of the fields and the window") << openWye << Step([](Window &w) {
        w.ui->P3endTime->setText("0.1");
        w.ui->P3Vs->setText("45");
        emit w.ui->P3Vs->editingFinished();
    });
    QTest::newRow("File > Open of a wye design over a delta one")
        << startUp
        << Step([](Window &w) { w.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger(); });
    QTest::newRow("design given on the command line") << startUp << openWye;
    QTest::newRow("worked example with graphs of its own")
        << startUp << Step([](Window &w) { w.loadExample(91); });
    QTest::newRow("tutorial step from the delta to the wye motor") << Step([](Window &w) {
        w.ui->ExampleSelection->setCurrentIndex(11);
        QTest::mouseClick(w.ui->startTutorial, Qt::LeftButton);
    }) << Step([](Window &w) {
        QTest::mouseClick(w.exampleDialog->ui->nextButton, Qt::LeftButton);
    });
}

void TestMotorCancel::cancelKeepsWhatWasShown()
{
    QFETCH(Step, setUp);
    QFETCH(Step, step);
    const QString wye = dir.filePath("wye.kwd");

    // The same step, run to its end in a window that never cancels.
    const auto clean = newWindow();
    setUp(*clean);
    {
        Canceller fileAnswer(wye);
        motorHooks(clean).P3progressDelayMs() = 1 << 30;
        step(*clean);
    }
    QVERIFY(motorHooks(clean).P3inputsComputed());
    const QByteArray cleanDesign = savedDesign(*clean, dir.filePath("clean.kwd"));
    QVERIFY(!cleanDesign.isEmpty());

    const auto w = newWindow();
    setUp(*w);
    QVERIFY(motorHooks(w).P3inputsComputed());
    const Shown before = shownBy(*w);
    motorHooks(w).P3progressDelayMs() = 0;
    {
        Canceller cancel(wye);
        step(*w);
        QCOMPARE(cancel.cancels, 1);
    }
    QVERIFY(!motorHooks(w).P3inputsComputed());

    // The design is the step's, every choice of it: a save writes what the clean window saves.
    QCOMPARE(threePhase(w)->P3graphables, threePhase(clean)->P3graphables);
    QCOMPARE(w->ui->P3outputTabs->currentIndex(), clean->ui->P3outputTabs->currentIndex());
    QCOMPARE(w->ui->P3dispDC->isChecked(), clean->ui->P3dispDC->isChecked());
    const QByteArray saved = savedDesign(*w, dir.filePath("cancelled.kwd"));
    QCOMPARE(saved, cleanDesign);

    // The figures are those shown before, and say so; the graphs show the design's slots as a
    // window showing the same run draws them: the time window, the winding and the waveforms
    // of that run, and nothing it cannot draw (a delta run's star point).
    Shown expected = before;
    expected.notes += "\n\n" + kCancelled;
    const auto sameRun = newWindow();
    setUp(*sameRun);
    threePhase(sameRun)->P3graphables = threePhase(w)->P3graphables;
    sameRun->ui->P3dispDC->setChecked(w->ui->P3dispDC->isChecked());
    threePhase(sameRun)->refreshP3();
    // Both windows laid out anew for the graphs they show, whose heights their scales follow.
    windowtest::settle();
    expected.graphs = shownBy(*sameRun).graphs;
    expected.schematic = shownBy(*sameRun).schematic;
    windowtest::saveShot(*w, QStringLiteral("cancelled ") + QTest::currentDataTag());
    compareShown(shownBy(*w), expected);
    if (QTest::currentTestFailed()) return;

    // The next refresh that comes to its end shows what the clean window shows, every graph
    // of the design among it.
    motorHooks(w).P3progressDelayMs() = 1 << 30;
    emit w->ui->P3Vs->editingFinished();
    QVERIFY(motorHooks(w).P3inputsComputed());
    // Laid out anew for the graphs it shows now, whose heights their scales follow.
    windowtest::settle();
    windowtest::saveShot(*w, QStringLiteral("computed ") + QTest::currentDataTag());
    compareShown(shownBy(*w), shownBy(*clean));
    QCOMPARE(threePhase(w)->P3graphables, threePhase(clean)->P3graphables);
}

// A run of new inputs is cancelled while an edit that brought back the inputs of the run shown
// waits for it: the page shows that run's figures, which are the inputs', and no note may call
// them those of the previous inputs. The edit and the cancel come in one pass of the events the
// run lets through, whenever that is.
void TestMotorCancel::cancelAfterAnEditBackSaysNothing()
{
    const auto w = newWindow();
    QVERIFY(motorHooks(w).P3inputsComputed());
    const Shown before = shownBy(*w);
    const QString shownVs = w->ui->P3Vs->text();
    motorHooks(w).P3progressDelayMs() = 0;
    QTimer answer;
    int cancels = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || progress->wasCanceled()) return;
        w->ui->P3Vs->setText(shownVs);
        emit w->ui->P3Vs->editingFinished();
        progress->cancel();
        ++cancels;
    });
    answer.start(0);
    w->ui->P3Vs->setText("45");
    emit w->ui->P3Vs->editingFinished();
    answer.stop();
    QCOMPARE(cancels, 1);
    QVERIFY(motorHooks(w).P3inputsComputed());
    QVERIFY2(!w->ui->P3TextBrowser->toPlainText().contains(kCancelled),
             qPrintable(w->ui->P3TextBrowser->toPlainText()));
    compareShown(shownBy(*w), before);
}

QTEST_MAIN(TestMotorCancel)
#include "tst_motorcancel.moc"
