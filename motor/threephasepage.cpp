// The three-phase page: its inputs and set-up, its design-file values and worked examples, its
// buttons and the motor dialog's hand-over.
#include "motor/threephasepage.h"

#include "catalog/partlists.h"
#include "designfile/designmembers.h"
#include "examples/exampletable.h"
#include "motor/motordialog.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "ui_mainwindow.h"
#include "values/engwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <qcustomplot.h>

Page *makeThreePhasePage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new ThreePhasePage(ui, ctx, parent);
}

// The constructor binds the page's fields into two input groups and wires the schematic click and
// the six buttons by hand. A change to any of the twelve main inputs calls refreshP3. The DC check
// box only redraws the graphs.
ThreePhasePage::ThreePhasePage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent)
{
    // The second lambda tells the group whether the shown results belong to the current inputs.
    // While a cancel note stands it reports false, even when the texts match the shown run.
    P3inputs.bind(
        this,
        {ui->P3ampSelector, ui->P3Vs, ui->P3Vcc, ui->P3Fsw, ui->P3commType, ui->P3Tambient,
         ui->P3heatsink, ui->P3TIM, ui->P3removeDiode, ui->P3removeSwitching, ui->P3startTime,
         ui->P3endTime},
        [this] { refreshP3(); }, [this] { return P3inputsComputed() && !P3cancelNoted; });
    // Showing or hiding DC changes no simulation input, so P3refreshGraphs redraws from the
    // waveforms already kept, without running the bridge again.
    P3graphInputs.bind(this, {ui->P3dispDC}, [this] { P3refreshGraphs(); });

    connect(ui->P3schematic, &QCustomPlot::itemClick, this,
            &ThreePhasePage::onP3schematicItemClicked);
    connect(ui->P3useMaxVs, &QPushButton::clicked, this, &ThreePhasePage::on_P3useMaxVs_clicked);
    connect(ui->P3useTypVcc, &QPushButton::clicked, this, &ThreePhasePage::on_P3useTypVcc_clicked);
    connect(ui->P3useMaxFsw, &QPushButton::clicked, this, &ThreePhasePage::on_P3useMaxFsw_clicked);
    connect(ui->P3editMotor, &QPushButton::clicked, this, &ThreePhasePage::on_P3editMotor_clicked);
    connect(ui->P3editWaveform, &QPushButton::clicked, this,
            &ThreePhasePage::on_P3editWaveform_clicked);
    connect(ui->P3downloadPWL, &QPushButton::clicked, this,
            &ThreePhasePage::on_P3downloadPWL_clicked);
}

void ThreePhasePage::start()
{
    ui->P3ampSelector->setCurrentText(QStringLiteral("NV321"));
    setupP3page();
}

void ThreePhasePage::setupP3page()
{
    // The schematic and graphs are set up before the first refresh, because refreshP3 ends in
    // redrawP3, which draws into both of them.
    setupP3schematic();
    setupP3Graphs();
    refreshP3();
    ui->P3Fsw->setText(QStringLiteral("1"));
    ui->P3Vs->setText(QStringLiteral("50"));
    ui->P3Vcc->setText(QStringLiteral("5"));
    // The minimum heatsink is computed by P3minHeatsink, but the page does not show it.
    ui->P3minHS->hide();
    ui->label_318->hide();
    ui->label_328->hide();
}

