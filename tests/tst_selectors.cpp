// The product selector engines: linear and switching selection (fits, close matches, bridge
// and parallel solutions, their prices), the heatsink filter with its units, the thermal
// resistance against flow with the required flow, and the product summary tables. Every
// catalog here is a small table written by the test, so that each row shows one case.
#include "catalog/amp.h"
#include "catalog/heatsink.h"
#include "catalog/packagestyle.h"
#include "catalog/pwm.h"
#include "selectors/catalogrows.h"
#include "selectors/heatsinkflow.h"
#include "selectors/heatsinkselector.h"
#include "selectors/linearselector.h"
#include "selectors/pwmselector.h"
#include "selectors/summarytables.h"
#include "values/engvalues.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace selectors;

namespace {

// Writes a tab-separated table (header first) into the test's folder and returns its path.
QString writeTable(const QString &name, const QStringList &lines)
{
    // One folder is shared by every call and lives until the program exits, so a name written
    // twice is simply overwritten. Each fixture is read back right after it is written, before the
    // next call with that name.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    // qFatal ends the whole test run, so a fixture that cannot be written never yields a half-read
    // catalog.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write fixture");
    // Lines are joined with '\n' and no newline follows the last row. toLatin1 keeps only Latin-1
    // text, so the µ in slew-rate units is never written into a fixture. The QFile is closed when
    // the function returns, so the data is on disk before the caller's reader opens the path.
    file.write(lines.join(QLatin1Char('\n')).toLatin1());
    return path;
}

// One row of the linear table. The fixtures fill it by brace initialisation in field order (name,
// vss, iCont, channels, slewRate, price, then the headroom terms). Reordering the fields would
// silently change every row. For example, {"CURVE", 100, 1, 1, 20, 9, 2, 1, 0.5} sets swingC 2,
// swingB 1, swingA 0.5.
struct LinearPart
{
    const char *name;
    double vss;
    double iCont;
    int channels;
    double slewRate;
    double price;
    double swingC = 5; // headroom per side at no load, V
    double swingB = 0;
    double swingA = 0;
    // PSGstatus cell. The summary tables leave out a part whose status is 0 (HIDE0).
    int psg = 1;
    // MgradeAvailable cell. A 1 shows as the "(M)" suffix in the summary tables (V1, P1).
    int mGrade = 0;
    // Looked up among the codes of packageCatalog. A code missing from it (DK) prints as "- (DK)"
    // in the summaries.
    const char *package = "CE";
    // Pd_max written once per channel by linearCatalog; the summaries show it "per channel" for a
    // dual.
    double pd = 125;
    double iq = 26;
    // With no voltage to work from, the bandwidth column falls back to this figure (3000).
    double gbwp = 3000;
};

// The header names Pd_max once, but each row carries one Pd_max cell per channel. The reader must
// take as many cells as the channels column says, so the columns after it stay aligned.
QVector<amp> linearCatalog(const QVector<LinearPart> &parts)
{
    QStringList lines{QStringLiteral(
        "ampName\tVss_max\tI_cont\tchannels\tPd_max\tIq_max\tpackageStyle\tboostOptions\t"
        "SROptions\tslewRate\tGBWP\tVswingC\tVswingB\tVswingA\trelative_price\tSiteLink\t"
        "PSGstatus\tMgradeAvailable")};
    for (const LinearPart &p : parts) {
        QStringList cells{QString::fromLatin1(p.name), QString::number(p.vss),
                          QString::number(p.iCont), QString::number(p.channels)};
        // For PAR (2 channels) this writes two 125 W cells. linearFixtureReads checks that the
        // second one is read as getPd_max(1).
        for (int c = 0; c < p.channels; ++c)
            cells << QString::number(p.pd);
        // Fixed cells: boostOptions "0" and SROptions "1". The site link is built from the part
        // name, so each row's link is distinct.
        cells << QString::number(p.iq) << QString::fromLatin1(p.package) << "0"
              << "1" << QString::number(p.slewRate) << QString::number(p.gbwp)
              << QString::number(p.swingC) << QString::number(p.swingB) << QString::number(p.swingA)
              << QString::number(p.price)
              << QStringLiteral("https://example.invalid/") + QString::fromLatin1(p.name)
              << QString::number(p.psg) << QString::number(p.mGrade);
        lines << cells.join(QLatin1Char('\t'));
    }
    QVector<amp> list;
    // The table goes through the catalog's own reader, so every selector test also depends on the
    // parser. Each call rewrites linear.txt.
    amp().readFile(list, true, writeTable(QStringLiteral("linear.txt"), lines));
    return list;
}

// Two package styles, CE and DP. Selector rows show the short description (TO-3, PSIP), and the
// summary tables show the full description followed by the code.
QVector<packageStyle> packageCatalog()
{
    QVector<packageStyle> list;
    packageStyle().readFile(list, writeTable(QStringLiteral("packages.txt"),
                                             {"Code\tshortDesc\tfullDesc", "CE\tTO-3\t8-pin TO-3",
                                              "DP\tPSIP\t12-pin power SIP"}));
    return list;
}

// The selector fixture. With the base requirement (2 A, 80 Vpp, 5 V/µs) each part shows one
// case; headroom is 5 V per side unless a row says otherwise, so the swing is Vss - 10.
QVector<amp> selectorParts()
{
    // Order matters: linearFixtureReads expects twelve rows with PAR at index 7 and CURVE last,
    // and linearCatalogFill checks rows.at(7).index. The brace rows omit package and pd, so every
    // part is CE with 125 W per channel.
    return linearCatalog({
        {"FIT", 100, 5, 1, 10, 10},
        {"EDGE", 90, 2, 1, 5, 11},     // swing 80, 2 A, 5 V/µs: every figure exactly at the limit
        {"SWING", 80, 5, 1, 10, 12},   // swing 70: within 20 %
        {"AMPS", 100, 1.8, 1, 10, 13}, // 1.8 A: within 20 %
        {"SLOW", 100, 5, 1, 4.5, 14},  // 4.5 V/µs: within 20 %
        {"BRIDGE1", 60, 5, 1, 10, 15}, // swing 50: a bridge gives 100
        {"BRIDGE2", 60, 5, 2, 10, 16}, // the same in a dual package
        {"PAR", 100, 0.7, 2, 20, 17},  // three in parallel, two dual packages
        {"DEAD", 40, 0.1, 1, 1, 1},
        {"NORATING", 100, 0, 1, 20, 2},         // no current rating: never a parallel group
        {"KW307", 100, 5, 1, 10, 20, 30},       // fixed 10 V headroom, not the 30 V of its row
        {"CURVE", 100, 1, 1, 20, 9, 2, 1, 0.5}, // headroom 2 + I + 0.5·I² per side
    });
}

// The shared linear requirement: 2 A, 80 Vpp, 5 V/µs typed as a slew rate, 20 % relaxation and at
// most three amplifiers in parallel. Bridge and parallel display stay at their defaults, and each
// test sets them.
LinearRequirement baseLinear()
{
    LinearRequirement req;
    req.currentA = 2;
    req.vpp = 80;
    req.rate = RateInput::SlewRate;
    req.slewRateVus = 5;
    req.relaxPercent = 20;
    req.maxParallel = 3;
    return req;
}

// Turns a verdict into the word used in the expected strings. A value outside the five enumerators
// gives an empty word.
QString verdictName(Verdict v)
{
    switch (v) {
    case Verdict::Fits:
        return QStringLiteral("fits");
    case Verdict::Close:
        return QStringLiteral("close");
    case Verdict::Bridge:
        return QStringLiteral("bridge");
    case Verdict::Parallel:
        return QStringLiteral("parallel");
    case Verdict::Hidden:
        return QStringLiteral("hidden");
    }
    return QString();
}

// One line per row: verdict, shown name, the changed figures and the tinted cells.
QString describe(const LinearRow &r)
{
    // Tints are listed in a fixed order: name, current, swing, slew, bandwidth. The expected
    // strings rely on that order.
    QStringList tints;
    if (r.tintName) tints << "name";
    if (r.tintCurrent) tints << "current";
    if (r.tintSwing) tints << "swing";
    if (r.tintSlewRate) tints << "slew";
    if (r.tintBandwidth) tints << "bandwidth";
    // Numbers are formatted with QString::arg, so the expected strings pin the shown figures
    // exactly. A change of rounding in the selector fails the comparison.
    return QStringLiteral("%1 %2 I=%3 swing=%4 SR=%5 BW=%6 price=%7 tint=%8")
        .arg(verdictName(r.verdict), r.shownName)
        .arg(r.currentA)
        .arg(r.swingVpp)
        .arg(r.slewRateVus)
        .arg(r.bandwidthKHz)
        .arg(r.relativePrice)
        .arg(tints.join(QLatin1Char(',')));
}

QString describe(const PwmRow &r)
{
    // Same form as the linear row, with voltage and frequency tints and the peak current added.
    QStringList tints;
    if (r.tintName) tints << "name";
    if (r.tintCurrent) tints << "current";
    if (r.tintVoltage) tints << "voltage";
    if (r.tintFrequency) tints << "frequency";
    return QStringLiteral("%1 %2 I=%3 Ipk=%4 V=%5 price=%6 tint=%7")
        .arg(verdictName(r.verdict), r.shownName)
        .arg(r.currentA)
        .arg(r.peakCurrentA)
        .arg(r.outputVpk)
        .arg(r.relativePrice)
        .arg(tints.join(QLatin1Char(',')));
}

// Returns the first row whose partName matches, or null. The pointer refers into the caller's
// vector and is valid only while that vector lives.
template <class Row> const Row *rowNamed(const QVector<Row> &rows, const QString &name)
{
    for (const Row &r : rows)
        if (r.partName == name) return &r;
    return nullptr;
}

QVector<pwm> pwmCatalog()
{
    // Switch resistance is top_C + bot_C (the temperature terms are 0).
    const QStringList lines{
        "ampName\tVs_max\tI_cont\tI_pk\tPd_max\toutputs\tpackageStyle\tFsw_max\trelative_price\t"
        "top_C\ttop_V\tbot_C\tbot_V\tPSGstatus\tMgradeAvailable",
        "PFIT\t100\t20\t30\t50\t1\tDP\t500\t50\t0.05\t1\t0.05\t1\t1\t1",
        "PEDGE\t90\t10\t15\t40\t2\tDP\t200\t40\t0.5\t0\t0.5\t0\t1\t0",    // 80 V, 10 A, 20 kHz
        "PVOLT\t80\t20\t30\t40\t3\tDP\t500\t30\t0.05\t0\t0.05\t0\t1\t0",  // 79 V
        "PAMP\t100\t9\t12\t40\t5\tDP\t500\t31\t0.05\t0\t0.05\t0\t1\t0",   // 9 A
        "PFREQ\t100\t20\t30\t40\t2\tDP\t180\t32\t0.05\t0\t0.05\t0\t1\t0", // 18 kHz
        "PPAR\t100\t4\t6\t40\t2\tDP\t500\t30\t0.1\t0\t0.1\t0\t1\t0",      // 3 × 4 A
        "PMIDPAR\t100\t4\t6\t40\t2\tDP\t180\t33\t0.1\t0\t0.1\t0\t1\t0",   // 18 kHz, 3 × 4 A
        "PSLOWPAR\t100\t4\t6\t40\t2\tDP\t150\t34\t0.1\t0\t0.1\t0\t1\t0",  // 15 kHz
        "PZERO\t100\t0\t6\t40\t2\tDP\t500\t1\t0.1\t0\t0.1\t0\t1\t0",
    };
    QVector<pwm> list;
    // Read through the PWM catalog's own reader, as with the linear table. Each call rewrites
    // pwm.txt.
    pwm().readFile(list, 0, true, writeTable(QStringLiteral("pwm.txt"), lines));
    return list;
}

// The shared PWM requirement: 10 A, 80 V peak, 20 kHz, 20 % relaxation and up to three in
// parallel. Parallel display is left to each test.
PwmRequirement basePwm()
{
    PwmRequirement req;
    req.currentA = 10;
    req.voltageV = 80;
    req.frequencyKHz = 20;
    req.relaxPercent = 20;
    req.maxParallel = 3;
    return req;
}

QVector<heatsink> heatsinkCatalog()
{
    // numPackages says how many package codes follow. HS1 lists CE and CR, and HS4H2O lists CE and
    // DP. A, B and C fit theta = A·exp(B·F) + C against flow F. FLAT has B = 0, so its theta is 1
    // + 1.5 = 2.5 at every flow.
    const QStringList lines{
        "Name\tFreeAirTheta\tLength\tWidth\tHeight\tWeight\tnumPackages\tpackages\tA\tB\tC\t"
        "relative_price",
        "HS1\t2\t4\t3\t1\t5\t2\tCE\tCR\t1.6\t-0.005\t0.4\t20",
        "HS2\t3\t2\t1.5\t0.5\t1\t1\tCE\t2.5\t-0.004\t0.6\t5",
        "HS3\t1\t6\t5\t2\t16\t1\tDP\t0.8\t-0.003\t0.2\t40",
        "HS4H2O\t2.5\t5\t3\t1\t10\t2\tCE\tDP\t0.08\t-1.2\t0.05\t60",
        "HSNONE\t5\t1\t1\t1\t1\t0\tNA\t4\t-0.004\t1\t3",
        "FLAT\t3\t1\t1\t1\t1\t1\tCE\t1\t0\t1.5\t3",
    };
    QVector<heatsink> list;
    // Each call re-reads heatsinks.txt, so sinkNamed and the selection tests always see the same
    // six rows in this order.
    heatsink().readFile(list, writeTable(QStringLiteral("heatsinks.txt"), lines));
    return list;
}

// Returns a copy of the first heatsink with that name. A missing name ends the run, so the
// trailing return is never used.
heatsink sinkNamed(const QString &name)
{
    for (const heatsink &s : heatsinkCatalog())
        if (s.getName() == name) return s;
    qFatal("no such heatsink");
    return heatsink();
}

} // namespace

