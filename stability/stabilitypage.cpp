// Stability page: its inputs and buttons, the start, design files and worked examples, the
// refresh that every edit of the page ends in, and the R-C pole and R_ISO power calculators of
// the side tab. The models are in stabilitymodels.cpp, the schematic in stabilityschematic.cpp.
#include "stability/stabilitypage.h"

#include "catalog/partlists.h"
#include "designfile/designmembers.h"
#include "examples/exampletable.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "stability/rccalc.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>

#include <cmath>
#include <limits>

namespace {

// Position of the OP07 in the host op-amp table; the composite examples take its gain and
// poles from there.
constexpr int hostOp07Row = 11;

// Beyond the largest prefix (T) a result is no part value or frequency, only the echo of an
// input near 0.
constexpr double kLargestResult = 1e15;
// No isolation resistor is rated at a gigawatt.
constexpr double kLargestRating = 1e9;

// A pole calculator: both inputs must be positive, or the pole (or the part that sets it) is
// unbounded. The result label then shows the placeholder and its tip says which input.
void showPoleCalculator(QLineEdit *a, const char *aName, QLineEdit *b, const char *bName,
                        QLabel *result, const QString &unit, double (*formula)(double, double))
{
    const QString kind = QStringLiteral("R");
    bool aOk = false, bOk = false;
    const double x = eng::parseLineEdit(a, kind, eng::Range::Positive, &aOk);
    const double y = eng::parseLineEdit(b, kind, eng::Range::Positive, &bOk);
    const double value = aOk && bOk ? formula(x, y) : 0.0;
    if (aOk && bOk && std::fabs(value) < kLargestResult) {
        eng::setResultRed(result, false);
        eng::setEngLabel(value, result, unit);
        result->setToolTip(QString());
        return;
    }
    eng::setNoResult(result);
    const char *bad = !aOk ? aName : !bOk ? bName : nullptr;
    result->setToolTip(bad ? QLatin1String(bad) + QStringLiteral(" must be a positive value")
                           : QStringLiteral("The result is out of range"));
}

// The gain and poles of a host op-amp in its fields; no host clears them.
void showHost(QLineEdit *const (&fields)[4], const amp *host)
{
    if (!host) {
        for (QLineEdit *field : fields)
            field->clear();
        return;
    }
    const double values[] = {host->getAol_DC(), host->getPole1(0), host->getPole2(0),
                             host->getPole3(0)};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QString::number(values[i], 'g', 6));
}

} // namespace

Page *makeStabilityPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new StabilityPage(ui, ctx, parent);
}

StabilityPage::StabilityPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent)
{
    // The circuit, and its R-C pole and R_ISO power calculators.
    stabInputs.bind(this,
                    {{ui->AmpSelectorStab, QOverload<int>::of(&QComboBox::activated),
                      &StabilityPage::on_AmpSelectorStab_activated},
                     ui->StabInv,
                     ui->StabNon,
                     ui->CloadButton,
                     ui->LloadButton,
                     ui->compositeCheckBox,
                     ui->HidePhaseLegend,
                     {ui->hostSelector, QOverload<int>::of(&QComboBox::activated),
                      &StabilityPage::on_hostSelector_activated},
                     ui->hostAOL,
                     ui->hostPole1,
                     ui->hostPole2,
                     ui->hostPole3},
                    [this] { refreshStab(); });
    RCPCinputs.bind(this,
                    {ui->RCPCR1, ui->RCPCF1, ui->RCPCR2, ui->RCPCC2, ui->RCPCF3, ui->RCPCC3,
                     ui->R_ISO_R, ui->R_ISO_I},
                    [this] { RCPC(); });
    connect(ui->phaseButton, &QPushButton::clicked, this, &StabilityPage::on_phaseButton_clicked);
    connect(ui->StabAuto, &QPushButton::clicked, this, &StabilityPage::on_StabAuto_clicked);
}

void StabilityPage::start()
{
    setupBodePlot();
    setupStabSch();
    ui->AmpSelectorStab->setCurrentText(QStringLiteral("LX27"));
    decideStabSch();
    refreshStab();
}

