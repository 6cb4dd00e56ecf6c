// The PWM control wizard around its three pages: set-up, the topology description and
// pictures, the validation of step 2, the steps' buttons, the import from the PWM power page,
// design files and worked examples.
#include "pwmcontrol/sconpage.h"

#include "catalog/partlists.h"
#include "designfile/designmembers.h"
#include "examples/exampletable.h"
#include "layout/plotkeeper.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "pwmcontrol/scontopology.h"
#include "pwmcontrol/sconvalidate.h"
#include "schematic/primitives.h"
#include "pwmpower/filterdesign.h"
#include "pwmpower/powerport.h"
#include "pwmpower/pwmaction.h"
#include "schematic/labeldialogs.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>

#include <functional>
#include <optional>
#include <utility>

// Runs `fit` whenever the watched widget's size changes: a new font, a page laid out anew or a
// window resized.
class SConPage::OnResize : public QObject
{
public:
    OnResize(QWidget *watched, QObject *owner, std::function<void()> fit)
        : QObject(owner), fit(std::move(fit))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) fit();
        return false;
    }

private:
    std::function<void()> fit;
};

namespace {

// The gain axis carries one sub-tick between its labelled ticks.
class OneSubTickTicker : public QCPAxisTicker
{
protected:
    int getSubTickCount(double) override { return 1; }
};

void setTextColour(QLineEdit *edit, const QColor &colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    palette.setColor(QPalette::Disabled, QPalette::Text, colour);
    edit->setPalette(palette);
}

} // namespace

Page *makeSConPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new SConPage(ui, ctx, parent);
}

SConPage::SConPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent) : Page(ui, ctx, parent)
{
    // Step 2 checks the fields as they are left; the loop is computed by the steps' buttons.
    SConInputs.bind(this,
                    {ui->ampSelectorSCon, ui->SConVinMax, ui->SConVinMin, ui->SConFreq, ui->SConVs,
                     ui->SConVcc, ui->SConFsw, ui->SConVoutMax, ui->SConVoutMin},
                    [this] { SConValidate(); });
    SConDrawingInputs.bind(this, {ui->SConHideBlocks}, [this] { drawSConSchematic(); });

    const std::pair<QPushButton *, void (SConPage::*)()> buttons[] = {
        {ui->V1button, &SConPage::on_V1button_clicked},
        {ui->V2button, &SConPage::on_V2button_clicked},
        {ui->I1button, &SConPage::on_I1button_clicked},
        {ui->I2button, &SConPage::on_I2button_clicked},
        {ui->NexttoStep2, &SConPage::on_NexttoStep2_clicked},
        {ui->PrevtoStep1, &SConPage::on_PrevtoStep1_clicked},
        {ui->NexttoStep3, &SConPage::on_NexttoStep3_clicked},
        {ui->PrevtoStep2, &SConPage::on_PrevtoStep2_clicked},
        {ui->SConMaxVs, &SConPage::on_SConMaxVs_clicked},
        {ui->SConTypVcc, &SConPage::on_SConTypVcc_clicked},
        {ui->SConMaxFsw, &SConPage::on_SConMaxFsw_clicked},
        {ui->ImportFromPWMPower, &SConPage::on_ImportFromPWMPower_clicked},
        {ui->SConAutoButton, &SConPage::on_SConAutoButton_clicked}};
    for (const auto &b : buttons)
        connect(b.first, &QPushButton::clicked, this, b.second);
    // The pictures keep to their buttons as the window's size changes.
    iconsFollowWindow = new OnResize(ctx.dialogParent(), this, [this] { fitSConIcons(); });
}

void SConPage::start()
{
    ui->ampSelectorSCon->setCurrentText(QStringLiteral("JNV300"));
    setupSCon();
}

pwmpower::PowerPort *SConPage::power() const
{
    return ctx.port<pwmpower::PowerPort>();
}

