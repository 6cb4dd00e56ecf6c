// Engineering values applied to widgets: written into labels, fields and plot texts, and
// read back from them with the colours that say whether they could be used.
#include "layout/plotkeeper.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <qcustomplot.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// Reads a narrow literal as UTF-8; the rows that expect the micro sign build their texts through
// it.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}
// The value that parsers_data expects for texts read as infinite, such as open for a resistance,
// none and Inf.
const double inf = infiniteValue;
} // namespace

// Each private slot runs as one Qt Test function; a slot ending in _data builds a table of named
// rows, and QTest runs the slot of the same name once per row.
class TestValueWidgets : public QObject
{
    Q_OBJECT

private slots:
    void engLabel_data();
    void engLabel();
    void engLineEdit_data();
    void engLineEdit();
    void engItemText_data();
    void engItemText();
    void setters();

    void parsers_data();
    void parsers();
    void rangeChecks_data();
    void rangeChecks();
    void noResultLabel();
    void disabledFieldColours();
    void commaGetsATip_data();
    void commaGetsATip();
    void numbersShowAPoint();
};

// Label texts are the value, a blank, an SI prefix and the unit, at three significant digits
// (-1.59e-4 gives -159 µHz). An infinite or NaN value shows an em dash instead of a number.
void TestValueWidgets::engLabel_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // The row expects 999.7 to keep no prefix even though three digits round it to 1000: the text
    // is the %g form of 1000 at three digits, 1e+03, not 1 kHz.
    QTest::newRow("999.7 exact limits") << 999.7 << "1e+03 Hz";
    QTest::newRow("1000") << 1000.0 << "1 kHz";
    QTest::newRow("micro sign") << 0.0009995 << u8("1e+03 µHz");
    QTest::newRow("nano") << 4.7e-9 << "4.7 nHz";
    QTest::newRow("zero") << 0.0 << "0 Hz";
    QTest::newRow("1e15 unscaled") << 1e15 << "1e+15 Hz";
    QTest::newRow("mega divides") << 4.565e6 << "4.57 MHz";
    QTest::newRow("kilo divides") << 10450.0 << "10.4 kHz";
    QTest::newRow("negative: sign before the magnitude") << -1.59e-4 << u8("-159 µHz");
    QTest::newRow("negative kilo") << -2e3 << "-2 kHz";
    QTest::newRow("infinite") << -qInf() << QString(QChar(0x2014));
    QTest::newRow("nan") << qQNaN() << QString(QChar(0x2014));
}

void TestValueWidgets::engLabel()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(eng::engLabelText(value, "Hz"), text);
}

// Field texts have no blank and, with an empty unit, no unit, and they write micro as a plain u,
// so each one can be typed back into a field.
void TestValueWidgets::engLineEdit_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("4700") << 4700.0 << "4.7k";
    QTest::newRow("micro as u") << 2.5e-6 << "2.5u";
    QTest::newRow("mega") << 1e6 << "1M";
    QTest::newRow("999.7") << 999.7 << "1e+03";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("500k") << 500000.0 << "500k";
    QTest::newRow("mega divides") << 10050000.0 << "10.1M";
    QTest::newRow("negative reads back") << -2e3 << "-2k";
    // Below femto the value stays in femto units: -2e-18 is written -0.002f rather than in
    // exponent form.
    QTest::newRow("negative femto") << -2e-18 << "-0.002f";
    QTest::newRow("nan") << qQNaN() << QString(QChar(0x2014));
}

void TestValueWidgets::engLineEdit()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(eng::engLineEditText(value, ""), text);
}

// These rows use only pico, micro and milli: 4.7e-10 H is 470 pH, and 1500 H gets no kilo but
// reads 1.5e+03 H. Values under a picohenry, zero among them, stay in pH, so 1e-13 is 0.1 pH.
void TestValueWidgets::engItemText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("micro sign") << 4.7e-6 << u8("4.7 µH");
    QTest::newRow("milli") << 0.0022 << "2.2 mH";
    QTest::newRow("unscaled") << 1.5 << "1.5 H";
    QTest::newRow("no kilo") << 1500.0 << "1.5e+03 H";
    QTest::newRow("pico") << 4.7e-10 << "470 pH";
    QTest::newRow("below pico") << 1e-13 << "0.1 pH";
    QTest::newRow("zero is pico") << 0.0 << "0 pH";
    QTest::newRow("negative") << -4.7e-6 << u8("-4.7 µH");
    QTest::newRow("infinite") << qInf() << QString(QChar(0x2014));
}

void TestValueWidgets::engItemText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(eng::engItemText(value, "H"), text);
}

