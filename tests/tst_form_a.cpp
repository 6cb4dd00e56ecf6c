// The main window form, pages 0 (home), 1 (linear selector), 2 and 3 (SOA) and 5 (Howland
// pump): object names, cells, default texts and states, ranges, status tips and focus order.
// The bare form is built on a plain QMainWindow, so these tests check the form itself and
// nothing that MainWindow does after setupUi.
#include "app/resources.h"
#include "ui_mainwindow.h"

#include "formtest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextBrowser>
#include <QSignalSpy>
#include <QTest>
#include <qcustomplot.h>

#include <memory>
#include <tuple>

namespace {

// Bundles a bare QMainWindow with the generated Ui_MainWindow, so each Form is one complete,
// independent widget tree. The read-only tests share one Form, and any test that clicks or checks
// something builds its own so the shared tree keeps its starting state.
struct Form
{
    // Parent of every widget that setupUi creates. All lookups through find search its
    // descendants, and destroying the Form destroys the whole tree with it.
    QMainWindow window;
    // Holds typed pointers into the window's child tree, such as ui.Page, which pageIndexes uses
    // to ask the stack for page indexes.
    Ui_MainWindow ui;
    // Hands both the ui and the window to formtest::setUp, so the widgets exist as soon as the
    // constructor returns.
    Form() { formtest::setUp(ui, &window); }

    // findChild searches recursively and casts with qobject_cast, so the result is null both when
    // no descendant has the name and when the one found is not a T. That is why most callers check
    // the result before they use it.
    template <typename T = QWidget> T *find(const QString &name) const
    {
        return window.findChild<T *>(name);
    }
};

// The pages this test covers, by object name.
const QStringList ownPages = {"page", "page_2", "SOApage", "SOAoptions", "page_3"};

using formtest::Cell;
using formtest::cellOf;
using formtest::u8;

// The family that the rich-text notes must carry. richTexts compares it against the first fragment
// of every non-empty paragraph of both note browsers.
const QString richNotesFont = QStringLiteral("MS Shell Dlg 2");

} // namespace

// QtTest runs each private slot as one test, in declaration order. A slot with a _data suffix
// supplies the rows for the slot of the same name, and initTestCase runs once before all of them.
class TestFormA : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form> form; // read-only tests share one; tests that click build their own

private slots:
    void initTestCase();

    void pageIndexes_data();
    void pageIndexes();
    void defaultIndexes_data();
    void defaultIndexes();
    void tabTitles_data();
    void tabTitles();

    void statusTips_data();
    void statusTips();
    void noStrayStatusOrToolTips();

    void texts_data();
    void texts();
    void comboItems_data();
    void comboItems();
    void spinBoxes_data();
    void spinBoxes();
    void checkStates_data();
    void checkStates();
    void enabledAtStart_data();
    void enabledAtStart();
    void alignment_data();
    void alignment();
    void styleSheets_data();
    void styleSheets();

    void homeChartCells_data();
    void homeChartCells();
    void homeStretch_data();
    void homeStretch();
    void homeFrameAndLinks();

    void selectorTableSettings();
    void lpsLegendAndSizes();

    void soaSizes();
    void soaLoadStack();
    void soaOptionsPageIsEmpty();

    void ihcpCells_data();
    void ihcpCells();

    void richTexts();

    void exclusiveRadios_data();
    void exclusiveRadios();
    void checkableGroupsEnableContents_data();
    void checkableGroupsEnableContents();

    void focusChain_data();
    void focusChain();
};

// Called once before any test. The resource initialiser runs before the Form is built, so anything
// setupUi loads from the compiled-in resources is already registered.
void TestFormA::initTestCase()
{
    initAmpwrightResources();
    // The shared form is built once. The tests that reach it through form-> only read it, which
    // lets them run in any order without seeing each other's changes.
    form = std::make_unique<Form>();
}

// ----------------------------------------------------------------- pages, stacks and tabs

void TestFormA::pageIndexes_data()
{
    // Each row pairs a page's object name with the index it must have in the Page stack.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("home") << "page" << 0;
    QTest::newRow("linear selector") << "page_2" << 1;
    QTest::newRow("SOA") << "SOApage" << 2;
    QTest::newRow("empty page behind SOA") << "SOAoptions" << 3;
    QTest::newRow("Howland pump") << "page_3" << 5;
}

void TestFormA::pageIndexes()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    // The default find<QWidget> is enough here, since only the pointer identity matters.
    QWidget *page = form->find(name);
    QVERIFY2(page, qPrintable(name));
    // indexOf returns -1 for a widget that is not a page of the stack, so a page nested one level
    // deeper fails with -1 rather than passing.
    QCOMPARE(form->ui.Page->indexOf(page), index);
    // The page must be a direct child of the stack. The cast is needed because QCOMPARE demands
    // both sides have the same pointer type, and ui.Page is a QStackedWidget pointer.
    QCOMPARE(page->parentWidget(), static_cast<QWidget *>(form->ui.Page));
}

void TestFormA::defaultIndexes_data()
{
    // Mixes stacks, tab widgets and combo boxes, which all declare a currentIndex property, so one
    // test body reads them all.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("Page shows home") << "Page" << 0;
    QTest::newRow("SOAdisplayTab on Schematic") << "SOAdisplayTab" << 0;
    QTest::newRow("SOAtabWidget on Signal") << "SOAtabWidget" << 0;
    QTest::newRow("loadType on R-L-C") << "loadType" << 0;
    QTest::newRow("loadTypeBox") << "loadTypeBox" << 0;
    QTest::newRow("MotorBox") << "MotorBox" << 0;
}

void TestFormA::defaultIndexes()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    // Reading through the property system rather than a typed call lets the same line serve
    // QStackedWidget, QTabWidget and QComboBox.
    QCOMPARE(w->property("currentIndex").toInt(), index);
}

void TestFormA::tabTitles_data()
{
    // Each row lists a tab widget's titles in tab order. tabTitles compares the whole list, so an
    // extra, missing or reordered tab fails the row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("SOAdisplayTab")
        << "SOAdisplayTab" << QStringList{"Schematic", "SOA", "Waveform Viewer", "Advanced"};
    QTest::newRow("SOAtabWidget") << "SOAtabWidget"
                                  << QStringList{"Signal", "Load", "Current Limit"};
}

void TestFormA::tabTitles()
{
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    auto *tabs = form->find<QTabWidget>(name);
    // find<QTabWidget> gives null both for a missing name and for a widget of another type, so
    // either case stops here.
    QVERIFY(tabs);
    QStringList actual;
    // Collects tabText for every index from 0 to count() - 1, building the list in display order.
    for (int i = 0; i < tabs->count(); ++i)
        actual << tabs->tabText(i);
    QCOMPARE(actual, titles);
}

// ----------------------------------------------------------------- status and tool tips