void SConPage::powerStageChanged()
{
    // Until the wizard is set up (its inputs start last in construction) its fields hold
    // nothing to check, and a check would lock them to whatever part its list starts with.
    if (SConInputs.isStarted()) SConValidate();
}

void SConPage::addDesignMembers(designfile::DesignMembers &m)
{
    for (int v = 0; v < scon::ValueCount; ++v)
        m.texts.insert(scon::valueKey(v), sconValue(v));
}

void SConPage::afterDesignOpened()
{
    drawSConSchematic();
    refreshSCon();
    SConIcons();
    // The wizard's first step is shown afresh, so that it lays out its new icons.
    if (ui->Page->currentWidget() == ui->page_15) {
        ctx.showPage(ui->page);
        ctx.showPage(ui->page_15);
    }
}

bool SConPage::applyExample(const examples::Example &e)
{
    if (e.family != examples::Family::Control) return false;
    const examples::ControlSetup &s = e.control;
    if (s.step == 1) {
        ctx.showPage(ui->page_15);
        SConIcons();
        ui->V1button->setChecked(true);
        SConDescription();
    } else {
        ui->V1button->setChecked(true);
        ctx.showPage(s.step == 2 ? ui->page_16 : ui->page_17);
    }
    // The control loop is designed around the power page's filter and load: the power page
    // takes them, and at the first two steps the operating point, and computes.
    power()->takeControlExample(s);
    if (s.step < 3) return true;

    ui->ampSelectorSCon->setCurrentText(s.part);
    ui->SConVs->setText(s.vs);
    ui->SConFsw->setText(s.fsw);
    ui->SConFreq->setText(s.fsig);
    ui->SConVoutMax->setText(s.outMax);
    ui->SConVoutMin->setText(s.outMin);
    ui->SConVcc->setText(s.vcc);
    ui->SConVinMax->setText(s.vinMax);
    ui->SConVinMin->setText(s.vinMin);

    const examples::ControlNetwork &v = s.values;
    const std::pair<const std::optional<QString> *, QString *> members[] = {
        {&v.rint, &SConRint},   {&v.cint, &SConCint}, {&v.vref, &SConVref}, {&v.vbias, &SConVbias},
        {&v.rbias, &SConRbias}, {&v.rin, &SConRin},   {&v.rf, &SConRf},     {&v.rnf, &SConRnf},
        {&v.cnf, &SConCnf},     {&v.rdf, &SConRdf},   {&v.cdf, &SConCdf},   {&v.rdin, &SConRdin},
        {&v.rdif, &SConRdif},   {&v.cdif, &SConCdif}};
    for (const auto &m : members)
        if (*m.first) *m.second = **m.first;
    drawSConSchematic();
    refreshSCon();
    return true;
}

scon::ValueStrings SConPage::sconValues() const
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

QString *SConPage::sconValue(int value)
{
    QString *members[scon::ValueCount] = {&SConRint, &SConCint, &SConVref, &SConVbias, &SConRbias,
                                          &SConRin,  &SConRf,   &SConRnf,  &SConCnf,   &SConRdf,
                                          &SConCdf,  &SConRdin, &SConRdif, &SConCdif,  &SConRbh,
                                          &SConRbl,  &SConRs,   &SConRv,   &SConCv};
    return (value >= 0 && value < scon::ValueCount) ? members[value] : nullptr;
}

