// Every input of every page that computes as it is edited, in one table: changed and left as
// the user leaves it (Return, a click, a choice), it changes a figure the page shows; a field
// left as it was recomputes nothing. A separate check keeps the table whole: every input the
// window binds is a row of it, so a new field cannot go untested.
#include "app/window.h"
#include "soa/soapage.h"
#include "stability/stabilitypage.h"
#include "mainwindowtestaccess.h"
#include "threephasepagetestaccess.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QSet>
#include <QSpinBox>
#include <QTableView>
#include <QTextBrowser>
#include <QTest>
#include <qcustomplot.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// What a plot shows: its curves, texts, axes and legend, as text.
QString plotPrint(QCustomPlot *plot)
{
    QStringList parts;
    for (int i = 0; i < plot->graphCount(); ++i) {
        const QCPGraph *g = plot->graph(i);
        double sum = 0;
        for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it) {
            if (std::isfinite(it->key)) sum += it->key;
            if (std::isfinite(it->value)) sum += it->value * 1.37;
        }
        parts << QStringLiteral("%1:%2:%3:%4")
                     .arg(g->name())
                     .arg(g->dataCount())
                     .arg(sum, 0, 'g', 12)
                     .arg(g->visible());
    }
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto *text = qobject_cast<QCPItemText *>(plot->item(i)))
            parts << text->text() + text->color().name();
        else if (auto *line = qobject_cast<QCPItemLine *>(plot->item(i)))
            parts << line->pen().color().name();
    }
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->yAxis2})
        parts << QString::number(axis->range().lower, 'g', 8) +
                     QString::number(axis->range().upper, 'g', 8) + axis->label();
    parts << QString::number(plot->legend->visible());
    return parts.join(QLatin1Char('|'));
}

// The rows a table shows, and the order it shows them in.
QString tablePrint(QTableView *view)
{
    QStringList rows;
    const QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (view->isRowHidden(r)) continue;
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString() +
                         model->index(r, c).data(Qt::BackgroundRole).toString();
        rows << cells.join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char('\n'));
}

// What a figure shows, whatever kind of widget shows it.
QString shown(QWidget *figure)
{
    if (auto *plot = qobject_cast<QCustomPlot *>(figure)) return plotPrint(plot);
    if (auto *table = qobject_cast<QTableView *>(figure)) return tablePrint(table);
    if (auto *text = qobject_cast<QTextEdit *>(figure)) return text->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(figure))
        return label->text() + label->palette().color(QPalette::WindowText).name();
    if (auto *button = qobject_cast<QAbstractButton *>(figure))
        return QStringLiteral("%1%2").arg(button->isChecked()).arg(button->isEnabled());
    if (auto *edit = qobject_cast<QLineEdit *>(figure))
        return edit->text() + edit->palette().color(QPalette::Text).name() +
               QString::number(edit->isEnabled());
    return QString();
}

// Every figure of a page by name, to say what a change did change when it missed its figure.
QHash<QString, QString> pagePrint(QWidget *page)
{
    QHash<QString, QString> figures;
    for (QWidget *figure : page->findChildren<QWidget *>()) {
        if (!figure->objectName().isEmpty()) figures.insert(figure->objectName(), shown(figure));
    }
    return figures;
}

QStringList differences(const QHash<QString, QString> &a, const QHash<QString, QString> &b)
{
    QStringList names;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        if (!it.value().isEmpty() && b.value(it.key()) != it.value()) names << it.key();
    }
    names.sort();
    return names;
}

void change(QWidget *input, const QString &value)
{
    QVERIFY2(windowtest::changeAsUser(input, value),
             qPrintable(input->objectName() + " takes no " + value));
}

// Steps "name=value" that bring a page to where an input counts (its mode, its box checked).
void prepare(QWidget *window, const QStringList &steps)
{
    for (const QString &step : steps) {
        const int equals = step.indexOf(QLatin1Char('='));
        auto *input = window->findChild<QWidget *>(step.left(equals));
        QVERIFY2(input, qPrintable(step));
        change(input, step.mid(equals + 1));
    }
}

struct Row
{
    const char *name;
    int page;
    const char *input;
    const char *value;  // typed, chosen by text or set; a button is clicked
    const char *figure; // a figure the change must change
    QStringList before; // "input=value" steps that make the input count
    // What the steps cannot set: a value the page keeps outside its fields.
    std::function<void(Window &)> setup = nullptr;
};

