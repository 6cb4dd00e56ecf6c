// The bare main window form, checked for the examples, staff, demonstration-board,
// schematic-editor, PWM selector, PWM control and design-wizard pages: page indexes, default texts,
// combo items, ranges, start states, cells, focus order and status tips. The form is built on a
// plain QMainWindow, so only the form itself is under test, not what MainWindow does with it later.
//
// The relative path lets this test generate the form header from forms/ itself.
#include "ui_mainwindow.h"

#include "formtest.h"

#include <QTextBlock>
#include <QTest>

namespace {
using formtest::u8;
} // namespace

// The window w is a member held by value, so the form lives exactly as long as the test object and
// needs no cleanup slot.
class TestFormD : public QObject
{
    Q_OBJECT

private slots:
    // Sets up the form once on w. Every data-driven test then reads these same widgets, so none of
    // them may change state; topologyButtonsExclusive clicks buttons on a separate form, leaving
    // this one as built.
    void initTestCase();

    void pageIndex_data();
    void pageIndex();
    void widgetClass_data();
    void widgetClass();
    void texts_data();
    void texts();
    void comboItems_data();
    void comboItems();
    void spinBoxes_data();
    void spinBoxes();
    void states_data();
    void states();
    void stackIndexes_data();
    void stackIndexes();
    void cells_data();
    void cells();
    void focusOrder_data();
    void focusOrder();
    void statusTips_data();
    void statusTips();
    void captionTips_data();
    void captionTips();
    void styleSheets_data();
    void styleSheets();
    void fixedGeometry_data();
    void fixedGeometry();
    void richTexts_data();
    void richTexts();
    void documents_data();
    void documents();
    // Checks, on a fresh form, that the four topology buttons act as one exclusive group and share
    // one icon size.
    void topologyButtonsExclusive();
    // Checks the settings of the PWM selector's results table, part name, picture and colour
    // swatches.
    void selectorTableSettings();
    // Checks every widget on the nine pages of myPages for an empty tool tip.
    void noToolTips();
    // Checks that no object name occurs twice anywhere under w.
    void objectNamesUnique();

private:
    // Looks up a child of w at any depth by name and class. On a miss it warns and returns null,
    // so callers QVERIFY before use.
    template <typename T> T *find(const QString &name)
    {
        T *obj = w.findChild<T *>(name);
        // T must be a QObject type with Q_OBJECT, since its staticMetaObject names the class in
        // the warning.
        if (!obj) qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return obj;
    }
    // Returns the nine pages covered by this test. An unknown name becomes a null entry rather
    // than being dropped, and noToolTips checks for that.
    QList<QWidget *> myPages();

    // A widget may be a member here because QTEST_MAIN creates the application before it
    // constructs the test object.
    QMainWindow w;
    // The generated form's widget pointers are set by formtest::setUp. Most tests look widgets up
    // by name; selectorTableSettings uses the members directly.
    Ui_MainWindow ui;
};

void TestFormD::initTestCase()
{
    // Sets up the form on w; every test after this reads those same widgets.
    formtest::setUp(ui, &w);
}

QList<QWidget *> TestFormD::myPages()
{
    QList<QWidget *> pages;
    // Same names as the pageIndex_data rows. A plain findChild is used, so a missing page gives no
    // warning here, only the null check in noToolTips.
    for (const char *name : {"page_7", "page_10", "page_15", "page_16", "page_17", "page_13",
                             "page_25", "page_21", "page_35"})
        pages << w.findChild<QWidget *>(name);
    return pages;
}

// ---------------------------------------------------------------------------------- pages

void TestFormD::pageIndex_data()
{
    // Each row pairs a page's object name with its expected position in the main stack, ui.Page.
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("index");
    // Positions do not follow the object names: page_13 sits at 16, between page_17 at 15 and
    // page_25 at 17.
    QTest::newRow("PWM selector") << "page_7" << 8;
    QTest::newRow("examples") << "page_10" << 11;
    QTest::newRow("PWM control step 1") << "page_15" << 13;
    QTest::newRow("PWM control step 2") << "page_16" << 14;
    QTest::newRow("PWM control step 3") << "page_17" << 15;
    QTest::newRow("design wizard") << "page_13" << 16;
    QTest::newRow("staff") << "page_25" << 17;
    QTest::newRow("demonstration board") << "page_21" << 18;
    QTest::newRow("schematic editor") << "page_35" << 19;
}

void TestFormD::pageIndex()
{
    QFETCH(QString, page);
    QFETCH(int, index);
    // Any descendant named page_* is found, even one not directly inside ui.Page.
    QWidget *p = find<QWidget>(page);
    QVERIFY(p);
    // indexOf gives -1 for a widget that is not a direct page of ui.Page, so a page nested deeper
    // fails here with -1.
    QCOMPARE(ui.Page->indexOf(p), index);
}

void TestFormD::widgetClass_data()
{
    // Each row pairs an object name with the class the form gives it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    // The four QCustomPlot rows (sch, SControlSch, SConTcl, widget) pass whether each is created
    // as QCustomPlot or as KeptPlot.
    QTest::newRow("editor canvas") << "sch"
                                   << "QCustomPlot";
    QTest::newRow("inductor tool") << "indButton"
                                   << "QToolButton";
    QTest::newRow("amplifier tool") << "ampButton"
                                    << "QToolButton";
    QTest::newRow("PWM results") << "pwmTable"
                                 << "QTableView";
    QTest::newRow("PWM part picture") << "SPSimage"
                                      << "QLabel";
    QTest::newRow("tutorial overview") << "ExDesc"
                                       << "QTextBrowser";
    QTest::newRow("topology button") << "I2button"
                                     << "QPushButton";
    QTest::newRow("topology description") << "SConDesc"
                                          << "QTextBrowser";
    QTest::newRow("validation notes") << "SConNotes"
                                      << "QTextBrowser";
    QTest::newRow("control schematic") << "SControlSch"
                                       << "QCustomPlot";
    QTest::newRow("closed-loop plot") << "SConTcl"
                                      << "QCustomPlot";
    QTest::newRow("peaking readout") << "SConPeaking"
                                     << "QLabel";
    QTest::newRow("wizard plot") << "widget"
                                 << "QCustomPlot";
    QTest::newRow("wizard next") << "pushButton"
                                 << "QPushButton";
    QTest::newRow("wizard motor field") << "lineEdit_9"
                                        << "QLineEdit";
    QTest::newRow("protocol stack") << "stackedWidget_2"
                                    << "QStackedWidget";
}

void TestFormD::widgetClass()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    // The program's plot is the form's QCustomPlot, promoted; every other class as the form names.
    const QMetaObject *meta = wid->metaObject();
    // Only one level is unwrapped: the superclass of KeptPlot stands for the form's class. Any
    // other class is compared by its own name.
    if (meta == &KeptPlot::staticMetaObject) meta = meta->superClass();
    // className() is compared as a QString, so the failure shows both names.
    QCOMPARE(QString(meta->className()), className);
}

// ---------------------------------------------------------------------------------- texts