// Each slot ending in _data supplies the rows that QTest feeds to the slot of the same name, which
// reads them with QFETCH.
class tst_selectors : public QObject
{
    Q_OBJECT

private slots:
    void linearFixtureReads();
    void linearSelection_data();
    void linearSelection();
    void linearRateConversion_data();
    void linearRateConversion();
    void linearCatalogFill();
    void openCurrentSelectsNothing();
    void plainNames_data();
    void plainNames();
    void ampsToShare_data();
    void ampsToShare();

    void pwmSelection_data();
    void pwmSelection();
    void pwmOutputTypes();

    void metricRounding_data();
    void metricRounding();
    void heatsinkSelection_data();
    void heatsinkSelection();
    void envelopeEitherWayRound();
    void packageChoices();

    void rthetaCurve();
    void requiredFlow_data();
    void requiredFlow();
    void fanVolumeFlow();

    void summaryTables_data();
    void summaryTables();
};

// Checks the reader before any selector runs. A misaligned per-channel Pd_max cell would shift
// CURVE's swingA or slew rate and show up here.
void tst_selectors::linearFixtureReads()
{
    const QVector<amp> parts = selectorParts();
    QCOMPARE(parts.size(), 12);
    const amp &curve = parts.last();
    QCOMPARE(curve.getAmpName(), QStringLiteral("CURVE"));
    QCOMPARE(curve.getVswingA(0), 0.5);
    QCOMPARE(curve.getSlewRate(0), 20.0);
    QCOMPARE(parts.at(7).getPd_max(1), 125.0);
}

