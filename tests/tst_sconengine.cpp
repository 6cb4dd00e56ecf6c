// PWM control wizard engines without a window: validation notes, topology texts, component
// reading, the loop model with its ranges, the component suggestion and the schematic geometry.
#include "catalog/pwm.h"
#include "pwmcontrol/sconcomponents.h"
#include "pwmcontrol/sconloop.h"
#include "pwmcontrol/sconschematic.h"
#include "pwmcontrol/sconsuggest.h"
#include "pwmcontrol/scontopology.h"
#include "pwmcontrol/sconvalidate.h"
#include "values/engvalues.h"

#include <QTest>

#include <cmath>
#include <complex>

using scon::Topology;
using cplx = std::complex<double>;

// Checks the engines behind the PWM control wizard through Qt Test, with one private slot per
// behaviour and fresh inputs built in each slot from the helpers in the anonymous namespace.
// makePart feeds a catalog part column by column, lcPlant and resistivePlant supply the output
// network, and defaultValues, loopInput and suggestInput fill the inputs that validate,
// analyseLoop, suggest and controlSchematic take. Slots ending in _data only add columns and rows;
// QTest then runs the slot of the same name once per row, and QFETCH reads that row. One slot
// feeds suggest's stored values back into analyseLoop, so those two engines are checked against
// each other. The macro on this line registers Topology so it can be a test column.
Q_DECLARE_METATYPE(scon::Topology)

namespace {

// Pi to double precision; the test plants and the closed-form reference both turn a sweep
// frequency f into w = 2 * kPi * f with it.
const double kPi = 3.141592653589793;

// A two-output part like those the wizard offers, made the way the catalog reader makes one.
// Its ramp follows Vcc (Vcc/3 peak to peak around Vcc/2); switches 0.449875 ohm each at 25 °C.
pwm makePart(const QMap<QString, QString> &overrides = {})
{
    // Each pair is a catalog column name and its cell text, read in this order. The switch columns
    // give A*T^2 + B*T + C, which at T = 25 is 9e-6*625 + 0.00225*25 + 0.388 = 0.449875 ohm, the
    // figure loopMatchesClosedForm rebuilds. Fsw_* use the part's own unit:
    // validationFixedSupplyAndFrequency reads 500 back as 500000 Hz.
    const QList<QPair<QString, QString>> base = {
        {"ampName", "TST300"}, {"Vs_max", "400"},     {"Vs_nom", "300"},     {"Vs_min", "50"},
        {"Vcc_max", "16"},     {"Vcc_nom", "12"},     {"Vcc_min", "10"},     {"I_cont", "5"},
        {"I_pk", "10"},        {"outputs", "2"},      {"Fsw_min", "5"},      {"Fsw_nom", "20"},
        {"Fsw_max", "50"},     {"Ramp", "VccDep"},    {"Ramp_Vpp", "3"},     {"Ramp_Mid", "2"},
        {"PositiveDC", "B"},   {"top_A", "9E-6"},     {"top_B", "0.00225"},  {"top_C", "0.388"},
        {"top_V", "0"},        {"top_wire", "0.008"}, {"bot_A", "9E-6"},     {"bot_B", "0.00225"},
        {"bot_C", "0.388"},    {"bot_V", "0"},        {"bot_wire", "0.008"}, {"ErrorAmp", "0"},
    };
    pwm part;
    for (const auto &column : base) {
        // Only the columns listed in base are read, so an override key that is not in that list
        // changes nothing. An override replaces the whole cell text of its column before the
        // one-cell cursor is handed to readColumn.
        catalog::CellCursor cells({overrides.value(column.first, column.second)});
        part.readColumn(column.first, cells);
    }
    return part;
}

// Series 100 µH, 2 µF across an 8 ohm load: the output network of the tests.
scon::FilterPlant lcPlant(double R = 8)
{
    scon::FilterPlant p;
    // A 100 µH series inductor feeds 2 µF in parallel with R. zp is that parallel pair, zt is what
    // the bridge sees, and Tfil = zp/zt is the voltage division to the load. At f = 0 this gives
    // Tfil = 1 and Ztot = R, and L and C resonate near 1/(2π√(100e-6·2e-6)) ≈ 11.25 kHz.
    p.ac = [R](double f, comp &Tfil, comp &Ztot, comp &Zload) {
        const double w = 2 * kPi * f;
        const cplx zp = 1.0 / (cplx(0, w * 2e-6) + 1.0 / R);
        const cplx zt = cplx(0, w * 100e-6) + zp;
        const cplx t = zp / zt;
        // comp is the engine's own complex type, so each std::complex result is passed across as
        // separate real and imaginary parts.
        Tfil = comp(t.real(), t.imag());
        Ztot = comp(zt.real(), zt.imag());
        // Zload stays purely resistive: only the filter ahead of it depends on frequency.
        Zload = comp(R, 0);
    };
    // The DC figures match the ac callback at f = 0, where the inductor is a short and the
    // capacitor is open: a gain of 1 and R on both sides. loopRefusesZeroDivisors overwrites Rtot
    // alone to model a network that is a short at DC.
    p.Gfil = 1;
    p.Rtot = R;
    p.Rload = R;
    return p;
}

// A load straight on the bridge: no frequency dependence at all.
scon::FilterPlant resistivePlant(double R)
{
    scon::FilterPlant p;
    // Every frequency gives the same Tfil, Ztot and Zload, so with the capacitors open the loop
    // gain cannot vary across the sweep, which flatResponse relies on.
    p.ac = [R](double, comp &Tfil, comp &Ztot, comp &Zload) {
        Tfil = comp(1, 0);
        Ztot = comp(R, 0);
        Zload = comp(R, 0);
    };
    p.Gfil = 1;
    p.Rtot = R;
    p.Rload = R;
    return p;
}

// These are the component texts that every loop and suggestion test starts from, indexed by scon
// value number. Each test changes single entries by name, such as in.values[scon::Rbh], and leaves
// the rest as they are.
scon::ValueStrings defaultValues()
{
    scon::ValueStrings s;
    // The order must follow the scon value numbering, because entry i becomes s[i]. The word
    // "open" reads as componentReading shows: 0 F for a capacitor and an open circuit for a
    // resistor.
    const char *defaults[scon::ValueCount] = {"1k",   "4.7n", "2.5",  "15",   "83333", "10k", "14k",
                                              "0",    "0",    "6.2k", "1.2n", "90k",   "9k",  "1n",
                                              "open", "open", "0.2",  "open", "open"};
    for (int i = 0; i < scon::ValueCount; ++i)
        s[i] = QString::fromLatin1(defaults[i]);
    return s;
}

// Builds a loop input with a 72 V bridge supply, Vcc = 15 V and an input swing of -1.2 to 3.2 V at
// 100 Hz, using a full bridge unless told otherwise. The part's Vcc-dependent ramp then gives 15/3
// = 5 V peak to peak, the vramp of the closed form.
scon::LoopInput loopInput(Topology t, bool full = true)
{
    scon::LoopInput in;
    in.topology = t;
    in.fullBridge = full;
    in.values = defaultValues();
    in.vs = 72;
    in.vcc = 15;
    in.fsigHz = 100;
    in.vinMax = 3.2;
    in.vinMin = -1.2;
    in.plant = lcPlant();
    return in;
}

// Uses the same operating point as loopInput, plus a 20 kHz switching frequency and the requested
// output ends. peakText is given as text with a unit, "10 kHz", for suggest to parse, and
// suggestion replaces it per row.
scon::SuggestInput suggestInput(Topology t, bool full, double outMin, double outMax)
{
    scon::SuggestInput in;
    in.topology = t;
    in.fullBridge = full;
    in.fsigHz = 100;
    in.fswHz = 20e3;
    in.vinMax = 3.2;
    in.vinMin = -1.2;
    in.outMin = outMin;
    in.outMax = outMax;
    in.vs = 72;
    in.vcc = 15;
    in.values = defaultValues();
    in.peakText = QStringLiteral("10 kHz");
    in.plant = lcPlant();
    return in;
}

// "R:text" for a red note, "B:text" for a black one.
QStringList noteList(const QVector<scon::Note> &notes)
{
    QStringList out;
    for (const scon::Note &n : notes)
        out << (n.red ? QStringLiteral("R:") : QStringLiteral("B:")) + n.text;
    return out;
}

// Renders each stored (value, text) pair as the value key without its first four characters, then
// "=", then the stored text, for example "Rbias=11.5 k". mid(4) drops the "SCon" prefix that
// pairsMakeThirtyTwoLabels checks, and the order of r.stored is kept, so suggestion compares that
// order too.
QStringList storedList(const scon::SuggestResult &r)
{
    QStringList out;
    for (const auto &e : r.stored)
        out << scon::valueKey(e.first).mid(4) + QLatin1Char('=') + e.second;
    return out;
}

} // namespace

// Qt Test object: QTEST_GUILESS_MAIN runs each private slot as a test case in declaration order,
// and a slot's _data companion runs first to supply its rows.
class TestSconEngine : public QObject
{
    Q_OBJECT

private slots:
    // Each slot named x_data fills the table for slot x; the slots without a _data partner run
    // once.
    void validation_data();
    void validation();
    void validationFixedSupplyAndFrequency();
    void outputCaptions_data();
    void outputCaptions();
    void descriptions();
    void componentReading_data();
    void componentReading();
    void pairsMakeThirtyTwoLabels();

    // The loop model slots call analyseLoop with loopInput as the base and a makePart() built anew
    // for each call.
    void loopMatchesClosedForm_data();
    void loopMatchesClosedForm();
    void flatResponse();
    void gainBelowZeroAtOneHertz();
    void phaseEstimate();
    void rangeTexts();
    void voltage1PwmRangeColour_data();
    void voltage1PwmRangeColour();
    void openVoltageFeedbackBranchDropsOut();
    void infiniteCapacitorIsAShort();
    void signalAboveSweepChangesOnlyRanges();
    void loopRefusesZeroDivisors_data();
    void loopRefusesZeroDivisors();
    void openIntegratorCapacitorInVoltage2_data();
    void openIntegratorCapacitorInVoltage2();
    void loopOverflowIsNoFigure();
    void currentLoopRanges();

