#pragma once
// The three-phase motor page: the bridge of a switching part driving a motor in wye or delta,
// run to thermal equilibrium on worker threads (motor/runpool), its losses, temperatures and
// warnings, six graphs of the signals picked on its schematic, and their export. The motor and
// its control profile come from the motor dialog; the arithmetic is in motor/ (bridgesim,
// p3thermal, p3signals).

#include "catalog/pwm.h"
#include "motor/bridgesim.h"
#include "motor/p3signals.h"
#include "motor/shownrun.h"
#include "pagekit/inputgroup.h"
#include "pagekit/page.h"

#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class P3motor;
class QCPAbstractItem;
class QCPItemCurve;
class QCPItemEllipse;
class QCPItemLine;
class QCPItemText;
class QMouseEvent;

class ThreePhasePage : public Page
{
    Q_OBJECT

public:
    ThreePhasePage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override;
    QVector<InputGroup *> inputGroups() override { return {&P3inputs, &P3graphInputs}; }
    void addDesignMembers(designfile::DesignMembers &m) override;
    void afterDesignOpened() override { refreshP3(); }
    bool applyExample(const examples::Example &e) override;
    bool holdsUncomputedInputs() const override { return !P3inputsComputed(); }
    bool isComputing() const override { return P3refreshRunning; }

    // The motor and its control profile, which the motor dialog edits, and the signals of the
    // six graph slots ("null" for an empty one): stored in design files under these names.
    // Texts hold typed values as the user would type them ("33m").
    QString ThreePhaseR = QStringLiteral("10");
    QString ThreePhaseL = QStringLiteral("33m");
    QString ThreePhaseVemf = QStringLiteral("5m");
    int ThreePhasenPoles = 4;
    bool ThreePhaseisDelta = true;
    int ThreePhaseControlVariable = 1;
    int ThreePhaseControlType = 0;
    int ThreePhaseConstantVariable = 2;
    QString ThreePhaseControlAmplitude = QStringLiteral("600");
    QString ThreePhaseConstantAmplitude = QStringLiteral("75");
    bool ThreePhaseisLinear = false;
    QString ThreePhaseCycleLength = QStringLiteral("5m");
    QStringList ThreePhaseTimeVector{"0", "1", "2", "3", "4"};
    QStringList ThreePhaseAmplitudeVector{"0", "600", "600", "0", "0"};
    QStringList P3graphables{"I1", "null", "null", "null", "null", "null"};

    // What the page shows, replaced whole by a refresh that comes to its end and by nothing
    // else; its waveforms are those of the last simulation. The warning flags (motor::flag
    // bits) are the shown run's.
    motor::ShownRun P3shown;
    motor::Waveforms &P3waveforms = P3shown.waveforms;
    quint32 P3warningFlags = 0;
    // The most recently opened motor dialog; it deletes itself when it closes.
    QPointer<P3motor> P3motorDialog;

    // What one run reads from the page and the motor values.
    motor::BridgeInput readP3inputs();
    // The export without its file dialog: writes the picked waveforms to `path`. Returns an
    // empty text on success, else why the file could not be written; `cancelled` (may be
    // null) tells whether the user stopped it, which leaves the file as it was.
    QString writeP3PWL(const QString &path, bool *cancelled = nullptr);

    void setupP3page();
    void refreshP3();
    void P3warnings();
    double P3minHeatsink(double Ieffective, double Pother, pwm inverter);
    // One run's losses for the inputs as they stand, leaving the shown run and its waveforms
    // alone; the page itself runs through refreshP3, which replaces the shown run whole.
    void analyzeThreePhase(double Rdson, double *Pc, double *Pd, double *Ps, double *Pq,
                           double *Pw);
    void generateControlVector(QVector<double> *timebase, QVector<double> *fCycle,
                               QVector<double> *DutyCycleEnv, double endTime);
    double linterp(QVector<double> searchVector, QVector<double> returnVector, double searchNum,
                   int *startIndex);
    // The motor equations with the commutation chosen on the page; the engine's control
    // profile calls motor::dcFromIandRPM and motor::rpmFromIandDC itself.
    double P3DCfromIandRPM(double Ipk, double RPM, double Vs, double R, double L, int n,
                           double Vemf);
    double P3RPMfromIandDC(double Ipk, double DCenv, double Vs, double R, double L, int n,
                           double Vemf);