// Every row expects one full describe() line for a single part. A change to any shown figure,
// price or tint fails that row.
void tst_selectors::linearSelection_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("relax");
    QTest::addColumn<bool>("bridge");
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<QString>("expected");

    // Bandwidth at 80 Vpp: trunc(SR·1000/3.14159/80), 39 kHz at 10 V/µs, 79 at 20 V/µs.
    QTest::newRow("fits") << "FIT" << 20 << false << false
                          << "fits FIT I=5 swing=90 SR=10 BW=39 price=10 tint=";
    // 90 - 2·5 = 80 Vpp, 2 A and 5 V/µs all equal the requirement, so equality counts as meeting
    // it. BW is trunc(5000/3.14159/80) = 19.
    QTest::newRow("every figure at its limit fits")
        << "EDGE" << 20 << false << false << "fits EDGE I=2 swing=80 SR=5 BW=19 price=11 tint=";
    // 70 Vpp is 12.5 % short of 80, within the 20 % relaxation, so the row is close and the name
    // is tinted along with the swing.
    QTest::newRow("short swing is close") << "SWING" << 20 << false << false
                                          << "close SWING I=5 swing=70 SR=10 BW=39 price=12 "
                                             "tint=name,swing";
    QTest::newRow("short current is close") << "AMPS" << 20 << false << false
                                            << "close AMPS I=1.8 swing=90 SR=10 BW=39 price=13 "
                                               "tint=name,current";
    // 4.5 V/µs gives trunc(4500/3.14159/80) = 17 kHz against 19 at the limit, so the bandwidth
    // cell is tinted with the slew rate.
    QTest::newRow("slow part is close, bandwidth tinted too")
        << "SLOW" << 20 << false << false
        << "close SLOW I=5 swing=90 SR=4.5 BW=17 price=14 tint=name,slew,bandwidth";
    // With no relaxation the same 12.5 % shortfall hides the row, and a hidden row carries no
    // tints.
    QTest::newRow("relax 0: a short swing is hidden")
        << "SWING" << 0 << false << false << "hidden SWING I=5 swing=70 SR=10 BW=39 price=12 tint=";
    // DEAD falls short on current by 95 %, on swing by 62.5 % (30 of 80) and on slew by 80 %. All
    // are within 100 %, so it is close with every cell tinted.
    QTest::newRow("relax 100: anything with a swing is close")
        << "DEAD" << 100 << false << false
        << "close DEAD I=0.1 swing=30 SR=1 BW=3 price=1 tint=name,current,swing,slew,bandwidth";
    // A bridge doubles the swing (50 → 100) and the slew rate (10 → 20). Its bandwidth is 78,
    // twice the single amplifier's truncated 39, not trunc(79.58). One single-channel part needs
    // two packages: 2·15 = 30.
    QTest::newRow("bridge of a single amplifier costs two")
        << "BRIDGE1" << 20 << true << false
        << "bridge BRIDGE1-BRIDGE I=5 swing=100 SR=20 BW=78 price=30 tint=";
    // Both halves of the bridge sit in one dual package, so the price stays at one package, 16.
    QTest::newRow("bridge of a dual package costs one")
        << "BRIDGE2" << 20 << true << false
        << "bridge BRIDGE2-BRIDGE I=5 swing=100 SR=20 BW=78 price=16 tint=";
    // With only parallel display on, a part that is short on swing but not on current stays hidden
    // at its own figures.
    QTest::newRow("bridge not asked for") << "BRIDGE1" << 20 << false << true
                                          << "hidden BRIDGE1 I=5 swing=50 SR=10 BW=39 price=15 "
                                             "tint=";
    // SWING would swing 140 as a bridge, but being already close it keeps the close verdict.
    QTest::newRow("close match is never a bridge")
        << "SWING" << 20 << true << true
        << "close SWING I=5 swing=70 SR=10 BW=39 price=12 tint=name,swing";
    // ceil(2 / 0.7) = 3 amplifiers; ceil(3 / 2) = 2 dual packages.
    QTest::newRow("three in parallel cost two dual packages")
        << "PAR" << 20 << false << true
        << "parallel PAR-PARALLEL (3) I=2.1 swing=90 SR=10 BW=39 price=34 tint=";
    // Headroom at 1 A each: 2 + 1 + 0.5 = 3.5 V per side.
    QTest::newRow("parallel swing with the current shared")
        << "CURVE" << 20 << false << true
        << "parallel CURVE-PARALLEL (2) I=2 swing=93 SR=10 BW=39 price=18 tint=";
    // A zero current rating makes the share count 0 (see ampsToShare), so no group is formed even
    // with parallel display on.
    QTest::newRow("no current rating, no parallel group")
        << "NORATING" << 20 << false << true
        << "hidden NORATING I=0 swing=90 SR=20 BW=79 price=2 tint=";
    // The swingC cell of 30 is ignored: the swing is 100 - 2·10 = 80, exactly the requirement.
    QTest::newRow("fixed headroom part")
        << "KW307" << 20 << false << false << "fits KW307 I=5 swing=80 SR=10 BW=39 price=20 tint=";
    // 2 A at the curve part: headroom 2 + 2 + 2 = 6 V per side.
    QTest::newRow("swing at the current")
        << "CURVE" << 20 << false << false << "hidden CURVE I=1 swing=88 SR=20 BW=79 price=9 tint=";
}

