// The PWM power page (page 9): the refresh, the power, ripple and thermal summary, the page's
// buttons, its network as the control wizard's plant, the hand-overs and its worked examples.
// The arithmetic is in pwmpower/poweranalysis.h; the refresh reads the page once into one value,
// calls the engine once, writes the figures and draws the chart once (powerplots.cpp), and the
// schematic (powerschematic.cpp) only when what it shows changed.
#include "pwmpower/powerpage.h"

#include "catalog/partlists.h"
#include "designfile/designmembers.h"
#include "examples/exampletable.h"
#include "layout/shownsize.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "pwmcontrol/controlport.h"
#include "pwmpower/fieldcheck.h"
#include "pwmpower/filterport.h"
#include "pwmpower/parasitics.h"
#include "pwmpower/powerpagereader.h"
#include "pwmpower/pwmaction.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

#include <cmath>

namespace {

// Formats a figure with at most three significant digits in Qt's 'g' style, so 123.456 becomes
// "123" and 0.0001234 becomes "0.000123"; used for temperatures, thermal resistance and the output
// range.
QString plain(double value)
{
    return QString::number(value, 'g', 3);
}

// Copies an example's l, r and c texts into member[0], member[1] and member[2]; member must point
// at one of the page's three-string arrays such as P1 or L5.
void setTriple(QString *member, const examples::Triple &t)
{
    member[0] = t.l;
    member[1] = t.r;
    member[2] = t.c;
}

} // namespace

// Factory for the page list: the page is built with the shared ui and context and handed back
// through its Page base.
Page *makePowerPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new PowerPage(ui, ctx, parent);
}

PowerPage::PowerPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent) : Page(ui, ctx, parent)
{
    // Every network text starts as "0"; L1 and L2 then take "short" as their third text and L5
    // reads "0", "open", "short", so a fresh page has a defined network before any design or
    // example writes it.
    for (QString *triple : {P1, P2, P3, P4, P5, P6, MN, L3, L4})
        triple[0] = triple[1] = triple[2] = QStringLiteral("0");
    for (QString *triple : {L1, L2}) {
        triple[0] = triple[1] = QStringLiteral("0");
        triple[2] = QStringLiteral("short");
    }
    L5[0] = QStringLiteral("0");
    L5[1] = QStringLiteral("open");
    L5[2] = QStringLiteral("short");

    // The part selector is bound through its activated signal, which fires on a user's choice, and
    // gets its own handler; the other fields of this group and of the network group rerun the
    // whole refresh.
    powerInputs.bind(this,
                     {{ui->ampSelectorPower, QOverload<int>::of(&QComboBox::activated),
                       &PowerPage::on_ampSelectorPower_activated},
                      ui->VsPWM,
                      ui->FsPWM,
                      ui->FsigPWM,
                      ui->SigTypePWM,
                      ui->PWMOut,
                      ui->PWMOutMin,
                      ui->yVariable,
                      ui->Fmin,
                      ui->Fmax},
                     [this] { refreshPower(); });
    powerNetworkInputs.bind(
        this, {ui->PWMfilterOrder, ui->HBPower, ui->FBPower, ui->SEpower, ui->DCpower, ui->SIpower},
        [this] { refreshPower(); });
    // Thermal fields rerun only PWMpowerDetails, which recomputes figures and notes but leaves the
    // settled fields, the chart and the schematic untouched.
    powerThermalInputs.bind(this, {ui->tempAPower, ui->heatsinkPower, ui->ThermalCompoundPower},
                            [this] { PWMpowerDetails(); });

    // The "use" buttons fill a field from the part first, the parasitics buttons estimate or
    // clear the filter parts' parasitics, AutoMN sizes the matching network.
    connect(ui->ImportFilter, &QPushButton::clicked, this, &PowerPage::on_ImportFilter_clicked);
    connect(ui->UseMaxVsPower, &QPushButton::clicked, this, &PowerPage::on_UseMaxVsPower_clicked);
    connect(ui->UseMaxFswPower, &QPushButton::clicked, this, &PowerPage::on_UseMaxFswPower_clicked);
    connect(ui->ExtendedLoad, &QPushButton::clicked, this, &PowerPage::on_ExtendedLoad_clicked);
    connect(ui->UseLParasitics, &QPushButton::clicked, this, &PowerPage::on_UseLParasitics_clicked);
    connect(ui->UsePParasitcs, &QPushButton::clicked, this, &PowerPage::on_UsePParasitcs_clicked);
    connect(ui->UseEParasitics, &QPushButton::clicked, this, &PowerPage::on_UseEParasitics_clicked);
    connect(ui->ZeroLParasitics, &QPushButton::clicked, this,
            &PowerPage::on_ZeroLParasitics_clicked);
    connect(ui->ZeroPParasitics, &QPushButton::clicked, this,
            &PowerPage::on_ZeroPParasitics_clicked);
    connect(ui->ZeroEParasitics, &QPushButton::clicked, this,
            &PowerPage::on_ZeroEParasitics_clicked);
    connect(ui->AutoMN, &QPushButton::clicked, this, &PowerPage::on_AutoMN_clicked);
}

void PowerPage::start()
{
    // Chooses the page's default part by its text before the schematic canvas is set up.
    ui->ampSelectorPower->setCurrentText(QStringLiteral("NV22"));
    setupSPower();
}

