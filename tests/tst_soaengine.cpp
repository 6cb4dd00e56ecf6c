// SOA engine without a window: output signals, limit curves, load line, power and temperature.
#include "catalog/amp.h"
#include "soa/loadline.h"
#include "soa/soacurves.h"
#include "soa/soasignal.h"
#include "soa/soathermal.h"
#include "values/comp.h"
#include "values/engvalues.h"

#include <QTest>

#include <cmath>

// Registers the two engine types with Qt's meta-type system so they can be QTest data columns and
// be read back with QFETCH; the table-driven tests that pass whole signals or load-line inputs
// need this.
Q_DECLARE_METATYPE(soa::Signal)
Q_DECLARE_METATYPE(soa::LoadLineInput)

namespace {

// Pi to full double precision, used to build reference values and the Fourier sums, so the
// expected numbers are computed here rather than taken from the engine.
const double kPi = 3.14159265358979323846;

// A part made the way the catalog reader makes one, column by column. The count columns come
// before the lists they size, as in the tables.
amp makePart(const QMap<QString, QStringList> &overrides = {})
{
    // The thermal rows rely on Rtheta_DC 1.2, Rtheta_AC 0.9 and Rtheta_JA 30; the curve rows rely
    // on Pd_max 125, I_cont 5, I_pk 10 and the breakdown and pulse entries. Overrides can only
    // replace columns listed here: a key missing from this list is never read, so a new column
    // needs an entry here first.
    const QList<QPair<QString, QStringList>> base = {
        {"ampName", {"TST1"}},    {"Vss_max", {"100"}},    {"Vss_min", {"20"}},
        {"I_cont", {"5"}},        {"I_pk", {"10"}},        {"channels", {"1"}},
        {"Pd_max", {"125"}},      {"Iq_max", {"0"}},       {"Iq_vF", {"0"}},
        {"packageStyle", {"CE"}}, {"boostOptions", {"0"}}, {"SROptions", {"1"}},
        {"boost", {"NA"}},        {"slewRate", {"10"}},    {"Vbe", {"0.65"}},
        {"CLint", {"N"}},         {"Rb", {"0"}},           {"Rfoldover", {"0"}},
        {"Tc_max", {"125"}},      {"Tj_max", {"150"}},     {"Rtheta_DC", {"1.2"}},
        {"Rtheta_AC", {"0.9"}},   {"Rtheta_JA", {"30"}},   {"SB_slope", {"2"}},
        {"SB_V", {"50"}},         {"pulse1", {"10ms"}},    {"pulse1_V", {"40"}},
        {"pulse2", {"1ms"}},      {"pulse2_V", {"60"}},    {"pulse3", {"NA"}},
        {"pulse3_V", {"NA"}},     {"Tc_soa", {"125"}},     {"pulse_slope", {"1.4"}},
        {"VswingC", {"5"}},       {"VswingB", {"0.5"}},    {"VswingA", {"0.03"}},
    };
    amp part;
    for (const auto &column : base) {
        // An override replaces the whole cell list of its column, but the column is still read at
        // its place in the base order, so the count-before-list order holds for overridden columns
        // too.
        catalog::CellCursor cells(overrides.value(column.first, column.second));
        // Cells reach the part as text, units and "NA" included, just as a catalog row would give
        // them.
        part.readColumn(column.first, cells);
    }
    return part;
}

// A resistive, series load with the page's defaults for everything else.
soa::LoadLineInput resistiveInput(double R, const soa::Signal &signal, double vs = 50)
{
    // Fields not set here keep LoadLineInput's defaults; callers change settle, voltageOutput,
    // parallel, signalKind and the like after the call.
    soa::LoadLineInput in;
    in.R = R;
    in.L = 0;
    // An infinite C together with cShortText marks the series capacitor as a short, so the load is
    // R alone, plus L when a caller sets one.
    in.C = infiniteValue;
    in.cShortText = true;
    in.series = true;
    // The supplies are symmetric: vs = 50 gives +50 V and -50 V, the rail pair most hand values in
    // this file assume.
    in.vsPos = vs;
    in.vsNeg = -vs;
    in.signal = signal;
    // One recorded period, so a 360-point sine yields 360 samples in the result.
    in.cycles = 1;
    return in;
}

// Builds an upload of rows "time,index" with time i·step and sends it through uploadedSignal, so
// for fewer than 500 rows the result is resampled and its length follows the csvResamplingLengths
// table, not `lines`.
soa::Signal csvSignal(int lines, double step = 1e-6)
{
    QString text;
    // Seventeen significant digits let each printed time read back as the same double, so the
    // parsed times are exactly the i·step computed here.
    for (int i = 0; i < lines; ++i)
        text += QString::number(i * step, 'g', 17) + QLatin1Char(',') + QString::number(i) +
                QLatin1Char('\n');
    return soa::uploadedSignal(text);
}

// Fundamental phasor of samples over the shown time, by a plain Fourier sum.
comp fundamental(const QVector<double> &t, const QVector<double> &x, double f, int from)
{
    // re collects the sine component and im the cosine one; for x = A·sin(2πft) over whole, evenly
    // sampled periods re sums to A·count/2 and im to 0, giving the phasor (A, 0).
    double re = 0, im = 0;
    // Samples before `from` are skipped and left out of the count; `from` has to stay below
    // x.size() for the scaling to divide by a positive count.
    const int count = x.size() - from;
    for (int j = from; j < x.size(); ++j) {
        re += x.at(j) * std::sin(2 * kPi * f * t.at(j));
        im += x.at(j) * std::cos(2 * kPi * f * t.at(j));
    }
    // The factor 2/count turns the sums into amplitudes. A current I = Ia·sin(wt - phi) gives the
    // phasor Ia·(cos phi, -sin phi), so V1/I1 has the angle phi by which the current lags the
    // voltage.
    return comp(2 * re / count, 2 * im / count);
}

} // namespace

// Each private slot is one test; for a slot with a matching _data slot QTest runs the _data slot
// first and then the test once per table row.
class TestSoaEngine : public QObject
{
    Q_OBJECT

private slots:
    // Signal generators, the CSV reader and its resampling, the signal check and the text that
    // describes a signal.
    void sinePoints_data();
    void sinePoints();
    void trapezoidPoints_data();
    void trapezoidPoints();
    void motorSweep_data();
    void motorSweep();
    void csvLines_data();
    void csvLines();
    void csvResamplingLengths_data();
    void csvResamplingLengths();
    void csvTwoLinesEndpoints();
    void unusableSignals_data();
    void unusableSignals();
    void description_data();
    void description();

    // Safe-operating-area limit curves, the voltage-swing box and the thinning of curve points for
    // drawing.
    void temperatureCurves_data();
    void temperatureCurves();
    void curveValues_data();
    void curveValues();
    void customTemperature();
    void swingBox_data();
    void swingBox();
    void pointsToDraw_data();
    void pointsToDraw();

    // The simulated load line for resistive, reactive, open and shorted loads, its notes, and
    // parallel and bridged amplifiers.
    void resistiveDissipation_data();
    void resistiveDissipation();
    void resistiveLoadLineEnds();
    void uploadedPeriod_data();
    void uploadedPeriod();
    void reactiveEllipse_data();
    void reactiveEllipse();
    void settlingRemovesTransient();
    void openSeriesCapacitor_data();
    void openSeriesCapacitor();
    void idealReactanceHasNoLoadPower_data();
    void idealReactanceHasNoLoadPower();
    void loadFlagsAndNotes_data();
    void loadFlagsAndNotes();
    void parallelAndBridge();

    // Dissipation, case and junction temperatures, heatsink and resistor suggestions, the power
    // report and the current-limit band.
    void junctionTemperature_data();
    void junctionTemperature();
    void thermalCase_data();
    void thermalCase();
    void heatsinkText_data();
    void heatsinkText();
    void resistorRatings();
    void powerReport();
    void currentLimitBand_data();
    void currentLimitBand();

    // Inputs the engine refuses or cannot compute, and how each result reports them.
    void signalFrequency_data();
    void signalFrequency();
    void trapezoidTimes_data();
    void trapezoidTimes();
    void uncomputableLoadLine_data();
    void uncomputableLoadLine();
    void thermalWithoutUsableInputs_data();
    void thermalWithoutUsableInputs();
    void stageGivingPowerBack_data();
    void stageGivingPowerBack();
};

// ---------------------------------------------------------------------------- signals

void TestSoaEngine::sinePoints_data()
{
    // The sine has 360 points per period and point n lies at n/(360 f), so the first is one step
    // after 0 and the last falls on exactly one period; at 1 kHz point 90 is at 90/360000 s = 0.25
    // ms.
    QTest::addColumn<double>("freq");
    QTest::addColumn<double>("maxOut");
    QTest::addColumn<double>("minOut");
    QTest::addColumn<int>("index"); // 1-based point number
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("value");
    QTest::newRow("default: first point at 1/(360 f)")
        << 1000.0 << 40.0 << -40.0 << 1 << 1 / 360000.0 << 40 * std::sin(2 * kPi / 360);
    QTest::newRow("default: 90th point is the crest (0.25 ms, 40)")
        << 1000.0 << 40.0 << -40.0 << 90 << 0.25e-3 << 40.0;
    QTest::newRow("default: 270th point is the trough")
        << 1000.0 << 40.0 << -40.0 << 270 << 0.75e-3 << -40.0;
    // Point 360 closes the period, where sin(2π) in doubles leaves only about 1e-14 V at 40 V,
    // well inside the 1e-12 tolerance.
    QTest::newRow("default: last point at 1 ms") << 1000.0 << 40.0 << -40.0 << 360 << 1e-3 << 0.0;
    // maxOut 10 and minOut 0 give a 5 V sine around 5 V; at 50 Hz point 90 lies at 90/18000 s = 5
    // ms, the crest, and point 180 at 10 ms, half a period, back at the 5 V centre.
    QTest::newRow("offset sine 0..10 V at 50 Hz: crest")
        << 50.0 << 10.0 << 0.0 << 90 << 5e-3 << 10.0;
    QTest::newRow("offset sine 0..10 V at 50 Hz: centre at half period")
        << 50.0 << 10.0 << 0.0 << 180 << 10e-3 << 5.0;
}

void TestSoaEngine::sinePoints()
{
    QFETCH(double, freq);
    QFETCH(double, maxOut);
    QFETCH(double, minOut);
    QFETCH(int, index);
    QFETCH(double, time);
    QFETCH(double, value);
    // sineSignal takes the two extremes, not an amplitude and offset; crest and trough come
    // straight from maxOut and minOut.
    const soa::Signal s = soa::sineSignal(freq, maxOut, minOut);
    QCOMPARE(s.time.size(), 360);
    QCOMPARE(s.value.size(), 360);
    // Times compare to 1e-15 s absolute, far below one step (2.8 µs at 1 kHz); a value failure
    // prints the sample with 17 digits.
    QVERIFY(std::fabs(s.time.at(index - 1) - time) <= 1e-15);
    QVERIFY2(std::fabs(s.value.at(index - 1) - value) <= 1e-12,
             qPrintable(QString::number(s.value.at(index - 1), 'g', 17)));
}

