// Load calculator arithmetic: its reader, the R-L-C circuits and the two-impedance
// combinations, checked to the six digits the dialog shows.
#include "soa/loadcalcengine.h"
#include "values/engvalues.h"

#include <QTest>

namespace {

// Reads the literal as UTF-8, so that the micro sign becomes a single character in the reader's
// row.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// The raw text and the number read from it go in together. The validity flag is dropped, so an
// unreadable entry goes in as 0; the row "unreadable R reads 0" depends on that. "short" and "0"
// both read as 0, yet they give different results in the series rows, so the outcome depends on
// the text as well as on the value.
soa::CalcComponent component(const QString &text)
{
    return soa::calcComponent(text, soa::readCalcEntry(text).value);
}

// Frequencies are passed as plain numbers, and the reader's validity flag is ignored.
double value(const QString &text)
{
    return soa::readCalcEntry(text).value;
}

} // namespace

class TestLoadCalcEngine : public QObject
{
    Q_OBJECT

private slots:
    void reader_data();
    void reader();
    void series_data();
    void series();
    void parallel_data();
    void parallel();
    void combinations_data();
    void combinations();
};

// The rows show the reader's rules. Prefixes are read case by case ("F" is femto, "U" is micro),
// and "meg" is accepted in three spellings. An empty entry and "-" are valid zeros. "open",
// "none", "foil" and both spellings of "inf" give infiniteValue. "short" and both spellings of
// "nan" give a valid 0. Capitalised words, trailing units, unknown prefixes and the micro sign are
// invalid.
void TestLoadCalcEngine::reader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("prefix k") << "2.2k" << 2200.0 << true;
    QTest::newRow("blank before prefix") << "4.7 n" << 4.7e-9 << true;
    QTest::newRow("meg lower") << "1meg" << 1e6 << true;
    QTest::newRow("MEG upper") << "1MEG" << 1e6 << true;
    QTest::newRow("Meg") << "1Meg" << 1e6 << true;
    QTest::newRow("exponent") << "1e3" << 1000.0 << true;
    QTest::newRow("upper femto") << "3F" << 3e-15 << true;
    QTest::newRow("upper micro") << "10U" << 10e-6 << true;
    QTest::newRow("empty is a valid 0") << "" << 0.0 << true;
    QTest::newRow("no number at all") << "-" << 0.0 << true;
    QTest::newRow("unit after prefix") << "10kHz" << 0.0 << false;
    QTest::newRow("capital Open") << "Open" << 0.0 << false;
    QTest::newRow("capital Short") << "Short" << 0.0 << false;
    QTest::newRow("all is not a word here") << "all" << 0.0 << false;
    QTest::newRow("unknown prefix") << "5x" << 0.0 << false;
    QTest::newRow("micro sign is not a prefix") << u8("5µ") << 0.0 << false;
    QTest::newRow("open") << "open" << infiniteValue << true;
    QTest::newRow("none") << "none" << infiniteValue << true;
    QTest::newRow("foil") << "foil" << infiniteValue << true;
    QTest::newRow("Inf") << "Inf" << infiniteValue << true;
    QTest::newRow("inf") << "inf" << infiniteValue << true;
    QTest::newRow("short") << "short" << 0.0 << true;
    QTest::newRow("Nan") << "Nan" << 0.0 << true;
    QTest::newRow("nan") << "nan" << 0.0 << true;
}

void TestLoadCalcEngine::reader()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, valid);
    const soa::CalcEntry e = soa::readCalcEntry(text);
    // Invalid rows are checked for their value too, and each of them must read as 0.
    QCOMPARE(e.valid, valid);
    QCOMPARE(e.value, value);
}

