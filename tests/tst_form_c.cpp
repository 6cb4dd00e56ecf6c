// The bare main window form, pages 6 (Bode plot generator), 9 (PWM power) and 12 (PWM filter):
// object names, cells, defaults, ranges, states and focus order as the form builds them, before
// MainWindow touches anything (its status and tool tips are tst_form_c_tips'). Slots, design
// files and examples find these widgets by name, so a renamed or misplaced widget must fail
// here.

// The test target generates its own copy of the form header from forms/mainwindow.ui.
#include "ui_mainwindow.h"

#include "formtest.h"
#include "layout/textroom.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTest>
#include <qcustomplot.h>

namespace {
// The yellow background the form gives the power page's fields that do not come over from the
// filter page. The comparison is exact, so any change to this text's spacing in the form fails
// lineEditDefaults.
const char *const yellow = "background-color: rgb(255, 240, 120);";
// The text colours of the three parasitic rows: red for inductors, green for plastic/ceramic and
// blue for electrolytic capacitors. The same strings are checked on the Use/Zero buttons and on
// every caption of each row.
const char *const red = "color: rgb(170, 0, 0);";
const char *const green = "color: rgb(50, 120, 0);";
const char *const blue = "color: rgb(0, 85, 127);";
// Qt's default maximum widget size, so a size of noLimit by noLimit means the form sets no maximum
// at all.
const int noLimit = QWIDGETSIZE_MAX;
} // namespace

// Data-driven Qt test over a single main window built once in initTestCase and shared by every
// slot. Slots that change texts, checked buttons or fonts put them back, so the slots that run
// later still see the form as built.
class TestFormC : public QObject
{
    Q_OBJECT

private slots:
    // Runs before any test slot; get() dereferences window, so the window must exist before the
    // first lookup.
    void initTestCase();
    void cleanupTestCase();

    void pageIndex_data();
    void pageIndex();
    void cells_data();
    void cells();
    void lineEditDefaults_data();
    void lineEditDefaults();
    void labelDefaults_data();
    void labelDefaults();
    void buttonDefaults_data();
    void buttonDefaults();
    void spinBoxRanges_data();
    void spinBoxRanges();
    void runtimeComboBoxesStartEmpty_data();
    void runtimeComboBoxesStartEmpty();
    void sizeLimits_data();
    void sizeLimits();
    void powerTabs();
    void filterStack();
    void groupBoxTitles_data();
    void groupBoxTitles();
    void parasiticsRowColours_data();
    void parasiticsRowColours();
    void richTexts();
    void powerNotesDocument();
    void demoPlotStyle();
    void radioGroupsAreExclusivePerGroup();
    void focusOrder_data();
    void focusOrder();

private:
    // Finds a descendant of the window by type and object name, warning with both when none
    // matches. It returns null then, so each caller follows it with a QVERIFY.
    template <class T> T *get(const QString &name) const;
    QLabel *caption(const QString &within, const QString &text) const;

    // Owned by the test and deleted in cleanupTestCase; the form's widgets are its children and go
    // with it.
    QMainWindow *window = nullptr;
    // After setUp its members point into window, so they are only valid between initTestCase and
    // cleanupTestCase.
    Ui_MainWindow ui;
};

template <class T> T *TestFormC::get(const QString &name) const
{
    T *w = window->findChild<T *>(name);
    // findChild also returns null when the name exists but on a widget of another class, so a
    // widget whose type changed is reported here too.
    if (!w) qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return w;
}

// Captions carry no object name of their own; find the one label with this text inside a
// named container.
QLabel *TestFormC::caption(const QString &within, const QString &text) const
{
    return formtest::captionIn(get<QWidget>(within), within, text);
}

void TestFormC::initTestCase()
{
    window = new QMainWindow;
    // Builds the form into the window. Every later lookup, whether through a ui member or by name,
    // depends on this having run first.
    formtest::setUp(ui, window);
}

void TestFormC::cleanupTestCase()
{
    // Deleting the window deletes every widget of the form, which leaves ui's pointers dangling
    // from here on.
    delete window;
}

void TestFormC::pageIndex_data()
{
    // Each row pairs a stack index with the page object name expected there. Page names run one
    // below their index: index 6 holds page_5, 9 holds page_8 and 12 holds page_11.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("Bode plot generator") << 6 << "page_5";
    QTest::newRow("PWM power") << 9 << "page_8";
    QTest::newRow("PWM filter") << 12 << "page_11";
}

void TestFormC::pageIndex()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    // widget() gives null past the last page, so the count is checked first to fail cleanly
    // instead of dereferencing null.
    QVERIFY(ui.Page->count() > index);
    QCOMPARE(ui.Page->widget(index)->objectName(), name);
}

