// The filter design engine: recommended order and ripple, Butterworth ladder values and what
// the labels show, the ideal attenuation, the matching network and the hand-over of a design
// to the power page's network.
#include "pwmpower/filterdesign.h"

#include <QTest>

#include <cmath>

using namespace pwmpower;

// Registers both enums with Qt's meta-type system so that QTest::addColumn and QFETCH in
// handOver_data and handOver can carry them as column values.
Q_DECLARE_METATYPE(pwmpower::FilterType)
Q_DECLARE_METATYPE(pwmpower::LoadKind)

namespace {

// The page's defaults: 48 V, 20 kHz, 2 kHz, 0.02 V, 15 ohm, order 2, bridge filter.
FilterOrderInput defaults()
{
    // Each test copies these defaults and overrides only the field it examines, so a failure can
    // be traced to that one field.
    FilterOrderInput in;
    in.Vs = 48;
    in.Vrip = 0.02;
    in.FswKHz = 20;
    in.FcutKHz = 2;
    in.RL = 15;
    in.n = 2;
    in.singleEnded = false;
    return in;
}

// The tolerance is relative to b, the expected value. With b equal to 0 only an exact 0 passes, so
// the zero L and C rows in matching demand exactly zero. A NaN on either side always fails.
bool close(double a, double b, double rel)
{
    return std::abs(a - b) <= rel * std::abs(b);
}

} // namespace

// QTest runs the private slots in order. Each foo_data slot supplies the rows that QFETCH reads in
// the slot foo.
class TestPwmFilterDesign : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void orderWithEqualFrequencies();
    void rippleAndLegCapacitor();
    void ladder_data();
    void ladder();
    void labelValues();
    void attenuation();
    void matching_data();
    void matching();
    void handOver_data();
    void handOver();
    void handOverWritesOnlyItsOrder();
};

void TestPwmFilterDesign::order_data()
{
    QTest::addColumn<double>("Vs");
    QTest::addColumn<bool>("singleEnded");
    QTest::addColumn<double>("recommended");
    // The ripple of the order in use is 1.25 x Vs x k x 0.5 / (Fsw / Fcut)^n. With the defaults
    // that is 60 / 10^2 = 0.6 V. Halving k gives 0.3 V, and Vs = 16 gives 20 / 100 = 0.2 V. The
    // recommended order is the quotient rounded up: 3.477 and 3.176 both become 4.
    QTest::addColumn<double>("rippleV");
    // log10(1.25 * 48 / 0.02 * 2 * 0.5) / log10(10) = 3.477
    QTest::newRow("defaults") << 48.0 << false << 4.0 << 0.6;
    // k = 1 halves the numerator: log10(1500) = 3.176
    QTest::newRow("single-ended") << 48.0 << true << 4.0 << 0.3;
    // log10(1000) / log10(10) = 3 exactly: a whole quotient is not raised
    QTest::newRow("whole quotient") << 16.0 << false << 3.0 << 0.2;
}

void TestPwmFilterDesign::order()
{
    QFETCH(double, Vs);
    QFETCH(bool, singleEnded);
    QFETCH(double, recommended);
    QFETCH(double, rippleV);
    FilterOrderInput in = defaults();
    in.Vs = Vs;
    in.singleEnded = singleEnded;
    const FilterOrderResult r = filterOrder(in);
    // An exact comparison is fine here because the recommended order is a whole number.
    QCOMPARE(r.recommended, recommended);
    QVERIFY(close(r.rippleV, rippleV, 1e-12));
    // Only the order actually used lowers the ripple, by (Fsw / Fcut)^n.
    in.n = 3;
    // Fsw / Fcut is 10, so each extra order divides the ripple by exactly 10.
    QVERIFY(close(filterOrder(in).rippleV, rippleV / 10, 1e-12));
}