    // The suggestion slots end with one that feeds suggest's result back into analyseLoop.
    void suggestion_data();
    void suggestion();
    void suggestionPutsOutputRangeWhereAsked_data();
    void suggestionPutsOutputRangeWhereAsked();
    void suggestionEdges();
    void suggestionRefuses_data();
    void suggestionRefuses();

    // The schematic slots inspect the Drawing's texts and strokes as plain data, so no window is
    // opened.
    void schematicSlots_data();
    void schematicSlots();
    void schematicVariants();
};

// ------------------------------------------------------------------ validation

void TestSconEngine::validation_data()
{
    // The columns mirror the ValidateInput fields that the validation slot sets, plus the expected
    // notes in noteList form.
    QTest::addColumn<Topology>("topology");
    QTest::addColumn<bool>("full");
    QTest::addColumn<double>("fsw");
    QTest::addColumn<double>("fsig");
    QTest::addColumn<double>("vs");
    QTest::addColumn<double>("vcc");
    QTest::addColumn<double>("outMin");
    QTest::addColumn<double>("outMax");
    QTest::addColumn<QStringList>("notes");

    // The expected notes are written as noteList renders them, "R:" for red and "B:" for black.
    // The shared notes are named so that a row can expect one twice or in a given order.
    const QString ratio = QStringLiteral("B:Warning: Switching Frequency should be at least 50 "
                                         "times Signal Frequency for reasonable circuit "
                                         "suggestions.");
    const QString overVs = QStringLiteral("R:!!! Vout must not exceed Vs !!!");
    const QString halfBridge = QStringLiteral("B:Current Feedback Configurations are not "
                                              "recommended for Half Bridges. A Full Bridge will "
                                              "be assumed.");
    const QString continuous =
        QStringLiteral("B:Iout exceeds continuous rating. Unsafe for steady-state conditions.");
    const Topology V1 = Topology::Voltage1, V2 = Topology::Voltage2, I1 = Topology::Current1,
                   I2 = Topology::Current2;

    // Every figure is within makePart's limits: Vs 50..400, Vcc 10..16, Fsw 5..50 in the part's
    // unit, outputs inside ±72 V, and fsw = 20 kHz, which is 200 times fsig.
    QTest::newRow("defaults: nothing to say")
        << V1 << true << 20e3 << 100. << 72. << 15. << -30. << 30. << QStringList();
    // 50 × 0 Hz is below any switching frequency, so a zero signal frequency gives no ratio note.
    QTest::newRow("signal frequency 0: no ratio warning")
        << V1 << true << 20e3 << 0. << 72. << 15. << -30. << 30. << QStringList();
    // 50 × 200 = 10000 Hz, so 9999.5 Hz is 0.5 Hz short and stays silent. The next row's 9998 Hz
    // is 2 Hz short and brings the note, so the comparison has some slack lying between those two
    // figures.
    QTest::newRow("half a hertz under 50 times: within the allowance")
        << V1 << true << 9999.5 << 200. << 72. << 15. << -30. << 30. << QStringList();
    QTest::newRow("2 Hz under 50 times: warning")
        << V1 << true << 9998. << 200. << 72. << 15. << -30. << 30. << QStringList{ratio};
    // 401 V is just over Vs_max = 400. No output note comes with it, because the maximum of 30
    // stays below 401.
    QTest::newRow("Vs above maximum") << V2 << true << 20e3 << 100. << 401. << 15. << -30. << 30.
                                      << QStringList{"R:!!! Vs exceeds ABS MAX !!!"};
    // 49 V against Vs_min = 50.
    QTest::newRow("Vs below minimum") << V1 << true << 20e3 << 100. << 49. << 15. << -30. << 30.
                                      << QStringList{"R:!!! Vs too low !!!"};
    // 16.5 V against Vcc_max = 16; the next row tries 9 V against Vcc_min = 10.
    QTest::newRow("Vcc above maximum") << V1 << true << 20e3 << 100. << 72. << 16.5 << -30. << 30.
                                       << QStringList{"R:!!! Vcc exceeds ABS MAX !!!"};
    QTest::newRow("Vcc below minimum") << V1 << true << 20e3 << 100. << 72. << 9. << -30. << 30.
                                       << QStringList{"R:!!! Vcc too low !!!"};
    // 60e3 Hz exceeds the part's Fsw_max of 50, so the catalog figure is compared after scaling to
    // Hz.
    QTest::newRow("Fsw above maximum") << V1 << true << 60e3 << 100. << 72. << 15. << -30. << 30.
                                       << QStringList{"R:!!! Fsw exceeds ABS MAX !!!"};
    // 4 kHz is under Fsw_min and also under 50 × 100 Hz = 5 kHz, so both notes appear, the black
    // ratio note before the red limit note.
    QTest::newRow("Fsw below minimum, with the ratio warning first")
        << V1 << true << 4e3 << 100. << 72. << 15. << -30. << 30.
        << QStringList{ratio, "R:!!! Fsw too low !!!"};
    // 10 to 5 is reversed. The order check gives the only note, since both ends lie within ±72 V.
    QTest::newRow("minimum above maximum")
        << V1 << true << 20e3 << 100. << 72. << 15. << 10. << 5.
        << QStringList{"R:!!! Vout_Min must not exceed Vout_Max !!!"};
    // 80 V exceeds Vs = 72 at the maximum only, so the note appears once.
    QTest::newRow("maximum above Vs")
        << V1 << true << 20e3 << 100. << 72. << 15. << -30. << 80. << QStringList{overVs};
    // A half bridge only reaches 0..Vs, so -1 is already too low even though it is far inside -Vs.
    QTest::newRow("half bridge, minimum -1")
        << V1 << false << 20e3 << 100. << 72. << 15. << -1. << 30.
        << QStringList{"R:!!! Vout cannot go negative in a half bridge !!!"};
    // Each end is checked against Vs on its own, so -80 and 80 give two identical notes.
    QTest::newRow("full bridge, both ends beyond Vs: the note twice")
        << V2 << true << 20e3 << 100. << 72. << 15. << -80. << 80. << QStringList{overVs, overVs};
    // -72 equals -Vs and passes, so the comparison with Vs leaves equality out.
    QTest::newRow("full bridge, minimum -Vs exactly")
        << V1 << true << 20e3 << 100. << 72. << 15. << -72. << 30. << QStringList();
    // 7 A lies between I_cont = 5 and I_pk = 10. That gives the black continuous note, then the
    // half bridge note, because current topologies assume a full bridge.
    QTest::newRow("Current 2, half bridge, between continuous and peak")
        << I2 << false << 20e3 << 100. << 72. << 15. << 0. << 7.
        << QStringList{continuous, halfBridge};
    // |-11| exceeds I_pk = 10, so the magnitude of the minimum is checked as well. Only the red
    // note appears, not the continuous one beside it.
    QTest::newRow("Current 1 beyond peak current")
        << I1 << true << 20e3 << 100. << 72. << 15. << -11. << 3.
        << QStringList{"R:!!! Iout exceeds ABS MAX !!!"};
    // In a current topology the ends are amperes, so -3 in a half bridge draws only the half
    // bridge note, not the negative-voltage one.
    QTest::newRow("current topology: a negative minimum is no voltage fault")
        << I1 << false << 20e3 << 100. << 72. << 15. << -3. << 3. << QStringList{halfBridge};
    // Vs = 2 is under Vs_min and also under the maximum of 3, so the comparison with Vs runs on
    // current ends as well. The Vs note comes before the output note.
    QTest::newRow("current topology still compares the maximum with Vs")
        << I1 << true << 20e3 << 100. << 2. << 15. << -3. << 3.
        << QStringList{"R:!!! Vs too low !!!", overVs};
}

void TestSconEngine::validation()
{
    QFETCH(Topology, topology);
    QFETCH(bool, full);
    QFETCH(double, fsw);
    QFETCH(double, fsig);
    QFETCH(double, vs);
    QFETCH(double, vcc);
    QFETCH(double, outMin);
    QFETCH(double, outMax);
    QFETCH(QStringList, notes);

    // Fields not set here keep ValidateInput's own defaults, and the part is rebuilt for each row
    // by makePart.
    scon::ValidateInput in;
    in.topology = topology;
    in.fullBridge = full;
    in.fswHz = fsw;
    in.fsigHz = fsig;
    in.vs = vs;
    in.vcc = vcc;
    in.outMin = outMin;
    in.outMax = outMax;
    const scon::ValidateResult r = scon::validate(in, makePart());
    QCOMPARE(noteList(r.notes), notes);
    // makePart's Vcc and Fsw each span a range, so neither is pinned to a single part value.
    QVERIFY(!r.vccFixed);
    QVERIFY(!r.fswFixed);
}

void TestSconEngine::validationFixedSupplyAndFrequency()
{
    // One allowed Vcc and one allowed Fsw: the part's values win and nothing is said about them.
    const pwm part = makePart({{"Vcc_max", "7.5"},
                               {"Vcc_nom", "7.5"},
                               {"Vcc_min", "7.5"},
                               {"Fsw_min", "500"},
                               {"Fsw_max", "500"}});
    // Topology and bridge keep ValidateInput's defaults. A Vcc of 100 V and an Fsw of 1 Hz would
    // each raise a red note against a part that allows a range.
    scon::ValidateInput in;
    in.vs = 72;
    in.vcc = 100;
    in.fswHz = 1;
    in.outMin = -30;
    in.outMax = 30;
    const scon::ValidateResult r = scon::validate(in, part);
    QVERIFY(r.vccFixed);
    QCOMPARE(r.vccFixedValue, 7.5);
    QVERIFY(r.fswFixed);
    // The part lists 500 in its Fsw columns and the result is in Hz: 500 × 1000.
    QCOMPARE(r.fswFixedValue, 500000.);
    QVERIFY(r.notes.isEmpty());
}

