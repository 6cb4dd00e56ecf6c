// The bare main window form, pages 4 (stability), 7 (heatsink selector) and 10 (three-phase
// motor): object names, classes, default texts and status tips as setupUi leaves them, before
// any MainWindow code touches a widget. States, behaviour, layout and focus are
// tst_form_b_states'.
#include "ui_mainwindow.h"

#include "formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>
#include <qcustomplot.h>

#include <memory>

namespace {
using formtest::u8;

// The text a user reads on a widget: line edit and label text, button caption, group box title.
QString shownText(QObject *o)
{
    // Each qobject_cast gives null for a class it does not match, and these four classes do not
    // derive from one another, so at most one branch applies; radio buttons, check boxes and push
    // buttons all reach the QAbstractButton branch.
    if (auto *e = qobject_cast<QLineEdit *>(o)) return e->text();
    if (auto *l = qobject_cast<QLabel *>(o)) return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(o)) return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(o)) return g->title();
    // Any other class, such as a combo box or a plot, returns this marker. No expected text in
    // defaultTexts_data equals it, so a row naming such a widget fails its comparison instead of
    // passing on an empty string.
    return QStringLiteral("<no text property>");
}

// Object names of the three stack pages under test. The names do not follow the stack indices:
// pageIndex expects page_6 at index 7 and page_9 at index 10.
const char *const pageNames[] = {"page_4", "page_6", "page_9"};
} // namespace

// BuiltForm is inherited privately and supplies build, drop, find and the members the slots read.
// It is not part of TestFormB's public interface.
class TestFormB : public QObject, private formtest::BuiltForm
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once before every other slot and cleanupTestCase once after them
    // all, so every row below reads the same built form.
    void initTestCase();
    void cleanupTestCase();

    // Each _data slot fills a table. QtTest then runs the slot of the same name once per row, and
    // QFETCH reads that row's columns into locals.
    void pageIndex_data();
    void pageIndex();
    void objectClasses_data();
    void objectClasses();
    void defaultTexts_data();
    void defaultTexts();
    void statusTips_data();
    void statusTips();
    void noStrayTips();
    void statusTipTotal();
    void objectNamesUnique();
};

// The form is built once and only read.
void TestFormB::initTestCase()
{
    build();
}

void TestFormB::cleanupTestCase()
{
    // Runs once, after the last row of the last slot. No slot in this file changes a widget, so
    // nothing has to be put back between rows.
    drop();
}

void TestFormB::pageIndex_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("index");
    // The row tag is only a label; the second column is the object name passed to find.
    QTest::newRow("stability") << "page_4" << 4;
    QTest::newRow("heatsink selector") << "page_6" << 7;
    QTest::newRow("three-phase motor") << "page_9" << 10;
}

void TestFormB::pageIndex()
{
    QFETCH(QString, page);
    QFETCH(int, index);
    QWidget *p = find<QWidget>(page);
    QVERIFY(p);
    // indexOf returns -1 for a widget that is not a direct page of Page. A page that exists but
    // was moved elsewhere therefore fails here, not at the find above.
    QCOMPARE(ui->Page->indexOf(p), index);
}