// The "text" property of a label, button or line edit, or the title of a group box.
void TestFormD::texts_data()
{
    // Each row pairs an object name with the expected text or group box title.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("editor title") << "label_295"
                                  << "Schematic Editor";
    QTest::newRow("snap caption") << "label_296"
                                  << "Snap";
    QTest::newRow("grid switch") << "SchGridBox"
                                 << "Grid On";
    // The tools say what they place: the letter of the part (and of its shortcut), W for a
    // wire, a triangle for an amplifier.
    QTest::newRow("resistor tool") << "resButton"
                                   << "R";
    QTest::newRow("capacitor tool") << "capButton"
                                    << "C";
    QTest::newRow("inductor tool") << "indButton"
                                   << "L";
    QTest::newRow("wire tool") << "wireButton"
                               << "W";
    QTest::newRow("amplifier tool") << "ampButton"
                                    << u8("\u25B7");

    // The three SPS input fields start as the text "0", not empty.
    QTest::newRow("SPS current") << "SPScurrent"
                                 << "0";
    QTest::newRow("SPS voltage") << "SPSvoltage"
                                 << "0";
    QTest::newRow("SPS frequency") << "SPSfrequency"
                                   << "0";
    QTest::newRow("SPS parallel") << "SPSparallelCheckBox"
                                  << "Show Parallel Solutions - Max:";
    QTest::newRow("SPS part name") << "SPSname"
                                   << "NV21";
    // A label that shows only a picture has an empty text property.
    QTest::newRow("SPS picture has no text") << "SPSimage"
                                             << "";
    QTest::newRow("SPS sort") << "SPSsortPrice"
                              << "Sort by Relative Price Low-to-High (Default)";
    QTest::newRow("SPS reset") << "SPSresetButton"
                               << "Reset";
    // Group boxes are compared by title, and these three have none.
    QTest::newRow("SPS requirement box untitled") << "groupBox_31"
                                                  << "";
    QTest::newRow("SPS tolerance box untitled") << "groupBox_32"
                                                << "";
    QTest::newRow("SPS part box untitled") << "groupBox_43"
                                           << "";

    QTest::newRow("example caption") << "label_171"
                                     << "Select Example: ";
    QTest::newRow("start tutorial") << "startTutorial"
                                    << "Start Tutorial";

    QTest::newRow("staff title") << "label_240"
                                 << "Secret Kest Data Center - Employees Only!";
    QTest::newRow("pre-release switch") << "includePreReleased"
                                        << "Include pre-release and custom products";
    QTest::newRow("load calculator") << "loadCalcButton"
                                     << "Load Calculator";
    QTest::newRow("Bode generator") << "bodePlotGenButton"
                                    << "Bode Plot Generator";
    QTest::newRow("summary tables") << "PSGButton"
                                    << "Generate Product Summary Guide Tables";

    QTest::newRow("protocols caption") << "label_39"
                                       << "Communication Protocols";
    QTest::newRow("connect") << "connectButton"
                             << "connect";
    QTest::newRow("I2C sheet") << "label_40"
                               << "Inter-Integrated Circuit (I2C)";
    QTest::newRow("UART sheet") << "label_51"
                                << "Universal Asynchronous Receiver Transmitter (UART)";
    QTest::newRow("SPI sheet") << "label_52"
                               << "Serial Peripheral Interface (SPI)";

    QTest::newRow("step 1 title") << "page_15_label_1"
                                  << "PWM Control Design Step 1: Choose a Circuit Type";
    QTest::newRow("to filter design") << "toFilterDesign"
                                      << "To Filter Design";
    QTest::newRow("to PWM power") << "toPWMPower"
                                  << "To PWM Power";
    // V1button and I2button show no text. topologyButtonsExclusive also checks that V1button has
    // no icon in the bare form.
    QTest::newRow("V1 has no text") << "V1button"
                                    << "";
    QTest::newRow("I2 has no text") << "I2button"
                                    << "";
    QTest::newRow("next to step 2") << "NexttoStep2"
                                    << "Next";

    QTest::newRow("step 2 title") << "page_16_label_1"
                                  << "PWM Control Design Step 2: Define Inputs and Outputs";
    QTest::newRow("amplifier caption") << "page_16_label_4"
                                       << "Select Amplifier:";
    // Defaults are compared as text, so "20k", "-1.2" and "3.2" must match exactly, suffix and
    // sign included.
    QTest::newRow("V_in max") << "SConVinMax"
                              << "3.2";
    QTest::newRow("V_in min") << "SConVinMin"
                              << "-1.2";
    QTest::newRow("F_signal") << "SConFreq"
                              << "100";
    QTest::newRow("Vs") << "SConVs"
                        << "72";
    QTest::newRow("use max Vs") << "SConMaxVs"
                                << "Use Max";
    QTest::newRow("Vcc") << "SConVcc"
                         << "15";
    QTest::newRow("use typical Vcc") << "SConTypVcc"
                                     << "Use Typical";
    QTest::newRow("F_switch") << "SConFsw"
                              << "20k";
    QTest::newRow("use max Fsw") << "SConMaxFsw"
                                 << "Use Max";
    QTest::newRow("V_out max") << "SConVoutMax"
                               << "30";
    QTest::newRow("V_out min") << "SConVoutMin"
                               << "-30";
    QTest::newRow("V_out max caption") << "SConMaxLabel"
                                       << "V_out Max";
    QTest::newRow("V_out min caption") << "SConMinLabel"
                                       << "V_out Min";
    QTest::newRow("V_out max unit") << "SConMaxUnit"
                                    << "V";
    QTest::newRow("V_out min unit") << "SConMinUnit"
                                    << "V";
    QTest::newRow("output note 1") << "SConOutLabel1"
                                   << "V_out = Vs * Duty Cycle";
    QTest::newRow("output note 2") << "SConOutLabel2"
                                   << "V_out is differential across the filter input";
    QTest::newRow("inputs box") << "page_16_groupBox_1"
                                << "Inputs";
    QTest::newRow("amplifier box") << "page_16_groupBox_2"
                                   << "PWM Amplifier";
    QTest::newRow("outputs box") << "page_16_groupBox_3"
                                 << "Outputs";
    QTest::newRow("to PWM power again") << "toPWMPower_2"
                                        << "To PWM Power";
    QTest::newRow("import") << "ImportFromPWMPower"
                            << "Import from PWM Power";
    QTest::newRow("back to step 1") << "PrevtoStep1"
                                    << "Previous";
    QTest::newRow("next to step 3") << "NexttoStep3"
                                    << "Next";

    QTest::newRow("step 3 title") << "page_17_label_1"
                                  << "PWM Control Design Step 3: Adjust the Circuit";
    // The whole sentence, quotes included, is compared character for character.
    QTest::newRow("stability hint keeps its spelling")
        << "page_17_label_3"
        << "Once that is done, check the stability of the circuit. The system is most stable "
           "when the \"peaking\" in the Closed-Loop Tranfer Function across the Integrator "
           "(second tab) is minimized.";
    QTest::newRow("auto") << "SConAutoButton"
                          << "Auto";
    // The step 3 readouts start with these texts in the form itself.
    QTest::newRow("peaking placeholder") << "SConPeaking"
                                         << "5dB";
    QTest::newRow("phase placeholder") << "SConPhase"
                                       << "40";
    QTest::newRow("peak frequency placeholder") << "SConFreqPeak"
                                                << "10 kHz";
    QTest::newRow("hide blocks") << "SConHideBlocks"
                                 << "Hide Circuit Blocks";
    QTest::newRow("back to step 2") << "PrevtoStep2"
                                    << "Previous";

    // The wizard checklist text is compared as written, spelling included.
    QTest::newRow("wizard checklist")
        << "label_127"
        << "Select all known quanities. Ampwright will figure out the rest, then produce a full "
           "schematic to meet your requirements.";
    QTest::newRow("wizard first check") << "checkBox"
                                        << "load characteristics";
    QTest::newRow("wizard input signal")
        << "checkBox_8"
        << "Input Signal (Frequency, Slew Rate, Voltage, and/or Current";
    QTest::newRow("wizard last check") << "checkBox_12"
                                       << "Desired Protection Features";
    QTest::newRow("wizard next") << "pushButton"
                                 << "Next";
    QTest::newRow("wizard load caption") << "label_169"
                                         << "Load Characteristics";
    QTest::newRow("wizard load type") << "label_170"
                                      << "Select Load Type";
    QTest::newRow("RLC heading") << "label_241"
                                 << "RLC load";
    QTest::newRow("RLC resistance") << "lineEdit"
                                    << "1k";
    QTest::newRow("RLC capacitance") << "lineEdit_2"
                                     << "1u";
    QTest::newRow("RLC inductance") << "lineEdit_3"
                                    << "1m";
    // The unit label is the Ω sign alone, passed through formtest::u8 like the other non-ASCII
    // rows.
    QTest::newRow("RLC ohm unit") << "page_13_label_2" << u8("Ω");
    QTest::newRow("printhead heading") << "label_242"
                                       << "Inkjet Printhead";
    QTest::newRow("printhead maker") << "label_178"
                                     << "Manufacturer";
    QTest::newRow("printhead model") << "label_179"
                                     << "Model";
    QTest::newRow("piezo heading") << "label_243"
                                   << "Piezoelectric Element";
    QTest::newRow("piezo below resonance") << "radioButton_2"
                                           << "Operating Below Resonant Frequency";
    QTest::newRow("piezo capacitance caption") << "label_238"
                                               << "Capacitance";
    QTest::newRow("piezo capacitance") << "lineEdit_5"
                                       << "10n";
    QTest::newRow("piezo at resonance") << "radioButton"
                                        << "Operating at Resonant Frequency";
    QTest::newRow("piezo impedance caption") << "label_236"
                                             << "Resonant Impedance";
    QTest::newRow("piezo impedance") << "lineEdit_4"
                                     << "1";
    QTest::newRow("motor heading") << "label_244"
                                   << "3-Phase BLDC Motor";
    QTest::newRow("wye") << "radioButton_3"
                         << "Wye";
    QTest::newRow("delta") << "radioButton_4"
                           << "Delta";
    QTest::newRow("motor known") << "label_38"
                                 << "Select known quantities:";
    QTest::newRow("motor power") << "checkBox_15"
                                 << "Average Motor Power";
    // The motor's line voltage and impedance fields start empty.
    QTest::newRow("motor line voltage empty") << "lineEdit_6"
                                              << "";
    QTest::newRow("motor impedance empty") << "lineEdit_9"
                                           << "";
    QTest::newRow("motor impedance unit") << "page_13_label_12" << u8("Ω");
    QTest::newRow("brushed motor") << "label_245"
                                   << "Brushed Motor";
}