void StabilityPage::addDesignMembers(designfile::DesignMembers &m)
{
    m.integers.insert(QStringLiteral("CompOption"), &CompOption);
    m.flags.insert(QStringLiteral("phaseShiftComponents"), &phaseShiftComponents);
    const std::pair<const char *, QString *> texts[] = {
        {"CLoadStab", &CLoadStab}, {"RisoC", &RisoC},     {"RinC", &RinC},
        {"RfbC", &RfbC},           {"CfbC", &CfbC},       {"RngC", &RngC},
        {"CngC", &CngC},           {"RclC", &RclC},       {"LLoadStab", &LLoadStab},
        {"RloadL", &RloadL},       {"RinL", &RinL},       {"RfbL", &RfbL},
        {"CfbL", &CfbL},           {"RdL", &RdL},         {"RsL", &RsL},
        {"RsGainL", &RsGainL},     {"hostRin", &hostRin}, {"compRfb", &compRfb},
        {"compCfb", &compCfb},     {"hostRng", &hostRng}, {"hostCng", &hostCng}};
    for (const auto &text : texts)
        m.texts.insert(QLatin1String(text.first), text.second);
}

bool StabilityPage::followsDesignValue(const QString &key) const
{
    return key == QLatin1String("AmpSelectorStab");
}

void StabilityPage::afterDesignValue(const QString &key)
{
    if (followsDesignValue(key)) refreshStab();
}

void StabilityPage::afterDesignOpened()
{
    refreshStab();
    RCPC();
}

bool StabilityPage::applyExample(const examples::Example &e)
{
    if (e.family != examples::Family::Stability) return false;
    const examples::StabilitySetup &s = e.stability;
    using Kind = examples::RcCalculator::Kind;
    // The calculators computed from their fields as they stand once the example's two values
    // are in, as a design file that holds them is: no mark of an earlier text stays.
    if (s.calculator.kind == Kind::CapacitorFromRF) {
        ui->RCPCR1->setText(s.calculator.first);
        ui->RCPCF1->setText(s.calculator.second);
    } else if (s.calculator.kind == Kind::ResistorFromFC) {
        ui->RCPCF3->setText(s.calculator.first);
        ui->RCPCC3->setText(s.calculator.second);
    }
    RCPC();

    // The option index must be valid for whatever part the refreshes below meet first.
    CompOption = 0;
    ctx.showPage(ui->page_4);
    ui->AmpSelectorStab->setCurrentText(s.part);
    (s.capacitiveLoad ? ui->CloadButton : ui->LloadButton)->setChecked(true);
    (s.inverting ? ui->StabInv : ui->StabNon)->setChecked(true);
    ui->StabilityTabOutput->setCurrentIndex(0);
    ui->StabilityTab->setCurrentIndex(s.tab);

    if (s.capacitiveLoad) {
        CLoadStab = s.cap.cLoad;
        RisoC = s.cap.rIso;
        RinC = s.cap.rIn;
        RfbC = s.cap.rFb;
        CfbC = s.cap.cFb;
        RngC = s.cap.rNg;
        CngC = s.cap.cNg;
        RclC = s.cap.rCl;
    } else {
        LLoadStab = s.ind.lLoad;
        RloadL = s.ind.rLoad;
        RinL = s.ind.rIn;
        RfbL = s.ind.rFb;
        CfbL = s.ind.cFb;
        RdL = s.ind.rD;
        RsL = s.ind.rS;
        RsGainL = s.ind.rSGain;
    }

    ui->compositeCheckBox->setChecked(s.composite);
    if (s.composite) {
        ui->hostSelector->setCurrentText(QStringLiteral("OP07"));
        QLineEdit *const hostFields[] = {ui->hostAOL, ui->hostPole1, ui->hostPole2, ui->hostPole3};
        const QVector<amp> &hosts = ctx.parts().hostVector;
        // A host table without that row: no host values rather than another part's.
        showHost(hostFields, hostOp07Row < hosts.size() ? &hosts.at(hostOp07Row) : nullptr);
        hostRin = s.host.rIn;
        compRfb = s.host.rFb;
        compCfb = s.host.cFb;
        hostRng = s.host.rNg;
        hostCng = s.host.cNg;
    }
    CompOption = s.compOption;

    phaseShiftComponents = s.phaseComponents;
    ui->phaseButton->setText(s.phaseComponents ? QStringLiteral("View Phase Shift")
                                               : QStringLiteral("View Phase Components"));
    refreshStab();
    return true;
}