// Every status tip of these pages. Caption labels that carry their field's tip are listed by
// the caption's own object name.
static QList<QPair<QString, QString>> allStatusTips()
{
    // Tips shared by a field and its caption labels are held once in these constants. Both rows
    // then compare against the very same string, so the two cannot drift apart.
    const QString sugg =
        "Maximum allowable case temperature in datasheet OR case temperature which "
        "results in maximum junction temperature, whichever is lower.";
    const QString pdLoad =
        "Power dissipated in the load as heat. Innacurate for other forms of energy "
        "dissipation, such as acoustic or kinetic ";
    const QString pdAmp =
        "Power dissipated from the amplifier as heat. if f>60Hz and current is shared "
        "between both output elements, this is RMS. Else, this is PEAK";
    const QString hs = "Enter thermal resistance of heatsink. Enter \"none\" for no heatsink";
    const QString tc = "Resultant case temperature from power dissipation and heatsinking";
    const QString tj = "Resultant junction temperature from power dissipation and heatsinking";
    const QString minHs = "Minimum required heatsink to manage power dissipation";
    const QString ta = "Surrounding Ambient Temperature of Amplifier and Heatsink";
    const QString vdc = "DC Voltage across Motor during Normal Operation";
    const QString mi = "Typical current draw for applied torque level.";
    const QString esr = "Stall resistance of motor windings AKA series resistance";
    const QString emf = "Back EMF of motor. If unknown, use supply voltage";
    const QString rcl =
        "Current Limit Resistor. Though every amplifier is different, I_CL = 0.65V * "
        "R_CL gives a close estimate. Current limit is also dependent on case "
        "temperature.";
    const QString range = "Range of current limit variation displayed on SOA. Recommended: 20%";
    // Wrapped in u8 because the text holds non-ASCII characters (the ohm sign).
    const QString rfo =
        u8("Foldover Resistor value. For LX29, LX30, and LX31, typical values are 0 to "
           "10kΩ. For LX24, LX25, KW321, KW328, and KW335, typical values are 10kΩ "
           "to 50kΩ.");
    const QString after = "Select the number of start-up cycles to \"skip\"";
    const QString cycles = "Select the number of cycles to display on below plots and SOA";
    const QString maxI = "Maximum current into the load";
    const QString minI = "Minimum current into the load";
    const QString trans =
        "When the \"Auto\" button below is clicked, R_F will be changed to result "
        "in this transconductance.";
    const QString tol =
        "When the \"Auto\" button below is clicked, all resistor tolerances will be "
        "changed to result in this overall tolerance (or better)";
    // Each pair is an object name and its exact status tip. The list feeds both the statusTips
    // rows and the set of names that noStrayStatusOrToolTips allows to carry a tip, so adding a
    // tip to the form means adding it here.
    return {
        // home page
        {"LPSbutton", "Select the Perfect Linear Operational Amplifier for any Application"},
        {"SOAbutton", "Calculate Power Dissipation, Heatsink Requirements, and see the Load Line, "
                      "Current Limit, and Voltage Swing Plotted on the Safe Operating Area"},
        {"LstabButton", "Stabilize a Linear Op Amp Circuit with a Capacitive or Inductive Load"},
        {"IHCPbutton", "Design a high-power current-source with an Improved Howland Current Pump"},
        {"SPSButton", "Find the Ideal High-Power Switching (PWM) Amplifier for your Application"},
        {"FilterButton", "Design an Ideal Butterworth Filter for a PWM Amplifier"},
        {"PWMPowerButton",
         "Modify PWM Filter and calculate Voltages, Currents, Power, Efficiency, and Heatsinks"},
        {"PWMControlButton",
         "Design a closed-loop system for controlling a PWM amplifier and analyze its stability"},
        {"ThreePhaseButton", "View and simulate 3-phase waveforms for driving various motors"},
        {"HSbutton", "Select the heatsink with desired size, weight, thermal characteristics, and "
                     "package compatibility"},
        {"Examples", "Quick walkthrough examples to help you become familiar with Kest Ampwright"},
        // SOA page
        {"SOAsch", "Simplified Schematic Showing Amplifier(s) and Load"},
        {"SOA", "Safe Operating Area. Shows all voltage-current combinations that are safe for an "
                "Kest Power Amplifier."},
        {"SOAdisplayAfter", after},
        {"SOApage_label_displayAfter", after},
        {"SOApage_label_displayAfterUnit", after},
        {"SOAdisplayCycles", cycles},
        {"SOApage_label_displayCycles", cycles},
        {"SOApage_label_displayCyclesUnit", cycles},
        {"currentViewer", "Current Viewer. Displays total current through load."},
        {"voltageViewer", "Voltage Viewer. Displays total voltage across load."},
        {"VswingCheckBox",
         "Uncheck to display worst-case voltage swing limitations. Points outside "
         "this \"box\" are unavailable to the output"},
        {"custTempCheckBox", "Check to display an SOA limit line at any desired case temperature"},
        {"ParallelCheckBox", "Check to place amplifiers in a Parallel Configuration. SOA and Power "
                             "Dissipation will be calculated for a single amplifier"},
        {"SOApage_label_numParallel",
         "Number of amplifiers in parallel, including the master amplifier. If Bridging two groups "
         "of paralleled amplifiers, enter the number of amps in one side of the bridge."},
        {"BridgeCheckBox", "Check to place two amplifiers in a Bridge Configuration. SOA and Power "
                           "Dissipation will be calculated for a single amplifier"},
        {"BridgeSameSuppliesButton",
         "Apply the same supplies as the Master Amplifier to the Slave Amplifier."},
        {"BridgeUnipolarSuppliesButton",
         "Apply inverted supplies from the Master Amplifier to the Slave Amplifier. For example, "
         "Master: +165V and -15V ; Slave: +15V and -165V"},
        {"ThermalCompound", "Thermal resistance of amp-heatsink interface. See 'Info' on SOA page "
                            "for a table of Kest Termal Washers details"},
        {"LogCheckBox", "Toggles log vs. linear scales for both axes of SOA plot"},
        {"AmpSelecterSOA", "Select Amplifier"},
        {"SuggTcMax", sugg},
        {"SOApage_label_suggTc", sugg},
        {"PdLoad", pdLoad},
        {"SOApage_label_pdLoad", pdLoad},
        {"PdAmpAvg", pdAmp},
        {"SOApage_label_pdAmp", pdAmp},
        {"heatsink", hs},
        {"SOApage_label_heatsink", hs},
        {"TempC", tc},
        {"SOApage_label_tempC", tc},
        {"TempJ", tj},
        {"SOApage_label_tempJ", tj},
        {"minHeatsink", minHs},
        {"SOApage_label_minHeatsink", minHs},
        {"tempA", ta},
        {"SOApage_label_tempA", ta},
        {"SOApage_label_R", "Load Impedance. Use Load Calculator for complex loads."},
        {"SOA_series", "Selesct for a Series R-L-C Combination"},
        {"SOA_parallel", "Select for a Parallel R-L-C Combination"},
        {"SOA_Rload", "Load Resistance"},
        {"SOA_Lload", "Load Inductance"},
        {"SOA_Cload", "Load Capacitance"},
        {"MotorBox", "Select Motor Test Condition"},
        {"MotorVDC", vdc},
        {"SOApage_label_motorVDC", vdc},
        {"MotorI", mi},
        {"SOApage_label_motorI", mi},
        {"MotorESR", esr},
        {"SOApage_label_motorESR", esr},
        {"MotorEMF", emf},
        {"SOApage_label_motorEMF", emf},
        {"loadTypeBox", "Select Load Type"},
        {"R_CL", rcl},
        {"SOApage_label_RCL", rcl},
        {"RangeBox", range},
        {"SOApage_label_range", range},
        {"FOcheckBox", "Check to apply foldover current limit (if available). This can change the "
                       "slope of the current limit to better match the SOA."},
        {"R_FO", rfo},
        {"SOApage_label_RFO", rfo},
        // Howland pump page
        {"IHCPmaxIout", maxI},
        {"page_3_label_maxIout", maxI},
        {"IHCPminIout", minI},
        {"page_3_label_minIout", minI},
        {"IHCPtrans", trans},
        {"page_3_label_trans", trans},
        {"IHCPtol", tol},
        {"page_3_label_tol", tol},
        {"IHCPauto", "Click to solve for R_F and minimum resistor tolerances for worst-case "
                     "performance. NOTE: set R_S and R_IN first"},
        {"IHCPampSelector", "Select Product for use in the Improved Howland Current Pump"},
        {"IHCPschematic", "IHCP Schematic. Click on labels to change values. Components in color "
                          "are optional compensation techniques."},
        {"IHCPexportSOA", "Export Amplifier, Output Current, and Load Info to SOA page. R_S and "
                          "R_D+C_D are considered in the load."},
        {"IHCPimportSOA", "Import Amplifier, Output Current, and Load Info from SOA page"},
        {"IHCPsweepButton", "Click to toggle between Bode Plot and Load Sweep"},
    };
}

void TestFormA::statusTips_data()
{
    // Builds one row per entry of allStatusTips, tagged with the object name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // qPrintable's buffer only lives until the end of the statement, which is enough because
    // newRow copies the tag.
    for (const auto &t : allStatusTips())
        QTest::newRow(qPrintable(t.first)) << t.first << t.second;
}