// Supplies that are not mirror images, so that a bridge's slave supplies differ by choice.
void unequalSupplies(Window &w)
{
    w.findChild<SOAPage *>()->SOAVs_pos = QStringLiteral("60");
    w.findChild<SOAPage *>()->SOAVs_neg = QStringLiteral("-10");
    w.findChild<SOAPage *>()->refreshSOA();
}

// The DC motor signal, which the signal dialog chooses.
void motorSignal(Window &w)
{
    w.findChild<SOAPage *>()->SignalType = 3;
}

// The upper graph shows phase A's voltage, or its duty cycle when the DC box is checked.
void phaseVoltageGraph(Window &w)
{
    threePhase(w)->P3graphables[0] = QStringLiteral("V1");
    threePhase(w)->refreshP3();
}

// clang-format off
const QVector<Row> &table()
{
    static const QVector<Row> rows = {
        // Linear selector (page 1): the table of parts that meet the requirements.
        {"LPS current", 1, "LPScurrent", "5", "selectorTable", {}},
        {"LPS Vpp", 1, "LPSVpp", "150", "selectorTable", {}},
        {"LPS frequency", 1, "LPSFreq", "300k", "selectorTable", {"LPSVpp=20"}},
        // The selector writes the field it does not read with the converted value: a button
        // changes which field is read, and the table stays.
        {"LPS slew rate button", 1, "LPSSRButton", "", "LPSSR", {}},
        {"LPS frequency button", 1, "LPSFreqButton", "", "LPSFreq", {"LPSSRButton="}},
        {"LPS slew rate", 1, "LPSSR", "100", "selectorTable", {"LPSSRButton="}},
        {"LPS bridge", 1, "LPSBridgeCheckBox", "", "selectorTable", {"LPSVpp=300"}},
        {"LPS parallel", 1, "LPSParallelCheckBox", "", "selectorTable", {"LPScurrent=30"}},
        {"LPS amplifiers", 1, "LPSNumAmps", "8", "selectorTable", {"LPScurrent=40", "LPSParallelCheckBox="}},
        {"LPS relax", 1, "LPSRelax", "50", "selectorTable", {"LPScurrent=5"}},
        // PWM selector (page 8).
        {"SPS current", 8, "SPScurrent", "20", "pwmTable", {}},
        {"SPS voltage", 8, "SPSvoltage", "200", "pwmTable", {}},
        {"SPS frequency", 8, "SPSfrequency", "400k", "pwmTable", {}},
        {"SPS parallel", 8, "SPSparallelCheckBox", "", "pwmTable", {"SPScurrent=40"}},
        {"SPS amplifiers", 8, "SPSnumAmps", "4", "pwmTable", {"SPScurrent=40", "SPSparallelCheckBox="}},
        {"SPS relax", 8, "SPSrelax", "50", "pwmTable", {"SPScurrent=20"}},
        // Heatsink selector (page 7): the table, and the flow plot of the chosen heatsink.
        {"HS package", 7, "HSpackage", "#3", "HStable", {"HSchoosePackage="}},
        {"HS by part", 7, "HSchoosePart", "", "HStable", {"HSchoosePart=", "HSpart=#3", "HSchoosePackage="}},
        {"HS part", 7, "HSpart", "LX30A", "HStable", {"HSchoosePart="}},
        {"HS by package", 7, "HSchoosePackage", "", "HStable", {"HSchoosePart=", "HSpart=LX30A"}},
        {"HS rtheta", 7, "HSrtheta", "2", "HStable", {}},
        {"HS English", 7, "HSenglish", "", "HStable", {"HSmetric="}},
        {"HS constraints", 7, "HSconstCheckBox", "", "HStable", {"HSconstCheckBox=", "HSH=1", "HSconstCheckBox="}},
        {"HS height", 7, "HSH", "1", "HStable", {"HSconstCheckBox="}},
        {"HS length", 7, "HSL", "2", "HStable", {"HSconstCheckBox="}},
        {"HS width", 7, "HSW", "2", "HStable", {"HSconstCheckBox="}},
        {"HS weight", 7, "HSWeight", "1", "HStable", {"HSconstCheckBox="}},
        {"HS relax", 7, "HSrelax", "60", "HStable", {"HSrtheta=2"}},
        {"HS forced flow", 7, "HSfluidCheckBox", "", "HStable", {}},
        {"HS fan round", 7, "HSfanCirc", "", "HSvolumeFlow", {"HSfluidCheckBox=", "HSfanRect="}},
        {"HS fan rectangular", 7, "HSfanRect", "", "HSvolumeFlow", {"HSfluidCheckBox="}},
        {"HS fan diameter", 7, "HSfanDia", "5", "HSvolumeFlow", {"HSfluidCheckBox="}},
        {"HS fan x", 7, "HSfanX", "5", "HSvolumeFlow", {"HSfluidCheckBox=", "HSfanRect="}},
        {"HS fan y", 7, "HSfanY", "5", "HSvolumeFlow", {"HSfluidCheckBox=", "HSfanRect="}},
        // SOA (page 2).
        {"SOA part", 2, "AmpSelecterSOA", "LX26", "PdAmpAvg", {}},
        {"SOA load type", 2, "loadTypeBox", "DC Motor", "SOAsch", {}},
        {"SOA series", 2, "SOA_series", "", "PdAmpAvg", {"SOA_parallel=", "SOA_Cload=1u"}},
        {"SOA parallel", 2, "SOA_parallel", "", "PdAmpAvg", {"SOA_Cload=1u"}},
        {"SOA R load", 2, "SOA_Rload", "20", "PdAmpAvg", {}},
        {"SOA L load", 2, "SOA_Lload", "1m", "currentViewer", {}},
        {"SOA C load", 2, "SOA_Cload", "1u", "PdLoad", {}},
        {"SOA motor mode", 2, "MotorBox", "Stall", "PdAmpAvg", {"loadTypeBox=DC Motor"}, motorSignal},
        {"SOA motor VDC", 2, "MotorVDC", "20", "PdAmpAvg", {"loadTypeBox=DC Motor"}, motorSignal},
        {"SOA motor I", 2, "MotorI", "2", "PdAmpAvg", {"loadTypeBox=DC Motor"}, motorSignal},
        // A running motor draws its nominal current at V_DC: the coil and the EMF shape the
        // waveforms only when it stalls or reverses.
        {"SOA motor ESR", 2, "MotorESR", "5", "currentViewer", {"loadTypeBox=DC Motor", "MotorBox=Stall"}, motorSignal},
        {"SOA motor EMF", 2, "MotorEMF", "5", "voltageViewer", {"loadTypeBox=DC Motor", "MotorBox=Reversal"}, motorSignal},
        {"SOA R_CL", 2, "R_CL", "0.5", "SOA", {}},
        {"SOA range", 2, "RangeBox", "40", "SOA", {"R_CL=0.5"}},
        {"SOA foldover", 2, "FOcheckBox", "", "SOA", {"R_CL=0.5", "FOcheckBox=", "R_FO=1k"}},
        {"SOA R_FO", 2, "R_FO", "1k", "SOA", {"R_CL=0.5", "FOcheckBox="}},
        {"SOA ambient", 2, "tempA", "60", "TempJ", {}},
        {"SOA heatsink", 2, "heatsink", "3", "TempJ", {}},
        {"SOA compound", 2, "ThermalCompound", "1", "TempJ", {}},
        {"SOA custom temperature", 2, "custTempCheckBox", "", "SOA", {}},
        {"SOA custom temperature line", 2, "custTempLine", "75", "SOA", {"custTempCheckBox="}},
        {"SOA bridge", 2, "BridgeCheckBox", "", "PdAmpAvg", {}},
        {"SOA bridge supplies", 2, "BridgeUnipolarSuppliesButton", "", "SOAsch", {"BridgeCheckBox="}, unequalSupplies},
        {"SOA bridge same supplies", 2, "BridgeSameSuppliesButton", "", "SOAsch", {"BridgeCheckBox=", "BridgeUnipolarSuppliesButton="}, unequalSupplies},
        {"SOA parallel amplifiers", 2, "ParallelCheckBox", "", "PdAmpAvg", {"ParallelCheckBox=", "NumParallel=3"}},
        {"SOA amplifier count", 2, "NumParallel", "3", "PdAmpAvg", {"ParallelCheckBox="}},
        {"SOA swing", 2, "VswingCheckBox", "", "SOA", {}},
        {"SOA log axes", 2, "LogCheckBox", "", "SOA", {}},
        {"SOA display after", 2, "SOAdisplayAfter", "3", "currentViewer", {"SOA_Cload=1u"}},
        {"SOA display cycles", 2, "SOAdisplayCycles", "4", "voltageViewer", {}},
        // Stability (page 4), and its calculators.
        {"stab part", 4, "AmpSelectorStab", "LX26", "GainPlot", {}},
        {"stab inverting", 4, "StabInv", "", "StabSch", {"StabNon="}},
        {"stab non-inverting", 4, "StabNon", "", "StabSch", {}},
        {"stab inductive load", 4, "LloadButton", "", "GainPlot", {}},
        {"stab capacitive load", 4, "CloadButton", "", "GainPlot", {"LloadButton="}},
        {"stab composite", 4, "compositeCheckBox", "", "GainPlot", {}},
        {"stab phase legend", 4, "HidePhaseLegend", "", "PhasePlot", {}},
        {"stab host", 4, "hostSelector", "OP37", "GainPlot", {"compositeCheckBox="}},
        {"stab host AOL", 4, "hostAOL", "90", "GainPlot", {"compositeCheckBox=", "hostSelector=OP37"}},
        {"stab host pole 1", 4, "hostPole1", "100", "GainPlot", {"compositeCheckBox=", "hostSelector=OP37"}},
        {"stab host pole 2", 4, "hostPole2", "1M", "GainPlot", {"compositeCheckBox=", "hostSelector=OP37"}},
        {"stab host pole 3", 4, "hostPole3", "2M", "GainPlot", {"compositeCheckBox=", "hostSelector=OP37"}},
        {"RC pole R1", 4, "RCPCR1", "2k", "RCPCC1", {}},
        {"RC pole F1", 4, "RCPCF1", "2k", "RCPCC1", {}},
        {"RC pole R2", 4, "RCPCR2", "2k", "RCPCF2", {}},
        {"RC pole C2", 4, "RCPCC2", "2n", "RCPCF2", {}},
        {"RC pole F3", 4, "RCPCF3", "2k", "RCPCR3", {}},
        {"RC pole C3", 4, "RCPCC3", "2n", "RCPCR3", {}},
        {"R_ISO R", 4, "R_ISO_R", "5", "R_ISO_P", {}},
        {"R_ISO I", 4, "R_ISO_I", "3", "R_ISO_P", {"R_ISO_R=5"}},
        // Howland current pump (page 5).
        {"pump part", 5, "IHCPampSelector", "LX30A", "IHCPbode", {}},
        {"pump max I", 5, "IHCPmaxIout", "3", "IHCPschematic", {}},
        {"pump min I", 5, "IHCPminIout", "-3", "IHCPschematic", {}},
        // The transconductance is the target of "Auto": a refused target's note goes with the next
        // refresh.
        {"pump transconductance", 5, "IHCPtrans", "0.5", "IHCPnotes", {"IHCPtrans=x", "IHCPauto="}},
        {"pump inverting", 5, "IHCPInvButton", "", "IHCPschematic", {"IHCPNonButton="}},
        // PWM filter design (page 12): the ladder, and the matching network.
        {"filter part", 12, "ampSelectorFilter", "NV24", "FBbutton", {}},
        {"filter Vs", 12, "filterVs", "40", "filterVripActual", {}},
        {"filter Fsw", 12, "filterFsw", "300k", "filterOrder", {}},
        {"filter Fcut", 12, "filterFcut", "30k", "filterOrder", {}},
        {"filter ripple", 12, "filterVrip", "0.2", "filterOrder", {}},
        {"filter R_L", 12, "filterR_L", "4", "filterPlot", {}},
        {"filter order", 12, "filterOrderActual", "3", "attenuationPlot", {}},
        {"filter full bridge", 12, "FBbutton", "", "SIbutton", {"ampSelectorFilter=NV24"}},
        {"filter half bridge", 12, "HBbutton", "", "SIbutton", {"ampSelectorFilter=NV24", "FBbutton="}},
        {"filter dual capacitor", 12, "DCbutton", "", "filterPlot", {"ampSelectorFilter=NV24", "FBbutton="}},
        {"filter split inductor", 12, "SIbutton", "", "filterPlot", {"ampSelectorFilter=NV24", "FBbutton="}},
        {"filter single-ended", 12, "SEbutton", "", "filterPlot", {"ampSelectorFilter=NV24", "FBbutton=", "SIbutton="}},
        {"filter percent", 12, "percentAttenuation", "", "attenuationPlot", {}},
        {"filter dB", 12, "dbAttenuation", "", "attenuationPlot", {"percentAttenuation="}},
        // The matching network's sheet, turned to as its user does; its schematic is the load's.
        {"matching R load", 12, "filterRload", "8", "filterCm", {"MNbutton=", "filterLload=2m"}},
        {"matching C load", 12, "filterCload", "2u", "filterLm", {"MNbutton=", "filterLoadIsC="}},
        {"matching L load", 12, "filterLload", "2m", "filterCm", {"MNbutton="}},
        {"matching load is L", 12, "filterLoadIsL", "", "filterPlot", {"MNbutton=", "filterLoadIsC="}},
        {"matching load is C", 12, "filterLoadIsC", "", "filterPlot", {"MNbutton="}},
        // PWM power (page 9).
        {"power part", 9, "ampSelectorPower", "NV24", "PiqVs", {}},
        {"power Vs", 9, "VsPWM", "40", "PiqVs", {}},
        {"power Fsw", 9, "FsPWM", "300k", "IripplePower", {}},
        {"power Fsig", 9, "FsigPWM", "5k", "FilterFreq", {}},
        {"power signal type", 9, "SigTypePWM", "#1", "PoutPower", {}},
        {"power max out", 9, "PWMOut", "20", "PoutPower", {}},
        {"power min out", 9, "PWMOutMin", "-10", "PtopPower", {}},
        {"power plot", 9, "yVariable", "#1", "FilterFreq", {}},
        {"power Fmin", 9, "Fmin", "100", "FilterFreq", {}},
        {"power Fmax", 9, "Fmax", "50k", "FilterFreq", {}},
        {"power order", 9, "PWMfilterOrder", "3", "FullFilter", {}},
        {"power full bridge", 9, "FBPower", "", "PtopPower", {"ampSelectorPower=NV24"}},
        {"power half bridge", 9, "HBPower", "", "PtopPower", {"ampSelectorPower=NV24", "FBPower="}},
        {"power dual capacitor", 9, "DCpower", "", "FullFilter", {"ampSelectorPower=NV24", "FBPower="}},
        {"power split inductor", 9, "SIpower", "", "FullFilter", {"ampSelectorPower=NV24", "FBPower="}},
        {"power single-ended", 9, "SEpower", "", "FullFilter", {"ampSelectorPower=NV24", "FBPower=", "SIpower="}},
        {"power ambient", 9, "tempAPower", "60", "tempJPower", {}},
        {"power heatsink", 9, "heatsinkPower", "3", "tempJPower", {}},
        {"power compound", 9, "ThermalCompoundPower", "2", "tempJPower", {}},
        // PWM control wizard, step 2 (page 14): the fields are checked as they are left; the loop
        // is computed by the steps' buttons. Step 3 (page 15) redraws its schematic.
        {"control part", 14, "ampSelectorSCon", "NV24", "SConNotes", {}},
        {"control max in", 14, "SConVinMax", "x", "SConNotes", {}},
        {"control min in", 14, "SConVinMin", "x", "SConNotes", {}},
        {"control frequency", 14, "SConFreq", "x", "SConNotes", {}},
        {"control Vs", 14, "SConVs", "x", "SConNotes", {}},
        {"control Vcc", 14, "SConVcc", "x", "SConNotes", {}},
        {"control Fsw", 14, "SConFsw", "x", "SConNotes", {}},
        {"control max out", 14, "SConVoutMax", "x", "SConNotes", {}},
        {"control min out", 14, "SConVoutMin", "x", "SConNotes", {}},
        {"control blocks", 15, "SConHideBlocks", "", "SControlSch", {}},
        // Three-phase motor drive (page 10).
        {"3-phase part", 10, "P3ampSelector", "NV335", "P3Tjunction", {}},
        {"3-phase Vs", 10, "P3Vs", "40", "P3loadPower", {}},
        {"3-phase Vcc", 10, "P3Vcc", "12", "P3VccPower", {}},
        {"3-phase Fsw", 10, "P3Fsw", "5", "P3switchingPower", {}},
        {"3-phase commutation", 10, "P3commType", "Trapezoidal", "P3loadPower", {}},
        {"3-phase ambient", 10, "P3Tambient", "60", "P3Tjunction", {}},
        {"3-phase heatsink", 10, "P3heatsink", "3", "P3Tjunction", {}},
        {"3-phase interface", 10, "P3TIM", "2", "P3Tjunction", {}},
        {"3-phase diode", 10, "P3removeDiode", "", "P3diodePower", {}},
        {"3-phase switching", 10, "P3removeSwitching", "", "P3switchingPower", {}},
        {"3-phase start", 10, "P3startTime", "50m", "P3RMScurrent", {}},
        {"3-phase end", 10, "P3endTime", "40m", "P3loadPower", {}},
        {"3-phase DC", 10, "P3dispDC", "", "P3graph0", {}, phaseVoltageGraph},
    };
    return rows;
}
// clang-format on