void TestSconEngine::outputCaptions_data()
{
    // Expected order is maxLabel, minLabel, unit, note1, note2. The two voltage topologies share
    // one set of captions, while the two current ones differ in which current they name.
    QTest::addColumn<Topology>("topology");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("Voltage 1") << Topology::Voltage1
                               << QStringList{"V_out Max", "V_out Min", "V",
                                              "V_out = Vs * Duty Cycle",
                                              "V_out is differential across the filter input"};
    QTest::newRow("Voltage 2") << Topology::Voltage2
                               << QStringList{"V_out Max", "V_out Min", "V",
                                              "V_out = Vs * Duty Cycle",
                                              "V_out is differential across the filter input"};
    QTest::newRow("Current 1") << Topology::Current1
                               << QStringList{"I_out Max", "I_out Min", "A", "I_out ignores ripple",
                                              "I_out is current immediately out of amplifier"};
    QTest::newRow("Current 2") << Topology::Current2
                               << QStringList{"I_load Max", "I_load Min", "A",
                                              "I_load ignores ripple",
                                              "I_load is current through load"};
}

void TestSconEngine::outputCaptions()
{
    QFETCH(Topology, topology);
    QFETCH(QStringList, captions);
    const scon::OutputCaptions c = scon::outputCaptions(topology);
    // Packing the five fields into one list lets a single QCOMPARE show which caption differs.
    QCOMPARE((QStringList{c.maxLabel, c.minLabel, c.unit, c.note1, c.note2}), captions);
}

void TestSconEngine::descriptions()
{
    // Each row gives the opening text to match and whether the topology is a current one, which
    // decides the paragraph count and the half bridge closing line.
    const struct
    {
        Topology t;
        const char *start;
        bool current;
    } rows[] = {
        {Topology::Voltage1,
         "Voltage 1\n\nAdvantages: Lends itself very well to level-shifting the input signals "
         "with a single bias resistor.",
         false},
        {Topology::Voltage2, "Voltage 2\n\nAdvantages: Simpler circuit design than Voltage 1.",
         false},
        {Topology::Current1,
         "Current 1\n\nAdvantages: Difference amplifier does not need high CMRR.", true},
        {Topology::Current2,
         "Current 2\n\nAdvantages: Senses Load current independently of filter and matching "
         "network.",
         true},
    };
    for (const auto &row : rows) {
        const QString text = scon::topologyDescription(row.t);
        QVERIFY2(text.startsWith(QString::fromLatin1(row.start)), qPrintable(text));
        // Paragraphs are split on blank lines: the title, Advantages, Disadvantages, and for
        // current topologies a fourth paragraph.
        const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), row.current ? 4 : 3);
        QVERIFY(paragraphs[2].startsWith(QStringLiteral("Disadvantages: ")));
        // Compared as bools, so a voltage topology fails if it carries the half-bridge line and a
        // current one fails without it.
        QCOMPARE(paragraphs.last() == QLatin1String("Not Recommended for Half-Bridges."),
                 row.current);
    }
}

void TestSconEngine::componentReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("capacitor");
    QTest::addColumn<double>("value");
    // Each row pairs a text with the component kind, and the same word reads differently per kind:
    // open is 0 F but an infinite resistor, and short is an infinite capacitor but 0 ohm.
    QTest::newRow("capacitor 4.7n") << "4.7n" << true << 4.7e-9;
    QTest::newRow("open capacitor is 0 F") << "open" << true << 0.;
    QTest::newRow("none capacitor is 0 F") << "none" << true << 0.;
    QTest::newRow("shorted capacitor") << "short" << true << infiniteValue;
    QTest::newRow("Inf capacitor is a short") << "Inf" << true << infiniteValue;
    QTest::newRow("inf capacitor is a short") << "inf" << true << infiniteValue;
    // Words are matched case by case apart from Inf and inf, so "Open" is no word and, like other
    // unreadable text, reads as 0.
    QTest::newRow("Open is no word: 0") << "Open" << true << 0.;
    QTest::newRow("open resistor") << "open" << false << infiniteValue;
    QTest::newRow("Inf resistor is open") << "Inf" << false << infiniteValue;
    QTest::newRow("shorted resistor") << "short" << false << 0.;
    // A blank between the number and the prefix, as suggest stores its values, still reads as 11.5
    // × 1000.
    QTest::newRow("suggested form with blank") << "11.5 k" << false << 11500.;
    QTest::newRow("unreadable") << "abc" << false << 0.;
}

void TestSconEngine::componentReading()
{
    QFETCH(QString, text);
    QFETCH(bool, capacitor);
    QFETCH(double, value);
    QCOMPARE(scon::readValue(text, capacitor), value);
}

void TestSconEngine::pairsMakeThirtyTwoLabels()
{
    // Each paired value carries two labels (copies 1 and 2) and every other value carries one; 32
    // is the total across all values.
    int labels = 0;
    for (int v = 0; v < scon::ValueCount; ++v)
        labels += scon::isPaired(v) ? 2 : 1;
    QCOMPARE(labels, 32);
    QCOMPARE(scon::valueKey(scon::Rint), QStringLiteral("SConRint"));
    QCOMPARE(scon::valueKey(scon::Cv), QStringLiteral("SConCv"));
    // U+03A9 is the capital Greek omega used as the resistor unit.
    QCOMPARE(scon::valueUnit(scon::Rbh), QString(QChar(0x03A9)));
    QCOMPARE(scon::valueUnit(scon::Cdif), QStringLiteral("F"));
    QCOMPARE(scon::valueUnit(scon::Vbias), QStringLiteral("V"));
}

// ------------------------------------------------------------------ loop model

void TestSconEngine::loopMatchesClosedForm_data()
{
    // Current topologies appear only as full bridge, because the closed form uses k = 2 for them
    // whatever full says.
    QTest::addColumn<Topology>("topology");
    QTest::addColumn<bool>("full");
    QTest::newRow("Voltage 1, full bridge") << Topology::Voltage1 << true;
    QTest::newRow("Voltage 1, half bridge") << Topology::Voltage1 << false;
    QTest::newRow("Voltage 2, full bridge") << Topology::Voltage2 << true;
    QTest::newRow("Current 1") << Topology::Current1 << true;
    QTest::newRow("Current 2") << Topology::Current2 << true;
}

