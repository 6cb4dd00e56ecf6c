// The Howland pump page as a whole: its inputs and buttons, start-up, design-file values and
// worked examples, the pump model on the page's values, the automatic design, and the refresh
// that turns the page state into notes, plot and schematic ranges.
#include "ihcp/howlandpage.h"

#include "catalog/partlists.h"
#include "designfile/designmembers.h"
#include "examples/exampletable.h"
#include "ihcp/pumpcheck.h"
#include "ihcp/pumploop.h"
#include "ihcp/pumpmodel.h"
#include "layout/plotkeeper.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <qcustomplot.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Builds a fresh default palette with only the text brush set, so whatever palette the field had
// before is replaced rather than merged.
void setFieldTextColour(QLineEdit *edit, const QColor &colour)
{
    QPalette palette;
    palette.setBrush(QPalette::Text, QBrush(colour));
    edit->setPalette(palette);
}

// NaN marks a figure that cannot be computed. Any comparison with NaN is false, so a test written
// as !(x <= limit) is true for it; the load-voltage check below relies on that to turn red.
const double kNoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace

Page *makeHowlandPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new HowlandPage(ui, ctx, parent);
}

HowlandPage::HowlandPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent)
{
    // The part's handler runs at every change of the list, a refilled one too.
    IHCPinputs.bind(
        this,
        {{ui->IHCPampSelector, QOverload<int>::of(&QComboBox::currentIndexChanged),
          &HowlandPage::on_IHCPampSelector_currentIndexChanged},
         ui->IHCPmaxIout,
         ui->IHCPminIout,
         ui->IHCPtrans,
         {ui->IHCPInvButton, &QRadioButton::toggled, &HowlandPage::on_IHCPInvButton_toggled}},
        [this] { refreshIHCP(); });
    connect(ui->IHCPauto, &QPushButton::clicked, this, &HowlandPage::on_IHCPauto_clicked);
    connect(ui->IHCPsweepButton, &QPushButton::clicked, this,
            &HowlandPage::on_IHCPsweepButton_clicked);
    connect(ui->IHCPimportSOA, &QPushButton::clicked, this, &HowlandPage::on_IHCPimportSOA_clicked);
    connect(ui->IHCPexportSOA, &QPushButton::clicked, this, &HowlandPage::on_IHCPexportSOA_clicked);
}

// The title element must exist before setupIHCP, which puts it into the Bode plot's layout, and
// before setupIHCPplots, which sets its text.
void HowlandPage::start()
{
    IHCPbodeTitle = new QCPTextElement(ui->IHCPbode, QStringLiteral("title"));
    setupIHCP();
    // Selecting the part runs the selector's handler only when the index actually changes. The
    // refresh that follows covers the case where "LX26" was already selected.
    ui->IHCPampSelector->setCurrentText(QStringLiteral("LX26"));
    refreshIHCP();
}

void HowlandPage::addDesignMembers(designfile::DesignMembers &m)
{
    // A restored option can lie outside the part's range; IHCPcompOption turns such a value into 0
    // whenever it is read.
    m.integers.insert(QStringLiteral("CompOptionIHCP"), &CompOptionIHCP);
    m.flags.insert(QStringLiteral("sweepIHCP"), &sweepIHCP);
    // Each key is the member's own name, so a design file names exactly the fields it restores.
    const std::pair<const char *, QString *> texts[] = {
        {"IHCPRin", &IHCPRin},     {"IHCPRinT", &IHCPRinT},   {"IHCPRfn", &IHCPRfn},
        {"IHCPRfnT", &IHCPRfnT},   {"IHCPRfp", &IHCPRfp},     {"IHCPRfpT", &IHCPRfpT},
        {"IHCPRs", &IHCPRs},       {"IHCPRsT", &IHCPRsT},     {"IHCPRd", &IHCPRd},
        {"IHCPCd", &IHCPCd},       {"IHCPRload", &IHCPRload}, {"IHCPCload", &IHCPCload},
        {"IHCPLload", &IHCPLload}, {"IHCPFreq", &IHCPFreq}};
    for (const auto &text : texts)
        m.texts.insert(QLatin1String(text.first), text.second);
}