void TestFormC::cells_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("columnSpan");
    // The widget name doubles as the row tag, so a failing row names its widget. The four numbers
    // follow the order of Cell::list(): row, column, row span, column span.
    auto add = [](const char *layout, const char *widget, int r, int c, int rs, int cs) {
        QTest::newRow(widget) << QString(layout) << QString(widget) << r << c << rs << cs;
    };
    // page 9: page grid, then the four tabs
    add("gridLayout_42", "PowerTabs", 0, 0, 1, 11);
    // yVariable starts at column 2 and spans five columns, ending at column 6.
    add("gridLayout_42", "yVariable", 1, 2, 1, 5);
    add("gridLayout_42", "FilterFreq", 2, 0, 1, 11);
    add("gridLayout_42", "Fmin", 3, 2, 1, 1);
    add("gridLayout_42", "Fmax", 3, 4, 1, 2);
    add("gridLayout_42", "ToPWMControl", 3, 8, 1, 1);
    add("gridLayout_42", "PWMTut", 3, 9, 1, 1);
    // gridLayout_37 is the first tab's grid; powerTabs checks which tab holds each of these four
    // grids.
    add("gridLayout_37", "FullFilter", 0, 0, 1, 8);
    add("gridLayout_37", "ImportFilter", 1, 0, 1, 1);
    add("gridLayout_37", "PWMfilterOrder", 1, 3, 1, 1);
    add("gridLayout_37", "AutoMN", 1, 5, 1, 1);
    add("gridLayout_37", "ExtendedLoad", 1, 7, 1, 1);
    // In the parasitics grid, rows 2, 3 and 4 are the inductor, plastic/ceramic and electrolytic
    // rows that parasiticsRowColours walks. ZeroEParasitics at column 16 is the last of its 17
    // columns.
    add("gridLayout_39", "LESRC", 2, 4, 1, 1);
    add("gridLayout_39", "LEPCB", 2, 12, 1, 1);
    add("gridLayout_39", "PESRB", 3, 6, 1, 1);
    add("gridLayout_39", "EESLC", 4, 10, 1, 1);
    add("gridLayout_39", "UsePParasitcs", 3, 15, 1, 1);
    add("gridLayout_39", "ZeroEParasitics", 4, 16, 1, 1);
    // groupBox_20 fills both rows of column 0, beside Heatsinking above PowerNotes in column 1.
    // Row 2 of this grid holds the import hint that richTexts checks.
    add("gridLayout_40", "groupBox_20", 0, 0, 2, 1);
    add("gridLayout_40", "groupBox_23", 0, 1, 1, 1);
    add("gridLayout_40", "PowerNotes", 1, 1, 1, 1);
    add("gridLayout_45", "ampSelectorPower", 0, 1, 1, 4);
    add("gridLayout_45", "VsPWM", 1, 2, 1, 1);
    add("gridLayout_45", "UseMaxFswPower", 2, 4, 1, 1);
    add("gridLayout_45", "SigTypePWM", 4, 1, 1, 1);
    add("gridLayout_45", "VorILabelMax", 4, 3, 1, 1);
    add("gridLayout_45", "SigTypePWMMin", 5, 1, 1, 1);
    add("gridLayout_45", "PampPower", 6, 4, 1, 1);
    add("gridLayout_50", "tempAPower", 0, 1, 1, 1);
    add("gridLayout_50", "heatsinkPower", 0, 4, 1, 1);
    add("gridLayout_50", "minHeatsinkPower", 2, 1, 1, 1);
    add("gridLayout_50", "tempJPower", 2, 4, 1, 1);
    // The fourth tab stacks three boxes in column 1; the two boxes to their right span those same
    // three rows.
    add("gridLayout_41", "groupBox_24", 1, 1, 1, 1);
    add("gridLayout_41", "groupBox_25", 2, 1, 1, 1);
    add("gridLayout_41", "groupBox_28", 3, 1, 1, 1);
    add("gridLayout_41", "groupBox_26", 1, 2, 3, 1);
    add("gridLayout_41", "groupBox_22", 1, 3, 3, 1);
    // page 12: page grid, the two sheets of filterStack, the results row
    add("gridLayout_29", "filterStack", 0, 0, 5, 4);
    add("gridLayout_29", "groupBox_14", 0, 4, 1, 3);
    add("gridLayout_29", "groupBox_13", 0, 7, 1, 4);
    add("gridLayout_29", "filterPlot", 1, 4, 4, 7);
    add("gridLayout_29", "attenuationPlot", 5, 0, 1, 11);
    add("gridLayout_29", "groupBox_15", 6, 0, 3, 2);
    add("gridLayout_29", "groupBox_17", 6, 2, 3, 7);
    add("gridLayout_29", "loadFilterToPower", 6, 9, 2, 2);
    add("gridLayout_29", "PWMTutFilter", 8, 9, 1, 2);
    // gridLayout_33 is the first sheet of filterStack and gridLayout_36 the second, as
    // filterStack() checks.
    add("gridLayout_33", "ampSelectorFilter", 0, 0, 1, 2);
    add("gridLayout_33", "filterVs", 1, 1, 1, 1);
    add("gridLayout_33", "useFswOver10", 3, 3, 1, 1);
    add("gridLayout_33", "filterVrip", 4, 1, 1, 1);
    add("gridLayout_33", "MNbutton", 5, 3, 1, 1);
    add("gridLayout_33", "filterOrder", 6, 1, 1, 1);
    add("gridLayout_33", "filterOrderActual", 7, 1, 1, 1);
    add("gridLayout_33", "useRecN", 7, 3, 1, 1);
    add("gridLayout_36", "groupBox_16", 1, 0, 1, 3);
    add("gridLayout_36", "orderButton", 2, 1, 1, 1);
    add("gridLayout_36", "useMNvalues", 2, 2, 1, 1);
    add("gridLayout_35", "filterRload", 2, 1, 1, 1);
    add("gridLayout_35", "filterLoadIsC", 3, 0, 1, 1);
    add("gridLayout_35", "filterLload", 4, 1, 1, 1);
    add("gridLayout_35", "filterRm", 2, 4, 1, 2);
    add("gridLayout_35", "filterLm", 4, 4, 1, 2);
    add("gridLayout_34", "filterVripActual", 0, 1, 1, 1);
    add("gridLayout_34", "FilterIrip", 0, 4, 1, 1);
    add("gridLayout_34", "ClegLabel", 0, 6, 1, 1);
    add("gridLayout_34", "Cleg", 0, 7, 1, 1);
}