void TestFormD::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // Found as a QObject, so any named object fits. The property chosen below decides what is
    // compared.
    QObject *obj = find<QObject>(name);
    QVERIFY(obj);
    // A QGroupBox is compared by its title; every other object by its "text" property.
    const char *prop = qobject_cast<QGroupBox *>(obj) ? "title" : "text";
    // property() on a name the object lacks returns an invalid QVariant, whose toString() is
    // empty. A row naming such an object can therefore pass only with an empty expected text.
    QCOMPARE(obj->property(prop).toString(), text);
}

void TestFormD::comboItems_data()
{
    // Each row gives a combo box's object name and its items, in order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("snap steps") << "snapBox"
                                << QStringList{"200", "100", "50", "25", "10", "5", "1"};
    QTest::newRow("tutorials") << "ExampleSelection"
                               << QStringList{"Non-Technical Introduction",
                                              "LX49 - PZT",
                                              "LX356 / OP07 composite",
                                              "LX22 - Audio",
                                              "LX26 - Coil",
                                              "LX26 - Capacitive Load",
                                              "NV314 - Inductive Load",
                                              "NV22 - Don't Run Unloaded!",
                                              "JNV307 - Heater",
                                              "NV21 - Control Loop",
                                              "LX58 - IH Current Pump",
                                              "NV335 - BLDC Motor"};
    QTest::newRow("protocols") << "comboBox_5" << QStringList{"I2C", "UART", "SPI"};
    // The form gives this combo box no items, so both the list and the start index come out empty.
    QTest::newRow("control part filled at run time") << "ampSelectorSCon" << QStringList{};
    QTest::newRow("wizard load types")
        << "comboBox"
        << QStringList{"RLC Combination", "Inkjet Printhead", "Piezoelectric Element",
                       "3-Phase Brushless DC Motor", "Brushed Motor"};
    QTest::newRow("wizard RLC kinds")
        << "comboBox_2" << QStringList{"Pure Resistance", "Series R-L-C", "Parallel R-L-C"};
    QTest::newRow("printhead makers")
        << "comboBox_3" << QStringList{"Fujifilm", "Ricoh", "Xaar", "Konica Minolta"};
    QTest::newRow("printhead models")
        << "comboBox_4"
        << QStringList{"Galaxy", "Sapphire", "Polaris", "Starfire", "Samba", "GMA33", "GMA99"};
}

void TestFormD::comboItems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    // A name that belongs to a widget of another class also yields null here.
    QComboBox *box = find<QComboBox>(name);
    QVERIFY(box);
    QStringList actual;
    // The items are collected in index order, so both order and count must match the row.
    for (int i = 0; i < box->count(); ++i)
        actual << box->itemText(i);
    QCOMPARE(actual, items);
    // A combo box the form fills starts on its first item; an empty one has none.
    QCOMPARE(box->currentIndex(), items.isEmpty() ? -1 : 0);
}

void TestFormD::spinBoxes_data()
{
    // Each row gives a spin box's object name, minimum, maximum, single step and start value.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    // Both spin boxes start inside their range: 3 in 0..10, and 20 in 0..100 stepping by 5.
    QTest::newRow("parallel amplifiers from 0") << "SPSnumAmps" << 0 << 10 << 1 << 3;
    QTest::newRow("close-match tolerance in fives") << "SPSrelax" << 0 << 100 << 5 << 20;
}

void TestFormD::spinBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    QSpinBox *box = find<QSpinBox>(name);
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), step);
    // The value is compared last. QSpinBox keeps its value within minimum..maximum, so it cannot
    // start outside the range checked above.
    QCOMPARE(box->value(), value);
}

