// The SOA page in the window: limit curves and load line of the default part, the log/linear
// switch, the waveforms, the signal dialog and upload, and the guards against unusable input.
#include "mainwindowtestaccess.h"
#include "app/window.h"
#include "layout/screenfit.h"
#include "soa/limitgraph.h"
#include "soa/loadlinecurve.h"
#include "soa/loadlineview.h"
#include "soa/signaldialog.h"
#include "soa/soacurves.h"
#include "soa/soasignal.h"
#include "soa/soapage.h"
#include "soachart.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "plotcheck.h"
#include "windowtest.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <qcustomplot.h>

#include <cmath>
#include <memory>
#include <sys/stat.h>

namespace {

QStringList graphNames(QCustomPlot *plot)
{
    QStringList names;
    for (int i = 0; i < plot->graphCount(); ++i)
        names << plot->graph(i)->name();
    return names;
}

using soachart::loadLineCurve;
using soachart::logCurrentFloor;

bool isLogTicker(QCPAxis *axis)
{
    return !axis->ticker().dynamicCast<QCPAxisTickerLog>().isNull();
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

} // namespace

class TestSoaPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultPartCurvesAndLoadLine();
    void legendClearOfCurves_data();
    void legendClearOfCurves();
    void logLinearSwitch();
    void reactiveLoadLoops();
    void openSeriesCapacitorDrawsNoLoadLine();
    void unusableSignalKeepsThePrevious();
    void upload();
    void signalDialog();
    void motorStallNotes();
    void currentLimitBand();
    void uncomputableLoad_data();
    void uncomputableLoad();
    void unusableThermalField_data();
    void unusableThermalField();
    void motorStallWithoutResistance();
    void outputPastSupplyShowsNoDissipation();
    void thermalFrequencyIsTheSignals_data();
    void thermalFrequencyIsTheSignals();
    void rejectedSineKeepsItsFrequency();
    void notesReadFromTheirFirstLine();
    void bridgeClearedByAnotherPagesExample();
    void loadLineDotsAreTheCurvesOwn();
    void limitCurvesDrawnThroughTheirBends_data();
    void limitCurvesDrawnThroughTheirBends();
    void screenshots();

private:
    std::unique_ptr<Window> w;
    Ui_MainWindow *ui = nullptr;
    SOAPage *soa = nullptr;
};

void TestSoaPage::initTestCase()
{
    windowtest::failOnUnboundSlots();
}

void TestSoaPage::init()
{
    w = makeMainWindow();
    ui = w->ui;
    soa = w->findChild<SOAPage *>();
    // The constructor sets the page up on its default part.
}

void TestSoaPage::cleanup()
{
    windowtest::dropPendingDialogHandlers();
    w.reset();
}

void TestSoaPage::defaultPartCurvesAndLoadLine()
{
    QCOMPARE(ui->AmpSelecterSOA->currentText(), QStringLiteral("LX30A"));
    const amp part = w->partLists.findLinear("LX30A");
    QVERIFY(part.getTc_soa() >= 125);

    const QStringList names = graphNames(ui->SOA);
    QVERIFY2(names.contains(QString::fromUtf8("25°C Case Temp/\nSteady State Limit")),
             qPrintable(names.join('|')));
    QVERIFY(names.contains(QString::fromUtf8("85°C Case Temp")));
    QVERIFY(names.contains(QString::fromUtf8("125°C Case Temp")));
    QVERIFY(names.contains(part.getPulse1()));

    // Default design: 40 Vp, 1 kHz sine into 1 kohm on +-50 V, two periods shown.
    QCPCurve *line = loadLineCurve(ui->SOA);
    QVERIFY(line);
    QCOMPARE(line->dataCount(), 720);
    QCOMPARE(line->data()->at(89)->key, 10.0); // crest: 50 V - 40 V across the stage
    QCOMPARE(line->data()->at(89)->value, 0.04);
    QVERIFY(ui->SOA->legend->hasItemWithPlottable(line));
    QCOMPARE(soa->SOAmaxIout, 0.04);
    QCOMPARE(soa->SOAminVout, -40.0);

    QCOMPARE(ui->voltageViewer->graphCount(), 1);
    QCOMPARE(ui->voltageViewer->graph(0)->dataCount(), 720);
    QCOMPARE(ui->currentViewer->graph(0)->dataCount(), 720);
    QCOMPARE(ui->voltageViewer->xAxis->range().upper, 2e-3);

    QVERIFY(ui->notes->toPlainText().startsWith(QLatin1String("Notes: ")));
    QCOMPARE(ui->SOASignalReadout->toPlainText(),
             QStringLiteral("Sine Waveform\n-40 V to 40 V\n1kHz\n"
                            "(40 V amplitude centered around 0 V)"));
    QVERIFY(ui->PowerDetails->toPlainText().contains(QLatin1String("Load Power:")));
    // 0.8 W in the load: 40^2 / (2 * 1 kohm).
    QCOMPARE(ui->PdLoad->text(), QStringLiteral("0.8"));
    QCOMPARE(ui->TempC->text(), QStringLiteral("25.3"));
    QCOMPARE(ui->TempJ->text(), QStringLiteral("25.8"));
    // Construction ends unmodified; any refresh marks the design modified.
    QVERIFY(!w->designModified);
    soa->refreshSOA();
    QVERIFY(w->designModified);
}

