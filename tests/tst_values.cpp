// Engineering values: SI formatting, typed-value parsing, and comp.
#include "values/comp.h"
#include "values/engvalues.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

// Registers comp with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(comp)

namespace {
// Builds a QString from a UTF-8 literal so that Ω in this source reaches the string as one
// character.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}
// The library's own infinite value, expected as the real part where a comp is divided by a zero
// comp; rows that divide by infinity use the double's infinity.
const double inf = infiniteValue;
} // namespace

class TestValues : public QObject
{
    Q_OBJECT

private slots:
    void number2String_data();
    void number2String();
    void engString_data();
    void engString();
    void roundTo3Sig_data();
    void roundTo3Sig();
    void roundTo3SigNonFinite();

    void lineEditTextReadsBack_data();
    void lineEditTextReadsBack();
    void readsAPointUnderACommaLocale_data();
    void readsAPointUnderACommaLocale();

    void compArithmetic_data();
    void compArithmetic();
    void compRealDivisionByZero();
    void compToString_data();
    void compToString();
};

// number2String keeps three significant digits and rounds a tie to even: 1225 gives 1220 but 1235
// gives 1240; from 1e7 up it writes four digits and an exponent.
void TestValues::number2String_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1234.5 to tens") << 1234.5 << "1230";
    QTest::newRow("tie 1225 to even") << 1225.0 << "1220";
    QTest::newRow("tie 1235 to even") << 1235.0 << "1240";
    QTest::newRow("seven digits, exponent") << 12345678.0 << "1.235e+07";
    QTest::newRow("one million") << 1000000.0 << "1000000";
    QTest::newRow("123456 to thousands") << 123456.0 << "123000";
    // Rounding that reaches the next decade goes to exponent form: 999.7 rounds to 1000 and is
    // written "1e+03".
    QTest::newRow("999.7 decade edge") << 999.7 << "1e+03";
    QTest::newRow("99999.5 decade edge") << 99999.5 << "1e+05";
    QTest::newRow("999999.9 decade edge") << 999999.9 << "1e+06";
    QTest::newRow("small three digits") << 0.0012345 << "0.00123";
    // Below 0.001 the magnitude is written as zero, but a negative value keeps its sign: -0.0005
    // gives "-0", while -0.0 itself and NaN give "0".
    QTest::newRow("below 0.001") << 0.0005 << "0";
    QTest::newRow("negative below 0.001") << -0.0005 << "-0";
    QTest::newRow("negative") << -1234.5 << "-1230";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero is not negative") << -0.0 << "0";
    QTest::newRow("not a number") << std::nan("") << "0";
}

void TestValues::number2String()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(eng::number2String(value), text);
}

// engString picks the SI prefix after rounding to three digits, so 999.5 becomes "1 kV", not
// "1e+03 V".
void TestValues::engString_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("999.4") << 999.4 << "V"
                           << "999 V";
    QTest::newRow("999.5 rounds to kilo") << 999.5 << "V"
                                          << "1 kV";
    QTest::newRow("999.7 rounds to kilo") << 999.7 << "V"
                                          << "1 kV";
    QTest::newRow("1000") << 1000.0 << "V"
                          << "1 kV";
    QTest::newRow("0.9995") << 0.9995 << "V"
                            << "1 V";
    // This value stays in milli as 0.999 rather than rising to "1 V".
    QTest::newRow("0.0009995") << 0.0009995 << "V"
                               << "0.999 mV";
    QTest::newRow("micro is u") << 2.2e-6 << "V"
                                << "2.2 uV";
    QTest::newRow("negative") << -4700.0 << "V"
                              << "-4.7 kV";
    QTest::newRow("zero") << 0.0 << "V"
                          << "0 V";
    QTest::newRow("negative zero") << -0.0 << "V"
                                   << "0 V";
    // Beyond the smallest prefix the value stays in femto with an exponent: 1e-20 V is 1e-05 fV.
    QTest::newRow("below femto") << 1e-20 << "V"
                                 << "1e-05 fV";
    // A value this small is written as a bare zero, without its minus sign.
    QTest::newRow("negligible is 0") << -4.39e-289 << "W"
                                     << "0 W";
    // Above the largest prefix no prefix is used and the plain value takes an exponent.
    QTest::newRow("above tera") << 2e15 << "V"
                                << "2e+15 V";
    QTest::newRow("empty unit") << 4700.0 << ""
                                << "4.7 k";
    QTest::newRow("ohm") << 1000.0 << u8("Ω") << u8("1 kΩ");
    // After dividing by 1000 the rest is kept to three digits: 1005 gives 1 k, 10450 gives 10.4 k.
    QTest::newRow("kilo divides: 1005") << 1005.0 << u8("Ω") << u8("1 kΩ");
    QTest::newRow("kilo divides: 10450") << 10450.0 << "Hz"
                                         << "10.4 kHz";
    // Infinity and NaN are shown as the single character U+2014 (an em dash) and no unit.
    QTest::newRow("infinite is no figure") << qInf() << "V" << QString(QChar(0x2014));
    QTest::newRow("nan is no figure") << qQNaN() << "V" << QString(QChar(0x2014));
}