void PowerPage::addDesignMembers(designfile::DesignMembers &m)
{
    // The design file reads and writes these members through the pointers registered here, under
    // keys equal to the member names: twelve three-text triples plus the extendedLoad flag.
    m.flags.insert(QStringLiteral("extendedLoad"), &extendedLoad);
    const std::pair<const char *, QString *> triples[] = {
        {"P1", P1}, {"P2", P2}, {"P3", P3}, {"P4", P4}, {"P5", P5}, {"P6", P6},
        {"MN", MN}, {"L1", L1}, {"L2", L2}, {"L3", L3}, {"L4", L4}, {"L5", L5}};
    for (const auto &t : triples)
        m.triples.insert(QString::fromLatin1(t.first), t.second);
}

bool PowerPage::followsDesignValue(const QString &key) const
{
    // extendedLoad is the only design value this page follows; afterDesignValue then redraws the
    // load view for it.
    return key == QLatin1String("extendedLoad");
}

void PowerPage::afterDesignValue(const QString &key)
{
    if (key == QLatin1String("extendedLoad")) extendLoad();
}

void PowerPage::afterDesignOpened()
{
    // The schematic is drawn from the newly loaded texts first; the refresh that follows redraws
    // it again only if settling the fields changes what it shows.
    plotFullFilter();
    refreshPower();
}

void PowerPage::appendPowerNote(const QString &text, bool red)
{
    // The colour is set before each append so every note keeps its own colour, red for warnings
    // and black otherwise.
    ui->PowerNotes->setTextColor(red ? QColor(Qt::red) : QColor(Qt::black));
    ui->PowerNotes->append(text);
}

// The three figures on their own, for a caller that wants one of them; the page's refresh takes
// them from its one computation instead.
double PowerPage::PiqPWM(double *PVs, double *PVcc)
{
    // Reads Vs and Fsw straight from their fields and finds the part by the selector's text; both
    // out pointers must be valid. The two labels are written as a side effect and the sum is
    // returned, e.g. 0.2 W and 0.05 W give 0.25.
    const double Vs = eng::parseLineEdit(ui->VsPWM, QStringLiteral("R"));
    const double Fsw = eng::parseLineEdit(ui->FsPWM, QStringLiteral("R"));
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorPower->currentText());
    const pwmpower::Quiescent q = pwmpower::quiescentPower(part, Vs, Fsw);
    eng::setEngLabel(q.PVs, ui->PiqVs, QStringLiteral("W"));
    eng::setEngLabel(q.PVcc, ui->PiqVcc, QStringLiteral("W"));
    *PVs = q.PVs;
    *PVcc = q.PVcc;
    return q.PVs + q.PVcc;
}

double PowerPage::Iripple()
{
    const double Vs = eng::parseLineEdit(ui->VsPWM, QStringLiteral("R"));
    const double Fsw = eng::parseLineEdit(ui->FsPWM, QStringLiteral("R"));
    return pwmpower::rippleCurrent(network(), Vs, Fsw, ui->SEpower->isChecked());
}

double PowerPage::Vripple()
{
    const double Vs = eng::parseLineEdit(ui->VsPWM, QStringLiteral("R"));
    const double Fsw = eng::parseLineEdit(ui->FsPWM, QStringLiteral("R"));
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorPower->currentText());
    return pwmpower::rippleVoltage(network(), part, Vs, Fsw);
}

void PowerPage::PWMpowerDetails()
{
    // The temperatures change figures only: the chart assumes 25 °C junctions, the schematic
    // shows no temperature.
    const RememberInputs remembered(powerThermalInputs);
    // Reads the whole page, not only the thermal fields, but skips settlePowerFields and the
    // chart, so fields the part would adjust are taken as they stand.
    ctx.markModified();
    const pwmpower::PowerPageInput in = pwmpower::readPowerPage(
        *ui, network(), ctx.parts().findSwitching(ui->ampSelectorPower->currentText()));
    showPowerDetails(in, pwmpower::analysePwmPower(in.power, in.part, in.net));
}