// What a user changes on the form: a field, a list, a spin box, a check box, a radio button or
// a checkable group box (the line edit inside a list or a spin box is part of that input).
bool isUserInput(const QWidget *widget)
{
    if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")) return false;
    if (auto *edit = qobject_cast<const QLineEdit *>(widget)) return !edit->isReadOnly();
    if (qobject_cast<const QComboBox *>(widget) || qobject_cast<const QSpinBox *>(widget))
        return true;
    if (auto *box = qobject_cast<const QGroupBox *>(widget)) return box->isCheckable();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) return button->isCheckable();
    return false;
}

} // namespace

class TestPageInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyInputRecomputes_data();
    void everyInputRecomputes();
    void everyBoundInputIsARow();
    void everyFormInputIsBound();
    void noListedInputHasASlotByName();
    void changedBackRecomputes();
    void stabilityComputesTheButtonsItShows();

private:
    std::unique_ptr<Window> w;
    Ui_MainWindow *ui = nullptr;
};

void TestPageInputs::initTestCase()
{
    windowtest::failOnUnboundSlots();
}

void TestPageInputs::init()
{
    w = makeMainWindow();
    ui = w->ui;
    w->resize(1366, 720);
    w->show();
    QApplication::setActiveWindow(w.get());
    windowtest::settle();
}