void TestValues::engString()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QCOMPARE(eng::engString(value, unit), text);
}

// roundTo3Sig cuts down to three significant digits instead of rounding (99999 gives 99900), and
// any negative value or one under 0.001 gives 0.
void TestValues::roundTo3Sig_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("below 0.001") << 0.0009 << 0.0;
    QTest::newRow("negative") << -5.0 << 0.0;
    QTest::newRow("100") << 100.0 << 100.0;
    QTest::newRow("1000") << 1000.0 << 1000.0;
    QTest::newRow("1234.5 truncates") << 1234.5 << 1230.0;
    QTest::newRow("99999 truncates") << 99999.0 << 99900.0;
    QTest::newRow("0.0123") << 0.0123 << 0.0123;
    // Stepwise scaling leaves 0.0987 just under 987 and 0.57 just under 570: intended.
    QTest::newRow("0.0987 stepwise") << 0.0987 << 0.0986;
    QTest::newRow("0.57 stepwise") << 0.57 << 0.569;
}

void TestValues::roundTo3Sig()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(eng::roundTo3Sig(value), rounded);
}

void TestValues::roundTo3SigNonFinite()
{
    // Infinity must come back at once instead of being divided by ten forever.
    QVERIFY(std::isinf(eng::roundTo3Sig(std::numeric_limits<double>::infinity())));
    // NaN comes back as NaN, while minus infinity falls under the rule for negatives and gives 0.
    QVERIFY(std::isnan(eng::roundTo3Sig(std::nan(""))));
    QCOMPARE(eng::roundTo3Sig(-std::numeric_limits<double>::infinity()), 0.0);
}

// Each value is written by engLineEditText and by engString, and both texts must read back through
// parseValue within 0.05 percent.
void TestValues::lineEditTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("4700") << 4700.0;
    QTest::newRow("2.5u") << 2.5e-6;
    QTest::newRow("1M") << 1e6;
    QTest::newRow("999.7 as 1e+03") << 999.7;
    QTest::newRow("33.3n") << 33.3e-9;
    QTest::newRow("1e+03k") << 999700.0;
    QTest::newRow("femto") << 4.7e-15;
    QTest::newRow("tera") << 2.2e12;
}

void TestValues::lineEditTextReadsBack()
{
    QFETCH(double, value);
    const double back = eng::parseValue(eng::engLineEditText(value, ""));
    // For 999.7 written as "1e+03", parseValue gives 1000, off by 0.3, inside the bound of 0.0005
    // × 999.7 ≈ 0.5.
    QVERIFY2(std::fabs(back - value) <= 0.0005 * value,
             qPrintable(QString::number(back) + " from " + QString::number(value)));
    const double fromEng = eng::parseValue(eng::engString(value, ""));
    QVERIFY(std::fabs(fromEng - value) <= 0.0005 * value);
}

// Rows give the text, the value readNumber must return and whether it counts as valid; every
// unreadable row expects 0.
void TestValues::readsAPointUnderACommaLocale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("readable");
    QTest::newRow("9.9") << "9.9" << 9.9 << true;
    QTest::newRow("0.1u") << "0.1u" << 1e-7 << true;
    QTest::newRow("1.5k") << "1.5k" << 1500.0 << true;
    QTest::newRow("-2.5e-3") << "-2.5e-3" << -2.5e-3 << true;
    QTest::newRow("plus sign") << "+0.5" << 0.5 << true;
    QTest::newRow("comma stays refused") << "9,9" << 0.0 << false;
    // Out of the double's range: too large is no figure, too small is the nearest, 0.
    QTest::newRow("1e400") << "1e400" << 0.0 << false;
    QTest::newRow("1e-400") << "1e-400" << 0.0 << true;
    QTest::newRow("-1e-400") << "-1e-400" << -0.0 << true;
    // Four hundred zeros after the 1 put the number far above the double's range even after e-5,
    // so it is refused.
    QTest::newRow("digits past the range, small exponent")
        << "1" + QString(400, '0') + "e-5" << 0.0 << false;
    // A fraction too small for a double reads as 0 and is valid.
    QTest::newRow("zeros below the range, no exponent")
        << "0." + QString(400, '0') + "1" << 0.0 << true;
    // An exponent too large for any int still reads as the nearest value, 0.
    QTest::newRow("exponent past any int") << "1e-99999999999" << 0.0 << true;
    QTest::newRow("smallest double") << "4.9e-324" << 4.9e-324 << true;
}

