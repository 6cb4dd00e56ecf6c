// The PWM control wizard around its three pages: set-up, the topology description and
// pictures, and the validation of step 2.
#include "app/mainwindow.h"

#include "pwmcontrol/scontopology.h"
#include "pwmcontrol/sconvalidate.h"
#include "pwmpower/powerport.h"
#include "schematic/labeldialogs.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <qcustomplot.h>

#include <QEvent>
#include <QIcon>
#include <QPixmap>

#include <functional>

namespace {

// Runs `fit` whenever the watched widget's size changes: a new font, a page laid out anew or a
// window resized.
class OnResize : public QObject
{
public:
    // Parented to the watched widget, so it is deleted with it; the object name is what SConIcons
    // looks for before adding a second filter to the same button.
    OnResize(QWidget *watched, std::function<void()> fit) : QObject(watched), fit(std::move(fit))
    {
        setObjectName(QStringLiteral("onResize"));
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) fit();
        // Returning false passes the resize on to the widget itself: the filter only watches and
        // never consumes the event.
        return false;
    }

private:
    std::function<void()> fit;
};

// The gain axis carries one sub-tick between its labelled ticks.
class OneSubTickTicker : public QCPAxisTicker
{
protected:
    // One sub-tick between every pair of labelled ticks, whatever tick step the base ticker picks
    // for the gain span.
    int getSubTickCount(double) override { return 1; }
};

// All three colour groups are set, so a disabled field shows the given colour instead of the
// style's own disabled text colour; SConValidate relies on this to grey the fixed fields.
void setTextColour(QLineEdit *edit, const QColor &colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    palette.setColor(QPalette::Disabled, QPalette::Text, colour);
    edit->setPalette(palette);
}

} // namespace

// Copies the members into the value strings by index. This table and the one in sconValue must
// list the members in the same order, the order the scon value indices follow.
scon::ValueStrings MainWindow::sconValues() const
{
    scon::ValueStrings s;
    const QString *members[scon::ValueCount] = {
        &SConRint, &SConCint, &SConVref, &SConVbias, &SConRbias, &SConRin,  &SConRf,
        &SConRnf,  &SConCnf,  &SConRdf,  &SConCdf,   &SConRdin,  &SConRdif, &SConCdif,
        &SConRbh,  &SConRbl,  &SConRs,   &SConRv,    &SConCv};
    for (int i = 0; i < scon::ValueCount; ++i)
        s[i] = *members[i];
    return s;
}

// Gives the member behind a scon value index so it can be written, or null for an index outside
// 0..ValueCount-1, such as -1 or ValueCount itself.
QString *MainWindow::sconValue(int value)
{
    QString *members[scon::ValueCount] = {&SConRint, &SConCint, &SConVref, &SConVbias, &SConRbias,
                                          &SConRin,  &SConRf,   &SConRnf,  &SConCnf,   &SConRdf,
                                          &SConCdf,  &SConRdin, &SConRdif, &SConCdif,  &SConRbh,
                                          &SConRbl,  &SConRs,   &SConRv,   &SConCv};
    return (value >= 0 && value < scon::ValueCount) ? members[value] : nullptr;
}

// Parses each of the eight step-2 fields against its range. A field that fails gets turned red and
// gets one problem text, chosen in this order: a word, unreadable text, the open value, then the
// range. The two output fields take their names from the caption labels, so they follow whatever
// SConValidate last wrote there.
scon::Fields MainWindow::readSConFields()
{
    using eng::Range;
    const struct
    {
        QLineEdit *edit;
        QString name;
        Range range;
    } fields[scon::FieldCount] = {
        {ui->SConFreq, QStringLiteral("F_signal"), Range::NonNegative},
        {ui->SConFsw, QStringLiteral("F_switch"), Range::Positive},
        {ui->SConVs, QStringLiteral("Vs"), Range::Positive},
        {ui->SConVcc, QStringLiteral("Vcc"), Range::Positive},
        {ui->SConVinMax, QStringLiteral("V_in Max"), Range::Any},
        {ui->SConVinMin, QStringLiteral("V_in Min"), Range::Any},
        {ui->SConVoutMax, ui->SConMaxLabel->text(), Range::Any},
        {ui->SConVoutMin, ui->SConMinLabel->text(), Range::Any}};
    scon::Fields out;
    for (int i = 0; i < scon::FieldCount; ++i) {
        const auto &f = fields[i];
        bool usable = true;
        out.value[i] = eng::parseLineEdit(f.edit, QStringLiteral("R"), f.range, &usable);
        // The words read as 0 ("nan") or as the open value, which no supply, frequency or
        // range of the loop can be.
        const QString word = eng::nonFigureWord(f.edit->text());
        const bool open = out.value[i] == infiniteValue;
        // A good field keeps its colour and an empty problem; out.value[i] holds whatever the
        // parse returned either way.
        if (usable && word.isEmpty() && !open) continue;
        eng::setFieldRed(f.edit);
        // The text is parsed again only to tell unreadable text from a number out of range. With
        // Range::Positive, an F_switch of 0 gives "F_switch must be above 0", while an F_signal of
        // -1 (NonNegative) gives "F_signal cannot be negative".
        bool readable = true;
        eng::parseFieldText(f.edit->text(), QStringLiteral("R"), &readable);
        if (!word.isEmpty())
            out.problem[i] = f.name + QStringLiteral(" is ") + word;
        else if (!readable)
            out.problem[i] = f.name + QStringLiteral(" cannot be read");
        else if (open)
            out.problem[i] = f.name + QStringLiteral(" is open");
        else if (f.range == Range::Positive)
            out.problem[i] = f.name + QStringLiteral(" must be above 0");
        else
            out.problem[i] = f.name + QStringLiteral(" cannot be negative");
    }
    return out;
}