void TestFormB::objectClasses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    // Each row pairs an object name with the class the form declares for it. The plots on all
    // three pages are expected to report QCustomPlot.
    const QList<QPair<const char *, const char *>> rows = {
        {"AmpSelectorStab", "QComboBox"},
        {"StabInv", "QRadioButton"},
        {"StabNon", "QRadioButton"},
        {"CloadButton", "QRadioButton"},
        {"LloadButton", "QRadioButton"},
        {"StabSch", "QCustomPlot"},
        {"StabSlider", "QSlider"},
        {"StabAuto", "QPushButton"},
        {"GainPlot", "QCustomPlot"},
        {"PhasePlot", "QCustomPlot"},
        {"HidePhaseLegend", "QCheckBox"},
        {"phaseButton", "QPushButton"},
        {"RCPCR1", "QLineEdit"},
        {"RCPCC1", "QLabel"},
        {"RCPCF2", "QLabel"},
        {"RCPCR3", "QLabel"},
        {"R_ISO_P", "QLabel"},
        {"compositeCheckBox", "QGroupBox"},
        {"hostSelector", "QComboBox"},
        {"hostPole3", "QLineEdit"},
        {"Stability", "QLabel"},
        {"StabilityDetails", "QTextBrowser"},
        {"StabTutorial", "QPushButton"},
        {"StabilityTab", "QTabWidget"},
        {"StabilityTabOutput", "QTabWidget"},
        {"HSpart", "QComboBox"},
        {"HSpackage", "QComboBox"},
        {"HSrtheta", "QLineEdit"},
        {"HSmetric", "QRadioButton"},
        {"HSconstCheckBox", "QGroupBox"},
        {"HSWeightUnit", "QLabel"},
        {"HSrelax", "QSpinBox"},
        {"HStable", "QTableView"},
        {"HSplot", "QCustomPlot"},
        {"HSimage", "QLabel"},
        {"HSName", "QLabel"},
        {"HSfluidCheckBox", "QGroupBox"},
        {"HSflowDimensions", "QGroupBox"},
        {"HSfanRect", "QRadioButton"},
        {"HSfanY", "QLineEdit"},
        {"groupBox", "QGroupBox"},
        {"groupBox_4", "QGroupBox"},
        {"P3ampSelector", "QComboBox"},
        {"P3commType", "QComboBox"},
        {"P3editMotor2", "QGroupBox"},
        {"P3editMotor", "QPushButton"},
        {"P3editWaveform", "QPushButton"},
        {"P3graph0", "QCustomPlot"},
        {"P3graph1", "QCustomPlot"},
        {"P3graph2", "QCustomPlot"},
        {"P3graph3", "QCustomPlot"},
        {"P3graph4", "QCustomPlot"},
        {"P3graph5", "QCustomPlot"},
        {"P3downloadPWL", "QPushButton"},
        {"P3outputTabs", "QTabWidget"},
        {"P3schematic", "QCustomPlot"},
        {"P3minHS", "QLabel"},
        {"label_318", "QLabel"},
        {"label_328", "QLabel"},
        {"P3TIM", "QLineEdit"},
        {"P3removeSwitching", "QCheckBox"},
        {"P3TextBrowser", "QTextBrowser"},
    };
    // The object name doubles as the row tag, so a failure report names the widget directly.
    for (const auto &r : rows)
        QTest::newRow(r.first) << r.first << r.second;
}

void TestFormB::objectClasses()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    // The lookup is done as QObject so that finding the object does not depend on the class this
    // row is checking.
    QObject *o = find<QObject>(name);
    QVERIFY(o);
    // The program's plot is the form's QCustomPlot, promoted; every other class as the form names.
    const QMetaObject *meta = o->metaObject();
    // Only one level is unwrapped. A widget whose runtime class is exactly KeptPlot is compared
    // under its immediate superclass's name; any other class is compared as it stands.
    if (meta == &KeptPlot::staticMetaObject) meta = meta->superClass();
    // className comes from moc and is the exact C++ class name, so a QSlider row passes only for
    // QSlider, not for a base such as QAbstractSlider.
    QCOMPARE(QString(meta->className()), className);
}