// Each string is the key under which a member is read from and written to design files. Renaming a
// key leaves files that use the old name unable to fill that member. The stored pointers refer to
// this page's own members.
void ThreePhasePage::addDesignMembers(designfile::DesignMembers &m)
{
    m.integers.insert(QStringLiteral("ThreePhasenPoles"), &ThreePhasenPoles);
    m.integers.insert(QStringLiteral("ThreePhaseControlVariable"), &ThreePhaseControlVariable);
    m.integers.insert(QStringLiteral("ThreePhaseControlType"), &ThreePhaseControlType);
    m.integers.insert(QStringLiteral("ThreePhaseConstantVariable"), &ThreePhaseConstantVariable);
    m.flags.insert(QStringLiteral("ThreePhaseisDelta"), &ThreePhaseisDelta);
    m.flags.insert(QStringLiteral("ThreePhaseisLinear"), &ThreePhaseisLinear);
    m.texts.insert(QStringLiteral("ThreePhaseR"), &ThreePhaseR);
    m.texts.insert(QStringLiteral("ThreePhaseL"), &ThreePhaseL);
    m.texts.insert(QStringLiteral("ThreePhaseVemf"), &ThreePhaseVemf);
    m.texts.insert(QStringLiteral("ThreePhaseCycleLength"), &ThreePhaseCycleLength);
    m.texts.insert(QStringLiteral("ThreePhaseControlAmplitude"), &ThreePhaseControlAmplitude);
    m.texts.insert(QStringLiteral("ThreePhaseConstantAmplitude"), &ThreePhaseConstantAmplitude);
    m.lists.insert(QStringLiteral("ThreePhaseTimeVector"), &ThreePhaseTimeVector);
    m.lists.insert(QStringLiteral("ThreePhaseAmplitudeVector"), &ThreePhaseAmplitudeVector);
    m.lists.insert(QStringLiteral("P3graphables"), &P3graphables);
}

bool ThreePhasePage::applyExample(const examples::Example &e)
{
    // For any other family, this returns false before touching the page or its members.
    if (e.family != examples::Family::ThreePhase) return false;
    const examples::ThreePhaseSetup &s = e.motor;
    ctx.showPage(ui->page_9);
    {
        // The page is computed once, with the whole example in place.
        const QSignalBlocker whileSetUp(ui->P3ampSelector);
        ui->P3ampSelector->setCurrentText(QStringLiteral("NV335"));
    }
    ui->P3Vs->setText(s.vs);
    ui->P3Vcc->setText(s.vcc);
    ui->P3Fsw->setText(s.fsw);
    // Every example uses commutation 0, a 25 °C ambient, and both loss removals unchecked. Display
    // DC is only ever unchecked here; when the example does not ask, it stays as the user left it.
    ui->P3commType->setCurrentIndex(0);
    ui->P3outputTabs->setCurrentIndex(s.outputTab);
    ui->P3Tambient->setText(QStringLiteral("25"));
    ui->P3heatsink->setText(s.heatsink);
    ui->P3TIM->setText(s.tim);
    if (s.uncheckDisplayDC) ui->P3dispDC->setChecked(false);
    ui->P3removeDiode->setChecked(false);
    ui->P3removeSwitching->setChecked(false);
    ui->P3startTime->setText(s.start);
    ui->P3endTime->setText(s.end);

    ThreePhaseR = s.r;
    ThreePhaseL = s.l;
    ThreePhaseVemf = s.vemf;
    ThreePhasenPoles = s.poles;
    ThreePhaseisDelta = s.delta;
    ThreePhaseControlVariable = s.controlVariable;
    ThreePhaseControlType = s.controlType;
    ThreePhaseConstantVariable = s.constantVariable;
    ThreePhaseControlAmplitude = s.controlAmplitude;
    ThreePhaseConstantAmplitude = s.constantAmplitude;
    // Examples always use the non-linear profile. ThreePhaseCycleLength keeps its previous value,
    // and p3InputProblems checks it only when isLinear is true.
    ThreePhaseisLinear = false;

    ThreePhaseTimeVector = s.times;
    ThreePhaseAmplitudeVector = s.amplitudes;
    // The graph slots come from the example. The refresh below redraws the graphs even when the
    // inputs match the shown run, so the new slots appear either way.
    P3graphables = s.graphs;
    refreshP3();
    return true;
}

void ThreePhasePage::on_P3useMaxVs_clicked()
{
    // The catalog value is written into the field by code, and refreshP3 is then called directly
    // so the results follow the new supply.
    eng::setEngLineEdit(ctx.parts().findSwitching(ui->P3ampSelector->currentText()).getVs_max(),
                        ui->P3Vs, QString());
    refreshP3();
}

