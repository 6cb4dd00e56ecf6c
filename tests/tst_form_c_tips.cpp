// The bare main window form, pages 6 (Bode plot generator), 9 (PWM power) and 12 (PWM filter):
// the status tips the widgets and their captions give, and the tool tips none of them has, as
// the form builds them, before MainWindow touches anything. Names, cells, defaults and focus
// order are tst_form_c's.
#include "ui_mainwindow.h"

#include "formtest.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

// QTest runs the private slots of this class in declaration order: initTestCase first, then each
// test once per row of the data function named after it, and cleanupTestCase last.
class TestFormCTips : public QObject
{
    Q_OBJECT

private slots:
    // Builds the one window that every row reads. It must run before any get or caption call,
    // since both dereference window.
    void initTestCase();
    // Deletes the window that initTestCase built. Nothing reads window after this slot.
    void cleanupTestCase();

    // Each row pairs an object name with the exact status tip expected. An empty tip means the
    // widget must carry none at all.
    void statusTips_data();
    void statusTips();
    // Each row gives a container's object name, a caption's exact text inside it, and the tip that
    // label must show. Rows tagged "none" expect no tip.
    void captionStatusTips_data();
    void captionStatusTips();
    // Each row names one page. The test then checks every widget below that page, not just the
    // ones the other rows list.
    void toolTipsEmpty_data();
    void toolTipsEmpty();

private:
    // Looks up a child of window at any depth by object name and class. It returns null when there
    // is no match, so every caller QVERIFYs the result before using it.
    template <class T> T *get(const QString &name) const;
    // Returns the label inside the named container whose text matches, found through
    // formtest::captionIn.
    QLabel *caption(const QString &within, const QString &text) const;

    // Owned through this raw pointer. It is null until initTestCase and deleted in
    // cleanupTestCase.
    QMainWindow *window = nullptr;
    // The generated form object is handed to formtest::setUp. The rows here look widgets up by
    // name rather than through its members.
    Ui_MainWindow ui;
};

template <class T> T *TestFormCTips::get(const QString &name) const
{
    // findChild searches recursively, so a name only has to occur somewhere under window, not
    // directly in it.
    T *w = window->findChild<T *>(name);
    // The class name comes from T::staticMetaObject, so T must be a QObject type with Q_OBJECT. A
    // miss prints, e.g., "no QWidget named FullFilter" before the caller's check fails.
    if (!w) qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return w;
}

// Captions carry no object name of their own; find the one label with this text inside a
// named container.
QLabel *TestFormCTips::caption(const QString &within, const QString &text) const
{
    // The container is looked up first. If it is missing, get has already warned, and captionIn is
    // handed a null widget together with the name.
    return formtest::captionIn(get<QWidget>(within), within, text);
}

// The form is built once and only read.
void TestFormCTips::initTestCase()
{
    // A plain QMainWindow, not the program's own window, so only what the generated form sets up
    // is under test.
    window = new QMainWindow;
    // The form is set up once here; every row of every test afterwards reads the same widgets.
    formtest::setUp(ui, window);
}

void TestFormCTips::cleanupTestCase()
{
    // Deleting the window at the end of the run leaves nothing for the rows to read afterwards.
    delete window;
}