void TestSoaPage::legendClearOfCurves_data()
{
    QTest::addColumn<int>("signalType");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("rload");
    QTest::newRow("start-up design") << 0 << QString() << QString();
    // +-48 V into 100 ohm: the load line runs through the corner the legend starts in.
    QTest::newRow("sine near the rails") << 0 << QString() << QStringLiteral("100");
    QTest::newRow("trapezoid") << 1 << QString() << QString();
    QTest::newRow("motor stall") << 3 << QStringLiteral("DC Motor") << QString();
}

// The SOA chart's legend hides neither the load line nor a limit curve, on the window's
// start-up design and on the other kinds of signal.
void TestSoaPage::legendClearOfCurves()
{
    QFETCH(int, signalType);
    QFETCH(QString, load);
    QFETCH(QString, rload);
    w->resize(1366, 720);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    ui->Page->setCurrentIndex(2);
    ui->SOAdisplayTab->setCurrentIndex(1);
    if (!rload.isEmpty()) {
        soa->SOAmaxOut = "48";
        soa->SOAminOut = "-48";
        ui->SOA_Rload->setText(rload);
        soa->refreshSOA();
    }
    if (signalType != 0) {
        soa->SignalType = signalType;
        soa->SOAtRise = soa->SOAtFall = "10u";
        soa->SOAtHigh = soa->SOAtLow = "40u";
        if (!load.isEmpty()) {
            ui->loadTypeBox->setCurrentText(load);
            ui->MotorBox->setCurrentText("Stall");
        }
        soa->refreshSOA();
    }
    QApplication::processEvents();
    ui->SOA->replot();
    QVERIFY(loadLineCurve(ui->SOA));
    const QStringList hidden = plotcheck::curvesUnderLegend(ui->SOA);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join("; ")));
}

void TestSoaPage::logLinearSwitch()
{
    const amp part = w->partLists.findLinear("LX30A");
    QCustomPlot *plot = ui->SOA;
    const QList<QCPAxis *> box{plot->xAxis, plot->yAxis, plot->xAxis2, plot->yAxis2};

    // The page starts logarithmic on every axis of the box.
    for (QCPAxis *axis : box) {
        QCOMPARE(axis->scaleType(), QCPAxis::stLogarithmic);
        QVERIFY(isLogTicker(axis));
    }
    // The part's span, its current axis reaching down to the decade of the load line's least
    // current.
    QCOMPARE(plot->xAxis->range(), QCPRange(1, 1.5 * part.getVss_max()));
    QCOMPARE(plot->yAxis->range(), QCPRange(logCurrentFloor(plot, part), 1.5 * part.getI_pk()));

    soa->switchLogPlot(false);
    for (QCPAxis *axis : box) {
        QCOMPARE(axis->scaleType(), QCPAxis::stLinear);
        QVERIFY(!isLogTicker(axis));
    }
    QCOMPARE(plot->xAxis->range(), QCPRange(0, 1.2 * part.getVss_max()));
    QCOMPARE(plot->yAxis->range(), QCPRange(0, 1.2 * part.getI_pk()));
    QCOMPARE(plot->xAxis2->range(), plot->xAxis->range());
    QCOMPARE(plot->yAxis2->range(), plot->yAxis->range());

    // A pan moves the box axis too, and switching back discards it.
    plot->xAxis->moveRange(10);
    QCOMPARE(plot->xAxis2->range(), plot->xAxis->range());
    soa->switchLogPlot(true);
    for (QCPAxis *axis : box) {
        QCOMPARE(axis->scaleType(), QCPAxis::stLogarithmic);
        QVERIFY(isLogTicker(axis));
    }
    QCOMPARE(plot->xAxis->range(), QCPRange(1, 1.5 * part.getVss_max()));
    QCOMPARE(plot->yAxis2->range(), QCPRange(logCurrentFloor(plot, part), 1.5 * part.getI_pk()));
    QVERIFY(plot->yAxis->range().lower > 0);

    // A part change returns the page to logarithmic axes after linear ones.
    soa->switchLogPlot(false);
    soa->makeSOAplot();
    for (QCPAxis *axis : box)
        QCOMPARE(axis->scaleType(), QCPAxis::stLogarithmic);
}