bool HowlandPage::followsDesignValue(const QString &key) const
{
    // Only the sweep flag needs work after it is restored; afterDesignValue ignores every other
    // key.
    return key == QLatin1String("sweepIHCP");
}

void HowlandPage::afterDesignValue(const QString &key)
{
    if (key != QLatin1String("sweepIHCP")) return;
    // The pump plot's axes and the button that switches them follow the mode, as when the
    // button is pressed; otherwise a sweep would be drawn on the Bode plot's axes.
    showSweepMode();
    setupIHCPplots();
}

void HowlandPage::afterDesignOpened()
{
    // The refresh leaves the schematic as drawn, and the schematic is drawn again only when the
    // part changes: a design on the part already selected would show the resistors of before.
    drawIHCP();
    // Drawing comes first so the refresh finds the new labels and can colour those whose values it
    // cannot use.
    refreshIHCP();
}

bool HowlandPage::applyExample(const examples::Example &e)
{
    // False leaves an example of another family to the page it belongs to.
    if (e.family != examples::Family::CurrentPump) return false;
    const examples::PumpSetup &s = e.pump;
    ctx.showPage(ui->page_3);
    ui->IHCPampSelector->setCurrentText(QStringLiteral("LX58"));
    if (s.writesDrive) {
        ui->IHCPmaxIout->setText(QStringLiteral("1"));
        ui->IHCPminIout->setText(QStringLiteral("-1"));
        ui->IHCPtrans->setText(QStringLiteral("0.1"));
        ui->IHCPtol->setText(QStringLiteral("2"));
        (s.inverting ? ui->IHCPInvButton : ui->IHCPNonButton)->setChecked(true);
    }

    // The input resistor, the compensation option and the damping network are reset for every pump
    // example, whether or not it writes the circuit.
    IHCPRin = QStringLiteral("10k");
    CompOptionIHCP = 0;
    IHCPRd = QStringLiteral("open");
    IHCPCd = QStringLiteral("open");
    if (s.writesCircuit) {
        IHCPRload = s.rLoad;
        IHCPLload = s.lLoad;
        IHCPCload = s.cLoad;
        IHCPFreq = s.freq;
        IHCPRs = s.rs;
        IHCPRfn = s.rfn;
        IHCPRfp = s.rfp;
        IHCPRinT = s.rinT;
        IHCPRfnT = s.rfnT;
        IHCPRfpT = s.rfpT;
        IHCPRsT = s.rsT;
    }

    // The same order as the sweep button uses: button caption, then axes, then drawing and
    // refresh. Without it a sweep example would be drawn on Bode axes.
    sweepIHCP = s.sweep;
    showSweepMode();
    setupIHCPplots();
    drawIHCP();
    refreshIHCP();
    return true;
}

void HowlandPage::on_IHCPampSelector_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    CompOptionIHCP = 0; // the new part's first compensation option
    drawIHCP();
    refreshIHCP();
}

void HowlandPage::on_IHCPInvButton_toggled(bool checked)
{
    Q_UNUSED(checked)
    drawIHCP();
    refreshIHCP();
}

void HowlandPage::on_IHCPauto_clicked()
{
    IHCPauto();
    drawIHCP();
    refreshIHCP();
}

void HowlandPage::on_IHCPsweepButton_clicked()
{
    // Only the view changes, so the schematic is not redrawn.
    sweepIHCP = !sweepIHCP;
    showSweepMode();
    setupIHCPplots();
    refreshIHCP();
}

void HowlandPage::on_IHCPimportSOA_clicked()
{
    ImportSOAtoIHCP();
}

void HowlandPage::on_IHCPexportSOA_clicked()
{
    ExportIHCPtoSOA();
}

void HowlandPage::showSweepMode()
{
    ui->IHCPsweepButton->setText(sweepIHCP ? QStringLiteral("Bode Plot")
                                           : QStringLiteral("Sweep Load Impedance"));
}

amp HowlandPage::IHCPamp()
{
    return ctx.parts().findLinear(ui->IHCPampSelector->currentText());
}

int HowlandPage::IHCPcompOption(const amp &part) const
{
    // A restored option the part does not have (an old file, another catalog) reads as the
    // part's first option rather than as missing poles.
    return CompOptionIHCP >= 0 && CompOptionIHCP < part.getSROptions() ? CompOptionIHCP : 0;
}