void TestSconEngine::loopMatchesClosedForm()
{
    // Reference: the gain written as (admittance at the inverting node) / (1/Zint + loop
    // transfer admittance), with std::complex and every part finite (a noise filter, a
    // voltage feedback branch), at a few sweep points.
    QFETCH(Topology, topology);
    QFETCH(bool, full);
    scon::LoopInput in = loopInput(topology, full);
    // These overrides make every branch finite. They add a 1k/1n noise filter with its corner at
    // 1/(2π·1e-6) ≈ 159 kHz, Rbh and Rbl for Voltage 2, and Rv with Cv so that the voltage
    // feedback branch of the current topologies takes part.
    in.values[scon::Rnf] = "1k";
    in.values[scon::Cnf] = "1n";
    in.values[scon::Rbh] = "47k";
    in.values[scon::Rbl] = "100k";
    in.values[scon::Rv] = "100k";
    in.values[scon::Cv] = "1n";
    const scon::LoopResult r = scon::analyseLoop(in, makePart());
    QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
    // The sweep has 400 points at 0.015 decade steps from 1 Hz, so point i lies at 10^(0.015·i).
    QCOMPARE(r.freqHz.size(), 400);
    QCOMPARE(r.freqHz[0], 1.0);
    QVERIFY(std::fabs(r.freqHz[399] / 966051.0 - 1) < 1e-3); // 10^(0.015 * 399)

    const bool current = scon::isCurrentTopology(topology);
    // A full bridge and both current topologies double the modulator gain; among these rows only
    // the Voltage 1 half bridge has k = 1.
    const double k = (current || full) ? 2 : 1;
    // Vcc/3 from the part's Vcc-dependent ramp, which is 5 V peak to peak at Vcc = 15.
    const double vramp = 15.0 / 3;
    // Two switches lie in the current path, each 0.449875 ohm, for 0.89975 ohm in all.
    const double rsw = 2 * (9e-6 * 625 + 0.00225 * 25 + 0.388);
    // Voltage topologies add a 0.008 ohm wire plus half a wire per k, so a full bridge gives
    // 0.89975 + 0.008 + 0.008 = 0.91575 ohm. Current topologies add 0.016 ohm, and Current 1 also
    // adds the 0.2 ohm sense resistor, for 1.11575 ohm.
    double rout = current ? rsw + 0.016 : rsw + 0.008 + 0.008 * k * 0.5;
    if (topology == Topology::Current1) rout += 0.2;
    // The modulator gain is k·Vs/Vramp: 2 × 72 / 5 = 28.8 for a full bridge and 14.4 for a half
    // bridge.
    const double kmod = k * 72 / vramp;
    // These indices are 1 Hz, about 178 Hz, 5.62 kHz, 89.1 kHz and 966 kHz, spread below, around
    // and above the filter resonance near 11.25 kHz.
    for (int i : {0, 150, 250, 330, 399}) {
        const double f = r.freqHz[i];
        const cplx s(0, 2 * kPi * f);
        const double w = 2 * kPi * f;
        const cplx zp = 1.0 / (cplx(0, w * 2e-6) + 1.0 / 8.0);
        const cplx ztot = cplx(0, w * 100e-6) + zp;
        const cplx tfil = zp / ztot;
        const cplx zload = 8;
        // 1k in series with 4.7n, both from defaultValues, gives Zint, the impedance that sets the
        // integrator's gain.
        const cplx zint = 1e3 + 1.0 / (s * 4.7e-9);
        const cplx hnf = 1.0 / (1.0 + s * 1e3 * 1e-9);
        // P is the bridge swing into the output network, divided down by the source resistance
        // rout before it reaches Ztot.
        const cplx P = kmod * ztot / (ztot + rout);
        // Dd is built from 90k, 9k and 1n in defaultValues. Voltage 1 and Current 1 use it through
        // the 6.2k/1.2n input, Current 2 as 6.2k/Dd, and Voltage 2 not at all.
        const cplx Dd = 90e3 + 9e3 + s * 90e3 * 9e3 * 1e-9;
        const cplx zv = 100e3 + 1.0 / (s * 1e-9);
        double inverseGain = 0;
        switch (topology) {
        case Topology::Voltage1: {
            // In Voltage 1 the difference amplifier feeds the summing node through 14k, shaped by
            // 6.2k with 1.2n. gsum collects the node's resistive conductances 14k, 10k and
            // 83.333k.
            const cplx hdiff = 1.0 / (Dd * (1.0 / 6.2e3 + s * 1.2e-9));
            const double gsum = 1 / 14e3 + 1 / 10e3 + 1 / 83333.0;
            inverseGain = std::abs((1.0 / zint + hnf * P * hdiff / 14e3) / (1.0 / zint + gsum));
            break;
        }
        case Topology::Voltage2: {
            // Voltage 2 has no 14k feed to the node. zd is 1n in parallel with 9k and 90k, the
            // term zd/(90k·90k) lowers the node admittance, and Rbh and Rbl add to the conductance
            // g2.
            const cplx zd = 1.0 / (s * 1e-9 + 1 / 9e3 + 1 / 90e3);
            const double g2 = 1 / 90e3 + 1 / 10e3 + 1 / 47e3 + 1 / 100e3;
            const cplx zpar = 1.0 / (1.0 / zint + g2);
            inverseGain = std::abs((1.0 / zint + hnf * P * zd / (90e3 * 9e3)) /
                                   (1.0 / zpar - zd / (90e3 * 90e3)));
            break;
        }
        case Topology::Current1:
        case Topology::Current2: {
            const double gsum = 1 / 10e3 + 1 / 14e3 + 1 / 83333.0;
            // Current topologies also put the voltage feedback branch zv = 100k + 1/(s·1n) at the
            // summing node, as well as inside the loop term.
            const cplx node = 1.0 / zint + 1.0 / zv + gsum;
            cplx loop;
            if (topology == Topology::Current1) {
                const cplx hd1 = 1.0 / (Dd * (1.0 / 6.2e3 + s * 1.2e-9));
                // Current 1 senses the 0.2 ohm resistor's share of the output, 0.2/Ztot, through
                // the difference amplifier, and adds half of the filtered output through zv.
                loop = ((0.2 / ztot) * hd1 / 14e3 + tfil / zv / 2.0) * hnf * P;
            } else {
                const cplx hd = 6.2e3 / Dd;
                const cplx A = hnf * P * tfil;
                // Current 2 senses the load current after the filter, Tfil·0.2/Zload, through the
                // 6.2k/Dd gain. A is the forward path shared by both terms.
                loop = A * (0.2 / zload) * hd / 14e3 + A / zv / 2.0;
            }
            inverseGain = std::abs((loop + 1.0 / zint) / node);
            break;
        }
        }
        // The engine reports the reciprocal in decibels, 20·log10(1/inverseGain).
        const double expected = 20 * std::log10(1 / inverseGain);
        // A tolerance of 1e-9 dB leaves room only for rounding, so the engine must evaluate this
        // same network and not an approximation of it.
        QVERIFY2(std::fabs(r.gainDb[i] - expected) < 1e-9,
                 qPrintable(QStringLiteral("point %1: %2 dB, expected %3 dB")
                                .arg(i)
                                .arg(r.gainDb[i], 0, 'g', 12)
                                .arg(expected, 0, 'g', 12)));
    }
}

void TestSconEngine::flatResponse()
{
    // No integrator path (Cint open) and nothing frequency dependent: every gain is equal.
    scon::LoopInput in = loopInput(Topology::Voltage1);
    // A resistive plant removes the filter, and with the three capacitors open nothing left
    // depends on s.
    in.plant = resistivePlant(8);
    in.values[scon::Cint] = "open";
    in.values[scon::Cdf] = "open";
    in.values[scon::Cdif] = "open";
    const scon::LoopResult r = scon::analyseLoop(in, makePart());
    QVERIFY(r.problem.isEmpty());
    // The flat curve lies above 0 dB, so there is no peaking, and the phase estimate is
    // phaseFromPeaking(0) = 50.
    QVERIFY(r.gainDb[0] > 0);
    for (double y : r.gainDb)
        QCOMPARE(y, r.gainDb[0]);
    QCOMPARE(r.peakingDb, 0.0);
    QCOMPARE(r.phaseDeg, 50.0);
    // With every point equal, the peak is reported at the first sweep point, 1 Hz.
    QCOMPARE(r.peakHz, 1.0);
    QCOMPARE(r.gainMin, r.gainMax);
}

void TestSconEngine::gainBelowZeroAtOneHertz()
{
    // The same flat circuit with a large difference-amplifier gain: below 0 dB, so the peaking
    // is the magnitude of the largest gain itself.
    scon::LoopInput in = loopInput(Topology::Voltage1);
    // The same flat circuit as flatResponse, with only Rdf raised to 200k.
    in.plant = resistivePlant(8);
    in.values[scon::Cint] = "open";
    in.values[scon::Cdf] = "open";
    in.values[scon::Cdif] = "open";
    in.values[scon::Rdf] = "200k";
    const scon::LoopResult r = scon::analyseLoop(in, makePart());
    // Here the flat curve lies below 0 dB, so peaking is |gainMax|, and that figure feeds the same
    // phase estimate.
    QVERIFY(r.gainDb[0] < 0);
    QCOMPARE(r.peakingDb, std::fabs(r.gainMax));
    QCOMPARE(r.phaseDeg, scon::phaseFromPeaking(std::fabs(r.gainMax)));
}

void TestSconEngine::phaseEstimate()
{
    // Zero peaking gives the constant term of the cubic.
    QCOMPARE(scon::phaseFromPeaking(0), 50.0);
    // 50 - 5.63·3 + 0.223·9 - 0.00305·27 by hand.
    QVERIFY(std::fabs(scon::phaseFromPeaking(3) - 35.03465) < 1e-9);
    // The cubic crosses zero between 28.6 and 28.8 dB of peaking, and beyond that the estimate
    // turns negative.
    QVERIFY(scon::phaseFromPeaking(28.6) > 0);
    QVERIFY(scon::phaseFromPeaking(28.8) < 0); // not clamped
}

void TestSconEngine::rangeTexts()
{
    // rangeText takes a centre and an amplitude and prints centre - amplitude to centre +
    // amplitude with three significant digits: 7.5 ± 2.71 gives 4.79 to 10.21, shown as 10.2.
    QCOMPARE(scon::rangeText(scon::PwmOut, 0, 30),
             QStringLiteral("PWM Output (Vs * Duty Cycle):\n-30 to 30 V"));
    QCOMPARE(scon::rangeText(scon::DiffAmpOut, 7.5, 2.71),
             QStringLiteral("Diff Amp Output: \n4.79 to 10.2 V"));
    QCOMPARE(scon::rangeText(scon::LoadCurrent, 0.25, 3),
             QStringLiteral("I through Load:\n-2.75 to 3.25 A"));
    // Four digits from 1000 on, rounded to tens.
    QCOMPARE(scon::rangeText(scon::PwmOutCurrent, 1234.4, 0),
             QStringLiteral("PWM Output Current (w/o ripple):\n1230 to 1230 A"));
    QCOMPARE(scon::rangeText(scon::IntegratorCmIn, 2.5, 0),
             QStringLiteral("Integrator CM Input:\n2.5 to 2.5 V"));
    QCOMPARE(scon::rangeHeading(scon::LoadVoltage), QStringLiteral("V at Load:\n"));
    QCOMPARE(scon::rangeHeading(scon::IntegratorOut), QStringLiteral("Integrator Output:\n"));
}

void TestSconEngine::voltage1PwmRangeColour_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("vref");
    QTest::addColumn<bool>("red");
    // With the default values the bridge output swings about -49 to 49 V.
    QTest::newRow("full bridge within -Vs to Vs") << true << "2.5" << false;
    // The same swing of about ±49 V passes on a full bridge but reaches below 0 V on a half
    // bridge.
    QTest::newRow("half bridge below 0 V") << false << "2.5" << true;
}

void TestSconEngine::voltage1PwmRangeColour()
{
    QFETCH(bool, full);
    QFETCH(QString, vref);
    QFETCH(bool, red);
    scon::LoopInput in = loopInput(Topology::Voltage1, full);
    in.values[scon::Vref] = vref;
    const scon::LoopResult r = scon::analyseLoop(in, makePart());
    const double low = r.centre[scon::PwmOut] - r.amplitude[scon::PwmOut];
    // The red flag follows the allowed bridge range, -Vs..Vs for a full bridge and 0..Vs for a
    // half one, so a low end near -49 V is red only on the half bridge.
    QCOMPARE(r.pwmOutRed, red);
    QVERIFY(full ? low > -72 : low < 0);
    // Voltage 1 writes four ranges, and the integrator common-mode input and both currents stay
    // unwritten.
    QVERIFY(r.written[scon::IntegratorOut] && r.written[scon::PwmOut] &&
            r.written[scon::DiffAmpOut] && r.written[scon::LoadVoltage]);
    QVERIFY(!r.written[scon::IntegratorCmIn] && !r.written[scon::PwmOutCurrent] &&
            !r.written[scon::LoadCurrent]);
}