void TestSoaPage::reactiveLoadLoops()
{
    // 10 ohm in series with 10 uF at 1 kHz (Xc = 15.9 ohm): current leads voltage, so at the
    // voltage crest the current is well below its own crest and the load line is a loop.
    ui->SOA_Rload->setText("10");
    ui->SOA_Cload->setText("10u");
    soa->refreshSOA();
    QCPCurve *line = loadLineCurve(ui->SOA);
    QVERIFY(line);
    const double iAtCrest = std::fabs(soa->SOAloadLine.I.at(360 + 89));
    QVERIFY2(soa->SOAmaxIout > 2.0 && soa->SOAmaxIout < 2.2,
             qPrintable(QString::number(soa->SOAmaxIout)));
    QVERIFY(iAtCrest < 0.7 * soa->SOAmaxIout);
    QVERIFY(soa->SOApower.acBidirectional);
    QVERIFY(std::isfinite(soa->SOApower.Tj));
}

void TestSoaPage::openSeriesCapacitorDrawsNoLoadLine()
{
    ui->SOA_Cload->setText("open");
    soa->refreshSOA();
    QVERIFY(!loadLineCurve(ui->SOA));
    QCOMPARE(soa->SOAmaxIout, 0.0);
    QCOMPARE(soa->SOAminIout, 0.0);
    QCOMPARE(ui->currentViewer->graph(0)->dataCount(), 720);
    QVERIFY(std::isfinite(soa->SOApower.efficientVsPos));
}

void TestSoaPage::unusableSignalKeepsThePrevious()
{
    const QVector<double> before = soa->SOAtime;
    soa->SOAfreq = "0";
    soa->refreshSOA();
    QCOMPARE(soa->SOAtime, before);
    QVERIFY(loadLineCurve(ui->SOA));
    QVERIFY2(ui->notes->toPlainText().contains(
                 QLatin1String("Signal period must be finite and greater than zero")),
             qPrintable(ui->notes->toPlainText()));
    QCOMPARE(ui->SOASignalReadout->toPlainText().split('\n').value(2), QStringLiteral("0Hz"));

    // The all-zero trapezoid likewise; a good signal clears the note.
    soa->SignalType = 1;
    soa->SOAtRise = soa->SOAtHigh = soa->SOAtFall = soa->SOAtLow = "0";
    soa->refreshSOA();
    QCOMPARE(soa->SOAtime, before);
    QVERIFY(!soa->SOAsignalNote.isEmpty());
    soa->SOAtRise = soa->SOAtHigh = soa->SOAtFall = soa->SOAtLow = "25u";
    soa->refreshSOA();
    QCOMPARE(soa->SOAtime.size(), 1000);
    QVERIFY(soa->SOAsignalNote.isEmpty());
    QVERIFY(!ui->notes->toPlainText().contains(QLatin1String("previous signal")));
}

void TestSoaPage::upload()
{
    QTemporaryDir dir;
    const QVector<double> sine = soa->SOAtime;
    soa->SignalType = 2;

    // Two lines resample to 500 points; a refresh keeps them and scales them by the gain.
    soa->SOAcsvGain = "2";
    soa->loadSOAwaveform(writeFile(dir, "ramp.csv", "0,0\r\n1e-3,10\r\n"));
    QCOMPARE(soa->SOAtime.size(), 500);
    soa->refreshSOA();
    QCOMPARE(soa->SOAtime.size(), 500);
    QCOMPARE(soa->SOAmaxVout, 2 * 499 * 0.02);
    const QVector<double> ramp = soa->SOAtime;

    // One line, equal times: the ramp stays; the bad files say why.
    soa->loadSOAwaveform(writeFile(dir, "one.csv", "1e-3,5\n"));
    QCOMPARE(soa->SOAtime, ramp);
    QVERIFY(!soa->SOAsignalNote.isEmpty());
    soa->refreshSOA();
    QVERIFY(ui->notes->toPlainText().contains(QLatin1String("previous signal is kept")));
    soa->loadSOAwaveform(writeFile(dir, "same.csv", "1e-3,1\n1e-3,2\n"));
    QCOMPARE(soa->SOAtime, ramp);

    // What is not read, or is no file: the ramp stays and the note says why. A pipe would hold
    // the window until something wrote into it, a device would be read on without end.
    const QString pipe = dir.filePath("pipe.csv");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("zero.csv")));
    QFile large(dir.filePath("large.csv"));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(soa::kMaxUploadBytes + 1));
    large.close();
    const QString special = QStringLiteral("It is a device, a pipe or a socket, not a file.");
    const QVector<QPair<QString, QString>> unread = {
        {dir.filePath("missing.csv"), "No such file or directory."},
        {pipe, special},
        {QStringLiteral("/dev/zero"), special},
        {dir.filePath("zero.csv"), special},
        {dir.filePath("large.csv"), "It is larger than 16 MB, the most such a file may hold."}};
    for (const auto &[path, why] : unread) {
        soa->loadSOAwaveform(path);
        QCOMPARE(soa->SOAtime, ramp);
        QCOMPARE(soa->SOAsignalNote,
                 "!!! \"" + path + "\" was not read: " + why + " The previous signal is kept !!!");
    }
    soa->refreshSOA();
    QVERIFY(ui->notes->toPlainText().contains(QLatin1String("large.csv\" was not read")));
    // A cancelled file dialog says nothing.
    soa->SOAsignalNote.clear();
    soa->loadSOAwaveform(QString());
    QVERIFY(soa->SOAsignalNote.isEmpty());
    QVERIFY(soa->SOAtime != sine);

    // As the user uploads, from the signal dialog, which shows no notes: a message says why
    // at once.
    QString told;
    windowtest::onNextDialog([&](QDialog *signal) {
        windowtest::onNextDialog([&](QDialog *files) {
            windowtest::onNextDialog([&](QDialog *box) {
                auto *message = qobject_cast<QMessageBox *>(box);
                told = message ? message->text() : box->metaObject()->className();
                box->accept();
            });
            // Typed: the dialog lists no pipes.
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(pipe);
            files->accept();
        });
        emit qobject_cast<SignalDialog *>(signal)->uploadButton()->pressed();
        signal->reject();
    });
    soa->changeSOASignal();
    QCOMPARE(told, "\"" + pipe + "\" was not read: " + special + " The previous signal is kept.");
    QCOMPARE(soa->SOAtime, ramp);
}