void TestPwmFilterDesign::orderWithEqualFrequencies()
{
    FilterOrderInput in = defaults();
    // With Fsw equal to Fcut the denominator log10(20 / 20) is 0, so no quotient exists and
    // recommended comes back as NaN.
    in.FcutKHz = 20;
    const FilterOrderResult r = filterOrder(in);
    QVERIFY(std::isnan(r.recommended)); // no order: the page shows its placeholder
    QCOMPARE(r.notes, QStringList{"Fsw is not above Fcut: no filter order brings the ripple down"});
    // The ripple of the order in use is a figure still: 1.25 x 48 x 2 x 0.5 at a ratio of 1.
    QCOMPARE(r.rippleV, 60.0);

    // Allowed ripple above the unfiltered one: no filter needed, order 0, never negative.
    in = defaults();
    // 60 / 600 makes the logarithm log10(0.1) = -1. The result must come out as 0, and the signbit
    // check below also rules out -0.0.
    in.Vrip = 600;
    QCOMPARE(filterOrder(in).recommended, 0.0);
    QVERIFY(!std::signbit(filterOrder(in).recommended));

    // An unusable input (NaN) reaches every figure that needs it, and nothing else.
    in = defaults();
    // The order formula uses only Vs, Vrip, the frequencies and singleEnded, so it still gives 4.
    // rippleI and Cleg go through the load, and rippleI does so via L1mH, which scales with RL.
    in.RL = std::nan("");
    const FilterOrderResult noLoad = filterOrder(in);
    QCOMPARE(noLoad.recommended, 4.0);
    QVERIFY(std::isnan(noLoad.rippleI) && std::isnan(noLoad.Cleg));
    QVERIFY(noLoad.notes.isEmpty());
}

// Hand derivation with the defaults: L1 = 1.4142 x 15 / (2 pi 2) = 1.688 (mH),
// I = 48 x 0.5 / 20 / 1.688 x 2 x 0.25 = 0.355 A, C_leg = 6.8966 / 2 / 15 / 1e6 = 230 nF.
void TestPwmFilterDesign::rippleAndLegCapacitor()
{
    const FilterOrderResult r = filterOrder(defaults());
    QVERIFY(close(r.L1mH, 1.4142 * 15 / (2 * M_PI * 2), 1e-12));
    QVERIFY(close(r.L1mH, 1.688, 1e-3));
    // 48 x 0.5 / 20 = 1.2, and 1.2 / 1.688 x 0.5 = 0.3554 A.
    QVERIFY(close(r.rippleI, 48 * 0.5 / 20 / r.L1mH * 0.5, 1e-12));
    QVERIFY(close(r.rippleI, 0.3554, 1e-3));
    // 0.145 x 2 x 15 = 4.35, and 1 / 4.35 x 1e-6 is about 230 nF.
    QVERIFY(close(r.Cleg, 1 / (0.145 * 2 * 15) * 1e-6, 1e-12)); // kHz in, uF out

    FilterOrderInput first = defaults();
    // Order 2 is checked above. L1 follows the first coefficient of whichever order is set, and g1
    // is indexed by n - 1.
    for (int n : {1, 3, 4, 5, 6}) {
        first.n = n;
        const double g1[] = {1.0, 1.4142, 1.5, 1.5307, 1.5451, 1.5529};
        QVERIFY(close(filterOrder(first).L1mH, g1[n - 1] * 15 / (2 * M_PI * 2), 1e-12));
    }
}

void TestPwmFilterDesign::ladder_data()
{
    QTest::addColumn<int>("n");
    // For each order the rows hold ceil(n / 2) inductors and floor(n / 2) capacitors.
    QTest::addColumn<QVector<double>>("inductors");  // in units of L_base
    QTest::addColumn<QVector<double>>("capacitors"); // in units of C_base
    QTest::newRow("1") << 1 << QVector<double>{1.0} << QVector<double>{};
    QTest::newRow("2") << 2 << QVector<double>{1.4142} << QVector<double>{0.7071};
    QTest::newRow("3: C1 = 4/3, L2 = 1/2")
        << 3 << QVector<double>{1.5, 0.5} << QVector<double>{4.0 / 3.0};
    QTest::newRow("4") << 4 << QVector<double>{1.5307, 1.0824} << QVector<double>{1.5772, 0.3827};
    QTest::newRow("5") << 5 << QVector<double>{1.5451, 1.382, 0.309}
                       << QVector<double>{1.6944, 0.8944};
    QTest::newRow("6: L1 = L2") << 6 << QVector<double>{1.5529, 1.5529, 0.7579}
                                << QVector<double>{1.7593, 1.2016, 0.2588};
}