// Starts from baseLinear and overrides only the relaxation and the two display switches per row.
void tst_selectors::linearSelection()
{
    QFETCH(QString, part);
    QFETCH(int, relax);
    QFETCH(bool, bridge);
    QFETCH(bool, parallel);
    QFETCH(QString, expected);

    LinearRequirement req = baseLinear();
    req.relaxPercent = relax;
    req.showBridge = bridge;
    req.showParallel = parallel;
    const LinearSelection sel = selectLinear(selectorParts(), packageCatalog(), req);
    // All twelve rows come back whatever the verdict, so hiding is a verdict, not a removal from
    // the list.
    QCOMPARE(sel.rows.size(), 12);
    const LinearRow *row = rowNamed(sel.rows, part);
    QVERIFY(row);
    QCOMPARE(describe(*row), expected);
}

// Frequency and slew rate convert through f = SR·1000/(π·Vpp). For example 10·1000/(π·20) =
// 159.155 kHz, and 100 kHz at 20 Vpp needs π·20·100/1000 = 6.28318 V/µs.
void tst_selectors::linearRateConversion_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("vpp");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("slewRate");

    // The derived field is written with six significant digits, as the page does.
    QTest::newRow("10 V/us at 20 Vpp allows 159.155 kHz")
        << int(RateInput::SlewRate) << 10.0 << 20.0 << "159.155"
        << "10";
    QTest::newRow("100 kHz at 20 Vpp needs 6.28318 V/us")
        << int(RateInput::Frequency) << 100.0 << 20.0 << "100"
        << "6.28318";
    // The typed −100 kHz is kept as the frequency, but the slew rate is worked from its size.
    QTest::newRow("negative frequency counts by its size")
        << int(RateInput::Frequency) << -100.0 << 20.0 << "-100"
        << "6.28318";
    // At 0 Vpp the division gives inf for a nonzero slew rate and nan for 0/0. Both are compared
    // through their printed text.
    QTest::newRow("slew rate at 0 Vpp: any frequency")
        << int(RateInput::SlewRate) << 10.0 << 0.0 << "inf"
        << "10";
    QTest::newRow("no slew rate at 0 Vpp") << int(RateInput::SlewRate) << 0.0 << 0.0 << "nan"
                                           << "0";
    // With no input chosen, both derived fields are 0 whatever was typed.
    QTest::newRow("neither chosen") << int(RateInput::None) << 50.0 << 20.0 << "0"
                                    << "0";
}

// The typed value goes into both the frequency and the slew-rate field, so each row shows which
// field the selector reads for the chosen RateInput.
void tst_selectors::linearRateConversion()
{
    QFETCH(int, rate);
    QFETCH(double, typed);
    QFETCH(double, vpp);
    QFETCH(QString, frequency);
    QFETCH(QString, slewRate);

    LinearRequirement req;
    req.vpp = vpp;
    req.rate = RateInput(rate);
    req.frequencyKHz = typed;
    req.slewRateVus = typed;
    const LinearSelection sel = selectLinear(selectorParts(), packageCatalog(), req);
    // 'g' with 6 digits matches how the derived field is printed, and it also turns inf and nan
    // into comparable text.
    QCOMPARE(QString::number(sel.frequencyKHz, 'g', 6), frequency);
    QCOMPARE(QString::number(sel.slewRateVus, 'g', 6), slewRate);
    if (vpp == 0) {
        // Without a voltage the bandwidth column shows the gain-bandwidth product.
        QCOMPARE(sel.rows.first().bandwidthKHz, 3000.0);
    }
}

// catalogRows gives the rows before any requirement is applied: swing at no load, the GBWP as
// bandwidth, and the catalog order and index.
void tst_selectors::linearCatalogFill()
{
    const QVector<LinearRow> rows = catalogRows(selectorParts(), packageCatalog());
    QCOMPARE(rows.size(), 12);
    const LinearRow *fit = rowNamed(rows, QStringLiteral("FIT"));
    QCOMPARE(fit->swingVpp, 90.0);       // 100 - 2·5
    QCOMPARE(fit->bandwidthKHz, 3000.0); // GBWP before any requirement
    QCOMPARE(fit->package, QStringLiteral("TO-3"));
    QCOMPARE(rowNamed(rows, QStringLiteral("KW307"))->swingVpp, 80.0);
    // At no load the swingB and swingA terms vanish, so CURVE's headroom is just swingC = 2 per
    // side.
    QCOMPARE(rowNamed(rows, QStringLiteral("CURVE"))->swingVpp, 96.0); // 100 - 2·2
    QCOMPARE(rows.at(7).index, 7);
    // Before selection every row starts as Fits.
    QCOMPARE(rows.at(7).verdict, Verdict::Fits);
}

void tst_selectors::openCurrentSelectsNothing()
{
    // "open" reads as 4294967295 A: no part carries it, none can share it.
    LinearRequirement req = baseLinear();
    // Even with ten amplifiers allowed in parallel, an unbounded current gives no share count, so
    // every row of both selectors is hidden.
    req.currentA = infiniteValue;
    req.showBridge = req.showParallel = true;
    req.maxParallel = 10;
    for (const LinearRow &row : selectLinear(selectorParts(), packageCatalog(), req).rows) {
        QCOMPARE(row.verdict, Verdict::Hidden);
        QCOMPARE(row.parallelCount, 0);
    }

    PwmRequirement preq = basePwm();
    preq.currentA = infiniteValue;
    preq.showParallel = true;
    preq.maxParallel = 10;
    for (const PwmRow &row : selectPwm(pwmCatalog(), packageCatalog(), preq)) {
        QCOMPARE(row.verdict, Verdict::Hidden);
        QCOMPARE(row.parallelCount, 0);
    }
}

// plainPartName removes the "-PARALLEL (n)" and "-BRIDGE" suffixes that the selectors add to shown
// names, and leaves other names alone.
void tst_selectors::plainNames_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("plain");
    QTest::newRow("parallel") << "LX21-PARALLEL (3)"
                              << "LX21";
    QTest::newRow("bridge") << "LX26-BRIDGE"
                            << "LX26";
    QTest::newRow("plain") << "LX21"
                           << "LX21";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_selectors::plainNames()
{
    QFETCH(QString, shown);
    QFETCH(QString, plain);
    QCOMPARE(plainPartName(shown), plain);
}

// The share count is ceil(current/perAmp) when it is at most maxAmps, otherwise 0. For example
// 6.1/2 = 3.05 rounds up to 4, which is allowed with 4 and refused with 3. A zero current or zero
// rating gives 0.
void tst_selectors::ampsToShare_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("perAmp");
    QTest::addColumn<int>("maxAmps");
    QTest::addColumn<int>("n");
    QTest::newRow("exact share") << 6.0 << 2.0 << 3 << 3;
    QTest::newRow("rounds up") << 6.1 << 2.0 << 4 << 4;
    QTest::newRow("more than allowed") << 6.1 << 2.0 << 3 << 0;
    // 1.1/0.1 computes as 11.000000000000002. A plain ceil would give 12 and exceed the 11
    // allowed, so the expected 11 requires the count to absorb that rounding error.
    QTest::newRow("decimal quotient") << 1.1 << 0.1 << 11 << 11; // 11.000000000000002
    QTest::newRow("no current") << 0.0 << 2.0 << 3 << 0;
    QTest::newRow("no rating") << 2.0 << 0.0 << 3 << 0;
    QTest::newRow("neither") << 0.0 << 0.0 << 3 << 0;
    QTest::newRow("open current") << infiniteValue << 1e-9 << 10 << 0;
    QTest::newRow("none allowed") << 2.0 << 1.0 << 0 << 0;
}