void TestFormC::cells()
{
    QFETCH(QString, layout);
    QFETCH(QString, widget);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, rowSpan);
    QFETCH(int, columnSpan);
    auto *grid = get<QGridLayout>(layout);
    auto *w = get<QWidget>(widget);
    QVERIFY(grid && w);
    // cellIn reports a negative row when the widget is not an item of this grid. That case is
    // checked first so it fails with its own message rather than as a list mismatch.
    const formtest::Cell cell = formtest::cellIn(grid, w);
    QVERIFY2(cell.row >= 0, "widget is not in this layout");
    // Worked example: FilterFreq must read {2, 0, 1, 11}, that is row 2, column 0, one row high
    // and eleven columns wide.
    QCOMPARE(cell.list(), QList<int>({row, column, rowSpan, columnSpan}));
}

void TestFormC::lineEditDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("styleSheet");
    // By default a field is enabled and has no style sheet; an unstyled widget's styleSheet() is
    // empty, which matches the default.
    auto add = [](const QString &name, const char *text, bool enabled = true,
                  const char *style = "") {
        QTest::newRow(qPrintable(name)) << name << QString(text) << enabled << QString(style);
    };
    // page 6: open loop falls 20 dB a decade from 10 Hz, closed loop is flat at 20 dB
    const char *suffix[] = {"1", "10", "100", "1k", "10k", "100k", "1M", "10M", "100M"};
    const char *aol[] = {"100", "100", "80", "60", "40", "20", "0", "-20", "-40"};
    // Nine decades are checked, from 1 Hz to 100 MHz, for both the open-loop and closed-loop
    // columns.
    for (int i = 0; i < 9; ++i) {
        add(QString("demoAol") + suffix[i], aol[i]);
        add(QString("demoAcl") + suffix[i], "20");
    }
    // page 9; the yellow fields do not come over from the filter page
    add("LESRC", "0.01");
    add("LESRB", "0.3");
    add("LEPCC", "20");
    add("LEPCB", "25");
    add("PESRC", "0.05");
    add("PESRB", "0.05");
    add("PESLC", "10");
    add("PESLB", "13");
    add("EESRC", "0.15");
    add("EESRB", "0.7");
    add("EESLC", "30");
    add("EESLB", "70");
    add("VsPWM", "48");
    add("FsPWM", "20k");
    // Only these five fields carry the yellow sheet; all others here must have no style sheet at
    // all.
    add("FsigPWM", "2k", true, yellow);
    add("PWMOut", "40", true, yellow);
    add("PWMOutMin", "-40", true, yellow);
    add("tempAPower", "25", true, yellow);
    add("heatsinkPower", "0", true, yellow);
    add("ThermalCompoundPower", "0.1");
    // The frequency bounds start as the word auto, not as a number.
    add("Fmin", "auto");
    add("Fmax", "auto");
    // page 12; the capacitance field starts disabled although it reads "short"
    add("filterVs", "48");
    add("filterFsw", "20k");
    add("filterFcut", "2k");
    add("filterVrip", "0.02");
    add("filterR_L", "15");
    add("filterRload", "15");
    // The only field in this table that is expected disabled.
    add("filterCload", "short", false);
    add("filterLload", "short");
}

void TestFormC::lineEditDefaults()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, styleSheet);
    auto *e = get<QLineEdit>(name);
    QVERIFY(e);
    QCOMPARE(e->text(), text);
    QCOMPARE(e->isEnabled(), enabled);
    QCOMPARE(e->styleSheet(), styleSheet);
}

void TestFormC::labelDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightAligned");
    // Unlike the other tables, every argument is given here; there is no default alignment.
    auto add = [](const char *name, const char *text, bool right) {
        QTest::newRow(name) << QString(name) << QString(text) << right;
    };
    // The trailing space is part of the text, and the comparison is exact.
    add("SigTypePWMMin", "Min V_out = ", false);
    add("VorILabelMax", "V", false);
    add("VorILabelMin", "V", false);
    // Result labels start at zero with their units and are right-aligned; input-side labels are
    // not.
    add("PampPower", "0 W rms", true);
    add("TcMaxPower", "85", true);
    add("tempCPower", "25", true);
    add("minHeatsinkPower", "0", true);
    add("tempJPower", "25", true);
    add("PiqVs", "0 W", true);
    add("PiqVcc", "0 W", true);
    add("PtopPower", "0 W rms", true);
    add("PbotPower", "0 W rms", true);
    add("Pwire", "0 W rms", true);
    add("Ptotal", "0 W", true);
    add("IripplePower", "0 A", true);
    add("VripplePower", "0 V", true);
    add("PoutPower", "0 W rms", true);
    add("Fhotspot", "0 Hz", true);
    add("VrangePower", "0 to 100 V", true);
    add("filterOrder", "2", false);
    add("filterRm", "none", false);
    add("filterCm", "none", false);
    add("filterLm", "none", false);
    add("filterVripActual", "1", false);
    add("FilterIrip", "1", false);
    add("ClegLabel", "Recommended C_LEG = ", false);
    add("Cleg", "1", false);
}

