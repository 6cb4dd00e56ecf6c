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
    // Linear selector. The slew-rate button's handler only switches the fields: the frequency
    // button's, toggled with it, refreshes.
    LPSinputs.bind(
        this,
        {ui->LPScurrent,
         ui->LPSVpp,
         {ui->LPSFreqButton, &QRadioButton::toggled, &MainWindow::on_LPSFreqButton_toggled},
         ui->LPSFreq,
         {ui->LPSSRButton, &QRadioButton::toggled, &MainWindow::on_LPSSRButton_toggled},
         ui->LPSSR,
         ui->LPSBridgeCheckBox,
         ui->LPSParallelCheckBox,
         ui->LPSNumAmps,
         ui->LPSRelax},
        [this] { refreshLPS(); });

    // PWM selector.
    SPSinputs.bind(this,
                   {ui->SPScurrent, ui->SPSvoltage, ui->SPSfrequency, ui->SPSparallelCheckBox,
                    ui->SPSnumAmps, ui->SPSrelax},
                   [this] { refreshSPS(); });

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
        &LPSinputs,
        &SPSinputs,
        &SOAinputs,
        &IHCPinputs,
        &P3inputs,
        &P3graphInputs,
    };
    for (Page *page : pages)
        groups += page->inputGroups();
    return groups;
}