void TestSoaEngine::trapezoidPoints_data()
{
    QTest::addColumn<QVector<double>>("times"); // rise, high, fall, low
    QTest::addColumn<int>("index");             // 1-based
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("value");
    // With 25 µs per phase the period is 100 µs and the 1000 points lie 0.1 µs apart; point 100 at
    // 10 µs is 10/25 of the way up the rise, so -40 + 80·0.4 = -8 V.
    const QVector<double> dflt{25e-6, 25e-6, 25e-6, 25e-6};
    QTest::newRow("default: 100th point (10 us) on the rising edge")
        << dflt << 100 << 10e-6 << -8.0;
    QTest::newRow("default: first point") << dflt << 1 << 0.1e-6 << -40 + 80 * 0.1 / 25;
    QTest::newRow("default: 250th point is the end of the rise") << dflt << 250 << 25e-6 << 40.0;
    QTest::newRow("default: high phase") << dflt << 400 << 40e-6 << 40.0;
    // The fall runs from 50 µs to 75 µs, so point 625 at 62.5 µs is halfway down, at 0 V.
    QTest::newRow("default: falling edge halfway") << dflt << 625 << 62.5e-6 << 0.0;
    QTest::newRow("default: last point (100 us)") << dflt << 1000 << 100e-6 << -40.0;
    // With rise and fall at 0 the period is still 50 + 50 = 100 µs and the level jumps: point 1 at
    // 0.1 µs is already at 40 V, and point 501, 0.1 µs after the high phase ends, already at -40
    // V.
    QTest::newRow("zero rise time: vertical rising edge")
        << QVector<double>{0, 50e-6, 0, 50e-6} << 1 << 0.1e-6 << 40.0;
    QTest::newRow("zero fall time: vertical falling edge")
        << QVector<double>{0, 50e-6, 0, 50e-6} << 501 << 50.1e-6 << -40.0;
}

void TestSoaEngine::trapezoidPoints()
{
    QFETCH(QVector<double>, times);
    QFETCH(int, index);
    QFETCH(double, time);
    QFETCH(double, value);
    // Phase times in the order rise, high, fall, low; every row drives 40 V to -40 V.
    const soa::Signal s = soa::trapezoidSignal(times[0], times[1], times[2], times[3], 40, -40);
    // The point count stays 1000 whatever the phase times, so the spacing is the period over 1000.
    QCOMPARE(s.size(), 1000);
    QVERIFY(std::fabs(s.time.at(index - 1) - time) <= 1e-15);
    QVERIFY2(std::fabs(s.value.at(index - 1) - value) <= 1e-9,
             qPrintable(QString::number(s.value.at(index - 1), 'g', 17)));
    // Zero-length edges still pass the signal check; only the all-zero trapezoid fails it (see
    // unusableSignals).
    QVERIFY(soa::signalProblem(s).isEmpty());
}

void TestSoaEngine::motorSweep_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    // Normal and Stall sweep the 360 values linearly from the negative to the positive supply,
    // starting one step of 100/360 V above -50 V and ending at +50 V; Reversal instead runs from
    // -I_pk·359/360 up to 0.
    QTest::newRow("Normal on +-50 V") << "Normal" << -50 + 100 / 360.0 << 50.0;
    QTest::newRow("Stall on +-50 V") << "Stall" << -50 + 100 / 360.0 << 50.0;
    QTest::newRow("Reversal with I_pk 10 A") << "Reversal" << -10 * 359 / 360.0 << 0.0;
    // The lower-case text is treated as an unknown mode and still gives the Normal sweep.
    QTest::newRow("unknown text sweeps like Normal") << "normal" << -50 + 100 / 360.0 << 50.0;
}

void TestSoaEngine::motorSweep()
{
    QFETCH(QString, mode);
    QFETCH(double, first);
    QFETCH(double, last);
    // Supplies 50 V and -50 V, and 10 as the peak current that scales the Reversal values.
    const soa::Signal s = soa::motorSignal(soa::motorModeFromText(mode), 50, -50, 10);
    QCOMPARE(s.size(), 360);
    QVERIFY(std::fabs(s.value.first() - first) < 1e-12);
    QVERIFY(std::fabs(s.value.last() - last) < 1e-12);
    // The time axis runs from 1/360 s to 1 s in every mode, one point per 1/360 s.
    QCOMPARE(s.time.first(), 1 / 360.0);
    QCOMPARE(s.time.last(), 1.0);
}

void TestSoaEngine::csvLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<double>>("times");
    QTest::addColumn<QVector<double>>("values");
    // parseCsvSamples is the raw reader: no resampling and no sorting, so each expected vector
    // lists samples in file order, and only the first two non-empty fields of a line count.
    QTest::newRow("blank and carriage return around the number")
        << "0.001, 5\r\n"
        << QVector<double>{0.001} << QVector<double>{5};
    // Prefixes such as m are not read; the unreadable field becomes 0 rather than dropping the
    // line, as the expected time 0 shows.
    QTest::newRow("no SI prefixes: 1m is no number") << "1m,5\n"
                                                     << QVector<double>{0} << QVector<double>{5};
    // Empty fields are skipped before the two fields are taken, so "1,,2" gives time 1, value 2.
    QTest::newRow("empty field dropped") << "1,,2\n" << QVector<double>{1} << QVector<double>{2};
    QTest::newRow("exponent notation, extra fields ignored")
        << "2.5e-3,-1E1,7\n"
        << QVector<double>{2.5e-3} << QVector<double>{-10};
    QTest::newRow("empty lines dropped, file order kept")
        << "\n3,1\n\n1,2\n"
        << QVector<double>{3, 1} << QVector<double>{1, 2};
    // The blank CRLF line and the lone "5" add nothing, and the final line is read without a
    // closing line break.
    QTest::newRow("a line with one field holds no sample")
        << "1,2\r\n\r\n5\n2,3" << QVector<double>{1, 2} << QVector<double>{2, 3};
}

void TestSoaEngine::csvLines()
{
    QFETCH(QString, text);
    QFETCH(QVector<double>, times);
    QFETCH(QVector<double>, values);
    const soa::Signal s = soa::parseCsvSamples(text);
    QCOMPARE(s.time, times);
    QCOMPARE(s.value, values);
}

void TestSoaEngine::csvResamplingLengths_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("points");
    // Uploads under 500 rows are resampled; each expected count equals (lines - 1)·floor(1000 /
    // lines), e.g. 10 rows give 9·100 = 900 and 300 rows 299·3 = 897, while 500 rows and more stay
    // as read and one row gives no sample.
    QTest::newRow("1 line -> empty") << 1 << 0;
    QTest::newRow("2 lines -> 500") << 2 << 500;
    QTest::newRow("10 lines -> 900") << 10 << 900;
    QTest::newRow("300 lines -> 897") << 300 << 897;
    QTest::newRow("499 lines -> 996") << 499 << 996;
    QTest::newRow("500 lines -> as read") << 500 << 500;
    QTest::newRow("1200 lines -> as read") << 1200 << 1200;
}

void TestSoaEngine::csvResamplingLengths()
{
    QFETCH(int, lines);
    QFETCH(int, points);
    // csvSignal goes through uploadedSignal, so this checks the resampled length, not the parsed
    // one.
    const soa::Signal s = csvSignal(lines);
    QCOMPARE(s.time.size(), points);
    QCOMPARE(s.value.size(), points);
}

void TestSoaEngine::csvTwoLinesEndpoints()
{
    const soa::Signal s = soa::uploadedSignal(QStringLiteral("0,0\n1e-3,10\n"));
    // Two rows 1 ms apart become 500 points 2 µs apart on the straight line between them: the last
    // lies at 499·2 µs = 0.998 ms with 10·0.998 = 9.98.
    QCOMPARE(s.size(), 500);
    QCOMPARE(s.time.first(), 0.0);
    QCOMPARE(s.value.first(), 0.0);
    QVERIFY(std::fabs(s.time.last() - 499 * 2e-6) < 1e-15);
    QVERIFY(std::fabs(s.value.last() - 499 * 0.02) < 1e-12);
    // Resampling drops the last input point, so the 500 samples span exactly one period.
    QVERIFY(std::fabs(soa::signalPeriod(s) - 1e-3) < 1e-15);
    QVERIFY(soa::signalProblem(s).isEmpty());
    // With 0 as its second argument increaseResolution returns no samples at all.
    QCOMPARE(soa::increaseResolution(s, 0).size(), 0);
}

void TestSoaEngine::unusableSignals_data()
{
    QTest::addColumn<soa::Signal>("signal");
    QTest::addColumn<bool>("usable");
    // The usable rows cover each generator's defaults, a two-row upload and a lone sample at a
    // positive time.
    QTest::newRow("default sine") << soa::sineSignal(1000, 40, -40) << true;
    QTest::newRow("default trapezoid")
        << soa::trapezoidSignal(25e-6, 25e-6, 25e-6, 25e-6, 40, -40) << true;
    QTest::newRow("motor sweep") << soa::motorSignal(soa::MotorMode::Normal, 50, -50, 10) << true;
    QTest::newRow("CSV from 0 with two lines") << soa::uploadedSignal("0,0\n1e-3,1") << true;
    QTest::newRow("single sample at a positive time")
        << soa::Signal{QVector<double>{1e-3}, QVector<double>{1}} << true;
    // A sine at zero or negative frequency and a trapezoid whose four times are all 0 fail the
    // check.
    QTest::newRow("sine at 0 Hz") << soa::sineSignal(0, 40, -40) << false;
    QTest::newRow("sine at a negative frequency") << soa::sineSignal(-1000, 40, -40) << false;
    QTest::newRow("all-zero trapezoid") << soa::trapezoidSignal(0, 0, 0, 0, 40, -40) << false;
    // One row resamples to nothing (see csvResamplingLengths), and a file of blank lines holds no
    // sample; both fail.
    QTest::newRow("CSV of one line") << soa::uploadedSignal("1e-3,1\n") << false;
    QTest::newRow("CSV with no line") << soa::uploadedSignal("\n\n") << false;
    QTest::newRow("CSV of two lines at the same time")
        << soa::uploadedSignal("1e-3,1\n1e-3,2\n") << false;
    // The header line yields time 0, so the file holds time 0 twice and fails like the equal-times
    // row above it.
    QTest::newRow("CSV with a header line (reads as time 0) before time 0")
        << soa::uploadedSignal("time,volts\n0,1\n1e-3,2\n") << false;
    QString repeated;
    for (int i = 0; i < 600; ++i)
        repeated += QString::number(i == 300 ? 299 : i) + QStringLiteral("e-6,1\n");
    QTest::newRow("CSV of 600 lines with one repeated time")
        << soa::uploadedSignal(repeated) << false;
    // The times rise steadily; the nan value alone makes the signal unusable.
    QTest::newRow("CSV with a value that is not a number")
        << soa::uploadedSignal("0,1\n1e-3,nan\n2e-3,1\n") << false;
}

void TestSoaEngine::unusableSignals()
{
    QFETCH(soa::Signal, signal);
    QFETCH(bool, usable);
    // A usable signal gives an empty text; any other gives a warning framed by "!!! " and " !!!",
    // the same marking that red notes carry elsewhere in this file.
    const QString problem = soa::signalProblem(signal);
    QCOMPARE(problem.isEmpty(), usable);
    if (!usable) {
        QVERIFY(problem.startsWith(QLatin1String("!!! ")));
        QVERIFY(problem.endsWith(QLatin1String(" !!!")));
    }
}