void ThreePhasePage::on_P3useTypVcc_clicked()
{
    eng::setEngLineEdit(ctx.parts().findSwitching(ui->P3ampSelector->currentText()).getVcc_nom(),
                        ui->P3Vcc, QString());
    refreshP3();
}

void ThreePhasePage::on_P3useMaxFsw_clicked()
{
    // The field is in kHz, as the catalog gives Fsw_max.
    eng::setEngLineEdit(ctx.parts().findSwitching(ui->P3ampSelector->currentText()).getFsw_max(),
                        ui->P3Fsw, QString());
    refreshP3();
}

void ThreePhasePage::on_P3editMotor_clicked()
{
    // Both buttons open the same dialog with the same values; only the mode passed in differs, 1
    // here and 0 from the waveform button.
    openP3MotorDialog(1);
}

void ThreePhasePage::on_P3editWaveform_clicked()
{
    openP3MotorDialog(0);
}

void ThreePhasePage::on_P3downloadPWL_clicked()
{
    P3savePWL();
}

void ThreePhasePage::openP3MotorDialog(int mode)
{
    // Each opening creates a fresh dialog. P3motorDialog is a QPointer, so it reads as null once
    // the dialog has deleted itself on close.
    auto *dialog = new P3motor(ctx.dialogParent());
    // Nothing reads a dialog after it closes; one stays alive per opening otherwise.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    P3motorDialog = dialog;
    // The connection is made before the dialog is filled and shown. Edited values come back only
    // through sendMotorValues, which calls saveMotorValues.
    connect(dialog, &P3motor::sendMotorValues, this, &ThreePhasePage::saveMotorValues);
    dialog->setMotorValues(
        ThreePhaseR, ThreePhaseL, ThreePhaseVemf, ThreePhasenPoles, ThreePhaseisDelta, mode,
        ThreePhaseControlVariable, ThreePhaseControlType, ThreePhaseConstantVariable,
        ThreePhaseControlAmplitude, ThreePhaseConstantAmplitude, ThreePhaseTimeVector.toVector(),
        ThreePhaseAmplitudeVector.toVector(), ThreePhaseisLinear, ThreePhaseCycleLength);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void ThreePhasePage::saveMotorValues(QString R, QString L, QString Vemf, int nPoles, bool isDelta,
                                     int controlVariable, int controlType, int constantVariable,
                                     QString controlAmplitude, QString constantAmplitude,
                                     QVector<QString> timeVector, QVector<QString> AmplitudeVector,
                                     bool isLinear, QString CycleLength)
{
    ThreePhaseR = R;
    ThreePhaseL = L;
    ThreePhaseVemf = Vemf;
    ThreePhaseisDelta = isDelta;
    ThreePhasenPoles = nPoles;
    ThreePhaseControlVariable = controlVariable;
    ThreePhaseControlType = controlType;
    ThreePhaseConstantVariable = constantVariable;
    ThreePhaseControlAmplitude = controlAmplitude;
    ThreePhaseConstantAmplitude = constantAmplitude;
    ThreePhaseTimeVector.clear();
    ThreePhaseAmplitudeVector.clear();
    // The time list sets the stored length: with 5 times and 3 amplitudes, points 4 and 5 get
    // amplitude "0". With 5 times and 7 amplitudes, the last two amplitudes are dropped.
    for (int i = 0; i < timeVector.size(); ++i) {
        ThreePhaseTimeVector << timeVector[i];
        // The dialog sends lists of one length; a shorter value list reads as "0".
        ThreePhaseAmplitudeVector << AmplitudeVector.value(i, QStringLiteral("0"));
    }
    ThreePhaseisLinear = isLinear;
    ThreePhaseCycleLength = CycleLength;
    // P3inputTexts includes every motor value, so a dialog closed with nothing changed causes no
    // new simulation; the refresh only redraws the graphs and schematic.
    refreshP3();
}

#include "moc_threephasepage.cpp"