void PowerPage::showPowerDetails(const pwmpower::PowerPageInput &page,
                                 const pwmpower::PowerDetails &r)
{
    // The notes box is rebuilt from scratch: a black header, the field checks' notes in red
    // between "!!!", then the chart's notes, which keep whatever the last refreshPower stored even
    // when this is called from PWMpowerDetails.
    ui->PowerNotes->clear();
    ui->PowerNotes->setTextColor(Qt::black);
    ui->PowerNotes->append(QStringLiteral("Notes:"));

    const pwmpower::PowerFieldCheck &check = page.check;
    const pwmpower::PowerInput &in = page.power;
    for (const QString &note : check.notes)
        appendPowerNote(QStringLiteral("!!! %1 !!!").arg(note), true);
    for (const QString &note : qAsConst(powerPlotNotes))
        appendPowerNote(note, false);

    // Each figure is shown only when the inputs it depends on could be used; one computed
    // from usable inputs that still comes out non-finite is beyond the computable range.
    const bool supply = check.supply;
    // The checks cascade: signal figures also need usable supply inputs, thermal figures also need
    // usable signal inputs. With Vs usable but Fsig unreadable, quiescent and ripple figures show
    // while output power and every thermal figure stay blank.
    const bool signal = supply && check.signal;
    const bool thermal = signal && check.thermal;
    bool beyondRange = false;
    // A label gets its text only when its inputs were usable and the value is showable; otherwise
    // it is blanked, and if its inputs were usable the figure counts as beyond range. E.g. usable
    // inputs with an infinite Tj blank the label and add the one range note at the end.
    auto show = [&](QLabel *label, double value, bool usable, bool red, const QString &text) {
        if (usable && pwmpower::isShowable(value)) {
            label->setText(text);
            eng::setResultRed(label, red);
            return;
        }
        eng::setNoResult(label);
        beyondRange = beyondRange || usable;
    };
    auto figure = [&](QLabel *label, double value, const QString &unit, bool usable,
                      bool red = false) {
        show(label, value, usable, red, eng::engLabelText(value, unit));
    };
    auto plainFigure = [&](QLabel *label, double value, bool usable, bool red) {
        show(label, value, usable, red, plain(value));
    };

    figure(ui->PiqVs, r.quiescent.PVs, QStringLiteral("W"), supply);
    figure(ui->PiqVcc, r.quiescent.PVcc, QStringLiteral("W"), supply);

    plainFigure(ui->TcMaxPower, r.TcLimit, thermal, r.TcLimitRed);
    // With usable thermal inputs and no heatsink needed, the label reads "none" in place of a
    // thermal resistance, still coloured by heatsinkRed.
    if (thermal && !r.heatsinkNeeded) {
        ui->minHeatsinkPower->setText(QStringLiteral("none"));
        eng::setResultRed(ui->minHeatsinkPower, r.heatsinkRed);
    } else {
        plainFigure(ui->minHeatsinkPower, r.thetaMax, thermal, r.heatsinkRed);
    }
    // Runaway replaces both temperatures with the text while keeping their red flags; without
    // usable thermal inputs both fall to plainFigure and go blank.
    if (thermal && r.runaway) {
        ui->tempCPower->setText(QStringLiteral("Thermal Runaway"));
        ui->tempJPower->setText(QStringLiteral("Thermal Runaway"));
        eng::setResultRed(ui->tempCPower, r.TcRed);
        eng::setResultRed(ui->tempJPower, r.TjRed);
    } else {
        plainFigure(ui->tempCPower, r.Tc, thermal, r.TcRed);
        plainFigure(ui->tempJPower, r.Tj, thermal, r.TjRed);
    }
    // Both ends showable give one text built from plain(), e.g. Vlo 1.5 and Vhi 12 read "1.5 to 12
    // V".
    if (thermal && pwmpower::isShowable(r.Vlo) && pwmpower::isShowable(r.Vhi)) {
        ui->VrangePower->setText(plain(r.Vlo) + QStringLiteral(" to ") + plain(r.Vhi) +
                                 QStringLiteral(" V"));
        eng::setResultRed(ui->VrangePower, false);
    } else {
        plainFigure(ui->VrangePower, r.Vlo + r.Vhi, thermal, false);
    }

    // The engine's notes are used only with usable thermal inputs; otherwise, with usable signal
    // inputs, this method checks the output bounds itself, e.g. a minimum of 5 and a maximum of 3
    // give the red note.
    if (thermal) {
        for (const pwmpower::PowerNote &note : r.notes)
            appendPowerNote(note.text, note.red);
    } else if (signal && in.Vmin > in.Vmax) {
        appendPowerNote(QStringLiteral("!!! Minimum Output cannot exceed Maximum Output !!!"),
                        true);
    }

    // The ripple label shows twice the returned current, so an Iripple of 0.5 is shown as 1 with
    // the "A peak" unit.
    figure(ui->IripplePower, 2 * r.Iripple, QStringLiteral("A peak"), supply);
    figure(ui->VripplePower, r.Vripple, QStringLiteral("V peak"), supply);
    figure(ui->PoutPower, r.Pout, QStringLiteral("W rms"), signal);
    // In a full bridge the top and bottom switch losses are halved and labelled per channel, e.g.
    // a Ptop of 4 W shows as 2 W rms per channel.
    const double perSwitch = in.fullBridge ? 0.5 : 1.0;
    const QString switchUnit =
        in.fullBridge ? QStringLiteral("W rms per channel") : QStringLiteral("W rms");
    figure(ui->PtopPower, r.Ptop * perSwitch, switchUnit, thermal);
    figure(ui->PbotPower, r.Pbot * perSwitch, switchUnit, thermal);
    figure(ui->PampPower, r.Pamp, QStringLiteral("W"), thermal, r.PampRed);
    figure(ui->Pwire, r.Pwire, QStringLiteral("W rms"), signal);
    // Ptotal shows the same r.Pamp as PampPower, without its red flag.
    figure(ui->Ptotal, r.Pamp, QStringLiteral("W"), thermal);
    // Added once, after every figure has had its chance to set beyondRange.
    if (beyondRange)
        appendPowerNote(QStringLiteral("!!! %1 !!!").arg(pwmpower::beyondRangeNote()), true);
}