void TestSconEngine::openVoltageFeedbackBranchDropsOut()
{
    // Cv "open" is 0 F: the branch has no admittance whatever Rv is.
    for (Topology t : {Topology::Current1, Topology::Current2}) {
        // a keeps the default Rv and b sets Rv to 1k, while Cv stays open in both.
        scon::LoopInput a = loopInput(t);
        scon::LoopInput b = loopInput(t);
        b.values[scon::Rv] = "1k";
        const scon::LoopResult ra = scon::analyseLoop(a, makePart());
        const scon::LoopResult rb = scon::analyseLoop(b, makePart());
        QCOMPARE(ra.gainDb, rb.gainDb);
        // The range texts are compared too, so Rv may not reach the operating ranges either.
        for (int i = 0; i < scon::RangeCount; ++i)
            QCOMPARE(ra.text[i], rb.text[i]);
    }
}

void TestSconEngine::infiniteCapacitorIsAShort()
{
    // Inf and short on a capacitor must give the same response.
    scon::LoopInput a = loopInput(Topology::Voltage1);
    scon::LoopInput b = loopInput(Topology::Voltage1);
    a.values[scon::Cdf] = "Inf";
    b.values[scon::Cdf] = "short";
    QCOMPARE(scon::analyseLoop(a, makePart()).gainDb, scon::analyseLoop(b, makePart()).gainDb);
    // A resistor typed "Inf" is open, as "open" is.
    a.values[scon::Rbias] = "Inf";
    b.values[scon::Rbias] = "open";
    // b now takes a's Cdf of "Inf", so the two inputs differ only in how Rbias spells open.
    b.values[scon::Cdf] = "Inf";
    QCOMPARE(scon::analyseLoop(a, makePart()).gainDb, scon::analyseLoop(b, makePart()).gainDb);
}

void TestSconEngine::signalAboveSweepChangesOnlyRanges()
{
    scon::LoopInput a = loopInput(Topology::Voltage1);
    scon::LoopInput b = loopInput(Topology::Voltage1);
    // 2 MHz lies above the last sweep point, about 966 kHz, so the sweep and its peak are
    // unchanged while the ranges are worked out at the signal frequency.
    b.fsigHz = 2e6;
    const scon::LoopResult ra = scon::analyseLoop(a, makePart());
    const scon::LoopResult rb = scon::analyseLoop(b, makePart());
    QCOMPARE(ra.gainDb, rb.gainDb);
    QCOMPARE(ra.peakHz, rb.peakHz);
    // The swing follows the gain at fsig while the centre is a DC figure, so only the amplitude
    // moves.
    QVERIFY(ra.amplitude[scon::PwmOut] != rb.amplitude[scon::PwmOut]);
    QCOMPARE(ra.centre[scon::PwmOut], rb.centre[scon::PwmOut]);
}

void TestSconEngine::loopRefusesZeroDivisors_data()
{
    QTest::addColumn<Topology>("topology");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("vcc");
    QTest::addColumn<double>("rtot");
    QTest::addColumn<QString>("problem");
    // An empty expected problem means the loop must be calculated.
    const QString none;
    // "short" here, and the unreadable "x" in the next row, both read as 0 ohm for resistors the
    // loop divides by.
    QTest::newRow("Rin short") << Topology::Voltage1 << int(scon::Rin) << "short" << 15. << 8.
                               << "!!! Rin cannot be 0: the loop was not calculated !!!";
    QTest::newRow("Rf unreadable") << Topology::Current2 << int(scon::Rf) << "x" << 15. << 8.
                                   << "!!! Rf cannot be 0: the loop was not calculated !!!";
    // Rbl is refused at 0 only in Voltage 2, and the next row shows Voltage 1 passing with it.
    QTest::newRow("Rbl 0 in Voltage 2") << Topology::Voltage2 << int(scon::Rbl) << "0" << 15. << 8.
                                        << "!!! Rbl cannot be 0: the loop was not calculated !!!";
    QTest::newRow("Rbl 0 means nothing in Voltage 1")
        << Topology::Voltage1 << int(scon::Rbl) << "0" << 15. << 8. << none;
    // Vcc = 0 gives a ramp of 0/3 V, which the loop refuses before dividing the modulator gain by
    // it.
    QTest::newRow("no ramp without Vcc")
        << Topology::Voltage1 << int(scon::Rin) << "10k" << 0. << 8.
        << "!!! The PWM ramp amplitude is 0 (check Vcc): the loop was not calculated !!!";
    // Rtot = 0 is the plant's DC resistance; Current 1 refuses it.
    QTest::newRow("shorted output network, current loop")
        << Topology::Current1 << int(scon::Rin) << "10k" << 15. << 0.
        << "!!! The filter and load are a short at DC: the loop was not calculated !!!";
    QTest::newRow("negative resistor") << Topology::Voltage1 << int(scon::Rbias) << "-10k" << 15.
                                       << 8.
                                       << "!!! Rbias cannot be negative: the loop was not "
                                          "calculated !!!";
    QTest::newRow("negative capacitor") << Topology::Voltage2 << int(scon::Cdif) << "-1n" << 15.
                                        << 8.
                                        << "!!! Cdif cannot be negative: the loop was not "
                                           "calculated !!!";
    // Voltage 2 passes a negative Rbias, so its sign is not checked there.
    QTest::newRow("negative value the topology does not read")
        << Topology::Voltage2 << int(scon::Rbias) << "-10k" << 15. << 8. << none;
    // 1e-308/3 is no exact zero, but 72 divided by it overflows a double, and it gets the
    // zero-ramp message too.
    QTest::newRow("ramp of a vanishing Vcc")
        << Topology::Current2 << int(scon::Rin) << "10k" << 1e-308 << 8.
        << "!!! The PWM ramp amplitude is 0 (check Vcc): the loop was not calculated !!!";
    // 1e-308 ohm is not zero, but the gain it produces is not finite, which the engine reports
    // with a message of its own.
    QTest::newRow("component values out of any scale")
        << Topology::Voltage1 << int(scon::Rf) << "1e-308" << 15. << 8.
        << "!!! The loop gain is not finite for these component values: the loop was not "
           "calculated !!!";
}

void TestSconEngine::loopRefusesZeroDivisors()
{
    QFETCH(Topology, topology);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(double, vcc);
    QFETCH(double, rtot);
    QFETCH(QString, problem);
    scon::LoopInput in = loopInput(topology);
    in.values[value] = text;
    in.vcc = vcc;
    in.plant.Rtot = rtot;
    const scon::LoopResult r = scon::analyseLoop(in, makePart());
    QCOMPARE(r.problem, problem);
    // On a problem the sweep is left empty, and otherwise it is filled.
    QCOMPARE(r.freqHz.isEmpty(), !problem.isEmpty());
    // No NaN may reach gainDb in any row, whether calculated or not.
    for (double y : r.gainDb)
        QVERIFY(!std::isnan(y));
}

void TestSconEngine::openIntegratorCapacitorInVoltage2_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("cint");
    QTest::newRow("full bridge, 0") << true << "0";
    QTest::newRow("full bridge, open") << true << "open";
    QTest::newRow("half bridge, none") << false << "none";
}

void TestSconEngine::openIntegratorCapacitorInVoltage2()
{
    // No capacitor is the limit of a vanishing one: the same response as 1e-30 F, a number at
    // every point, with a peaking and phase to show.
    QFETCH(bool, full);
    QFETCH(QString, cint);
    // tiny copies open before Cint is set, so the two inputs differ only in Cint.
    scon::LoopInput open = loopInput(Topology::Voltage2, full);
    open.values[scon::Rbh] = "47k";
    scon::LoopInput tiny = open;
    open.values[scon::Cint] = cint;
    tiny.values[scon::Cint] = "1e-30";
    const scon::LoopResult ro = scon::analyseLoop(open, makePart());
    const scon::LoopResult rt = scon::analyseLoop(tiny, makePart());
    QVERIFY2(ro.problem.isEmpty(), qPrintable(ro.problem));
    QVERIFY(ro.rangeProblem.isEmpty());
    QCOMPARE(ro.gainDb.size(), 400);
    // 1e-6 dB per point: the missing capacitor must behave as the 1e-30 F limit across the whole
    // sweep.
    for (int i = 0; i < 400; ++i)
        QVERIFY2(std::fabs(ro.gainDb[i] - rt.gainDb[i]) < 1e-6,
                 qPrintable(QStringLiteral("point %1: %2 against %3")
                                .arg(i)
                                .arg(ro.gainDb[i])
                                .arg(rt.gainDb[i])));
    QVERIFY(std::isfinite(ro.peakingDb) && std::isfinite(ro.phaseDeg));
    // Every range that is written must carry a known figure rather than a placeholder.
    for (int i = 0; i < scon::RangeCount; ++i)
        QVERIFY2(!ro.written[i] || ro.known[i], qPrintable(ro.text[i]));
}

void TestSconEngine::loopOverflowIsNoFigure()
{
    // A supply far beyond the part's rating overflows the gain: no peaking, phase or sweep.
    scon::LoopInput in = loopInput(Topology::Voltage2);
    // A Vs this large makes the loop gain non-finite. The problem names Vs, and neither sweep nor
    // gains are returned.
    in.vs = 1e300;
    const scon::LoopResult r = scon::analyseLoop(in, makePart());
    QCOMPARE(r.problem, QStringLiteral("!!! Vs exceeds the part's rating and the loop gain is not "
                                       "finite: the loop was not calculated !!!"));
    QVERIFY(r.gainDb.isEmpty() && r.freqHz.isEmpty());

    // An input range beyond any number leaves the loop but not the ranges.
    scon::LoopInput wide = loopInput(Topology::Current1);
    // The loop figures do not use the input range, so only the ranges fail: rangeProblem is set
    // while problem stays empty.
    wide.vinMax = 1e308;
    wide.vinMin = -1e308;
    const scon::LoopResult rw = scon::analyseLoop(wide, makePart());
    QVERIFY(rw.problem.isEmpty());
    QCOMPARE(rw.rangeProblem, QStringLiteral("!!! V_in Max and V_in Min are too large: the "
                                             "operating ranges were not calculated !!!"));
    // A range that was not calculated keeps its heading and shows eng::noResultText() in place of
    // figures.
    QCOMPARE(rw.text[scon::IntegratorOut],
             QStringLiteral("Integrator Output:\n") + eng::noResultText());
    QVERIFY(!rw.known[scon::IntegratorOut]);
}