void tst_selectors::ampsToShare()
{
    QFETCH(double, current);
    QFETCH(double, perAmp);
    QFETCH(int, maxAmps);
    QFETCH(int, n);
    QCOMPARE(selectors::ampsToShare(current, perAmp, maxAmps), n);
}

// Figures are worked at the required 10 A. PEDGE drops (0.5 + 0.5)·10 = 10 V from 90 to reach
// exactly 80, and its 200 gives exactly 20 kHz.
void tst_selectors::pwmSelection_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("relax");
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<int>("maxParallel");
    QTest::addColumn<QString>("expected");

    // 10 A, 80 V peak, 20 kHz after the filter.
    QTest::newRow("fits") << "PFIT" << 20 << false << 3
                          << "fits PFIT I=20 Ipk=30 V=97 price=50 tint="; // 100 - 2 - 0.1·10
    QTest::newRow("every figure at its limit fits")
        << "PEDGE" << 20 << false << 3 << "fits PEDGE I=10 Ipk=15 V=80 price=40 tint=";
    // 80 - 0.1·10 = 79 V is 1.25 % short of 80, within 20 %.
    QTest::newRow("short voltage is close")
        << "PVOLT" << 20 << false << 3 << "close PVOLT I=20 Ipk=30 V=79 price=30 tint=name,voltage";
    // The voltage is still worked at the required 10 A, giving 100 - 0.1·10 = 99, even though PAMP
    // is rated for 9 A.
    QTest::newRow("short current is close")
        << "PAMP" << 20 << false << 3 << "close PAMP I=9 Ipk=12 V=99 price=31 tint=name,current";
    QTest::newRow("short bandwidth is close") << "PFREQ" << 20 << false << 3
                                              << "close PFREQ I=20 Ipk=30 V=99 price=32 "
                                                 "tint=name,frequency";
    QTest::newRow("relax 0 hides a near miss")
        << "PVOLT" << 0 << false << 3 << "hidden PVOLT I=20 Ipk=30 V=79 price=30 tint=";
    // ceil(10 / 4) = 3; 100 - 0.2·10/3 = 99.3 V.
    QTest::newRow("three in parallel")
        << "PPAR" << 20 << true << 3
        << "parallel PPAR-PARALLEL (3) I=12 Ipk=18 V=99 price=90 tint=";
    // Three are needed and only two are allowed, so the row falls back to the single part. Its
    // voltage is worked at the full 10 A: 100 - 0.2·10 = 98.
    QTest::newRow("too many in parallel")
        << "PPAR" << 20 << true << 2 << "hidden PPAR I=4 Ipk=6 V=98 price=30 tint=";
    QTest::newRow("no parallel amplifiers allowed")
        << "PPAR" << 20 << true << 0 << "hidden PPAR I=4 Ipk=6 V=98 price=30 tint=";
    // 18 kHz is 10 % short of 20, within the tolerance, so the group still forms: 3·33 = 99.
    QTest::newRow("parallel group judged with the frequency tolerance")
        << "PMIDPAR" << 20 << true << 3
        << "parallel PMIDPAR-PARALLEL (3) I=12 Ipk=18 V=99 price=99 tint=";
    // 15 kHz is 25 % short, beyond the 20 % tolerance, so no group forms and the row is hidden.
    QTest::newRow("too slow for a parallel group")
        << "PSLOWPAR" << 20 << true << 3 << "hidden PSLOWPAR I=4 Ipk=6 V=98 price=34 tint=";
    QTest::newRow("no current rating, no parallel group")
        << "PZERO" << 20 << true << 10 << "hidden PZERO I=0 Ipk=6 V=98 price=1 tint=";
}

// Starts from basePwm and overrides the relaxation, parallel display and parallel limit per row.
void tst_selectors::pwmSelection()
{
    QFETCH(QString, part);
    QFETCH(int, relax);
    QFETCH(bool, parallel);
    QFETCH(int, maxParallel);
    QFETCH(QString, expected);

    PwmRequirement req = basePwm();
    req.relaxPercent = relax;
    req.showParallel = parallel;
    req.maxParallel = maxParallel;
    const QVector<PwmRow> rows = selectPwm(pwmCatalog(), packageCatalog(), req);
    // All nine catalog rows come back, including the hidden ones.
    QCOMPARE(rows.size(), 9);
    const PwmRow *row = rowNamed(rows, part);
    QVERIFY(row);
    QCOMPARE(describe(*row), expected);
}

// The outputs column picks the type: 1 half bridge, 2 full bridge, 3 three phase, and any other
// count (5 here) gives an empty type.
void tst_selectors::pwmOutputTypes()
{
    const QVector<PwmRow> rows = catalogRows(pwmCatalog(), packageCatalog());
    QCOMPARE(rows.at(0).outputType, QStringLiteral("Half Bridge"));
    QCOMPARE(rows.at(1).outputType, QStringLiteral("Full Bridge"));
    QCOMPARE(rows.at(2).outputType, QStringLiteral("Three Phase"));
    QCOMPARE(rows.at(3).outputType, QString()); // outputs 5
    QCOMPARE(rows.at(0).outputVpk, 98.0);       // no load: 100 - 1 - 1
    QCOMPARE(rows.at(0).bandwidthKHz, 50.0);
    QCOMPARE(rows.at(0).package, QStringLiteral("PSIP"));
}

// Conversions are rounded up, not to nearest: lengths to the next 0.1 mm and weights to the next
// gram. Exact results such as 25.4 and 12.7 mm stay as they are.
void tst_selectors::metricRounding_data()
{
    QTest::addColumn<double>("english");
    QTest::addColumn<bool>("weight");
    QTest::addColumn<double>("metric");
    QTest::newRow("1 in") << 1.0 << false << 25.4;
    QTest::newRow("1.2 in = 30.48 mm, up to 30.5") << 1.2 << false << 30.5;
    QTest::newRow("0.1 in = 2.54 mm, up to 2.6") << 0.1 << false << 2.6;
    QTest::newRow("0.5 in") << 0.5 << false << 12.7;
    QTest::newRow("1 oz = 28.3495 g, up to 29") << 1.0 << true << 29.0;
    QTest::newRow("5 oz = 141.75 g, up to 142") << 5.0 << true << 142.0;
    QTest::newRow("0 oz") << 0.0 << true << 0.0;
}

void tst_selectors::metricRounding()
{
    QFETCH(double, english);
    QFETCH(bool, weight);
    QFETCH(double, metric);
    QCOMPARE(weight ? metricWeightG(english) : metricLengthMm(english), metric);
}