// Rows without a source are the calculator's own published figures.
void TestLoadCalcEngine::series_data()
{
    QTest::addColumn<QString>("R");
    QTest::addColumn<QString>("L");
    QTest::addColumn<QString>("C");
    QTest::addColumn<QString>("F");
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<QString>("angle");

    // All three parts shorted give 0 at 0°. Compare "C of 0 opens": there a typed 0 for C opens
    // the circuit, while the word "short" shorts it.
    QTest::newRow("defaults") << "short"
                              << "short"
                              << "short"
                              << "1k"
                              << "0"
                              << "0";
    // XL − XC = 62.8318 − 159.155 = −96.32 Ω against R = 100 Ω, so |Z| = 138.846 Ω at
    // atan(−0.9632) = −43.9271°.
    QTest::newRow("R L C at 1k") << "100"
                                 << "10m"
                                 << "1u"
                                 << "1k"
                                 << "138.846"
                                 << "-43.9271";
    // 2π × 1000 × 1m = 6.28318 Ω of pure reactance, at 90°.
    QTest::newRow("pure inductance, zero-R branch") << "short"
                                                    << "1m"
                                                    << "short"
                                                    << "1k"
                                                    << "6.28318"
                                                    << "90";
    QTest::newRow("tiny R, arctangent branch") << "1n"
                                               << "1"
                                               << "short"
                                               << "1k"
                                               << "6283.18"
                                               << "90.0001";
    // A series capacitor of 0 F blocks everything, so the whole circuit reads "open", shown at 0°.
    QTest::newRow("C of 0 opens") << "100"
                                  << "10m"
                                  << "0"
                                  << "1k"
                                  << "open"
                                  << "0";
    // An open part anywhere in a series chain opens the whole chain.
    QTest::newRow("L open") << "100"
                            << "open"
                            << "1u"
                            << "1k"
                            << "open"
                            << "0";
    QTest::newRow("R open") << "open"
                            << "1m"
                            << "1u"
                            << "1k"
                            << "open"
                            << "0";
    // "Short" with a capital S is invalid and reads 0, so it lands on the same result as the
    // pure-inductance row.
    QTest::newRow("unreadable R reads 0: zero-R branch") << "Short"
                                                         << "1m"
                                                         << "short"
                                                         << "1k"
                                                         << "6.28318"
                                                         << "90";
    // 1/(2π·1k·1µ) = 159.155 Ω, capacitive.
    QTest::newRow("pure capacitance") << "short"
                                      << "short"
                                      << "1u"
                                      << "1k"
                                      << "159.155"
                                      << "-90";
    // At 0 Hz a capacitor's reactance has no bound, so the series circuit is open.
    QTest::newRow("0 Hz with a capacitor is open") << "100"
                                                   << "1m"
                                                   << "1u"
                                                   << "0"
                                                   << "open"
                                                   << "0";
    // A negative resistance leaves the right half-plane: 180° - 45°, not -45°.
    QTest::newRow("negative R keeps its quadrant") << "-6.28318"
                                                   << "1m"
                                                   << "short"
                                                   << "1k"
                                                   << "8.88576"
                                                   << "135";
}

void TestLoadCalcEngine::series()
{
    QFETCH(QString, R);
    QFETCH(QString, L);
    QFETCH(QString, C);
    QFETCH(QString, F);
    QFETCH(QString, magnitude);
    QFETCH(QString, angle);
    const soa::CalcImpedance z = soa::seriesRlc(component(R), component(L), component(C), value(F));
    QCOMPARE(z.magnitudeText(), magnitude);
    QCOMPARE(z.angleText(), angle);
}

void TestLoadCalcEngine::parallel_data()
{
    QTest::addColumn<QString>("R");
    QTest::addColumn<QString>("L");
    QTest::addColumn<QString>("C");
    QTest::addColumn<QString>("F");
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<QString>("angle");

    // With every branch open, the parallel result is open too.
    QTest::newRow("defaults") << "open"
                              << "open"
                              << "open"
                              << "1k"
                              << "open"
                              << "0";
    // Here G = 0.01 S and B = ωC − 1/ωL = 0.0062832 − 0.015915 = −0.009632 S. That gives 1/|Y| =
    // 72.0223 Ω at +43.9271°, the same angle as the series row with the opposite sign.
    QTest::newRow("R L C at 1k") << "100"
                                 << "10m"
                                 << "1u"
                                 << "1k"
                                 << "72.0223"
                                 << "43.9271";
    // B_L = 1/(6283.18·1m) and B_C = 6283.18·C cancel to 1.1e-11 S: 8.8e10 Ω, no figure;
    // with C = B_L/ω to the last digit they cancel exactly, an ideal tank at resonance.
    QTest::newRow("near resonance, no resistor")
        << "open"
        << "1m"
        << "25.3303387u"
        << "1k" << QString(QChar(0x2014)) << QString(QChar(0x2014));
    // The capacitance is given to every digit here, so the two susceptances cancel exactly and the
    // tank reads "open", not a dash.
    QTest::newRow("exact resonance, no resistor") << "open"
                                                  << "1m"
                                                  << "25.33033870180996u"
                                                  << "1k"
                                                  << "open"
                                                  << "0";
    // The inductor alone is 6.28318 Ω at 90°. The capacitor alone, in the next row, is 159.155 Ω
    // at −90°.
    QTest::newRow("inductor alone") << "open"
                                    << "1m"
                                    << "open"
                                    << "1k"
                                    << "6.28318"
                                    << "90";
    QTest::newRow("capacitor alone") << "open"
                                     << "open"
                                     << "1u"
                                     << "1k"
                                     << "159.155"
                                     << "-90";
    // G = 0.001 S and B = 0.0062832 S give 157.177 Ω at −80.957°. editsRecompute expects the same
    // figures from the dialog.
    QTest::newRow("R and C") << "1k"
                             << "open"
                             << "1u"
                             << "1k"
                             << "157.177"
                             << "-80.957";
    // In parallel, any shorted branch, whether written "short" or typed as 0, makes the whole
    // result 0 at 0°.
    QTest::newRow("R short") << "short"
                             << "1m"
                             << "1u"
                             << "1k"
                             << "0"
                             << "0";
    QTest::newRow("L short") << "100"
                             << "short"
                             << "1u"
                             << "1k"
                             << "0"
                             << "0";
    QTest::newRow("C short") << "100"
                             << "1m"
                             << "short"
                             << "1k"
                             << "0"
                             << "0";
    QTest::newRow("R typed 0") << "0"
                               << "1m"
                               << "1u"
                               << "1k"
                               << "0"
                               << "0";
    QTest::newRow("L typed 0") << "100"
                               << "0"
                               << "1u"
                               << "1k"
                               << "0"
                               << "0";
    // A capacitor of 0 F draws no current, so with R and L open as well the parallel stays open.
    QTest::newRow("all open, C of 0") << "open"
                                      << "open"
                                      << "0"
                                      << "1k"
                                      << "open"
                                      << "0";
    // At 0 Hz the inductor's susceptance has no bound, so it shorts the parallel.
    QTest::newRow("0 Hz: the inductor shorts") << "100"
                                               << "1m"
                                               << "1u"
                                               << "0"
                                               << "0"
                                               << "0";
    // G = -0.01 S, B = 0.01 S: 1/|Y| = 70.7107 Ω at 180° - 45°.
    QTest::newRow("negative R keeps its quadrant") << "-100"
                                                   << "15.9155m"
                                                   << "open"
                                                   << "1k"
                                                   << "70.7107"
                                                   << "135";
}