// Writing a value must leave the label's style sheet as it was; noResultLabel shows that the
// result colour is kept there.
void TestValueWidgets::setters()
{
    QLabel label;
    QLineEdit edit;
    KeptPlot plot;
    // The plot takes ownership of an item made with it as parent and deletes it along with itself,
    // so the test deletes nothing.
    auto *item = new QCPItemText(&plot);
    label.setStyleSheet("QLabel { color : red; }");
    eng::setEngLabel(600e-3, &label, "V peak");
    QCOMPARE(label.text(), QString("600 mV peak"));
    QCOMPARE(label.styleSheet(), QString("QLabel { color : red; }")); // text only
    eng::setEngLineEdit(4700, &edit, "");
    QCOMPARE(edit.text(), QString("4.7k"));
    eng::setEngItemText(844e-6, item, "H");
    QCOMPARE(item->text(), u8("844 µH"));
}

// The readers return 0 for a text they refuse, so only the red colour tells a refused text from a
// real zero; each value is paired with whether the field and the plot text turn red.
void TestValueWidgets::parsers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");  // parseValue
    QTest::addColumn<double>("fieldR"); // parseLineEdit, kind "R"
    QTest::addColumn<double>("fieldC"); // parseLineEdit, kind "C"
    QTest::addColumn<bool>("fieldRed"); // the line edit turns red (both kinds)
    QTest::addColumn<double>("item");   // parseItemValue
    QTest::addColumn<bool>("itemRed");
    QTest::newRow("4.7k") << "4.7k" << 4700.0 << 4700.0 << 4700.0 << false << 4700.0 << false;
    QTest::newRow("4.7K") << "4.7K" << 4700.0 << 4700.0 << 4700.0 << false << 4700.0 << false;
    QTest::newRow("10meg") << "10meg" << 1e7 << 1e7 << 1e7 << false << 1e7 << false;
    QTest::newRow("1MEG") << "1MEG" << 1e6 << 1e6 << 1e6 << false << 1e6 << false;
    // Mega is taken when written as meg or MEG; the mixed 1mEG is refused, not read as 1 milli.
    QTest::newRow("1mEG") << "1mEG" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("1M") << "1M" << 1e6 << 1e6 << 1e6 << false << 1e6 << false;
    QTest::newRow("1m") << "1m" << 0.001 << 0.001 << 0.001 << false << 0.001 << false;
    // parseLineEdit takes these words in any case and maps them by kind. For R, open and none are
    // infinite and short is zero; for C it is the other way round. parseValue and parseItemValue
    // take only the lower-case words, and the plot text turns red on OPEN or Short.
    QTest::newRow("open") << "open" << inf << inf << 0.0 << false << inf << false;
    QTest::newRow("OPEN") << "OPEN" << 0.0 << inf << 0.0 << false << 0.0 << true;
    QTest::newRow("short") << "short" << 0.0 << 0.0 << inf << false << 0.0 << false;
    QTest::newRow("Short") << "Short" << 0.0 << 0.0 << inf << false << 0.0 << true;
    QTest::newRow("none") << "none" << inf << inf << 0.0 << false << inf << false;
    QTest::newRow("Inf") << "Inf" << inf << inf << inf << false << inf << false;
    // NaN reads as 0 in every reader; only the plot text turns red, while a field stays black.
    QTest::newRow("NaN") << "NaN" << 0.0 << 0.0 << 0.0 << false << 0.0 << true;
    QTest::newRow("1e3") << "1e3" << 1000.0 << 1000.0 << 1000.0 << false << 1000.0 << false;
    // Writing the prefix in place of the decimal point, as in 2u5 or 4k7, is refused.
    QTest::newRow("2u5") << "2u5" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("4k7") << "4k7" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    // An empty or blank-only text reads as a black zero, unlike the non-blank texts without a
    // number further down.
    QTest::newRow("empty") << "" << 0.0 << 0.0 << 0.0 << false << 0.0 << false;
    QTest::newRow("-5m") << "-5m" << -0.005 << -0.005 << -0.005 << false << -0.005 << false;
    QTest::newRow("abc") << "abc" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("blanks around")
        << " 5 k" << 5000.0 << 5000.0 << 5000.0 << false << 5000.0 << false;
    QTest::newRow("5V") << "5V" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("4.7pF") << "4.7pF" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    // Upper-case F is femto for parseValue and for fields, but a plot text refuses it, returning 0
    // and turning red.
    QTest::newRow("10F femto except on items")
        << "10F" << 1e-14 << 1e-14 << 1e-14 << false << 0.0 << true;
    // The micro sign appears only in written texts; typed in, it is refused, and input must use u.
    QTest::newRow("2.2 micro sign") << u8("2.2µ") << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("micro sign first") << u8("µ5") << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("engString text reads back")
        << "3.3 p" << 3.3e-12 << 3.3e-12 << 3.3e-12 << false << 3.3e-12 << false;
    // 1M EG reads as 1e6 without red, while 5k k, with a second k after the prefix, is refused.
    QTest::newRow("1M EG") << "1M EG" << 1e6 << 1e6 << 1e6 << false << 1e6 << false;
    QTest::newRow("second point") << "1.5.2" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("comma") << "1,5" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("word after prefix") << "5k k" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("trailing blank")
        << "5k " << 5000.0 << 5000.0 << 5000.0 << false << 5000.0 << false;
    QTest::newRow("blank only") << "  " << 0.0 << 0.0 << 0.0 << false << 0.0 << false;
    QTest::newRow("tolerance text") << "0 (trim pot)" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    // Non-blank texts without any number must not pass as a black zero.
    QTest::newRow("lone minus is red") << "-" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("cut exponent is red") << "1e" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("minus word is red") << "-abc" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("lone point is red") << "." << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    // A prefix that carries the number past the double range is as unreadable as "1e309".
    QTest::newRow("1e309") << "1e309" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    // 1e308 times the prefix exceeds the largest double, about 1.8e308.
    QTest::newRow("kilo overflows") << "1e308k" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("tera overflows") << "1e308T" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    QTest::newRow("meg overflows") << "1e308meg" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
    // What a refresh writes into a field when a limit is hit reads as unreadable next time.
    QTest::newRow("limit message") << "Fsw too Low" << 0.0 << 0.0 << 0.0 << true << 0.0 << true;
}