void TestSconEngine::currentLoopRanges()
{
    const scon::LoopResult one = scon::analyseLoop(loopInput(Topology::Current1), makePart());
    const scon::LoopResult two = scon::analyseLoop(loopInput(Topology::Current2), makePart());
    // Indexed by range number. These sets match the ranges schematicSlots expects drawn for
    // Current 1, {0,1,2,4,5,6}, and Current 2, {0,1,2,5,6}.
    const bool expectOne[] = {true, true, true, false, true, true, true};
    const bool expectTwo[] = {true, true, true, false, false, true, true};
    for (int i = 0; i < scon::RangeCount; ++i) {
        QCOMPARE(one.written[i], expectOne[i]);
        QCOMPARE(two.written[i], expectTwo[i]);
    }
    // With a plain 8 ohm load at DC the load current is the bridge output over 8 ohm.
    QVERIFY(std::fabs(one.centre[scon::LoadCurrent] - one.centre[scon::PwmOut] / 8) < 1e-9);
    // In lcPlant at DC, Gfil is 1 and Rtot = Rload = 8, so both currents equal the bridge centre
    // divided by 8.
    QVERIFY(std::fabs(one.centre[scon::PwmOutCurrent] - one.centre[scon::PwmOut] / 8) < 1e-9);
    // The default circuit swings the bridge far beyond a 72 V supply and 5 A.
    QVERIFY(one.pwmOutRed);
    QVERIFY(one.currentOutRed);
    // Current 2 flags the bridge voltage but not the amplifier current, a range it does not write
    // (index 4 is false above).
    QVERIFY(two.pwmOutRed);
    QVERIFY(!two.currentOutRed);
}

// ------------------------------------------------------------------ suggestion

void TestSconEngine::suggestion_data()
{
    QTest::addColumn<Topology>("topology");
    QTest::addColumn<bool>("full");
    QTest::addColumn<double>("outMin");
    QTest::addColumn<double>("outMax");
    QTest::addColumn<QString>("peak");
    QTest::addColumn<QStringList>("stored");
    // Expected strings from an independent evaluation of the same closed forms in Python's
    // complex arithmetic (three significant digits as stored).
    QTest::newRow("Voltage 1, full bridge")
        << Topology::Voltage1 << true << -30. << 30. << "10 kHz"
        << QStringList{"Rnf=0",       "Cnf=0",       "Rint=0",      "Rbias=11.5 k",
                       "Cint=37.7 n", "Rdif=6.24 k", "Cdif=12.7 n", "Rdin=62.4 k",
                       "Cdf=12.8 n",  "Rf=12.2 k",   "Vbias=15 ",   "Vref=7.5 "};
    // Stored texts end in a blank when there is no prefix, as in "Vbias=15 ", and readValue
    // accepts that blank form.
    QTest::newRow("Voltage 1, half bridge")
        << Topology::Voltage1 << false << 5. << 60. << "10 kHz"
        << QStringList{"Rnf=0",       "Cnf=0",       "Rint=0",      "Rbias=8.8 k",
                       "Cint=20.6 n", "Rdif=5.59 k", "Cdif=14.2 n", "Rdin=55.9 k",
                       "Cdf=12.8 n",  "Rf=12.5 k",   "Vbias=15 ",   "Vref=7.5 "};
    // Voltage 2 stores Rbh and Rbl instead of Rbias, Cdf and Rf, and Rbl comes back open.
    QTest::newRow("Voltage 2, full bridge")
        << Topology::Voltage2 << true << -30. << 30. << "10 kHz"
        << QStringList{"Rnf=0",      "Cnf=0",       "Rint=0",      "Rbh=22.9 k",
                       "Rbl=open",   "Cint=37.7 n", "Rdif=12.4 k", "Cdif=6.42 n",
                       "Rdin=124 k", "Vbias=15 ",   "Vref=1 "};
    QTest::newRow("Voltage 2, half bridge")
        << Topology::Voltage2 << false << 5. << 60. << "10 kHz"
        << QStringList{"Rnf=0",      "Cnf=0",       "Rint=0",      "Rbh=16.7 k",
                       "Rbl=open",   "Cint=20.6 n", "Rdif=11.4 k", "Cdif=7 n",
                       "Rdin=114 k", "Vbias=15 ",   "Vref=7.5 "};
    // Current topologies add Cv and Rv for the voltage feedback branch, and Rdif and Cdif differ
    // widely between Current 1 and Current 2.
    QTest::newRow("Current 1") << Topology::Current1 << true << -3. << 3. << "10 kHz"
                               << QStringList{"Rnf=0",        "Cnf=0",       "Rint=0",
                                              "Rbias=11.5 k", "Cint=47.1 n", "Rdif=156 ",
                                              "Cdif=510 n",   "Rdin=1.56 k", "Cdf=12.8 n",
                                              "Rf=9.75 k",    "Cv=625 p",    "Rv=178 k",
                                              "Vbias=15 ",    "Vref=7.5 "};
    QTest::newRow("Current 2") << Topology::Current2 << true << -3. << 3. << "10 kHz"
                               << QStringList{"Rnf=0",        "Cnf=0",       "Rint=0",
                                              "Rbias=11.5 k", "Cint=47.1 n", "Rdif=9 k",
                                              "Cdif=8.84 n",  "Rdin=90 k",   "Rf=169 ",
                                              "Cv=624 p",     "Rv=179 k",    "Vbias=15 ",
                                              "Vref=7.5 "};
    // 0..4 A in place of ±3 A changes only Rbias, Cint, Rf, Cv and Rv; the difference amplifier
    // values stay as before.
    QTest::newRow("Current 1, one-sided range")
        << Topology::Current1 << true << 0. << 4. << "10 kHz"
        << QStringList{"Rnf=0",     "Cnf=0",      "Rint=0",      "Rbias=17.5 k", "Cint=70.7 n",
                       "Rdif=156 ", "Cdif=510 n", "Rdin=1.56 k", "Cdf=12.8 n",   "Rf=6.5 k",
                       "Cv=938 p",  "Rv=119 k",   "Vbias=15 ",   "Vref=7.5 "};
    QTest::newRow("Current 2, one-sided range")
        << Topology::Current2 << true << 0. << 4. << "10 kHz"
        << QStringList{"Rnf=0",    "Cnf=0",       "Rint=0",    "Rbias=17.5 k", "Cint=70.7 n",
                       "Rdif=9 k", "Cdif=8.84 n", "Rdin=90 k", "Rf=113 ",      "Cv=936 p",
                       "Rv=119 k", "Vbias=15 ",   "Vref=7.5 "};
    // With the peak at 1 Hz the voltage feedback branch is dropped, and Cv and Rv are stored as 0.
    QTest::newRow("Current 2, peak at 1 Hz: no voltage feedback branch")
        << Topology::Current2 << true << -3. << 3. << "1 Hz"
        << QStringList{"Rnf=0",    "Cnf=0",       "Rint=0",    "Rbias=11.5 k", "Cint=47.1 n",
                       "Rdif=9 k", "Cdif=8.84 n", "Rdin=90 k", "Rf=169 ",      "Cv=0 ",
                       "Rv=0 ",    "Vbias=15 ",   "Vref=7.5 "};
}

void TestSconEngine::suggestion()
{
    QFETCH(Topology, topology);
    QFETCH(bool, full);
    QFETCH(double, outMin);
    QFETCH(double, outMax);
    QFETCH(QString, peak);
    QFETCH(QStringList, stored);
    scon::SuggestInput in = suggestInput(topology, full, outMin, outMax);
    in.peakText = peak;
    const scon::SuggestResult r = scon::suggest(in, makePart());
    QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
    // Stored entries are compared as one ordered list, so their order is part of what suggest must
    // produce.
    QCOMPARE(storedList(r), stored);
}

void TestSconEngine::suggestionPutsOutputRangeWhereAsked_data()
{
    QTest::addColumn<Topology>("topology");
    QTest::addColumn<bool>("full");
    QTest::addColumn<double>("outMin");
    QTest::addColumn<double>("outMax");
    QTest::newRow("Voltage 1, full bridge") << Topology::Voltage1 << true << -30. << 30.;
    QTest::newRow("Voltage 1, half bridge") << Topology::Voltage1 << false << 5. << 60.;
    QTest::newRow("Voltage 2, full bridge") << Topology::Voltage2 << true << -30. << 30.;
    QTest::newRow("Voltage 2, half bridge") << Topology::Voltage2 << false << 5. << 60.;
    QTest::newRow("Current 1") << Topology::Current1 << true << 0. << 4.;
    QTest::newRow("Current 2") << Topology::Current2 << true << 0. << 4.;
}

void TestSconEngine::suggestionPutsOutputRangeWhereAsked()
{
    // The suggestion and the loop model are separate derivations of one circuit: the values
    // suggested for an output range must make the loop model's regulated quantity (bridge
    // voltage, amplifier current or load current) span that range, to within 1 % of the span
    // (the three-digit rounding of the stored values).
    QFETCH(Topology, topology);
    // Current 1 and Current 2 use 0..4 A here, the one-sided case, rather than a symmetric range.
    QFETCH(bool, full);
    QFETCH(double, outMin);
    QFETCH(double, outMax);
    const scon::SuggestResult s =
        scon::suggest(suggestInput(topology, full, outMin, outMax), makePart());
    QVERIFY(s.problem.isEmpty());
    scon::LoopInput in = loopInput(topology, full);
    // Only the suggested entries replace defaults, and the rest of loopInput's values stay as they
    // are.
    for (const auto &e : s.stored)
        in.values[e.first] = e.second;
    const scon::LoopResult r = scon::analyseLoop(in, makePart());
    // The regulated quantity depends on topology: amplifier current for Current 1, load current
    // for Current 2, and bridge voltage otherwise.
    const int range = topology == Topology::Current1   ? scon::PwmOutCurrent
                      : topology == Topology::Current2 ? scon::LoadCurrent
                                                       : scon::PwmOut;
    const double low = r.centre[range] - r.amplitude[range];
    const double high = r.centre[range] + r.amplitude[range];
    // 1 % of the span is 0.6 V for ±30 V, 0.55 V for 5..60 V and 0.04 A for 0..4 A.
    const double tolerance = 0.01 * (outMax - outMin);
    QVERIFY2(std::fabs(low - outMin) < tolerance && std::fabs(high - outMax) < tolerance,
             qPrintable(r.text[range]));
}