// Every field is read again to judge this one. The label shows the typed text with a V unit only
// while that field has no problem. Any field other than FieldVs is taken as Vcc.
void MainWindow::showSConSupply(QCPItemText *label, int field)
{
    const QString text = (field == scon::FieldVs ? ui->SConVs : ui->SConVcc)->text();
    if (readSConFields().problem[field].isEmpty())
        schem::displayItemText(text, label, QStringLiteral("V"));
    else
        schem::displayNoResultItem(text, label);
}

// The buttons are checked in this order, so Current2 is also the answer when none of the four is
// checked.
scon::Topology MainWindow::sconTopology() const
{
    if (ui->V1button->isChecked()) return scon::Topology::Voltage1;
    if (ui->V2button->isChecked()) return scon::Topology::Voltage2;
    if (ui->I1button->isChecked()) return scon::Topology::Current1;
    return scon::Topology::Current2;
}

// The description is set first, and the item clicks are connected before the schematic is set up.
void MainWindow::setupSCon()
{
    SConDescription();
    QCustomPlot *sch = ui->SControlSch;
    sch->setInteractions(sch->interactions() | QCP::iSelectItems);
    connect(sch, &QCustomPlot::itemClick, this, &MainWindow::onSConItemClicked);
    setupSControlSch();
}

void MainWindow::setupSControlSch()
{
    QCustomPlot *sch = ui->SControlSch;
    sch->legend->setVisible(false);
    sch->xAxis->setVisible(false);
    sch->yAxis->setVisible(false);
    sch->xAxis->grid()->setVisible(false);
    sch->xAxis->grid()->setSubGridVisible(false);
    sch->yAxis->grid()->setVisible(false);
    // Item clicks reach onSConItemClicked whatever the selection flags say.
    sch->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);

    // The frequency axis is logarithmic with fixed decade labels from 1 to 100M, and 8 sub-ticks
    // per decade mark 2 to 9 times each decade.
    QCustomPlot *plot = ui->SConTcl;
    plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
    QSharedPointer<QCPAxisTickerText> decades(new QCPAxisTickerText);
    decades->setTicks({1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8},
                      {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"),
                       QStringLiteral("1k"), QStringLiteral("10k"), QStringLiteral("100k"),
                       QStringLiteral("1M"), QStringLiteral("10M"), QStringLiteral("100M")});
    decades->setSubTickCount(8);
    plot->xAxis->setTicker(decades);
    plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
    plot->xAxis->grid()->setSubGridVisible(true);
    plot->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new OneSubTickTicker));
    plot->yAxis->setLabel(QStringLiteral("Gain [dB]"));
    // Inserting row 0 moves the axis rect to row 1, so the title sits above the chart.
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(
        0, 0,
        new QCPTextElement(plot, QStringLiteral("Integrator Transfer Function - Closed Loop")));
    const QPen gridPen(QColor(128, 128, 128), 1, Qt::DotLine);
    plot->xAxis->grid()->setPen(gridPen);
    plot->xAxis->grid()->setSubGridPen(gridPen);
    plot->yAxis->grid()->setPen(gridPen);
    // The first view spans 1 Hz to 1 MHz, the same span calcSCon sets for each curve.
    plot->xAxis->setRange(1, 1e6);
}

// Marks the design modified and shows the text for the topology selected now.
void MainWindow::SConDescription()
{
    designModified = true;
    ui->SConDesc->setText(scon::topologyDescription(sconTopology()));
}