void PowerPage::settlePowerFields(const pwm &part)
{
    // The output stages and filter types the part allows.
    if (part.getOutputs() < 2) {
        // Forced because the part has fewer than two outputs; the half-bridge test below runs
        // afterwards, so this forced choice also forces single-ended and disables the other two
        // filter types.
        ui->HBPower->setChecked(true);
        ui->FBPower->setEnabled(false);
    } else {
        ui->FBPower->setEnabled(true);
    }
    const bool halfBridge = ui->HBPower->isChecked();
    if (halfBridge) ui->SEpower->setChecked(true);
    ui->DCpower->setEnabled(!halfBridge);
    ui->SIpower->setEnabled(!halfBridge);

    // Index 1 is the current mode that readPowerPage reads as currentMode; the minimum field's
    // caption and both unit labels switch between amps and volts to match.
    if (ui->SigTypePWM->currentIndex() == 1) {
        ui->SigTypePWMMin->setText(QStringLiteral("Min I_out = "));
        ui->VorILabelMax->setText(QStringLiteral("A"));
        ui->VorILabelMin->setText(QStringLiteral("A"));
    } else {
        ui->SigTypePWMMin->setText(QStringLiteral("Min V_out = "));
        ui->VorILabelMax->setText(QStringLiteral("V"));
        ui->VorILabelMin->setText(QStringLiteral("V"));
    }

    // A supply or switching frequency beyond the part's limits is named in its field, which
    // then reads as no value: the page computes nothing from it, its chart included.
    const double Vs = eng::parseLineEdit(ui->VsPWM, QStringLiteral("R"));
    // A supply above the part's maximum is replaced by the message; the text comparison keeps an
    // existing message in place on later refreshes whatever the parser makes of it, instead of
    // letting it be retested as a low value.
    if (Vs > part.getVs_max() || ui->VsPWM->text() == QLatin1String("Exceeds Abs Max"))
        ui->VsPWM->setText(QStringLiteral("Exceeds Abs Max"));
    else if (Vs < part.getVs_min())
        ui->VsPWM->setText(QStringLiteral("Vs too Low"));

    // The field holds hertz (readPowerPage reads it as FswHz) while the part's limits are compared
    // in thousands, e.g. 400000 typed is tested as 400.
    const double fk = eng::parseLineEdit(ui->FsPWM, QStringLiteral("R")) / 1000.0;
    if (fk > part.getFsw_max() || ui->FsPWM->text() == QLatin1String("Exceeds Abs Max"))
        ui->FsPWM->setText(QStringLiteral("Exceeds Abs Max"));
    else if (fk < part.getFsw_min())
        ui->FsPWM->setText(QStringLiteral("Fsw too Low"));

    // A part whose minimum and maximum switching frequencies are equal allows one value: that
    // value times 1000 is written, e.g. 400 becomes 400000, and the field is locked; this runs
    // after the limit check, so it replaces any message there.
    if (part.getFsw_max() == part.getFsw_min()) {
        eng::setEngLineEdit(part.getFsw_max() * 1000.0, ui->FsPWM, QString());
        ui->FsPWM->setEnabled(false);
    } else {
        ui->FsPWM->setEnabled(true);
    }
}

// Order matters: the fields are settled before the page is read, so the one read sees the part's
// forced bridge, filter type and frequency.
void PowerPage::refreshPower()
{
    // The one pass reads every input of the page: all of them are computed when it is done.
    const RememberInputs rememberedPower(powerInputs);
    const RememberInputs rememberedNetwork(powerNetworkInputs);
    const RememberInputs rememberedThermal(powerThermalInputs);
    ctx.markModified();
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorPower->currentText());
    settlePowerFields(part);

    const pwmpower::PowerPageInput in = pwmpower::readPowerPage(*ui, network(), part);
    const pwmpower::PowerPageResult r = pwmpower::analysePowerPage(in);

    // Stored before showPowerDetails, which lists powerPlotNotes among the page notes.
    powerPlotNotes = r.chartNotes;
    showPowerDetails(in, r.details);
    // The schematic first: where it asks other room, the page is laid out anew at once, and the
    // chart drawn once, at the height that leaves it (a chart resized in view draws itself).
    const QSize schematicRoom = ui->FullFilter->minimumSizeHint();
    if (powerSchematicState() != powerSchematicShown) plotFullFilter();
    drawPowerChart(in, r);
    KeptPlot *chart = ui->FilterFreq;
    const QSize chartSize = chart->size();
    // When the hint changed, the schematic is measured and the grid layout activated now, so the
    // chart reaches its new size before the check below.
    if (ui->FullFilter->minimumSizeHint() != schematicRoom) {
        measureUpTo(ui->FullFilter, ui->gridLayout_42->parentWidget());
        ui->gridLayout_42->activate();
    }
    // A visible chart whose size changed has been redrawn by its resize; in every other case it is
    // replotted here, so it is drawn once.
    if (chart->size() == chartSize || !chart->isVisible()) chart->replot();
    // The control wizard's notes read the output stage this page settles.
    if (auto *control = ctx.port<scon::ControlPort>()) control->powerStageChanged();
}

// ---- the page's buttons

void PowerPage::on_ampSelectorPower_activated(int)
{
    // The selector's activation reruns the full refresh, which settles the fields for the newly
    // chosen part.
    refreshPower();
}