void TestSoaEngine::description_data()
{
    // Kinds 0 to 3 are sine, trapezoid, upload and motor; any other number gives no lines, and
    // volts picks the V or A unit.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("volts");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("default sine") << 0 << true
                                  << QStringList{"Sine Waveform", "-40 V to 40 V", "1kHz",
                                                 "(40 V amplitude centered around 0 V)"};
    // Four 25 µs phases add up to a 100 µs period and a 10 kHz frequency, both worked out from the
    // typed texts.
    QTest::newRow("default trapezoid in amperes")
        << 1 << false << QStringList{"Trapezoidal Waveform",  "-40 A to 40 A",     "25us rise time",
                                     "25us high time",        "25us fall time",    "25us low time",
                                     "(100 us total period)", "(10 kHz frequency)"};
    QTest::newRow("uploaded") << 2 << true << QStringList{"Uploaded Waveform", "Scale Factor of 1"};
    QTest::newRow("motor") << 3 << true
                           << QStringList{"DC Motor", "See Load tab to edit parameters"};
    QTest::newRow("unknown kind: nothing") << 7 << true << QStringList{};
}

void TestSoaEngine::description()
{
    QFETCH(int, kind);
    QFETCH(bool, volts);
    QFETCH(QStringList, lines);
    soa::SignalTexts t;
    // The texts are engineering notation as typed ("1k", "25u"); every kind gets the same texts,
    // so rows differ only in kind and unit.
    t.kind = kind;
    t.voltageOutput = volts;
    t.maxOut = "40";
    t.minOut = "-40";
    t.freq = "1k";
    t.tRise = t.tHigh = t.tFall = t.tLow = "25u";
    t.csvGain = "1";
    QCOMPARE(soa::describeSignal(t), lines);
}

// ---------------------------------------------------------------------------- limit curves

void TestSoaEngine::temperatureCurves_data()
{
    // The 25 C curve is always first; the 85 C and 125 C curves join only when Tc_soa reaches them
    // (84 drops the 85 C one); pulse curves follow, named by their pulse text, and a pulse given
    // as NA has no curve.
    QTest::addColumn<QString>("tcSoa");
    QTest::addColumn<QString>("pulse2");
    QTest::addColumn<QStringList>("names");
    const QString c25 = QString::fromUtf8("25°C Case Temp/\nSteady State Limit");
    const QString c85 = QString::fromUtf8("85°C Case Temp");
    const QString c125 = QString::fromUtf8("125°C Case Temp");
    QTest::newRow("Tc_soa 125: three temperature curves")
        << "125"
        << "1ms" << QStringList{c25, c85, c125, "10ms", "1ms", "100us"};
    QTest::newRow("Tc_soa 85: two") << "85"
                                    << "1ms" << QStringList{c25, c85, "10ms", "1ms", "100us"};
    QTest::newRow("Tc_soa 84: only 25 C") << "84"
                                          << "1ms" << QStringList{c25, "10ms", "1ms", "100us"};
    QTest::newRow("pulse2 NA is left out, pulse3 kept")
        << "125"
        << "NA" << QStringList{c25, c85, c125, "10ms", "100us"};
}

void TestSoaEngine::temperatureCurves()
{
    QFETCH(QString, tcSoa);
    QFETCH(QString, pulse2);
    QFETCH(QStringList, names);
    // Every row adds a third pulse of 100 µs at 80 V, so the part always has pulse3 besides its 10
    // ms and 1 ms pulses.
    const amp part = makePart(
        {{"Tc_soa", {tcSoa}}, {"pulse2", {pulse2}}, {"pulse3", {"100us"}}, {"pulse3_V", {"80"}}});
    QStringList got;
    for (const soa::LimitCurve &c : soa::soaLimitCurves(part)) {
        got << c.name;
        // Every curve shares a 1000-point voltage grid from 1 V to Vss_max 100 V and ends at 0 A.
        QCOMPARE(c.voltage.size(), 1000);
        QCOMPARE(c.current.size(), 1000);
        QCOMPARE(c.voltage.first(), 1.0);
        QCOMPARE(c.voltage.last(), 100.0);
        QCOMPARE(c.current.last(), 0.0);
    }
    QCOMPARE(got, names);
}

void TestSoaEngine::curveValues_data()
{
    // Hand values for the test part: Pd 125 W, I_cont 5 A, I_pk 10 A, Rtheta_DC 1.2 C/W,
    // second breakdown from 50 V with slope 2, pulse lines at 40 V and 60 V with slope 1.4.
    // Grid point 500 lies at 100^0.5 = 10 V, point 900 at 100^0.9 = 63.0957 V.
    QTest::addColumn<int>("curve");
    // Curves 0 to 2 are the 25, 85 and 125 C lines and 3 and 4 the 10 ms and 1 ms pulses, in the
    // order soaLimitCurves returns them; index is a point on the shared voltage grid.
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("current");
    QTest::newRow("25 C at 1 V: flat at I_cont") << 0 << 0 << 5.0;
    QTest::newRow("25 C at 10 V: below Pd/I_cont = 25 V, flat") << 0 << 500 << 5.0;
    QTest::newRow("85 C at 10 V: below (125-60/1.2)/5 = 15 V, flat") << 1 << 500 << 5.0;
    QTest::newRow("125 C at 10 V: (125-100/1.2)/10 = 4.1667 A") << 2 << 500 << 4.1666666667;
    QTest::newRow("25 C at 63.1 V: Pd/V = 1.9811 below SB 3.14") << 0 << 900 << 1.9811164906;
    QTest::newRow("85 C at 63.1 V: 75/V = 1.1887") << 1 << 900 << 1.1886698943;
    QTest::newRow("125 C at 63.1 V: 41.67/V = 0.66037") << 2 << 900 << 0.6603721635;
    QTest::newRow("pulse 1 at 63.1 V: 10 (40/V)^1.4 = 5.2830") << 3 << 900 << 5.2830410820;
    QTest::newRow("pulse 2 at 63.1 V: 10 (60/V)^1.4 = 9.3199") << 4 << 900 << 9.3199106875;
    QTest::newRow("pulse 1 at 10 V: flat at I_pk") << 3 << 500 << 10.0;
}

void TestSoaEngine::curveValues()
{
    QFETCH(int, curve);
    QFETCH(int, index);
    QFETCH(double, current);
    const QVector<soa::LimitCurve> curves = soa::soaLimitCurves(makePart());
    const double got = curves.at(curve).current.at(index);
    // The tolerance is relative, 1e-8 of the expected current, so ten-digit hand values are
    // enough.
    QVERIFY2(std::fabs(got - current) <= 1e-8 * current, qPrintable(QString::number(got, 'g', 12)));
}

void TestSoaEngine::customTemperature()
{
    // Second breakdown steeper than the power line: slope 3 puts it below Pd/V above ~56 V.
    const amp part = makePart({{"SB_slope", {"3"}}});
    // The first curve is the 25 C one, the reference that any custom temperature below 25 C is
    // raised to.
    const soa::LimitCurve c25 = soa::soaLimitCurves(part).first();
    const soa::LimitCurve cold = soa::customTempCurve(part, 10);
    QCOMPARE(cold.name, QStringLiteral("Custom"));
    QCOMPARE(cold.current, c25.current); // raised to 25 C
    // At 63.1 V: breakdown 5 (50/V)^3 = 2.4883 A limits the 25 C line (Pd/V = 1.98 is lower)
    // and the 100 C line (62.5/V = 0.9906 A) is lower still.
    const soa::LimitCurve hot = soa::customTempCurve(part, 100);
    // At 100 C the power line is 125 - (100 - 25)/1.2 = 62.5 W, so point 900 carries 62.5 /
    // 63.0957 = 0.9906 A.
    QVERIFY(std::fabs(hot.current.at(900) - 62.5 / 63.0957344480) < 1e-8);
    QCOMPARE(hot.current.last(), 0.0);
    // Above about 86 V breakdown wins over the 25 C power line: 5 (50/V)^3 < 125/V.
    const double v = c25.voltage.at(980);
    QVERIFY(std::fabs(c25.current.at(980) - 5 * std::pow(50 / v, 3)) < 1e-9);
}

void TestSoaEngine::swingBox_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("topCurrent");
    // Near edge 0.03 I^2 + 0.5 I + 5, I_pk 10 A. With 100 V of supplies the edges never meet:
    // the box reaches the last current step, 179/180 of I_pk.
    QTest::newRow("ample supplies: box reaches I_pk") << 100.0 << 360 << 10 * 179 / 180.0;
    // With 20 V they meet where 0.03 I^2 + 0.5 I + 5 = 10, I = 7.0313 A (quadratic formula).
    QTest::newRow("20 V: box stops near 7.03 A") << 20.0 << -1 << 7.0313;
    // With 9 V between the supplies even the zero-current headroom of 5 V on each side, 10 V in
    // all, does not fit, so the box has no points.
    QTest::newRow("supplies below twice the headroom: no box") << 9.0 << 0 << 0.0;
}

void TestSoaEngine::swingBox()
{
    QFETCH(double, span);
    QFETCH(int, points);
    QFETCH(double, topCurrent);
    // Arguments: the headroom coefficients 0.03, 0.5 and 5 of a·I^2 + b·I + c, the peak current 10
    // A and the span between the supplies.
    const soa::LimitCurve box = soa::swingBox(0.03, 0.5, 5, 10, span);
    QCOMPARE(box.name, QStringLiteral("Vswing"));
    QCOMPARE(box.voltage.size(), box.current.size());
    // points -1 leaves the count unchecked for the 20 V row, whose box ends where the edges meet.
    if (points >= 0) QCOMPARE(box.voltage.size(), points);
    if (box.current.isEmpty()) return;
    const double top = *std::max_element(box.current.begin(), box.current.end());
    // The top must lie within one current step (I_pk/180) below the expected value and never above
    // it.
    QVERIFY2(top <= topCurrent + 1e-9 && top > topCurrent - 10 / 180.0,
             qPrintable(QString::number(top)));
    // Near edge first, then far edge: the halves mirror each other about span / 2.
    const int half = box.voltage.size() / 2;
    QCOMPARE(box.voltage.size() % 2, 0);
    for (int k = 0; k < half; ++k)
        QVERIFY(std::fabs(box.voltage.at(k) + box.voltage.at(half + k) - span) < 1e-9);
}

void TestSoaEngine::pointsToDraw_data()
{
    // Each row gives pixel positions and the indices expected back; the call below uses a
    // tolerance of 0.01 px.
    QTest::addColumn<QVector<QPointF>>("points"); // pixels
    QTest::addColumn<QVector<int>>("drawn");
    const double nan = qQNaN(), inf = qInf();
    QTest::newRow("no points") << QVector<QPointF>{} << QVector<int>{};
    QTest::newRow("one point") << QVector<QPointF>{{5, 5}} << QVector<int>{0};
    QTest::newRow("a straight run: its ends")
        << QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}} << QVector<int>{0, 3};
    // The corner at index 2 stays because points 1 and 3 lie about 0.7 px off the chord from point
    // 0 to point 4.
    QTest::newRow("a corner") << QVector<QPointF>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}
                              << QVector<int>{0, 2, 4};
    // The middle point is 0.0099 px off the chord from (0,0) to (100,0) in this row and 0.0101 px
    // in the next, on either side of the tolerance.
    QTest::newRow("a bend within a hundredth of a pixel left out")
        << QVector<QPointF>{{0, 0}, {50, 0.0099}, {100, 0}} << QVector<int>{0, 2};
    QTest::newRow("a bend past it kept")
        << QVector<QPointF>{{0, 0}, {50, 0.0101}, {100, 0}} << QVector<int>{0, 1, 2};
    // Point (10,0) lies on the line through its neighbours but beyond the end point (5,0); it is
    // kept, so the turn back is drawn.
    QTest::newRow("a turn back along the line kept")
        << QVector<QPointF>{{0, 0}, {10, 0}, {5, 0}} << QVector<int>{0, 1, 2};
    // The NaN point comes back itself and splits the curve; each run, indices 0 to 2 and 4 to 6,
    // keeps its own ends.
    QTest::newRow("a gap splits the line, its ends kept")
        << QVector<QPointF>{{0, 0}, {1, 0}, {2, 0}, {nan, nan}, {3, 0}, {4, 0}, {5, 0}}
        << QVector<int>{0, 2, 3, 4, 6};
    // The point at minus infinity keeps itself and both neighbours, so no thinning happens across
    // it.
    QTest::newRow("a point off the axes kept as it is")
        << QVector<QPointF>{{0, 0}, {1, 0}, {2, -inf}, {3, 0}, {4, 0}}
        << QVector<int>{0, 1, 2, 3, 4};
}