// ---------------------------------------------------------------------------------- states

void TestFormD::states_data()
{
    // For widgets that are neither buttons nor group boxes, only checkable (which must be false)
    // and enabled are checked. The checked column is not read for them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("grid shown") << "SchGridBox" << true << true << true;
    // The inductor tool is a plain, uncheckable tool button.
    QTest::newRow("inductor tool enabled") << "indButton" << false << false << true;
    QTest::newRow("SPS parallel off") << "SPSparallelCheckBox" << true << false << true;
    QTest::newRow("pre-release parts off") << "includePreReleased" << true << false << true;
    // V1button is the one topology chosen at start; the other three are checkable but unchecked.
    QTest::newRow("voltage 1 chosen") << "V1button" << true << true << true;
    QTest::newRow("voltage 2 not chosen") << "V2button" << true << false << true;
    QTest::newRow("current 1 not chosen") << "I1button" << true << false << true;
    QTest::newRow("current 2 not chosen") << "I2button" << true << false << true;
    // SConVcc and SConFsw are line edits, so only their enabled state is tested.
    QTest::newRow("Vcc editable at start") << "SConVcc" << false << false << true;
    QTest::newRow("Fsw editable at start") << "SConFsw" << false << false << true;
    // The check box hides the blocks when checked, so starting unchecked means the blocks are
    // shown.
    QTest::newRow("blocks shown") << "SConHideBlocks" << true << false << true;
    QTest::newRow("wizard check unticked") << "checkBox_7" << true << false << true;
    QTest::newRow("below resonance chosen") << "radioButton_2" << true << true << true;
    QTest::newRow("at resonance not chosen") << "radioButton" << true << false << true;
    QTest::newRow("wye chosen") << "radioButton_3" << true << true << true;
    QTest::newRow("delta not chosen") << "radioButton_4" << true << false << true;
    QTest::newRow("motor check unticked") << "checkBox_16" << true << false << true;
}

void TestFormD::states()
{
    QFETCH(QString, name);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    // QAbstractButton covers push, tool, check and radio buttons alike.
    if (auto *button = qobject_cast<QAbstractButton *>(wid)) {
        QCOMPARE(button->isCheckable(), checkable);
        QCOMPARE(button->isChecked(), checked);
    } else if (auto *group = qobject_cast<QGroupBox *>(wid)) {
        QCOMPARE(group->isCheckable(), checkable);
        QCOMPARE(group->isChecked(), checked);
    } else {
        // A non-button row claiming checkable fails with this message.
        QVERIFY2(!checkable, "only buttons and group boxes can be checkable");
    }
    // Every row is checked for enabled, whatever the widget's class.
    QCOMPARE(wid->isEnabled(), enabled);
}

void TestFormD::stackIndexes_data()
{
    // Each row gives a stacked or tab widget's object name, its pages in order, and the index
    // shown at start.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("index");
    // For a tab widget the list holds the visible tab texts. The second contains "ß", hence u8.
    QTest::newRow("control tabs") << "SConTab"
                                  << QStringList{"Full Schematic",
                                                 u8("Closed-Loop Transfer Function across "
                                                    "Integrator (1/ß)")}
                                  << 0;
    // WizardStack starts on its second page, page_18, not on page_14.
    QTest::newRow("wizard on load step") << "WizardStack" << QStringList{"page_14", "page_18"} << 1;
    // The wizard's load sheet starts at index 3, which is page_24 in this list.
    QTest::newRow("wizard sheet on motor")
        << "stackedWidget" << QStringList{"page_19", "page_20", "page_23", "page_24", "page_26"}
        << 3;
    // For a stacked widget the list holds the pages' object names.
    QTest::newRow("protocol stack on I2C")
        << "stackedWidget_2" << QStringList{"page_22", "page_33", "page_34"} << 0;
}

// Stacked and tab widgets: their pages in order and the page shown at start.
void TestFormD::stackIndexes()
{
    QFETCH(QString, name);
    QFETCH(QStringList, pages);
    QFETCH(int, index);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    QStringList actual;
    int current = -1;
    // Stacked widgets give their pages' object names, and tab widgets their tab texts. A row
    // therefore lists names or captions to match.
    if (auto *stack = qobject_cast<QStackedWidget *>(wid)) {
        for (int i = 0; i < stack->count(); ++i)
            actual << stack->widget(i)->objectName();
        current = stack->currentIndex();
    } else if (auto *tabs = qobject_cast<QTabWidget *>(wid)) {
        for (int i = 0; i < tabs->count(); ++i)
            actual << tabs->tabText(i);
        current = tabs->currentIndex();
    } else {
        // QFAIL returns from the test, so the comparisons below do not run for a widget of any
        // other class.
        QFAIL("neither a stacked nor a tab widget");
    }
    // Both page order and count must match the row.
    QCOMPARE(actual, pages);
    // The index shown at start is compared after the page list.
    QCOMPARE(current, index);
}

// ---------------------------------------------------------------------------------- layout