// The field is read twice on the same QLineEdit, as kind R and then as kind C, so the second read
// must set the colour afresh rather than keep the first one's.
void TestValueWidgets::parsers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(double, fieldR);
    QFETCH(double, fieldC);
    QFETCH(bool, fieldRed);
    QFETCH(double, item);
    QFETCH(bool, itemRed);

    QCOMPARE(eng::parseValue(text), value);

    QLineEdit edit(text);
    const QColor expectedField = fieldRed ? QColor(Qt::red) : QColor(Qt::black);
    QCOMPARE(eng::parseLineEdit(&edit, "R"), fieldR);
    // Active and Inactive are both checked, so a field shows the same colour with or without
    // focus.
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Text), expectedField);
    QCOMPARE(edit.palette().color(QPalette::Inactive, QPalette::Text), expectedField);
    QCOMPARE(eng::parseLineEdit(&edit, "C"), fieldC);
    QCOMPARE(edit.palette().color(QPalette::Text), expectedField);
    // Reading only colours the field: the typed text stays as the user left it, even when it is
    // refused.
    QCOMPARE(edit.text(), text); // never rewritten

    KeptPlot plot;
    auto *textItem = new QCPItemText(&plot);
    // The item is made blue first, so the comparison proves that parseItemValue set black or red
    // itself and did not just leave a colour it found.
    textItem->setColor(Qt::blue);
    QCOMPARE(eng::parseItemValue(text, textItem), item);
    QCOMPARE(textItem->color(), itemRed ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

// The range travels as an int column and is cast back to eng::Range, so the enum needs no
// registered meta type. Positive refuses zero but takes open, which is infinite for kind R.
void TestValueWidgets::rangeChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("usable");
    using R = eng::Range;
    QTest::newRow("negative resistance") << "-8" << int(R::NonNegative) << false;
    QTest::newRow("zero resistance is a magnitude") << "0" << int(R::NonNegative) << true;
    QTest::newRow("zero frequency cannot divide") << "0" << int(R::Positive) << false;
    QTest::newRow("open frequency") << "open" << int(R::Positive) << true;
    QTest::newRow("unreadable") << "abc" << int(R::Any) << false;
    QTest::newRow("limit message") << "Vs too Low" << int(R::Positive) << false;
    QTest::newRow("below absolute zero") << "-300" << int(R::Temperature) << false;
    QTest::newRow("absolute zero") << "-273.15" << int(R::Temperature) << true;
    QTest::newRow("negative supply allowed") << "-40" << int(R::Any) << true;
}

void TestValueWidgets::rangeChecks()
{
    QFETCH(QString, text);
    QFETCH(int, range);
    QFETCH(bool, usable);
    QLineEdit edit(text);
    // ok starts at the opposite of the expected result, so the comparison proves that
    // parseLineEdit wrote it.
    bool ok = !usable;
    eng::parseLineEdit(&edit, "R", eng::Range(range), &ok);
    QCOMPARE(ok, usable);
    QCOMPARE(edit.palette().color(QPalette::Text), usable ? QColor(Qt::black) : QColor(Qt::red));
}