void TestSconEngine::suggestionEdges()
{
    const pwm part = makePart();
    // Equal input ends: the span counts as 1 mV, so the integrator capacitor scales with it.
    scon::SuggestInput a = suggestInput(Topology::Voltage1, true, -30, 30);
    scon::SuggestInput b = a;
    b.vinMax = b.vinMin = 1;
    // a keeps the input span of 3.2 - (-1.2) = 4.4 V, while b's ends are then set 1 mV either side
    // of 1 V.
    const double cintSpan = scon::suggest(a, part).value[scon::Cint];
    b.vinMax = 1.001;
    b.vinMin = 0.999;
    const double cintMilli = scon::suggest(b, part).value[scon::Cint];
    b.vinMax = b.vinMin = 1;
    // Equal ends must give exactly the capacitor of that ±1 mV case, and the wider span must give
    // a larger capacitor.
    QCOMPARE(scon::suggest(b, part).value[scon::Cint], cintMilli);
    QVERIFY(cintSpan > cintMilli);

    // Equal output ends: 10 mV for a voltage, 1 mA for a current.
    scon::SuggestInput v = suggestInput(Topology::Voltage2, true, 5, 5);
    // The reference ends lie 10 mV either side of 5 V; the current pair below uses 1 mA either
    // side of 1 A.
    scon::SuggestInput vRef = suggestInput(Topology::Voltage2, true, 4.99, 5.01);
    QCOMPARE(scon::suggest(v, part).value[scon::Rdin], scon::suggest(vRef, part).value[scon::Rdin]);
    scon::SuggestInput i = suggestInput(Topology::Current2, true, 1, 1);
    scon::SuggestInput iRef = suggestInput(Topology::Current2, true, 0.999, 1.001);
    QCOMPARE(scon::suggest(i, part).value[scon::Cint], scon::suggest(iRef, part).value[scon::Cint]);

    // An input range centred so high that the bias must pull down: Vbias 0.
    scon::SuggestInput low = suggestInput(Topology::Voltage1, true, -30, 30);
    // Centre 13 V, so the bias source is set to 0 V and the resistor still gets a positive value.
    low.vinMax = 14;
    low.vinMin = 12;
    const scon::SuggestResult rl = scon::suggest(low, part);
    QVERIFY(rl.problem.isEmpty());
    QVERIFY(storedList(rl).contains("Vbias=0 "));
    QVERIFY(rl.value[scon::Rbias] > 0);

    // A bias current that is almost nothing: the resistor is left out.
    scon::SuggestInput open = suggestInput(Topology::Voltage1, true, -30, 30);
    // Centre (100 - 84.8)/2 = 7.6 V. The check only ties the stored word "open" to a value above
    // 1e9 ohm, whichever way the engine decides, and requires Rbias to be stored.
    open.vinMax = 100;
    open.vinMin = -84.8;
    const scon::SuggestResult ro = scon::suggest(open, part);
    bool found = false;
    for (const auto &e : ro.stored)
        if (e.first == scon::Rbias) {
            found = true;
            QCOMPARE(e.second == QLatin1String("open"), ro.value[scon::Rbias] > 1e9);
        }
    QVERIFY(found);

    // Voltage 2, full bridge, with the node already inside the middle third of Vcc.
    scon::SuggestInput inside = suggestInput(Topology::Voltage2, true, -60, 60);
    inside.vinMax = 9.2;
    // A centre of 7 V lies inside 5..10 V, the middle third of Vcc = 15, so neither bias resistor
    // is needed.
    inside.vinMin = 4.8; // Vref = 7
    const QStringList ri = storedList(scon::suggest(inside, part));
    QVERIFY(ri.contains("Rbh=open"));
    QVERIFY(ri.contains("Rbl=open"));

    // Half bridge: Voltage 1 takes a negative modulator gain, so its summing node sees the
    // output inverted; both keep their reference at the ramp's middle.
    const scon::SuggestResult h1 =
        scon::suggest(suggestInput(Topology::Voltage1, false, 5, 60), part);
    // 7.5 V is Vcc/2, the centre of the part's Vcc-dependent ramp.
    QCOMPARE(h1.value[scon::Vref], 7.5);
}

void TestSconEngine::suggestionRefuses_data()
{
    QTest::addColumn<Topology>("topology");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("vcc");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<double>("fswHz");
    // An fswHz of 0 keeps suggestInput's 20 kHz, and a positive figure replaces it. These messages
    // carry no "!!!" frame, unlike analyseLoop's.
    QTest::newRow("no ramp without Vcc") << Topology::Voltage1 << int(scon::Rin) << "10k" << 0.
                                         << "The PWM ramp amplitude is 0 (check Vcc): no values "
                                            "were suggested." << 0.;
    QTest::newRow("Rin short") << Topology::Voltage2 << int(scon::Rin) << "short" << 15.
                               << "Rin cannot be 0: no values were suggested." << 0.;
    QTest::newRow("Rdf 0") << Topology::Current1 << int(scon::Rdf) << "0" << 15.
                           << "Rdf cannot be 0: no values were suggested." << 0.;
    QTest::newRow("Rs 0") << Topology::Current2 << int(scon::Rs) << "0" << 15.
                          << "Rs cannot be 0: no values were suggested." << 0.;
    // A Vcc of 2 leaves the difference amplifier too little room for its output.
    QTest::newRow("difference amplifier without headroom")
        << Topology::Voltage1 << int(scon::Rin) << "10k" << 2.
        << "The difference amplifier cannot keep its output inside Vcc for this ramp, Vs and "
           "output range: no values were suggested." << 0.;
    QTest::newRow("negative Rin kept by the user")
        << Topology::Current1 << int(scon::Rin) << "-10k" << 15.
        << "Rin cannot be negative: no values were suggested." << 0.;
    // Figures this far out give no usable values, and the message names the supply or frequency
    // behind them.
    QTest::newRow("Vcc far beyond the part")
        << Topology::Current2 << int(scon::Rin) << "10k" << 1e300
        << "Vcc exceeds the part's rating and gives no usable component values: no values were "
           "suggested." << 0.;
    QTest::newRow("Fsw far beyond the part")
        << Topology::Current2 << int(scon::Rin) << "10k" << 15.
        << "F_switch exceeds the part's rating and gives no usable component values: no values "
           "were suggested."
        << 1e300;
}

void TestSconEngine::suggestionRefuses()
{
    QFETCH(Topology, topology);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(double, vcc);
    QFETCH(QString, problem);
    QFETCH(double, fswHz);
    scon::SuggestInput in = suggestInput(topology, true, -3, 3);
    in.values[value] = text;
    in.vcc = vcc;
    if (fswHz > 0) in.fswHz = fswHz;
    const scon::SuggestResult r = scon::suggest(in, makePart());
    QCOMPARE(r.problem, problem);
    // A refused suggestion stores nothing, so no partial set of values comes back.
    QVERIFY(r.stored.isEmpty());
}

// ------------------------------------------------------------------ schematic geometry

void TestSconEngine::schematicSlots_data()
{
    QTest::addColumn<Topology>("topology");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QStringList>("values"); // key minus "SCon", copy
    // The range numbers drawn, compared after sorting.
    QTest::addColumn<QList<int>>("ranges");
    // A full bridge draws Rdf, Cdf, Rdin, Rdif and Cdif twice, and the half bridge row drops those
    // second copies but keeps Vref2.
    QTest::newRow("Voltage 1, full bridge")
        << Topology::Voltage1 << true
        << QStringList{"Rint1", "Cint1", "Vref1", "Vref2", "Vbias1", "Rbias1", "Rin1",
                       "Rf1",   "Rnf1",  "Cnf1",  "Rdf1",  "Rdf2",   "Cdf1",   "Cdf2",
                       "Rdin1", "Rdin2", "Rdif1", "Rdif2", "Cdif1",  "Cdif2"}
        << QList<int>{0, 1, 2, 6};
    QTest::newRow("Voltage 1, half bridge")
        << Topology::Voltage1 << false
        << QStringList{"Rint1", "Cint1", "Vref1", "Vref2", "Vbias1", "Rbias1", "Rin1", "Rf1",
                       "Rnf1",  "Cnf1",  "Rdf1",  "Cdf1",  "Rdin1",  "Rdif1",  "Cdif1"}
        << QList<int>{0, 1, 2, 6};
    // A Voltage 2 full bridge doubles Rint, Cint, Vbias, Rin, Rbh, Rbl and the difference
    // amplifier parts, but has a single Vref.
    QTest::newRow("Voltage 2, full bridge")
        << Topology::Voltage2 << true
        << QStringList{"Rint1", "Rint2", "Cint1", "Cint2", "Vref1", "Vbias1", "Vbias2",
                       "Rin1",  "Rin2",  "Rnf1",  "Cnf1",  "Rdin1", "Rdin2",  "Rdif1",
                       "Rdif2", "Cdif1", "Cdif2", "Rbh1",  "Rbh2",  "Rbl1",   "Rbl2"}
        << QList<int>{0, 1, 3, 6};
    QTest::newRow("Voltage 2, half bridge")
        << Topology::Voltage2 << false
        << QStringList{"Rint1", "Cint1", "Vref1", "Vbias1", "Rin1", "Rnf1",
                       "Cnf1",  "Rdin1", "Rdif1", "Cdif1",  "Rbh1", "Rbl1"}
        << QList<int>{0, 1, 6};
    // A current topology asked for a half bridge is drawn as a full one, with both copies of each
    // pair, as the validation note says.
    QTest::newRow("Current 1, half bridge asked: full bridge drawn")
        << Topology::Current1 << false
        << QStringList{"Rint1", "Cint1", "Vref1", "Vref2", "Vbias1", "Rbias1", "Rin1",  "Rf1",
                       "Rnf1",  "Cnf1",  "Rdf1",  "Rdf2",  "Cdf1",   "Cdf2",   "Rdin1", "Rdin2",
                       "Rdif1", "Rdif2", "Cdif1", "Cdif2", "Rs1",    "Rs2",    "Rv1",   "Cv1"}
        << QList<int>{0, 1, 2, 4, 5, 6};
    QTest::newRow("Current 2") << Topology::Current2 << true
                               << QStringList{"Rint1",  "Cint1", "Vref1", "Vref2", "Vbias1",
                                              "Rbias1", "Rin1",  "Rf1",   "Rnf1",  "Cnf1",
                                              "Rdf1",   "Rdf2",  "Rdin1", "Rdin2", "Rdif1",
                                              "Rdif2",  "Cdif1", "Cdif2", "Rs1",   "Rv1",
                                              "Cv1"}
                               << QList<int>{0, 1, 2, 5, 6};
}