// The comparison is exact, character for character. The load-dissipation tip, for example, must
// keep its trailing space after "kinetic".
void TestFormA::statusTips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QWidget *w = form->find(name);
    // A missing name fails here with the name in the message, instead of crashing on a null
    // pointer in the next line.
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->statusTip(), tip);
}

// The status bar must not show a tip where none is wanted (unit labels, "Select Product",
// the notes), and the pages carry no tool tips at all.
void TestFormA::noStrayStatusOrToolTips()
{
    // Collects every name that allStatusTips lists; only those names may carry a status tip.
    QSet<QString> tipped;
    for (const auto &t : allStatusTips())
        tipped.insert(t.first);
    // Walks all descendants of the five pages named in ownPages, including widgets nested in group
    // boxes, stacks and tab pages.
    for (const QString &pageName : ownPages) {
        for (QWidget *w : form->find(pageName)->findChildren<QWidget *>()) {
            // Skips unnamed widgets and Qt's own internal children, whose object names start with
            // qt_, because the form sets no properties on them.
            if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
            // A listed name is only exempt from this emptiness check; statusTips checks its exact
            // text.
            if (!tipped.contains(w->objectName()))
                QVERIFY2(w->statusTip().isEmpty(), qPrintable(w->objectName()));
            // Tool tips are refused on every named widget, whether or not it is listed.
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
        }
    }
}

// ----------------------------------------------------------------- texts and values

void TestFormA::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Texts are compared exactly, so trailing spaces such as in "Ambient Temp " and "Inverting "
    // belong to the expectation. An empty string means the widget shows no text, as for the
    // picture buttons and the untitled group boxes.
    const QList<QPair<QString, QString>> rows = {
        // home page
        {"VersionLabel", "Version"},
        {"label_336", "New!"},
        {"LPSbutton", ""},
        {"Examples", ""},
        // linear selector
        {"LPScurrent", "0"},
        {"LPSVpp", "0"},
        {"LPSFreq", "0"},
        {"LPSSR", "0"},
        {"LPSFreqButton", "Max Frequency"},
        {"LPSSRButton", "Max Slew Rate"},
        {"LPSBridgeCheckBox", "Show Bridge Solutions"},
        {"LPSParallelCheckBox", "Show Parallel Solutions - Max:"},
        {"sortPrice", "Sort by Relative Price Low-to-High (Default)"},
        {"LPSresetButton", "Reset"},
        {"LPSLinearName", "LX21"},
        {"LPSimage", ""},
        {"page_2_label_vpp", "Peak - to - Peak Output Voltage"},
        {"page_2_label_srUnit", u8("V/µs")},
        {"page_2_label_accept", "Accept \"Close Matches\" up to:"},
        {"page_2_label_deviation", "% deviation from requirements"},
        {"page_2_label_goodMatch", "Good Match"},
        {"page_2_label_footnote",
         "* Maximum Output Swing is calculated with boost supplies if applicable."},
        {"groupBox_29", ""},
        {"groupBox_30", ""},
        {"groupBox_42", ""},
        {"page_2_groupBox_legend", "Legend"},
        // SOA page: inputs
        {"SOAeditSignalButton", "Edit Signal"},
        {"SOA_series", "Series"},
        {"SOA_parallel", "Parallel"},
        {"SOA_Rload", "1k"},
        {"SOA_Lload", "short"},
        {"SOA_Cload", "short"},
        {"MotorVDC", "12"},
        {"MotorI", "1"},
        {"MotorESR", "3"},
        {"MotorEMF", "50"},
        {"R_CL", "short"},
        {"R_FO", "open"},
        {"tempA", "25"},
        {"heatsink", "0"},
        {"VswingCheckBox", "Hide Voltage Swing"},
        {"LogCheckBox", "Log Scale"},
        {"ThermalCompound", "0.1"},
        {"custTempLine", "100"},
        {"BridgeSameSuppliesButton", "Same Supplies"},
        {"BridgeUnipolarSuppliesButton", "Unipolar Output"},
        // SOA page: outputs
        {"PdLoad", "0"},
        {"PdAmpAvg", "0"},
        {"SuggTcMax", "125"},
        {"minHeatsink", "none"},
        {"TempC", "25"},
        {"TempJ", "25"},
        // SOA page: captions, units and titles
        {"SOApage_label_setSupplies", "Set Supplies in Schematic"},
        {"SOApage_label_tempA", "Ambient Temp "},
        {"SOApage_label_RCL", "R_CL = "},
        {"SOApage_label_Runit", u8("Ω")},
        {"SOApage_label_suggTcUnit", u8("°C")},
        {"SOApage_label_minHeatsinkUnit", u8("°C/W")},
        {"SOApage_label_motorEMF", "Back EMF (worst case: use V_S)"},
        {"SOApage_label_motorVDCunit", "VDC"},
        {"SOApage_label_foldoverNote", "For reactive loads, foldover is discouranged."},
        {"SOApage_label_waveNote", "Note: These are idealized output waveforms across/through the "
                                   "load. Real outputs may look different."},
        {"SOApage_label_numParallel", "# in Parallel:"},
        {"FOcheckBox", "Foldover Current Limit"},
        {"custTempCheckBox", "Custom Case Temp"},
        {"BridgeCheckBox", "Bridge"},
        {"ParallelCheckBox", "Parallel"},
        {"SOApage_groupBox_power", "Power"},
        {"SOApage_groupBox_heatsinking", "Heatsinking"},
        {"SOApage_groupBox_thermal", "Thermal Compound Resistance:"},
        {"SOApage_groupBox_details", "Additional Power Details"},
        {"groupBox_19", ""},
        // Howland pump page
        {"IHCPmaxIout", "2"},
        {"IHCPminIout", "-2"},
        {"IHCPtrans", "1"},
        {"IHCPtol", "5"},
        {"IHCPInvButton", "Inverting "},
        {"IHCPNonButton", "Non-Inverting"},
        {"IHCPauto", "Auto-Solve R_F Values and Tolerances"},
        {"IHCPimportSOA", "Import from SOA/Power"},
        {"IHCPexportSOA", "Export to SOA/Power"},
        {"IHCPsweepButton", "Sweep Load Impedance"},
        {"page_3_label_product", "Select Product"},
        {"page_3_label_maxIout", "Max I_out"},
        {"page_3_label_tol", "Desired Tolerance of Transconductance"},
        {"page_3_label_transUnit", "A/V"},
        {"page_3_label_errors",
         "Errors tend to increase with load impedance. Enter highest load impedance."},
    };
    // Each row is tagged with its object name, so a failure names the widget directly.
    for (const auto &r : rows)
        QTest::newRow(qPrintable(r.first)) << r.first << r.second;
}

void TestFormA::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    // Group boxes show a title; every other widget here a text.
    const char *property = qobject_cast<QGroupBox *>(w) ? "title" : "text";
    // Checkable group boxes such as FOcheckBox are QGroupBox objects, so their row, "Foldover
    // Current Limit", is compared against the title. Labels, line edits and buttons are compared
    // through their text property.
    QCOMPARE(w->property(property).toString(), text);
}

void TestFormA::comboItems_data()
{
    // Each row lists a combo box's item texts in order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("loadTypeBox") << "loadTypeBox" << QStringList{"RLC Combo", "DC Motor"};
    QTest::newRow("MotorBox") << "MotorBox" << QStringList{"Normal", "Stall", "Reversal"};
    // Filled with part names at run time, so empty in the form.
    QTest::newRow("AmpSelecterSOA") << "AmpSelecterSOA" << QStringList{};
    QTest::newRow("IHCPampSelector") << "IHCPampSelector" << QStringList{};
}

void TestFormA::comboItems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    // find<QComboBox> is null for a missing name or a non-combo widget, and QVERIFY stops the row
    // in both cases.
    auto *box = form->find<QComboBox>(name);
    QVERIFY(box);
    QStringList actual;
    // Reads itemText for every index in order, so item order is part of what is checked.
    for (int i = 0; i < box->count(); ++i)
        actual << box->itemText(i);
    QCOMPARE(actual, items);
}