// 15 ohm, 2 kHz: L_base = 15 / (2 pi 2000) = 1.1937 mH, C_base = 1 / (2 pi 2000 15) = 5.3052 uF.
void TestPwmFilterDesign::ladder()
{
    QFETCH(int, n);
    QFETCH(QVector<double>, inductors);
    QFETCH(QVector<double>, capacitors);
    // Unlike filterOrder, butterworthLadder takes the cutoff in Hz, so these bases are in henries
    // and farads, not mH and uF.
    const double Lbase = 15 / (2 * M_PI * 2000), Cbase = 1 / (2 * M_PI * 2000 * 15);
    // Confirms the rounded bases quoted above the test, so the table values can be read against
    // them.
    QVERIFY(close(Lbase, 1.1937e-3, 1e-4) && close(Cbase, 5.3052e-6, 1e-4));
    const Ladder l = butterworthLadder(n, 15, 2000);
    QCOMPARE(l.inductorCount, inductors.size());
    QCOMPARE(l.capacitorCount, capacitors.size());
    for (int i = 0; i < inductors.size(); ++i)
        QVERIFY(close(l.inductors[i], inductors[i] * Lbase, 1e-12));
    for (int i = 0; i < capacitors.size(); ++i)
        QVERIFY(close(l.capacitors[i], capacitors[i] * Cbase, 1e-12));
    // The ladder has three capacitor slots. Slots beyond the order's count must be exactly 0, and
    // only capacitor slots are checked this way.
    for (int i = capacitors.size(); i < 3; ++i)
        QCOMPARE(l.capacitors[i], 0.0);
}

// Order 2, 15 ohm, 2 kHz: 1.688 mH and 3.75 uF. Two lines halve the inductors; dual
// capacitors double the capacitor.
void TestPwmFilterDesign::labelValues()
{
    const Ladder l = butterworthLadder(2, 15, 2000);
    QVERIFY(close(l.inductors[0], 1.688e-3, 1e-3));
    // 0.7071 x 5.3052 uF = 3.7513 uF.
    QVERIFY(close(l.capacitors[0], 3.7513e-6, 1e-4));
    QCOMPARE(inductorLabelValue(l.inductors[0], FilterType::SingleEnded), l.inductors[0]);
    // Exact comparisons, so halving and doubling must be plain division and multiplication with no
    // rounding.
    QCOMPARE(inductorLabelValue(l.inductors[0], FilterType::SplitInductor), l.inductors[0] / 2);
    QCOMPARE(inductorLabelValue(l.inductors[0], FilterType::DualCapacitor), l.inductors[0] / 2);
    QCOMPARE(capacitorLabelValue(l.capacitors[0], FilterType::SingleEnded), l.capacitors[0]);
    QCOMPARE(capacitorLabelValue(l.capacitors[0], FilterType::SplitInductor), l.capacitors[0]);
    QCOMPARE(capacitorLabelValue(l.capacitors[0], FilterType::DualCapacitor), 2 * l.capacitors[0]);
}

// Butterworth magnitude: -3.01 dB (29.3 % removed) at the cutoff, -40n dB a decade above.
void TestPwmFilterDesign::attenuation()
{
    // The frequencies are in Hz, starting at 1 Hz. Point i sits at 10^(0.015 i), so 400 points
    // span 5.985 decades.
    const AttenuationCurve c = butterworthAttenuation(1000, 2);
    QCOMPARE(c.freq.size(), 400);
    QCOMPARE(c.freq.first(), 1.0);
    QVERIFY(close(c.freq.last(), std::pow(10.0, 0.015 * 399), 1e-9)); // 966 kHz
    // 10^0.015 per point: 1 kHz is point 200.
    QVERIFY(close(c.freq[200], 1000, 1e-9));
    // At the cutoff the gain is -10 log10(2) = -3.0103 dB. The fraction removed is 1 - 1/sqrt(2) =
    // 29.29 %.
    QVERIFY(std::abs(c.gainDb[200] + 3.0103) < 1e-3);
    QVERIFY(std::abs(c.percent[200] - 29.29) < 0.01);
    // Point 266 is 10^3.99 = 9772 Hz, a ratio of 9.772. -10 log10(1 + 9.772^4) is close to -40
    // log10(9.772) = -39.600 dB.
    QVERIFY(std::abs(c.gainDb[266] + 39.600) < 0.001); // 9.77 kHz: 40 log10(9.77)
    // The removed fraction approaches 100 % but stays below it at every point.
    QVERIFY(c.percent.last() > 99.99 && c.percent.last() < 100);
    // At 1 Hz the ratio is 0.001, so the gain is only a tiny negative value, well inside -1e-5.
    QCOMPARE(c.gainDb.first() > -1e-5, true);
    const AttenuationCurve c4 = butterworthAttenuation(1000, 4);
    QVERIFY(std::abs(c4.gainDb[266] + 79.200) < 0.001);
}

