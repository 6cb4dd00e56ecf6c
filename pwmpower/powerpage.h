#pragma once
// The PWM power page: losses, ripple and temperatures of a PWM amplifier with its output filter
// and load; the curves against frequency; the schematic of the whole output network, whose
// values are edited by clicking them. Its network is the control wizard's plant (PowerPort).

#include "catalog/pwm.h"
#include "pagekit/inputgroup.h"
#include "pagekit/page.h"
#include "pwmpower/powerport.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QCPAbstractItem;
class QCPItemText;
class QLineEdit;
class QMouseEvent;
class QPen;

namespace pwmpower {
struct Network;
struct PowerDetails;
struct PowerPageInput;
struct PowerPageResult;
} // namespace pwmpower

namespace examples {
struct PowerNetwork;
enum class OutputStage;
} // namespace examples

class PowerPage : public Page, public pwmpower::PowerPort
{
    Q_OBJECT

public:
    PowerPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override;
    void refresh() override { refreshPower(); }
    QVector<InputGroup *> inputGroups() override
    {
        return {&powerInputs, &powerNetworkInputs, &powerThermalInputs};
    }
    void addDesignMembers(designfile::DesignMembers &m) override;
    bool followsDesignValue(const QString &key) const override;
    void afterDesignValue(const QString &key) override;
    void afterDesignOpened() override;
    bool applyExample(const examples::Example &e) override;

    // The output network (the triples P1..P6, MN, L1..L5 and extendedLoad, with the page's
    // order and filter-type buttons), evaluated at one frequency. The PWM control loop uses
    // Tfilter and Gfilter as its plant.
    void Tfilter(double F, comp *Tfil, comp *Ztot, comp *Zload) override;
    void Gfilter(double *Gfil, double *Rtot, double *Rload) override;
    void loadACVoltage(double F, double V, double *Vload, double *Zout, double *Aout, double *Zload,
                       double *Aload, char VorI);
    // Kept by name beside Tfilter, Gfilter and loadACVoltage, the network's set of evaluations;
    // the page's analysis takes these figures from pwmpower::dcResponse and filterLoss.
    void loadDCVoltage(double VDC, double *Vload, double *Rtot, double *Rload, char VorI);
    double FilterPower(double F, double V);

    // What the control wizard reads and writes (PowerPort).
    bool fullBridge() const override;
    pwmpower::PowerOperatingPoint operatingPoint() const override;
    void takeFilterDesign(const pwmpower::FilterDesign &design) override;
    void takeControlExample(const examples::ControlSetup &s) override;

    double PiqPWM(double *PVs, double *PVcc);
    double Iripple();
    double Vripple();
    void PWMpowerDetails();
    void refreshPower();
    void OutVsFreq();
    void ImpedanceVsFreq();
    void AttnVsFreq();
    void setupSPower();
    void plotFullFilter();
    void extendLoad();
    void displayLParasitics(QString L, QString Rp, QString Cp, QCPItemText *item);
    void displayCParasitics(QString C, QString Rp, QString Lp, QCPItemText *item);
    void changeInductor(QString *L, QString *R, QString *C, QCPItemText *P);
    void changeCapacitor(QString *C, QString *R, QString *L, QCPItemText *P);
    void onSPowerItemClicked(QCPAbstractItem *item1, QMouseEvent *event1);

    // Design-file values, each named by its key; tests read and write them. The parts of the
    // network: value, parasitic resistance, parasitic capacitance or inductance. Texts hold
    // typed values as the user would type them ("4.7k", "open").
    QString P1[3], P2[3], P3[3], P4[3], P5[3], P6[3], MN[3];
    QString L1[3], L2[3], L3[3], L4[3], L5[3];
    bool extendedLoad = false;

    // Value labels on FullFilter, owned by the canvas and reset before each redraw: one per
    // filter element P1..P6, and the matching network and loads L1..L5 (L, R, C each). Tests
    // read them.
    QCPItemText *powerFilterLabels[6] = {};
    QCPItemText *powerSchLabels[18] = {};

    // What the last refresh of the plot had to say about its span (a default span in place of
    // an empty one, an unusable Fmin or Fmax); shown with the page's notes.
    QStringList powerPlotNotes;

private:
    // A worked example's network (the triples, the order, the load condensed) and output stage,
    // written without computing.
    void writePowerNetwork(const examples::PowerNetwork &net);
    void writePowerOutputStage(examples::OutputStage stage);

    // The figures and the plot; the output stage, which the schematic draws too (the refresh
    // redraws it when it changed); the temperatures. The parasitics' fields are read by their
    // buttons alone.
    InputGroup powerInputs, powerNetworkInputs, powerThermalInputs;

    // The network as the page holds it, read once for each computation.
    pwmpower::Network network() const;

    // The power schematic's parts: a shunt branch of the load, and the texts.
    void plotLoadBranch(double x, double returnTo, int labelBase, const QPen &pen, bool toGround);
    QCPItemText *addPowerText(const QString &text, double x, double y, Qt::Alignment align,
                              const QColor &colour = QColor(0, 0, 0));
    void appendPowerNote(const QString &text, bool red);
    // The page's one pass: the fields the part settles, the figures and notes, the chart; and
    // what the schematic shows, to draw it only when that changed.
    void settlePowerFields(const pwm &part);
    void showPowerDetails(const pwmpower::PowerPageInput &page, const pwmpower::PowerDetails &r);
    // The chart's curves and axes, drawn by the caller.
    void drawPowerChart(const pwmpower::PowerPageInput &in, const pwmpower::PowerPageResult &r);
    QString powerSchematicState() const;
    QString powerSchematicShown; // the state plotFullFilter last drew

    void on_ampSelectorPower_activated(int index);
    void on_ImportFilter_clicked();
    void on_UseMaxVsPower_clicked();
    void on_UseMaxFswPower_clicked();
    void on_ExtendedLoad_clicked();
    void on_UseLParasitics_clicked();
    void on_UsePParasitcs_clicked();
    void on_UseEParasitics_clicked();
    void on_ZeroLParasitics_clicked();
    void on_ZeroPParasitics_clicked();
    void on_ZeroEParasitics_clicked();
    void on_AutoMN_clicked();
    // The capacitor parasitics of one row of the parasitics tab (plastic film or
    // electrolytic): ESR and ESL of the capacitor itself and of its board connection.
    void useCapacitorParasitics(QLineEdit *esrC, QLineEdit *eslC, QLineEdit *esrB, QLineEdit *eslB);
};