void TestSoaPage::signalDialog()
{
    // Cancel: nothing stored, the tab stays, the page is still recomputed.
    ui->SOAdisplayTab->setCurrentIndex(1);
    w->designModified = false;
    windowtest::onNextDialog([](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Change Output Signal Waveform"));
        d->findChild<QLineEdit *>("sineFrequency")->setText("2k");
        d->reject();
    });
    soa->changeSOASignal();
    QCOMPARE(soa->SOAfreq, QStringLiteral("1k"));
    QCOMPARE(ui->SOAdisplayTab->currentIndex(), 1);
    QVERIFY(w->designModified);

    // OK on the trapezoid page: its texts are stored and the waveform tab shows.
    windowtest::onNextDialog([](QDialog *d) {
        auto *kind = d->findChild<QComboBox *>("signalKind");
        kind->setCurrentIndex(1);
        emit kind->activated(1);
        d->findChild<QComboBox *>("trapOutput")->setCurrentIndex(1);
        d->findChild<QLineEdit *>("trapMax")->setText("3");
        d->findChild<QLineEdit *>("trapMin")->setText("-3");
        d->findChild<QLineEdit *>("trapRise")->setText("10u");
        d->findChild<QLineEdit *>("sineFrequency")->setText("7k"); // another page: dropped
        d->accept();
    });
    soa->changeSOASignal();
    QCOMPARE(soa->SignalType, 1);
    QVERIFY(!soa->SOAVout);
    QCOMPARE(soa->SOAmaxOut, QStringLiteral("3"));
    QCOMPARE(soa->SOAtRise, QStringLiteral("10u"));
    QCOMPARE(soa->SOAfreq, QStringLiteral("1k"));
    QCOMPARE(ui->SOAdisplayTab->currentIndex(), 2);
    QCOMPARE(soa->SOAtime.size(), 1000);
    QCOMPARE(soa->SOAmaxIout, 3.0); // current output: the signal is the load current
    QVERIFY(ui->SOASignalReadout->toPlainText().startsWith(
        QLatin1String("Trapezoidal Waveform\n-3 A to 3 A\n10us rise time")));

    // The motor page's button accepts and opens the load tab on "DC Motor".
    windowtest::onNextDialog([](QDialog *d) {
        auto *kind = d->findChild<QComboBox *>("signalKind");
        kind->setCurrentIndex(3);
        emit kind->activated(3);
        emit d->findChild<QPushButton *>("motorDefinition")->pressed();
    });
    soa->changeSOASignal();
    QCOMPARE(soa->SignalType, 3);
    QCOMPARE(ui->SOAtabWidget->currentIndex(), 1);
    QCOMPARE(ui->loadTypeBox->currentText(), QStringLiteral("DC Motor"));
}

void TestSoaPage::motorStallNotes()
{
    soa->SignalType = 3;
    ui->loadTypeBox->setCurrentText("DC Motor");
    ui->MotorBox->setCurrentText("Stall");
    soa->refreshSOA();
    QCOMPARE(ui->notes->toPlainText(),
             QStringLiteral("Notes:\nStall and Reversal load lines are displayed to help choose "
                            "a current limit resistor.\nPower calculations during Stall and "
                            "Reversal conditions are inaccurate."));
    QCOMPARE(ui->SOASignalReadout->toPlainText(),
             QStringLiteral("DC Motor\nSee Load tab to edit parameters"));
    // Stall: the motor's 3 ohm winding across a sweep up to +50 V.
    QVERIFY(std::fabs(soa->SOAmaxIout - 50 / 3.0) < 1e-9);
    QCOMPARE(soa->SOAloadLine.T.size(), 360);
}

