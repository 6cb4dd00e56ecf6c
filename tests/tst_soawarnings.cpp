// Power and supply warnings of the SOA page: exact note texts, their order, and the results
// they mark red.
#include "catalog/amp.h"
#include "soa/soawarnings.h"

#include <QTest>

namespace {

// Pd_max 125 W, Tc_max 125 °C, Tj_max 150 °C, Vss_max 100 V, Vss_min 20 V.
amp makePart()
{
    // Each column is fed through a CellCursor into readColumn, one column at a time, so the part
    // is built the same way it is read from the catalog.
    const QList<QPair<QString, QStringList>> columns = {
        {"ampName", {"TST1"}}, {"Vss_max", {"100"}}, {"Vss_min", {"20"}}, {"channels", {"1"}},
        {"Pd_max", {"125"}},   {"Tc_max", {"125"}},  {"Tj_max", {"150"}},
    };
    amp part;
    for (const auto &column : columns) {
        catalog::CellCursor cells(column.second);
        part.readColumn(column.first, cells);
    }
    return part;
}

QStringList texts(const QVector<soa::SoaNote> &notes)
{
    // Flattens the notes into their texts, adding a marker after each note that is not red so one
    // list comparison checks both text and colour.
    QStringList out;
    for (const soa::SoaNote &n : notes) {
        out << n.text;
        if (!n.red) out << QStringLiteral("(not red)");
    }
    return out;
}

// Exact text of the note for an output voltage beyond the supplies; several rows below expect it.
const QString kSupply = QStringLiteral("!!! V_out May Not Exceed Supply !!!");

} // namespace

class TestSoaWarnings : public QObject
{
    Q_OBJECT

private slots:
    void labelNumbers_data();
    void labelNumbers();
    void power_data();
    void power();
    void supplies_data();
    void supplies();
};

void TestSoaWarnings::labelNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Text that is a whole number converts to that number, including negatives and exponent form.
    QTest::newRow("number2String text") << "12.3" << 12.3;
    QTest::newRow("negative heatsink") << "-1.25" << -1.25;
    QTest::newRow("large") << "1e+07" << 1e7;
    // Any text that is not a number as a whole gives 0; the leading "1" of the foil text is not
    // picked up.
    QTest::newRow("none") << "none" << 0.0;
    QTest::newRow("foil text") << "1 square inch foil" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestSoaWarnings::labelNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(soa::resultLabelNumber(text), value);
}

void TestSoaWarnings::power_data()
{
    QTest::addColumn<double>("Pd");
    QTest::addColumn<double>("Tc");
    QTest::addColumn<double>("Tj");
    QTest::addColumn<double>("Rhs");
    QTest::addColumn<double>("TcMax");
    QTest::addColumn<double>("ambient");
    // Expected red results, written in the fixed letter order the test builds at the end of power.
    QTest::addColumn<QString>("redLabels"); // P(d) H(eatsink) C(ase) M(ax case) J(unction)
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("all within") << 50.0 << 80.0 << 100.0 << 2.0 << 100.0 << 25.0 << ""
                                << QStringList{};
    // A heatsink value of 0, as parsed from "none", is not marked.
    QTest::newRow("heatsink label holds none")
        << 50.0 << 80.0 << 100.0 << 0.0 << 100.0 << 25.0 << "" << QStringList{};
    // Only a negative heatsink value is marked, with its own note.
    QTest::newRow("negative heatsink")
        << 50.0 << 80.0 << 100.0 << -1.5 << 100.0 << 25.0 << "H"
        << QStringList{"!!! Heatsink Requirements Unreasonable !!! "};
    // A maximum case temperature of 60 below an ambient of 70 is marked red but adds no note.
    QTest::newRow("ambient above suggested case: no note")
        << 50.0 << 80.0 << 100.0 << 2.0 << 60.0 << 70.0 << "M" << QStringList{};
    // Values equal to the part's limits of 125 W, 125 °C and 150 °C pass; only values above them
    // are marked.
    QTest::newRow("limits themselves are allowed")
        << 125.0 << 125.0 << 150.0 << 0.0 << 25.0 << 25.0 << "" << QStringList{};
    QTest::newRow("everything over, in page order")
        << 130.0 << 130.0 << 160.0 << -0.5 << 20.0 << 30.0 << "PHCMJ"
        << QStringList{
               "!!! Heatsink Requirements Unreasonable !!! ", "!!! Case Temperature too High !!! ",
               "!!! Junction Temperature too High !!! ", "!!! Power Dissipation too High !!! "};
    QTest::newRow("junction only") << 50.0 << 100.0 << 151.0 << 1.0 << 110.0 << 25.0 << "J"
                                   << QStringList{"!!! Junction Temperature too High !!! "};
}

void TestSoaWarnings::power()
{
    QFETCH(double, Pd);
    QFETCH(double, Tc);
    QFETCH(double, Tj);
    QFETCH(double, Rhs);
    QFETCH(double, TcMax);
    QFETCH(double, ambient);
    QFETCH(QString, redLabels);
    QFETCH(QStringList, notes);
    // The aggregate fields are filled in declaration order: Pd, Tc, Tj, Rhs, TcMax, ambient.
    const soa::PowerWarnings w =
        soa::powerWarnings(soa::PowerWarningInput{Pd, Tc, Tj, Rhs, TcMax, ambient}, makePart());
    QString red;
    if (w.pdRed) red += 'P';
    if (w.heatsinkRed) red += 'H';
    if (w.tcRed) red += 'C';
    if (w.tcMaxRed) red += 'M';
    if (w.tjRed) red += 'J';
    QCOMPARE(red, redLabels);
    QCOMPARE(texts(w.notes), notes);
}