void TestFormD::cells_data()
{
    // Each row gives a grid layout's name, a widget's name, and its expected cell and spans.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("columnSpan");
    // The editor title sits in row 0 and spans columns 0 and 1.
    QTest::newRow("editor title") << "gridLayout_89"
                                  << "label_295" << 0 << 0 << 1 << 2;
    QTest::newRow("snap box") << "gridLayout_89"
                              << "snapBox" << 1 << 1 << 1 << 1;
    QTest::newRow("grid switch") << "gridLayout_89"
                                 << "SchGridBox" << 1 << 2 << 1 << 1;
    QTest::newRow("first tool") << "gridLayout_89"
                                << "resButton" << 2 << 0 << 1 << 1;
    QTest::newRow("last tool") << "gridLayout_89"
                               << "ampButton" << 6 << 0 << 1 << 1;
    // The canvas starts at row 2, column 1 and spans 7 rows and 3 columns, covering rows 2 to 8
    // and columns 1 to 3. That puts it beside the tools in column 0, from resButton in row 2 to
    // ampButton in row 6.
    QTest::newRow("editor canvas") << "gridLayout_89"
                                   << "sch" << 2 << 1 << 7 << 3;

    // The demonstration board's texts take the room their font needs.
    QTest::newRow("protocols caption") << "page_21_grid"
                                       << "label_39" << 0 << 0 << 1 << 2;
    QTest::newRow("protocol choice") << "page_21_grid"
                                     << "comboBox_5" << 1 << 0 << 1 << 1;
    QTest::newRow("protocol stack") << "page_21_grid"
                                    << "stackedWidget_2" << 2 << 0 << 1 << 2;
    QTest::newRow("connect") << "page_21_grid"
                             << "connectButton" << 3 << 0 << 1 << 1;

    QTest::newRow("requirement box") << "page_7_grid"
                                     << "groupBox_31" << 0 << 0 << 1 << 1;
    QTest::newRow("tolerance box") << "page_7_grid"
                                   << "groupBox_32" << 0 << 1 << 1 << 1;
    QTest::newRow("part box") << "page_7_grid"
                              << "groupBox_43" << 0 << 2 << 1 << 1;
    // The results table sits in row 1 and spans all three columns under the requirement, tolerance
    // and part boxes of row 0.
    QTest::newRow("PWM table full width") << "page_7_grid"
                                          << "pwmTable" << 1 << 0 << 1 << 3;
    QTest::newRow("parallel amps") << "page_7_grid_1"
                                   << "SPSnumAmps" << 3 << 1 << 1 << 1;
    QTest::newRow("PWM part name") << "page_7_grid_4"
                                   << "SPSname" << 0 << 0 << 1 << 1;
    QTest::newRow("PWM reset") << "page_7_grid_4"
                               << "SPSresetButton" << 2 << 0 << 1 << 1;
    // The picture spans rows 0 to 2 of column 1, beside SPSname in row 0 and SPSresetButton in row
    // 2.
    QTest::newRow("PWM picture") << "page_7_grid_4"
                                 << "SPSimage" << 0 << 1 << 3 << 1;

    QTest::newRow("tutorial choice") << "gridLayout_38"
                                     << "ExampleSelection" << 0 << 2 << 1 << 1;
    QTest::newRow("tutorial start") << "gridLayout_38"
                                    << "startTutorial" << 1 << 1 << 1 << 2;
    QTest::newRow("tutorial overview") << "gridLayout_38"
                                       << "ExDesc" << 4 << 0 << 1 << 5;

    QTest::newRow("staff title") << "gridLayout_94"
                                 << "label_240" << 0 << 0 << 1 << 2;
    QTest::newRow("staff switch") << "gridLayout_94"
                                  << "includePreReleased" << 2 << 1 << 1 << 1;
    QTest::newRow("staff Bode") << "gridLayout_94"
                                << "bodePlotGenButton" << 4 << 1 << 1 << 1;
    QTest::newRow("staff tables") << "gridLayout_94"
                                  << "PSGButton" << 5 << 1 << 1 << 1;

    // SConDesc covers rows 6 to 8 of column 0. The topology box covers rows 6 and 7 of columns 1
    // to 3, which leaves row 8 free for NexttoStep2 in column 3.
    QTest::newRow("step 1 description") << "page_15_grid"
                                        << "SConDesc" << 6 << 0 << 3 << 1;
    QTest::newRow("step 1 topologies") << "page_15_grid"
                                       << "page_15_groupBox_2" << 6 << 1 << 2 << 3;
    QTest::newRow("step 1 next") << "page_15_grid"
                                 << "NexttoStep2" << 8 << 3 << 1 << 1;
    QTest::newRow("voltage 1 top left") << "page_15_grid_2"
                                        << "V1button" << 1 << 0 << 1 << 1;
    QTest::newRow("current 2 bottom right") << "page_15_grid_2"
                                            << "I2button" << 3 << 1 << 1 << 1;

    QTest::newRow("step 2 part") << "page_16_grid"
                                 << "ampSelectorSCon" << 4 << 3 << 1 << 1;
    // The three step 2 boxes fill columns 2, 3 and 4 across rows 5 and 6. SConNotes spans those
    // same columns in row 7 below them.
    QTest::newRow("step 2 inputs") << "page_16_grid"
                                   << "page_16_groupBox_1" << 5 << 2 << 2 << 1;
    QTest::newRow("step 2 amplifier") << "page_16_grid"
                                      << "page_16_groupBox_2" << 5 << 3 << 2 << 1;
    QTest::newRow("step 2 outputs") << "page_16_grid"
                                    << "page_16_groupBox_3" << 5 << 4 << 2 << 1;
    QTest::newRow("step 2 notes") << "page_16_grid"
                                  << "SConNotes" << 7 << 2 << 1 << 3;
    QTest::newRow("step 2 import") << "page_16_grid"
                                   << "ImportFromPWMPower" << 8 << 4 << 1 << 1;
    // Previous and Next share row 11, at columns 0 and 6.
    QTest::newRow("step 2 previous") << "page_16_grid"
                                     << "PrevtoStep1" << 11 << 0 << 1 << 1;
    QTest::newRow("step 2 next") << "page_16_grid"
                                 << "NexttoStep3" << 11 << 6 << 1 << 1;
    QTest::newRow("use typical Vcc") << "page_16_grid_2"
                                     << "SConTypVcc" << 1 << 3 << 1 << 1;
    QTest::newRow("output note") << "page_16_grid_3"
                                 << "SConOutLabel2" << 3 << 0 << 1 << 3;

    QTest::newRow("step 3 auto") << "page_17_grid"
                                 << "SConAutoButton" << 1 << 0 << 1 << 1;
    // The step 3 tabs span columns 0 and 1 of row 3.
    QTest::newRow("step 3 tabs") << "page_17_grid"
                                 << "SConTab" << 3 << 0 << 1 << 2;
    QTest::newRow("step 3 previous") << "page_17_grid"
                                     << "PrevtoStep2" << 5 << 0 << 1 << 1;
    QTest::newRow("hide blocks at the end") << "page_17_grid_1"
                                            << "SConHideBlocks" << 0 << 7 << 1 << 1;

    QTest::newRow("wizard stack") << "gridLayout_87"
                                  << "WizardStack" << 0 << 0 << 1 << 2;
    QTest::newRow("wizard next") << "gridLayout_87"
                                 << "pushButton" << 1 << 1 << 1 << 1;
    QTest::newRow("wizard first column") << "gridLayout_88"
                                         << "checkBox_6" << 8 << 1 << 1 << 1;
    QTest::newRow("wizard second column") << "gridLayout_88"
                                          << "checkBox_7" << 3 << 2 << 1 << 1;
    QTest::newRow("wizard plot") << "gridLayout_8"
                                 << "widget" << 3 << 0 << 1 << 1;
    // The wizard's load sheets start at column 2 and span two columns, beside the plot in column
    // 0.
    QTest::newRow("wizard sheets") << "gridLayout_8"
                                   << "stackedWidget" << 3 << 2 << 1 << 2;
    QTest::newRow("RLC kind") << "gridLayout_92"
                              << "comboBox_2" << 1 << 0 << 1 << 2;
    QTest::newRow("printhead model") << "gridLayout_91"
                                     << "comboBox_4" << 5 << 1 << 1 << 2;
    QTest::newRow("piezo impedance") << "gridLayout_93"
                                     << "lineEdit_4" << 5 << 3 << 1 << 1;
    // The motor power check box spans columns 0 and 1 of row 6.
    QTest::newRow("motor power spans") << "gridLayout_96"
                                       << "checkBox_15" << 6 << 0 << 1 << 2;
    QTest::newRow("motor impedance field") << "gridLayout_96"
                                           << "lineEdit_9" << 7 << 2 << 1 << 1;
}

void TestFormD::cells()
{
    // Layouts are QObjects with object names, so find locates them like widgets.
    QFETCH(QString, layout);
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, rowSpan);
    QFETCH(int, columnSpan);
    QGridLayout *grid = find<QGridLayout>(layout);
    QWidget *wid = find<QWidget>(name);
    // Both lookups run before the check, so each missing name gets its own warning.
    QVERIFY(grid && wid);
    const formtest::Cell cell = formtest::cellIn(grid, wid);
    QVERIFY2(cell.row >= 0, "widget not in this layout");
    // The cell is compared as one list in the order row, column, rowSpan, columnSpan, so a failure
    // shows all four at once.
    QCOMPARE(cell.list(), QList<int>({row, column, rowSpan, columnSpan}));
}