void TestSoaPage::currentLimitBand()
{
    // LX30A with a sense resistor: a band named "Current Limit" with one legend entry, filled.
    ui->R_CL->setText("1");
    soa->refreshSOA();
    int bands = 0;
    QCPGraph *upper = nullptr;
    for (int i = 0; i < ui->SOA->graphCount(); ++i) {
        QCPGraph *g = ui->SOA->graph(i);
        if (g->pen().color() == QColor(102, 51, 0)) {
            ++bands;
            if (g->name() == QLatin1String("Current Limit")) upper = g;
        }
    }
    QCOMPARE(bands, 2);
    QVERIFY(upper && upper->channelFillGraph());
    QVERIFY(ui->PowerDetails->toPlainText().contains(
        QStringLiteral("Suggested Power Rating for R_CL: \t>597 mW")));
    ui->R_CL->setText("short");
    soa->refreshSOA();
    QVERIFY(!graphNames(ui->SOA).contains(QStringLiteral("Current Limit")));
}

namespace {

bool isRedText(const QLineEdit *edit)
{
    return edit->palette().color(QPalette::Text) == QColor(Qt::red);
}

bool showsNoResult(const QLabel *label)
{
    return label->text() == eng::noResultText() && label->styleSheet().contains("red");
}

} // namespace

void TestSoaPage::uncomputableLoad_data()
{
    QTest::addColumn<QString>("r");
    QTest::addColumn<bool>("fieldRed");
    QTest::addColumn<QString>("note");
    const QString shorted =
        QStringLiteral("!!! The load shorts the output: the load current is unbounded !!!");
    QTest::newRow("short") << "short" << false << shorted;
    QTest::newRow("zero") << "0" << false << shorted;
    QTest::newRow("empty") << "" << false << shorted;
    QTest::newRow("unreadable")
        << "abc" << true << "!!! Load R cannot be read: the load line cannot be computed !!!";
    QTest::newRow("negative") << "-8" << true
                              << "!!! Load R is negative: the load line cannot be computed !!!";
}

void TestSoaPage::uncomputableLoad()
{
    // L and C short: nothing but R limits the current the sine drives.
    QFETCH(QString, r);
    QFETCH(bool, fieldRed);
    QFETCH(QString, note);
    ui->SOA_Rload->setText(r);
    ui->SOA_Lload->setText("short");
    ui->SOA_Cload->setText("short");
    soa->refreshSOA();

    for (QLabel *label : std::initializer_list<QLabel *>{ui->PdLoad, ui->PdAmpAvg, ui->TempC,
                                                         ui->TempJ, ui->SuggTcMax, ui->minHeatsink})
        QVERIFY2(showsNoResult(label), qPrintable(label->objectName() + ": " + label->text()));
    QCOMPARE(isRedText(ui->SOA_Rload), fieldRed);
    const QStringList notes = ui->notes->toPlainText().split('\n');
    QVERIFY2(notes.contains(note), qPrintable(notes.join('|')));
    const QString details = ui->PowerDetails->toPlainText();
    QVERIFY2(!details.contains("nan") && !details.contains("e+"), qPrintable(details));
    QVERIFY(details.contains(QStringLiteral("Most Efficient Supplies: \t") + eng::noResultText()));
    QVERIFY(!loadLineCurve(ui->SOA));
    QCOMPARE(ui->voltageViewer->graph(0)->dataCount(), 0);
    // No axis keeps the scale of the waveform that went away.
    QCOMPARE(ui->voltageViewer->yAxis->range(), QCPRange(-1, 1));
    QCOMPARE(ui->currentViewer->xAxis->range(), QCPRange(0, 1));
    QVERIFY(std::isnan(soa->SOAmaxIout)); // the pump page's import shows no figure either

    // A readable load brings every figure back, in black.
    ui->SOA_Rload->setText("1k");
    soa->refreshSOA();
    QCOMPARE(ui->PdLoad->text(), QStringLiteral("0.8"));
    QVERIFY(!ui->TempC->styleSheet().contains("red"));
    QVERIFY(!isRedText(ui->SOA_Rload));
}