// The points a limit curve is drawn through: each one left out within a hundredth of a pixel of
// the line through those kept.
void TestSoaEngine::pointsToDraw()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QVector<int>, drawn);
    QCOMPARE(soa::pointsToDraw(points, 0.01), drawn);
}

// ---------------------------------------------------------------------------- load line

void TestSoaEngine::resistiveDissipation_data()
{
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("vs");
    QTest::addColumn<double>("pAmp");
    QTest::addColumn<double>("pLoad");
    // Class-B stage on +-Vs into R, sine of peak Vp and Ip = Vp/R: each half-wave pair
    // dissipates 2 Vs Ip / pi - Vp Ip / 2 on average and delivers Vp^2 / (2 R).
    auto classB = [](double vp, double r, double vs) {
        const double ip = vp / r;
        return 2 * vs * ip / kPi - vp * ip / 2;
    };
    // First class-B row: Ip = 4 A, so the stage dissipates 2·50·4/π - 40·4/2 = 127.3 - 80 = 47.3 W
    // and the load takes 40²/20 = 80 W.
    QTest::newRow("class B: 40 Vp, 10 ohm, +-50 V (2VsIp/pi - VpIp/2)")
        << 40.0 << 0.0 << 10.0 << 50.0 << classB(40, 10, 50) << 80.0;
    QTest::newRow("class B: 20 Vp, 8 ohm, +-30 V (2VsIp/pi - VpIp/2)")
        << 20.0 << 0.0 << 8.0 << 30.0 << classB(20, 8, 30) << 25.0;
    QTest::newRow("class B: 2Vs/pi = 31.8 Vp is the worst case, Vs^2 2/(pi^2 R)")
        << 100 / kPi << 0.0 << 10.0 << 50.0 << 2 * 2500 / (kPi * kPi * 10)
        << std::pow(100 / kPi, 2) / 20;
    // For DC at V volts into 10 Ω the stage drops (50 - V) at V/10 A; at 25 V that is 25·2.5 =
    // 62.5 W, the largest over all V, and the load takes 62.5 W too. At -25 V the stage on the
    // negative supply sees the same.
    QTest::newRow("DC at Vs/2 into 10 ohm: Vs^2/(4R)")
        << 0.0 << 25.0 << 10.0 << 50.0 << 2500 / 40.0 << 62.5;
    QTest::newRow("DC at -Vs/2 into 10 ohm: Vs^2/(4R)")
        << 0.0 << -25.0 << 10.0 << 50.0 << 2500 / 40.0 << 62.5;
    QTest::newRow("DC at Vs/4 into 10 ohm: (Vs - V) V / R")
        << 0.0 << 12.5 << 10.0 << 50.0 << 37.5 * 12.5 / 10 << 12.5 * 12.5 / 10;
}

void TestSoaEngine::resistiveDissipation()
{
    QFETCH(double, amplitude);
    QFETCH(double, offset);
    QFETCH(double, R);
    QFETCH(double, vs);
    QFETCH(double, pAmp);
    QFETCH(double, pLoad);
    // Raising Vss_max and SB_V to 200 puts the part's supply rating and breakdown line far above
    // the ±50 V used here.
    const amp part = makePart({{"Vss_max", {"200"}}, {"SB_V", {"200"}}});
    soa::LoadLineInput in =
        resistiveInput(R, soa::sineSignal(1000, offset + amplitude, offset - amplitude), vs);
    // Two periods give 720 samples; the expected averages are the same as for one period.
    in.cycles = 2;
    const soa::LoadLineResult r = soa::simulateLoadLine(in, part);
    QCOMPARE(r.T.size(), 720);
    // 360 samples of a sine put the mean of |sin| 2.5e-5 below 2/pi (2 cot(pi/360) / 360),
    // which lowers the class-B dissipation by up to 1e-4 of itself.
    QVERIFY2(std::fabs(r.PampAvg - pAmp) <= 2e-4 * pAmp, qPrintable(QString::number(r.PampAvg)));
    QVERIFY2(std::fabs(r.PloadAvg - pLoad) <= 1e-5 * pLoad,
             qPrintable(QString::number(r.PloadAvg)));
    QVERIFY(r.connected);
    QVERIFY(!r.outputShorted);
    // For a DC level every sample dissipates the same, so the peak equals the average.
    if (amplitude == 0) QVERIFY(std::fabs(r.PampPeak - pAmp) < 1e-9);
}

void TestSoaEngine::resistiveLoadLineEnds()
{
    // Load line of a resistive load: from (Vs+, 0) at zero current to (Vs+ - a, a/R) at the
    // crest; the current is V/R at every sample.
    const soa::LoadLineResult r =
        soa::simulateLoadLine(resistiveInput(10, soa::sineSignal(1000, 40, -40)), makePart());
    QCOMPARE(r.T.size(), 360);
    for (int j = 0; j < r.T.size(); ++j)
        QVERIFY(std::fabs(r.I.at(j) - r.V.at(j) / 10) < 1e-12);
    // Index 89 is point 90, the crest at 40 V: the stage drops 50 - 40 = 10 V and carries 40/10 =
    // 4 A.
    QCOMPARE(r.Vd.at(89), 10.0);
    QCOMPARE(r.Iamp.at(89), 4.0);
    QCOMPARE(r.maxIout, 4.0);
    QCOMPARE(r.minIout, -4.0);
    QCOMPARE(r.maxVout, 40.0);
    QCOMPARE(r.minVout, -40.0);
    // The tests treat direction as the count of positive-current samples less the rest (see
    // thermalCase); the symmetric sine leaves it within ±2.
    QVERIFY(std::abs(r.direction) <= 2);
    // The samples keep the signal's time axis, the first at 1/(360 f) = 1/360000 s.
    QCOMPARE(r.T.first(), 1 / 360000.0);
    QVERIFY(std::fabs(r.T.last() - 1e-3) < 1e-15);
    // Zero current at the end of the period: the stage sees the whole positive supply.
    QVERIFY(std::fabs(r.Vd.last() - 50) < 1e-9);
}

void TestSoaEngine::uploadedPeriod_data()
{
    // A DC level of 25 V into 10 ohm on +-50 V dissipates Vs^2/(4R) = 62.5 W whatever the
    // file's time axis; the averages must weigh the samples by their steps over one period.
    QTest::addColumn<QString>("file");
    QTest::newRow("two lines from 0 (resampled, last line dropped)") << "0,25\n1e-3,25\n";
    QTest::newRow("two lines from -0.5 ms, as a scope exports them") << "-5e-4,25\n5e-4,25\n";
    QString many;
    // 600 rows from -300 µs in 1 µs steps: enough rows to be kept as read, on a time axis that
    // starts below 0.
    for (int i = 0; i < 600; ++i)
        many += QString::number((i - 300) * 1e-6, 'g', 17) + QStringLiteral(",25\n");
    QTest::newRow("600 lines from -0.3 ms, as read") << many;
}

void TestSoaEngine::uploadedPeriod()
{
    QFETCH(QString, file);
    const soa::Signal s = soa::uploadedSignal(file);
    QVERIFY(soa::signalProblem(s).isEmpty());
    soa::LoadLineInput in = resistiveInput(10, s);
    // Kind 2 marks the signal as an upload, the same kind numbers that describeSignal uses.
    in.signalKind = 2;
    const soa::LoadLineResult r = soa::simulateLoadLine(in, makePart());
    // A DC level leaves no sampling error, so an absolute 1e-9 W shows any step weighed wrongly.
    QVERIFY2(std::fabs(r.PampAvg - 62.5) < 1e-9, qPrintable(QString::number(r.PampAvg)));
    QVERIFY(std::fabs(r.PloadAvg - 62.5) < 1e-9);
}

void TestSoaEngine::reactiveEllipse_data()
{
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("voltageOutput");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C"); // 0 with series: C shorted (no capacitor)
    QTest::newRow("series R-C, voltage drive") << true << true << 10.0 << 0.0 << 10e-6;
    // wL = 2π·1000·1.6 mH = 10.05 Ω against R 10 Ω, a current lag of about 45 degrees.
    QTest::newRow("series R-L, voltage drive") << true << true << 10.0 << 1.6e-3 << 0.0;
    QTest::newRow("series R-L-C, voltage drive") << true << true << 10.0 << 2e-3 << 20e-6;
    QTest::newRow("parallel R-C, voltage drive") << false << true << 20.0 << infiniteValue << 5e-6;
    QTest::newRow("series R-L, current drive") << true << false << 10.0 << 1.6e-3 << 0.0;
    // C 0 adds no capacitive admittance, leaving Y = 1/20 - j/(w·3 mH).
    QTest::newRow("parallel R-L, current drive") << false << false << 20.0 << 3e-3 << 0.0;
}

void TestSoaEngine::reactiveEllipse()
{
    // Reference: the steady-state phasor solution Z(jw) of the same circuit at 1 kHz. The
    // samples (V, I) must lie on the ellipse V = Va sin(wt), I = Ia sin(wt - phi). Backward
    // Euler at 360 steps per period adds a resistance of about (w dt)/2 = 0.9 % of each
    // reactance; with both L and C that makes up to 1.6 % of |Z|.
    QFETCH(bool, series);
    QFETCH(bool, voltageOutput);
    QFETCH(double, R);
    QFETCH(double, L);
    QFETCH(double, C);
    const double f = 1000, w = 2 * kPi * f, a = 10;

    comp Z;
    if (series) {
        // Series: Z = R + jwL, with -j/(wC) added only when a capacitor is present (C > 0).
        Z = comp(R, w * L);
        if (C > 0) Z = Z + comp(0, -1 / (w * C));
    } else {
        // Parallel: the admittances add, Y = 1/R + jwC - j/(wL), and the inductor term is skipped
        // for an infinite L.
        comp Y(1 / R, w * C);
        if (L != infiniteValue) Y = Y + comp(0, -1 / (w * L));
        Z = comp(1, 0) / Y;
    }
    // phi is the angle of Z, positive when the current lags as in an inductive load.
    const double phi = std::atan2(Z.imag(), Z.real());

    soa::LoadLineInput in;
    in.series = series;
    in.R = R;
    in.L = L;
    // An absent series capacitor is passed as an infinite C with cShortText set, as resistiveInput
    // does.
    in.C = series && C == 0 ? infiniteValue : C;
    in.cShortText = series && C == 0;
    in.voltageOutput = voltageOutput;
    in.vsPos = 50;
    in.vsNeg = -50;
    in.signal = soa::sineSignal(f, a, -a);
    // Twenty settling periods before the recorded one let the start-up transient fade, so the
    // recorded period is close to steady state.
    in.settle = 20;
    in.cycles = 1;
    const soa::LoadLineResult r = soa::simulateLoadLine(in, makePart());
    QCOMPARE(r.T.size(), 360);
    QVERIFY(r.connected);

    // Voltage drive fixes the voltage amplitude a = 10 V and the current follows as a/|Z|; current
    // drive fixes a = 10 A and the voltage follows as a·|Z|.
    const double Va = voltageOutput ? a : a * Z.magnitude();
    const double Ia = voltageOutput ? a / Z.magnitude() : a;
    const comp V1 = fundamental(r.T, r.V, f, 0);
    const comp I1 = fundamental(r.T, r.I, f, 0);
    // The ratio of the fundamental phasors is the simulated impedance, checked against Z within 2
    // % in size and 0.01 rad in angle.
    const comp Zsim = V1 / I1;
    QVERIFY2(std::fabs(Zsim.magnitude() / Z.magnitude() - 1) < 0.02,
             qPrintable(Zsim.toString() + " vs " + Z.toString()));
    const double phiSim = std::atan2(Zsim.imag(), Zsim.real());
    QVERIFY2(std::fabs(phiSim - phi) < 0.01, qPrintable(QString::number(phiSim - phi)));
    for (int j = 0; j < r.T.size(); ++j) {
        const double v = r.V.at(j) / Va, i = r.I.at(j) / Ia;
        // For v = sin θ and i = sin(θ - phi), v² + i² - 2vi·cos phi equals sin² phi at every θ, so
        // each normalised sample should leave a residual near 0.
        const double residual =
            v * v + i * i - 2 * v * i * std::cos(phi) - std::sin(phi) * std::sin(phi);
        QVERIFY2(std::fabs(residual) < 0.03,
                 qPrintable(QString("sample %1: %2").arg(j).arg(residual)));
    }
    // Out of phase: the load line is an open loop, not a line through its centre.
    QVERIFY(std::fabs(std::sin(phi)) > 0.3);
}