void TestFormA::spinBoxes_data()
{
    // All columns are int to match what QSpinBox returns; QTEST looks a column up by name and
    // compares it against the value given.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    QTest::newRow("LPSNumAmps") << "LPSNumAmps" << 1 << 10 << 1 << 3;
    QTest::newRow("LPSRelax") << "LPSRelax" << 0 << 100 << 5 << 20;
    // RangeBox shares LPSRelax's limits: 0 to 100 in steps of 5, starting at 20.
    QTest::newRow("RangeBox") << "RangeBox" << 0 << 100 << 5 << 20;
    QTest::newRow("SOAdisplayAfter accepts 0") << "SOAdisplayAfter" << 0 << 99 << 1 << 2;
    QTest::newRow("SOAdisplayCycles from 1") << "SOAdisplayCycles" << 1 << 99 << 1 << 2;
    QTest::newRow("NumParallel") << "NumParallel" << 1 << 5 << 1 << 1;
}

void TestFormA::spinBoxes()
{
    QFETCH(QString, name);
    // The box is looked up as a QSpinBox, so a QDoubleSpinBox or another widget under the same
    // name yields null and fails at QVERIFY.
    auto *box = form->find<QSpinBox>(name);
    QVERIFY(box);
    QTEST(box->minimum(), "minimum");
    QTEST(box->maximum(), "maximum");
    QTEST(box->singleStep(), "step");
    QTEST(box->value(), "value");
}

void TestFormA::checkStates_data()
{
    // checkable and checked are read as properties, so buttons and group boxes share one test
    // body.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::newRow("LPSFreqButton") << "LPSFreqButton" << true << true;
    QTest::newRow("LPSSRButton") << "LPSSRButton" << true << false;
    QTest::newRow("LPSBridgeCheckBox") << "LPSBridgeCheckBox" << true << false;
    QTest::newRow("LPSParallelCheckBox") << "LPSParallelCheckBox" << true << false;
    QTest::newRow("SOA_series") << "SOA_series" << true << true;
    QTest::newRow("SOA_parallel") << "SOA_parallel" << true << false;
    QTest::newRow("VswingCheckBox") << "VswingCheckBox" << true << true;
    QTest::newRow("LogCheckBox") << "LogCheckBox" << true << true;
    QTest::newRow("FOcheckBox") << "FOcheckBox" << true << false;
    QTest::newRow("custTempCheckBox") << "custTempCheckBox" << true << false;
    QTest::newRow("BridgeCheckBox") << "BridgeCheckBox" << true << false;
    QTest::newRow("ParallelCheckBox") << "ParallelCheckBox" << true << false;
    QTest::newRow("BridgeSameSuppliesButton") << "BridgeSameSuppliesButton" << true << true;
    QTest::newRow("BridgeUnipolarSuppliesButton")
        << "BridgeUnipolarSuppliesButton" << true << false;
    // In each radio pair the first button starts checked and the second unchecked, which is the
    // starting state exclusiveRadios relies on.
    QTest::newRow("IHCPInvButton") << "IHCPInvButton" << true << true;
    QTest::newRow("IHCPNonButton") << "IHCPNonButton" << true << false;
    // A QGroupBox that is not checkable reports checked as false. These rows therefore expect
    // false twice, and they fail if either box is made checkable.
    QTest::newRow("thermal compound box is no option")
        << "SOApage_groupBox_thermal" << false << false;
    QTest::newRow("Power box is no option") << "SOApage_groupBox_power" << false << false;
}

void TestFormA::checkStates()
{
    QFETCH(QString, name);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->property("checkable").toBool(), checkable);
    QCOMPARE(w->property("checked").toBool(), checked);
}

void TestFormA::enabledAtStart_data()
{
    // Each row gives the enabled state a widget must have right after setupUi.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("LPSFreq") << "LPSFreq" << true;
    // LPSSR starts disabled while LPSFreqButton starts checked; checkStates covers that button
    // state.
    QTest::newRow("LPSSR follows Max Frequency") << "LPSSR" << false;
    // R_FO and the next rows sit inside checkable group boxes that start unchecked, and an
    // unchecked checkable QGroupBox disables its contents.
    QTest::newRow("R_FO inside unchecked foldover") << "R_FO" << false;
    QTest::newRow("custTempLine inside unchecked box") << "custTempLine" << false;
    QTest::newRow("NumParallel inside unchecked box") << "NumParallel" << false;
    QTest::newRow("same supplies inside unchecked bridge") << "BridgeSameSuppliesButton" << false;
    QTest::newRow("unipolar inside unchecked bridge") << "BridgeUnipolarSuppliesButton" << false;
    QTest::newRow("R_CL") << "R_CL" << true;
    QTest::newRow("ThermalCompound") << "ThermalCompound" << true;
    QTest::newRow("IHCPminIout") << "IHCPminIout" << true;
}

void TestFormA::enabledAtStart()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    // isEnabled is false whenever the widget or any of its ancestors is disabled. That is how the
    // rows for widgets inside unchecked group boxes come out false.
    QCOMPARE(w->isEnabled(), enabled);
}

void TestFormA::alignment_data()
{
    // Only the horizontal part of each widget's alignment is checked here; homeFrameAndLinks
    // checks vertical alignment for two labels.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("horizontal");
    // Plain ints are used so the streamed values match the int column type exactly, which
    // QTest::newRow requires.
    const int right = Qt::AlignRight, center = Qt::AlignHCenter, left = Qt::AlignLeft;
    QTest::newRow("PdLoad value") << "PdLoad" << right;
    QTest::newRow("PdAmpAvg value") << "PdAmpAvg" << right;
    QTest::newRow("SuggTcMax value") << "SuggTcMax" << right;
    QTest::newRow("minHeatsink value") << "minHeatsink" << right;
    QTest::newRow("TempC value") << "TempC" << right;
    QTest::newRow("TempJ value") << "TempJ" << right;
    QTest::newRow("caption R") << "SOApage_label_R" << right;
    QTest::newRow("caption R_CL") << "SOApage_label_RCL" << right;
    QTest::newRow("caption % Range") << "SOApage_label_range" << right;
    // The label's horizontal alignment is AlignLeft, as a QLabel has when no alignment is set.
    QTest::newRow("Ambient Temp stays left") << "SOApage_label_tempA" << left;
    QTest::newRow("Set Supplies caption") << "SOApage_label_setSupplies" << center;
    QTest::newRow("Power title") << "SOApage_groupBox_power" << center;
    QTest::newRow("Heatsinking title") << "SOApage_groupBox_heatsinking" << center;
    QTest::newRow("Foldover title") << "FOcheckBox" << center;
    QTest::newRow("Custom Case Temp title") << "custTempCheckBox" << center;
    QTest::newRow("Bridge title") << "BridgeCheckBox" << center;
    QTest::newRow("Parallel title") << "ParallelCheckBox" << center;
    QTest::newRow("details title") << "SOApage_groupBox_details" << center;
    QTest::newRow("thermal compound title stays left") << "SOApage_groupBox_thermal" << left;
    QTest::newRow("LPSLinearName") << "LPSLinearName" << center;
    QTest::newRow("pump caption Select Product") << "page_3_label_product" << right;
    QTest::newRow("pump caption tolerance") << "page_3_label_tol" << right;
    QTest::newRow("pump load note") << "page_3_label_errors" << center;
    QTest::newRow("START picture") << "label_332" << center;
    QTest::newRow("chevron") << "label_347" << center;
    QTest::newRow("SupportLink") << "SupportLink" << center;
    QTest::newRow("VersionLabel") << "VersionLabel" << right;
}

void TestFormA::alignment()
{
    QFETCH(QString, name);
    QFETCH(int, horizontal);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    // QLabel, QLineEdit and QGroupBox all declare an alignment property. Its flags are read here
    // as one int.
    const int align = w->property("alignment").toInt();
    // Keeps only the horizontal bits and drops AlignAbsolute, so vertical flags never matter. For
    // example, AlignRight | AlignVCenter (0x02 | 0x80) leaves 0x02, which equals AlignRight.
    QCOMPARE(align & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, horizontal);
}