void TestFormCTips::statusTips_data()
{
    // The name column is both the lookup key and, through add, the row tag.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // add uses the object name as its own row tag, so a failing row reports the widget by name,
    // e.g. "FullFilter".
    auto add = [](const char *name, const QString &tip) {
        QTest::newRow(name) << QString(name) << tip;
    };
    // hb, fb, se, dc and si are the five topology tips. Page 9 (HBPower ... SIpower) and page 12
    // (HBbutton ... SIbutton) both use them, so one constant holds the two pages to identical
    // text.
    const QString hb = "Uses one output of a PWM amp. Allows for uni-directional modulation.";
    const QString fb = "Uses two outputs of a PWM amp to form an H-bridge. Allows for "
                       "bi-directional modulation.";
    const QString se = "Only choice for half bridges. For full bridges, this type of filter can "
                       "suffer from terrible EMI problems.";
    const QString dc = "Works well for low frequencies. Very sensitive to parasitics of the "
                       "capacitors.";
    const QString si = "Usually the best bet for full-bridges. Requires large bipolar capacitors.";
    // amp, vs and fsw serve the amplifier selector, supply voltage and switching frequency fields
    // of both pages. irip and vrip serve the ripple outputs of both.
    const QString amp = "Select Pulse Width Modulation Amplifier";
    const QString vs = "High-Current Supply Voltage";
    const QString fsw = "Frequency of Output Switching (typically half the clock frequency)";
    const QString irip =
        "Amplitude of current peaks flowing out of amplifier due to PWM modulation";
    const QString vrip = "Amplitude of voltage peaks \"riding\" on voltage waveform at load";
    const QString outMin = "Minimum Expected Modulated Output Voltage/Current. For bridges, take "
                           "differential voltage across outputs.";
    // zeroC is shared by ZeroPParasitics and ZeroEParasitics, the plastic and electrolytic zero
    // buttons.
    const QString zeroC = "Zero the parasitic R's and L's for all filter capacitors";
    // cleg is given to both ClegLabel and Cleg, so caption and field must show the same text.
    const QString cleg = "Optional components in the Split-Inductor topology. Attach a capacitor "
                         "of this value from either side of C1 to ground. These two capacitors "
                         "work well to reduce common mode voltages at the output";
    // page 9
    add("FullFilter", "Filter and Load Schematic, including parasitic elements of filter.");
    add("ImportFilter",
        "Imports the ideal Butterworth Filter generated in the 'Filter Design Page'");
    add("AutoMN", "Automatically tunes Matching Network for a simple R-L or R-C load. Makes the "
                  "load appear resistive at all frequencies");
    add("ExtendedLoad", "Add more load elements to model a more intricate load");
    add("UseLParasitics", "Use the entered parasitic equations for all filter inductors");
    add("ZeroLParasitics", "Zero the parasitic R's and C's for all filter inductors");
    // The object name is looked up exactly as written here. A widget with any other spelling fails
    // with a "no QWidget named" warning.
    add("UsePParasitcs",
        "Use the entered Plastic/Ceramic parasitic equations for all filter capacitors");
    add("UseEParasitics",
        "Use the entered Electrolytic parasitic equations for all filter capacitors");
    add("ZeroPParasitics", zeroC);
    add("ZeroEParasitics", zeroC);
    add("ampSelectorPower", amp);
    add("VsPWM", vs);
    add("UseMaxVsPower", "Use Absolute Maximum Supply Voltage");
    add("FsPWM", fsw);
    add("UseMaxFswPower", "Use Absolute Maximum Switching Frequency");
    add("FsigPWM", "Desired Frequency Applied to Load (this positions the frequency marker in "
                   "the graph below)");
    add("SigTypePWM", "Select Output Signal Type (V or I)");
    add("PWMOut", "Maximum Expected Modulated Output Voltage/Current. For bridges, take "
                  "differential voltage across outputs.");
    // PWMOutMin and SigTypePWMMin, the minimum output field and its V/I selector, share outMin.
    add("PWMOutMin", outMin);
    add("SigTypePWMMin", outMin);
    add("PampPower", "Total RMS Power dissipated by PWM amplifier");
    add("tempAPower", "Surrounding Ambient Temperature of Amplifier and Heatsink");
    add("heatsinkPower", "Enter thermal resistance of heatsink. Enter \"none\" for no heatsink");
    add("TcMaxPower", "Maximum allowable case temperature in datasheet OR case temperature "
                      "which results in maximum junction temperature, whichever is lower.");
    add("tempCPower", "Resultant case temperature from power dissipation and heatsinking");
    add("minHeatsinkPower", "Minimum required heatsink to manage power dissipation");
    add("tempJPower", "Resultant junction temperature from power dissipation and heatsinking");
    add("PowerNotes", "Warnings will appear here.");
    // Page 9's topology radio buttons reuse the shared topology constants.
    add("HBPower", hb);
    add("FBPower", fb);
    add("SEpower", se);
    add("DCpower", dc);
    add("SIpower", si);
    add("ThermalCompoundPower", "Thermal resistance of amp-heatsink interface.");
    add("PiqVs", "High-Current Supply Voltage idle power dissipation. Affected by Supply "
                 "Voltage and Switching Frequency");
    add("PiqVcc", "Input Stage Supply Voltage idle power dissipation. Assumes nominal supply "
                  "voltage is used. Affected by switching frequency.");
    add("PtopPower", "Power dissipated in a single \"top\" element of a half-bridge.");
    add("PbotPower", "Power dissipated in a single \"bottom\" element of a half-bridge.");
    add("Pwire", "Power lost due to resistance of pins, wirebonds, traces, contacts, etc. "
                 "internal to the amplifier.");
    add("Ptotal", "Sum of above powers");
    add("IripplePower", irip);
    add("VripplePower", vrip);
    add("PoutPower", "True power dissipated as heat in the load");
    add("Fhotspot", "For applications where operation frequency changes, enter this number in "
                    "'Signal Frequency' for worst-case power dissipation");
    add("VrangePower", "Output Voltage region where duty cycle is still linear AND output "
                       "element saturation does not cause clipping. Based on peak output "
                       "current at signal frequency");
    // yVariable and FilterFreq choose and show the sweep; Fmin and Fmax accept "auto" as well as a
    // number.
    add("yVariable", "Choose the type of Frequency sweep to view below");
    add("FilterFreq", "Frequency Sweep");
    add("Fmin", "Minimum Frequency Bound. Enter \"auto\" to automatically scale this range.");
    add("Fmax", "Maximum Frequency Bound. Enter \"auto\" to automatically scale this range.");
    // page 12
    add("ampSelectorFilter", amp);
    add("filterVs", vs);
    add("useMaxVs", "Use Absolute Maximum Supply Voltage");
    add("filterFsw", fsw);
    add("useMaxFsw", "Use Absolute Maximum Switching Frequency");
    add("filterFcut", "Frequency of -3dB attenuation for Low Pass Filter");
    add("useFswOver10", "Use One Decade Below Switching Frequency. Typically requires a filter "
                        "order of 2 or 3");
    add("filterVrip", "Maximum Peak Ripple Voltage Allowable in Design. Filter Order will be "
                      "chosen to achieve ripple voltage just below this value");
    add("filterR_L", "Load Resistance. If load has any reactive component, a matching network "
                     "must be used to counteract it.");
    add("MNbutton", "Click to design a matching network for a complex load.");
    add("filterOrder", "Filter Order that achieves above specifications");
    add("filterOrderActual", "Change filter order to view circuit and attenuation plot");
    add("useRecN", "Click to use the calculated filter order displayed above");
    add("filterRload", "Load Resistance in a series R-L or R-C combination");
    // filterLoadIsC and filterCload carry the same text, as do filterLoadIsL and filterLload. Each
    // is written out twice instead of sharing a constant.
    add("filterLoadIsC", "Load Capacitance in a series R-C combination");
    add("filterCload", "Load Capacitance in a series R-C combination");
    add("filterLoadIsL", "Load Inductance in a series R-L combination");
    add("filterLload", "Load Inductance in a series R-L combination");
    add("filterRm", "Recommended Matching Resistor");
    add("filterCm", "Recommended Matching Capacitor");
    add("filterLm", "Recommended Matching Inductor");
    add("useMNvalues", "Copy load resistance to previous sheet");
    add("HBbutton", hb);
    add("FBbutton", fb);
    add("SEbutton", se);
    add("DCbutton", dc);
    add("SIbutton", si);
    add("filterPlot", "Schematic");
    add("attenuationPlot", "Output Attenuation From Ideal Components");
    // The page 12 ripple results use the same vrip and irip texts as page 9's VripplePower and
    // IripplePower.
    add("filterVripActual", vrip);
    add("FilterIrip", irip);
    // The caption label and its field both get cleg.
    add("ClegLabel", cleg);
    add("Cleg", cleg);
    // widgets given no tip must not borrow one
    for (const char *n :
         {"refreshDemoButton", "demoSaveButton", "demoPlot", "demoAol1", "demoAcl100M", "PowerTabs",
          "PWMfilterOrder", "LESRC", "EESLB", "VorILabelMax", "VorILabelMin", "ToPWMControl",
          "PWMTut", "filterStack", "orderButton", "dbAttenuation", "percentAttenuation",
          "loadFilterToPower", "PWMTutFilter"})
        QTest::newRow(qPrintable(QString("%1 has none").arg(n))) << QString(n) << QString();
}

