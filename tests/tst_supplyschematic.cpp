// Layout of the SOA supply schematic: the load variants, parallel amplifiers, bridge, boost
// pins, labels and the visible window, without a plot; and the schematic in the window, where
// every value stands clear of the others and of the drawing.
#include "app/window.h"
#include "soa/soapage.h"
#include "soa/supplyschematic.h"
#include "values/engvalues.h"
#include "ui_mainwindow.h"

#include "plotcheck.h"
#include "schematicwindow.h"
#include "sharedwindow.h"

#include <QTest>

namespace {

using Input = soa::SupplySchematicInput;
using Load = Input::Load;
using L = soa::SupplyLabel;

// An unbounded component value; the rows below read it per element: an infinite R or L is left
// open, an infinite C is shorted, while an L of 0 is shorted and a C of 0 is left open.
const double inf = infiniteValue;

// Renders one stroke as "kind x y" plus its extra values, so whole layouts compare as string lists
// and a failing QCOMPARE prints the stroke that differs.
QString strokeText(const soa::SchStroke &s)
{
    // Indexed by int(s.kind), so the order of these names must follow the order of
    // soa::SchPrimitive's values; a new primitive needs its name here in the same place.
    static const char *names[] = {"Whor", "Wver", "Wdia", "Rhor", "Lhor",
                                  "Chor", "Jhor", "G",    "PA",   "PAR"};
    QString t =
        QString::fromLatin1(names[int(s.kind)]) + QStringLiteral(" %1 %2").arg(s.x).arg(s.y);
    // Straight wires and hops carry one length a; a diagonal carries two more values a and b;
    // components, ground and amplifiers print their position only.
    switch (s.kind) {
    case soa::SchPrimitive::Whor:
    case soa::SchPrimitive::Wver:
    case soa::SchPrimitive::Jhor:
        t += QStringLiteral(" %1").arg(s.a);
        break;
    case soa::SchPrimitive::Wdia:
        t += QStringLiteral(" %1 %2").arg(s.a).arg(s.b);
        break;
    default:
        break;
    }
    // Shorted strokes get a "red " prefix, which the parallel-load rows use to tell a shorted
    // element from a plain wire.
    return s.shorted ? QStringLiteral("red ") + t : t;
}

// The load and its return path: everything drawn before the first amplifier.
QStringList loadStrokes(const soa::SupplySchematic &s)
{
    QStringList out;
    for (const soa::SchStroke &st : s.strokes) {
        // Relies on the layout emitting the load's strokes before the first amplifier; a layout
        // with nothing before its PA yields an empty list, as in the "no load kind" row.
        if (st.kind == soa::SchPrimitive::PA) break;
        out << strokeText(st);
    }
    return out;
}

// Keeps the layout's emission order, so comparing with a list also checks the order in which
// strokes of that kind were drawn.
QStringList strokesOf(const soa::SupplySchematic &s, soa::SchPrimitive kind)
{
    QStringList out;
    for (const soa::SchStroke &st : s.strokes)
        if (st.kind == kind) out << strokeText(st);
    return out;
}

// Returns the first label with the role, or nullptr when the layout made none; tests that
// dereference the result without a check assume the label exists.
const soa::SchLabel *label(const soa::SupplySchematic &s, L role)
{
    for (const soa::SchLabel &l : s.labels)
        if (l.role == role) return &l;
    return nullptr;
}

// The load is found by its caption "LOAD"; nullptr if absent, which loads() verifies before
// reading its position.
const soa::SchText *loadText(const soa::SupplySchematic &s)
{
    for (const soa::SchText &t : s.texts)
        if (t.text == QLatin1String("LOAD")) return &t;
    return nullptr;
}

// The common fixture: part LX30A with the given series element values; every other field keeps the
// Input defaults, which oneAmplifierWindowAndLabels shows give supplies of 50 and -50 and one
// amplifier.
Input seriesLoad(double R, double Lh, double C)
{
    Input in;
    in.partName = QStringLiteral("LX30A");
    in.load = Load::Series;
    in.R = R;
    in.L = Lh;
    in.C = C;
    return in;
}

// Same values as seriesLoad; only the load kind changes.
Input parallelLoad(double R, double Lh, double C)
{
    Input in = seriesLoad(R, Lh, C);
    in.load = Load::Parallel;
    return in;
}

} // namespace