void TestSoaPage::unusableThermalField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("tip");
    const QString temperatures = QStringLiteral(": temperatures cannot be computed !!!");
    QTest::newRow("ambient below absolute zero")
        << "tempA"
        << "-300"
        << "!!! Ambient temperature is below absolute zero" + temperatures << QString();
    QTest::newRow("ambient open") << "tempA"
                                  << "open"
                                  << "!!! Ambient temperature is open" + temperatures << QString();
    QTest::newRow("negative compound")
        << "ThermalCompound"
        << "-1"
        << "!!! Thermal compound resistance is negative" + temperatures << QString();
    QTest::newRow("negative heatsink")
        << "heatsink"
        << "-1"
        << "!!! Heatsink rating is negative" + temperatures << QString();
    QTest::newRow("unreadable heatsink")
        << "heatsink"
        << "1e308k"
        << "!!! Heatsink rating cannot be read" + temperatures << QString();
    QTest::newRow("ambient with a decimal comma")
        << "tempA"
        << "9,9"
        << "!!! Ambient temperature cannot be read" + temperatures
        << "Type a point, not a comma, as the decimal mark";
}

void TestSoaPage::unusableThermalField()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    QFETCH(QString, tip);
    auto *edit = w->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setText(typed);
    soa->refreshSOA();
    QVERIFY(isRedText(edit));
    QCOMPARE(edit->toolTip(), tip);
    QVERIFY(showsNoResult(ui->TempC));
    QVERIFY(showsNoResult(ui->TempJ));
    QVERIFY2(ui->notes->toPlainText().split('\n').contains(note),
             qPrintable(ui->notes->toPlainText()));
    // The dissipation does not depend on the thermal path and stays a figure.
    QCOMPARE(ui->PdAmpAvg->text(), QStringLiteral("3.07"));
}

void TestSoaPage::motorStallWithoutResistance()
{
    soa->SignalType = 3;
    ui->loadTypeBox->setCurrentText("DC Motor");
    ui->MotorBox->setCurrentText("Stall");
    ui->MotorESR->setText("0");
    soa->refreshSOA();
    const QStringList notes = ui->notes->toPlainText().split('\n');
    // The motor's own lines replace the warnings; the reason for the missing figures stays.
    QCOMPARE(notes.value(1), QStringLiteral("Stall and Reversal load lines are displayed to help "
                                            "choose a current limit resistor."));
    QVERIFY2(notes.contains("!!! Motor ESR is 0: the stall current is unbounded !!!"),
             qPrintable(notes.join('|')));
    QVERIFY(showsNoResult(ui->PdAmpAvg));
    QVERIFY(showsNoResult(ui->TempJ));
    QVERIFY(!ui->PowerDetails->toPlainText().contains("e+"));
}

// LX30A on +-40 V, a -30 to 30 A trapezoid (10/200/10/200 us) into 100 nF: the load voltage
// runs far past the supplies and the stage's power comes out below zero. The page showed
// -657 W and a case and junction at -40.7 degC with 25 degC air; now no such figure stands.
void TestSoaPage::outputPastSupplyShowsNoDissipation()
{
    w->fileName = QStringLiteral(AMPWRIGHT_TEST_DATA "/designfile/release6_trapezoid.kwd");
    w->openFile();
    QCOMPARE(ui->tempA->text(), QStringLiteral("25"));
    const QList<QLabel *> results = {ui->PdAmpAvg, ui->TempC, ui->TempJ, ui->minHeatsink,
                                     ui->SuggTcMax};
    for (QLabel *label : results)
        QVERIFY2(showsNoResult(label), qPrintable(label->objectName() + ": " + label->text()));
    const QStringList notes = ui->notes->toPlainText().split('\n');
    QCOMPARE(notes.count("!!! V_out May Not Exceed Supply !!!"), 1);
    QCOMPARE(notes.count("!!! V_out runs past the supply: the amplifier's dissipation and "
                         "temperatures cannot be computed !!!"),
             1);
    const QString details = ui->PowerDetails->toPlainText();
    QVERIFY2(
        details.contains("Amplifier Power (w/o quiescent): \t" + eng::noResultText() + " W RMS"),
        qPrintable(details));
    QVERIFY2(!details.contains(": \t-"), qPrintable(details));
}

void TestSoaPage::thermalFrequencyIsTheSignals_data()
{
    QTest::addColumn<QString>("hiddenSine");
    QTest::newRow("sine field 1k") << "1k";
    QTest::newRow("sine field 50") << "50";
    QTest::newRow("sine field 0") << "0";
    QTest::newRow("sine field abc") << "abc";
}