scon::Fields SConPage::readSConFields()
{
    using eng::Range;
    const struct
    {
        QLineEdit *edit;
        QString name;
        Range range;
    } fields[scon::FieldCount] = {{ui->SConFreq, QStringLiteral("F_signal"), Range::NonNegative},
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
        if (usable && word.isEmpty() && !open) continue;
        eng::setFieldRed(f.edit);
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

void SConPage::showSConSupply(QCPItemText *label, int field)
{
    const QString text = (field == scon::FieldVs ? ui->SConVs : ui->SConVcc)->text();
    if (readSConFields().problem[field].isEmpty())
        schem::displayItemText(text, label, QStringLiteral("V"));
    else
        schem::displayNoResultItem(text, label);
}

scon::Topology SConPage::sconTopology() const
{
    if (ui->V1button->isChecked()) return scon::Topology::Voltage1;
    if (ui->V2button->isChecked()) return scon::Topology::Voltage2;
    if (ui->I1button->isChecked()) return scon::Topology::Current1;
    return scon::Topology::Current2;
}

void SConPage::setupSCon()
{
    SConDescription();
    KeptPlot *sch = ui->SControlSch;
    sch->setInteractions(sch->interactions() | QCP::iSelectItems);
    connect(sch, &QCustomPlot::itemClick, this, &SConPage::onSConItemClicked);
    setupSControlSch();
}

void SConPage::setupSControlSch()
{
    KeptPlot *sch = ui->SControlSch;
    schem::bareCanvas(sch);
    sch->yAxis->grid()->setVisible(false);
    // The drawing's own blank line about it keeps it off the edges: the library's 15 px more on
    // each side made it scroll sideways at 18 pt.
    sch->axisRect()->setMinimumMargins(QMargins());
    // Item clicks reach onSConItemClicked whatever the selection flags say.
    sch->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);

    KeptPlot *plot = ui->SConTcl;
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
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(
        0, 0,
        new QCPTextElement(plot, QStringLiteral("Integrator Transfer Function - Closed Loop")));
    const QPen gridPen(QColor(128, 128, 128), 1, Qt::DotLine);
    plot->xAxis->grid()->setPen(gridPen);
    plot->xAxis->grid()->setSubGridPen(gridPen);
    plot->yAxis->grid()->setPen(gridPen);
    plot->xAxis->setRange(1, 1e6);
}

void SConPage::SConDescription()
{
    ctx.markModified();
    ui->SConDesc->setText(scon::topologyDescription(sconTopology()));
}

void SConPage::SConIcons()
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
    if (!iconsFollowButtons)
        iconsFollowButtons = new OnResize(ui->V1button, this, [this] { fitSConIcons(); });
}

void SConPage::fitSConIcons()
{
    const QSize size = ui->V1button->size() - QSize(20, 20);
    for (QPushButton *button : {ui->V1button, ui->V2button, ui->I1button, ui->I2button})
        button->setIconSize(size);
}