// Here the relaxation is a fraction (0.1 means 10 %), not a percentage as in the linear and PWM
// requirements. Expected verdicts are listed in catalog order, one per heatsink.
void tst_selectors::heatsinkSelection_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("theta");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<double>("relax");
    QTest::addColumn<double>("heightLimit");
    QTest::addColumn<QString>("expected"); // verdict and tinted cells per heatsink, in list order

    const double all = infiniteValue;
    // HS1 at 2 and HS4H2O at 2.5 meet 2.5 °C/W. HS2 and FLAT at 3 are 20 % over. HS3 lists only DP
    // and HSNONE lists no package, so both are excluded.
    QTest::newRow("free air, package CE")
        << "CE" << 2.5 << false << 0.1 << all
        << "HS1 fits|HS2 hidden|HS3 hidden|HS4H2O fits|HSNONE hidden|FLAT hidden";
    // The limit becomes 2.8·1.1 = 3.08, so HS2 and FLAT at 3 become close with theta tinted.
    QTest::newRow("free air within 10 %")
        << "CE" << 2.8 << false << 0.1 << all
        << "HS1 fits|HS2 close theta|HS3 hidden|HS4H2O fits|HSNONE hidden|FLAT close theta";
    QTest::newRow("all packages") << "ALL" << 5.0 << false << 0.1 << all
                                  << "HS1 fits|HS2 fits|HS3 fits|HS4H2O fits|HSNONE fits|FLAT fits";
    // No heatsink lists EL, so even 100 °C/W with 99 % relaxation shows nothing.
    QTest::newRow("no package matches however loose")
        << "EL" << 100.0 << false << 0.99 << all
        << "HS1 hidden|HS2 hidden|HS3 hidden|HS4H2O hidden|HSNONE hidden|FLAT hidden";
    // 1.6·e^-5 + 0.4 = 0.411, 2.5·e^-4 + 0.6 = 0.646, water 0.08·e^-4.8 + 0.05 = 0.0507,
    // the flat fit stays at 2.5.
    QTest::newRow("forced flow at the rated flow")
        << "CE" << 1.0 << true << 0.1 << all
        << "HS1 fits|HS2 fits|HS3 hidden|HS4H2O fits|HSNONE hidden|FLAT hidden";
    // HS2's forced-flow 0.646 would pass with 50 % relaxation (0.75), yet it stays hidden.
    QTest::newRow("forced flow is never relaxed")
        << "CE" << 0.5 << true << 0.5 << all
        << "HS1 fits|HS2 hidden|HS3 hidden|HS4H2O fits|HSNONE hidden|FLAT hidden";
    QTest::newRow("height at its limit fits")
        << "CE" << 2.5 << false << 0.1 << 1.0
        << "HS1 fits|HS2 hidden|HS3 hidden|HS4H2O fits|HSNONE hidden|FLAT hidden";
    // 0.9·1.15 = 1.035 admits the 1 in heatsinks as close. In the next row 0.9·1.1 = 0.99 excludes
    // them.
    QTest::newRow("height within the tolerance")
        << "CE" << 2.5 << false << 0.15 << 0.9
        << "HS1 close height|HS2 hidden|HS3 hidden|HS4H2O close height|HSNONE hidden|FLAT hidden";
    QTest::newRow("height beyond the tolerance")
        << "CE" << 2.5 << false << 0.1 << 0.9
        << "HS1 hidden|HS2 hidden|HS3 hidden|HS4H2O hidden|HSNONE hidden|FLAT hidden";
    // HS2 meets both relaxed limits, 2.8·1.2 = 3.36 against 3 and 0.45·1.2 = 0.54 against 0.5, so
    // both cells are tinted. HS1's 1 in height exceeds 0.54.
    QTest::newRow("two shortfalls") << "CE" << 2.8 << false << 0.2 << 0.45
                                    << "HS1 hidden|HS2 close theta,height|HS3 hidden|"
                                       "HS4H2O hidden|HSNONE hidden|FLAT hidden";
}

// Builds one "name verdict tints" item per heatsink row and joins them with '|', so one string
// shows every verdict and tint at once.
void tst_selectors::heatsinkSelection()
{
    QFETCH(QString, code);
    QFETCH(double, theta);
    QFETCH(bool, forced);
    QFETCH(double, relax);
    QFETCH(double, heightLimit);
    QFETCH(QString, expected);

    HeatsinkRequirement req;
    req.packageCode = code;
    req.thetaCW = theta;
    req.forcedFlow = forced;
    req.relax = relax;
    // The envelope is marked as constrained only when a finite height is given. All other limits
    // stay unbounded.
    req.envelope = heatsinkEnvelope(heightLimit != infiniteValue, heightLimit, infiniteValue,
                                    infiniteValue, infiniteValue, false);
    QStringList got;
    for (const HeatsinkRow &row : selectHeatsinks(heatsinkCatalog(), req, false)) {
        QStringList tints;
        if (row.tintTheta) tints << "theta";
        if (row.tintHeight) tints << "height";
        if (row.tintLength) tints << "length";
        if (row.tintWidth) tints << "width";
        if (row.tintWeight) tints << "weight";
        got << (row.name + QLatin1Char(' ') + verdictName(row.verdict) +
                (tints.isEmpty() ? QString() : QLatin1Char(' ') + tints.join(QLatin1Char(','))));
    }
    QCOMPARE(got.join(QLatin1Char('|')), expected);
}

// heatsinkEnvelope puts the larger of the two plan dimensions into length, so 2 × 5 and 5 × 2 give
// the same envelope.
void tst_selectors::envelopeEitherWayRound()
{
    const HeatsinkEnvelope a = heatsinkEnvelope(true, infiniteValue, 2, 5, infiniteValue, false);
    const HeatsinkEnvelope b = heatsinkEnvelope(true, infiniteValue, 5, 2, infiniteValue, false);
    QCOMPARE(a.lengthIn, 5.0);
    QCOMPARE(a.widthIn, 2.0);
    QCOMPARE(b.lengthIn, 5.0);
    QCOMPARE(b.widthIn, 2.0);

    // Metric limits are taken back to inches and ounces: 25.4 mm is the 1 in of HS1.
    const HeatsinkEnvelope m = heatsinkEnvelope(true, 25.4, 127, 76.2, 28.3495 * 5, true);
    QCOMPARE(m.heightIn, 1.0);
    QCOMPARE(m.lengthIn, 5.0);
    QCOMPARE(m.widthIn, 3.0);
    QCOMPARE(m.weightOz, 5.0);

    // Without constraints the fields are ignored, whatever they hold.
    const HeatsinkEnvelope none = heatsinkEnvelope(false, 0, 0, 0, 0, true);
    QCOMPARE(none.heightIn, infiniteValue);
    QCOMPARE(none.weightOz, infiniteValue);

    HeatsinkRequirement req;
    req.thetaCW = 10;
    // Theta 10 lets every heatsink pass thermally, and HSNONE, which lists no package, still fits,
    // so the default package code filters nothing. The 3.5 × 4 limit becomes length 4, width 3.5,
    // which excludes HS3 (6 × 5) and HS4H2O (length 5).
    req.envelope = heatsinkEnvelope(true, infiniteValue, 3.5, 4, infiniteValue, false);
    QStringList shown;
    for (const HeatsinkRow &row : selectHeatsinks(heatsinkCatalog(), req, false))
        if (row.verdict == Verdict::Fits) shown << row.name;
    QCOMPARE(shown, QStringList({"HS1", "HS2", "HSNONE", "FLAT"})); // 4 × 3 fits 4 × 3.5
}