void PowerPage::on_ImportFilter_clicked()
{
    // Does nothing when no filter port is registered with the context.
    if (auto *filter = ctx.port<pwmpower::FilterPort>()) filter->loadFilter();
}

void PowerPage::on_UseMaxVsPower_clicked()
{
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorPower->currentText());
    // Writes the part's maximum with six significant digits, e.g. 100 as "100"; a value equal to
    // the maximum passes settlePowerFields, which flags only values above it.
    ui->VsPWM->setText(QString::number(part.getVs_max(), 'g', 6));
    refreshPower();
}

void PowerPage::on_UseMaxFswPower_clicked()
{
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorPower->currentText());
    // The part's maximum is in thousands of the field's unit, so a maximum of 600 writes 600000.
    eng::setEngLineEdit(1000 * part.getFsw_max(), ui->FsPWM, QString());
    refreshPower();
}

void PowerPage::on_ExtendedLoad_clicked()
{
    // The flag toggles before extendLoad so the load view and its button follow the new state,
    // then the page is recomputed.
    extendedLoad = !extendedLoad;
    extendLoad();
    refreshPower();
}

void PowerPage::on_UseLParasitics_clicked()
{
    // The four inductor-parasitic fields are scaled by their own factors (divided by 1e12,
    // multiplied by 1000, divided by 1e9) and applied to P1, P3 and P5, the positions the inductor
    // buttons handle.
    const double a = eng::parseLineEdit(ui->LESRC, QStringLiteral("R"));
    const double b = eng::parseLineEdit(ui->LEPCC, QStringLiteral("R")) / 1e12;
    const double c = eng::parseLineEdit(ui->LESRB, QStringLiteral("R")) * 1000;
    const double d = eng::parseLineEdit(ui->LEPCB, QStringLiteral("R")) / 1e9;
    for (QString *t : {P1, P3, P5}) {
        pwmpower::Triple part = pwmpower::tripleOf(t);
        pwmpower::estimateInductorParasitics(part, a, b, c, d);
        pwmpower::storeTriple(t, part);
    }
    refreshPower();
}

void PowerPage::on_UsePParasitcs_clicked()
{
    useCapacitorParasitics(ui->PESRC, ui->PESLC, ui->PESRB, ui->PESLB);
}

void PowerPage::on_UseEParasitics_clicked()
{
    useCapacitorParasitics(ui->EESRC, ui->EESLC, ui->EESRB, ui->EESLB);
}

void PowerPage::on_ZeroLParasitics_clicked()
{
    // Clears the second and third texts of P1, P3 and P5 and keeps their first text.
    for (QString *t : {P1, P3, P5})
        t[1] = t[2] = QStringLiteral("0");
    refreshPower();
}

void PowerPage::on_ZeroPParasitics_clicked()
{
    for (QString *t : {P2, P4, P6})
        t[0] = t[1] = QStringLiteral("0");
    refreshPower();
}

void PowerPage::on_ZeroEParasitics_clicked()
{
    // The electrolytic and plastic rows share P2, P4 and P6, so this clears the same texts as the
    // plastic button.
    on_ZeroPParasitics_clicked();
}

void PowerPage::on_AutoMN_clicked()
{
    // The load is evaluated at 1000 with zero drive in voltage mode; only Zload and Aload are
    // used, and the other outputs are just receivers for the call.
    double Vload = 0, Zout = 0, Aout = 0, Zload = 0, Aload = 0;
    loadACVoltage(1000.0, 0, &Vload, &Zout, &Aout, &Zload, &Aload, 'V');
    bool reactiveOnly = false;
    // The new matching network is stored from the load's magnitude and angle and L5's texts;
    // reactiveOnly reports a load without resistance.
    pwmpower::storeTriple(
        MN, pwmpower::autoMatchingNetwork(Zload, Aload, pwmpower::tripleOf(L5), &reactiveOnly));
    refreshPower();
    // The message comes after the refresh, so the page already shows the network that was stored.
    if (reactiveOnly)
        pwmpower::tellPwmAction(ctx.dialogParent(), QStringLiteral("Auto Matching Network"),
                                QStringLiteral("The load has no resistance: a resistive match "
                                               "needs a resistive part in the load"));
}

void PowerPage::useCapacitorParasitics(QLineEdit *esrC, QLineEdit *eslC, QLineEdit *esrB,
                                       QLineEdit *eslB)
{
    // ESR fields are used as read and ESL fields divided by 1e9; the same four values are applied
    // to P2, P4 and P6 before one refresh.
    const double rc = eng::parseLineEdit(esrC, QStringLiteral("R"));
    const double lc = eng::parseLineEdit(eslC, QStringLiteral("R")) / 1e9;
    const double rb = eng::parseLineEdit(esrB, QStringLiteral("R"));
    const double lb = eng::parseLineEdit(eslB, QStringLiteral("R")) / 1e9;
    for (QString *t : {P2, P4, P6}) {
        pwmpower::Triple part = pwmpower::tripleOf(t);
        pwmpower::estimateCapacitorParasitics(part, rc, lc, rb, lb);
        pwmpower::storeTriple(t, part);
    }
    refreshPower();
}

// ---- the network, for the page and for the control wizard (PowerPort)