void TestSconEngine::schematicSlots()
{
    QFETCH(Topology, topology);
    QFETCH(bool, full);
    QFETCH(QStringList, values);
    QFETCH(QList<int>, ranges);
    scon::SchematicInput in;
    in.topology = topology;
    in.fullBridge = full;
    in.partName = QStringLiteral("TST300");
    const scon::Drawing d = scon::controlSchematic(in);
    QStringList seenValues;
    QList<int> seenRanges;
    // Positions of every label a click can select.
    QSet<QPair<double, double>> clickable;
    int supplies = 0;
    for (const scon::Text &t : d.texts) {
        if (t.role == scon::TextRole::Value) {
            // Built as in the values column: the key without "SCon", followed by the copy number.
            seenValues << scon::valueKey(t.value).mid(4) + QString::number(t.copy);
            // Copy 2 is allowed only for a paired value.
            QVERIFY(t.copy == 1 || scon::isPaired(t.value));
        }
        if (t.role == scon::TextRole::Range) seenRanges << t.range;
        if (t.role == scon::TextRole::VsSupply || t.role == scon::TextRole::VccSupply) ++supplies;
        if (t.role != scon::TextRole::Plain && t.role != scon::TextRole::Range) {
            // A click is matched by position: no two clickable labels may share one.
            const QPair<double, double> at(t.x, t.y);
            QVERIFY2(!clickable.contains(at),
                     qPrintable(QStringLiteral("%1, %2").arg(t.x).arg(t.y)));
            clickable.insert(at);
        }
        // Every label sits on a 50-unit grid.
        QCOMPARE(std::fmod(t.x, 50.0), 0.0);
        QCOMPARE(std::fmod(t.y, 50.0), 0.0);
    }
    // Both lists are sorted, so only which labels appear and how often they appear counts, not the
    // drawing order.
    seenValues.sort();
    values.sort();
    QCOMPARE(seenValues, values);
    std::sort(seenRanges.begin(), seenRanges.end());
    QCOMPARE(seenRanges, ranges);
    // Exactly two supply labels appear in each topology.
    QCOMPARE(supplies, 2);
}

void TestSconEngine::schematicVariants()
{
    // Maps each plain label's text to its position, using a multimap so repeated texts are kept.
    auto texts = [](const scon::Drawing &d) {
        QMultiMap<QString, QPointF> out;
        for (const scon::Text &t : d.texts)
            if (t.role == scon::TextRole::Plain) out.insert(t.text, QPointF(t.x, t.y));
        return out;
    };
    auto frames = [](const scon::Drawing &d) {
        int n = 0;
        for (const scon::Stroke &s : d.strokes)
            n += s.ink == scon::Ink::Frame;
        return n;
    };
    // Counts the strokes in any of the three block inks.
    auto blocks = [](const scon::Drawing &d) {
        int n = 0;
        for (const scon::Stroke &s : d.strokes)
            n += s.ink == scon::Ink::IntegratorBlock || s.ink == scon::Ink::NoiseBlock ||
                 s.ink == scon::Ink::DiffBlock;
        return n;
    };
    // One input is changed step by step, so each check depends on the fields set before it.
    scon::SchematicInput in;
    in.partName = QStringLiteral("TST300");

    // Half bridge, positive output A: Voltage 1 senses B, Voltage 2 shows A.
    in.fullBridge = false;
    in.positiveDC = QStringLiteral("A");
    in.topology = Topology::Voltage1;
    // values() returns every position of the text, so the one-element list also proves the label
    // appears only once.
    QCOMPARE(texts(scon::controlSchematic(in)).values("B"), QList<QPointF>{QPointF(7800, 0)});
    in.topology = Topology::Voltage2;
    QCOMPARE(texts(scon::controlSchematic(in)).values("A"), QList<QPointF>{QPointF(7800, 0)});
    // With positiveDC set to "NA", each topology shows the other terminal from the one it showed
    // for "A".
    in.positiveDC = QStringLiteral("NA");
    QCOMPARE(texts(scon::controlSchematic(in)).values("B"), QList<QPointF>{QPointF(7800, 0)});
    in.topology = Topology::Voltage1;
    QCOMPARE(texts(scon::controlSchematic(in)).values("A"), QList<QPointF>{QPointF(7800, 0)});

    // Full bridge with positive output B: B above A; Current 1 swaps the sense pins too.
    in.fullBridge = true;
    in.positiveDC = QStringLiteral("B");
    in.topology = Topology::Current1;
    auto t = texts(scon::controlSchematic(in));
    // B sits at y = 200 above A at -200, and the sense labels sit at y = -800, with As at x = 7500
    // while B is positive.
    QCOMPARE(t.value("B"), QPointF(7800, 200));
    QCOMPARE(t.value("A"), QPointF(7800, -200));
    QCOMPARE(t.value("As"), QPointF(7500, -800));
    QCOMPARE(t.value("Bs"), QPointF(7000, -800));
    in.positiveDC = QStringLiteral("A");
    t = texts(scon::controlSchematic(in));
    // Making A positive moves A to the upper place and As to x = 7000.
    QCOMPARE(t.value("A"), QPointF(7800, 200));
    QCOMPARE(t.value("As"), QPointF(7000, -800));

    // Hiding the blocks keeps the black frame around the difference op-amp.
    in.topology = Topology::Voltage1;
    in.hideBlocks = true;
    scon::Drawing d = scon::controlSchematic(in);
    QCOMPARE(blocks(d), 0);
    // One frame remains for the Voltage 1 full bridge with its blocks hidden.
    QCOMPARE(frames(d), 1);
    QVERIFY(!texts(d).contains("INTEGRATOR"));
    in.hideBlocks = false;
    d = scon::controlSchematic(in);
    // Voltage 1 draws three blocks when they are shown; the half bridge below has no frame, and
    // Voltage 2 has two blocks and no frame.
    QCOMPARE(blocks(d), 3);
    QCOMPARE(texts(d).value("DIFFERENCE AMPLIFIER"), QPointF(8000, -4000));
    in.fullBridge = false;
    QCOMPARE(frames(scon::controlSchematic(in)), 0);
    in.topology = Topology::Voltage2;
    in.fullBridge = true;
    QCOMPARE(frames(scon::controlSchematic(in)), 0);
    QCOMPARE(blocks(scon::controlSchematic(in)), 2);

    // A part with an error amplifier: a star and the note, placed per topology.
    in.errorAmp = true;
    // The note moves with topology, to y = 3900 for Voltage 2 and y = -5000 for Current 2, both at
    // x = 10000, and the part label gains a star.
    const QString note = QStringLiteral(
        "* This product includes an internal error amplifier for use as an integrator");
    QCOMPARE(texts(scon::controlSchematic(in)).value(note), QPointF(10000, 3900));
    QVERIFY(texts(scon::controlSchematic(in)).contains("TST300*"));
    in.topology = Topology::Current2;
    QCOMPARE(texts(scon::controlSchematic(in)).value(note), QPointF(10000, -5000));

    // A part whose name holds "NV21" has no Vcc pin.
    in.partName = QStringLiteral("NV21");
    // This runs with Current 2, a full bridge and the error amplifier still set from the steps
    // above.
    d = scon::controlSchematic(in);
    int vcc = 0;
    for (const scon::Text &x : d.texts)
        vcc += x.role == scon::TextRole::VccSupply;
    // There is neither a Vcc supply text nor a plain Vcc label.
    QCOMPARE(vcc, 0);
    QVERIFY(!texts(d).contains("Vcc"));

    // Visible ranges by topology.
    QCOMPARE(QRectF(d.xMin, d.yMin, d.xMax - d.xMin, d.yMax - d.yMin),
             QRectF(-6000, -5400, 21500, 7600));
    // The box checked just before is Current 2's, x -6000..15500 and y -5400..2200. Voltage 2
    // shifts to x -6600..14900 and y -3150..4450 at the same size.
    in.topology = Topology::Voltage2;
    d = scon::controlSchematic(in);
    QCOMPARE(QRectF(d.xMin, d.yMin, d.xMax - d.xMin, d.yMax - d.yMin),
             QRectF(-6600, -3150, 21500, 7600));
}

// Creates a QCoreApplication without any GUI and runs every slot of the class.
QTEST_GUILESS_MAIN(TestSconEngine)
#include "tst_sconengine.moc"