void TestFormC::labelDefaults()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, rightAligned);
    auto *l = get<QLabel>(name);
    QVERIFY(l);
    QCOMPARE(l->text(), text);
    // Only the AlignRight bit counts. Worked example: AlignRight | AlignVCenter gives true, while
    // AlignLeft | AlignVCenter gives false.
    QCOMPARE(bool(l->alignment() & Qt::AlignRight), rightAligned);
    // isHidden reports only an explicit hide, so this holds whether or not the window has been
    // shown.
    QVERIFY2(!l->isHidden(), "the filter design hides labels itself; the form shows them all");
}

void TestFormC::buttonDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("styleSheet");
    // By default a button is unchecked and unstyled.
    auto add = [](const char *name, const char *text, bool checked = false,
                  const char *style = "") {
        QTest::newRow(name) << QString(name) << QString(text) << checked << QString(style);
    };
    add("refreshDemoButton", "Refresh");
    add("demoSaveButton", "Save");
    // page 9
    add("ImportFilter", "Import from Filter Design Page");
    add("AutoMN", "Auto Matching Network");
    add("ExtendedLoad", "Extended Load");
    // Each parasitic row's Use and Zero buttons carry that row's colour sheet.
    add("UseLParasitics", "Use", false, red);
    add("ZeroLParasitics", "Zero", false, red);
    add("UsePParasitcs", "Use", false, green); // sic: the slot is named after this spelling
    add("ZeroPParasitics", "Zero", false, green);
    add("UseEParasitics", "Use", false, blue);
    add("ZeroEParasitics", "Zero", false, blue);
    add("UseMaxVsPower", "Use Maximum");
    add("UseMaxFswPower", "Use Maximum");
    add("HBPower", "Half-Bridge");
    // Among the power page's radio buttons, only Full-Bridge and Split-Inductor start checked; the
    // filter page mirrors this with FBbutton and SIbutton. radioGroupsAreExclusivePerGroup relies
    // on these starting states.
    add("FBPower", "Full-Bridge", true);
    add("SEpower", "Single-Ended");
    add("DCpower", "Dual-Capacitor");
    add("SIpower", "Split-Inductor", true);
    add("ToPWMControl", "To PWM Control Design");
    add("PWMTut", "Tutorial");
    // page 12
    add("useMaxVs", "Use Maximum");
    add("useMaxFsw", "Use Maximum");
    add("useFswOver10", "Use Fsw / 10");
    add("MNbutton", "Matching Network");
    add("useRecN", "Use Recommended");
    add("filterLoadIsC", "C_LOAD");
    add("filterLoadIsL", "L_LOAD", true);
    add("orderButton", "Back");
    add("useMNvalues", "Use Values");
    add("HBbutton", "Half-Bridge");
    add("FBbutton", "Full-Bridge", true);
    add("SEbutton", "Single-Ended");
    add("DCbutton", "Dual-Capacitor");
    add("SIbutton", "Split-Inductor", true);
    // Decibels starts checked; of the load-type pair it is L_LOAD that starts checked.
    add("dbAttenuation", "Decibels", true);
    add("percentAttenuation", "Percent");
    add("loadFilterToPower", "Load Filter to Power Sheet");
    add("PWMTutFilter", "Tutorial");
}

void TestFormC::buttonDefaults()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, checked);
    QFETCH(QString, styleSheet);
    auto *b = get<QAbstractButton>(name);
    QVERIFY(b);
    QCOMPARE(b->text(), text);
    QCOMPARE(b->isChecked(), checked);
    // Every listed button starts enabled.
    QVERIFY(b->isEnabled());
    QCOMPARE(b->styleSheet(), styleSheet);
    // only the radio buttons are checkable; the push buttons are plain
    QCOMPARE(b->isCheckable(), qobject_cast<QRadioButton *>(b) != nullptr);
}

void TestFormC::spinBoxRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    // PWMfilterOrder allows 0 but starts at 1.
    QTest::newRow("PWMfilterOrder starts at 1, may go to 0")
        << "PWMfilterOrder" << 0 << 6 << 1 << 1;
    // filterOrderActual starts at 2, the same number the filterOrder label shows.
    QTest::newRow("filterOrderActual") << "filterOrderActual" << 1 << 6 << 1 << 2;
}

void TestFormC::spinBoxRanges()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    auto *s = get<QSpinBox>(name);
    QVERIFY(s);
    QCOMPARE(s->minimum(), minimum);
    QCOMPARE(s->maximum(), maximum);
    QCOMPARE(s->singleStep(), step);
    QCOMPARE(s->value(), value);
    // With no prefix or suffix, the box's text is the bare number.
    QVERIFY(s->prefix().isEmpty() && s->suffix().isEmpty());
}

void TestFormC::runtimeComboBoxesStartEmpty_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ampSelectorPower") << "ampSelectorPower";
    QTest::newRow("SigTypePWM") << "SigTypePWM";
    QTest::newRow("yVariable") << "yVariable";
    QTest::newRow("ampSelectorFilter") << "ampSelectorFilter";
}

void TestFormC::runtimeComboBoxesStartEmpty()
{
    QFETCH(QString, name);
    auto *c = get<QComboBox>(name);
    QVERIFY(c);
    // QComboBox reports index -1 when it has no items.
    QCOMPARE(c->count(), 0);
    QCOMPARE(c->currentIndex(), -1);
}