void TestFormCTips::statusTips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    // For an unknown name, get warns and returns null. QVERIFY then fails the row instead of
    // dereferencing null.
    auto *w = get<QWidget>(name);
    QVERIFY(w);
    // An expected QString() matches an empty statusTip(), because a null and an empty QString
    // compare equal.
    QCOMPARE(w->statusTip(), tip);
}

void TestFormCTips::captionStatusTips_data()
{
    // Captions are found by text within a container, because labels here carry no object name.
    QTest::addColumn<QString>("within");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    // The row tag is separate from the lookup keys because one caption text appears in several
    // containers. For example, "R_LOAD" is in both stackedWidget_16Page1 and page_12, and "Supply
    // Voltage Vs" in both groupBox_20 and stackedWidget_16Page1.
    auto add = [](const char *row, const char *within, const char *caption, const QString &tip) {
        QTest::newRow(row) << QString(within) << QString(caption) << tip;
    };
    // These repeat statusTips_data's vrip and irip, since constants there are local to that
    // function.
    const QString vrip = "Amplitude of voltage peaks \"riding\" on voltage waveform at load";
    const QString irip = "Amplitude of current peaks flowing out of amplifier due to PWM "
                         "modulation";
    // page 9
    add("Vs", "groupBox_20", "Supply Voltage Vs", "High-Current Supply Voltage");
    // The trailing space is part of the exact text sought. Page 12's "Switching Frequency" caption
    // has none.
    add("Fsw", "groupBox_20", "Switching Frequency ",
        "Frequency of Output Switching (typically half the clock frequency)");
    add("Fsig", "groupBox_20", "Signal Frequency",
        "Desired Frequency Applied to Load (this positions the frequency marker in the graph "
        "below)");
    // A heading label must carry no status tip, so its expected tip is QString().
    add("internal power, none", "groupBox_20",
        "INTERNAL AMPLIFIER POWER (using current Junction Temp)", QString());
    add("ambient", "groupBox_23", "Ambient Temperature",
        "Surrounding Ambient Temperature of Amplifier and Heatsink");
    add("heatsink", "groupBox_23", "Actual Heatsink",
        "Enter thermal resistance of heatsink. Enter \"none\" for no heatsink");
    add("Tc max", "groupBox_23", "Suggested Tc Max",
        "Maximum allowable case temperature in datasheet OR case temperature which results in "
        "maximum junction temperature, whichever is lower.");
    add("case", "groupBox_23", "Case Temperature",
        "Resultant case temperature from power dissipation and heatsinking");
    add("min heatsink", "groupBox_23", "Minimum Heatsink",
        "Minimum required heatsink to manage power dissipation");
    add("junction", "groupBox_23", "Junction Temperature",
        "Resultant junction temperature from power dissipation and heatsinking");
    // QString(const char *) reads the literal as UTF-8, so the degree sign matches the label's
    // text.
    add("thermal compound unit", "groupBox_28", "°C/W",
        "Thermal resistance of amp-heatsink interface.");
    add("Piq Vs", "groupBox_26", "Quiescent Power Vs",
        "High-Current Supply Voltage idle power dissipation. Affected by Supply Voltage and "
        "Switching Frequency");
    add("Piq Vcc", "groupBox_26", "Quiescent Power Vcc",
        "Input Stage Supply Voltage idle power dissipation. Assumes nominal supply voltage is "
        "used. Affected by switching frequency.");
    add("top", "groupBox_26", "Current Sourcing Element Power",
        "Power dissipated in a single \"top\" element of a half-bridge.");
    add("bottom", "groupBox_26", "Current Sinking Element Power",
        "Power dissipated in a single \"bottom\" element of a half-bridge.");
    add("wire", "groupBox_26", "Power Lost in Wires",
        "Power lost due to resistance of pins, wirebonds, traces, contacts, etc. internal to "
        "the amplifier.");
    add("total", "groupBox_26", "Total", "Sum of above powers");
    add("ripple current", "groupBox_22", "Ripple Current", irip);
    add("ripple voltage", "groupBox_22", "Ripple Voltage", vrip);
    add("load power", "groupBox_22", "Approximate True Load Power",
        "True power dissipated as heat in the load");
    add("hotspot", "groupBox_22", "Frequency of Highest Power Dissipation (Within Display Range)",
        "For applications where operation frequency changes, enter this number in 'Signal "
        "Frequency' for worst-case power dissipation");
    add("output range", "groupBox_22", "Maximum Output Range",
        "Output Voltage region where duty cycle is still linear AND output element saturation "
        "does not cause clipping. Based on peak output current at signal frequency");
    // page_8 holds the "Display:" caption outside any of the group boxes above.
    add("display, none", "page_8", "Display:", QString());
    // page 12
    add("filter Vs", "stackedWidget_16Page1", "Supply Voltage Vs", "High-Current Supply Voltage");
    add("filter Fsw", "stackedWidget_16Page1", "Switching Frequency",
        "Frequency of Output Switching (typically half the clock frequency)");
    add("cutoff", "stackedWidget_16Page1", "Cutoff Frequency",
        "Frequency of -3dB attenuation for Low Pass Filter");
    add("allowable ripple", "stackedWidget_16Page1", "Allowable Ripple",
        "Maximum Peak Ripple Voltage Allowable in Design. Filter Order will be chosen to achieve "
        "ripple voltage just below this value");
    add("R_LOAD, filter sheet", "stackedWidget_16Page1", "R_LOAD",
        "Load Resistance. If load has any reactive component, a matching network must be used "
        "to counteract it.");
    // The caption includes " N = " with its trailing space, and the match is exact.
    add("recommended order", "stackedWidget_16Page1",
        "Recommended Filter Order N = ", "Filter Order that achieves above specifications");
    add("actual order", "stackedWidget_16Page1", "Actual Filter Order",
        "Change filter order to view circuit and attenuation plot");
    // The "[1 to 6]" hint beside the order field carries no tip.
    add("order hint, none", "stackedWidget_16Page1", "[1 to 6]", QString());
    // The second "R_LOAD" caption, on the matching sheet, has a different tip from the filter
    // sheet's.
    add("R_LOAD, matching sheet", "page_12", "R_LOAD",
        "Load Resistance in a series R-L or R-C combination");
    add("R_M", "page_12", "R_M = ", "Recommended Matching Resistor");
    add("C_M", "page_12", "C_M = ", "Recommended Matching Capacitor");
    add("L_M", "page_12", "L_M = ", "Recommended Matching Inductor");
    // Result captions end in " = ", which is part of the text matched.
    add("ripple voltage result", "groupBox_17", "Ripple Voltage = ", vrip);
    add("ripple current result", "groupBox_17", "Ripple Current = ", irip);
}