void StabilityPage::refreshStab()
{
    const RememberInputs remembered(stabInputs);
    ctx.markModified();
    // A design file or an example may have chosen the part without resetting the option, and
    // a part offers only the loads and inputs it has: the models compute what the page shows.
    settleStabOptions();
    ui->StabilityDetails->clear();
    ui->phaseButton->setText(phaseShiftComponents ? QStringLiteral("View Phase Shift")
                                                  : QStringLiteral("View Phase Components"));
    // The model's result draws each Bode plot once; the schematic follows the same inputs.
    determineCase();
    drawStabCircuit();
}

void StabilityPage::on_AmpSelectorStab_activated(int index)
{
    Q_UNUSED(index)
    CompOption = 0;
    refreshStab();
}

void StabilityPage::on_phaseButton_clicked()
{
    phaseShiftComponents = !phaseShiftComponents;
    refreshStab();
}

// Entry 0 is the empty "no host" entry; entry k is host k - 1.
void StabilityPage::on_hostSelector_activated(int index)
{
    QLineEdit *const fields[] = {ui->hostAOL, ui->hostPole1, ui->hostPole2, ui->hostPole3};
    const QVector<amp> &hosts = ctx.parts().hostVector;
    showHost(fields, index >= 1 && index <= hosts.size() ? &hosts.at(index - 1) : nullptr);
    refreshStab();
}

void StabilityPage::on_StabAuto_clicked()
{
    settleCompOption();
    autoStabilize();
}

void StabilityPage::RCPC()
{
    const RememberInputs remembered(RCPCinputs);
    ctx.markModified();
    showPoleCalculator(ui->RCPCR1, "R", ui->RCPCF1, "f", ui->RCPCC1, QStringLiteral("F"),
                       stab::capacitorForPole);
    showPoleCalculator(ui->RCPCR2, "R", ui->RCPCC2, "C", ui->RCPCF2, QStringLiteral("Hz"),
                       stab::poleFrequency);
    showPoleCalculator(ui->RCPCF3, "f", ui->RCPCC3, "C", ui->RCPCR3, QStringLiteral("Ω"),
                       stab::resistorForPole);

    // An open R_ISO carries no current, so no rating follows from the current.
    const QString kind = QStringLiteral("R");
    bool rOk = false, iOk = false;
    const double Riso = eng::parseLineEdit(ui->R_ISO_R, kind, eng::Range::NonNegative, &rOk);
    const double Imax = eng::parseLineEdit(ui->R_ISO_I, kind, eng::Range::NonNegative, &iOk);
    const bool open = rOk && Riso == infiniteValue;
    const double watts = stab::isolationResistorPower(Riso, Imax);
    if (rOk && iOk && !open && std::fabs(watts) < kLargestRating) {
        eng::setResultRed(ui->R_ISO_P, false);
        ui->R_ISO_P->setText(stab::isolationPowerText(watts));
        ui->R_ISO_P->setToolTip(QString());
    } else {
        eng::setResultRed(ui->R_ISO_P, true);
        ui->R_ISO_P->setText(stab::isolationPowerText(std::numeric_limits<double>::quiet_NaN()));
        ui->R_ISO_P->setToolTip(open ? QStringLiteral("R_ISO is open: no current flows through it")
                                : !rOk ? QStringLiteral("R_ISO is unreadable or negative")
                                : !iOk
                                    ? QStringLiteral("The output current is unreadable or negative")
                                    : QStringLiteral("The rating is out of range"));
    }
}

#include "moc_stabilitypage.cpp"