void TestSoaEngine::settlingRemovesTransient()
{
    // Series R-C with a time constant of two periods: the first period still carries the
    // charging current (a DC offset); after settling periods the mean current is 0.
    soa::LoadLineInput in = resistiveInput(20, soa::sineSignal(1000, 10, -10));
    in.C = 100e-6;
    in.cShortText = false;
    auto meanCurrent = [](const soa::LoadLineResult &r) {
        double sum = 0;
        for (double i : r.I)
            sum += i;
        return sum / r.I.size();
    };
    // The first run has no settle set, so it records the period right after start-up, while the
    // capacitor is still charging.
    const double fresh = meanCurrent(soa::simulateLoadLine(in, makePart()));
    // Thirty periods are 15 time constants, which brings the charging offset far below the 1e-4 A
    // bound.
    in.settle = 30;
    const double settled = meanCurrent(soa::simulateLoadLine(in, makePart()));
    QVERIFY2(std::fabs(fresh) > 0.02, qPrintable(QString::number(fresh)));
    QVERIFY2(std::fabs(settled) < 1e-4, qPrintable(QString::number(settled)));
}

void TestSoaEngine::openSeriesCapacitor_data()
{
    QTest::addColumn<bool>("voltageOutput");
    QTest::addColumn<bool>("openText");
    // Typed "open" and typed 0 both arrive as C = 0; they differ only in cOpenText.
    QTest::newRow("voltage drive, C typed open") << true << true;
    QTest::newRow("voltage drive, C typed 0") << true << false;
    QTest::newRow("current drive, C typed open") << false << true;
}

void TestSoaEngine::openSeriesCapacitor()
{
    // An open series capacitor (0 F) used to make the update 0/0: every later sample NaN and
    // the extremes left at their +-999999999 start values. No current flows instead.
    QFETCH(bool, voltageOutput);
    QFETCH(bool, openText);
    soa::LoadLineInput in = resistiveInput(10, soa::sineSignal(1000, 40, -40));
    in.L = 1e-3;
    // C = 0 without cShortText is an open series capacitor; L 1 mH and two settling periods put
    // the inductor and the settling loop on that open branch as well.
    in.C = 0;
    in.cShortText = false;
    in.cOpenText = openText;
    in.voltageOutput = voltageOutput;
    in.settle = 2;
    const soa::LoadLineResult r = soa::simulateLoadLine(in, makePart());
    // An open series branch leaves the load unconnected: zero current at every sample, while the
    // voltages and extremes stay finite and within the 40 V drive.
    QVERIFY(!r.connected);
    QCOMPARE(r.I.size(), 360);
    for (int j = 0; j < r.I.size(); ++j) {
        QCOMPARE(r.I.at(j), 0.0);
        QVERIFY(std::isfinite(r.V.at(j)));
        QVERIFY(std::isfinite(r.Vd.at(j)));
    }
    QCOMPARE(r.maxIout, 0.0);
    QCOMPARE(r.minIout, 0.0);
    QVERIFY(std::isfinite(r.PampAvg) && std::isfinite(r.PloadAvg));
    QVERIFY(std::fabs(r.maxVout) <= 40 && std::fabs(r.minVout) <= 40);
}

void TestSoaEngine::idealReactanceHasNoLoadPower_data()
{
    QTest::addColumn<bool>("series");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    // Without resistance a load takes no real power; the sum over a start-up transient would
    // say otherwise, so load power is reported as 0.
    QTest::newRow("series L, R short") << true << 0.0 << 1e-3 << infiniteValue;
    QTest::newRow("parallel C, R open") << false << infiniteValue << infiniteValue << 10e-6;
}

void TestSoaEngine::idealReactanceHasNoLoadPower()
{
    QFETCH(bool, series);
    QFETCH(double, R);
    QFETCH(double, L);
    QFETCH(double, C);
    soa::LoadLineInput in = resistiveInput(R, soa::sineSignal(1000, 10, -10));
    in.series = series;
    in.L = L;
    in.C = C;
    // cShortText is set only for the series row, where C is infinite; in the parallel row the
    // capacitor is the load.
    in.cShortText = series;
    const soa::LoadLineResult r = soa::simulateLoadLine(in, makePart());
    QVERIFY(r.connected);
    // Exactly 0 rather than a small residue, while the stage still dissipates because current
    // flows.
    QCOMPARE(r.PloadAvg, 0.0);
    QVERIFY(r.PampAvg > 0);
}

void TestSoaEngine::loadFlagsAndNotes_data()
{
    QTest::addColumn<bool>("series");
    QTest::addColumn<QStringList>("rlc"); // as typed
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<QStringList>("breakdown"); // SB_V, SB_slope
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("notes"); // the first notes, in order
    // Expected notes are compared in full and in order.
    const QString shorted = "!!! Do Not Short the Output !!!";
    const QString clip = "Clipping Likely. Based on Worst-Case Voltage Swing Characteristics. "
                         "See Datasheet for Details.";
    const QString cont =
        "Continuous Current Specification Exceeded. Unsafe for Steady State Conditions.";
    const QString sb = "Second Breakdown Violation. Unsafe for Steady State Conditions.";
    // A breakdown line from 100 V lies above the at most 90 V the stage sees here, so rows using
    // noSb raise no breakdown note.
    const QStringList noSb{"100", "2"};
    // 1 kΩ takes only 40 mA at the crest and stays inside every limit, so there is no note.
    QTest::newRow("series 1k: nothing to say")
        << true << QStringList{"1k", "short", "short"} << 40.0 << noSb << true << QStringList{};
    QTest::newRow("series all short: shorted output")
        << true << QStringList{"short", "short", "short"} << 40.0 << noSb << true
        << QStringList{shorted};
    // An open R or open L in series breaks the load path: not connected, and no note.
    QTest::newRow("series R open: not connected")
        << true << QStringList{"open", "short", "short"} << 40.0 << noSb << false << QStringList{};
    QTest::newRow("series L open: not connected")
        << true << QStringList{"10", "open", "short"} << 40.0 << noSb << false << QStringList{};
    // In parallel one shorted element shorts the whole load, whatever the others are.
    QTest::newRow("parallel C short: shorted output")
        << false << QStringList{"1k", "open", "short"} << 40.0 << noSb << true
        << QStringList{shorted};
    QTest::newRow("parallel L short: shorted output")
        << false << QStringList{"1k", "short", "open"} << 40.0 << noSb << true
        << QStringList{shorted};
    QTest::newRow("parallel all open: not connected")
        << false << QStringList{"open", "open", "open"} << 40.0 << noSb << false << QStringList{};
    // With R and L open, the 1 µF capacitor alone still connects the load.
    QTest::newRow("parallel R and L open, C 1u: connected")
        << false << QStringList{"open", "open", "1u"} << 40.0 << noSb << true << QStringList{};
    // 6 ohm at 40 Vp: 6.67 A crest, above I_cont 5 A and below I_pk 10 A. The headroom there
    // is 0.03*44.4 + 0.5*6.67 + 5 = 9.67 V < the 10 V the stage has: no clipping.
    QTest::newRow("6 ohm: continuous current exceeded")
        << true << QStringList{"6", "short", "short"} << 40.0 << noSb << true << QStringList{cont};
    // 25 ohm at 45 Vp: 1.8 A crest needs 6.0 V of headroom, the stage has 5 V.
    QTest::newRow("25 ohm, 45 Vp: clipping")
        << true << QStringList{"25", "short", "short"} << 45.0 << noSb << true << QStringList{clip};
    // 5 ohm at 20 Vp: at V = 10 V the stage drops 40 V at 2 A; the breakdown line from 20 V
    // with slope 3 allows 5 (20/40)^3 = 0.625 A there.
    QTest::newRow("5 ohm, 20 Vp, breakdown from 20 V: breakdown")
        << true << QStringList{"5", "short", "short"} << 20.0 << QStringList{"20", "3"} << true
        << QStringList{sb};
}

void TestSoaEngine::loadFlagsAndNotes()
{
    QFETCH(bool, series);
    QFETCH(QStringList, rlc);
    QFETCH(double, amplitude);
    QFETCH(QStringList, breakdown);
    QFETCH(bool, connected);
    QFETCH(QStringList, notes);
    soa::LoadLineInput in;
    in.series = series;
    // Each field text goes through eng::parseFieldText, and the "open" and "short" words also set
    // the flags beside the parsed values.
    in.R = eng::parseFieldText(rlc[0], "R", nullptr);
    in.L = eng::parseFieldText(rlc[1], "R", nullptr);
    in.C = eng::parseFieldText(rlc[2], "C", nullptr);
    in.rOpenText = rlc[0] == "open";
    in.lOpenText = rlc[1] == "open";
    in.cOpenText = rlc[2] == "open";
    in.cShortText = rlc[2] == "short";
    in.vsPos = 50;
    in.vsNeg = -50;
    in.signal = soa::sineSignal(1000, amplitude, -amplitude);
    // Slew 10 V/us is far above the 0.25 V/us of a 40 V, 1 kHz sine.
    const amp part = makePart({{"SB_V", {breakdown[0]}}, {"SB_slope", {breakdown[1]}}});
    const soa::LoadLineResult r = soa::simulateLoadLine(in, part);
    QCOMPARE(r.connected, connected);
    QStringList got;
    for (const soa::SoaNote &n : r.notes) {
        got << n.text;
        // A note is red exactly when its text starts with "!!!".
        QCOMPARE(n.red, n.text.startsWith("!!!"));
    }
    // A shorted output goes on to infinite currents; only its own note is certain.
    if (r.outputShorted) got = got.mid(0, 1);
    QCOMPARE(got, notes);
}