// What the form's sizes protect, at the laptop's text size and the largest the Font menu
// offers: a field holds its widest value whole (one of a fixed width is exactly that wide), a
// drop-down list its widest item, a chart its axes' texts; texts the form leaves in pixels keep
// them.
void TestFormC::sizeLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("widest"); // the widest value a field shows; empty for the others
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QSize>("minimum"); // the form's own pixels, where it keeps them
    QTest::addColumn<QSize>("maximum");
    // free and unlimited are Qt's default minimum and maximum sizes. none is an invalid size, and
    // it sends a row to the measured branch instead of a direct comparison.
    const QSize free(0, 0), unlimited(noLimit, noLimit), none(-1, -1);
    auto field = [](const char *name, const char *widest, bool fixed = false) {
        QTest::newRow(name) << QString(name) << QString(widest) << fixed << QSize(-1, -1)
                            << QSize(-1, -1);
    };
    auto kept = [](const char *name, QSize minimum, QSize maximum) {
        QTest::newRow(name) << QString(name) << QString() << false << minimum << maximum;
    };
    // demoPlot takes the plot branch below and SigTypePWM the drop-down branch; both are measured,
    // not compared.
    QTest::newRow("demoPlot") << "demoPlot" << QString() << true << none << none;
    QTest::newRow("SigTypePWM") << "SigTypePWM" << QString() << false << none << none;
    // A frequency bound, a bound of the three-phase run, a converter's value, a selector's value.
    field("Fmin", "-1.2345E+006", true);
    field("Fmax", "-1.2345E+006", true);
    field("P3startTime", "-1.2345E+006");
    field("SConVinMax", "-1.2345E+006");
    field("SPScurrent", "-1.2345E+006");
    // As wide as their captions; the notes as high as their text (textroom).
    kept("ImportFilter", free, unlimited);
    kept("AutoMN", free, unlimited);
    kept("ExtendedLoad", free, unlimited);
    kept("PowerNotes", free, unlimited);
    // A parasitic's value in the network's table.
    for (const char *n : {"LESRC", "LESRB", "LEPCC", "LEPCB", "PESRC", "PESRB", "PESLC", "PESLB",
                          "EESRC", "EESRB", "EESLC", "EESLB"})
        field(n, "-470.0m");
}

void TestFormC::sizeLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, widest);
    QFETCH(bool, fixed);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    auto *w = get<QWidget>(name);
    QVERIFY(w);
    // Rows from kept only compare the two sizes and return, leaving the font untouched.
    if (minimum.isValid()) {
        QCOMPARE(w->minimumSize(), minimum);
        QCOMPARE(w->maximumSize(), maximum);
        return;
    }
    // Saved so it can be restored at the end. The window is shared, and later rows and slots must
    // see the form's own font.
    const QFont before = w->font();
    for (const double points : {10.0, 24.0}) {
        QFont font = before;
        // Changing only the point size of a copy keeps the family and weight the widget already
        // has.
        font.setPointSizeF(points);
        w->setFont(font);
        // Limits are read only after textroom's sizing has run over the whole window with the new
        // font in place.
        textroom::sizeFromContent(window);
        const QFontMetrics metrics(w->font());
        if (auto *plot = qobject_cast<QCustomPlot *>(w)) {
            // Ten labels on the gain axis, most of a line apart; below them the decades and their
            // title.
            const int line = QFontMetrics(plot->yAxis->tickLabelFont()).height();
            const QSize least = w->minimumSizeHint();
            // Eighteen lines for the gain-axis labels plus two for the decades and their title.
            // Worked example: a 16 px line needs a minimum size hint at least 320 px high.
            QVERIFY2(least.height() >= 18 * line + 2 * line,
                     qPrintable(QString::number(least.height())));
            // The least size is square and fixed horizontally, so the plot cannot be squeezed
            // narrower than that square.
            QCOMPARE(least.width(), least.height());
            QCOMPARE(w->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            // The list is empty when the form is built, so two items are added here just to
            // measure them. They are removed again below.
            list->addItems({"Max V_out = ", "Max I_out = "});
            // As the Font menu's pass does: a list keeps its least size until measured anew.
            textroom::measureAnew(window);
            // Every item's text must be strictly narrower than the list's least width at each font
            // size.
            for (int i = 0; i < list->count(); ++i)
                QVERIFY(list->minimumSizeHint().width() >
                        metrics.horizontalAdvance(list->itemText(i)));
            // Emptying the list again restores the state that runtimeComboBoxesStartEmpty checks.
            list->clear();
        } else {
            // The text, and the frame with the room inside it, fit.
            QVERIFY2(w->maximumWidth() > metrics.horizontalAdvance(widest) + 4,
                     qPrintable(QStringLiteral("%1 px at %2 pt").arg(w->maximumWidth()).arg(points)));
            // A field keeps the width of its values: the table's narrow fields do not grow to
            // the wide ones'.
            QVERIFY(w->maximumWidth() < 2 * metrics.horizontalAdvance(widest) + 40);
            // For fixed fields both limits must agree at each font size, not just at the form's
            // own size.
            if (fixed) QCOMPARE(w->minimumWidth(), w->maximumWidth());
        }
    }
    // Puts the form's font back, whatever the two passes did to it.
    w->setFont(before);
}