void TestPageInputs::cleanup()
{
    w.reset();
}

void TestPageInputs::everyInputRecomputes_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row");
    for (int i = 0; i < table().size(); ++i) {
        const Row &r = table().at(i);
        QTest::newRow(r.name) << r.page << QString::fromLatin1(r.input)
                              << QString::fromLatin1(r.value) << QString::fromLatin1(r.figure)
                              << r.before << i;
    }
}

void TestPageInputs::everyInputRecomputes()
{
    QFETCH(int, page);
    QFETCH(QString, input);
    QFETCH(QString, value);
    QFETCH(QString, figure);
    QFETCH(QStringList, before);
    QFETCH(int, row);

    ui->Page->setCurrentIndex(page);
    windowtest::settle();
    if (table().at(row).setup) table().at(row).setup(*w);
    prepare(w.get(), before);
    auto *in = w->findChild<QWidget *>(input);
    auto *out = w->findChild<QWidget *>(figure);
    QVERIFY(in && out);
    const QString was = shown(out);
    const QHash<QString, QString> pageWas = pagePrint(ui->Page->currentWidget());

    w->designModified = false;
    const int runs = motorHooks(w).P3computations();
    change(in, value);
    windowtest::settle();
    const QString now = shown(out);
    const QStringList changed = differences(pageWas, pagePrint(ui->Page->currentWidget()));
    QVERIFY2(now != was, qPrintable(input + " changed nothing in " + figure + "; it changed " +
                                    changed.join(QLatin1Char(' '))));
    if (page == 10 && input != QLatin1String("P3dispDC"))
        QCOMPARE(motorHooks(w).P3computations(), runs + 1);

    // Left again as it is: nothing to recompute.
    auto *edit = qobject_cast<QLineEdit *>(in);
    if (!edit) return;
    w->designModified = false;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    ui->Page->setFocus(); // a click elsewhere
    QVERIFY2(!w->designModified, qPrintable(input + " left unchanged recomputed"));
    if (page == 10) QCOMPARE(motorHooks(w).P3computations(), runs + 1);
    QCOMPARE(shown(out), now);
}