void HowlandPage::appendIHCPnote(const QString &text, const QColor &colour)
{
    ui->IHCPnotes->setTextColor(colour);
    ui->IHCPnotes->append(text);
    ui->IHCPnotes->setTextColor(Qt::black);
}

void HowlandPage::appendIHCPnotes(const QVector<ihcp::PumpNote> &notes)
{
    for (const ihcp::PumpNote &note : notes) {
        // Green and red map to their colours; any other note colour is drawn black.
        const QColor colour = note.colour == ihcp::NoteColour::Green ? QColor(Qt::darkGreen)
                              : note.colour == ihcp::NoteColour::Red ? QColor(Qt::red)
                                                                     : QColor(Qt::black);
        appendIHCPnote(note.text, colour);
    }
}

ihcp::PumpCheck HowlandPage::IHCPcheck() const
{
    // The check reads the stored texts only, not the line edits; the current fields are checked
    // separately through IHCPfield.
    return ihcp::checkPump(ihcp::PumpTexts{IHCPRin, IHCPRinT, IHCPRfn, IHCPRfnT, IHCPRfp, IHCPRfpT,
                                           IHCPRs, IHCPRsT, IHCPRd, IHCPCd, IHCPRload, IHCPCload,
                                           IHCPLload, IHCPFreq});
}

double HowlandPage::IHCPfield(QLineEdit *edit, bool *ok)
{
    const double value = eng::parseLineEdit(edit, QStringLiteral("R"), ok);
    // "open", "inf" and the like read as the open-circuit number: not an amount of anything.
    if (*ok && !(std::fabs(value) < infiniteValue)) {
        *ok = false;
        setFieldTextColour(edit, Qt::red);
    }
    return value;
}

double HowlandPage::IHCPtransconductance(double Rin, double Rip, double Rfn, double Rfp, double Rs,
                                         comp Zl, comp Zd, bool inv)
{
    return ihcp::transconductance(ihcp::Resistors{Rin, Rip, Rfn, Rfp, Rs}, Zl, Zd, inv);
}

double HowlandPage::IHCPworstcase(double Rin, double Rip, double Rfn, double Rfp, double Rs,
                                  comp Zl, comp Zd, bool inv)
{
    // Tolerances are parsed from their texts on every call, so the caller must have checked them
    // first, as refreshIHCP does through check.tolerances.
    const ihcp::Tolerances tol{eng::parseValue(IHCPRinT), eng::parseValue(IHCPRfnT),
                               eng::parseValue(IHCPRfpT), eng::parseValue(IHCPRsT)};
    return ihcp::worstCase(ihcp::Resistors{Rin, Rip, Rfn, Rfp, Rs}, tol, Zl, Zd, inv);
}

void HowlandPage::IHCPauto()
{
    bool gOk = false, errorOk = false;
    const double g = IHCPfield(ui->IHCPtrans, &gOk);
    const double error = IHCPfield(ui->IHCPtol, &errorOk);
    // Only one field is named: if both fail, the message names the transconductance. For example,
    // gOk true with errorOk false gives "Desired Tolerance of Transconductance is not a usable
    // value". The refusal is only stored; the refresh run by the Auto handler shows it.
    if (!gOk || !errorOk) {
        IHCPautoRefused = (gOk ? QStringLiteral("Desired Tolerance of Transconductance")
                               : QStringLiteral("Desired Transconductance")) +
                          QStringLiteral(" is not a usable value");
        return;
    }
    const comp zl = ihcp::loadImpedance(IHCPRload, IHCPCload, IHCPLload, IHCPFreq);
    const ihcp::AutoDesign d =
        ihcp::autoDesign(g, error, eng::parseValue(IHCPRin), eng::parseValue(IHCPRs), zl,
                         ui->IHCPInvButton->isChecked());
    if (!d.valid) {
        // Nothing to aim for: the design stays, the notes say why.
        if (d.targetAtFault) setFieldTextColour(ui->IHCPtrans, Qt::red);
        IHCPautoRefused = d.why;
        return;
    }
    // On success the damping network is opened, the input and sense resistors are kept as they
    // were, and only the two feedback resistors and the four tolerances change.
    IHCPRd = IHCPCd = QStringLiteral("open");
    IHCPRfp = d.rfp;
    IHCPRfn = d.rfn;
    IHCPRinT = d.tolIn;
    IHCPRfpT = d.tolFp;
    IHCPRfnT = d.tolFn;
    IHCPRsT = d.tolS;
}