void TestFormC::powerTabs()
{
    QTabWidget *tabs = ui.PowerTabs;
    QCOMPARE(tabs->count(), 4);
    const QStringList names = {"tab", "tab_2", "tab_3", "tab_4"};
    const QStringList titles = {"Define Load and Filter", "Filter Parasitics",
                                "Define Circuit Parameters", "Advanced Options"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), names.at(i));
        QCOMPARE(tabs->tabText(i), titles.at(i));
    }
    // The third tab, Define Circuit Parameters, is the one open when the form appears.
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(tabs->tabPosition(), QTabWidget::North);
    // Long tab titles are shortened in the middle, and scroll buttons appear when the tabs do not
    // fit.
    QCOMPARE(tabs->elideMode(), Qt::ElideMiddle);
    QVERIFY(tabs->usesScrollButtons());
    QVERIFY(!tabs->tabsClosable());
    QVERIFY(!tabs->isMovable());
    // each tab's contents sit in the grid the analysis code knows
    QCOMPARE(tabs->widget(0)->layout()->objectName(), QString("gridLayout_37"));
    QCOMPARE(tabs->widget(1)->layout()->objectName(), QString("gridLayout_39"));
    QCOMPARE(tabs->widget(2)->layout()->objectName(), QString("gridLayout_40"));
    QCOMPARE(tabs->widget(3)->layout()->objectName(), QString("gridLayout_41"));
}

void TestFormC::filterStack()
{
    QStackedWidget *stack = ui.filterStack;
    // The first sheet, which holds gridLayout_33, is the one shown at start.
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->widget(0)->objectName(), QString("stackedWidget_16Page1"));
    QCOMPARE(stack->widget(1)->objectName(), QString("page_12"));
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(stack->widget(0)->layout()->objectName(), QString("gridLayout_33"));
    QCOMPARE(stack->widget(1)->layout()->objectName(), QString("gridLayout_36"));
    // switching sheets keeps what is typed on both
    ui.filterRload->setText("22");
    ui.filterVs->setText("60");
    stack->setCurrentIndex(1);
    stack->setCurrentIndex(0);
    QCOMPARE(ui.filterRload->text(), QString("22"));
    QCOMPARE(ui.filterVs->text(), QString("60"));
    // Restores the defaults from lineEditDefaults, so the shared window reads as built for the
    // slots that follow.
    ui.filterRload->setText("15");
    ui.filterVs->setText("48");
}

void TestFormC::groupBoxTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("alignment");
    auto add = [](const char *name, const char *title, int alignment) {
        QTest::newRow(name) << QString(name) << QString(title) << alignment;
    };
    // Plain ints, compared after masking, so that a vertical alignment bit in the form does not
    // count.
    const int left = Qt::AlignLeft, centre = Qt::AlignHCenter;
    add("groupBox_20", "Electrical Parameters", centre);
    add("groupBox_23", "Heatsinking", centre);
    add("groupBox_24", "First: Choose Output Type", centre);
    add("groupBox_25", "Second: Choose Filter Type", centre);
    add("groupBox_28", "Thermal Compound Resistance", left);
    add("groupBox_26", "Internal Power Components", centre);
    add("groupBox_22", "Output Details", centre);
    add("groupBox_14", "First: Choose Output Type", left);
    add("groupBox_13", "Second: Choose Filter Type", left);
    add("groupBox_15", "Display Attenuation In:", left);
    // groupBox_16 and groupBox_17 have empty titles.
    add("groupBox_16", "", left);
    add("groupBox_17", "", left);
}

void TestFormC::groupBoxTitles()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(int, alignment);
    auto *g = get<QGroupBox>(name);
    QVERIFY(g);
    QCOMPARE(g->title(), title);
    // Worked example: AlignHCenter | AlignTop masks to AlignHCenter, which counts as centre.
    QCOMPARE(int(g->alignment() & Qt::AlignHorizontal_Mask), alignment);
    // No group box may be checkable.
    QVERIFY(!g->isCheckable());
}

void TestFormC::parasiticsRowColours_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("texts");
    // The row numbers match the parasitics grid rows in cells_data. The texts include Ω and µ,
    // which compare correctly only if the source and the form agree on their encoding.
    QTest::newRow("inductors") << 2 << red << QStringList{"Inductors", "ESR = ", "Ω + ",
                                                          "Ω / mH ",   "EPC = ", "pF + ",
                                                          "pF / mH",   "Use",    "Zero"};
    QTest::newRow("plastic/ceramic") << 3 << green
                                     << QStringList{"Plastic/Ceramic Capacitors",
                                                    "ESR = ",
                                                    "Ω + ",
                                                    "Ω / log(µF)",
                                                    "ESL = ",
                                                    "nH + ",
                                                    "nH / log(µF)",
                                                    "Use",
                                                    "Zero"};
    QTest::newRow("electrolytic") << 4 << blue
                                  << QStringList{"Electrolytic Capacitors", "ESR = ", "Ω + ",
                                                 "Ω / log(µF/10)",          "ESL = ", "nH + ",
                                                 "nH / log(µF/10)",         "Use",    "Zero"};
}