// Needed so Input can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(soa::SupplySchematicInput)

class TestSupplySchematic : public QObject
{
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
    void oneAmplifierWindowAndLabels();
    void threeAmplifiers();
    void bridgeSupplies_data();
    void bridgeSupplies();
    void boostPins_data();
    void boostPins();
    void badParallelCount();
    // Each row of every test gets its window state prepared and released around it, and the shared
    // windows are dropped once at the end.
    void init() { windows.beforeRow(); }
    void cleanup() { windows.afterRow(); }
    void cleanupTestCase() { windows.drop(); }
    void labelsStandClear_data();
    void labelsStandClear();

private:
    // One window per font and screen, each row starting it afresh from its first design.
    sharedwindow::Windows windows;
};

// Each row gives the load's strokes, the anchor of the "LOAD" text and the right edge. In every
// row the text sits midway between 1000 and the load's last x, and xMax is that last x plus 1500:
// for "series 1k" the ground lead is at 1800, so LOAD is at (1000 + 1800) / 2 = 1400 and xMax is
// 3300.
void TestSupplySchematic::loads_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<QStringList>("strokes");
    QTest::addColumn<QPointF>("loadAt");
    QTest::addColumn<double>("xMax");

    QTest::newRow("series 1k, L and C short")
        << seriesLoad(1000, 0, inf)
        << QStringList{"Whor 1000 0 200", "Rhor 1200 0", "Whor 1600 0 200", "Wver 1800 0 200",
                       "G 1800 -200"}
        << QPointF(1400, 300) << 3300.0;
    // An open resistor draws nothing in its place: the first wire ends at 1200 and the return lead
    // starts at 1600, so the 400 the resistor would take stays empty.
    QTest::newRow("series R open leaves a gap")
        << seriesLoad(inf, 0, inf)
        << QStringList{"Whor 1000 0 200", "Wver 1600 0 200", "G 1600 -200"} << QPointF(1300, 300)
        << 3100.0;
    // Each element takes 400 and is joined by 200-long wires, so R, L and C run from 1000 to the
    // return lead at 3000, and xMax is 3000 + 1500.
    QTest::newRow("series R, L, C")
        << seriesLoad(10, 1e-3, 1e-6)
        << QStringList{"Whor 1000 0 200", "Rhor 1200 0",     "Whor 1600 0 200",
                       "Lhor 1800 0",     "Whor 2200 0 200", "Chor 2400 0",
                       "Whor 2800 0 200", "Wver 3000 0 200", "G 3000 -200"}
        << QPointF(2000, 300) << 4500.0;
    // L of 0 is shorted and dropped, while the open C keeps its 400-wide gap from 1800 to the
    // return lead at 2200.
    QTest::newRow("series C open (0 F) leaves a gap")
        << seriesLoad(10, 0, 0)
        << QStringList{"Whor 1000 0 200", "Rhor 1200 0", "Whor 1600 0 200", "Wver 2200 0 200",
                       "G 2200 -200"}
        << QPointF(1600, 300) << 3700.0;
    // Parallel branches stand in rows at y 0, -600 and -1200; a shorted element becomes a red
    // 400-long wire, and the open L (infinite) and open C (0 F) rows are left out entirely.
    QTest::newRow("parallel R short: red wire in the top row")
        << parallelLoad(0, inf, 0)
        << QStringList{"Whor 1000 0 200",     "Whor 1200 0 200", "Whor 1800 0 200",
                       "red Whor 1400 0 400", "Whor 2000 0 200", "Wver 2200 0 200",
                       "G 2200 -200"}
        << QPointF(1600, 300) << 3700.0;
    // With R open and C open, the only remaining branch takes the top row at y 0 instead of -600.
    QTest::newRow("parallel R open: the inductor row moves up")
        << parallelLoad(inf, 1e-3, 0)
        << QStringList{"Whor 1000 0 200", "Whor 1200 0 200", "Whor 1800 0 200", "Lhor 1400 0",
                       "Whor 2000 0 200", "Wver 2200 0 200", "G 2200 -200"}
        << QPointF(1600, 300) << 3700.0;
    // The lower branches are tied to the top row by vertical wires at x 1200 and 2000, each 600
    // down.
    QTest::newRow("parallel R, L, C in three rows")
        << parallelLoad(10, 1e-3, 1e-6)
        << QStringList{"Whor 1000 0 200",      "Whor 1200 0 200",     "Whor 1800 0 200",
                       "Rhor 1400 0",          "Whor 1200 -600 200",  "Whor 1800 -600 200",
                       "Wver 1200 -600 -600",  "Wver 2000 -600 -600", "Lhor 1400 -600",
                       "Whor 1200 -1200 200",  "Whor 1800 -1200 200", "Wver 1200 -1200 -600",
                       "Wver 2000 -1200 -600", "Chor 1400 -1200",     "Whor 2000 0 200",
                       "Wver 2200 0 200",      "G 2200 -200"}
        << QPointF(1600, 300) << 3700.0;
    // L of 0 and C infinite are both shorts, drawn red in the second and third rows while R stays
    // in the first.
    QTest::newRow("parallel L and C shorted: red wires") << parallelLoad(10, 0, inf)
                                                         << QStringList{"Whor 1000 0 200",
                                                                        "Whor 1200 0 200",
                                                                        "Whor 1800 0 200",
                                                                        "Rhor 1400 0",
                                                                        "Whor 1200 -600 200",
                                                                        "Whor 1800 -600 200",
                                                                        "Wver 1200 -600 -600",
                                                                        "Wver 2000 -600 -600",
                                                                        "red Whor 1400 -600 400",
                                                                        "Whor 1200 -1200 200",
                                                                        "Whor 1800 -1200 200",
                                                                        "Wver 1200 -1200 -600",
                                                                        "Wver 2000 -1200 -600",
                                                                        "red Whor 1400 -1200 400",
                                                                        "Whor 2000 0 200",
                                                                        "Wver 2200 0 200",
                                                                        "G 2200 -200"}
                                                         << QPointF(1600, 300) << 3700.0;

    Input motor = seriesLoad(10, 0, inf);
    motor.load = Load::DcMotor;
    QTest::newRow("DC motor") << motor
                              << QStringList{"Whor 1000 0 200",      "Wver 1200 200 400",
                                             "Whor 1200 200 180",    "Whor 1200 -200 180",
                                             "Jhor 1600 0 300",      "Jhor 1600 0 -300",
                                             "Whor 2000 200 -180",   "Whor 2000 -200 -180",
                                             "Wver 2000 200 400",    "Whor 2000 0 200",
                                             "Wver 1500 100 200",    "Wdia 1500 100 1600 0",
                                             "Wdia 1700 100 1600 0", "Wver 1700 100 200",
                                             "Wver 2200 0 200",      "G 2200 -200"}
                              << QPointF(1600, 380) << 3700.0; // above the circle's top at 300

    // Without a load the text still sits at the start x 1000, and xMax is 1000 + 1500.
    Input none = seriesLoad(10, 0, inf);
    none.load = Load::None;
    QTest::newRow("no load kind: nothing, no ground")
        << none << QStringList{} << QPointF(1000, 300) << 2500.0;
}