void TestSoaEngine::parallelAndBridge()
{
    const amp part = makePart();
    // Two amplifiers in parallel halve Iamp and take R_CS * Iamp off the stage voltage.
    soa::LoadLineInput in = resistiveInput(10, soa::sineSignal(1000, 40, -40));
    in.parallel = 2;
    in.rCS = 0.1;
    soa::LoadLineResult r = soa::simulateLoadLine(in, part);
    // At the crest each amplifier carries 4/2 = 2 A and drops a further 0.1·2 = 0.2 V in its R_CS,
    // 9.8 V instead of 10 V.
    QCOMPARE(r.Iamp.at(89), 2.0);
    QVERIFY(std::fabs(r.Vd.at(89) - (10 - 0.2)) < 1e-12);
    QVERIFY(std::fabs(r.B - 0.6) < 1e-12);

    // A bridge on the same supplies +100 / 0 V: each output swings about 50 V.
    in = resistiveInput(10, soa::sineSignal(1000, 40, -40));
    // Bridge on +100 V / 0 V: each output sits at the 50 V midpoint and takes half the 40 V swing,
    // so the crest puts Vo at 50 + 20 = 70 V, the trough (index 269) at 30 V, and the stage from
    // +100 V drops 30 V.
    in.vsPos = 100;
    in.vsNeg = 0;
    in.bridgeSame = true;
    r = soa::simulateLoadLine(in, part);
    QVERIFY(std::fabs(r.Vo.at(89) - 70) < 1e-12);
    QVERIFY(std::fabs(r.Vo.at(269) - 30) < 1e-12);
    QVERIFY(std::fabs(r.Vd.at(89) - 30) < 1e-12);

    // Inverted supplies: half the load voltage on each output.
    in.vsPos = 50;
    in.vsNeg = -50;
    in.bridgeSame = false;
    in.bridgeInverted = true;
    r = soa::simulateLoadLine(in, part);
    QVERIFY(std::fabs(r.Vo.at(89) - 20) < 1e-12);
}

// ---------------------------------------------------------------------------- power

void TestSoaEngine::junctionTemperature_data()
{
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("freq");
    QTest::addColumn<QString>("heatsinkText");
    QTest::addColumn<double>("tj");
    QTest::addColumn<double>("tc");
    // Thermal chain with Ta 30 C, compound 0.1 C/W, sink 2 C/W; the test part has no
    // quiescent current, so the dissipation is the stage power alone.
    const double ta = 30, cs = 0.1, sa = 2;
    // 40 Vp, 4 Ap on +-50 V: Pd = 2*50*4/pi - 40*4/2 = 47.324 W (class B, AC resistance).
    const double pAC = 2 * 50 * 4 / kPi - 80;
    // Tj = 30 + 47.32·(0.9 + 0.1 + 2) = 172.0 C; the case leaves out the junction-to-case term: 30
    // + 47.32·2.1 = 129.4 C.
    QTest::newRow("1 kHz sine, 2 C/W sink: Tj = Ta + P(jc_AC + cs + sa)")
        << 40.0 << 0.0 << 1000.0 << "2" << ta + pAC * (0.9 + cs + sa) << ta + pAC * (cs + sa);
    // 50 Hz counts as DC: the peak stage power through Rtheta_DC. A 50 Vp sine passes
    // through 25 V (at 30 degrees), where the stage drops 25 V at 2.5 A: Vs^2/(4R) = 62.5 W.
    QTest::newRow("50 Hz sine: peak power Vs^2/(4R) through Rtheta_DC")
        << 50.0 << 0.0 << 50.0 << "2" << ta + 62.5 * (1.2 + cs + sa) << ta + 62.5 * (cs + sa);
    QTest::newRow("DC at Vs/2: Vs^2/(4R) through Rtheta_DC")
        << 0.0 << 25.0 << 1000.0 << "2" << ta + 62.5 * (1.2 + cs + sa) << ta + 62.5 * (cs + sa);
    // Without a sink Rtheta_JA takes over: Tj = 30 + 47.32·30 = 1449.7 C, and the case sits
    // P·Rtheta_AC below the junction.
    QTest::newRow("no heatsink: Tj = Ta + P Rtheta_JA, Tc = Ta + P (JA - jc)")
        << 40.0 << 0.0 << 1000.0 << "none" << ta + pAC * 30 << ta + pAC * (30 - 0.9);
}

void TestSoaEngine::junctionTemperature()
{
    QFETCH(double, amplitude);
    QFETCH(double, offset);
    QFETCH(double, freq);
    QFETCH(QString, heatsinkText);
    QFETCH(double, tj);
    QFETCH(double, tc);
    // The same raised ratings as in resistiveDissipation keep the part's limits off this load
    // line.
    const amp part = makePart({{"Vss_max", {"200"}}, {"SB_V", {"200"}}});
    soa::LoadLineInput in =
        resistiveInput(10, soa::sineSignal(freq, offset + amplitude, offset - amplitude));
    const soa::LoadLineResult line = soa::simulateLoadLine(in, part);

    soa::ThermalInput th;
    th.freqHz = freq;
    th.ambient = 30;
    th.compound = 0.1;
    th.heatsinkText = heatsinkText;
    // The sink value is parsed from the same text the row supplies, "2" or "none".
    th.heatsink = eng::parseFieldText(heatsinkText, "R", nullptr);
    th.rclText = "short";
    th.rfoText = "open";
    th.rfo = infiniteValue;
    const soa::ThermalResult r = soa::analysePower(line, th, part);
    // Iq_max 0 in the test part makes the quiescent power exactly 0.
    QCOMPARE(r.Pq, 0.0);
    // The sampled sine's dissipation is up to 1e-4 low (see resistiveDissipation).
    QVERIFY2(std::fabs(r.Tj - tj) <= 2e-4 * (tj - 30), qPrintable(QString::number(r.Tj, 'g', 10)));
    QVERIFY2(std::fabs(r.Tc - tc) <= 2e-4 * (tc - 30), qPrintable(QString::number(r.Tc, 'g', 10)));
}

void TestSoaEngine::thermalCase_data()
{
    QTest::addColumn<double>("freq");
    QTest::addColumn<double>("positiveShare"); // of samples with positive current
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("ac");
    // AC case resistance needs a frequency above 60 Hz, a connected load and current not mostly
    // one way: 89 % one way still counts as AC, 95 % does not.
    QTest::newRow("1 kHz, both directions: AC") << 1000.0 << 0.5 << true << true;
    QTest::newRow("60 Hz: DC") << 60.0 << 0.5 << true << false;
    QTest::newRow("61 Hz: AC") << 61.0 << 0.5 << true << true;
    QTest::newRow("95 % one way at 1 kHz: DC") << 1000.0 << 0.95 << true << false;
    QTest::newRow("89 % one way at 1 kHz: AC") << 1000.0 << 0.89 << true << true;
    QTest::newRow("load not connected: DC") << 1000.0 << 0.5 << false << false;
}

void TestSoaEngine::thermalCase()
{
    QFETCH(double, freq);
    QFETCH(double, positiveShare);
    QFETCH(bool, connected);
    QFETCH(bool, ac);
    soa::LoadLineResult line;
    // 100 points over 2 cycles make 200 samples; 95 % gives direction 190 - 10 = 180.
    line.points = 100;
    line.cycles = 2;
    line.connected = connected;
    const int positive = qRound(positiveShare * 200);
    line.direction = positive - (200 - positive);
    // Average 10 W and peak 30 W differ so the check shows which one the junction takes: the
    // average for AC, the peak for DC.
    line.PampAvg = 10;
    line.PampPeak = 30;
    soa::ThermalInput th;
    th.freqHz = freq;
    th.rclText = "short";
    th.heatsinkText = "0";
    // Iq 10 mA on 100 V: Pq = 1 W; the junction takes a tenth, the case the rest.
    const soa::ThermalResult r = soa::analysePower(line, th, makePart({{"Iq_max", {"10"}}}));
    // Rjc follows the case found: Rtheta_AC 0.9 C/W or Rtheta_DC 1.2 C/W.
    QCOMPARE(r.acBidirectional, ac);
    QCOMPARE(r.Rjc, ac ? 0.9 : 1.2);
    QVERIFY(std::fabs(r.Pj - ((ac ? 10 : 30) + 0.1)) < 1e-12);
    QVERIFY(std::fabs(r.Pd - (r.Pj + 0.9)) < 1e-12);
    // TcMax is the lower of Tc_max 125 C and the case at which the junction reaches 150 C; for DC,
    // 150 - 1.2·30.1 = 113.9 C.
    QVERIFY(std::fabs(r.TcMax - qMin(125.0, 150 - r.Rjc * r.Pj)) < 1e-12);
}

void TestSoaEngine::heatsinkText_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<double>("pampAvg");
    QTest::addColumn<double>("ambient");
    QTest::addColumn<QString>("text");
    // 1 W AC: Tc0 = (30 - 0.9) * 1 + 25 = 54.1 C, below TcMax 125 C.
    QTest::newRow("1 W in CE: none") << "CE" << 1.0 << 25.0 << "none";
    // With no sink needed, the text depends on the package: CE needs none, DK and DF a square inch
    // of foil, and CC refers to the datasheet.
    QTest::newRow("1 W in DK: foil") << "DK" << 1.0 << 25.0 << "1 square inch foil";
    QTest::newRow("1 W in DF: foil") << "DF" << 1.0 << 25.0 << "1 square inch foil";
    QTest::newRow("1 W in CC: see datasheet") << "CC" << 1.0 << 25.0 << "foil - see datasheet";
    // 40 W: TcMax = min(125, 150 - 0.9*40) = 114; Rhs = (114 - 25)/40 - 0.1 = 2.125 -> 2.12.
    QTest::newRow("40 W: 2.12 C/W") << "CE" << 40.0 << 25.0 << "2.12";
    // Ambient 120 C above TcMax 114: Rhs = (114 - 120)/40 - 0.1 = -0.25.
    QTest::newRow("ambient above TcMax: negative") << "CE" << 40.0 << 120.0 << "-0.25";
}

void TestSoaEngine::heatsinkText()
{
    QFETCH(QString, package);
    QFETCH(double, pampAvg);
    QFETCH(double, ambient);
    QFETCH(QString, text);
    soa::LoadLineResult line;
    line.points = 100;
    line.connected = true;
    // Only the average power is set; at 1 kHz with a connected load the AC resistance of 0.9 C/W
    // applies, as the worked values above assume.
    line.PampAvg = pampAvg;
    soa::ThermalInput th;
    th.freqHz = 1000;
    th.ambient = ambient;
    th.compound = 0.1;
    th.heatsinkText = "0";
    th.rclText = "short";
    const soa::ThermalResult r =
        soa::analysePower(line, th, makePart({{"packageStyle", {package}}}));
    QCOMPARE(r.minHeatsinkText, text);
}