void TestFormD::focusOrder_data()
{
    // Each chain lists widgets in tab order. A chain of n names gives n-1 pairwise checks, and
    // each needs both names to exist.
    QTest::addColumn<QStringList>("chain");
    QTest::newRow("schematic editor") << QStringList{
        "snapBox", "resButton", "capButton", "indButton", "wireButton", "SchGridBox", "ampButton"};
    // SPSnumAmps comes before SPSparallelCheckBox in tab order, as the row tag says.
    QTest::newRow("PWM selector: spin box before its check box") << QStringList{
        "SPScurrent", "SPSvoltage",   "SPSfrequency",   "SPSnumAmps", "SPSparallelCheckBox",
        "SPSrelax",   "SPSsortPrice", "SPSresetButton", "pwmTable"};
    QTest::newRow("staff") << QStringList{"includePreReleased", "loadCalcButton",
                                          "bodePlotGenButton", "PSGButton"};
    QTest::newRow("demonstration board") << QStringList{"comboBox_5", "connectButton"};
    // One chain runs across all three steps, so the last widget of each page must lead to the
    // first of the next.
    QTest::newRow("PWM control, through all three steps") << QStringList{"toFilterDesign",
                                                                         "toPWMPower",
                                                                         "SConDesc",
                                                                         "V1button",
                                                                         "V2button",
                                                                         "I1button",
                                                                         "I2button",
                                                                         "NexttoStep2",
                                                                         "ampSelectorSCon",
                                                                         "SConVinMax",
                                                                         "SConVinMin",
                                                                         "SConFreq",
                                                                         "SConVs",
                                                                         "SConMaxVs",
                                                                         "SConVcc",
                                                                         "SConTypVcc",
                                                                         "SConFsw",
                                                                         "SConMaxFsw",
                                                                         "SConVoutMax",
                                                                         "SConVoutMin",
                                                                         "SConNotes",
                                                                         "toPWMPower_2",
                                                                         "ImportFromPWMPower",
                                                                         "PrevtoStep1",
                                                                         "NexttoStep3",
                                                                         "SConAutoButton",
                                                                         "SConTab",
                                                                         "SConHideBlocks",
                                                                         "PrevtoStep2"};
}

void TestFormD::focusOrder()
{
    QFETCH(QStringList, chain);
    // The loop stops one short of the end, so the last name is only ever a target.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget *from = find<QWidget>(chain[i]);
        QWidget *to = find<QWidget>(chain[i + 1]);
        QVERIFY(from && to);
        // Spin boxes and text browsers carry inner widgets of their own in the chain.
        QWidget *next = from->nextInFocusChain();
        // nextInFocusChain is circular, so the walk leaves from's own descendants and reaches the
        // first widget outside it.
        while (from->isAncestorOf(next))
            next = next->nextInFocusChain();
        // Object names are compared rather than pointers, so a failure shows which widget came
        // instead of the expected one.
        QCOMPARE(next->objectName(), to->objectName());
    }
}

// ---------------------------------------------------------------------------------- tips

void TestFormD::statusTips_data()
{
    // Each row gives an object name and its exact status tip. An empty tip means none.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::newRow("editor canvas has none") << "sch"
                                            << "";
    QTest::newRow("PWM selector has none") << "SPScurrent"
                                           << "";
    QTest::newRow("to filter design") << "toFilterDesign"
                                      << "Go To Filter Design Module";
    QTest::newRow("to PWM power") << "toPWMPower"
                                  << "Go To PWM Power Module";
    // The four topology buttons share one tip.
    QTest::newRow("voltage 1") << "V1button"
                               << "Click for description";
    QTest::newRow("voltage 2") << "V2button"
                               << "Click for description";
    QTest::newRow("current 1") << "I1button"
                               << "Click for description";
    QTest::newRow("current 2") << "I2button"
                               << "Click for description";
    QTest::newRow("next to step 2 has none") << "NexttoStep2"
                                             << "";
    QTest::newRow("control part") << "ampSelectorSCon"
                                  << "Select PWM Amplifier";
    QTest::newRow("V_in max") << "SConVinMax"
                              << "Maximum Voltage of Input Signal. View Next Page for Schematic.";
    QTest::newRow("V_in min") << "SConVinMin"
                              << "Minimum Voltage of Input Signal. View Next Page for Schematic.";
    QTest::newRow("F_signal") << "SConFreq"
                              << "Frequency of Input Signal";
    QTest::newRow("Vs") << "SConVs"
                        << "High-Voltage Supply for Output Stage";
    QTest::newRow("use max Vs has none") << "SConMaxVs"
                                         << "";
    QTest::newRow("Vcc") << "SConVcc"
                         << "Low-Voltage Supply for Front-End Drivers";
    QTest::newRow("F_switch") << "SConFsw"
                              << "Switching Frequency of PWM";
    // The V_out fields and their captions SConMaxLabel and SConMinLabel carry identical tips.
    QTest::newRow("V_out max") << "SConVoutMax"
                               << "Maximum Expected Output Voltage (Vs * Max Duty Cycle)";
    QTest::newRow("V_out min") << "SConVoutMin"
                               << "Minimum Expected Output Voltage (Vs * Min Duty Cycle)";
    QTest::newRow("V_out max caption") << "SConMaxLabel"
                                       << "Maximum Expected Output Voltage (Vs * Max Duty Cycle)";
    QTest::newRow("V_out min caption") << "SConMinLabel"
                                       << "Minimum Expected Output Voltage (Vs * Min Duty Cycle)";
    // Unit labels carry no tip.
    QTest::newRow("unit has none") << "SConMaxUnit"
                                   << "";
    QTest::newRow("to PWM power again") << "toPWMPower_2"
                                        << "Go To PWM Power Module";
    QTest::newRow("import")
        << "ImportFromPWMPower"
        << "Import All White Fields (and Amplifier Selection) from PWM Power Module";
    QTest::newRow("auto") << "SConAutoButton"
                          << "Automatically Populate the Schematic with Suggested Values. Hint: "
                             "Set all Blue components first; these will not be changed.";
    QTest::newRow("control schematic")
        << "SControlSch"
        << "Click on circuit values to change them. Amplifier output voltages are given for "
           "reference. Blue components will not change when \"Auto\" is pressed.";
    QTest::newRow("closed-loop plot") << "SConTcl"
                                      << "Minimize peaking in this chart to achieve higher Phase "
                                         "Margin";
    QTest::newRow("peaking") << "SConPeaking"
                             << "Magnitude of Peaking in the transfer function plot";
    QTest::newRow("phase") << "SConPhase"
                           << "Phase Margin is capped at 50 degrees.";
    QTest::newRow("peak frequency") << "SConFreqPeak"
                                    << "For Reference";
    QTest::newRow("hide blocks") << "SConHideBlocks"
                                 << "Check to hide the colored boxes in the schematic";
    QTest::newRow("control tabs have none") << "SConTab"
                                            << "";
}