void TestSoaWarnings::supplies_data()
{
    QTest::addColumn<double>("vsPos");
    QTest::addColumn<double>("vsNeg");
    // Mapped below onto the two flags bridgeSame and bridgeInverted, so at most one of them is
    // true.
    QTest::addColumn<int>("bridge"); // 0 none, 1 same supplies, 2 inverted supplies
    QTest::addColumn<double>("maxVout");
    QTest::addColumn<double>("minVout");
    QTest::addColumn<bool>("dcMotor");
    QTest::addColumn<double>("maxOut");
    QTest::addColumn<double>("minOut");
    QTest::addColumn<bool>("suppliesRed");
    QTest::addColumn<QStringList>("notes");

    // A span of 50 - (-50) = 100 V equals Vss_max, which is allowed.
    QTest::newRow("defaults") << 50.0 << -50.0 << 0 << 40.0 << -40.0 << false << 40.0 << -40.0
                              << false << QStringList{};
    // A span of 120 V exceeds 100 V; it is well above Vss_min, so only the "too High" note
    // appears.
    QTest::newRow("span too high, not too low")
        << 60.0 << -60.0 << 0 << 40.0 << -40.0 << false << 40.0 << -40.0 << true
        << QStringList{"!!! Total Supply Voltage too High !!!"};
    // Span -30 V is also below Vss_min: the first failing check wins. No output voltage
    // fits between crossed supplies.
    QTest::newRow("negative above positive")
        << 0.0 << 30.0 << 0 << 0.0 << 0.0 << false << 0.0 << 0.0 << true
        << QStringList{"!!! Vs_neg may not exceed Vs_pos !!!", kSupply};
    // A span of 10 V is below Vss_min of 20 V.
    QTest::newRow("span too low") << 5.0 << -5.0 << 0 << 4.0 << -4.0 << false << 4.0 << -4.0 << true
                                  << QStringList{"!!! Total Supply Voltage too Low !!!"};
    QTest::newRow("sine of 40 on 30 V supplies: both extremes over, one note")
        << 30.0 << -30.0 << 0 << 40.0 << -40.0 << false << 40.0 << -40.0 << false
        << QStringList{kSupply};
    QTest::newRow("only the maximum over") << 30.0 << -30.0 << 0 << 40.0 << -20.0 << false << 40.0
                                           << -20.0 << false << QStringList{kSupply};
    // With the same supplies bridged, the limit is the span 100 - 0 = 100 V, so 90 V passes and
    // 110 V fails.
    QTest::newRow("bridge, same supplies, within span")
        << 100.0 << 0.0 << 1 << 90.0 << -90.0 << false << 90.0 << -90.0 << false << QStringList{};
    QTest::newRow("bridge, same supplies, beyond span")
        << 100.0 << 0.0 << 1 << 110.0 << -90.0 << false << 110.0 << -90.0 << false
        << QStringList{"!!! V_out May Not Exceed Vs_pos - Vs_neg !!!"};
    // With inverted supplies bridged, the limit is 2 · 40 = 80 V, so 75 V passes and 85 V fails.
    QTest::newRow("bridge, inverted supplies, within twice")
        << 40.0 << -40.0 << 2 << 75.0 << -75.0 << false << 75.0 << -75.0 << false << QStringList{};
    QTest::newRow("bridge, inverted supplies, beyond twice")
        << 40.0 << -40.0 << 2 << 85.0 << -85.0 << false << 85.0 << -85.0 << false
        << QStringList{"!!! V_out May Not Exceed 2 * Supply !!!"};
    // maxOut -10 below minOut 10 gives the range note; the DC-motor row below shows the same range
    // passing.
    QTest::newRow("range upside down")
        << 50.0 << -50.0 << 0 << 10.0 << -10.0 << false << -10.0 << 10.0 << false
        << QStringList{"!!! V_out min May Not Exceed V_out max !!!"};
    QTest::newRow("range not checked for a DC motor")
        << 50.0 << -50.0 << 0 << 10.0 << -10.0 << true << -10.0 << 10.0 << false << QStringList{};
    // With several failures, the notes come in order: supply span, output beyond supply, then
    // output range.
    QTest::newRow("supply note comes first")
        << 60.0 << -60.0 << 0 << 70.0 << -40.0 << false << 40.0 << 45.0 << true
        << QStringList{"!!! Total Supply Voltage too High !!!", kSupply,
                       "!!! V_out min May Not Exceed V_out max !!!"};
}

void TestSoaWarnings::supplies()
{
    QFETCH(double, vsPos);
    QFETCH(double, vsNeg);
    QFETCH(int, bridge);
    QFETCH(double, maxVout);
    QFETCH(double, minVout);
    QFETCH(bool, dcMotor);
    QFETCH(double, maxOut);
    QFETCH(double, minOut);
    QFETCH(bool, suppliesRed);
    QFETCH(QStringList, notes);
    soa::SupplyWarningInput in;
    in.vsPos = vsPos;
    in.vsNeg = vsNeg;
    in.bridgeSame = bridge == 1;
    in.bridgeInverted = bridge == 2;
    in.maxVout = maxVout;
    in.minVout = minVout;
    in.dcMotor = dcMotor;
    in.maxOut = maxOut;
    in.minOut = minOut;
    // The same test part supplies the Vss_max and Vss_min limits used in every row.
    const soa::SupplyWarnings w = soa::supplyWarnings(in, makePart());
    QCOMPARE(w.suppliesRed, suppliesRed);
    QCOMPARE(texts(w.notes), notes);
}

QTEST_GUILESS_MAIN(TestSoaWarnings)
#include "tst_soawarnings.moc"