// The four pictures are loaded from Qt resource paths, then sized to the buttons at once.
void MainWindow::SConIcons()
{
    const struct
    {
        QPushButton *button;
        const char *path;
    } buttons[] = {{ui->V1button, ":/KestLinear/V1SI.png"},
                   {ui->V2button, ":/KestLinear/V2SI.png"},
                   {ui->I1button, ":/KestLinear/I1SI.png"},
                   {ui->I2button, ":/KestLinear/I2SI.png"}};
    for (const auto &b : buttons)
        b.button->setIcon(QIcon(QPixmap(QString::fromLatin1(b.path))));
    fitSConIcons();
    // The pictures follow the buttons' size whenever it changes, not only with the window's.
    if (!ui->V1button->findChild<QObject *>(QStringLiteral("onResize"), Qt::FindDirectChildrenOnly))
        new OnResize(ui->V1button, [this] { fitSConIcons(); });
}

void MainWindow::fitSConIcons()
{
    // V1button's size, less 20 px each way, sizes all four icons: a 120×100 button gives 100×80
    // icons.
    const QSize size = ui->V1button->size() - QSize(20, 20);
    for (QPushButton *button : {ui->V1button, ui->V2button, ui->I1button, ui->I2button})
        button->setIconSize(size);
}

void MainWindow::SConValidate()
{
    // Notes the inputs when the function returns, after the fixed Vcc or Fsw has been written into
    // its field.
    const RememberInputs remembered(SConInputs);
    designModified = true;
    QTextBrowser *notes = ui->SConNotes;
    notes->setTextColor(Qt::black);
    notes->clear();
    notes->setText(QStringLiteral("Notes:"));

    const pwm part = findSwitching(ui->ampSelectorSCon->currentText());
    scon::ValidateInput in;
    // The validation reads the current topologies first: a loop of current feedback is what
    // changes the meaning of the output fields.
    if (ui->I1button->isChecked())
        in.topology = scon::Topology::Current1;
    else if (ui->I2button->isChecked())
        in.topology = scon::Topology::Current2;
    else
        in.topology =
            ui->V2button->isChecked() ? scon::Topology::Voltage2 : scon::Topology::Voltage1;
    in.fullBridge = port<pwmpower::PowerPort>()->fullBridge();
    // The range captions first: the output fields are named by them.
    const scon::OutputCaptions captions = scon::outputCaptions(in.topology);
    ui->SConMaxLabel->setText(captions.maxLabel);
    ui->SConMinLabel->setText(captions.minLabel);
    // Captures `in` by reference and reads the fields anew on each call, so a second call sees
    // values written back in between.
    const auto check = [&] {
        const scon::Fields fields = readSConFields();
        in.fswHz = fields[scon::FieldFsw];
        in.fsigHz = fields[scon::FieldFsig];
        in.vs = fields[scon::FieldVs];
        in.vcc = fields[scon::FieldVcc];
        in.outMin = fields[scon::FieldOutMin];
        in.outMax = fields[scon::FieldOutMax];
        return scon::validate(in, part);
    };
    scon::ValidateResult r = check();
    // The units and the two notes beside the output fields come from this first result.
    ui->SConMaxUnit->setText(r.captions.unit);
    ui->SConMinUnit->setText(r.captions.unit);
    ui->SConOutLabel1->setText(r.captions.note1);
    ui->SConOutLabel2->setText(r.captions.note2);

    const struct
    {
        QLineEdit *edit;
        bool fixed;
        double value;
    } lockable[] = {{ui->SConVcc, r.vccFixed, r.vccFixedValue},
                    {ui->SConFsw, r.fswFixed, r.fswFixedValue}};
    bool rewritten = false;
    // A field the part fixes is overwritten with the fixed value, disabled and greyed. Any other
    // field is enabled and shown in black again.
    for (const auto &f : lockable) {
        if (f.fixed) {
            const QString was = f.edit->text();
            setEngLineEdit(f.value, f.edit, QString());
            // Set only when the formatted value differs from the text the field held. A field
            // already showing the fixed value leaves it false, and the second check is skipped.
            rewritten = rewritten || f.edit->text() != was;
            f.edit->setEnabled(false);
            setTextColour(f.edit, Qt::gray);
        } else {
            f.edit->setEnabled(true);
            setTextColour(f.edit, Qt::black);
        }
    }
    // The notes are those of the fields as they now stand: a value the part fixes replaces what
    // was typed there, as a design file that holds it is read.
    if (rewritten) {
        r = check();
        // check() reads the fields again and may turn them red, so the fixed ones are greyed once
        // more after it.
        for (const auto &f : lockable)
            if (f.fixed) setTextColour(f.edit, Qt::gray);
    }

    for (const scon::Note &note : r.notes) {
        notes->setTextColor(note.red ? QColor(Qt::red) : QColor(Qt::black));
        notes->append(note.text);
    }
    // A fixed Vcc or Fsw has just been written over whatever the field held.
    const scon::Fields checked = readSConFields();
    // Each field problem follows the validation's own notes as a red line marked with !!!.
    notes->setTextColor(Qt::red);
    for (const QString &problem : checked.problem)
        if (!problem.isEmpty()) notes->append(QStringLiteral("!!! %1 !!!").arg(problem));
}
