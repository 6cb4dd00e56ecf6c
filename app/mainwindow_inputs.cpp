// Every page's inputs, each listed once with the member that recomputes from it. A new field
// of a page is one more entry here; an input whose change does more than recompute names the
// member that answers it, the signal it answers, in its entry (see InputGroup::Input).
#include "app/mainwindow.h"

#include "pagekit/page.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

void MainWindow::bindPageInputs()
{
    // SOA page.
    SOAinputs.bind(
        this,
        {{ui->AmpSelecterSOA, QOverload<int>::of(&QComboBox::activated),
          &MainWindow::on_AmpSelecterSOA_activated},
         {ui->loadTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged),
          &MainWindow::on_loadTypeBox_currentIndexChanged},
         ui->SOA_series,
         ui->SOA_parallel,
         ui->SOA_Rload,
         ui->SOA_Lload,
         ui->SOA_Cload,
         ui->MotorBox,
         ui->MotorVDC,
         ui->MotorI,
         ui->MotorESR,
         ui->MotorEMF,
         ui->R_CL,
         ui->RangeBox,
         {ui->FOcheckBox, &QGroupBox::toggled, &MainWindow::on_FOcheckBox_toggled},
         ui->R_FO,
         ui->tempA,
         ui->heatsink,
         ui->ThermalCompound,
         {ui->custTempCheckBox, &QGroupBox::clicked, &MainWindow::on_custTempCheckBox_clicked},
         ui->custTempLine,
         ui->BridgeCheckBox,
         ui->BridgeSameSuppliesButton,
         ui->BridgeUnipolarSuppliesButton,
         {ui->ParallelCheckBox, &QGroupBox::toggled, &MainWindow::on_ParallelCheckBox_toggled},
         ui->NumParallel,
         ui->VswingCheckBox,
         {ui->LogCheckBox, &QCheckBox::toggled, &MainWindow::on_LogCheckBox_toggled},
         ui->SOAdisplayAfter,
         ui->SOAdisplayCycles},
        [this] { refreshSOA(); });

    // Stability page, and its R-C pole and R_ISO power calculators.
    stabInputs.bind(this,
                    {{ui->AmpSelectorStab, QOverload<int>::of(&QComboBox::activated),
                      &MainWindow::on_AmpSelectorStab_activated},
                     ui->StabInv,
                     ui->StabNon,
                     ui->CloadButton,
                     ui->LloadButton,
                     ui->compositeCheckBox,
                     ui->HidePhaseLegend,
                     {ui->hostSelector, QOverload<int>::of(&QComboBox::activated),
                      &MainWindow::on_hostSelector_activated},
                     ui->hostAOL,
                     ui->hostPole1,
                     ui->hostPole2,
                     ui->hostPole3},
                    [this] { refreshStab(); });
    RCPCinputs.bind(this,
                    {ui->RCPCR1, ui->RCPCF1, ui->RCPCR2, ui->RCPCC2, ui->RCPCF3, ui->RCPCC3,
                     ui->R_ISO_R, ui->R_ISO_I},
                    [this] { RCPC(); });

    // Howland current pump. The non-inverting button reports through the inverting one's
    // handler; the tolerance is read by "Auto" alone. The part's handler runs at every change of
    // the list, a refilled one too.
    IHCPinputs.bind(
        this,
        {{ui->IHCPampSelector, QOverload<int>::of(&QComboBox::currentIndexChanged),
          &MainWindow::on_IHCPampSelector_currentIndexChanged},
         ui->IHCPmaxIout,
         ui->IHCPminIout,
         ui->IHCPtrans,
         {ui->IHCPInvButton, &QRadioButton::toggled, &MainWindow::on_IHCPInvButton_toggled}},
        [this] { refreshIHCP(); });

    // PWM filter design: the ladder, and the matching network of the load.
    filterInputs.bind(this,
                      {ui->ampSelectorFilter, ui->filterVs, ui->filterFsw, ui->filterFcut,
                       ui->filterVrip, ui->filterR_L, ui->filterOrderActual, ui->HBbutton,
                       ui->FBbutton, ui->SEbutton, ui->DCbutton, ui->SIbutton, ui->dbAttenuation,
                       ui->percentAttenuation},
                      [this] { refreshFilter(); });
    MNinputs.bind(
        this,
        {ui->filterRload, ui->filterLoadIsC, ui->filterCload, ui->filterLoadIsL, ui->filterLload},
        [this] { matchingNetwork(); });

    // PWM power: the figures and the plot; the output stage, which the schematic draws too
    // (the refresh redraws it when it changed); the temperatures. The parasitics' fields are
    // read by their buttons alone.
    powerInputs.bind(this,
                     {{ui->ampSelectorPower, QOverload<int>::of(&QComboBox::activated),
                       &MainWindow::on_ampSelectorPower_activated},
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
    powerThermalInputs.bind(this, {ui->tempAPower, ui->heatsinkPower, ui->ThermalCompoundPower},
                            [this] { PWMpowerDetails(); });

    // Three-phase motor drive; the motor and its profile come from the motor dialog. The run
    // the page shows records the inputs it was computed from, the dialog's among them: the
    // group asks it. The notes of a cancelled run stand until a refresh replaces them.
    P3inputs.bind(
        this,
        {ui->P3ampSelector, ui->P3Vs, ui->P3Vcc, ui->P3Fsw, ui->P3commType, ui->P3Tambient,
         ui->P3heatsink, ui->P3TIM, ui->P3removeDiode, ui->P3removeSwitching, ui->P3startTime,
         ui->P3endTime},
        [this] { refreshP3(); }, [this] { return P3inputsComputed() && !P3cancelNoted; });
    P3graphInputs.bind(this, {ui->P3dispDC}, [this] { P3refreshGraphs(); });
}

void MainWindow::startPageInputs()
{
    for (InputGroup *group : pageInputGroups())
        group->start();
}

QVector<InputGroup *> MainWindow::pageInputGroups()
{
    QVector<InputGroup *> groups = {
        &SOAinputs,
        &stabInputs,
        &RCPCinputs,
        &IHCPinputs,
        &filterInputs,
        &MNinputs,
        &powerInputs,
        &powerNetworkInputs,
        &powerThermalInputs,
        &P3inputs,
        &P3graphInputs,
    };
    for (Page *page : pages)
        groups += page->inputGroups();
    return groups;
}