void TestFormCTips::captionStatusTips()
{
    QFETCH(QString, within);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    // The this-> is needed because the fetched QString named caption hides the member function
    // caption.
    QLabel *l = this->caption(within, caption);
    // A null label fails the row with the caption and container in the message, before l is
    // dereferenced.
    QVERIFY2(l, qPrintable(QString("no unique caption \"%1\" in %2").arg(caption, within)));
    QCOMPARE(l->statusTip(), tip);
}

void TestFormCTips::toolTipsEmpty_data()
{
    QTest::addColumn<QString>("page");
    // The object names run one below the page numbers in the row tags: page_5 is page 6, page_8
    // page 9, page_11 page 12.
    QTest::newRow("Bode plot generator") << "page_5";
    QTest::newRow("PWM power") << "page_8";
    QTest::newRow("PWM filter") << "page_11";
}

void TestFormCTips::toolTipsEmpty()
{
    QFETCH(QString, page);
    // A missing page fails the row before findChildren is called on null.
    auto *p = get<QWidget>(page);
    QVERIFY(p);
    // findChildren is recursive, so widgets inside group boxes and stacked sheets are included,
    // hidden ones too. The failure message is the widget's object name, which is empty for an
    // unnamed widget.
    for (QWidget *w : p->findChildren<QWidget *>())
        QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
}

// QTEST_MAIN creates the application object before the test object and runs the slots. Because the
// Q_OBJECT class is declared in this source file, the moc output must be included below.
QTEST_MAIN(TestFormCTips)
#include "tst_form_c_tips.moc"