// Choice index 0 is "All Packages" with code "ALL", and the code list follows the text list index
// for index.
void tst_selectors::packageChoices()
{
    const QStringList texts = heatsinkPackageChoices();
    QCOMPARE(texts.size(), 9);
    QCOMPARE(texts.first(), QStringLiteral("All Packages"));
    QCOMPARE(texts.at(2), QStringLiteral("12-pin Power DIP (MO-127)"));
    QCOMPARE(texts.last(), QStringLiteral("Power SIP"));
    QCOMPARE(heatsinkPackageChoiceCode(0), QStringLiteral("ALL"));
    QCOMPARE(heatsinkPackageChoiceCode(5), QStringLiteral("CD"));
    QCOMPARE(heatsinkPackageChoiceCode(8), QStringLiteral("DP"));

    const QVector<amp> linear = selectorParts();
    const QVector<pwm> pwms = pwmCatalog();
    // Part choices count from 1: indices 1 to linear.size() map to linear parts (1 is FIT, a CE
    // part), and the next indices to PWM parts (the first is DP). Index 0 or a negative index
    // means all packages, and any index past the end gives an empty code.
    QCOMPARE(heatsinkPartChoiceCode(0, linear, pwms), QStringLiteral("ALL"));
    QCOMPARE(heatsinkPartChoiceCode(-1, linear, pwms), QStringLiteral("ALL"));
    QCOMPARE(heatsinkPartChoiceCode(1, linear, pwms), QStringLiteral("CE"));
    QCOMPARE(heatsinkPartChoiceCode(linear.size() + 1, linear, pwms), QStringLiteral("DP"));
    QCOMPARE(heatsinkPartChoiceCode(linear.size() + pwms.size() + 1, linear, pwms), QString());
}

// The air curve has 128 points from 100 to 1000 LFM in steps of floor(900/127) = 7. The last point
// is set to 1000, since 100 + 127·7 would stop at 989.
void tst_selectors::rthetaCurve()
{
    const RthetaCurve air = selectors::rthetaCurve(sinkNamed(QStringLiteral("HS1")));
    QVERIFY(!air.water);
    QCOMPARE(air.flow.size(), 128);
    QCOMPARE(air.flow.first(), 100.0);
    QCOMPARE(air.flow.at(1), 107.0); // 100 + floor(900/127)
    QCOMPARE(air.flow.last(), 1000.0);
    // The first point is at 100 LFM, where B·F = −0.5. Because the fit falls with flow, thetaMax
    // equals that first value.
    QCOMPARE(air.theta.first(), 1.6 * std::exp(-0.5) + 0.4);
    QCOMPARE(air.thetaMax, air.theta.first());

    // The water curve runs from 0 to 2 GPM, so its thetaMax is taken at zero flow, where the
    // exponential term is 1.
    const RthetaCurve water = selectors::rthetaCurve(sinkNamed(QStringLiteral("HS4H2O")));
    QVERIFY(water.water);
    QCOMPARE(water.flow.first(), 0.0);
    QCOMPARE(water.flow.last(), 2.0);
    QCOMPARE(water.thetaMax, 0.13); // 0.08 + 0.05 at no flow
}

// The flow is solved from F = ln((θ − C)/A)/B. A result below the curve's lowest flow is raised to
// it (100 LFM for air, 0.1 GPM for water). A requirement at or above free-air theta needs no
// forced flow, and θ ≤ C is never reached.
void tst_selectors::requiredFlow_data()
{
    QTest::addColumn<QString>("sink");
    QTest::addColumn<double>("theta");
    QTest::addColumn<int>("need");
    QTest::addColumn<QString>("flow"); // as the page writes it (number2String)

    // HS1: 1.6·exp(-0.005·F) + 0.4, 2 °C/W in free air.
    // ln((1.0 - 0.4)/1.6) / -0.005 = 196.17 LFM.
    QTest::newRow("air") << "HS1" << 1.0 << int(FlowNeed::Forced) << "196";
    // 12.9 LFM is below the plotted range: 100.
    QTest::newRow("little air raised to 100 LFM") << "HS1" << 1.9 << int(FlowNeed::Forced) << "100";
    QTest::newRow("free air suffices") << "HS1" << 2.0 << int(FlowNeed::Natural) << "0";
    QTest::newRow("open requirement") << "HS1" << infiniteValue << int(FlowNeed::Natural) << "0";
    // ln(0.05/1.6)/-0.005 = 693.1 LFM: more than the plot shows, reported as computed.
    QTest::newRow("beyond the plotted range") << "HS1" << 0.45 << int(FlowNeed::Forced) << "693";
    QTest::newRow("at the asymptote") << "HS1" << 0.4 << int(FlowNeed::Unreachable) << "0";
    QTest::newRow("below the asymptote") << "HS1" << 0.3 << int(FlowNeed::Unreachable) << "0";
    // 0 lies below HS1's C of 0.4, so no flow reaches it.
    QTest::newRow("zero requirement") << "HS1" << 0.0 << int(FlowNeed::Unreachable) << "0";
    // Water: 0.08·exp(-1.2·F) + 0.05; ln(0.05/0.08)/-1.2 = 0.3917 GPM.
    QTest::newRow("water") << "HS4H2O" << 0.1 << int(FlowNeed::Forced) << "0.392";
    // ln(0.075/0.08)/−1.2 = 0.054 GPM, raised to 0.1.
    QTest::newRow("little water raised to 0.1 GPM")
        << "HS4H2O" << 0.125 << int(FlowNeed::Forced) << "0.1";
    // B = 0: 2.5 °C/W whatever the flow.
    QTest::newRow("flat fit reaches it") << "FLAT" << 2.6 << int(FlowNeed::Forced) << "100";
    QTest::newRow("flat fit never does") << "FLAT" << 2.0 << int(FlowNeed::Unreachable) << "0";
}

// The need is compared as an int so the expected value can sit in a data column. The flow is
// compared through number2String, which is the form the page displays.
void tst_selectors::requiredFlow()
{
    QFETCH(QString, sink);
    QFETCH(double, theta);
    QFETCH(int, need);
    QFETCH(QString, flow);
    const RequiredFlow r = selectors::requiredFlow(sinkNamed(sink), theta);
    QCOMPARE(int(r.need), need);
    QCOMPARE(eng::number2String(r.flow), flow);
}