void TestSoaEngine::resistorRatings()
{
    soa::LoadLineResult line;
    line.points = 100;
    // IampAvg feeds the R_CS rating below; the R_CL rating comes from Vbe and R_CL instead.
    line.IampAvg = 1;
    soa::ThermalInput th;
    th.rclText = "1";
    th.rcl = 1;
    th.heatsinkText = "0";
    // 0.65^2 * 1.414 / 1 ohm = 0.597415 W, three significant digits.
    soa::ThermalResult r = soa::analysePower(line, th, makePart());
    QCOMPARE(r.powerDetails.last(), QStringLiteral("\nSuggested Power Rating for R_CL: \t>597 mW"));
    // Two amplifiers, IampAvg 1 A, R_CS 0.1 ohm: 2 * 1 * 0.1 = 200 mW.
    th.rclText = "short";
    th.rcl = 0;
    th.parallel = 2;
    th.rCS = 0.1;
    r = soa::analysePower(line, th, makePart());
    QCOMPARE(r.powerDetails.last(), QStringLiteral("\nSuggested Power Rating for R_CS: \t>200 mW"));
    th.parallel = 1;
    r = soa::analysePower(line, th, makePart());
    // With one amplifier and R_CL short no resistor needs a rating, leaving the six report lines
    // that powerReport lists.
    QCOMPARE(r.powerDetails.size(), 6);
    // A resistor the part's data sheet sizes writes no rating.
    th.rclText = "See datasheet for details.";
    th.rcl = 0;
    r = soa::analysePower(line, th, makePart());
    QCOMPARE(r.powerDetails.size(), 6);
}

void TestSoaEngine::powerReport()
{
    // 40 Vp sine into 10 ohm on +-50 V, Iq 26 mA: Pq = 26 mA * 100 V = 2.6 W.
    const amp part = makePart({{"Iq_max", {"26"}}, {"Vss_max", {"200"}}, {"SB_V", {"200"}}});
    soa::LoadLineInput in = resistiveInput(10, soa::sineSignal(1000, 40, -40));
    const soa::LoadLineResult line = soa::simulateLoadLine(in, part);
    soa::ThermalInput th;
    th.freqHz = 1000;
    th.heatsinkText = "0";
    th.rclText = "short";
    soa::ThermalResult r = soa::analysePower(line, th, part);
    QVERIFY(std::fabs(r.Pq - 2.6) < 1e-12);
    // Most efficient supplies: headroom at 4 A (0.03*16 + 0.5*4 + 5 = 7.48 V) over 40 V.
    QVERIFY(std::fabs(r.efficientVsPos - 47.48) < 1e-9);
    QVERIFY(std::fabs(r.efficientVsNeg - (-40 - 5 - 2 - 0.48)) < 1e-9);
    // The stage's 47.3 W and the load's 80 W make the 127 W drawn from the supplies; adding Pq 2.6
    // W gives 129.9 W, printed as 130 W.
    QCOMPARE(
        r.powerDetails,
        (QStringList{"\nLoad Power: \t\t80 W RMS", "Amplifier Power (w/o quiescent): \t47.3 W RMS",
                     "Input Power (w/o quiescent): \t127 W", "Quiescent Power: \t2.6 W",
                     "Total Power: \t\t130 W", "\nMost Efficient Supplies: \t47.5 V and -47.5 V"}));
    // A bridge counts both amplifiers; the suffixes say so.
    th.bridgeInverted = true;
    // Only the flag in ThermalInput changes while the load line stays single; the figures fit 80 +
    // 2·47.32 = 174.6 W input and 174.6 + 2·2.6 = 179.8 W total.
    r = soa::analysePower(line, th, part);
    QCOMPARE(r.powerDetails.at(1),
             QStringLiteral("Amplifier Power (w/o quiescent): \t47.3 W RMS per amplifier"));
    QCOMPARE(r.powerDetails.at(2), QStringLiteral("Input Power (w/o quiescent): \t175 W total"));
    QCOMPARE(r.powerDetails.at(4), QStringLiteral("Total Power: \t\t180 W total"));
}

void TestSoaEngine::currentLimitBand_data()
{
    QTest::addColumn<QString>("rcl");
    QTest::addColumn<QString>("clint");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<double>("limitAtZero"); // limit at Vo = 0 before the spread
    QTest::addColumn<bool>("activates");
    QTest::addColumn<double>("sink"); // C/W
    // Sense resistor only: I = VbeT / R_CL with VbeT = 0.65 - (Tc - 25) * 0.0022, the case
    // held at 25 C by an ideal heatsink (0 C/W, no compound).
    QTest::newRow("R_CL short, no internal limit: none")
        << "short"
        << "N" << 20 << false << 0.0 << false << 0.0;
    // 0.65/0.1 = 6.5 A with ±20 % spans 5.2 A to 7.8 A, all above the 4 A crest, so the limit
    // stays idle.
    QTest::newRow("R_CL 0.1 ohm: 6.5 A, +-20 %") << "0.1"
                                                 << "N" << 20 << true << 6.5 << false << 0.0;
    QTest::newRow("R_CL 0.1 ohm, range 0: a single line")
        << "0.1"
        << "N" << 0 << true << 6.5 << false << 0.0;
    // 0.65/0.15 = 4.33 A has its lower edge at 0.8·4.33 = 3.47 A, below the 4 A crest, so the
    // limit would act.
    QTest::newRow("R_CL 0.15 ohm: 4.33 A acts on 4 A peaks with 20 % spread")
        << "0.15"
        << "N" << 20 << true << 0.65 / 0.15 << true << 0.0;
    // CLint 8 sets an internal limit of 8 A, 6.4 A at its lower edge, with no sense resistor.
    QTest::newRow("internal limit CLint 8 A, R_CL short")
        << "short"
        << "8" << 20 << true << 8.0 << false << 0.0;
    // A 1 C/W sink warms the case by Pd = 47.3 W: VbeT = 0.65 - 47.3 * 0.0022 = 0.546 V.
    QTest::newRow("R_CL 0.1 ohm on a 1 C/W sink: the limit falls with the case temperature")
        << "0.1"
        << "N" << 20 << true << (0.65 - 47.3208 * 0.0022) / 0.1 << false << 1.0;
}

void TestSoaEngine::currentLimitBand()
{
    QFETCH(QString, rcl);
    QFETCH(QString, clint);
    QFETCH(int, range);
    QFETCH(bool, exists);
    QFETCH(double, limitAtZero);
    QFETCH(bool, activates);
    QFETCH(double, sink);
    // The CLint override supplies the internal limit; Vss_max and SB_V are raised as in the other
    // thermal tests.
    const amp part = makePart({{"CLint", {clint}}, {"Vss_max", {"200"}}, {"SB_V", {"200"}}});
    const soa::LoadLineResult line =
        soa::simulateLoadLine(resistiveInput(10, soa::sineSignal(1000, 40, -40)), part);
    soa::ThermalInput th;
    th.freqHz = 1000;
    th.ambient = 25;
    th.compound = 0;
    th.heatsinkText = QString::number(sink);
    th.heatsink = sink;
    th.rclText = rcl;
    th.rcl = eng::parseFieldText(rcl, "R", nullptr);
    th.rfoText = "open";
    th.rfo = infiniteValue;
    th.rangePercent = range;
    const soa::ThermalResult r = soa::analysePower(line, th, part);
    QCOMPARE(r.limitExists, exists);
    QCOMPARE(r.limitActivates, activates);
    // Exactly one note, the red current-limit warning, appears when the band reaches the load's
    // peak current; otherwise there is none.
    QCOMPARE(r.notes.size(), activates ? 1 : 0);
    if (activates) {
        QCOMPARE(
            r.notes.first().text,
            QStringLiteral("!!! Current Limit Should Not Activate During Normal Operation !!!"));
        QVERIFY(r.notes.first().red);
    }
    if (!exists) {
        QVERIFY(r.bandX.isEmpty());
        return;
    }
    // The band has 100 points over stage voltage, from 100 V down to 1 V.
    QCOMPARE(r.bandX.size(), 100);
    QCOMPARE(r.bandX.first(), 100.0); // Vo = Vs- : the stage sees both supplies
    QCOMPARE(r.bandX.last(), 1.0);
    // Point 50 lies at Vo = 0.
    const double spread = range / 100.0;
    QVERIFY2(std::fabs(r.bandUpper.at(50) - (1 + spread) * limitAtZero) < 1e-4,
             qPrintable(QString::number(r.bandUpper.at(50), 'g', 10)));
    QVERIFY(std::fabs(r.bandLower.at(50) - (1 - spread) * limitAtZero) < 1e-4);
    // With a 0 % spread the upper and lower edges are one line.
    if (range == 0) QCOMPARE(r.bandUpper, r.bandLower);
}

// ------------------------------------------------------------- inputs the model cannot use

void TestSoaEngine::signalFrequency_data()
{
    // Kinds as in describeSignal; typedSine is the typed sine frequency and sineAdopted tells
    // whether that sine became the signal in use.
    QTest::addColumn<int>("kind");
    QTest::addColumn<soa::Signal>("inUse");
    QTest::addColumn<double>("typedSine");
    QTest::addColumn<bool>("sineAdopted");
    QTest::addColumn<double>("expected");
    const soa::Signal sine1k = soa::sineSignal(1000, 40, -40);
    // 10 + 40 + 10 + 40 us: 100 us, 10 kHz.
    const soa::Signal trap10k = soa::trapezoidSignal(10e-6, 40e-6, 10e-6, 40e-6, 30, -30);
    QTest::newRow("sine as typed") << 0 << sine1k << 1000.0 << true << 1000.0;
    // The exact 60 matters: in thermalCase 60 Hz counts as DC and 61 Hz as AC.
    QTest::newRow("sine typed 60 Hz stays exactly 60")
        << 0 << soa::sineSignal(60, 1, -1) << 60.0 << true << 60.0;
    // A rejected sine (typed 0) leaves the earlier 1 kHz signal in use, and the frequency comes
    // from that signal.
    QTest::newRow("rejected sine: the kept signal's own") << 0 << sine1k << 0.0 << false << 1000.0;
    // The trapezoid gives 1/(10 + 40 + 10 + 40 µs) = 10 kHz; the typed 50 Hz is ignored.
    QTest::newRow("trapezoid: one over its period, whatever the sine field")
        << 1 << trap10k << 50.0 << true << 10000.0;
    // 1000 samples 1 µs apart make a 1 ms period (samples times step, as in csvTwoLinesEndpoints),
    // hence 1000 Hz.
    QTest::newRow("upload: one over its span") << 2 << csvSignal(1000) << 1000.0 << false << 1000.0;
    // A motor sweep is given frequency 0.
    QTest::newRow("motor sweep: direct current") << 3 << soa::motorSignal(soa::MotorMode::Stall,
                                                                          50, -50, 10)
                                                 << 1000.0 << false << 0.0;
}

void TestSoaEngine::signalFrequency()
{
    QFETCH(int, kind);
    QFETCH(soa::Signal, inUse);
    QFETCH(double, typedSine);
    QFETCH(bool, sineAdopted);
    QFETCH(double, expected);
    const double f = soa::signalFrequency(kind, inUse, typedSine, sineAdopted);
    // The tolerance is relative, so an expected 0 must come out as exactly 0.
    QVERIFY2(std::fabs(f - expected) <= 1e-9 * expected, qPrintable(QString::number(f, 'g', 17)));
}

void TestSoaEngine::trapezoidTimes_data()
{
    QTest::addColumn<double>("rise");
    QTest::addColumn<double>("low");
    QTest::addColumn<bool>("refused");
    QTest::newRow("square wave: rise 0") << 0.0 << 25e-6 << false;
    QTest::newRow("negative rise") << -1e-6 << 25e-6 << true;
    QTest::newRow("negative low") << 25e-6 << -1e-3 << true;
    QTest::newRow("NaN") << std::nan("") << 25e-6 << true;
}