// The left edge and the vertical extent are the same for every load with one amplifier; only xMax
// follows the load.
void TestSupplySchematic::loads()
{
    QFETCH(Input, in);
    QFETCH(QStringList, strokes);
    QFETCH(QPointF, loadAt);
    QFETCH(double, xMax);
    const soa::SupplySchematic s = soa::layoutSupplySchematic(in);
    QCOMPARE(loadStrokes(s), strokes);
    QVERIFY(loadText(s));
    QCOMPARE(loadText(s)->pos, loadAt);
    QCOMPARE(loadText(s)->align, Qt::AlignBottom | Qt::AlignHCenter);
    QCOMPARE(s.xMin, -1500.0);
    QCOMPARE(s.xMax, xMax);
    QCOMPARE(s.yMin, -1600.0);
    QCOMPARE(s.yMax, 1600.0);
}

void TestSupplySchematic::oneAmplifierWindowAndLabels()
{
    const soa::SupplySchematic s = soa::layoutSupplySchematic(seriesLoad(1000, 0, inf));
    QCOMPARE(strokesOf(s, soa::SchPrimitive::PA), QStringList{"PA 0 0"});
    QVERIFY(strokesOf(s, soa::SchPrimitive::PAR).isEmpty());
    // The bottom alignment puts +V_S above its point and the top alignment puts -V_S below its
    // point, each away from the amplifier.
    QCOMPARE(s.labels.size(), 2); // the two supplies, no boost, no R_CS
    const soa::SchLabel *pos = label(s, L::PosSupply);
    const soa::SchLabel *neg = label(s, L::NegSupply);
    QVERIFY(pos && neg);
    QCOMPARE(pos->caption, QStringLiteral("+V_S ="));
    QCOMPARE(pos->value, QStringLiteral("50"));
    QCOMPARE(pos->unit, QStringLiteral("V"));
    QCOMPARE(pos->pos, QPointF(500, 1000));
    QCOMPARE(pos->align, Qt::AlignBottom | Qt::AlignHCenter);
    QCOMPARE(neg->caption, QStringLiteral("-V_S ="));
    QCOMPARE(neg->value, QStringLiteral("-50"));
    QCOMPARE(neg->pos, QPointF(500, -1000));
    QCOMPARE(neg->align, Qt::AlignTop | Qt::AlignHCenter);
    // The supply pins: a lead up from the amplifier and a bar at its end.
    const QStringList wires = strokesOf(s, soa::SchPrimitive::Wver);
    // The positive and negative pins start at y 250 and -250 with lengths of opposite sign,
    // mirrored about the amplifier's axis.
    QVERIFY(wires.contains("Wver 500 250 -650"));
    QVERIFY(wires.contains("Wver 500 -250 650"));
    // The part's name sits in the amplifier.
    QCOMPARE(s.texts.first().text, QStringLiteral("LX30A"));
    QCOMPARE(s.texts.first().pos, QPointF(350, 0));
    QCOMPARE(s.texts.first().align, Qt::Alignment(Qt::AlignCenter));
}