pwmpower::Network PowerPage::network() const
{
    // Each call reparses every text into a fresh Network, so callers that sweep frequencies
    // through Tfilter or FilterPower rebuild it on each evaluation.
    pwmpower::NetworkTexts texts;
    const QString *p[6] = {P1, P2, P3, P4, P5, P6};
    for (int k = 0; k < 6; ++k)
        texts.P[k] = p[k];
    texts.MN = MN;
    const QString *l[5] = {L1, L2, L3, L4, L5};
    for (int i = 0; i < 5; ++i)
        texts.L[i] = l[i];
    texts.extendedLoad = extendedLoad;
    return pwmpower::readPowerNetwork(*ui, texts);
}

void PowerPage::Tfilter(double F, comp *Tfil, comp *Ztot, comp *Zload)
{
    // All three out pointers must be valid; the network is read anew for this one frequency.
    const pwmpower::Transfer t = pwmpower::transferAt(network(), F);
    *Tfil = t.Tfil;
    *Ztot = t.Ztot;
    *Zload = t.Zload;
}

void PowerPage::Gfilter(double *Gfil, double *Rtot, double *Rload)
{
    // A DC drive of 1 V makes the load voltage equal to the DC gain, e.g. a load voltage of 0.98
    // is returned as Gfil 0.98.
    const pwmpower::DcResult r = pwmpower::dcResponse(network(), 1.0, pwmpower::Drive::Voltage);
    *Gfil = r.Vload;
    *Rtot = r.Rtot;
    *Rload = r.Rload;
}

void PowerPage::loadACVoltage(double F, double V, double *Vload, double *Zout, double *Aout,
                              double *Zload, double *Aload, char VorI)
{
    // VorI picks the drive through driveFromChar; AutoMN passes 'V'.
    const pwmpower::AcResult r =
        pwmpower::acResponse(network(), F, V, pwmpower::driveFromChar(VorI));
    *Vload = r.Vload;
    *Zout = r.Zout;
    *Aout = r.Aout;
    *Zload = r.Zload;
    *Aload = r.Aload;
}

void PowerPage::loadDCVoltage(double VDC, double *Vload, double *Rtot, double *Rload, char VorI)
{
    const pwmpower::DcResult r =
        pwmpower::dcResponse(network(), VDC, pwmpower::driveFromChar(VorI));
    *Vload = r.Vload;
    *Rtot = r.Rtot;
    *Rload = r.Rload;
}

double PowerPage::FilterPower(double F, double V)
{
    return pwmpower::filterLoss(network(), F, V);
}

bool PowerPage::fullBridge() const
{
    return ui->FBPower->isChecked();
}

pwmpower::PowerOperatingPoint PowerPage::operatingPoint() const
{
    // The texts are handed over as typed, so they can hold a settle message such as "Exceeds Abs
    // Max" in place of a number.
    pwmpower::PowerOperatingPoint op;
    op.part = ui->ampSelectorPower->currentText();
    op.Fsig = ui->FsigPWM->text();
    op.Vs = ui->VsPWM->text();
    op.VoutMax = ui->PWMOut->text();
    op.VoutMin = ui->PWMOutMin->text();
    op.Fsw = ui->FsPWM->text();
    return op;
}

// ---- the hand-overs and worked examples