void TestPwmFilterDesign::matching_data()
{
    QTest::addColumn<bool>("capacitive");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // none means no matching network. R, L and C are then left unchecked.
    QTest::addColumn<bool>("none");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    // 15^2 x 10 uF = 2.25 mH; 2.25 mH / 15^2 = 10 uF.
    QTest::newRow("RC load") << true << "10" << 10.0 << false << 2.25e-3 << 0.0;
    QTest::newRow("RL load") << false << "2.25" << 2.25 << false << 0.0 << 10e-6;
    QTest::newRow("C short") << true << "short" << 0.0 << true << 0.0 << 0.0;
    // The "open" rows pass this number with the text and expect no matching network either way.
    QTest::newRow("C open") << true << "open" << 4294967295.0 << true << 0.0 << 0.0;
    QTest::newRow("C zero") << true << "0" << 0.0 << true << 0.0 << 0.0;
    QTest::newRow("L unreadable reads 0") << false << "x" << 0.0 << true << 0.0 << 0.0;
    QTest::newRow("L open") << false << "open" << 4294967295.0 << true << 0.0 << 0.0;
    // Without resistance a capacitive load takes the R^2 C inductance, 0, and still no capacitor.
    QTest::newRow("RC load, R 0") << true << "10" << 10.0 << false << 0.0 << 0.0;
}

void TestPwmFilterDesign::matching()
{
    QFETCH(bool, capacitive);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, none);
    QFETCH(double, L);
    QFETCH(double, C);
    // The data tag picks the resistance, so the "R 0" row runs at 0 ohm without an extra column.
    // Every other row uses 15 ohm.
    const double R = QByteArray(QTest::currentDataTag()).endsWith("R 0") ? 0 : 15;
    const Matching m = capacitive ? matchingForCapacitiveLoad(R, text, value)
                                  : matchingForInductiveLoad(R, text, value);
    QCOMPARE(m.none, none);
    QCOMPARE(m.capacitiveLoad, capacitive);
    if (!none) {
        QCOMPARE(m.R, R);
        QVERIFY(close(m.L, L, 1e-12));
        QVERIFY(close(m.C, C, 1e-12));
    }
}

void TestPwmFilterDesign::handOver_data()
{
    QTest::addColumn<FilterType>("type");
    QTest::addColumn<LoadKind>("load");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QStringList>("P1P2");
    QTest::addColumn<QStringList>("mn");
    QTest::addColumn<QStringList>("l5");

    // The rows expect two spellings of zero: a bare "0" for untouched fields and "0 " for a
    // formatted zero. Other formatted values carry a space and a prefix, which is why 15 ohm reads
    // "15 ".
    const QStringList noMN{"0", "0", "0"};
    // 1.688 mH halved is 844 uH, shown as "844 u". Single-ended shows it in full, rounded to "1.69
    // m". Dual capacitor doubles 3.75 uF to "7.5 u".
    QTest::newRow("split inductor, resistive")
        << FilterType::SplitInductor << LoadKind::Inductive << "short" << 0.0
        << QStringList{"844 u", "3.75 u"} << noMN << QStringList{"0", "15 ", "short"};
    QTest::newRow("dual capacitor halves L, doubles C")
        << FilterType::DualCapacitor << LoadKind::Inductive << "0" << 0.0
        << QStringList{"844 u", "7.5 u"} << noMN << QStringList{"0", "15 ", "short"};
    QTest::newRow("single-ended, full values")
        << FilterType::SingleEnded << LoadKind::Inductive << "short" << 0.0
        << QStringList{"1.69 m", "3.75 u"} << noMN << QStringList{"0", "15 ", "short"};
    // The matching network and the fifth load branch swap roles between the RL and RC rows: a
    // series RC of 15 ohm and 10 uF against 2.25 mH, and the reverse.
    QTest::newRow("RL load: series RC matching")
        << FilterType::SplitInductor << LoadKind::Inductive << "2.25" << 2.25
        << QStringList{"844 u", "3.75 u"} << QStringList{"0", "15 ", "10 u"}
        << QStringList{"2.25 m", "15 ", "short"};
    QTest::newRow("open inductance")
        << FilterType::SplitInductor << LoadKind::Inductive << "open" << 4294967295.0
        << QStringList{"844 u", "3.75 u"} << noMN << QStringList{"open", "15 ", "short"};
    QTest::newRow("RC load: series RL matching")
        << FilterType::SplitInductor << LoadKind::Capacitive << "10" << 10.0
        << QStringList{"844 u", "3.75 u"} << QStringList{"2.25 m", "15 ", "short"}
        << QStringList{"0", "15 ", "10 u"};
    QTest::newRow("capacitance short: a resistor")
        << FilterType::SplitInductor << LoadKind::Capacitive << "short" << 0.0
        << QStringList{"844 u", "3.75 u"} << noMN << QStringList{"0", "15 ", "short"};
    QTest::newRow("capacitance open: open branch")
        << FilterType::SplitInductor << LoadKind::Capacitive << "open" << 4294967295.0
        << QStringList{"844 u", "3.75 u"} << noMN << QStringList{"0", "15 ", "0 "};
    QTest::newRow("capacitance 0: open branch")
        << FilterType::SplitInductor << LoadKind::Capacitive << "0" << 0.0
        << QStringList{"844 u", "3.75 u"} << noMN << QStringList{"0", "15 ", "0 "};
}