// Amplifiers stack 1200 apart downward. The lowest row sets yL to -2400, which moves the negative
// supply label to yL - 1000 = -3400 and yMin to yL - 1600 = -4000, as with one amplifier, where yL
// 0 gives -1000 and -1600.
void TestSupplySchematic::threeAmplifiers()
{
    Input in = seriesLoad(1000, 0, inf);
    in.parallel = 3;
    in.rCS = QStringLiteral("0.1");
    const soa::SupplySchematic s = soa::layoutSupplySchematic(in);
    QCOMPARE(strokesOf(s, soa::SchPrimitive::PA),
             QStringList({"PA 0 0", "PA 0 -1200", "PA 0 -2400"}));
    // Each row has its current-sharing resistor; rows below the first join the output node.
    QCOMPARE(strokesOf(s, soa::SchPrimitive::Rhor),
             QStringList({"Rhor 2000 0", "Rhor 1200 0", "Rhor 1200 -1200", "Rhor 1200 -2400"}));
    // Rows below the first are tied up to the shared output node at x 1800 by 1200-long verticals.
    const QStringList wires = strokesOf(s, soa::SchPrimitive::Wver);
    QVERIFY(wires.contains("Wver 1800 -1200 -1200"));
    QVERIFY(wires.contains("Wver 1800 -2400 -1200"));
    // One R_CS label, on the top row.
    int rcsLabels = 0;
    // A bool adds 1 for a match, so this counts the R_CS labels.
    for (const soa::SchLabel &l : s.labels)
        rcsLabels += l.role == L::RCS;
    QCOMPARE(rcsLabels, 1);
    const soa::SchLabel *rcs = label(s, L::RCS);
    QCOMPARE(rcs->caption, QStringLiteral("R_CS"));
    QCOMPARE(rcs->value, QStringLiteral("0.1"));
    QCOMPARE(rcs->unit, QString::fromUtf8("Ω"));
    QCOMPARE(rcs->pos, QPointF(1400, 300));
    QCOMPARE(label(s, L::NegSupply)->pos, QPointF(500, -3400));
    QCOMPARE(s.yL, -2400.0);
    QCOMPARE(s.yMin, -4000.0);
    // The load starts at the output node 1800: "LOAD" over (x + 1800) / 2.
    QCOMPARE(loadText(s)->pos, QPointF((2600 + 1800) / 2.0, 300));
    // With R_CS rows the load ends at 2600, so xMax is 2600 + 1500.
    QCOMPARE(s.xMax, 4100.0);
}