void TestSoaPage::thermalFrequencyIsTheSignals()
{
    // LX26 into 4 ohm on +-40 V, a 10/40/10/40 us trapezoid (10 kHz) of +-30 V: what the
    // thermal model sees must not depend on the sine field the trapezoid does not use.
    QFETCH(QString, hiddenSine);
    ui->AmpSelecterSOA->setCurrentText("LX26");
    soa->makeSOAplot();
    soa->SOAVs_pos = "40";
    soa->SOAVs_neg = "-40";
    ui->SOA_Rload->setText("4");
    soa->SignalType = 1;
    soa->SOAmaxOut = "30";
    soa->SOAminOut = "-30";
    soa->SOAtRise = soa->SOAtFall = "10u";
    soa->SOAtHigh = soa->SOAtLow = "40u";
    soa->SOAfreq = "1k";
    soa->refreshSOA();
    const QString reference = ui->PdAmpAvg->text();
    const double referenceTj = soa->SOApower.Tj;
    QVERIFY(soa->SOApower.acBidirectional); // 10 kHz: the AC thermal resistance

    soa->SOAfreq = hiddenSine;
    soa->refreshSOA();
    QCOMPARE(ui->PdAmpAvg->text(), reference);
    QCOMPARE(soa->SOApower.Tj, referenceTj);
    QVERIFY(soa->SOApower.acBidirectional);
    QVERIFY(!ui->notes->toPlainText().contains("Heatsink Requirements Unreasonable"));
}

void TestSoaPage::rejectedSineKeepsItsFrequency()
{
    // The default design: 1 kHz sine, 3.07 W in the amplifier. A sine frequency that cannot
    // be used keeps the signal, and with it the 1 kHz the thermal model works with.
    QCOMPARE(ui->PdAmpAvg->text(), QStringLiteral("3.07"));
    for (const char *typed : {"0", "abc", "-1k"}) {
        soa->SOAfreq = QLatin1String(typed);
        soa->refreshSOA();
        QVERIFY(!soa->SOAsignalNote.isEmpty());
        QCOMPARE(ui->PdAmpAvg->text(), QStringLiteral("3.07"));
    }
    // Trapezoid times all 0: refused, and the description shows no frequency figure.
    soa->SignalType = 1;
    soa->SOAtRise = soa->SOAtHigh = soa->SOAtFall = soa->SOAtLow = "0";
    soa->refreshSOA();
    QVERIFY(ui->SOASignalReadout->toPlainText().contains(QStringLiteral("(") + eng::noResultText() +
                                                         QStringLiteral(" Hz frequency)")));
    QCOMPARE(ui->PdAmpAvg->text(), QStringLiteral("3.07"));
}

// Set AMPWRIGHT_SCREENSHOTS to a folder to have the page with a shorted and a negative load
// saved there at 10 pt and 12 pt.
// Example 34 gives the longest notes: in a 1366 x 720 window the charts give up height before
// the box hides a line, and the box shows them from their first line.
void TestSoaPage::notesReadFromTheirFirstLine()
{
    // On a laptop's screen that holds the window: a narrower one folds the page.
    hooks(w).fitToScreen(QRect(0, 0, 1366, 720 + screenfit::kTitleBar));
    w->resize(1366, 720);
    w->show();
    w->loadExample(34);
    windowtest::settle();
    QScrollBar *bar = ui->notes->verticalScrollBar();
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->value(), 0);
}

// Bridge ticked, then the pump's last example, which clears the SOA page's bridge: the page
// showed the bridge's 3.47 W, 26.1 degC, a 28.6 degC/W heatsink and "per amplifier" totals,
// where the design, saved and opened again, gives one amplifier's.
void TestSoaPage::bridgeClearedByAnotherPagesExample()
{
    QVERIFY(windowtest::changeAsUser(ui->BridgeCheckBox, QString()));
    QCOMPARE(ui->PdAmpAvg->text(), QStringLiteral("3.47"));
    w->loadExample(84);
    QVERIFY(!ui->BridgeCheckBox->isChecked());
    QCOMPARE(ui->PdAmpAvg->text(), QStringLiteral("3.07"));
    QCOMPARE(ui->TempJ->text(), QStringLiteral("25.8"));
    QCOMPARE(ui->minHeatsink->text(), QStringLiteral("none"));
    QVERIFY2(!ui->PowerDetails->toPlainText().contains("per amplifier"),
             qPrintable(ui->PowerDetails->toPlainText()));
}

// The load line's dots, stamped from pictures of one, are the ones the curve draws itself, pixel
// for pixel, where they stand on a quarter of a pixel: a chart whose axes span its pixels one to
// one, the dots apart from each other, one at each quarter's offset each way.
void TestSoaPage::loadLineDotsAreTheCurvesOwn()
{
    QVERIFY(dynamic_cast<LoadLineCurve *>(loadLineCurve(ui->SOA)));
    QImage drawn[2];
    for (int stamped = 0; stamped < 2; ++stamped) {
        QCustomPlot plot;
        plot.resize(200, 100);
        plot.axisRect()->setAutoMargins(QCP::msNone);
        plot.axisRect()->setMargins(QMargins());
        plot.xAxis->setRange(0, 200);
        plot.yAxis->setRange(0, 100);
        for (QCPAxis *axis : {plot.xAxis, plot.yAxis}) {
            axis->setVisible(false);
            axis->grid()->setVisible(false);
        }
        auto *curve = stamped ? new LoadLineCurve(plot.xAxis, plot.yAxis)
                              : new QCPCurve(plot.xAxis, plot.yAxis);
        curve->setLineStyle(QCPCurve::lsNone);
        curve->setPen(QPen(Qt::black, 3));
        curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 6));
        for (int k = 0; k < 16; ++k)
            curve->addData(10 + 11.25 * k, 20 + 50 * (k % 2) + 0.25 * (k / 4));
        drawn[stamped] = plot.toPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QCOMPARE(drawn[1], drawn[0]);
}