void TestLoadCalcEngine::parallel()
{
    QFETCH(QString, R);
    QFETCH(QString, L);
    QFETCH(QString, C);
    QFETCH(QString, F);
    QFETCH(QString, magnitude);
    QFETCH(QString, angle);
    const soa::CalcImpedance z =
        soa::parallelRlc(component(R), component(L), component(C), value(F));
    QCOMPARE(z.magnitudeText(), magnitude);
    QCOMPARE(z.angleText(), angle);
}

void TestLoadCalcEngine::combinations_data()
{
    QTest::addColumn<bool>("series");
    // Magnitudes are in ohms and angles in degrees, passed as numbers rather than texts.
    QTest::addColumn<double>("z1");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("z2");
    QTest::addColumn<double>("a2");
    QTest::addColumn<QString>("magnitude");
    QTest::addColumn<QString>("angle");

    QTest::newRow("series of zeros") << true << 0.0 << 0.0 << 0.0 << 0.0 << "0"
                                     << "0";
    // The sum is (8.660 + j5) + (14.142 − j14.142) = 22.802 − j9.142, which is 24.5668 Ω at
    // −21.8473°.
    QTest::newRow("series 10@30 + 20@-45") << true << 10.0 << 30.0 << 20.0 << -45.0 << "24.5668"
                                           << "-21.8473";
    // The product over the sum is 200∠−15° / 24.5668∠−21.8473°, which gives 8.14107 Ω at 6.84727°.
    QTest::newRow("parallel 10@30 || 20@-45") << false << 10.0 << 30.0 << 20.0 << -45.0 << "8.14107"
                                              << "6.84727";
    // Phasor sum -13.66 + j13.66: 19.3185 at 135°, where the arctangent of the ratio said -45°.
    QTest::newRow("series with negative real part")
        << true << 10.0 << 120.0 << 10.0 << 150.0 << "19.3185"
        << "135";
    // Two equal impedances in parallel halve the magnitude and keep the angle, here 170°, where
    // the real part is negative.
    QTest::newRow("parallel with negative real part")
        << false << 10.0 << 170.0 << 10.0 << 170.0 << "5"
        << "170";
    QTest::newRow("parallel with a zero impedance is a short")
        << false << 0.0 << 0.0 << 10.0 << 30.0 << "0"
        << "0";
    // 10∠0° and −10∠0° sum to zero, so the product-over-sum has nothing to divide by and the
    // result reads "open".
    QTest::newRow("parallel impedances that cancel are open")
        << false << 10.0 << 0.0 << -10.0 << 0.0 << "open"
        << "0";
}

void TestLoadCalcEngine::combinations()
{
    QFETCH(bool, series);
    QFETCH(double, z1);
    QFETCH(double, a1);
    QFETCH(double, z2);
    QFETCH(double, a2);
    QFETCH(QString, magnitude);
    QFETCH(QString, angle);
    const soa::CalcImpedance z =
        series ? soa::combineSeries(z1, a1, z2, a2) : soa::combineParallel(z1, a1, z2, a2);
    QCOMPARE(z.magnitudeText(), magnitude);
    QCOMPARE(z.angleText(), angle);
}

// The arithmetic needs no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestLoadCalcEngine)
#include "tst_loadcalc_engine.moc"