// CFM is the area in square inches divided by 144 to get square feet, times the speed in feet per
// minute.
void tst_selectors::fanVolumeFlow()
{
    // A round opening of 4 in at 100 FPM: π·16/4/144·100 = 8.727 CFM.
    const double area = fanAreaSqIn(true, 4, 0, 0, false);
    QCOMPARE(eng::number2String(airVolumeFlowCfm(area, 100)), QStringLiteral("8.73"));
    // 4 in by 4 in: 16/144·100 = 11.1 CFM.
    QCOMPARE(eng::number2String(airVolumeFlowCfm(fanAreaSqIn(false, 0, 4, 4, false), 100)),
             QStringLiteral("11.1"));
    // The same round opening typed in millimetres, in litres per minute: 8.727 · 28.317.
    const double metricArea = fanAreaSqIn(true, 101.6, 0, 0, true);
    QCOMPARE(eng::number2String(cfmToLitresPerMinute(airVolumeFlowCfm(metricArea, 100))),
             QStringLiteral("247"));
    // 100 LFM is 0.508 m/s; 1 GPM is 3.79 L/min.
    QCOMPARE(eng::number2String(lfmToMetresPerSecond(100)), QStringLiteral("0.508"));
    QCOMPARE(eng::number2String(gpmToLitresPerMinute(1)), QStringLiteral("3.79"));
    // A zero diameter gives zero area, so no flow at any speed.
    QCOMPARE(airVolumeFlowCfm(fanAreaSqIn(true, 0, 0, 0, false), 500), 0.0);
}

// Each table has two header lines followed by one line per part. Package variants follow MAIN with
// blank figures and only their own dissipation and package. Rows whose leading figure ties within
// 0.0001 are ordered by the next figure: TIEA's 3.00005 A ties with 3 A, so its 50 V places it
// after the 60 V parts.
void tst_selectors::summaryTables_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QStringList>("expected");

    // Linear rows: name, I_cont, Vss, SR, Iq, Pd, package.
    const QStringList header = {
        "Model, Output Current, Supply Voltage, Slew Rate, Standby Current, Power Dissipation, "
        "Package",
        QString::fromUtf8(" , CONTINUOUS (A), MAX (V), TYP (V/\u00b5s), MAX (mA), MAX (W), ")};
    QTest::newRow("high current op amps")
        << int(SummaryTable::HighCurrentOpAmps)
        << (header + QStringList{
                         "MAIN, 5, 100, 10, 26, 125 (CE), 8-pin TO-3 (CE)",
                         "V2, , , , , 90 (DP), 12-pin power SIP (DP)",
                         "V1 (M), , , , , 80 (DP), 12-pin power SIP (DP)",
                         "TIEC, 3, 60, 5, 26, 125, 8-pin TO-3 (CE)",
                         "TIEB, 3, 60, 5, 26, 125, 8-pin TO-3 (CE)",
                         "TIEA, 3.00005, 50, 5, 26, 125, 8-pin TO-3 (CE)",
                         "DUAL, 1 (x2 channels), 40, 100, 26, 30 per channel, - (DK)",
                     });
    QTest::newRow("high speed op amps")
        << int(SummaryTable::HighSpeedOpAmps)
        << QStringList{"Model, Slew Rate, Supply Voltage, Output Current, Standby Current, "
                       "Power Dissipation, Package",
                       QString::fromUtf8(" , TYP (V/\u00b5s), MAX (V), CONTINUOUS (A), "
                                         "MAX (mA), MAX (W), "),
                       "DUAL, 100, 40, 1 (x2 channels), 26, 30 per channel, - (DK)"};
    QTest::newRow("high voltage op amps")
        << int(SummaryTable::HighVoltageOpAmps)
        << QStringList{"Model, Supply Voltage, Output Current, Slew Rate, Standby Current, "
                       "Power Dissipation, Package",
                       QString::fromUtf8(" , MAX (V), CONTINUOUS (A), TYP (V/\u00b5s), "
                                         "MAX (mA), MAX (W), "),
                       "MAIN, 100, 5, 10, 26, 125 (CE), 8-pin TO-3 (CE)",
                       "V2, , , , , 90 (DP), 12-pin power SIP (DP)",
                       "V1 (M), , , , , 80 (DP), 12-pin power SIP (DP)"};
    // Power delivery is supply times current: 100·10 = 1000 W and 80·1 = 80 W. P1 comes first
    // although it is listed second. P3 (status 0), P4 (status 2) and P5 are absent.
    QTest::newRow("high current PWM")
        << int(SummaryTable::HighCurrentPWM)
        << QStringList{"Model, Output Current, Supply Voltage, Switching Frequency, Power "
                       "Delivery, Internal Power Dissipation, Package",
                       " , CONTINUOUS (A), MAX (V), MAX (kHz), MAX (W), MAX (W), ",
                       "P1 (M), 10, 100, 500, 1000, 50, 12-pin power SIP (DP)",
                       "P2, 1, 80, 100, 80, 20, - (XX)"};
    QTest::newRow("high voltage PWM")
        << int(SummaryTable::HighVoltagePWM)
        << QStringList{"Model, Supply Voltage, Output Current, Switching Frequency, Power "
                       "Delivery, Internal Power Dissipation, Package",
                       " , MAX (V), CONTINUOUS (A), MAX (kHz), MAX (W), MAX (W), ",
                       "P1 (M), 100, 10, 500, 1000, 50, 12-pin power SIP (DP)",
                       "P2, 80, 1, 100, 80, 20, - (XX)"};
}

void tst_selectors::summaryTables()
{
    // The same catalogs feed every table, so each row also shows which parts that table leaves
    // out.
    QFETCH(int, table);
    QFETCH(QStringList, expected);

    // Two package variants sit just before their main part; a part left out (status 0), a
    // part below every threshold, and three parts whose leading figures tie within 0.0001.
    const QVector<amp> linear = linearCatalog({
        {"LOW", 90, 0.5, 1, 2, 1},
        {"V1", 100, 5, 1, 10, 1, 5, 0, 0, 2, 1, "DP", 80},
        {"V2", 100, 5, 1, 10, 1, 5, 0, 0, 2, 0, "DP", 90},
        {"MAIN", 100, 5, 1, 10, 1},
        {"DUAL", 40, 1.0, 2, 100, 1, 5, 0, 0, 1, 0, "DK", 30},
        {"HIDE0", 200, 10, 1, 500, 1, 5, 0, 0, 0},
        {"TIEB", 60, 3, 1, 5, 1},
        {"TIEC", 60, 3, 1, 5, 1},
        // Listed after the parts it ties with, so that it sorts by its lower supply.
        {"TIEA", 50, 3.00005, 1, 5, 1},
    });
    // This PWM table has fewer columns than pwmCatalog, so the reader must find cells by header
    // name.
    QVector<pwm> pwms;
    pwm().readFile(pwms, 0, true,
                   writeTable(QStringLiteral("summarypwm.txt"),
                              {"ampName\tVs_max\tI_cont\tPd_max\tpackageStyle\tFsw_max\t"
                               "PSGstatus\tMgradeAvailable",
                               "P2\t80\t1\t20\tXX\t100\t1\t0", "P1\t100\t10\t50\tDP\t500\t1\t1",
                               "P3\t400\t20\t50\tDP\t500\t0\t0", "P4\t400\t20\t50\tDP\t500\t2\t0",
                               "P5\t60\t0.5\t50\tDP\t500\t1\t0"}));
    QCOMPARE(summaryTableLines(SummaryTable(table), linear, pwms, packageCatalog()), expected);

    // With nothing past the threshold only the two heading rows remain.
    QCOMPARE(summaryTableLines(SummaryTable(table), {}, {}, packageCatalog()), expected.mid(0, 2));
}

// Runs the tests with a console application object only, so no display is needed. The moc include
// is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_selectors)
#include "tst_selectors.moc"