void TestPageInputs::everyBoundInputIsARow()
{
    // An input bound in one of the page lists and missing from the table, or a row whose input
    // no list binds, fails here.
    QStringList bound;
    for (const InputGroup *group : hooks(w).pageInputGroups()) {
        for (const QWidget *input : group->inputs())
            bound << input->objectName();
    }
    QStringList rows;
    for (const Row &r : table())
        rows << QString::fromLatin1(r.input);
    bound.sort();
    rows.sort();
    QCOMPARE(bound, rows);
}

void TestPageInputs::everyFormInputIsBound()
{
    // An input on a computing page that no list binds recomputes nothing when the user changes
    // it. Only these may be left so: the PWM power page's parasitics and the pump's tolerance,
    // which a button reads, and the radio buttons whose partner's handler answers for them.
    const auto pageOf = [this](const QWidget *widget) {
        while (widget && widget->parentWidget() &&
               ui->Page->indexOf(const_cast<QWidget *>(widget)) < 0)
            widget = widget->parentWidget();
        return widget ? ui->Page->indexOf(const_cast<QWidget *>(widget)) : -1;
    };
    QSet<const QWidget *> bound;
    QSet<int> computingPages;
    for (const InputGroup *group : hooks(w).pageInputGroups()) {
        for (const QWidget *input : group->inputs()) {
            bound.insert(input);
            computingPages.insert(pageOf(input));
        }
    }
    QStringList loose;
    for (const QWidget *input : ui->Page->findChildren<QWidget *>()) {
        if (isUserInput(input) && computingPages.contains(pageOf(input)) && !bound.contains(input))
            loose << input->objectName();
    }
    loose.sort();
    const QStringList expected{"EESLB",         "EESLC",   "EESRB", "EESRC", "HSmetric",
                               "IHCPNonButton", "IHCPtol", "LEPCB", "LEPCC", "LESRB",
                               "LESRC",         "PESLB",   "PESLC", "PESRB", "PESRC"};
    QVERIFY2(loose == expected, qPrintable("left unbound: " + loose.join(' ')));
}

