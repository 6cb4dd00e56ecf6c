// Every page's inputs, each listed once with the member that recomputes from it. A new field
// of a page is one more entry here; the inputs with a slot of their own by name keep it (see
// InputGroup::bind), and are listed too, so that each list names all its page reads.
#include "app/mainwindow.h"

#include "ui_mainwindow.h"

void MainWindow::bindPageInputs()
{
    // Linear selector. The slew-rate button reports through the frequency button's slot.
    LPSinputs.bind(this,
                   {ui->LPScurrent, ui->LPSVpp, ui->LPSFreqButton, ui->LPSFreq, ui->LPSSRButton,
                    ui->LPSSR, ui->LPSBridgeCheckBox, ui->LPSParallelCheckBox, ui->LPSNumAmps,
                    ui->LPSRelax},
                   [this] { refreshLPS(); });

    // PWM selector.
    SPSinputs.bind(this,
                   {ui->SPScurrent, ui->SPSvoltage, ui->SPSfrequency, ui->SPSparallelCheckBox,
                    ui->SPSnumAmps, ui->SPSrelax},
                   [this] { refreshSPS(); });

    // Heatsink selector: the table, and the flow plot of the selected heatsink. The metric
    // button reports through the English button's slot, which converts the fields.
    HSinputs.bind(this,
                  {ui->HSchoosePart, ui->HSpart, ui->HSchoosePackage, ui->HSpackage, ui->HSrtheta,
                   ui->HSenglish, ui->HSconstCheckBox, ui->HSH, ui->HSL, ui->HSW, ui->HSWeight,
                   ui->HSrelax, ui->HSfluidCheckBox},
                  [this] { refreshHeatsinks(); });
    HSfanInputs.bind(this, {ui->HSfanCirc, ui->HSfanRect, ui->HSfanDia, ui->HSfanX, ui->HSfanY},
                     [this] { plotRtheta(); });

    // SOA page.
    SOAinputs.bind(this,
                   {ui->AmpSelecterSOA,
                    ui->loadTypeBox,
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
                    ui->FOcheckBox,
                    ui->R_FO,
                    ui->tempA,
                    ui->heatsink,
                    ui->ThermalCompound,
                    ui->custTempCheckBox,
                    ui->custTempLine,
                    ui->BridgeCheckBox,
                    ui->BridgeSameSuppliesButton,
                    ui->BridgeUnipolarSuppliesButton,
                    ui->ParallelCheckBox,
                    ui->NumParallel,
                    ui->VswingCheckBox,
                    ui->LogCheckBox,
                    ui->SOAdisplayAfter,
                    ui->SOAdisplayCycles},
                   [this] { refreshSOA(); });

    // Stability page, and its R-C pole and R_ISO power calculators.
    stabInputs.bind(this,
                    {ui->AmpSelectorStab, ui->StabInv, ui->StabNon, ui->CloadButton,
                     ui->LloadButton, ui->compositeCheckBox, ui->HidePhaseLegend, ui->hostSelector,
                     ui->hostAOL, ui->hostPole1, ui->hostPole2, ui->hostPole3},
                    [this] { refreshStab(); });
    RCPCinputs.bind(this,
                    {ui->RCPCR1, ui->RCPCF1, ui->RCPCR2, ui->RCPCC2, ui->RCPCF3, ui->RCPCC3,
                     ui->R_ISO_R, ui->R_ISO_I},
                    [this] { RCPC(); });

    // Howland current pump. The non-inverting button reports through the inverting one's slot;
    // the tolerance is read by "Auto" alone.
    IHCPinputs.bind(
        this,
        {ui->IHCPampSelector, ui->IHCPmaxIout, ui->IHCPminIout, ui->IHCPtrans, ui->IHCPInvButton},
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
                     {ui->ampSelectorPower, ui->VsPWM, ui->FsPWM, ui->FsigPWM, ui->SigTypePWM,
                      ui->PWMOut, ui->PWMOutMin, ui->yVariable, ui->Fmin, ui->Fmax},
                     [this] { refreshPower(); });
    powerNetworkInputs.bind(
        this, {ui->PWMfilterOrder, ui->HBPower, ui->FBPower, ui->SEpower, ui->DCpower, ui->SIpower},
        [this] { refreshPower(); });
    powerThermalInputs.bind(this, {ui->tempAPower, ui->heatsinkPower, ui->ThermalCompoundPower},
                            [this] { PWMpowerDetails(); });

    // PWM control wizard: its second step checks the fields as they are left; the loop is
    // computed by the steps' buttons.
    SConInputs.bind(this,
                    {ui->ampSelectorSCon, ui->SConVinMax, ui->SConVinMin, ui->SConFreq, ui->SConVs,
                     ui->SConVcc, ui->SConFsw, ui->SConVoutMax, ui->SConVoutMin},
                    [this] { SConValidate(); });
    SConDrawingInputs.bind(this, {ui->SConHideBlocks}, [this] { drawSConSchematic(); });

    // Three-phase motor drive; the motor and its profile come from the motor dialog.
    P3inputs.bind(this,
                  {ui->P3ampSelector, ui->P3Vs, ui->P3Vcc, ui->P3Fsw, ui->P3commType,
                   ui->P3Tambient, ui->P3heatsink, ui->P3TIM, ui->P3removeDiode,
                   ui->P3removeSwitching, ui->P3startTime, ui->P3endTime},
                  [this] { refreshP3(); });
    P3graphInputs.bind(this, {ui->P3dispDC}, [this] { P3refreshGraphs(); });
}

QVector<InputGroup *> MainWindow::pageInputGroups()
{
    return {&LPSinputs,          &SPSinputs,  &HSinputs,          &HSfanInputs,
            &SOAinputs,          &stabInputs, &RCPCinputs,        &IHCPinputs,
            &filterInputs,       &MNinputs,   &powerInputs,       &powerNetworkInputs,
            &powerThermalInputs, &SConInputs, &SConDrawingInputs, &P3inputs,
            &P3graphInputs};
}