void TestFormA::styleSheets_data()
{
    // Each row gives a widget's own style sheet as stored in the form, with a newline between
    // declarations.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("styleSheet");
    const QList<QPair<QString, QString>> rows = {
        {"label_100", "border-image: url(:/KestLinear/AWsymbol.png);"},
        {"label_332", "image: url(:/KestLinear/Start.png);"},
        {"Examples", "border-image: url(:/KestLinear/Tutorial.jpg);"},
        {"LPSbutton", "border-image: url(:/KestLinear/Linear.jpg);"},
        {"SPSButton", "border-image: url(:/KestLinear/PWM.jpg);"},
        {"label_323", "image: url(:/KestLinear/chevronL.png);"},
        {"label_347", "image: url(:/KestLinear/chevron.png);"},
        {"label_356", "image: url(:/KestLinear/chevron.png);"},
        {"label_331", "image: url(:/KestLinear/chevronR.png);"},
        {"IHCPbutton", "border-image: url(:/KestLinear/IHCP.jpg);"},
        {"SOAbutton", "border-image: url(:/KestLinear/SOA.jpg);"},
        {"FilterButton", "border-image: url(:/KestLinear/Filter.jpg);"},
        {"ThreePhaseButton", "border-image: url(:/KestLinear/Motor.jpg);"},
        {"label_336", "font: 14pt \"Agency FB\";\ncolor: rgb(0, 85, 255);"},
        {"label_348", "image: url(:/KestLinear/chevron.png);"},
        {"label_357", "image: url(:/KestLinear/chevron.png);"},
        {"LstabButton", "border-image: url(:/KestLinear/Stability.jpg);"},
        {"PWMPowerButton", "border-image: url(:/KestLinear/Power.jpg);"},
        {"label_358", "image: url(:/KestLinear/chevron.png);"},
        {"BackgroundLabel", "border-image: url(:/KestLinear/KestLogo.png);"},
        {"PWMControlButton", "border-image: url(:/KestLinear/Control.jpg);"},
        {"HSbutton", "border-image: url(:/KestLinear/Heatsink.jpg);"},
        {"SupportLink",
         "font: 14pt \"Agency FB\";\ntext-decoration: underline;\ncolor: rgb(0, 0, 255);"},
        {"LPSLinearName", "font: 32pt \"Agency FB\";"},
        {"LPSimage", "image: url(:/KestLinear/CE.JPG);"},
        {"page_2_label_goodMatch",
         "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(240, "
         "255, 240, 255), stop:0.495 rgba(240, 255, 240, 255), stop:0.505 rgba(220, 255, 220, "
         "255), "
         "stop:1 rgba(220, 255, 220, 255));"},
        {"page_2_label_closeMatch", "background-color: rgb(255, 255, 160);"},
        {"selectorTable",
         "background-color: rgb(240, 255, 240);\nalternate-background-color: rgb(220, 255, 220);"},
        // The SOA and pump pages set no style sheet of their own.
        {"SOApage", ""},
        {"notes", ""},
        {"page_3", ""},
        {"IHCPnotes", ""},
    };
    for (const auto &r : rows)
        QTest::newRow(qPrintable(r.first)) << r.first << r.second;
}

void TestFormA::styleSheets()
{
    QFETCH(QString, name);
    QFETCH(QString, styleSheet);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    // Exact string comparison, so whitespace, quoting and the order of declarations all matter.
    QCOMPARE(w->styleSheet(), styleSheet);
}

// ----------------------------------------------------------------- home page

void TestFormA::homeChartCells_data()
{
    // Each row gives where a widget sits in the grid that holds it: row, column, row span and
    // column span. The chart rows sit inside groupBox_5, which homeFrameAndLinks confirms is the
    // feature buttons' parent.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("columnSpan");
    // Tuples keep each widget's five values on one line. BackgroundLabel, for example, starts at
    // row 10, column 0 and covers 3 rows by 2 columns.
    const QList<std::tuple<const char *, int, int, int, int>> cells = {
        {"label_330", 0, 0, 1, 1},
        {"label_303", 0, 1, 1, 1},
        {"label_333", 0, 3, 1, 1},
        {"label_332", 0, 4, 1, 1},
        {"label_335", 0, 6, 1, 1},
        {"label_326", 0, 9, 1, 1},
        {"Examples", 0, 10, 1, 1},
        {"label_307", 2, 2, 1, 1},
        {"LPSbutton", 2, 3, 1, 1},
        {"label_315", 2, 4, 1, 1},
        {"SPSButton", 2, 6, 1, 1},
        {"label_325", 2, 8, 1, 1},
        {"label_323", 3, 1, 1, 1},
        {"label_347", 3, 3, 1, 1},
        {"label_356", 3, 6, 1, 1},
        {"label_331", 3, 9, 1, 1},
        {"label_334", 4, 0, 1, 1},
        {"IHCPbutton", 4, 1, 1, 1},
        {"SOAbutton", 4, 3, 1, 1},
        {"FilterButton", 4, 6, 1, 1},
        {"ThreePhaseButton", 4, 9, 1, 1},
        {"label_336", 4, 10, 1, 1},
        {"label_348", 5, 3, 1, 1},
        {"label_357", 5, 6, 1, 1},
        {"label_345", 8, 0, 1, 1},
        {"LstabButton", 8, 3, 1, 1},
        {"PWMPowerButton", 8, 6, 1, 1},
        {"label_358", 9, 6, 1, 1},
        {"BackgroundLabel", 10, 0, 3, 2},
        {"label_341", 10, 3, 1, 1},
        {"PWMControlButton", 10, 6, 1, 1},
        {"label_359", 11, 6, 1, 1},
        {"HSbutton", 12, 4, 1, 1},
        {"VersionLabel", 12, 10, 1, 1},
        // the outer grid of the page
        {"label_100", 1, 1, 1, 1},
        {"groupBox_5", 2, 0, 1, 3},
        {"SupportLink", 3, 0, 1, 3},
    };
    // The same C string serves as the row tag and as the name column. QTest converts a const char
    // pointer to QString for a QString column.
    for (const auto &c : cells)
        QTest::newRow(std::get<0>(c)) << std::get<0>(c) << std::get<1>(c) << std::get<2>(c)
                                      << std::get<3>(c) << std::get<4>(c);
}

void TestFormA::homeChartCells()
{
    QFETCH(QString, name);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    // cellOf reports the widget's position in the layout that holds it, and each field is checked
    // against the column of the same name.
    const Cell c = cellOf(w);
    QTEST(c.row, "row");
    QTEST(c.column, "column");
    QTEST(c.rowSpan, "rowSpan");
    QTEST(c.columnSpan, "columnSpan");
}

void TestFormA::homeStretch_data()
{
    // Every widget listed here must use Preferred policies both ways. The rows differ only in
    // their stretch factors.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    // Stretch 10 across and 5 down. Layouts share spare space in proportion to stretch, so one of
    // these gets ten times the spare width of a neighbour with stretch 1.
    for (const char *n : {"LPSbutton", "SPSButton", "Examples", "label_332", "label_330",
                          "label_303", "label_315", "label_326"})
        QTest::newRow(n) << n << 10 << 5;
    // These two take the wide horizontal stretch but no vertical stretch.
    for (const char *n : {"label_333", "label_335"})
        QTest::newRow(n) << n << 10 << 0;
    for (const char *n :
         {"label_307", "label_325", "label_334", "label_345", "label_341", "VersionLabel"})
        QTest::newRow(n) << n << 1 << 5;
    // The group box holding the chart stretches 1 each way in the page's outer grid.
    QTest::newRow("groupBox_5") << "groupBox_5" << 1 << 1;
    // Zero stretch in both directions leaves these widgets at their size hints, unless no
    // neighbour stretches.
    for (const char *n : {"SOAbutton", "IHCPbutton", "HSbutton", "label_347", "BackgroundLabel",
                          "label_336", "label_359"})
        QTest::newRow(n) << n << 0 << 0;
}