void TestFormB::defaultTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Expected values are what shownText returns for each widget before any code runs. Empty
    // strings assert that a widget starts blank. Rows expecting "TextLabel" pin the label's
    // untouched text. HSName's HTML is compared verbatim, because QLabel::text returns the source
    // string and not the rendered one.
    const QList<QPair<const char *, const char *>> rows = {
        // stability
        {"StabInv", "Inverting"},
        {"StabNon", "Non-Inverting"},
        {"CloadButton", "Capacitive Load - Voltage Gain"},
        {"LloadButton", "Inductive Load - Current Gain"},
        {"StabAuto", "Auto - Compensate"},
        {"HidePhaseLegend", "Hide Legends"},
        {"phaseButton", "View Phase Shift"},
        {"RCPCR1", "10k"},
        {"RCPCF1", "10k"},
        {"RCPCC1", "1.59 nF"},
        {"RCPCR2", "10k"},
        {"RCPCC2", "10n"},
        {"RCPCF2", "1.59 kHz"},
        {"RCPCF3", "10k"},
        {"RCPCC3", "10n"},
        {"RCPCR3", "1.59 kΩ"},
        {"R_ISO_R", "short"},
        {"R_ISO_I", "1"},
        {"R_ISO_P", "Minimum R_ISO Power Rating: 0 W"},
        {"compositeCheckBox", "Composite Amplifier"},
        {"hostAOL", ""},
        {"hostPole1", ""},
        {"hostPole2", ""},
        {"hostPole3", ""},
        {"SlewRateStab", "35"},
        {"Fclosure", "100"},
        {"MaxBW", "100"},
        {"PhaseMargin", "60"},
        {"RateClosure", "20"},
        {"Stability", "STABLE"},
        {"StabTutorial", "Tutorials"},
        {"page_4_label_maxStability", "Maximize Stability"},
        {"page_4_label_maxBandwidth", "Maximize Bandwidth"},
        {"page_4_label_note", "Note: Some components may be unavailable for certain amplifiers "
                              "or connect in a different way. ALWAYS read the datasheet for "
                              "complete info."},
        {"page_4_label_risoTitle", "R_ISO Power Calculator"},
        {"page_4_label_compTip", "Tip: Stabilize the Power Section first (leave the box below "
                                 "unchecked). Make Sure \"Non-Inverting\" is selected."},
        {"page_4_label_compThen", "Then, stabilize the Composite Circuit (by checking the box "
                                  "below and modifying the components with \"HOST\" in the "
                                  "name)."},
        {"page_4_groupBox_mode", "Inverting Mode"},
        {"page_4_groupBox_output", "Output Type"},
        // heatsink selector
        {"HSchoosePart", "Choose Part"},
        {"HSchoosePackage", "Choose Package"},
        {"HSrtheta", "30"},
        {"HSenglish", "English"},
        {"HSmetric", "Metric"},
        {"HSconstCheckBox", " Size Contraints"},
        {"HSH", "all"},
        {"HSL", "all"},
        {"HSW", "all"},
        {"HSWeight", "all"},
        {"HSHunit", "in (Normal to PCB)"},
        {"HSLunit", "in"},
        {"HSWunit", "in"},
        {"HSWeightUnit", "oz"},
        {"HSimage", ""},
        {"HSName", "<html><head/><body><p>TK21</p></body></html>"},
        {"HSsortPrice", "Sort by Relative Price Low-to-High (Default)"},
        {"HSreset", "Reset"},
        {"HSfluidCheckBox", "Flow"},
        {"HSlinearFlow", "100 FPM"},
        {"HSvolumeFlow", "10 CFM"},
        {"HSflowDimensions", "Flow Dimensions"},
        {"HSfanCirc", "Diameter (in): "},
        {"HSfanDia", "4"},
        {"HSfanRect", "Rectangular (in): "},
        {"HSfanX", "4"},
        {"HSfanY", "4"},
        {"page_6_groupBox_units", "Units for Spatial Dimensions"},
        {"page_6_label_accept", "Accept \"Close Matches\" up to:"},
        {"page_6_label_goodMatch", "Good Match"},
        {"page_6_label_closeMatch", "Close Match"},
        // three-phase motor
        {"P3Vs", "50"},
        {"P3useMaxVs", "Use Max"},
        {"P3Vcc", "5"},
        {"P3useTypVcc", "Use Typical"},
        {"P3Fsw", "1"},
        {"P3useMaxFsw", "Use Max"},
        {"P3editMotor", ""},
        {"P3editWaveform", ""},
        {"P3startTime", "25m"},
        {"P3endTime", "75m"},
        {"P3downloadPWL", "Download PWL"},
        {"page_9_label_Vcc", "Vcc "},
        {"page_9_label_hint", "Hint: change F_switch last; higher frequencies require more "
                              "calculations, and therefore take longer to calculate."},
        {"page_9_label_schematic",
         "Click on schematic elements to graph/ungraph their features (MAX 6)"},
        {"page_9_label_conductionPower", "    Conduction Losses, total"},
        {"page_9_label_wirePower", "    Power Lost in Wires"},
        {"P3loadPower", "TextLabel"},
        {"P3ampPower", "TextLabel"},
        {"P3conductionPower", "TextLabel"},
        {"P3diodePower", "TextLabel"},
        {"P3switchingPower", "TextLabel"},
        {"P3VccPower", "TextLabel"},
        {"P3wirePower", "TextLabel"},
        {"P3efficiency", "TextLabel"},
        {"P3Ipeak", "TextLabel"},
        {"P3RMScurrent", "TextLabel"},
        {"P3Tambient", "25"},
        {"label_318", "Minimum Heatsink"},
        {"P3minHS", "TextLabel"},
        {"label_328", "°C/W"},
        {"P3heatsink", "0"},
        {"P3TIM", "0"},
        {"P3Tcase", "TextLabel"},
        {"P3Tjunction", "TextLabel"},
        {"P3dispDC", "Display PWM voltages as Duty Cycles"},
        {"P3removeDiode", "Remove Diode Losses from Thermal Calculation"},
        {"P3removeSwitching", "Remove Switching Losses from Thermal Calculation"},
        {"groupBox", ""},
        {"groupBox_4", ""},
        {"P3editMotor2", ""},
    };
    // u8 is applied only to the expected text. Rows such as RCPCR3 ("1.59 kΩ") and label_328
    // ("°C/W") hold non-ASCII characters, and they match only if u8 produces the same QString the
    // form holds.
    for (const auto &r : rows)
        QTest::newRow(r.first) << r.first << u8(r.second);
}