// The C library's numeric locale set to one that writes a comma, as a German desktop has it:
// the reader must still read the point.
void TestValues::readsAPointUnderACommaLocale()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, readable);
    // The current locale's name is copied out before the next setlocale call can overwrite the
    // string it points to.
    const QByteArray kept = std::setlocale(LC_NUMERIC, nullptr);
    // Without the German locale the test fails here instead of reading under the desktop's own
    // locale.
    QVERIFY2(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), "de_DE.UTF-8 is not in LOCPATH");
    QCOMPARE(std::localeconv()->decimal_point, ",");
    const eng::ReadResult r = eng::readNumber(text);
    // The old locale is restored before any QCOMPARE, because a failing comparison returns at once
    // and would leave the comma locale in place.
    std::setlocale(LC_NUMERIC, kept.constData());
    QCOMPARE(r.status == eng::ReadStatus::Valid, readable);
    QCOMPARE(r.value, value);
    // QCOMPARE counts -0.0 and 0.0 as equal, so the sign is checked on its own, as the "-1e-400"
    // row needs.
    QCOMPARE(std::signbit(r.value), std::signbit(value));
}

// Each result is computed while the rows are built and stored as a comp column.
void TestValues::compArithmetic_data()
{
    QTest::addColumn<comp>("result");
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    const double dblInf = std::numeric_limits<double>::infinity();
    // A zero comp divisor gives infiniteValue as the real part and 0 imaginary, even for 0 / 0.
    QTest::newRow("divide by zero") << comp(3, 4) / comp(0, 0) << inf << 0.0;
    QTest::newRow("zero by zero") << comp(0, 0) / comp(0, 0) << inf << 0.0;
    // Dividing by an infinite real or imaginary part gives exactly zero.
    QTest::newRow("by infinite real") << comp(3, 4) / comp(dblInf, 0) << 0.0 << 0.0;
    QTest::newRow("by infinite imag") << comp(3, 4) / comp(0, dblInf) << 0.0 << 0.0;
    QTest::newRow("1 / j") << comp(1, 0) / comp(0, 1) << 0.0 << -1.0;
    QTest::newRow("self") << comp(3, 4) / comp(3, 4) << 1.0 << 0.0;
    QTest::newRow("plus real") << comp(1, 2) + 3.0 << 4.0 << 2.0;
    QTest::newRow("minus real") << comp(1, 2) - 3.0 << -2.0 << 2.0;
    QTest::newRow("times real") << comp(1, 2) * 3.0 << 3.0 << 6.0;
    QTest::newRow("over real") << comp(3, 6) / 3.0 << 1.0 << 2.0;
    QTest::newRow("plus") << comp(1, 2) + comp(3, -5) << 4.0 << -3.0;
    QTest::newRow("minus") << comp(1, 2) - comp(3, -5) << -2.0 << 7.0;
    QTest::newRow("times") << comp(1, 2) * comp(3, 4) << -5.0 << 10.0;
    // (1 + j2)(3 + j4) = -5 + j10, so dividing it back by 3 + j4 must give 1 + j2.
    QTest::newRow("over") << comp(-5, 10) / comp(3, 4) << 1.0 << 2.0;
}

void TestValues::compArithmetic()
{
    QFETCH(comp, result);
    QFETCH(double, re);
    QFETCH(double, im);
    QCOMPARE(result.real(), re);
    QCOMPARE(result.imag(), im);
}

// A real zero divisor gives plus infinity in both parts, unlike a zero comp divisor; then the
// 3-4-5 magnitude, a default comp reading as zero, and set followed by a copy.
void TestValues::compRealDivisionByZero()
{
    const comp c = comp(1, 2) / 0.0;
    QVERIFY(std::isinf(c.real()) && c.real() > 0);
    QVERIFY(std::isinf(c.imag()) && c.imag() > 0);
    QCOMPARE(comp(3, 4).magnitude(), 5.0);
    comp d;
    QCOMPARE(d.real(), 0.0);
    d.set(2, -1);
    const comp e(d);
    QCOMPARE(e.imag(), -1.0);
}

// toString writes "re + jim", moving the imaginary part's sign before the j, with up to four
// significant digits (1.23456 gives 1.235) and exponent form for tiny parts.
void TestValues::compToString_data()
{
    QTest::addColumn<comp>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << comp(1, 2) << "1 + j2";
    QTest::newRow("negative, four digits") << comp(1.23456, -0.5) << "1.235 - j0.5";
    QTest::newRow("zero imaginary") << comp(5, 0) << "5 + j0";
    QTest::newRow("small negative") << comp(0, -0.00002) << "0 - j2e-05";
}

void TestValues::compToString()
{
    QFETCH(comp, value);
    QFETCH(QString, text);
    QCOMPARE(value.toString(), text);
}

QTEST_GUILESS_MAIN(TestValues)
#include "tst_values.moc"