void TestFormA::homeStretch()
{
    QFETCH(QString, name);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    const QSizePolicy p = w->sizePolicy();
    // Both policies must be Preferred for every row; only the stretch values come from the data.
    QCOMPARE(p.horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(p.verticalPolicy(), QSizePolicy::Preferred);
    QTEST(p.horizontalStretch(), "horizontal");
    QTEST(p.verticalStretch(), "vertical");
}

void TestFormA::homeFrameAndLinks()
{
    // The wordmark's policy is Fixed in both directions, yet no maximum size is set on it.
    auto *wordmark = form->find<QLabel>("label_100");
    QCOMPARE(wordmark->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(wordmark->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Its least size in lines of text keeps the shape of its picture, 700 x 100.
    const QSizeF inLines = wordmark->property("leastSizeInLines").toSizeF();
    // leastSizeInLines is read as a dynamic property. The 21 by 3 lines give the ratio 7, the same
    // as 700 / 100.
    QCOMPARE(inLines, QSizeF(21, 3));
    QCOMPARE(inLines.width() / inLines.height(), 700.0 / 100.0);
    // QWIDGETSIZE_MAX in both dimensions means no maximum size was set on the widget.
    QCOMPARE(wordmark->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // Only that the link text is non-empty is checked, not its content. openExternalLinks makes
    // QLabel open a clicked link in the system's handler instead of emitting linkActivated.
    auto *link = form->find<QLabel>("SupportLink");
    QVERIFY(!link->text().isEmpty());
    QVERIFY(link->openExternalLinks());
    // Mouse-only interaction means the link cannot be reached or activated from the keyboard.
    QCOMPARE(link->textInteractionFlags(), Qt::LinksAccessibleByMouse);
    QCOMPARE(link->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    // Masking with AlignVertical_Mask ignores the horizontal part, which the alignment test checks
    // separately.
    QCOMPARE(form->find<QLabel>("VersionLabel")->alignment() & Qt::AlignVertical_Mask,
             Qt::AlignBottom);
    QCOMPARE(form->find<QLabel>("label_336")->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);

    // The eleven feature buttons are pictures only.
    for (const char *n :
         {"LPSbutton", "SOAbutton", "LstabButton", "IHCPbutton", "SPSButton", "FilterButton",
          "PWMPowerButton", "PWMControlButton", "ThreePhaseButton", "HSbutton", "Examples"}) {
        // Every feature button must be a QPushButton with no text, so each shows only its style
        // sheet picture.
        auto *b = form->find<QPushButton>(n);
        QVERIFY2(b, n);
        QVERIFY2(b->text().isEmpty(), n);
        // The direct parent must be groupBox_5, the chart group, not some nested frame.
        QCOMPARE(b->parentWidget(), form->find("groupBox_5"));
    }
}

// ----------------------------------------------------------------- linear selector page

void TestFormA::selectorTableSettings()
{
    // The table has no model in the form itself, and its cells can't be edited or selected.
    auto *table = form->find<QTableView>("selectorTable");
    QVERIFY(table);
    QVERIFY(!table->model());
    QVERIFY(table->alternatingRowColors());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    // ElideLeft cuts overlong cell text at its start, so the end of the text stays visible.
    QCOMPARE(table->textElideMode(), Qt::ElideLeft);
    // Sorting is switched on at the view level, which lets the header sort whatever model is later
    // set.
    QVERIFY(table->isSortingEnabled());
    QVERIFY(table->wordWrap());
    QVERIFY(!table->isCornerButtonEnabled());
    QVERIFY(!table->horizontalHeader()->cascadingSectionResizes());
    QCOMPARE(table->frameShape(), QFrame::StyledPanel);
    QCOMPARE(table->midLineWidth(), 0);
    // Row 1 across three columns puts the table below groupBox_29, groupBox_30 and groupBox_42,
    // which lpsLegendAndSizes places in columns 0, 1 and 2.
    QCOMPARE(cellOf(table).row, 1);
    QCOMPARE(cellOf(table).columnSpan, 3);
}

void TestFormA::lpsLegendAndSizes()
{
    auto *name = form->find<QLabel>("LPSLinearName");
    // The part name label opens links externally, like SupportLink on the home page.
    QVERIFY(name->openExternalLinks());

    auto *image = form->find<QLabel>("LPSimage");
    QCOMPARE(image->frameShape(), QFrame::NoFrame);
    // PlainText keeps the image label from reading any text as rich text; its picture comes from
    // its style sheet.
    QCOMPARE(image->textFormat(), Qt::PlainText);
    const Cell imageCell = cellOf(image);
    // The image sits in column 1 and spans three rows of its grid.
    QCOMPARE(imageCell.column, 1);
    QCOMPARE(imageCell.rowSpan, 3);

    // Both legend swatches must share size rules, frame, centring and the legend group box as
    // parent.
    for (const char *n : {"page_2_label_goodMatch", "page_2_label_closeMatch"}) {
        auto *swatch = form->find<QLabel>(n);
        QVERIFY2(swatch, n);
        // A line of its font for each of the table's two row colours, at any font.
        QCOMPARE(swatch->property("leastSizeInLines").toSizeF(), QSizeF(0, 2));
        QCOMPARE(swatch->maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(swatch->frameShape(), QFrame::StyledPanel);
        // Only the horizontal bits are compared, so the vertical alignment is left open.
        QCOMPARE(swatch->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(swatch->parentWidget()->objectName(), QString("page_2_groupBox_legend"));
    }
    // The body's text, at the body's size, on one line, as "Good Match" above it.
    auto *close = form->find<QLabel>("page_2_label_closeMatch");
    // Word wrap stays off so "Close Match" stays on a single line.
    QVERIFY(!close->wordWrap());
    QCOMPARE(close->text(), QString("Close Match"));
    // resolve() returns the mask of font attributes set on this font itself. With SizeResolved
    // clear, the point size is inherited from the parent, so it follows the body text's size.
    QVERIFY(!(close->font().resolve() & QFont::SizeResolved));

    // The footnotes may grow to a whole line of text at any font size.
    for (const char *n : {"page_2_label_accept", "page_2_label_footnote"})
        QCOMPARE(form->find(n)->maximumHeight(), QWIDGETSIZE_MAX);
    // Only the "Accept" caption must wrap.
    QVERIFY(form->find<QLabel>("page_2_label_accept")->wordWrap());

    // The three group boxes stand side by side above the table.
    QCOMPARE(cellOf(form->find("groupBox_29")).column, 0);
    QCOMPARE(cellOf(form->find("groupBox_30")).column, 1);
    QCOMPARE(cellOf(form->find("groupBox_42")).column, 2);
    // The amplifier count spin box must share the row of the parallel check box.
    QCOMPARE(cellOf(form->find("LPSNumAmps")).row, cellOf(form->find("LPSParallelCheckBox")).row);
}

// ----------------------------------------------------------------- SOA pages

void TestFormA::soaSizes()
{
    // The thermal compound box and the three checkable option boxes carry no width limits, so
    // their size hints set their width.
    for (const char *n :
         {"SOApage_groupBox_thermal", "custTempCheckBox", "BridgeCheckBox", "ParallelCheckBox"}) {
        QWidget *box = form->find(n);
        QVERIFY2(box, n);
        // As wide as its title and contents ask, at any font.
        QCOMPARE(box->minimumWidth(), 0);
        QCOMPARE(box->maximumWidth(), QWIDGETSIZE_MAX);
    }
    // The notes are as high as their text (textroom); the viewers keep a scale to read by.
    QCOMPARE(form->find("notes")->maximumHeight(), QWIDGETSIZE_MAX);
    for (const char *n : {"voltageViewer", "currentViewer"})
        QCOMPARE(form->find<KeptPlot>(n)->leastAxesLines(), 6);
    QVERIFY(form->find<QLabel>("SOApage_label_motorEMF")->wordWrap());
    // The back EMF caption wraps but keeps a minimum width of 100 pixels, so wrapping can't shrink
    // it to nothing.
    QCOMPARE(form->find("SOApage_label_motorEMF")->minimumWidth(), 100);
    QVERIFY(form->find<QLabel>("SOApage_label_foldoverNote")->wordWrap());

    // The four plots are plot widgets, each on its own display tab or stacked on the viewer tab.
    for (const char *n :
         {"SOAsch", "SOA", "voltageViewer", "currentViewer", "IHCPschematic", "IHCPbode"})
        QVERIFY2(form->find<QCustomPlot>(n), n);
    // The current viewer sits in the row right below the voltage viewer.
    QCOMPARE(cellOf(form->find("voltageViewer")).row + 1, cellOf(form->find("currentViewer")).row);

    // The left column spans the display tabs and the notes.
    const Cell left = cellOf(form->find("groupBox_19"));
    // groupBox_19 takes column 0 and spans two rows, and the notes sit in the row just below the
    // display tabs.
    QCOMPARE(left.column, 0);
    QCOMPARE(left.rowSpan, 2);
    QCOMPARE(cellOf(form->find("notes")).row, cellOf(form->find("SOAdisplayTab")).row + 1);
}

void TestFormA::soaLoadStack()
{
    // loadType is a two-page stack: page 0 holds the R-L-C fields and page 1 holds the motor
    // fields.
    auto *stack = form->find<QStackedWidget>("loadType");
    QVERIFY(stack);
    // Its two pages match loadTypeBox's two items, "RLC Combo" and "DC Motor", and both start at
    // index 0 in defaultIndexes.
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->widget(0)->objectName(), QString("page_30"));
    QCOMPARE(stack->widget(1)->objectName(), QString("page_31"));
    // isAncestorOf is true at any depth, so the fields may sit inside nested layouts or frames
    // within each page.
    QVERIFY(stack->widget(0)->isAncestorOf(form->find("SOA_Rload")));
    QVERIFY(stack->widget(1)->isAncestorOf(form->find("MotorEMF")));
    // The thermal compound field must be a direct child of its group box.
    QVERIFY(form->find("ThermalCompound")->parentWidget()->objectName() ==
            QString("SOApage_groupBox_thermal"));
}

void TestFormA::soaOptionsPageIsEmpty()
{
    // The options page is a placeholder with a grid layout but nothing in it.
    QWidget *page = form->find("SOAoptions");
    // qobject_cast gives null unless the page's layout is a QGridLayout; a missing layout also
    // gives null.
    QVERIFY(qobject_cast<QGridLayout *>(page->layout()));
    QCOMPARE(page->layout()->count(), 0);
    // No child widgets may exist at any depth, whether or not a layout holds them.
    QVERIFY(page->findChildren<QWidget *>().isEmpty());
}

// ----------------------------------------------------------------- Howland pump page

void TestFormA::ihcpCells_data()
{
    // Each row places a Howland pump page widget in its grid with row, column and spans.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("columnSpan");
    // The notes stand in a column of their own beside every row, where the laptop's height
    // holds them whole; the schematic, the Bode plot and the inputs share the columns beside.
    QTest::newRow("notes") << "IHCPnotes" << 0 << 0 << 4 << 1;
    // Positions count within the grid that holds each widget. IHCPampSelector's (0, 1) and the
    // schematic's (0, 1) need not belong to the same grid.
    QTest::newRow("schematic") << "IHCPschematic" << 0 << 1 << 1 << 1;
    QTest::newRow("inputs") << "page_3_groupBox_inputs" << 0 << 2 << 1 << 2;
    QTest::newRow("load note") << "page_3_label_errors" << 1 << 1 << 1 << 1;
    QTest::newRow("import") << "IHCPimportSOA" << 1 << 2 << 1 << 1;
    QTest::newRow("export") << "IHCPexportSOA" << 1 << 3 << 1 << 1;
    // The Bode plot and the sweep button each span three columns, under the schematic and inputs.
    QTest::newRow("bode") << "IHCPbode" << 2 << 1 << 1 << 3;
    QTest::newRow("sweep") << "IHCPsweepButton" << 3 << 1 << 1 << 3;
    QTest::newRow("selector spans field and unit") << "IHCPampSelector" << 0 << 1 << 1 << 2;
    QTest::newRow("tolerance field") << "IHCPtol" << 4 << 1 << 1 << 1;
    QTest::newRow("mode box") << "page_3_groupBox_mode" << 5 << 0 << 1 << 3;
    QTest::newRow("auto") << "IHCPauto" << 6 << 0 << 1 << 3;
}

void TestFormA::ihcpCells()
{
    QFETCH(QString, name);
    QWidget *w = form->find(name);
    QVERIFY2(w, qPrintable(name));
    // Same check as homeChartCells: every field of cellOf is compared against the column of the
    // same name.
    const Cell c = cellOf(w);
    QTEST(c.row, "row");
    QTEST(c.column, "column");
    QTEST(c.rowSpan, "rowSpan");
    QTEST(c.columnSpan, "columnSpan");
}

// ----------------------------------------------------------------- rich texts

void TestFormA::richTexts()
{
    // notes: one paragraph "Notes:" at 8.25 pt in a 9.75 pt "MS Shell Dlg 2" body.
    auto *notes = form->find<QTextBrowser>("notes");
    // The whole plain text must be exactly "Notes:", one paragraph and nothing else.
    QCOMPARE(notes->toPlainText(), QString("Notes:"));
    // Takes the format of the first fragment of the first paragraph, which is where the text's own
    // font settings live.
    const QTextCharFormat notesFormat =
        notes->document()->firstBlock().begin().fragment().charFormat();
    // 8.25 is exact in binary (33 / 4), so no rounding can make an equal size compare unequal.
    QCOMPARE(notesFormat.fontPointSize(), 8.25);
    QCOMPARE(notesFormat.fontFamily(), richNotesFont);

    // The pump notes are compared paragraph by paragraph, including the blank paragraphs between
    // sections.
    auto *pump = form->find<QTextBrowser>("IHCPnotes");
    const QStringList expected = {"Notes:",
                                  "",
                                  "TRANSCONDUCTANCE",
                                  "\tNominal: -1 A/V",
                                  "\tWorst case: -1.05 A/V",
                                  "",
                                  "STABILITY",
                                  "\tMarginally Stable",
                                  "\t(based only on rate of closure)",
                                  "\tRate of Closure: 40 dB/Decade",
                                  u8("\tRecommended Comp: Rd = 100Ω Cd = 10nF"),
                                  "",
                                  "MISCELLANEOUS DETAILS",
                                  u8("\tOutput Impedance: 60 kΩ"),
                                  "\tEquiv. Output Capacitance: 12nF",
                                  u8("\tß-: 0.5"),
                                  u8("\tß+ (@DC): 0.49"),
                                  "\tB+ (@AC): 0.45",
                                  "\tRMS Power in R_sense: 12.5W",
                                  ""};
    // toPlainText joins paragraphs with '\n', so splitting gives one entry per paragraph. The
    // trailing "" means the last paragraph is empty, for 20 paragraphs in all.
    QCOMPARE(pump->toPlainText().split('\n'), expected);
    // Visits every paragraph, the empty ones included, until next() returns an invalid block.
    for (QTextBlock b = pump->document()->firstBlock(); b.isValid(); b = b.next()) {
        // An empty paragraph has no fragment to read, so its block's own char format is read
        // instead.
        const QTextCharFormat f =
            b.text().isEmpty() ? b.charFormat() : b.begin().fragment().charFormat();
        // Every paragraph, blank or not, must be 8.25 pt; compared exactly, which 8.25 allows.
        QVERIFY2(f.fontPointSize() == 8.25, qPrintable(b.text()));
        // The family is checked only on non-empty paragraphs, where it comes from the text
        // fragment itself.
        if (!b.text().isEmpty()) QVERIFY2(f.fontFamily() == richNotesFont, qPrintable(b.text()));
    }

    // The signal readout and power details browsers start with no text.
    QVERIFY(form->find<QTextBrowser>("SOASignalReadout")->toPlainText().isEmpty());
    QVERIFY(form->find<QTextBrowser>("PowerDetails")->toPlainText().isEmpty());
}

// ----------------------------------------------------------------- behaviour of the form itself

void TestFormA::exclusiveRadios_data()
{
    // Each row names two radio buttons, the first starting checked. Clicking the second must hand
    // the check over.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("frequency or slew rate") << "LPSFreqButton"
                                            << "LPSSRButton";
    QTest::newRow("series or parallel load") << "SOA_series"
                                             << "SOA_parallel";
    QTest::newRow("bridge supplies") << "BridgeSameSuppliesButton"
                                     << "BridgeUnipolarSuppliesButton";
    QTest::newRow("pump input") << "IHCPInvButton"
                                << "IHCPNonButton";
}

// Choosing the second button of a pair unchecks the first, and the first reports it through
// toggled(false), which is the signal its slot listens to.
void TestFormA::exclusiveRadios()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Clicking changes state, so the test builds its own Form and leaves the shared one untouched.
    Form f;
    // The bridge supply buttons sit inside BridgeCheckBox, which starts unchecked and so disables
    // them, and click() does nothing on a disabled button. The box is checked for every row, which
    // doesn't affect the pairs outside it.
    auto *bridge = f.find<QGroupBox>("BridgeCheckBox");
    bridge->setChecked(true);
    auto *a = f.find<QRadioButton>(first);
    auto *b = f.find<QRadioButton>(second);
    // The starting state must match checkStates, or the toggled count below would mean something
    // else.
    QVERIFY(a->isChecked());
    // The spy is attached only now, so it records only what the click causes.
    QSignalSpy toggled(a, &QAbstractButton::toggled);
    // click() runs the whole press and release path. Auto-exclusive radio buttons under one parent
    // then uncheck the one that was checked.
    b->click();
    QVERIFY(b->isChecked());
    QVERIFY(!a->isChecked());
    // Exactly one toggled emission from the first button, with false as its only argument.
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
}

void TestFormA::checkableGroupsEnableContents_data()
{
    // Each row names a checkable group box and the widgets inside it that its check state must
    // enable or disable.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("contents");
    QTest::newRow("foldover") << "FOcheckBox" << QStringList{"R_FO"};
    QTest::newRow("custom case temp") << "custTempCheckBox" << QStringList{"custTempLine"};
    QTest::newRow("bridge") << "BridgeCheckBox"
                            << QStringList{"BridgeSameSuppliesButton",
                                           "BridgeUnipolarSuppliesButton"};
    QTest::newRow("parallel") << "ParallelCheckBox" << QStringList{"NumParallel"};
}

void TestFormA::checkableGroupsEnableContents()
{
    QFETCH(QString, group);
    QFETCH(QStringList, contents);
    // A Form of its own keeps the shared form's boxes unchecked for enabledAtStart and the rest.
    Form f;
    auto *box = f.find<QGroupBox>(group);
    // Before checking, every listed widget must be disabled by the unchecked box.
    for (const QString &n : contents)
        QVERIFY2(!f.find(n)->isEnabled(), qPrintable(n));
    // setChecked(true) on a checkable QGroupBox enables its children, unless a child was disabled
    // on its own.
    box->setChecked(true);
    for (const QString &n : contents)
        QVERIFY2(f.find(n)->isEnabled(), qPrintable(n));
}

// ----------------------------------------------------------------- focus order

void TestFormA::focusChain_data()
{
    // Each row lists one page's widgets in the order Tab must reach them.
    QTest::addColumn<QStringList>("order");
    QTest::newRow("home") << QStringList{"LPSbutton",      "SOAbutton",        "LstabButton",
                                         "IHCPbutton",     "SPSButton",        "FilterButton",
                                         "PWMPowerButton", "PWMControlButton", "ThreePhaseButton",
                                         "HSbutton",       "Examples"};
    QTest::newRow("linear selector")
        << QStringList{"LPScurrent",    "LPSVpp",      "LPSFreq",           "LPSSR",
                       "LPSFreqButton", "LPSSRButton", "LPSBridgeCheckBox", "LPSParallelCheckBox",
                       "LPSNumAmps",    "LPSRelax",    "sortPrice",         "LPSresetButton",
                       "selectorTable"};
    QTest::newRow("SOA") << QStringList{"AmpSelecterSOA",
                                        "SOAtabWidget",
                                        "SOAeditSignalButton",
                                        "SOASignalReadout",
                                        "loadTypeBox",
                                        "SOA_series",
                                        "SOA_parallel",
                                        "SOA_Rload",
                                        "SOA_Lload",
                                        "SOA_Cload",
                                        "MotorBox",
                                        "MotorVDC",
                                        "MotorI",
                                        "MotorESR",
                                        "MotorEMF",
                                        "R_CL",
                                        "RangeBox",
                                        "FOcheckBox",
                                        "R_FO",
                                        "tempA",
                                        "heatsink",
                                        "SOAdisplayTab",
                                        "SOAdisplayAfter",
                                        "SOAdisplayCycles",
                                        "VswingCheckBox",
                                        "LogCheckBox",
                                        "ThermalCompound",
                                        "custTempCheckBox",
                                        "custTempLine",
                                        "BridgeCheckBox",
                                        "BridgeSameSuppliesButton",
                                        "BridgeUnipolarSuppliesButton",
                                        "ParallelCheckBox",
                                        "NumParallel",
                                        "PowerDetails",
                                        "notes"};
    QTest::newRow("Howland pump") << QStringList{
        "IHCPampSelector", "IHCPmaxIout",   "IHCPminIout",   "IHCPtrans",
        "IHCPtol",         "IHCPInvButton", "IHCPNonButton", "IHCPauto",
        "IHCPimportSOA",   "IHCPexportSOA", "IHCPnotes",     "IHCPsweepButton"};
}

// Walking the focus chain from the first widget meets the others in the given order. Between
// two of them only widgets inside the earlier one (a spin box's editor, a tab widget's pages)
// or widgets that take no keyboard focus may stand. All of them stay on the window's one
// focus ring: setTabOrder can split the ring when a scroll area's viewport has drifted away
// from it, and Tab then never leaves the split-off part.
void TestFormA::focusChain()
{
    QFETCH(QStringList, order);
    // Collects every widget on the focus ring that starts and ends at the window.
    QSet<QWidget *> ring;
    QWidget *walker = &form->window;
    // Follows nextInFocusChain until it returns to the window. The 100000 cap stops the loop if
    // the chain runs into a loop that never comes back to the window.
    do {
        ring.insert(walker);
        walker = walker->nextInFocusChain();
    } while (walker != &form->window && ring.size() < 100000);
    // Each expected widget must be on the window's own ring; any widget cut off on a split-off
    // part fails here with its name.
    for (const QString &n : order)
        QVERIFY2(ring.contains(form->find(n)), qPrintable(n + " is off the window's focus ring"));

    // w is the walking position and previous is the last expected widget reached. Each search
    // starts where the last one ended, so the order is checked along one pass of the chain.
    QWidget *w = form->find(order.first());
    QVERIFY(w);
    QWidget *previous = w;
    for (int i = 1; i < order.size(); ++i) {
        QWidget *target = form->find(order.at(i));
        QVERIFY2(target, qPrintable(order.at(i)));
        int guard = 0;
        // Steps forward until the next expected widget, checking each widget passed on the way.
        for (w = w->nextInFocusChain(); w != target; w = w->nextInFocusChain()) {
            // 2000 steps bound a search for a widget that the walk never reaches from here.
            QVERIFY2(++guard < 2000, qPrintable("never reached " + order.at(i)));
            // Children of the previous widget may come between, such as a spin box's editor or a
            // tab widget's tab bar and pages.
            const bool inside = previous->isAncestorOf(w);
            // StrongFocus and WheelFocus include the TabFocus bit, but ClickFocus and NoFocus
            // don't. A widget with a focus proxy passes focus on, so it counts as not tabbable
            // itself.
            const bool tabbable = (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
            // Any other Tab stop between two expected widgets would take a Tab press and fail with
            // all three names in the message.
            QVERIFY2(inside || !tabbable,
                     qPrintable(w->objectName() + " between " + previous->objectName() + " and " +
                                target->objectName()));
        }
        // After the search, w already points at target, so the next search carries on from there.
        previous = target;
    }
}

// Creates the application object, runs every test slot in turn and returns the failure count. The
// moc include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFormA)
#include "tst_form_a.moc"