void TestPageInputs::noListedInputHasASlotByName()
{
    // The form binds a slot named after an input (on_<input>_<signal>) by itself: beside the
    // input's entry in its list, it would answer the same edit a second time.
    QStringList twice;
    const QMetaObject *meta = w->metaObject();
    for (const InputGroup *group : hooks(w).pageInputGroups()) {
        for (const QWidget *input : group->inputs()) {
            const QByteArray prefix = "on_" + input->objectName().toLatin1() + '_';
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                if (meta->method(i).name().startsWith(prefix))
                    twice << QString::fromLatin1(meta->method(i).name());
            }
        }
    }
    QVERIFY2(twice.isEmpty(), qPrintable("bound by name as well: " + twice.join(' ')));
}

void TestPageInputs::changedBackRecomputes()
{
    // A value changed, and then changed back to what the figures were computed from before an
    // example wrote another: the figures follow the field, not the value it had before.
    ui->Page->setCurrentIndex(10);
    const QString tim = ui->P3TIM->text();
    const QString tj = ui->P3Tjunction->text();
    ui->P3TIM->setText(QStringLiteral("3"));
    threePhase(w)->refreshP3();
    QVERIFY(ui->P3Tjunction->text() != tj);
    change(ui->P3TIM, tim);
    QCOMPARE(ui->P3Tjunction->text(), tj);
    for (int i = 0; i < ui->P3outputTabs->count(); ++i) {
        if (ui->P3outputTabs->widget(i)->isAncestorOf(ui->P3TIM))
            ui->P3outputTabs->setCurrentIndex(i);
    }
    windowtest::saveShot(*w, QStringLiteral("three-phase interface changed back"));
}

void TestPageInputs::stabilityComputesTheButtonsItShows()
{
    // A part that drives capacitive loads only, chosen with the inductive load checked: the
    // page checks the capacitive load, and the Bode plot is that of the load it checks.
    ui->Page->setCurrentIndex(4);
    change(ui->LloadButton, QString());
    QVERIFY(ui->LloadButton->isChecked());
    change(ui->AmpSelectorStab, QStringLiteral("KW314"));
    QVERIFY(ui->CloadButton->isChecked());
    QCOMPARE(ui->GainPlot->graph(0)->name(), QStringLiteral("Open Loop Gain w/ C_LOAD"));
    const QString shownPlot = plotPrint(ui->GainPlot);
    const QString closure = ui->Fclosure->text();
    w->findChild<StabilityPage *>()->refreshStab();
    QCOMPARE(plotPrint(ui->GainPlot), shownPlot);
    QCOMPARE(ui->Fclosure->text(), closure);
}

QTEST_MAIN(TestPageInputs)
#include "tst_page_inputs.moc"
