#pragma once
// The PWM control wizard, three pages of the form: step 1 picks the circuit (two voltage and two
// current loops), step 2 takes the operating point and checks it against the part, step 3 shows
// the control schematic with its clickable values, the closed-loop response of the integrator and
// the operating ranges of its nodes. The loop's plant is the PWM power page's output network,
// which the wizard reads through pwmpower::PowerPort.

#include "pagekit/inputgroup.h"
#include "pagekit/page.h"
#include "pwmcontrol/controlport.h"
#include "pwmcontrol/sconcomponents.h"
#include "pwmcontrol/scontypes.h"

#include <QColor>
#include <QPointer>
#include <QString>

class QCPAbstractItem;
class QCPItemText;
class QMouseEvent;

namespace pwmpower {
class PowerPort;
}

class SConPage : public Page, public scon::ControlPort
{
    Q_OBJECT

public:
    SConPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override;
    // The home button's share: the circuit pictures, fitted to their buttons.
    void refresh() override { SConIcons(); }
    QVector<InputGroup *> inputGroups() override { return {&SConInputs, &SConDrawingInputs}; }
    void addDesignMembers(designfile::DesignMembers &m) override;
    void afterDesignOpened() override;
    bool applyExample(const examples::Example &e) override;

    // The power page settled its output stage anew.
    void powerStageChanged() override;

    // The circuit's component values as design files store them, each named by its key. Tests
    // read and write them.
    QString SConRint = QStringLiteral("1k");
    QString SConCint = QStringLiteral("4.7n");
    QString SConVref = QStringLiteral("2.5");
    QString SConVbias = QStringLiteral("15");
    QString SConRbias = QStringLiteral("83333");
    QString SConRin = QStringLiteral("10k");
    QString SConRf = QStringLiteral("14k");
    QString SConRnf = QStringLiteral("0");
    QString SConCnf = QStringLiteral("0");
    QString SConRdf = QStringLiteral("6.2k");
    QString SConCdf = QStringLiteral("1.2n");
    QString SConRdin = QStringLiteral("90k");
    QString SConRdif = QStringLiteral("9k");
    QString SConCdif = QStringLiteral("1n");
    QString SConRbh = QStringLiteral("open");
    QString SConRbl = QStringLiteral("open");
    QString SConRs = QStringLiteral("0.2");
    QString SConRv = QStringLiteral("open");
    QString SConCv = QStringLiteral("open");

    // Operating ranges of the control circuit's nodes, as the last loop calculation wrote
    // them (see scon::Range); the schematic's range labels show them.
    QString sconRanges[7] = {QStringLiteral("Integrator Output:"),
                             QStringLiteral("PWM Output (Vs * Duty Cycle):"),
                             QStringLiteral("Diff Amp Output:"),
                             QString(),
                             QStringLiteral("PWM Output Current (w/o ripple):"),
                             QStringLiteral("I through Load:"),
                             QStringLiteral("V at Load:")};
    // The labels of the schematic on screen, emptied before each drawing and filled with
    // what it shows: label 1 and 2 of each of the nineteen values (scon::Value; label 2 only
    // for the values drawn twice), the seven range labels and the two supply labels. The
    // canvas owns the items.
    QPointer<QCPItemText> sconLabels[19][2];
    QPointer<QCPItemText> sconRangeLabels[7];
    // The colour each range label last took, which a drawing anew gives it again.
    QColor sconRangeColours[7] = {Qt::black, Qt::black, Qt::black, Qt::black,
                                  Qt::black, Qt::black, Qt::black};
    QPointer<QCPItemText> sconVsLabel;
    QPointer<QCPItemText> sconVccLabel;

    // The nineteen component strings SConRint ... SConCv, in scon::Value order.
    scon::ValueStrings sconValues() const;
    QString *sconValue(int value);

    void setupSCon();
    void setupSControlSch();
    void SConDescription();
    void SConIcons();
    // The circuit-type pictures at their buttons' size less 20 px each way.
    void fitSConIcons();
    void SConValidate();
    void refreshSCon();
    void calcV1();
    void calcV2();
    void calcI1();
    void calcI2();
    void drawSConSchematic();
    void drawV1();
    void drawV2();
    void drawI1();
    void drawI2();
    void suggestSCon();
    void suggestV1();
    void suggestV2();
    void suggestI1();
    void suggestI2();
    void onSConItemClicked(QCPAbstractItem *item1, QMouseEvent *event1);

private:
    // Step 2 checks its fields as they are left; the loop is computed by the steps' buttons.
    // The schematic is drawn anew when its blocks are hidden or shown.
    InputGroup SConInputs, SConDrawingInputs;

    // The power page, whose output network is the loop's plant.
    pwmpower::PowerPort *power() const;

    void on_V1button_clicked();
    void on_V2button_clicked();
    void on_I1button_clicked();
    void on_I2button_clicked();
    void on_NexttoStep2_clicked();
    void on_PrevtoStep1_clicked();
    void on_NexttoStep3_clicked();
    void on_PrevtoStep2_clicked();
    void on_SConMaxVs_clicked();
    void on_SConTypVcc_clicked();
    void on_SConMaxFsw_clicked();
    void on_ImportFromPWMPower_clicked();
    void on_SConAutoButton_clicked();

    // Runs a fit whenever the widget it watches changes size.
    class OnResize;
    // The pictures follow their buttons' size once they are set (a new font, a page laid out
    // anew), and the window's.
    OnResize *iconsFollowButtons = nullptr;
    OnResize *iconsFollowWindow = nullptr;

    // The checked topology; Current 2 when no button is checked.
    scon::Topology sconTopology() const;
    // The step-2 fields: each turns red when it cannot be read or holds a value the circuit
    // cannot have (a supply or switching frequency not above 0, a negative signal frequency,
    // "nan", "inf" or "open").
    scon::Fields readSConFields();
    // A supply label of the schematic (field scon::FieldVs or FieldVcc): the field's value
    // in volts, or the placeholder in red when the loop cannot use it.
    void showSConSupply(QCPItemText *label, int field);
    // A loop that could not be calculated: the note, and the placeholder in its results.
    void showSConNoLoop(const QString &problem);
    // The output network of the PWM power page, as the loop's plant.
    scon::FilterPlant sconPlant();
    // Runs the loop model of one topology and shows its plot, peaking and ranges.
    void calcSCon(scon::Topology topology);
    // Draws one schematic on the canvas and fills the label slots.
    void drawSCon(scon::Topology topology);
    // What the schematic shows, to draw it only when that changed.
    QString sconSchematicState() const;
    QString sconSchematicShown; // the state it was last drawn in
    // Runs the suggestion of one topology; false when it could not suggest.
    bool suggestSConFor(scon::Topology topology);
    // Whether the last suggestion stored values (the second pass of the current loops needs
    // the first to have succeeded).
    bool sconSuggested = false;
};