void HowlandPage::refreshIHCP()
{
    const RememberInputs remembered(IHCPinputs);
    // Every refresh marks the design as modified, including the one start runs.
    ctx.markModified();
    const amp part = IHCPamp();
    const ihcp::PumpCheck check = IHCPcheck();

    const double rin = eng::parseValue(IHCPRin);
    const double rfn = eng::parseValue(IHCPRfn);
    const double rfp = eng::parseValue(IHCPRfp);
    const double rs = eng::parseValue(IHCPRs);
    const comp zl = ihcp::loadImpedance(IHCPRload, IHCPCload, IHCPLload, IHCPFreq);
    const comp zd = ihcp::dampingImpedance(IHCPRd, IHCPCd, eng::parseValue(IHCPFreq));
    const bool inv = ui->IHCPInvButton->isChecked();
    // Both input resistors take IHCPRin, matching the drawing, which shows that one value on both
    // input labels.
    const ihcp::Resistors r{rin, rin, rfn, rfp, rs};

    // Nothing is computed from a value the model cannot use.
    const double ideal = check.circuit ? ihcp::idealTransconductance(r, inv) : kNoValue;
    // No current flows into an open load, whatever stand-in number "open" reads as.
    const double actual = !check.circuit ? kNoValue
                          : check.openLoad
                              ? 0
                              : IHCPtransconductance(rin, rin, rfn, rfp, rs, zl, zd, inv);
    // The worst case needs usable tolerances as well as a usable circuit.
    const double worst = !(check.circuit && check.tolerances) ? kNoValue
                         : check.openLoad                     ? 0
                                          : IHCPworstcase(rin, rin, rfn, rfp, rs, zl, zd, inv);

    bool maxOk = false, minOk = false;
    const double iMax = IHCPfield(ui->IHCPmaxIout, &maxOk);
    const double iMin = IHCPfield(ui->IHCPminIout, &minOk);
    const bool currents = maxOk && minOk;
    // An open load has no magnitude to use, so the load-voltage range and the swing below receive
    // NaN.
    const double zMag = check.openLoad ? kNoValue : zl.magnitude();
    // The minimum current becomes NaN whenever either current field is unusable, so both range
    // notes are computed without a usable range.
    const ihcp::PumpNote vIn = ihcp::inputRange(currents ? iMin : kNoValue, iMax, actual);
    const ihcp::PumpNote vLoad = ihcp::loadRange(currents ? iMin : kNoValue, iMax, zMag);

    // Why a figure below shows the placeholder, one line each, ahead of the figures.
    QVector<ihcp::PumpNote> why = check.notes;
    // Each reason is indented by a tab and coloured red.
    const auto say = [&why](const QString &text) {
        why << ihcp::PumpNote{QStringLiteral("\t") + text, ihcp::NoteColour::Red};
    };
    for (QLineEdit *edit : {ui->IHCPmaxIout, ui->IHCPminIout}) {
        const bool ok = edit == ui->IHCPmaxIout ? maxOk : minOk;
        if (!ok)
            say((edit == ui->IHCPmaxIout ? QStringLiteral("Max I_out")
                                         : QStringLiteral("Min I_out")) +
                QStringLiteral(" is not a usable current"));
    }
    // These two causes are looked for only when every input they depend on is usable. A zero
    // transconductance is reported in place of the overflow message.
    if (check.circuit && currents && !check.openLoad) {
        if (actual == 0)
            say(QStringLiteral("The actual transconductance is 0: no input voltage makes the "
                               "load current"));
        else if (vIn.colour == ihcp::NoteColour::Red || vLoad.colour == ihcp::NoteColour::Red)
            say(QStringLiteral("Max I_out and Min I_out are too large: the voltages overflow"));
    }
    // The refusal is shown once and then cleared, so the next refresh no longer reports it.
    if (!IHCPautoRefused.isEmpty()) {
        say(QStringLiteral("Auto changed nothing: ") + IHCPautoRefused);
        IHCPautoRefused.clear();
    }

    ui->IHCPnotes->clear();
    ui->IHCPnotes->setTextColor(Qt::black);
    const QVector<ihcp::PumpNote> figures = ihcp::transconductanceNotes(ideal, actual, worst);
    // The first figure line comes first, then every reason, then the remaining figures. With three
    // figure notes the order is figures[0], the reasons, figures[1], figures[2]. mid on an empty
    // vector yields an empty one.
    appendIHCPnotes(figures.mid(0, 1) + why + figures.mid(1));

    // IHCPBode runs even in sweep mode: it clears the graphs, adds its notes and returns the
    // bandwidth. The sweep then clears the graphs again and draws its own.
    const double bandwidth = IHCPBode();
    if (sweepIHCP) IHCPsweepLoad(rin, rin, rfn, rfp, rs, zd, inv);
    appendIHCPnotes(ihcp::bandwidthNotes(bandwidth));

    // The value labels of values the model cannot use turn red.
    const QVector<QPair<const char *, QCPItemText *>> labels = {
        {"IHCPRin", IHCPRinLabel},    {"IHCPRin", IHCPRipLabel},    {"IHCPRinT", IHCPRinLabel},
        {"IHCPRinT", IHCPRipLabel},   {"IHCPRfn", IHCPRfnLabel},    {"IHCPRfnT", IHCPRfnLabel},
        {"IHCPRfp", IHCPRfpLabel},    {"IHCPRfpT", IHCPRfpLabel},   {"IHCPRs", IHCPRsLabel},
        {"IHCPRsT", IHCPRsLabel},     {"IHCPRd", IHCPRdLabel},      {"IHCPCd", IHCPCdLabel},
        {"IHCPRload", IHCPloadLabel}, {"IHCPCload", IHCPloadLabel}, {"IHCPLload", IHCPloadLabel},
        {"IHCPFreq", IHCPloadLabel}};
    for (const auto &label : labels) {
        // A label is null when the drawing has none, as with a part unsuited to the pump.
        if (label.second && check.unusable.contains(QLatin1String(label.first)))
            label.second->setColor(QColor(255, 0, 0));
    }

    if (IHCPVinLabel) {
        IHCPVinLabel->setText(vIn.text);
        IHCPVinLabel->setColor(vIn.colour == ihcp::NoteColour::Red ? QColor(255, 0, 0)
                                                                   : QColor(Qt::black));
    }
    if (IHCPVloadLabel) {
        IHCPVloadLabel->setText(vLoad.text);
        // For equal currents the swing is 0, so a NaN or infinite magnitude cannot give NaN from 0
        // × zMag. For example, 1 A and −1 A into 10 Ω give 20 V, which turns red above the part's
        // getVss_max. A NaN swing (open load) fails the <= test and so turns red.
        const double swing = iMax == iMin ? 0 : std::fabs(iMax - iMin) * zMag;
        const bool red = vLoad.colour == ihcp::NoteColour::Red || !(swing <= part.getVss_max());
        IHCPVloadLabel->setColor(red ? QColor(255, 0, 0) : QColor(Qt::black));
    }
    // A current beyond the part's peak, or one that cannot be read, is red.
    setFieldTextColour(ui->IHCPmaxIout, maxOk && std::fabs(iMax) <= part.getI_pk()
                                            ? QColor(Qt::black)
                                            : QColor(Qt::red));
    setFieldTextColour(ui->IHCPminIout, minOk && std::fabs(iMin) <= part.getI_pk()
                                            ? QColor(Qt::black)
                                            : QColor(Qt::red));

    // The schematic is replotted only here, once per refresh; drawIHCP leaves this step to the
    // refresh.
    ui->IHCPschematic->replot();
    // Start of the notes in view, also once the box is laid out again.
    ui->IHCPnotes->moveCursor(QTextCursor::Start);
    // Moving the cursor alone may leave the view scrolled, so the scroll bar is set to its minimum
    // as well.
    QScrollBar *bar = ui->IHCPnotes->verticalScrollBar();
    bar->setValue(bar->minimum());
}

#include "moc_howlandpage.cpp"