void TestFormB::defaultTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // Looked up as QObject, so one lookup serves every class that shownText can read.
    QObject *o = find<QObject>(name);
    QVERIFY(o);
    // A widget of a class shownText does not handle yields the marker string and fails here with
    // both values printed.
    QCOMPARE(shownText(o), text);
}

void TestFormB::statusTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // A tip shared by a field and its caption is held once, so both rows compare against the
    // identical string; a changed character on either widget fails only that widget's row.
    const char *slew = "Max Slew Rate corresponding to C_COMP";
    const char *closure = "Intersection Frequency of AOL and ACL";
    const char *maxBW = "Maximum Frequency at which closed loop gain is still accurate. Above "
                        "this frequency, open loop gain has greater effect on output.";
    const char *margin = "Minimum phase margin at F_closure or any frequency below that.";
    const char *rate = "Difference in slopes at intersection of AOL and ACL.";
    const char *calc = "For convenience. These calculators have no effect on the stability "
                       "analysis.";
    const char *host = "Select Host Amplifier";
    const char *aol = "Open Loop Gain of Host Amplifier";
    const char *p1 = "First Pole Frequency of Host Amplifier. This is the frequency where the "
                     "Gain Response changes slope 0dB/decade to -20 dB/decade";
    const char *p2 = "Second Pole Frequency of Host Amplifier. This is the frequency where the "
                     "Gain Response changes slope -20dB/decade to -40 dB/decade";
    const char *p3 = "Third Pole Frequency of Host Amplifier. This is the frequency where the "
                     "Gain Response changes slope -40dB/decade to -60 dB/decade";
    const char *vs = "The high-current supply voltage. This is the voltage that gets applied to "
                     "the load.";
    const char *vcc = "Front-end supply voltage, used to power the amplifier product. Use "
                      "typical rating.";
    const char *fsw = "Switching Frequency. Higher switching frequencies cause increased power "
                      "losses and lengthened simulation time. Adjust until ripple current is "
                      "satisfactory.";
    const char *comm = "Select Commutation Type. This determines how the waveform signal is "
                       "modulated";
    const char *from = "Starting point of the display window";
    const char *to = "Ending point of the display window";
    const char *load = "Total Real Power dissipated in the load, averaged over the current "
                       "display window";
    const char *amp = "Total Power dissipated in the amplifier product as heat, averaged over "
                      "the current display window";
    const char *cond = "Power lost due to voltage drops in the switches, averaged over the "
                       "current display window";
    const char *diode = "Power lost due to current in the freewheeling diodes, averaged over the "
                        "current display window";
    const char *sw = "Power lost due to switching transition times in the amplifier, averaged "
                     "over the current display window";
    const char *vccP = "Power lost due to front-end circuitry in the amplifier product, averaged "
                       "over the current display window";
    const char *wire = "Power lost in internal wirebonds, traces, pins, etc., averaged over the "
                       "current display window";
    const char *eff = "Overall Effeciency of the driver circuit, averaged over the current "
                      "display window";
    const char *ipk = "Maximum instantaneous current of any phase within the display window";
    const char *rms = "Root-Mean-Square current of phase A over the course of the display window";
    const char *amb = "Environment temperature";
    const char *minHS = "Minimum heatsink  (maximum thermal resistance) required to keep the "
                        "amplifier product within absolute maximum ratings";
    const char *hs = "Actual heatsink thermal resistance. Larger heatsinks have lower thermal "
                     "resistances";
    const char *tim = "Enter the thermal resistance of the thermal grease, pad, or washer used "
                      "between the amplifier product and its heatsink";
    const char *tc = "Resultant case temperature of the amplifier product";
    const char *tj = "Resultant junction temperature of the amplifier product's switches";

    // Each name appears once. Rows with an empty tip assert that the listed widget has none. This
    // complements statusTipTotal, which counts only non-empty tips.
    const QList<QPair<const char *, const char *>> rows = {
        // stability: results, each with its caption
        {"SlewRateStab", slew},
        {"page_4_label_slewRate", slew},
        {"Fclosure", closure},
        {"page_4_label_closure", closure},
        {"MaxBW", maxBW},
        {"page_4_label_maxBW", maxBW},
        {"PhaseMargin", margin},
        {"page_4_label_phaseMargin", margin},
        {"RateClosure", rate},
        {"page_4_label_closureRate", rate},
        {"StabTutorial", "For more info on Linear Op Amp Stability and how to use this sheet, "
                         "click here"},
        {"AmpSelectorStab", "Select Amplifier"},
        {"CloadButton", "Voltage-Controlled-Voltage-Source with C load"},
        {"LloadButton", "Voltage-Controlled-Current-Source with L load"},
        {"StabAuto", "Searches for optimal compensation components and methods. Use slider to "
                     "the left to customize solution."},
        {"StabSch", "Click on component labels to change them. Components in color represent "
                    "optional compensation techniques."},
        {"StabSlider", "Slide to desired balance of Stability (Phase Margin) and Bandwidth. "
                       "Then, click the \"Auto-Compensate\" button to the right."},
        {"HidePhaseLegend", "Check to hide legends of Gain and Phase Plots"},
        {"phaseButton", "Toggles Phase Plot to show either Closed Loop Phase or Phase Shift "
                        "Components"},
        {"PhasePlot", "Phase Plot. Aim for an Open Loop phase shift of greater than -135° "
                      "(greater than 45° Phase Margin) at closure frequency. "},
        {"GainPlot", "Gain Plot. Aim for an intersection rate of 20dB/decade between the Aol "
                     "and 1/Beta plots (Closure Rate)"},
        {"R_ISO_R", "Enter R_ISO"},
        {"R_ISO_I", "Enter Maximum Expected Output Current. Best to over-estimate."},
        {"RCPCR1", calc},
        {"RCPCF1", calc},
        {"RCPCC1", calc},
        {"RCPCR2", calc},
        {"RCPCC2", calc},
        {"RCPCF2", calc},
        {"RCPCF3", calc},
        {"RCPCC3", calc},
        {"RCPCR3", calc},
        {"R_ISO_P", "Minimum Power Rating. Use next largest standard power resitor wattage "
                    "rating."},
        {"compositeCheckBox", "Check this box to add a host amplifier into the circuit."},
        {"hostSelector", host},
        {"page_4_label_host", host},
        {"hostAOL", aol},
        {"page_4_label_hostAOL", aol},
        {"hostPole1", p1},
        {"page_4_label_hostPole1", p1},
        {"hostPole2", p2},
        {"page_4_label_hostPole2", p2},
        {"hostPole3", p3},
        {"page_4_label_hostPole3", p3},
        // three-phase motor: the fields carry the tips, their captions none
        {"P3ampSelector", "Select amplifier product"},
        {"P3Vs", vs},
        {"P3useMaxVs", "Click to use the maximum Vs supply voltage"},
        {"P3Vcc", vcc},
        {"P3useTypVcc", "Click to use typical Vcc supply voltage"},
        {"P3Fsw", fsw},
        {"P3useMaxFsw", "Click to use the maximum switching frequency"},
        {"P3commType", comm},
        {"P3editMotor", "Edit motor quantities, such as phase impedance, back-EMF, and number "
                        "of poles"},
        {"P3editWaveform", "Edit control values such as RPM, current, or duty cycle"},
        {"P3startTime", from},
        {"P3endTime", to},
        {"P3schematic", "Click on circuit elements to graph/ungraph their values"},
        {"P3loadPower", load},
        {"P3ampPower", amp},
        {"P3conductionPower", cond},
        {"P3diodePower", diode},
        {"P3switchingPower", sw},
        {"P3VccPower", vccP},
        {"P3wirePower", wire},
        {"P3efficiency", eff},
        {"P3Ipeak", ipk},
        {"P3RMScurrent", rms},
        {"P3Tambient", amb},
        {"P3minHS", minHS},
        {"P3heatsink", hs},
        {"P3TIM", tim},
        {"P3Tcase", tc},
        {"P3Tjunction", tj},
        {"P3dispDC", "Check to view output voltages as duty cycles, rather than raw voltages"},
        {"P3removeDiode", "Check if discrete Freewheeling Diodes are added externally to the "
                          "Amplifier product"},
        {"P3removeSwitching", "Check if Switching Losses are mitigated by soft switching "
                              "techniques. "},
        {"P3TextBrowser", "Notes"},
        // widgets that must stay silent
        {"StabInv", ""},
        {"StabNon", ""},
        {"Stability", ""},
        {"StabilityDetails", ""},
        {"P3graph0", ""},
        {"P3graph5", ""},
        {"P3downloadPWL", ""},
        {"P3outputTabs", ""},
        {"label_328", ""},
        {"page_9_label_VsUnit", ""},
        {"page_9_label_Vs", ""},
        {"page_9_label_Vcc", ""},
        {"page_9_label_Fsw", ""},
        {"page_9_label_commType", ""},
        {"page_9_label_loadPower", ""},
        {"page_9_label_ampPower", ""},
        {"page_9_label_conductionPower", ""},
        {"page_9_label_diodePower", ""},
        {"page_9_label_switchingPower", ""},
        {"page_9_label_vccPower", ""},
        {"page_9_label_wirePower", ""},
        {"page_9_label_efficiency", ""},
        {"page_9_label_ipeak", ""},
        {"page_9_label_rmsCurrent", ""},
        {"page_9_label_tambient", ""},
        {"label_318", ""},
        {"page_9_label_heatsink", ""},
        {"page_9_label_tim", ""},
        {"page_9_label_tcase", ""},
        {"page_9_label_tjunction", ""},
        {"page_9_label_from", ""},
        {"page_9_label_to", ""},
        {"page_4_label_unitAOL", ""},
    };
    // As in the other data slots, the object name is the row tag and u8 converts only the expected
    // tip.
    for (const auto &r : rows)
        QTest::newRow(r.first) << r.first << u8(r.second);
}