// Every caption, unit and button of an equation row is drawn in the row's colour; the fields
// are not, and the texts read left to right in the order of the equation.
void TestFormC::parasiticsRowColours()
{
    QFETCH(int, row);
    QFETCH(QString, colour);
    QFETCH(QStringList, texts);
    auto *grid = get<QGridLayout>("gridLayout_39");
    QVERIFY(grid);
    QStringList seen;
    int fields = 0;
    // itemAtPosition returns the item that covers a cell, so a widget spanning several columns
    // turns up in each of them.
    for (int col = 0; col < grid->columnCount(); ++col) {
        QLayoutItem *item = grid->itemAtPosition(row, col);
        QWidget *w = item ? item->widget() : nullptr;
        // Empty cells are skipped, and so is a column whose item equals the previous column's, so
        // a spanning widget is read once.
        if (!w || (col > 0 && grid->itemAtPosition(row, col - 1) == item)) continue;
        // Fields must carry no sheet; they are only counted, and their texts are not collected.
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            QVERIFY(e->styleSheet().isEmpty());
            ++fields;
            continue;
        }
        // Every other widget in the row must carry exactly the row's colour sheet.
        QCOMPARE(w->styleSheet(), colour);
        // A widget that is neither a label nor a button is still colour-checked, but adds no text.
        if (auto *l = qobject_cast<QLabel *>(w))
            seen << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            seen << b->text();
    }
    // Nine texts per row: the caption, six unit and sign texts, then Use and Zero, in column
    // order.
    QCOMPARE(seen, texts);
    // Four value fields per row, matching the twelve parasitic fields.
    QCOMPARE(fields, 4);
    // Seventeen columns, the last being column 16, where ZeroEParasitics sits.
    QCOMPARE(grid->columnCount(), 17);
}

void TestFormC::richTexts()
{
    // The HTML as the form stores it; the comparison is exact, so any change to this markup in the
    // form fails the lookup.
    const QString boxed = "<html><head/><body><p align=\"center\">V_out = </p><p "
                          "align=\"center\">Vs * Duty Cycle</p></body></html>";
    QLabel *note = caption("groupBox_20", boxed);
    QVERIFY(note);
    QCOMPARE(note->frameShape(), QFrame::Box);
    QVERIFY(note->wordWrap());
    // The boxed formula sits at row 4, column 4, two rows high and one column wide.
    QCOMPARE(formtest::cellIn(get<QGridLayout>("gridLayout_45"), note).list(),
             QList<int>({4, 4, 2, 1}));

    const QString hint =
        "<html><head/><body><p>The <span style=\" font-weight:600;\">WHITE</span> fields can be "
        "imported from the <span style=\" font-weight:600;\">&quot;Filter Design&quot;</span> "
        "page using the &quot;import&quot; button in the Define Load and Filter tab. The <span "
        "style=\" font-weight:600;\">YELLOW</span> fields are new. Please enter / verfiy all "
        "entries.</p></body></html>";
    // The import hint lies somewhere within tab_3. It fills row 2 of the third tab's grid across
    // both columns, under groupBox_20 and PowerNotes.
    QLabel *l = caption("tab_3", hint);
    QVERIFY(l);
    QCOMPARE(formtest::cellIn(get<QGridLayout>("gridLayout_40"), l).list(),
             QList<int>({2, 0, 1, 2}));
}

void TestFormC::powerNotesDocument()
{
    QTextBrowser *notes = ui.PowerNotes;
    // The document holds only this word.
    QCOMPARE(notes->toPlainText(), QString("Notes:"));
    // the document's body font reaches the text as its character format
    QTextCursor cursor(notes->document());
    // A cursor reports the format of the character before it, so position 1 reads the format of
    // the first character, the N.
    cursor.setPosition(1);
    const QTextCharFormat chars = cursor.charFormat();
    QCOMPARE(chars.fontFamily(), QString("MS Shell Dlg 2"));
    QCOMPARE(chars.fontPointSize(), 8.25);
    // The weight may be Normal or simply absent from the format; either passes.
    QVERIFY(chars.fontWeight() == QFont::Normal || !chars.hasProperty(QTextFormat::FontWeight));
    const QTextBlockFormat block = cursor.blockFormat();
    // The block has no top or bottom margin.
    QCOMPARE(block.topMargin(), 0.0);
    QCOMPARE(block.bottomMargin(), 0.0);
}

void TestFormC::demoPlotStyle()
{
    // The plot's font comes from its style sheet string, compared exactly.
    QCOMPARE(ui.demoPlot->styleSheet(), QString("font: 12pt \"MS Shell Dlg 2\";"));
    // the generator's plot sits between spacers on the right of the gain table
    auto *grid = get<QGridLayout>("page_5_grid");
    QVERIFY(grid);
    const formtest::Cell plot = formtest::cellIn(grid, ui.demoPlot);
    // The cells above, below, left and right of the plot's first cell must all be spacers. A
    // spanning plot would cover the cell below or right itself, so this also requires it to fill a
    // single cell.
    for (const QPoint step : {QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)}) {
        QLayoutItem *neighbour = grid->itemAtPosition(plot.row + step.y(), plot.column + step.x());
        QVERIFY(neighbour && neighbour->spacerItem());
    }
    auto *table = get<QGroupBox>("page_5_groupBox");
    QVERIFY(table);
    QVERIFY(table->title().isEmpty());
    const formtest::Cell box = formtest::cellIn(grid, table);
    // The gain table starts at row 0, column 0 and spans every row of the page grid.
    QCOMPARE(QList<int>({box.row, box.column, box.rowSpan}), QList<int>({0, 0, grid->rowCount()}));
    // The three column headings are found as captions inside the table box.
    for (const char *heading : {"Freq (Hz)", "Open Loop Gain (dB)", "Closed Loop Gain (dB)"})
        QVERIFY2(caption("page_5_groupBox", heading), heading);
}