void PowerPage::takeFilterDesign(const pwmpower::FilterDesign &design)
{
    // The twelve triples are stored first, then the bridge and filter-type buttons;
    // settlePowerFields in the refresh below can still force single-ended if the chosen part
    // allows no full bridge.
    QString *P[6] = {P1, P2, P3, P4, P5, P6};
    for (int k = 0; k < 6; ++k)
        pwmpower::storeTriple(P[k], design.parts.P[k]);
    pwmpower::storeTriple(MN, design.parts.MN);
    QString *L[5] = {L1, L2, L3, L4, L5};
    for (int i = 0; i < 5; ++i)
        pwmpower::storeTriple(L[i], design.parts.L[i]);

    (design.fullBridge ? ui->FBPower : ui->HBPower)->setChecked(true);
    switch (design.type) {
    case pwmpower::FilterType::SingleEnded:
        ui->SEpower->setChecked(true);
        break;
    case pwmpower::FilterType::SplitInductor:
        ui->SIpower->setChecked(true);
        break;
    case pwmpower::FilterType::DualCapacitor:
        ui->DCpower->setChecked(true);
        break;
    }
    {
        // The page is recomputed once below, with everything in place.
        const QSignalBlocker blocker(ui->PWMfilterOrder);
        ui->PWMfilterOrder->setValue(design.order);
    }
    extendedLoad = false;
    // The flag and button text are reset directly; the refresh below redraws the schematic if its
    // state changed.
    ui->ExtendedLoad->setText(QStringLiteral("Extended Load"));

    // By name: the power page lists no three-phase parts, so positions differ between the two
    // lists. A part the power page does not offer leaves its choice as it was.
    const int index =
        ui->ampSelectorPower->findText(design.part, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText returns -1 for a missing part, which keeps the current selection and leads to the
    // message after the refresh.
    if (index >= 0) ui->ampSelectorPower->setCurrentIndex(index);
    ui->VsPWM->setText(design.Vs);
    ui->FsPWM->setText(design.Fsw);

    ctx.showPage(ui->page_8);
    ui->PowerTabs->setCurrentIndex(0);
    refreshPower();
    // The message names both the requested part and the one still chosen, after the page has been
    // recomputed with the latter.
    if (index < 0)
        pwmpower::tellPwmAction(
            ctx.dialogParent(), QStringLiteral("PWM Power"),
            pwmpower::partNotTakenOverNote(design.part, ui->ampSelectorPower->currentText()));
}

// The order is set without blocking its signals; takeControlExample blocks them around this call
// for its first two steps.
void PowerPage::writePowerNetwork(const examples::PowerNetwork &net)
{
    QString *const filter[] = {P1, P2, P3, P4, P5, P6};
    for (int i = 0; i < 6; ++i)
        setTriple(filter[i], net.p[i]);
    setTriple(MN, net.mn);
    QString *const load[] = {L1, L2, L3, L4, L5};
    for (int i = 0; i < 5; ++i)
        setTriple(load[i], net.load[i]);
    ui->PWMfilterOrder->setValue(net.order);
    // The load is drawn condensed; its button must offer the extended view again.
    extendedLoad = false;
    extendLoad();
}

void PowerPage::writePowerOutputStage(examples::OutputStage stage)
{
    // Each of the three stages sets a bridge button and a filter-type button together.
    switch (stage) {
    case examples::OutputStage::FullBridgeSplitInductor:
        ui->FBPower->setChecked(true);
        ui->SIpower->setChecked(true);
        break;
    case examples::OutputStage::FullBridgeDualCapacitor:
        ui->FBPower->setChecked(true);
        ui->DCpower->setChecked(true);
        break;
    case examples::OutputStage::HalfBridgeSingleEnded:
        ui->HBPower->setChecked(true);
        ui->SEpower->setChecked(true);
        break;
    }
    // As in settlePowerFields, the dual-capacitor and split-inductor choices are enabled only for
    // the full-bridge stages.
    const bool bridge = stage != examples::OutputStage::HalfBridgeSingleEnded;
    ui->DCpower->setEnabled(bridge);
    ui->SIpower->setEnabled(bridge);
}

void PowerPage::takeControlExample(const examples::ControlSetup &s)
{
    // The first two steps write the page's inputs and compute the page once they are all
    // written.
    {
        // A QSignalBlocker on nullptr does nothing, so from step 3 on the order spin box signals
        // as usual while the network is written.
        const QSignalBlocker quiet(s.step < 3 ? ui->PWMfilterOrder : nullptr);
        writePowerNetwork(s.net);
    }
    if (s.step < 3) {
        ui->ampSelectorPower->setCurrentText(s.part);
        ui->VsPWM->setText(s.vs);
        ui->FsPWM->setText(s.fsw);
        ui->FsigPWM->setText(s.fsig);
        ui->SigTypePWM->setCurrentIndex(0);
        ui->PWMOut->setText(s.outMax);
        ui->PWMOutMin->setText(s.outMin);
    }
    // Every control example uses the full bridge with split inductor.
    writePowerOutputStage(examples::OutputStage::FullBridgeSplitInductor);
    // At step 3 the page computes with its part as in the first steps: the bridge the loop is
    // designed for is that part's.
    if (s.step >= 3) ui->ampSelectorPower->setCurrentText(s.part);
    // The refresh settles and computes, then the schematic is drawn once more whether or not its
    // state changed.
    refreshPower();
    plotFullFilter();
}

bool PowerPage::applyExample(const examples::Example &e)
{
    // Any family but Power is refused before the page is touched; the caller learns this from the
    // return value.
    if (e.family != examples::Family::Power) return false;
    const examples::PowerSetup &s = e.power;
    ctx.showPage(ui->page_8);
    // The tab, signal frequency, plot variable and output fields are written only when the example
    // gives them; otherwise the page keeps what it held.
    if (s.tab) ui->PowerTabs->setCurrentIndex(*s.tab);
    writePowerNetwork(s.net);

    ui->ampSelectorPower->setCurrentText(s.part);
    ui->VsPWM->setText(s.vs);
    ui->FsPWM->setText(s.fsw);
    if (s.fsig) ui->FsigPWM->setText(*s.fsig);
    if (s.writesOutput) {
        ui->SigTypePWM->setCurrentIndex(0);
        ui->PWMOut->setText(s.outMax);
        ui->PWMOutMin->setText(s.outMin);
    }
    writePowerOutputStage(s.output);
    plotFullFilter();

    if (s.yVariable) ui->yVariable->setCurrentIndex(*s.yVariable);
    ui->Fmin->setText(s.fmin);
    ui->Fmax->setText(s.fmax);
    // The thermal fields are reset to 25 and 0.1, with the example's heatsink, before the single
    // refresh.
    ui->tempAPower->setText(QStringLiteral("25"));
    ui->heatsinkPower->setText(s.heatsink);
    ui->ThermalCompoundPower->setText(QStringLiteral("0.1"));
    refreshPower();
    return true;
}

// ---- the page read once, for each computation

namespace pwmpower {

Network readPowerNetwork(const Ui_MainWindow &ui, const NetworkTexts &texts)
{
    Network net;
    for (int k = 0; k < 6; ++k)
        net.P[k] = tripleOf(texts.P[k]);
    net.MN = tripleOf(texts.MN);
    for (int i = 0; i < 5; ++i)
        net.L[i] = tripleOf(texts.L[i]);
    net.order = ui.PWMfilterOrder->value();
    // Split inductor wins over dual capacitor, and single-ended is taken whenever neither is
    // checked.
    if (ui.SIpower->isChecked())
        net.type = FilterType::SplitInductor;
    else if (ui.DCpower->isChecked())
        net.type = FilterType::DualCapacitor;
    else
        net.type = FilterType::SingleEnded;
    net.extendedLoad = texts.extendedLoad;
    return net;
}

PowerPageInput readPowerPage(const Ui_MainWindow &ui, const Network &net, const pwm &part)
{
    using eng::Range;
    const FieldRule supply{Range::Positive, false, 1e6};
    const FieldRule frequency{Range::Positive, false, 1e12};
    const FieldRule signal{Range::Any, false, 1e6};
    const FieldRule magnitude{Range::NonNegative, false, 1e12};
    // 0 Hz is a DC output.
    const FieldRule signalFrequency{Range::NonNegative, false, 1e12};

    PowerPageInput page;
    page.part = part;
    page.net = net;
    page.view = ui.yVariable->currentIndex();

    // Three readers collect the notes of their groups, each naming what its unusable fields
    // prevent; the allUsable of each becomes the check flag that gates the figures.
    FieldReader supplyReader(QStringLiteral("no figure of the page can be computed"));
    FieldReader signalReader(QStringLiteral("the output power and losses cannot be computed"));
    FieldReader thermalReader(QStringLiteral("the temperatures cannot be computed"));
    PowerInput &in = page.power;
    in.Vs = supplyReader.read(ui.VsPWM, QStringLiteral("Vs"), supply);
    in.FswHz = supplyReader.read(ui.FsPWM, QStringLiteral("Fsw"), frequency);
    in.FsigHz = signalReader.read(ui.FsigPWM, QStringLiteral("Fsig"), signalFrequency);
    // The signal frequency as read is kept here before the fallback below may zero it.
    page.markedFsigHz = in.FsigHz;
    in.Vmax = signalReader.read(ui.PWMOut, QStringLiteral("The maximum output"), signal);
    in.Vmin = signalReader.read(ui.PWMOutMin, QStringLiteral("The minimum output"), signal);
    in.currentMode = ui.SigTypePWM->currentIndex() == 1;
    in.singleEnded = ui.SEpower->isChecked();
    in.fullBridge = ui.FBPower->isChecked();
    in.Ta = thermalReader.read(ui.tempAPower, QStringLiteral("The ambient temperature"),
                               {Range::Temperature, false, 1e6});
    // The word "none" in the heatsink field means no heatsink, and the field is then not read as a
    // number.
    in.noHeatsink = eng::holdsWord(ui.heatsinkPower, QStringLiteral("none"));
    if (!in.noHeatsink)
        in.heatsink = thermalReader.read(ui.heatsinkPower, QStringLiteral("The heatsink"),
                                         {Range::NonNegative, true, 1e12});
    in.compound = thermalReader.read(ui.ThermalCompoundPower,
                                     QStringLiteral("The thermal compound"), magnitude);

    PowerFieldCheck &c = page.check;
    c.supply = supplyReader.allUsable();
    c.signal = signalReader.allUsable();
    c.thermal = thermalReader.allUsable();
    // Notes are joined in group order: supply, then signal, then thermal.
    c.notes = supplyReader.notes + signalReader.notes + thermalReader.notes;
    // Unusable groups get fixed finite fallbacks (zero signal, 25 °C ambient, no heatsink) so the
    // engine still runs; showPowerDetails blanks the figures they would feed.
    if (!c.signal) {
        in.FsigHz = 0;
        in.Vmax = in.Vmin = 0;
    }
    if (!c.thermal) {
        in.Ta = 25;
        in.noHeatsink = true;
        in.heatsink = in.compound = 0;
    }

    // Fmin and Fmax: the word "auto", or a frequency. A bound that cannot be used counts as
    // "auto" and leaves its note, which says what the field takes.
    FieldReader rangeReader(
        QStringLiteral("the plot uses its default span; type a frequency or \"auto\""));
    SweepRange &r = page.range;
    // Fmin accepts zero while Fmax must be positive; a bound the reader rejects comes back NaN and
    // turns to auto, e.g. "abc" in Fmin gives minAuto true and one note.
    r.minAuto = eng::holdsWord(ui.Fmin, isAutoBound);
    if (!r.minAuto) {
        r.fmin = rangeReader.read(ui.Fmin, QStringLiteral("Fmin"),
                                  {eng::Range::NonNegative, false, 1e12});
        r.minAuto = std::isnan(r.fmin);
    }
    r.maxAuto = eng::holdsWord(ui.Fmax, isAutoBound);
    if (!r.maxAuto) {
        r.fmax =
            rangeReader.read(ui.Fmax, QStringLiteral("Fmax"), {eng::Range::Positive, false, 1e12});
        r.maxAuto = std::isnan(r.fmax);
    }
    // The range notes are kept apart from check.notes and take no part in gating the figures.
    page.rangeNotes = rangeReader.notes;
    return page;
}

} // namespace pwmpower

#include "moc_powerpage.cpp"