    void addToP3graphables(QString name);
    void P3refreshGraphs();
    QPen getP3Pen(QString name);
    bool P3savePWL();

    void setupP3schematic();
    void setupP3Graphs();
    void drawP3schematic(bool delta);
    void P3schClickCheck(QCPItemLine *line, QPointF P, QString name);
    void P3schClickCheckEllipse(QCPItemEllipse *line, QPointF P, QString name);
    void P3schClickCheckCurve(QCPItemCurve *line, QPointF P, QString name);
    void P3schClickCheckText(QCPItemText *line, QPointF P, QString name);
    void onP3schematicItemClicked(QCPAbstractItem *item, QMouseEvent *eve);

    void openP3MotorDialog(int mode);
    void saveMotorValues(QString R, QString L, QString Vemf, int nPoles, bool isDelta,
                         int controlVariable, int controlType, int constantVariable,
                         QString controlAmplitude, QString constantAmplitude,
                         QVector<QString> timeVector, QVector<QString> AmplitudeVector,
                         bool isLinear, QString CycleLength);

private:
    // The page's inputs; the motor and its profile come from the motor dialog. The run the page
    // shows records the inputs it was computed from, the dialog's among them: the group asks
    // it. The notes of a cancelled run stand until a refresh replaces them. The DC check box
    // changes the graphs alone.
    InputGroup P3inputs, P3graphInputs;

    // Whether the page's inputs are those its shown results were computed from.
    bool P3inputsComputed() const;
    // What only tests and benchmarks reach, through ThreePhasePageTestAccess (tests/).
    friend class ThreePhasePageTestAccess;
    // How often the page has computed; a refresh that found its inputs unchanged does not
    // count.
    int P3computations = 0;
    // How long a refresh runs before it shows its progress dialog, ms.
    int P3progressDelayMs = 500;
    // Makes the next refresh compute even unchanged inputs (a benchmark measures that).
    void forgetP3inputs() { P3shown.texts.clear(); }
    // Schematic items that stand for signals, which the click tests find by role. Valid until
    // the next drawing, which deletes every item; null where the drawn variant has no such item.
    QCPItemText *P3schFreqText = nullptr;
    QCPItemText *P3schDCenvText = nullptr;
    QCPItemText *P3schAngleText = nullptr;
    QCPItemLine *P3schGateLines[6] = {};      // A top, A bottom, B top, ... C bottom
    QCPItemCurve *P3schCoilArcs[3][4] = {};   // coils C, A, B; four arcs each
    QCPItemLine *P3schCoilStartLeads[3] = {}; // coils C, A, B
    QCPItemLine *P3schCoilEndLeads[3] = {};   // coils C, A, B
    QCPItemEllipse *P3schLoadEllipse = nullptr;
    QCPItemLine *P3schPhaseWires[3][4] = {}; // phases A, B, C; up to four segments
    QCPItemLine *P3schCurrentArrows[3] = {}; // phases A, B, C

    void on_P3useMaxVs_clicked();
    void on_P3useTypVcc_clicked();
    void on_P3useMaxFsw_clicked();
    void on_P3editMotor_clicked();
    void on_P3editWaveform_clicked();
    void on_P3downloadPWL_clicked();

    // Everything a computation reads, as typed or chosen, but the part, which is compared
    // whole: a catalog that changes a part's values changes its results.
    QStringList P3inputTexts() const;
    // What a refresh fills while the shown waveforms stay as they are: the lists of the run
    // shown before, which keep their storage for it.
    motor::Waveforms P3spareWaveforms;
    // The notes say that a refresh was cancelled, which stops being true once the inputs are
    // those of the shown run again.
    bool P3cancelNoted = false;
    // A refresh, or an export that simulates again, is running (its progress dialog lets
    // events through); a refresh asked for meanwhile waits for it.
    bool P3refreshRunning = false;
    bool P3refreshQueued = false;
    // Computes the page and shows its results; false when the user cancelled, which leaves
    // the results, graphs and waveforms of the inputs before.
    bool recomputeP3();
    // The figures and notes of the shown run.
    void showP3run();
    // The graphs and the schematic, which show the kept waveforms and the picked signals.
    void redrawP3();
    motor::MotorModel P3motorModel() const;
    motor::SignalView P3signalView() const;
    void showP3bridgeResult(const motor::BridgeResult &r, bool removeDiode, bool removeSwitching);
    void P3hitTest(const QCPAbstractItem *item, QPointF P, const QString &name);
};