// Each pair of alternatives is exclusive within its own group box only: the power page's
// bridge choice must not move the filter page's, nor the load type the attenuation unit.
void TestFormC::radioGroupsAreExclusivePerGroup()
{
    // Qt radio buttons are exclusive among their parent's buttons, so checking one clears its
    // siblings only. The filter page's pair must keep its default, with HBbutton off and FBbutton
    // on.
    ui.HBPower->setChecked(true);
    QVERIFY(!ui.FBPower->isChecked());
    QVERIFY(!ui.HBbutton->isChecked());
    QVERIFY(ui.FBbutton->isChecked());
    // A checked exclusive radio button cannot be unchecked directly, so each block restores its
    // default by checking the default button again.
    ui.FBPower->setChecked(true);
    QVERIFY(!ui.HBPower->isChecked());

    // Split-Inductor and Dual-Capacitor both clear, while the filter page's Split-Inductor stays
    // on.
    ui.SEpower->setChecked(true);
    QVERIFY(!ui.SIpower->isChecked() && !ui.DCpower->isChecked());
    QVERIFY(ui.SIbutton->isChecked());
    ui.SIpower->setChecked(true);

    // Choosing C_LOAD clears L_LOAD but leaves Decibels checked.
    ui.filterLoadIsC->setChecked(true);
    QVERIFY(!ui.filterLoadIsL->isChecked());
    QVERIFY(ui.dbAttenuation->isChecked());
    ui.filterLoadIsL->setChecked(true);

    // The reverse direction: changing the attenuation unit leaves the load type alone.
    ui.percentAttenuation->setChecked(true);
    QVERIFY(!ui.dbAttenuation->isChecked());
    QVERIFY(ui.filterLoadIsL->isChecked());
    ui.dbAttenuation->setChecked(true);

    // The filter page's bridge choice must leave the power page's Full-Bridge checked.
    ui.HBbutton->setChecked(true);
    QVERIFY(!ui.FBbutton->isChecked());
    QVERIFY(ui.FBPower->isChecked());
    ui.FBbutton->setChecked(true);
}

void TestFormC::focusOrder_data()
{
    QTest::addColumn<QStringList>("order");
    // All the open-loop fields from 1 Hz to 100 MHz come first, then all the closed-loop fields,
    // then the two buttons.
    QStringList bode;
    for (const char *kind : {"demoAol", "demoAcl"})
        for (const char *f : {"1", "10", "100", "1k", "10k", "100k", "1M", "10M", "100M"})
            bode << QString(kind) + f;
    bode << QStringList{"refreshDemoButton", "demoSaveButton"};
    QTest::newRow("Bode plot generator") << bode;
    QTest::newRow("PWM power") << QStringList{
        "PowerTabs",     "ImportFilter",    "PWMfilterOrder", "AutoMN",
        "ExtendedLoad",  "yVariable",       "Fmin",           "Fmax",
        "ToPWMControl",  "PWMTut",          "LESRC",          "LESRB",
        "LEPCC",         "LEPCB",           "UseLParasitics", "ZeroLParasitics",
        "PESRC",         "PESRB",           "PESLC",          "PESLB",
        "UsePParasitcs", "ZeroPParasitics", "EESRC",          "EESRB",
        "EESLC",         "EESLB",           "UseEParasitics", "ZeroEParasitics",
        "UseMaxVsPower", "FsPWM",           "UseMaxFswPower", "FsigPWM",
        "SigTypePWM",    "PWMOut",          "PWMOutMin",      "tempAPower",
        "heatsinkPower", "PowerNotes",      "HBPower",        "FBPower",
        "SEpower",       "DCpower",         "SIpower",        "ThermalCompoundPower"};
    // A separate row checks only that VsPWM follows ampSelectorPower. Every other widget is
    // unlisted in this row and is skipped.
    QTest::newRow("PWM power: amplifier then supply") << QStringList{"ampSelectorPower", "VsPWM"};
    QTest::newRow("PWM filter") << QStringList{
        "ampSelectorFilter",  "filterVs",          "useMaxVs",    "filterFsw",     "useMaxFsw",
        "filterFcut",         "useFswOver10",      "filterVrip",  "filterR_L",     "MNbutton",
        "filterOrderActual",  "useRecN",           "filterRload", "filterLoadIsC", "filterCload",
        "filterLoadIsL",      "filterLload",       "orderButton", "useMNvalues",   "HBbutton",
        "FBbutton",           "SEbutton",          "DCbutton",    "SIbutton",      "dbAttenuation",
        "percentAttenuation", "loadFilterToPower", "PWMTutFilter"};
}

// Walks the focus chain from each widget and checks that the next widget of the list is the
// next one of the list reached (inner widgets of spin boxes and the like lie in between).
void TestFormC::focusOrder()
{
    QFETCH(QStringList, order);
    // Only listed names stop the walk, so unlisted widgets between two entries are stepped over.
    const QSet<QString> listed(order.begin(), order.end());
    // The last entry has no successor, so it is not checked.
    for (int i = 0; i + 1 < order.size(); ++i) {
        auto *from = get<QWidget>(order.at(i));
        QVERIFY(from);
        QWidget *w = from->nextInFocusChain();
        // The chain is circular, so a walk that finds no other listed widget comes back to from
        // and fails on that name.
        while (w != from && !listed.contains(w->objectName()))
            w = w->nextInFocusChain();
        // If a later entry is reached first, the order is broken at this entry.
        QCOMPARE(w->objectName(), order.at(i + 1));
    }
}

// Builds the application object the widgets need and runs the private slots in declaration order,
// each _data slot feeding the slot of the same name.
QTEST_MAIN(TestFormC)
#include "tst_form_c.moc"