// The second amplifier's supply labels: with "same" they copy the first pair; with "unipolar" they
// are the first pair swapped and negated (60 and -40 give 40 and -60, while a symmetric 50 and -50
// stays as it is); with neither they are absent.
void TestSupplySchematic::bridgeSupplies_data()
{
    QTest::addColumn<bool>("unipolar");
    QTest::addColumn<bool>("same");
    QTest::addColumn<QString>("vsPos");
    QTest::addColumn<QString>("vsNeg");
    QTest::addColumn<QString>("pos2");
    QTest::addColumn<QString>("neg2");

    QTest::newRow("unipolar 50/-50") << true << false << "50"
                                     << "-50"
                                     << "50"
                                     << "-50";
    QTest::newRow("same supplies") << false << true << "60"
                                   << "-40"
                                   << "60"
                                   << "-40";
    QTest::newRow("unipolar 60/-40") << true << false << "60"
                                     << "-40"
                                     << "40"
                                     << "-60";
    QTest::newRow("neither: no second labels") << false << false << "60"
                                               << "-40"
                                               << ""
                                               << "";
}

// A bridge ends at the mirrored amplifier instead of ground: xR is 2800, xMax is xR + 1500 = 4300,
// and the second part name is the second text, at 2450.
void TestSupplySchematic::bridgeSupplies()
{
    QFETCH(bool, unipolar);
    QFETCH(bool, same);
    QFETCH(QString, vsPos);
    QFETCH(QString, vsNeg);
    QFETCH(QString, pos2);
    QFETCH(QString, neg2);
    Input in = seriesLoad(1000, 0, inf);
    in.bridge = true;
    in.bridgeUnipolar = unipolar;
    in.bridgeSame = same;
    in.vsPos = vsPos;
    in.vsNeg = vsNeg;
    const soa::SupplySchematic s = soa::layoutSupplySchematic(in);
    // The load ends at 1800; the mirrored amplifier's back edge is 1000 further.
    QCOMPARE(s.xR, 2800.0);
    QCOMPARE(strokesOf(s, soa::SchPrimitive::PAR), QStringList{"PAR 2800 0"});
    QVERIFY(strokesOf(s, soa::SchPrimitive::G).isEmpty());
    QCOMPARE(s.texts.at(1).text, QStringLiteral("LX30A"));
    QCOMPARE(s.texts.at(1).pos, QPointF(2450, 0));
    QCOMPARE(loadText(s)->pos, QPointF(1400, 300));
    QCOMPARE(s.xMax, 4300.0);

    const soa::SchLabel *p2 = label(s, L::PosSupply2);
    const soa::SchLabel *n2 = label(s, L::NegSupply2);
    // An empty expected value marks the row in which no second labels may exist, and the row ends
    // there.
    if (pos2.isEmpty()) {
        QVERIFY(!p2 && !n2);
        return;
    }
    QVERIFY(p2 && n2);
    QCOMPARE(p2->value, pos2);
    QCOMPARE(n2->value, neg2);
    QCOMPARE(p2->pos, QPointF(2300, 1000));
    QCOMPARE(n2->pos, QPointF(2300, -1000));
}

// hops counts the Jhor strokes: tied boost pins give one hop per boost label (2, or 4 in a
// bridge), while separate boost supplies give labels but no hops.
void TestSupplySchematic::boostPins_data()
{
    QTest::addColumn<int>("boostOptions");
    QTest::addColumn<bool>("boostSup");
    QTest::addColumn<bool>("bridge");
    QTest::addColumn<int>("boostLabels");
    QTest::addColumn<int>("hops");

    QTest::newRow("no boost options") << 0 << false << false << 0 << 0;
    QTest::newRow("boost pins tied to the supplies") << 1 << false << false << 2 << 2;
    QTest::newRow("boost supplies in use") << 1 << true << false << 2 << 0;
    QTest::newRow("bridge, tied") << 1 << false << true << 4 << 4;
    QTest::newRow("bridge, no boost options") << 0 << false << true << 0 << 0;
}