// setNoResult writes noResultText in red through the style sheet, and setResultRed swaps the
// colour within that style sheet.
void TestValueWidgets::noResultLabel()
{
    QLabel label("3 W");
    eng::setNoResult(&label);
    QCOMPARE(label.text(), eng::noResultText());
    QCOMPARE(label.styleSheet(), QStringLiteral("QLabel { color : red; }"));
    eng::setResultRed(&label, false);
    QCOMPARE(label.styleSheet(), QStringLiteral("QLabel { color : black; }"));
    // Each edit of a page marks its results again: a mark the label has already costs it no new
    // polish, a new one takes effect.
    struct StyleChanges : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // The bool adds 1 for a StyleChange and 0 for any other event.
            count += e->type() == QEvent::StyleChange;
            return false;
        }
    } changes;
    // The label is polished before the filter is installed, so events from its first polish are
    // not counted.
    label.ensurePolished();
    label.installEventFilter(&changes);
    eng::setResultRed(&label, false);
    // Marking it black again, the mark the label already has, must cause no style change.
    QCOMPARE(changes.count, 0);
    eng::setResultRed(&label, true);
    QVERIFY(changes.count > 0);
    QCOMPARE(label.palette().color(label.foregroundRole()), QColor(Qt::red));
}

// A disabled field shows its verdict too: a readable text leaves the Disabled group gray, and a
// refused one makes even that group red.
void TestValueWidgets::disabledFieldColours()
{
    QLineEdit edit("4.7k");
    edit.setEnabled(false);
    QCOMPARE(eng::parseLineEdit(&edit, "R"), 4700.0);
    QCOMPARE(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::gray));
    edit.setText("4k7");
    QCOMPARE(eng::parseLineEdit(&edit, "R"), 0.0);
    QCOMPARE(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::red));
    // Red stays only until the next read of a valid text.
    edit.setEnabled(true);
    edit.setText("1k");
    eng::parseLineEdit(&edit, "R");
    QCOMPARE(edit.palette().color(QPalette::Text), QColor(Qt::black));
    // Disabled after that read (its radio button chose the other field), it looks disabled; and
    // read while disabled, then enabled, it looks enabled.
    edit.setEnabled(false);
    // Now that the field is disabled, the current colour group is Disabled, which is gray again
    // after the valid read.
    QCOMPARE(edit.palette().color(edit.palette().currentColorGroup(), QPalette::Text),
             QColor(Qt::gray));
    eng::parseLineEdit(&edit, "R");
    edit.setEnabled(true);
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    QCOMPARE(edit.palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
    // Only Text is set; other roles stay inherited.
    QVERIFY(!(edit.palette().resolve() & (1u << QPalette::Base)));
}

// Only texts with a comma get the tip, whether or not a prefix follows; abc is refused as well,
// but gets no tip.
void TestValueWidgets::commaGetsATip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    const QString tip = QStringLiteral("Type a point, not a comma, as the decimal mark");
    QTest::newRow("comma") << "9,9" << tip;
    QTest::newRow("comma and prefix") << "1,5k" << tip;
    QTest::newRow("point") << "9.9" << QString();
    QTest::newRow("unreadable, no comma") << "abc" << QString();
}

// A field refused for a comma says why; the tip goes with the red.
void TestValueWidgets::commaGetsATip()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);
    // Each row starts from a field already refused for a comma, so the rows that expect no tip
    // prove that a later read removes it.
    QLineEdit edit("2,5");
    eng::parseLineEdit(&edit, "R");
    edit.setText(text);
    // The tip is set or cleared even when no ok pointer is given.
    eng::parseLineEdit(&edit, "R", eng::Range::Positive, nullptr);
    QCOMPARE(edit.toolTip(), tip);
    eng::setFieldMark(&edit, false);
    QCOMPARE(edit.toolTip(), QString());
}

// Whatever the desktop's locale (the suite runs this under de_DE.UTF-8 too, which the fixture
// comma_locale_made checks the C library has), numbers are shown with a point: by the C library,
// spin boxes, table cells and plot tick labels.
void TestValueWidgets::numbersShowAPoint()
{
    // %g prints with the C library's current numeric locale; eight bytes hold 9.9 and its
    // terminator.
    char printed[8];
    std::snprintf(printed, sizeof printed, "%g", 9.9);
    QCOMPARE(printed, "9.9");
    QDoubleSpinBox spin;
    spin.setValue(9.9);
    QCOMPARE(spin.text(), QStringLiteral("9.90"));
    QTableView table;
    QCOMPARE(QStyledItemDelegate().displayText(9.9, table.locale()), QStringLiteral("9.9"));
    QCustomPlot plot;
    // The axis has tick labels to read only after the plot has a size and has been replotted.
    plot.resize(300, 200);
    plot.xAxis->setRange(0, 1);
    plot.replot();
    QCOMPARE(plot.xAxis->tickVectorLabels(),
             QVector<QString>({"0", "0.2", "0.4", "0.6", "0.8", "1"}));
}

QTEST_MAIN(TestValueWidgets)
#include "tst_valuewidgets.moc"