// The status bar shows the same tip over a caption as over its field.
void TestFormD::captionTips_data()
{
    // Each row gives a page, a caption's exact text on it, and the field whose tip that caption
    // must share.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    QTest::newRow("V_in Max") << "page_16"
                              << "V_in Max"
                              << "SConVinMax";
    QTest::newRow("V_in Min") << "page_16"
                              << "V_in Min"
                              << "SConVinMin";
    QTest::newRow("F_signal") << "page_16"
                              << "F_signal"
                              << "SConFreq";
    QTest::newRow("Vs") << "page_16"
                        << "Vs"
                        << "SConVs";
    QTest::newRow("Vcc") << "page_16"
                         << "Vcc"
                         << "SConVcc";
    QTest::newRow("F_switch") << "page_16"
                              << "F_switch"
                              << "SConFsw";
    // The page 17 captions include their trailing colons in the text matched.
    QTest::newRow("Peaking") << "page_17"
                             << "Peaking:"
                             << "SConPeaking";
    QTest::newRow("Phase Margin") << "page_17"
                                  << "Phase Margin:"
                                  << "SConPhase";
    QTest::newRow("Frequency of Peaking") << "page_17"
                                          << "Frequency of Peaking:"
                                          << "SConFreqPeak";
}

void TestFormD::captionTips()
{
    QFETCH(QString, page);
    QFETCH(QString, caption);
    QFETCH(QString, field);
    QWidget *p = find<QWidget>(page);
    QWidget *wid = find<QWidget>(field);
    QVERIFY(p && wid);
    QLabel *label = nullptr;
    // Labels are matched by exact text anywhere under the page. If several match, the last one
    // found is used.
    for (QLabel *l : p->findChildren<QLabel *>())
        if (l->text() == caption) label = l;
    // The failure message is the caption text that was not found.
    QVERIFY2(label, qPrintable(caption));
    // The field's tip must be non-empty first, so an empty caption tip and an empty field tip
    // cannot pass as equal.
    QVERIFY(!wid->statusTip().isEmpty());
    QCOMPARE(label->statusTip(), wid->statusTip());
}

void TestFormD::styleSheets_data()
{
    // Each row gives an object name and its style sheet, compared as exact text: spacing, quotes,
    // line breaks and semicolons all count.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    // The yellow background marks the step 2 fields that are new. Those imported from the PWM
    // Power page have no style sheet, as the rich label on step 2 describes.
    const QString yellow = "background-color: rgb(255, 240, 120);";
    const QString title = "font: 14pt \"Agency FB\";";
    QTest::newRow("tutorial button") << "startTutorial" << title;
    QTest::newRow("PWM part name") << "SPSname"
                                   << "font: 32pt \"Agency FB\";";
    // The resource path is compared as text; the image itself is not loaded.
    QTest::newRow("PWM package picture") << "SPSimage"
                                         << "image: url(:/KestLinear/DE.JPG);";
    QTest::newRow("PWM table") << "pwmTable"
                               << "background-color: rgb(240, 255, 240);\n"
                                  "alternate-background-color: rgb(220, 255, 220);";
    // The gradient switches from the lighter green to the darker one between 0.495 and 0.505,
    // showing the table's two row colours as halves of one swatch.
    QTest::newRow("good match swatch")
        << "page_7_label_10"
        << "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
           "rgba(240, 255, 240, 255), stop:0.495 rgba(240, 255, 240, 255), stop:0.505 rgba(220, "
           "255, 220, 255), stop:1 rgba(220, 255, 220, 255));";
    QTest::newRow("close match swatch") << "page_7_label_11"
                                        << "background-color: rgb(255, 255, 160);";
    QTest::newRow("step 1 title") << "page_15_label_1" << title;
    QTest::newRow("step 2 title") << "page_16_label_1" << title;
    QTest::newRow("step 3 title") << "page_17_label_1" << title;
    QTest::newRow("V_in max is new") << "SConVinMax" << yellow;
    QTest::newRow("V_in min is new") << "SConVinMin" << yellow;
    QTest::newRow("Vcc is new") << "SConVcc" << yellow;
    QTest::newRow("F_signal is imported") << "SConFreq"
                                          << "";
    QTest::newRow("Vs is imported") << "SConVs"
                                    << "";
    QTest::newRow("F_switch is imported") << "SConFsw"
                                          << "";
    QTest::newRow("V_out max is imported") << "SConVoutMax"
                                           << "";
    QTest::newRow("V_out min is imported") << "SConVoutMin"
                                           << "";
}

void TestFormD::styleSheets()
{
    QFETCH(QString, name);
    QFETCH(QString, sheet);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    QCOMPARE(wid->styleSheet(), sheet);
}

void TestFormD::fixedGeometry_data()
{
    // Each row gives an object name and the exact geometry of a widget placed outside any layout.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Positions as placed; sizes grown so that each caption fits at 16 pt.
    QTest::newRow("brushed motor") << "label_245" << QRect(30, 10, 200, 30);
}

void TestFormD::fixedGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    // A layout on the parent would move and resize the label, so a fixed geometry makes sense only
    // on a page without one.
    QVERIFY2(!wid->parentWidget()->layout(), "fixed-geometry widgets sit on a page without layout");
    QCOMPARE(wid->geometry(), geometry);
}

// Rich labels: the plain text a reader sees, and a piece of the markup that sets the bold words.
void TestFormD::richTexts_data()
{
    // Each row gives an object name, the plain text expected, and a piece of markup the source
    // must contain.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("mustContain");
    QTest::newRow("step 1 guidance")
        << "page_15_label_2"
        << "I assume you have already defined your LOAD and FILTER in the \"PWM Power\" page and "
           "that these are FINAL. "
        << "<span style=\" font-weight:600;\">FINAL</span>";
    // The markup pieces escape quotes as &quot;, while the plain text shows them as ".
    QTest::newRow("step 1 filter arrow")
        << "page_15_label_3"
        << "If you have not done so, I suggest going to the \"Filter Design\" page first: "
           "----------------------------------------------->"
        << "&quot;<span style=\" font-weight:600;\">Filter Design</span>&quot;";
    QTest::newRow("step 1 power arrow")
        << "page_15_label_4"
        << "Then import the design to the \"PWM Power\" page and adjust the values until all "
           "charts are satisfactory: ----------->"
        << "-----------&#8288;&gt;</p>";
    QTest::newRow("step 1 last line")
        << "page_15_label_5"
        << "I will use the Load and Filter you specify in the \"PWM Power\" page."
        << "&quot;<span style=\" font-weight:600;\">PWM Power</span>&quot; page.";
    QTest::newRow("step 2 colours, spelling kept")
        << "page_16_label_2"
        << "The WHITE fields can be imported from the \"PWM Power\" page using the \"import\" "
           "button below. The YELLOW fields are new. Please enter / verfiy all entries."
        << "<span style=\" font-weight:600;\">YELLOW</span>";
    QTest::newRow("step 2 fifty times")
        << "page_16_label_3"
        << "For reasonable circuit suggestions, the Switching Frequency should be at least 50 "
           "times the Signal Frequency."
        << "the<span style=\" font-weight:600;\"> Switching Frequency </span>should";
    QTest::newRow("step 3 auto hint")
        << "page_17_label_2"
        << "Press the button to the left for suggested component values. Blue components will "
           "not change. Now is your chance to replace them with standard values and/or test the "
           "effects of poor tolerances. "
        << "tolerances. </p>";
}