void TestSupplySchematic::boostPins()
{
    QFETCH(int, boostOptions);
    QFETCH(bool, boostSup);
    QFETCH(bool, bridge);
    QFETCH(int, boostLabels);
    QFETCH(int, hops);
    Input in = seriesLoad(1000, 0, inf);
    in.boostOptions = boostOptions;
    in.boostSup = boostSup;
    in.bridge = bridge;
    // bridgeSame is set together with bridge so the bridge rows draw second supplies and, with
    // options, second boost labels.
    in.bridgeSame = bridge;
    in.vbPos = QStringLiteral("60");
    in.vbNeg = QStringLiteral("-60");
    const soa::SupplySchematic s = soa::layoutSupplySchematic(in);
    int count = 0;
    for (const soa::SchLabel &l : s.labels)
        count += l.role == L::PosBoost || l.role == L::NegBoost || l.role == L::PosBoost2 ||
                 l.role == L::NegBoost2;
    QCOMPARE(count, boostLabels);
    QCOMPARE(strokesOf(s, soa::SchPrimitive::Jhor).size(), hops);
    // The boost labels are dereferenced without a null check here; the label count compared above
    // already holds for these rows.
    if (boostOptions > 0) {
        QCOMPARE(label(s, L::PosBoost)->caption, QStringLiteral("+V_B ="));
        QCOMPARE(label(s, L::PosBoost)->value, QStringLiteral("60"));
        // Left of their pins' bars (50 to 150), away from the supplies' values above theirs.
        QCOMPARE(label(s, L::PosBoost)->pos, QPointF(-20, 900));
        QCOMPARE(label(s, L::PosBoost)->align, Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(label(s, L::NegBoost)->caption, QStringLiteral("-V_B ="));
        QCOMPARE(label(s, L::NegBoost)->pos, QPointF(-20, -900));
        if (bridge) {
            // The mirrored amplifier's stand right of its bars.
            QCOMPARE(label(s, L::PosBoost2)->pos, QPointF(s.xR + 20, 900));
            QCOMPARE(label(s, L::PosBoost2)->align, Qt::AlignLeft | Qt::AlignVCenter);
            QCOMPARE(label(s, L::NegBoost2)->pos, QPointF(s.xR + 20, -900));
        }
    }
    // The first hop in emission order is at (300, 600) with length 50.
    if (hops > 0)
        QCOMPARE(strokesOf(s, soa::SchPrimitive::Jhor).first(), QStringLiteral("Jhor 300 600 50"));
}

void TestSupplySchematic::badParallelCount()
{
    // A count that is no number reads 0: still one amplifier, not an empty drawing.
    Input in = seriesLoad(1000, 0, inf);
    in.parallel = 0;
    const soa::SupplySchematic s = soa::layoutSupplySchematic(in);
    QCOMPARE(strokesOf(s, soa::SchPrimitive::PA), QStringList{"PA 0 0"});
    // yL stays 0, as for a single amplifier.
    QCOMPARE(s.yL, 0.0);
}

// Four screen setups, each with 3 examples and 7 part settings, make 40 rows.
void TestSupplySchematic::labelsStandClear_data()
{
    QTest::addColumn<int>("example"); // 0: the home page's button and the part below
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("bridge");
    QTest::addColumn<bool>("boostSupplies");
    QTest::addColumn<int>("parallel");
    QTest::addColumn<QString>("load"); // empty: the page's own
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("size");
    // An empty size: the smallest window the page allows.
    const QList<QPair<int, QSize>> screens = {
        {10, QSize(1366, 720)}, {12, QSize(1536, 864)}, {10, QSize(1920, 1080)}, {10, QSize()}};
    for (const auto &screen : screens) {
        // The row name ends with the font size and either the screen size or "smallest window".
        const QString at = screen.second.isEmpty()
                               ? QStringLiteral(", %1 pt, smallest window").arg(screen.first)
                               : QStringLiteral(", %1 pt, %2x%3")
                                     .arg(screen.first)
                                     .arg(screen.second.width())
                                     .arg(screen.second.height());
        // newRow copies the name while the text it comes from still stands.
        const auto row = [&](const QString &name) -> QTestData & {
            return QTest::newRow(qPrintable(name + at));
        };
        for (int n : {49, 64, 65})
            row(QStringLiteral("example %1").arg(n))
                << n << QString() << false << false << 1 << QString() << screen.first
                << screen.second;
        // load is "" for the page's own load, "RLC" or "motor", matched by labelsStandClear.
        struct Setting
        {
            const char *name;
            bool bridge, boost;
            int parallel;
            const char *load;
        };
        for (const Setting &c :
             {Setting{"KW321", false, false, 1, ""},
              Setting{"KW321, boost supplies", false, true, 1, ""},
              Setting{"KW321, bridge", true, false, 1, ""},
              Setting{"KW321, bridge, boost supplies", true, true, 1, ""},
              Setting{"KW321, bridge, boost supplies, 3 in parallel", true, true, 3, ""},
              Setting{"KW321, 3 in parallel, parallel R-L-C", false, true, 3, "RLC"},
              Setting{"KW321, bridge, boost supplies, DC motor", true, true, 1, "motor"}})
            row(QLatin1String(c.name))
                << 0 << "KW321" << c.bridge << c.boost << c.parallel << QString(c.load)
                << screen.first << screen.second;
    }
}

// Reached as the user does, each value of the supply schematic stands clear of every other text
// and of the drawing; in a bridge the second amplifier's negative supply reads whole, its minus
// included, apart from the boost value beside it.
void TestSupplySchematic::labelsStandClear()
{
    QFETCH(int, example);
    QFETCH(QString, part);
    QFETCH(bool, bridge);
    QFETCH(bool, boostSupplies);
    QFETCH(int, parallel);
    QFETCH(QString, load);
    QFETCH(int, points);
    QFETCH(QSize, size);
    // Windows are keyed by font size and screen size; the lambda builds the window through
    // schematicwindow::windowAt for that pair.
    Window &w = windows.at({points, size}, [&] { return schematicwindow::windowAt(points, size); });
    // A nonzero example is reached through schematicwindow::nextToExample; otherwise the SOA page
    // is set up through its controls as a user would.
    if (example) {
        schematicwindow::nextToExample(w, example);
    } else {
        w.ui->SOAbutton->click();
        w.ui->AmpSelecterSOA->setCurrentText(part);
        w.ui->NumParallel->setValue(parallel);
        // The box is only ever checked, never cleared, which relies on each row starting from the
        // window's first design.
        if (bridge) w.ui->BridgeCheckBox->setChecked(true);
        if (load == QLatin1String("motor")) {
            w.ui->loadTypeBox->setCurrentText(QStringLiteral("DC Motor"));
        } else if (load == QLatin1String("RLC")) {
            w.ui->SOA_parallel->click();
            w.ui->SOA_Rload->setText(QStringLiteral("8"));
            w.ui->SOA_Lload->setText(QStringLiteral("1m"));
            w.ui->SOA_Cload->setText(QStringLiteral("1u"));
        }
        // The boost supplies are set on the page object's fields, and refreshSOA is called last,
        // after every setting above.
        if (boostSupplies) {
            w.findChild<SOAPage *>()->boostSup = true;
            w.findChild<SOAPage *>()->SOAVb_pos = QStringLiteral("60");
            w.findChild<SOAPage *>()->SOAVb_neg = QStringLiteral("-60");
        }
        w.findChild<SOAPage *>()->refreshSOA();
    }
    // Whichever path was taken, the window must end on page index 2, the page whose plot is
    // checked below.
    QCOMPARE(w.ui->Page->currentIndex(), 2);
    QCustomPlot *plot = w.ui->SOAsch;
    // With no screen size the plot's tab is shown and the window is shrunk to its minimum before
    // checking; otherwise the window must keep exactly the screen's size.
    if (size.isEmpty()) {
        schematicwindow::showTabOf(plot);
        w.resize(1, 1); // the window keeps its minimum size
        windowtest::settle();
    }
    else
        QCOMPARE(w.size(), size); // the schematic's room takes none beyond the screen
    // Only the number of faults goes into the failure message.
    const QStringList faults = schematicwindow::schematicFaults(plot);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
    // The smallest text drawn must be at least 7 points; the 1e-9 allows for floating-point
    // rounding.
    QVERIFY(plotcheck::smallestPoints(plot) >= 7 - 1e-9);

    // SOAschLabels is indexed by the label role's integer value; the second negative supply must
    // keep its leading minus and its glyphs must not overlap the boost value next to it.
    if (bridge && boostSupplies) {
        QCPItemText *supply = w.findChild<SOAPage *>()->SOAschLabels[int(L::NegSupply2)];
        QCPItemText *boost = w.findChild<SOAPage *>()->SOAschLabels[int(L::NegBoost2)];
        QVERIFY(supply && boost);
        QVERIFY2(supply->text().startsWith(QStringLiteral("-V_S =")), qPrintable(supply->text()));
        QVERIFY(!schemgeom::glyphBox(supply).intersects(schemgeom::glyphBox(boost)));
    }
}

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestSupplySchematic)
#include "tst_supplyschematic.moc"