void TestSoaEngine::trapezoidTimes()
{
    QFETCH(double, rise);
    QFETCH(double, low);
    QFETCH(bool, refused);
    // Only rise and low vary; high and fall stay 25 µs. A zero time is allowed (a square wave),
    // while any negative or NaN time gives the fixed note.
    const QString note = soa::trapezoidProblem(rise, 25e-6, 25e-6, low);
    QCOMPARE(!note.isEmpty(), refused);
    if (refused)
        QCOMPARE(note, QStringLiteral("!!! Trapezoid times may not be negative: the previous "
                                      "signal is kept !!!"));

    // All four 0: the description shows the period, and no frequency figure.
    soa::SignalTexts t;
    t.kind = 1;
    t.maxOut = "40";
    t.minOut = "-40";
    t.tRise = t.tHigh = t.tFall = t.tLow = "0";
    const QStringList lines = soa::describeSignal(t);
    // The zero period leaves no frequency, so the last line shows the no-result text in place of a
    // number.
    QCOMPARE(lines.last(), QStringLiteral("(") + eng::noResultText() + " Hz frequency)");
}

void TestSoaEngine::uncomputableLoadLine_data()
{
    QTest::addColumn<soa::LoadLineInput>("in");
    QTest::addColumn<bool>("computable");
    QTest::addColumn<QString>("problem");
    const soa::Signal sine = soa::sineSignal(1000, 40, -40);
    const QString shorted =
        QStringLiteral("!!! The load shorts the output: the load current is unbounded !!!");

    // A voltage drive into a series 0 Ω has no finite current, so no load line is computed.
    QTest::newRow("voltage into a series short") << resistiveInput(0, sine) << false << shorted;
    // In parallel a 0 Ω resistor shorts the load too; C 0 and an infinite L take the other
    // branches away.
    soa::LoadLineInput parallel = resistiveInput(0, sine);
    parallel.series = false;
    parallel.cShortText = false;
    parallel.C = 0;
    parallel.L = infiniteValue;
    QTest::newRow("voltage into a parallel R of 0") << parallel << false << shorted;
    soa::LoadLineInput current = resistiveInput(0, sine);
    current.voltageOutput = false;
    // A current drive into a short gives 0 V: no load power, though the stage still drops the
    // supply at the driven current.
    QTest::newRow("current into a short: 0 V, computable") << current << true << QString();
    // 40 V over 1e-308 Ω is 4e309 A, beyond the largest double of about 1.8e308.
    QTest::newRow("tiny R: the current overflows")
        << resistiveInput(1e-308, sine) << false
        << "!!! The load current or voltage overflows with the load as typed: power and "
           "temperatures cannot be computed !!!";
    soa::LoadLineInput stall = resistiveInput(1000, soa::motorSignal(soa::MotorMode::Stall, 50,
                                                                     -50, 10));
    stall.signalKind = 3;
    stall.motorMode = soa::MotorMode::Stall;
    // A stalled motor with zero ESR has nothing to limit its current.
    stall.motorESR = 0;
    QTest::newRow("motor stall with ESR 0")
        << stall << false << "!!! Motor ESR is 0: the stall current is unbounded !!!";
    soa::LoadLineInput unusable = resistiveInput(std::nan(""), sine);
    // usable false marks an unreadable field: the run is skipped and problem stays empty, since
    // that field's own note explains it.
    unusable.usable = false;
    QTest::newRow("unusable field: not run, the field's note says why")
        << unusable << false << QString();
}

void TestSoaEngine::uncomputableLoadLine()
{
    QFETCH(soa::LoadLineInput, in);
    QFETCH(bool, computable);
    QFETCH(QString, problem);
    const soa::LoadLineResult r = soa::simulateLoadLine(in, makePart());
    QCOMPARE(r.computable, computable);
    QCOMPARE(r.problem, problem);
    if (computable) {
        QCOMPARE(r.PloadAvg, 0.0);
        QVERIFY(std::isfinite(r.PampAvg) && r.PampAvg > 0);
        return;
    }
    // No sample reaches the plots, and nothing stands in for the missing figures.
    QVERIFY(r.T.isEmpty() && r.I.isEmpty() && r.Vd.isEmpty());
    // Every figure that cannot be computed is NaN, never 0 or a leftover start value.
    for (double v : {r.maxIout, r.minIout, r.maxVout, r.minVout, r.PloadAvg, r.PampAvg,
                     r.PampPeak})
        QVERIFY(std::isnan(v));
    QVERIFY(!r.peakExceeded && !r.clipping);

    soa::ThermalInput th;
    th.freqHz = 1000;
    th.heatsinkText = "none";
    th.heatsink = infiniteValue;
    th.rclText = "1";
    th.rcl = 1;
    th.rfoText = "open";
    th.rfo = infiniteValue;
    // The uncomputable line carries NaN through the thermal step into Pd, Tc and Tj, and no limit
    // band is built.
    const soa::ThermalResult power = soa::analysePower(r, th, makePart());
    QVERIFY(std::isnan(power.Pd) && std::isnan(power.Tc) && std::isnan(power.Tj));
    QCOMPARE(power.minHeatsinkText, eng::noResultText());
    QVERIFY(!power.limitExists && power.bandX.isEmpty());
    const QString details = power.powerDetails.join('\n');
    // The details must print the no-result text, never "nan" or an overflowed number in exponent
    // form.
    QVERIFY2(!details.contains("nan") && !details.contains("e+"), qPrintable(details));
}

void TestSoaEngine::thermalWithoutUsableInputs_data()
{
    QTest::addColumn<double>("ambient");
    QTest::addColumn<double>("heatsink");
    QTest::addColumn<double>("rcl");
    QTest::addColumn<bool>("temperatures");
    QTest::addColumn<bool>("band");
    QTest::newRow("all usable") << 25.0 << 1.0 << 1.0 << true << true;
    // An unusable ambient or heatsink loses the temperatures and the band, which depends on the
    // case temperature; an unusable R_CL loses only the band.
    QTest::newRow("ambient unusable") << std::nan("") << 1.0 << 1.0 << false << false;
    QTest::newRow("heatsink unusable") << 25.0 << std::nan("") << 1.0 << false << false;
    QTest::newRow("R_CL unusable") << 25.0 << 1.0 << std::nan("") << true << false;
    // 0.65/1e-310 is about 6.5e309 A, past the double range, so the band is dropped just as for
    // NaN.
    QTest::newRow("R_CL of next to nothing: the limit overflows")
        << 25.0 << 1.0 << 1e-310 << true << false;
}

void TestSoaEngine::thermalWithoutUsableInputs()
{
    QFETCH(double, ambient);
    QFETCH(double, heatsink);
    QFETCH(double, rcl);
    QFETCH(bool, temperatures);
    QFETCH(bool, band);
    const amp part = makePart();
    const soa::LoadLineResult line =
        soa::simulateLoadLine(resistiveInput(10, soa::sineSignal(1000, 40, -40)), part);
    soa::ThermalInput th;
    th.freqHz = 1000;
    th.ambient = ambient;
    th.heatsinkText = QString::number(heatsink);
    th.heatsink = heatsink;
    th.rclText = QString::number(rcl);
    th.rcl = rcl;
    th.rfoText = "open";
    th.rfo = infiniteValue;
    const soa::ThermalResult r = soa::analysePower(line, th, part);
    QVERIFY(std::isfinite(r.Pd)); // the dissipation needs none of these
    QCOMPARE(std::isfinite(r.Tc) && std::isfinite(r.Tj), temperatures);
    QCOMPARE(r.limitExists, band);
    // Whatever band comes back holds only finite numbers.
    for (const QVector<double> *v : {&r.bandX, &r.bandUpper, &r.bandLower})
        for (double x : *v)
            QVERIFY(std::isfinite(x));
    for (const QString &line : r.powerDetails)
        QVERIFY2(!line.contains("R_CL") || std::isfinite(rcl), qPrintable(line));

    // An open heatsink takes no heat: the part runs as without one.
    th.heatsinkText = "open";
    th.heatsink = infiniteValue;
    const soa::ThermalResult open = soa::analysePower(line, th, part);
    if (std::isfinite(ambient)) {
        QCOMPARE(open.Tc, open.Tc0);
        // Without a sink the junction sits Rtheta_JA (30 C/W) per watt above ambient, as in the
        // no-heatsink row of junctionTemperature.
        QCOMPARE(open.Tj, part.getRtheta_JA() * open.Pj + ambient);
    }
}

// An output beyond the supply it conducts from has the stage give power back, which no stage
// does: no dissipation below zero nor a case colder than the air comes out as a figure.
void TestSoaEngine::stageGivingPowerBack_data()
{
    QTest::addColumn<double>("peak"); // of the sine into 10 ohm on +-50 V
    QTest::addColumn<double>("freq");
    QTest::addColumn<bool>("pastSupply");
    QTest::newRow("within the supplies") << 40.0 << 1000.0 << false;
    // Per positive half: 50 V * 2 * 200 V / pi - (200 V)^2 / 2 < 0, over 10 ohm.
    QTest::newRow("200 V on 50 V, 1 kHz: average power") << 200.0 << 1000.0 << true;
    QTest::newRow("200 V on 50 V, 50 Hz: peak power") << 200.0 << 50.0 << true;
}

void TestSoaEngine::stageGivingPowerBack()
{
    QFETCH(double, peak);
    QFETCH(double, freq);
    QFETCH(bool, pastSupply);
    // Iq_max 10 gives a positive Pq, which has to stay a figure even when the stage power does
    // not.
    const amp part = makePart({{"Iq_max", {"10"}}});
    const soa::LoadLineResult line =
        soa::simulateLoadLine(resistiveInput(10, soa::sineSignal(freq, peak, -peak)), part);
    // At 200 V peak on 50 V supplies the stage average itself goes negative; the thermal step
    // turns that into stagePowerNegative and NaN figures.
    QCOMPARE(line.PampAvg < 0, pastSupply);
    soa::ThermalInput th;
    th.freqHz = freq;
    th.ambient = 25;
    th.heatsinkText = "2";
    th.heatsink = 2;
    th.rclText = "0.1";
    th.rcl = 0.1;
    th.rfoText = "open";
    th.rfo = infiniteValue;
    const soa::ThermalResult r = soa::analysePower(line, th, part);
    QCOMPARE(r.stagePowerNegative, pastSupply);
    // All six thermal figures are NaN exactly when the stage gives power back, and finite
    // otherwise.
    for (const double figure : {r.Pj, r.Pd, r.TcMax, r.Tc0, r.Tc, r.Tj})
        QCOMPARE(std::isnan(figure), pastSupply);
    QCOMPARE(r.minHeatsinkText == eng::noResultText(), pastSupply);
    // The second detail line, the amplifier power, then ends with the no-result text.
    QCOMPARE(r.powerDetails.at(1).endsWith(eng::noResultText() + " W RMS"), pastSupply);
    QCOMPARE(r.problem, pastSupply ? QStringLiteral("!!! V_out runs past the supply: the "
                                                    "amplifier's dissipation and temperatures "
                                                    "cannot be computed !!!")
                                   : QString());
    QVERIFY(r.Pq > 0); // the quiescent power stays a figure
    // The current limit still stands, its sense voltage at the coolest case there can be.
    QVERIFY(r.limitExists);
    // 20 % above 0.65 V / 0.1 Ω = 6.5 A is 7.8 A, with the sense voltage at its 25 C value because
    // ambient is 25 C.
    if (pastSupply) QCOMPARE(r.bandUpper.first(), 1.2 * 0.65 / 0.1);
}

// Builds a main that runs the test object under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSoaEngine)
#include "tst_soaengine.moc"