void TestFormB::statusTips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    // Looked up as QWidget because statusTip is a QWidget property; an object of that name that is
    // not a widget gives null and fails at the QVERIFY.
    QWidget *o = find<QWidget>(name);
    QVERIFY(o);
    // An empty expected tip passes only for an empty statusTip, which is how the silent rows are
    // enforced.
    QCOMPARE(o->statusTip(), tip);
}

// The heatsink page has no status tips at all, and none of the three pages has a tool tip.
void TestFormB::noStrayTips()
{
    // findChildren searches recursively by default, so widgets nested in group boxes anywhere
    // under page_6 are checked too. The failure message is the object name, which is empty for
    // unnamed children.
    for (QWidget *wid : find<QWidget>("page_6")->findChildren<QWidget *>())
        QVERIFY2(wid->statusTip().isEmpty(), qPrintable(wid->objectName()));
    // Tool tips are checked on all three pages. Status tips are checked only on page_6, since
    // pages 4 and 10 carry the tips that statusTips lists.
    for (const char *page : pageNames)
        for (QWidget *wid : find<QWidget>(page)->findChildren<QWidget *>())
            QVERIFY2(wid->toolTip().isEmpty(), qPrintable(wid->objectName()));
}

// The status bar explains 312 widgets across the pages; captions that merely name a field
// (the three-phase page's used to repeat their field's tip) carry none.
void TestFormB::statusTipTotal()
{
    int tips = 0;
    // Every descendant widget of w is counted, on every stack page and not only the three here, so
    // adding or removing a tip anywhere changes the total. The bool adds 1 or 0.
    for (QWidget *wid : w->findChildren<QWidget *>())
        tips += !wid->statusTip().isEmpty();
    QCOMPARE(tips, 312);
}

// Slots and design files find widgets by name; a duplicate would make findChild ambiguous.
void TestFormB::objectNamesUnique()
{
    // Counts how often each name occurs: the first sighting makes 1, and a second makes 2, which
    // fails and reports that name.
    QHash<QString, int> seen;
    // findChildren<QObject *> also returns layouts and other non-widget objects, so a layout that
    // shares a widget's name fails as well.
    for (QObject *o : w->findChildren<QObject *>()) {
        const QString n = o->objectName();
        // The toolkit names some private children itself (the scroll buttons of tab bars).
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) ||
            qobject_cast<QTabBar *>(o->parent()))
            continue;
        // Besides names with the qt_ prefix, objects are skipped when their parent is a QTabBar,
        // whatever their name.
        QVERIFY2(++seen[n] == 1, qPrintable(n));
    }
}

// QTEST_MAIN creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestFormB)
#include "tst_form_b.moc"