void TestFormD::richTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, plain);
    QFETCH(QString, mustContain);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    auto *label = qobject_cast<QLabel *>(wid);
    QVERIFY(label);
    // The source is the label's raw text, markup included, so it can be searched for the expected
    // markup.
    const QString source = label->text();
    QTextDocument doc;
    // Parsing the source through a QTextDocument gives the text a reader sees, without tags and
    // with entities resolved.
    doc.setHtml(source);
    // A word joiner, which shows nothing, keeps an arrow's head on the line of its shaft.
    QCOMPARE(doc.toPlainText().remove(QChar(0x2060)), plain);
    // On failure the whole source is printed, so the actual markup can be compared with the
    // expected piece.
    QVERIFY2(source.contains(mustContain), qPrintable(source));
}

// The form's documents: one paragraph in 8.25 pt "MS Shell Dlg 2" (the body font is 9.75 pt).
void TestFormD::documents_data()
{
    // Each row gives a text browser's object name and its document's plain text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plain");
    // An empty document still has one block, so the single-block check below holds for it too.
    QTest::newRow("tutorial overview empty") << "ExDesc"
                                             << "";
    QTest::newRow("validation notes") << "SConNotes"
                                      << "Notes:";
}

void TestFormD::documents()
{
    QFETCH(QString, name);
    QFETCH(QString, plain);
    QTextBrowser *browser = find<QTextBrowser>(name);
    QVERIFY(browser);
    // The document is read without changing it.
    QTextDocument *doc = browser->document();
    QCOMPARE(doc->toPlainText(), plain);
    // The document must consist of exactly one block.
    QCOMPARE(doc->blockCount(), 1);
    QTextCursor end(doc->firstBlock());
    // The format at the end of the block is that of its last character. For an empty block,
    // QTextCursor gives the block's own character format.
    end.movePosition(QTextCursor::EndOfBlock);
    const QTextCharFormat f = end.charFormat();
    // fontPointSize() is 0 when the format sets no size, so a document without an explicit 8.25 pt
    // size fails here.
    QCOMPARE(f.fontPointSize(), 8.25);
    // The font family is compared as exact text.
    QCOMPARE(f.font().family(), QString("MS Shell Dlg 2"));
}

// The four topologies are one exclusive group: choosing one unchecks the others, and clicking
// the chosen one again keeps it chosen.
void TestFormD::topologyButtonsExclusive()
{
    // A separate window and form, so these clicks leave the shared w in its start state for the
    // other tests.
    QMainWindow win;
    Ui_MainWindow form;
    formtest::setUp(form, &win);
    form.I1button->click();
    // After clicking I1button it alone is checked, and V1button, checked at start, has been
    // released.
    QVERIFY(form.I1button->isChecked());
    QVERIFY(!form.V1button->isChecked());
    QVERIFY(!form.V2button->isChecked());
    QVERIFY(!form.I2button->isChecked());
    // Clicking the checked button again leaves it checked: an exclusive group does not let a
    // button uncheck itself.
    form.I1button->click();
    QVERIFY(form.I1button->isChecked());
    // All four topology buttons share one icon size, 439 by 180.
    for (QPushButton *b : {form.V1button, form.V2button, form.I1button, form.I2button})
        QCOMPARE(b->iconSize(), QSize(439, 180));
    // The bare form sets no icon on V1button.
    QVERIFY(form.V1button->icon().isNull());
}

// The selector follows the current row of an uneditable, unselectable, sortable table.
void TestFormD::selectorTableSettings()
{
    // ui.pwmTable is the pointer that formtest::setUp filled, the same widget find would return by
    // name.
    QTableView *t = ui.pwmTable;
    QVERIFY(t->alternatingRowColors());
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    // NoSelection together with NoEditTriggers leaves only the current row to follow.
    QCOMPARE(t->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(t->isSortingEnabled());
    QVERIFY(t->verticalHeader()->highlightSections());
    QCOMPARE(t->textElideMode(), Qt::ElideRight);
    QVERIFY(t->wordWrap());
    QVERIFY(t->isCornerButtonEnabled());
    // The part name label opens links itself.
    QVERIFY(ui.SPSname->openExternalLinks());
    QCOMPARE(ui.SPSname->alignment(), Qt::AlignCenter);
    QCOMPARE(ui.SPSimage->frameShape(), QFrame::NoFrame);
    for (QLabel *swatch : {ui.page_7_label_10, ui.page_7_label_11}) {
        // A line of its font for each of the table's two row colours, at any font.
        QCOMPARE(swatch->property("leastSizeInLines").toSizeF(), QSizeF(0, 2));
        // QWIDGETSIZE_MAX means the swatch's height is not capped.
        QCOMPARE(swatch->maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(swatch->frameShape(), QFrame::StyledPanel);
        QCOMPARE(swatch->textFormat(), Qt::PlainText);
        QCOMPARE(swatch->alignment(), Qt::AlignCenter);
        QVERIFY(!swatch->wordWrap());
    }
    // page_7_label_8 is checked for no word wrap as well.
    QVERIFY(!ui.page_7_label_8->wordWrap());
}

void TestFormD::statusTips()
{
    // The name column is the lookup key for each row.
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    // An empty expected tip matches only a widget with no status tip.
    QCOMPARE(wid->statusTip(), tip);
}

// Help texts of the form are status tips; tool tips stay empty everywhere on these pages.
void TestFormD::noToolTips()
{
    // Pages come in myPages' order, and a missing page fails before findChildren is called on
    // null.
    for (QWidget *page : myPages()) {
        QVERIFY(page);
        // findChildren is recursive, so widgets in group boxes and stacked sheets on each page
        // count, hidden ones too.
        for (QWidget *wid : page->findChildren<QWidget *>())
            QVERIFY2(wid->toolTip().isEmpty(), qPrintable(wid->objectName()));
    }
}

// Slots and page code reach widgets by object name, so no name may stand twice in the form.
void TestFormD::objectNamesUnique()
{
    // Holds every name seen so far; the first repeat fails the test.
    QSet<QString> seen;
    // findChildren<QObject *> also returns layouts and other non-widget objects, so a layout
    // sharing a widget's name fails too.
    for (QObject *obj : w.findChildren<QObject *>()) {
        const QString name = obj->objectName();
        // Qt names some of its own internal children (tab bar scroll buttons); skip those.
        if (name.isEmpty() || name.startsWith("qt_") || name == "ScrollLeftButton" ||
            name == "ScrollRightButton")
            continue;
        // The failure message is the repeated name. Only the first duplicate is reported, since
        // QVERIFY2 ends the test.
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
    }
}

// QTEST_MAIN creates the application before the test object, which w needs. The moc output
// included below is required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFormD)
#include "tst_form_d.moc"