void TestPwmFilterDesign::handOver()
{
    QFETCH(FilterType, type);
    QFETCH(LoadKind, load);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QStringList, P1P2);
    QFETCH(QStringList, mn);
    QFETCH(QStringList, l5);

    // filterValues holds inductors at indices 0 to 2 and capacitors at 3 to 5. An order-2 design
    // fills only 0 and 3.
    const Ladder l = butterworthLadder(2, 15, 2000);
    HandOverInput in;
    in.filterValues[0] = l.inductors[0];
    in.filterValues[3] = l.capacitors[0];
    in.order = 2;
    in.type = type;
    in.load = load;
    in.RL = 15;
    // The text of the load kind not under test is set to "short", so it supplies no value to the
    // hand-over.
    if (load == LoadKind::Capacitive) {
        in.CloadText = text;
        in.CloadMicro = value;
        in.LloadText = "short";
    } else {
        in.LloadText = text;
        in.LloadMilli = value;
        in.CloadText = "short";
    }
    const HandOver h = handOverFilter(in);
    // P1 is the series inductor and P2 the shunt capacitor. Their other fields must stay "0".
    QCOMPARE(h.P[0].L, P1P2[0]);
    QCOMPARE(h.P[0].R, QStringLiteral("0"));
    QCOMPARE(h.P[0].C, QStringLiteral("0"));
    QCOMPARE(h.P[1].C, P1P2[1]);
    QCOMPARE(h.P[1].L, QStringLiteral("0"));
    QCOMPARE((QStringList{h.MN.L, h.MN.R, h.MN.C}), mn);
    QCOMPARE((QStringList{h.L[4].L, h.L[4].R, h.L[4].C}), l5);
    // The other load branches are reset to their neutral values.
    QCOMPARE(h.L[0].C, QStringLiteral("short"));
    QCOMPARE(h.L[1].C, QStringLiteral("short"));
    QCOMPARE(h.L[2].C, QStringLiteral("0"));
    QCOMPARE(h.L[3].C, QStringLiteral("0"));
}

// Values of a higher order drawn earlier stay in filterValues; an order-2 hand-over still
// writes only P1 and P2.
void TestPwmFilterDesign::handOverWritesOnlyItsOrder()
{
    const Ladder six = butterworthLadder(6, 15, 2000);
    HandOverInput in;
    for (int i = 0; i < 3; ++i) {
        // All six slots are filled, so the order-2 run below finds leftover values at indices 1,
        // 2, 4 and 5.
        in.filterValues[i] = six.inductors[i];
        in.filterValues[3 + i] = six.capacitors[i];
    }
    in.order = 6;
    in.type = FilterType::SingleEnded;
    in.RL = 15;
    in.LloadText = "short";
    const HandOver all = handOverFilter(in);
    for (int k = 0; k < 6; ++k) {
        // In the order-6 hand-over, even k holds an inductor and odd k a capacitor. The message
        // names the failing k.
        const QString &value = k % 2 == 0 ? all.P[k].L : all.P[k].C;
        QVERIFY2(value != QLatin1String("0"), qPrintable(QString::number(k)));
    }
    in.order = 2;
    const HandOver two = handOverFilter(in);
    // P3 to P6 must read "0" even though filterValues still holds their order-6 values.
    for (int k = 2; k < 6; ++k) {
        QCOMPARE(two.P[k].L, QStringLiteral("0"));
        QCOMPARE(two.P[k].C, QStringLiteral("0"));
    }
}

// Runs the tests without a GUI. The moc include below is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPwmFilterDesign)
#include "tst_pwmfilterdesign.moc"