void TestSoaPage::limitCurvesDrawnThroughTheirBends_data()
{
    QTest::addColumn<bool>("log");
    QTest::addColumn<int>("most"); // points a line is drawn through
    // Straight pieces in log-log: flat, the power limit, second breakdown, the drop at Vss_max.
    QTest::newRow("log axes: a handful") << true << 8;
    QTest::newRow("linear axes: fewer than half") << false << 500;
}

// The limit curves, a thousand points each, are drawn through the few they bend at, and look as
// drawn through all: the default part's on the chart's axes in a chart of the page's size.
void TestSoaPage::limitCurvesDrawnThroughTheirBends()
{
    QFETCH(bool, log);
    QFETCH(int, most);
    QVERIFY(dynamic_cast<LimitGraph *>(ui->SOA->graph(0)));
    // The points the line of each limit curve goes through.
    struct Counted : LimitGraph
    {
        using LimitGraph::LimitGraph;
        mutable int points = 0;
        void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override
        {
            points = lines.size();
            LimitGraph::drawLinePlot(painter, lines);
        }
    };
    const amp part = w->partLists.findLinear(QStringLiteral("LX30A"));
    const SoaSpan span = partSpan(part.getVss_max(), part.getI_cont(), part.getI_pk(), log);
    QImage drawn[2];
    QStringList points;
    for (int thinned = 0; thinned < 2; ++thinned) {
        QCustomPlot plot;
        plot.resize(640, 520);
        plot.xAxis->setRange(span.xLow, span.xHigh);
        plot.yAxis->setRange(span.yLow, span.yHigh);
        for (QCPAxis *axis : {plot.xAxis, plot.yAxis})
            axis->setScaleType(log ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
        int hue = 0;
        for (const soa::LimitCurve &curve : soa::soaLimitCurves(part)) {
            QCPGraph *graph = thinned ? new Counted(plot.xAxis, plot.yAxis)
                                      : new QCPGraph(plot.xAxis, plot.yAxis);
            graph->setName(curve.name);
            graph->setPen(QPen(QColor::fromHsv(hue += 50, 255, 255), 3));
            graph->setData(curve.voltage, curve.current, true);
        }
        drawn[thinned] = plot.toPixmap().toImage().convertToFormat(QImage::Format_RGB32);
        for (int i = 0; thinned && i < plot.graphCount(); ++i) {
            const int n = static_cast<Counted *>(plot.graph(i))->points;
            if (n > most) points << QStringLiteral("%1: %2").arg(plot.graph(i)->name()).arg(n);
        }
    }
    QVERIFY2(points.isEmpty(), qPrintable(points.join(QStringLiteral(", "))));
    // The antialiased edges of the thick lines shade a little otherwise where their joins are
    // fewer (4 and 7 levels of 255 at most); a line a third of a pixel off shows 53 and 135.
    int off = 0;
    for (int y = 0; y < drawn[0].height(); ++y)
        for (int x = 0; x < drawn[0].width(); ++x) {
            const QRgb a = drawn[0].pixel(x, y), b = drawn[1].pixel(x, y);
            off = std::max({off, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
        }
    QVERIFY2(off <= 10, qPrintable(QString::number(off)));
}

void TestSoaPage::screenshots()
{
    const QString folder = qEnvironmentVariable("AMPWRIGHT_SCREENSHOTS");
    if (folder.isEmpty()) QSKIP("AMPWRIGHT_SCREENSHOTS not set");
    for (const int points : {10, 12}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        const std::unique_ptr<Window> windowMade = makeMainWindow();
        Window &window = *windowMade;
        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ui->Page->setCurrentIndex(2);
        window.ui->SOAdisplayTab->setCurrentIndex(1);
        for (const char *r : {"short", "-8"}) {
            window.ui->SOA_Rload->setText(QLatin1String(r));
            window.findChild<SOAPage *>()->refreshSOA();
            QTest::qWait(50);
            QVERIFY(window.grab().save(
                QStringLiteral("%1/soa_R%2_%3pt.png").arg(folder, QLatin1String(r)).arg(points)));
        }
    }
}

QTEST_MAIN(TestSoaPage)
#include "tst_soapage.moc"