void SConPage::SConValidate()
{
    const RememberInputs remembered(SConInputs);
    ctx.markModified();
    QTextBrowser *notes = ui->SConNotes;
    notes->setTextColor(Qt::black);
    notes->clear();
    notes->setText(QStringLiteral("Notes:"));

    const pwm part = ctx.parts().findSwitching(ui->ampSelectorSCon->currentText());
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
    in.fullBridge = power()->fullBridge();
    // The range captions first: the output fields are named by them.
    const scon::OutputCaptions captions = scon::outputCaptions(in.topology);
    ui->SConMaxLabel->setText(captions.maxLabel);
    ui->SConMinLabel->setText(captions.minLabel);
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
    for (const auto &f : lockable) {
        if (f.fixed) {
            const QString was = f.edit->text();
            eng::setEngLineEdit(f.value, f.edit, QString());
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
        for (const auto &f : lockable)
            if (f.fixed) setTextColour(f.edit, Qt::gray);
    }

    for (const scon::Note &note : r.notes) {
        notes->setTextColor(note.red ? QColor(Qt::red) : QColor(Qt::black));
        notes->append(note.text);
    }
    // A fixed Vcc or Fsw has just been written over whatever the field held.
    const scon::Fields checked = readSConFields();
    notes->setTextColor(Qt::red);
    for (const QString &problem : checked.problem)
        if (!problem.isEmpty()) notes->append(QStringLiteral("!!! %1 !!!").arg(problem));
}

void SConPage::on_V1button_clicked()
{
    SConDescription();
}

void SConPage::on_V2button_clicked()
{
    SConDescription();
}

void SConPage::on_I1button_clicked()
{
    SConDescription();
}

void SConPage::on_I2button_clicked()
{
    SConDescription();
}

void SConPage::on_NexttoStep2_clicked()
{
    ctx.showPage(ui->page_16);
    SConValidate();
}

void SConPage::on_PrevtoStep1_clicked()
{
    ctx.showPage(ui->page_15);
    SConIcons();
}

void SConPage::on_NexttoStep3_clicked()
{
    ctx.showPage(ui->page_17);
    drawSConSchematic();
    refreshSCon();
}

void SConPage::on_PrevtoStep2_clicked()
{
    ctx.showPage(ui->page_16);
}

void SConPage::on_SConMaxVs_clicked()
{
    // The list is filled from the catalog, so only an empty catalog leaves nothing to write.
    if (ctx.parts().pwmVector.isEmpty()) return;
    eng::setEngLineEdit(ctx.parts().findSwitching(ui->ampSelectorSCon->currentText()).getVs_max(),
                        ui->SConVs, QString());
    SConValidate();
}

void SConPage::on_SConTypVcc_clicked()
{
    if (ctx.parts().pwmVector.isEmpty()) return;
    eng::setEngLineEdit(ctx.parts().findSwitching(ui->ampSelectorSCon->currentText()).getVcc_nom(),
                        ui->SConVcc, QString());
    SConValidate();
}

void SConPage::on_SConMaxFsw_clicked()
{
    if (ctx.parts().pwmVector.isEmpty()) return;
    eng::setEngLineEdit(ctx.parts().findSwitching(ui->ampSelectorSCon->currentText()).getFsw_max() *
                            1000,
                        ui->SConFsw, QString());
    SConValidate();
}

void SConPage::on_ImportFromPWMPower_clicked()
{
    const pwmpower::PowerOperatingPoint from = power()->operatingPoint();
    ui->SConFreq->setText(from.Fsig);
    ui->SConVs->setText(from.Vs);
    ui->SConVoutMax->setText(from.VoutMax);
    ui->SConVoutMin->setText(from.VoutMin);
    ui->SConFsw->setText(from.Fsw);
    // The wizard's list offers no digital part: such a part falls back to the first entry.
    // Any other part the list lacks (a half bridge) leaves the wizard's choice as it was.
    const pwm part = ctx.parts().findSwitching(from.part);
    const int index =
        ui->ampSelectorSCon->findText(part.getAmpName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (part.getRamp() == QLatin1String("Digital"))
        ui->ampSelectorSCon->setCurrentIndex(0);
    else if (index >= 0)
        ui->ampSelectorSCon->setCurrentIndex(index);
    SConValidate();
    if (index < 0 || part.getRamp() == QLatin1String("Digital"))
        pwmpower::tellPwmAction(
            ctx.dialogParent(), QStringLiteral("Import from PWM Power"),
            pwmpower::partNotTakenOverNote(part.getAmpName(), ui->ampSelectorSCon->currentText()));
}

void SConPage::on_SConAutoButton_clicked()
{
    const double fsw = eng::parseLineEdit(ui->SConFsw, QStringLiteral("R"));
    const double fsig = eng::parseLineEdit(ui->SConFreq, QStringLiteral("R"));
    if (50 * fsig > fsw)
        QMessageBox::warning(ctx.dialogParent(), QStringLiteral("Warning"),
                             QStringLiteral("Switching Frequency is less than 50 times Signal "
                                            "Frequency. Incorrect values may result."),
                             QMessageBox::Ok);
    suggestSCon();
    // The current loops size their voltage feedback from the peaking of the circuit the
    // first pass produced.
    if ((ui->I1button->isChecked() || ui->I2button->isChecked()) && sconSuggested) suggestSCon();
}

#include "moc_sconpage.cpp"
