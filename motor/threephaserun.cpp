// The three-phase motor page's refresh, which runs the bridge to thermal equilibrium, and the
// results and warnings it shows.
#include "motor/threephasepage.h"

#include "catalog/partlists.h"
#include "motor/p3thermal.h"
#include "motor/simulationprogress.h"
#include "motor/waitcursor.h"
#include "pagekit/pagecontext.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

std::array<QLabel *, 12> p3resultLabels(Ui_MainWindow *ui)
{
    return {ui->P3loadPower,      ui->P3conductionPower, ui->P3wirePower, ui->P3diodePower,
            ui->P3switchingPower, ui->P3VccPower,        ui->P3ampPower,  ui->P3efficiency,
            ui->P3Ipeak,          ui->P3RMScurrent,      ui->P3Tcase,     ui->P3Tjunction};
}

// How a value is named in a note: as typed where that is a plain figure.
QString describedValue(double value)
{
    if (value == infiniteValue) return QStringLiteral("open");
    return eng::noteFigure(value, eng::number2String(value));
}

// The note line for an input the simulation cannot use.
QString unusableLine(const QString &name, const QString &text, bool readable, double value,
                     const QString &why)
{
    QString state;
    if (text.trimmed().isEmpty())
        state = QStringLiteral("is empty");
    else if (!readable)
        state = QStringLiteral("cannot be read");
    else
        state = QStringLiteral("is ") + describedValue(value);
    return QStringLiteral("%1 %2: %3").arg(name, state, why);
}

// Reads a field of the page with the range its quantity must lie in. A field that cannot be
// used turns red and adds one note line that names it and says why.
double usableField(QLineEdit *edit, eng::Range range, const QString &name, const QString &why,
                   QStringList *problems)
{
    bool usable = false;
    const double value = eng::parseLineEdit(edit, QStringLiteral("R"), range, &usable);
    // "open" and "inf" read as a 4.29e9 stand-in, which no quantity of this page can be.
    if (usable && value != infiniteValue) return value;
    if (usable) eng::setFieldRed(edit); // the stand-in passes the range test

    bool readable = false;
    eng::parseFieldText(edit->text().trimmed(), QStringLiteral("R"), &readable);
    problems->append(unusableLine(name, edit->text(), readable, value, why));
    return value;
}

// The same for a motor or profile value kept as text (the motor dialog's, or a design file's).
void usableMotorValue(const QString &text, eng::Range range, const QString &name,
                      const QString &why, QStringList *problems)
{
    bool readable = false;
    const double value = eng::parseFieldText(text, QStringLiteral("R"), &readable);
    if (readable && eng::inRange(value, range) && value != infiniteValue) return;
    problems->append(unusableLine(name, text, readable, value, why));
}

// Every input of the page and of the motor dialog that the simulation cannot use, one note
// line each; also reads the thermal inputs.
QStringList p3InputProblems(Ui_MainWindow *ui, const ThreePhasePage &w,
                            motor::ThermalInput *thermal)
{
    using eng::Range;
    QStringList problems;
    usableField(ui->P3Vs, Range::Positive, QStringLiteral("Vs"),
                QStringLiteral("the bridge needs a finite, positive supply"), &problems);
    usableField(ui->P3Vcc, Range::NonNegative, QStringLiteral("Vcc"),
                QStringLiteral("the driver supply must be finite and not negative"), &problems);
    usableField(ui->P3Fsw, Range::Positive, QStringLiteral("Fsw"),
                QStringLiteral("the carrier needs a finite, positive switching frequency"),
                &problems);
    usableField(ui->P3startTime, Range::Any, QStringLiteral("The display start"),
                QStringLiteral("the window needs a finite time"), &problems);
    usableField(ui->P3endTime, Range::Any, QStringLiteral("The display end"),
                QStringLiteral("the window needs a finite time"), &problems);
    thermal->Tamb = usableField(
        ui->P3Tambient, Range::Temperature, QStringLiteral("Tambient"),
        QStringLiteral("the ambient must be a finite temperature above -273.15 °C"), &problems);
    thermal->heatsinkNone = eng::holdsWord(ui->P3heatsink, QStringLiteral("none"));
    if (!thermal->heatsinkNone) {
        thermal->Rhs = usableField(
            ui->P3heatsink, Range::NonNegative, QStringLiteral("Heatsink"),
            QStringLiteral("the heat needs a finite, non-negative thermal resistance"), &problems);
    }
    thermal->Rtim = usableField(
        ui->P3TIM, Range::NonNegative, QStringLiteral("TIM"),
        QStringLiteral("the heat needs a finite, non-negative thermal resistance"), &problems);

    const QString edit = QStringLiteral(" (Edit Motor)");
    usableMotorValue(
        w.ThreePhaseR, Range::NonNegative, QStringLiteral("Motor R"),
        QStringLiteral("the winding resistance must be finite and not negative") + edit, &problems);
    usableMotorValue(
        w.ThreePhaseL, Range::NonNegative, QStringLiteral("Motor L"),
        QStringLiteral("the winding inductance must be finite and not negative") + edit, &problems);
    usableMotorValue(w.ThreePhaseVemf, Range::NonNegative, QStringLiteral("Motor Vemf"),
                     QStringLiteral("the back-EMF constant must be finite and not negative") + edit,
                     &problems);
    if (w.ThreePhaseisLinear) {
        usableMotorValue(
            w.ThreePhaseCycleLength, Range::Positive, QStringLiteral("Motor cycle length"),
            QStringLiteral("a cycle needs a finite, positive length") + edit, &problems);
    }
    const QString profile = QStringLiteral(" (Edit Control)");
    usableMotorValue(w.ThreePhaseConstantAmplitude, Range::Any,
                     QStringLiteral("The constant amplitude"),
                     QStringLiteral("a finite number is needed") + profile, &problems);
    if (w.ThreePhaseControlType == 0) {
        usableMotorValue(w.ThreePhaseControlAmplitude, Range::Any,
                         QStringLiteral("The control amplitude"),
                         QStringLiteral("a finite number is needed") + profile, &problems);
    } else {
        const int points =
            std::min(w.ThreePhaseTimeVector.size(), w.ThreePhaseAmplitudeVector.size());
        for (int i = 0; i < points; ++i) {
            const QString point = QStringLiteral("Profile point %1 ").arg(i + 1);
            usableMotorValue(w.ThreePhaseTimeVector[i], Range::Any, point + QStringLiteral("time"),
                             QStringLiteral("a finite number is needed") + profile, &problems);
            usableMotorValue(w.ThreePhaseAmplitudeVector[i], Range::Any,
                             point + QStringLiteral("amplitude"),
                             QStringLiteral("a finite number is needed") + profile, &problems);
        }
    }
    return problems;
}

// The note for results that overflowed: only an absurdly large input does that, so it names
// the largest one (and turns its field red).
QString p3OverflowCause(const Ui_MainWindow *ui, const ThreePhasePage &w)
{
    struct Input
    {
        QString name;
        double value;
        QLineEdit *field; // null for a motor value
    };
    const auto field = [](const QString &name, QLineEdit *edit) {
        return Input{name, eng::parseFieldText(edit->text(), QStringLiteral("R"), nullptr), edit};
    };
    const auto motorValue = [](const QString &name, const QString &text) {
        return Input{name, eng::parseValue(text), nullptr};
    };
    QVector<Input> inputs{
        field(QStringLiteral("Vs"), ui->P3Vs),
        field(QStringLiteral("Vcc"), ui->P3Vcc),
        field(QStringLiteral("Tambient"), ui->P3Tambient),
        field(QStringLiteral("Heatsink"), ui->P3heatsink),
        field(QStringLiteral("TIM"), ui->P3TIM),
        motorValue(QStringLiteral("Motor R"), w.ThreePhaseR),
        motorValue(QStringLiteral("Motor L"), w.ThreePhaseL),
        motorValue(QStringLiteral("Motor Vemf"), w.ThreePhaseVemf),
        motorValue(QStringLiteral("The constant amplitude"), w.ThreePhaseConstantAmplitude),
        motorValue(QStringLiteral("The control amplitude"), w.ThreePhaseControlAmplitude)};
    for (int i = 0; i < w.ThreePhaseAmplitudeVector.size(); ++i)
        inputs.append(motorValue(QStringLiteral("Profile point %1 amplitude").arg(i + 1),
                                 w.ThreePhaseAmplitudeVector[i]));
    const Input *largest = &inputs.first();
    for (const Input &in : qAsConst(inputs)) {
        if (std::fabs(in.value) > std::fabs(largest->value)) largest = &in;
    }
    if (largest->field) eng::setFieldRed(largest->field);
    return QStringLiteral("%1 is %2: the results overflow")
        .arg(largest->name, describedValue(largest->value));
}

// Results that cannot be computed: the placeholder in every result label, and the notes
// that say why.
void showP3noResult(Ui_MainWindow *ui, const QStringList &problems)
{
    for (QLabel *label : p3resultLabels(ui))
        eng::setNoResult(label);
    ui->P3TextBrowser->clear();
    ui->P3TextBrowser->setTextColor(Qt::red);
    for (const QString &line : problems)
        ui->P3TextBrowser->append(QStringLiteral("!!! ") + line + QStringLiteral(" !!!"));
    ui->P3TextBrowser->setTextColor(Qt::black);
}

// A cancelled refresh leaves the results of the inputs before it: the notes say so, once.
void showP3cancelled(Ui_MainWindow *ui)
{
    const QString note =
        QStringLiteral("Simulation cancelled: the results shown are those of the previous inputs");
    if (ui->P3TextBrowser->toPlainText().endsWith(note)) return;
    ui->P3TextBrowser->setTextColor(Qt::red);
    ui->P3TextBrowser->append(QStringLiteral("\n") + note);
    ui->P3TextBrowser->setTextColor(Qt::black);
    // The box may have been read from its top: the note is the news.
    QScrollBar *bar = ui->P3TextBrowser->verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace

motor::MotorModel ThreePhasePage::P3motorModel() const
{
    motor::MotorModel m;
    m.R = ThreePhaseR;
    m.L = ThreePhaseL;
    m.Vemf = ThreePhaseVemf;
    m.nPoles = ThreePhasenPoles;
    m.isDelta = ThreePhaseisDelta;
    m.controlVariable = ThreePhaseControlVariable;
    m.controlType = ThreePhaseControlType;
    m.constantVariable = ThreePhaseConstantVariable;
    m.controlAmplitude = ThreePhaseControlAmplitude;
    m.constantAmplitude = ThreePhaseConstantAmplitude;
    m.timeVector = ThreePhaseTimeVector;
    m.amplitudeVector = ThreePhaseAmplitudeVector;
    m.isLinear = ThreePhaseisLinear;
    m.cycleLength = ThreePhaseCycleLength;
    return m;
}

motor::BridgeInput ThreePhasePage::readP3inputs()
{
    const QString R = QStringLiteral("R");
    motor::BridgeInput in;
    in.part = ctx.parts().findSwitching(ui->P3ampSelector->currentText());
    in.Vs = eng::parseLineEdit(ui->P3Vs, R);
    in.Vcc = eng::parseLineEdit(ui->P3Vcc, R);
    in.FswHz = eng::parseLineEdit(ui->P3Fsw, R) * 1000; // the field is in kHz
    in.commutation = ui->P3commType->currentIndex();
    in.start = eng::parseLineEdit(ui->P3startTime, R);
    in.end = eng::parseLineEdit(ui->P3endTime, R);
    in.removeDiode = ui->P3removeDiode->isChecked();
    in.removeSwitching = ui->P3removeSwitching->isChecked();
    in.motor = P3motorModel();
    return in;
}

void ThreePhasePage::showP3bridgeResult(const motor::BridgeResult &r, bool removeDiode,
                                        bool removeSwitching)
{
    const auto bracketed = [](double value, bool leftOut) {
        const QString text = eng::number2String(value);
        return leftOut ? QStringLiteral("(") + text + QStringLiteral(")") : text;
    };
    for (QLabel *label : p3resultLabels(ui))
        eng::setResultRed(label, false);
    ui->P3loadPower->setText(eng::number2String(r.loadPower));
    ui->P3conductionPower->setText(eng::number2String(r.Pc));
    ui->P3wirePower->setText(eng::number2String(r.Pw));
    ui->P3diodePower->setText(bracketed(r.Pd, removeDiode));
    ui->P3switchingPower->setText(bracketed(r.Ps, removeSwitching));
    ui->P3VccPower->setText(eng::number2String(r.Pq));
    ui->P3ampPower->setText(eng::number2String(r.ampPower));
    // A motor that takes no net power (it is at rest, or it gives back more than it takes)
    // has no efficiency to show.
    const bool delivers = r.loadPower > 0 && r.efficiency >= 0;
    if (delivers)
        ui->P3efficiency->setText(eng::number2String(r.efficiency));
    else
        eng::setNoResult(ui->P3efficiency);
    ui->P3Ipeak->setText(eng::number2String(r.Ipeak));
    ui->P3RMScurrent->setText(eng::number2String(r.Irms));

    ui->P3TextBrowser->clear();
    ui->P3TextBrowser->setTextColor(Qt::black);
    for (const QString &line : motor::lossLines(r))
        ui->P3TextBrowser->append(line);
    if (!delivers) {
        ui->P3TextBrowser->append(
            QStringLiteral("\nThe motor takes no net power (load power %1 W): no efficiency")
                .arg(eng::number2String(r.loadPower)));
    }
}

void ThreePhasePage::analyzeThreePhase(double Rdson, double *Pc, double *Pd, double *Ps, double *Pq,
                                       double *Pw)
{
    const motor::BridgeResult r =
        motor::simulateBridge(readP3inputs(), Rdson, static_cast<motor::Waveforms *>(nullptr));
    *Pc = r.Pc;
    *Pd = r.Pd;
    *Ps = r.Ps;
    *Pq = r.Pq;
    *Pw = r.Pw;
}

void ThreePhasePage::generateControlVector(QVector<double> *timebase, QVector<double> *fCycle,
                                           QVector<double> *DutyCycleEnv, double endTime)
{
    const motor::ControlProfile p =
        motor::generateControlVector(readP3inputs(), endTime, &P3warningFlags);
    *timebase += p.timebase;
    *fCycle += p.fCycle;
    *DutyCycleEnv += p.DutyCycleEnv;
}

double ThreePhasePage::linterp(QVector<double> searchVector, QVector<double> returnVector,
                               double searchNum, int *startIndex)
{
    return motor::linterp(searchVector, returnVector, searchNum, startIndex, &P3warningFlags);
}

double ThreePhasePage::P3DCfromIandRPM(double Ipk, double RPM, double Vs, double R, double L, int n,
                                       double Vemf)
{
    return motor::dcFromIandRPM(Ipk, RPM, Vs, R, L, n, Vemf, ui->P3commType->currentIndex());
}

double ThreePhasePage::P3RPMfromIandDC(double Ipk, double DCenv, double Vs, double R, double L,
                                       int n, double Vemf)
{
    return motor::rpmFromIandDC(Ipk, DCenv, Vs, R, L, n, Vemf, ui->P3commType->currentIndex(),
                                &P3warningFlags);
}

double ThreePhasePage::P3minHeatsink(double Ieffective, double Pother, pwm inverter)
{
    const double Tamb = eng::parseLineEdit(ui->P3Tambient, QStringLiteral("R"));
    const double Rtim = eng::parseLineEdit(ui->P3TIM, QStringLiteral("R"));
    return motor::minHeatsink(Ieffective, Pother, inverter, Tamb, Rtim);
}

QStringList ThreePhasePage::P3inputTexts() const
{
    QStringList texts;
    for (const QLineEdit *field : {ui->P3Vs, ui->P3Vcc, ui->P3Fsw, ui->P3startTime, ui->P3endTime,
                                   ui->P3Tambient, ui->P3heatsink, ui->P3TIM})
        texts << field->text();
    const auto number = [](int n) { return QString::number(n); };
    texts << number(ui->P3commType->currentIndex()) << number(ui->P3removeDiode->isChecked())
          << number(ui->P3removeSwitching->isChecked());
    const motor::MotorModel m = P3motorModel();
    texts << m.R << m.L << m.Vemf << number(m.nPoles) << number(m.isDelta)
          << number(m.controlVariable) << number(m.controlType) << number(m.constantVariable)
          << m.controlAmplitude << m.constantAmplitude << number(m.isLinear) << m.cycleLength;
    // The profile's lists may differ in length: the count keeps one list from reading as the
    // other's tail.
    texts << number(m.timeVector.size()) << m.timeVector << m.amplitudeVector;
    return texts;
}

bool ThreePhasePage::P3inputsComputed() const
{
    return !P3shown.texts.isEmpty() && P3shown.texts == P3inputTexts() &&
           P3shown.input.part == ctx.parts().findSwitching(ui->P3ampSelector->currentText());
}

void ThreePhasePage::refreshP3()
{
    if (P3refreshRunning) {
        P3refreshQueued = true;
        return;
    }
    // Leaving a field for the question whether to save is no edit: the question saves the
    // fields as typed, and computing them would only keep the user waiting.
    if (ctx.savePromptOpen()) return;
    // Results of the same inputs are shown already (a field left unchanged, a design opened
    // again); the picked signals may have changed, so the graphs are still drawn.
    if (!P3inputsComputed()) {
        const bool computed = recomputeP3();
        const bool queued = std::exchange(P3refreshQueued, false);
        // A cancelled refresh keeps the waveforms before it, but the graph slots may have
        // changed with the inputs (an example, a design file): the graphs show what they name.
        if (!computed) {
            redrawP3();
            return;
        }
        if (queued) {
            refreshP3();
            return;
        }
    } else if (P3cancelNoted) {
        // The inputs of a cancelled refresh were taken back: the page is as it was before it.
        showP3run();
    }
    redrawP3();
}

void ThreePhasePage::redrawP3()
{
    P3refreshGraphs();
    drawP3schematic(P3shown.input.motor.isDelta);
}

bool ThreePhasePage::recomputeP3()
{
    const WaitCursor wait;
    ctx.markModified();
    ++P3computations;

    motor::ShownRun run;
    run.texts = P3inputTexts();
    run.input = readP3inputs();
    motor::ThermalInput thermal;
    run.problems = p3InputProblems(ui, *this, &thermal);

    // The run fills lists of its own, those of the run shown before, which keep their storage;
    // the shown waveforms stay as they are until the run has ended, so a cancel has nothing to
    // give back. The run's scratch is large and warm from the run before, in either set after
    // a cancel: its one copy goes with the run.
    run.waveforms = std::move(P3spareWaveforms);
    run.waveforms.clear();
    if (run.waveforms.rows.capacity() < P3waveforms.rows.capacity())
        std::swap(run.waveforms.rows, P3waveforms.rows);
    if (!run.waveforms.trace.t) std::swap(run.waveforms.trace, P3waveforms.trace);
    if (run.problems.isEmpty()) {
        const QScopedValueRollback<bool> running(P3refreshRunning, true);
        SimulationProgress progress(
            ctx.dialogParent(), P3progressDelayMs,
            QStringLiteral("Simulating the motor drive to thermal equilibrium..."));
        run.result =
            motor::runToEquilibrium(run.input, thermal, &run.waveforms,
                                    [&progress](double done) { return progress.report(done); });
        if (run.result.cancelled) {
            P3spareWaveforms = std::move(run.waveforms);
            // An edit made while the run went waits for its end, and a cancel drops it; one that
            // brought back the inputs of the run shown leaves nothing to say "previous" of.
            if (P3inputsComputed()) {
                showP3run();
            } else {
                showP3cancelled(ui);
                P3cancelNoted = true;
            }
            return false;
        }
        const motor::ThermalResult &res = run.result;
        const motor::BridgeResult &b = res.bridge;
        const double shown[] = {b.loadPower, b.Pc,    b.Pw,   b.Pd,      b.Ps,          b.Pq,
                                b.ampPower,  b.Ipeak, b.Irms, res.Tcase, res.Tjunction, res.Rdson};
        // No quantity of this page comes near 1e10 (W, A, °C, ohm): a result beyond it is an
        // overflow of absurd inputs as surely as an infinity is.
        const bool finite = std::all_of(std::begin(shown), std::end(shown),
                                        [](double x) { return std::fabs(x) < 1e10; });
        const motor::BridgeInput &in = run.input;
        const double end = std::max(in.end, 0.0);
        if (res.flags & motor::flag::Refused) {
            run.problems << motor::refusalNote(in, res.flags);
        } else if (!(end > std::max(in.start, 0.0))) {
            run.problems << QStringLiteral("The display window is empty: the start time must be "
                                           "before the end time");
        } else if (!finite) {
            run.problems << p3OverflowCause(ui, *this);
        }
    }
    // Results that cannot be computed show no waveforms.
    if (!run.problems.isEmpty()) run.waveforms.clear();
    std::swap(P3shown, run);
    P3spareWaveforms = std::move(run.waveforms);
    // A delta winding has no star point: a design that is delta once its run has ended gives
    // up the graph of one. A cancelled run changes no choice of the design.
    if (P3shown.input.motor.isDelta) {
        for (QString &slot : P3graphables) {
            if (slot == QLatin1String("Vwye")) slot = motor::emptySlot();
        }
    }
    showP3run();
    return true;
}

void ThreePhasePage::showP3run()
{
    const motor::ShownRun &run = P3shown;
    P3cancelNoted = false;
    P3warningFlags = run.result.flags;
    if (!run.problems.isEmpty()) {
        showP3noResult(ui, run.problems);
    } else {
        showP3bridgeResult(run.result.bridge, run.input.removeDiode, run.input.removeSwitching);
        ui->P3Tcase->setText(eng::number2String(run.result.Tcase));
        ui->P3Tjunction->setText(eng::number2String(run.result.Tjunction));
    }

    P3warnings();
    if (!run.problems.isEmpty() && P3warningFlags == 0)
        ui->P3outputTabs->setTabIcon(3, QIcon(QStringLiteral(":/KestLinear/Warning.png")));
    if (!run.problems.isEmpty()) return;
    ui->P3TextBrowser->append(QStringLiteral("\nAverage Rds(ON) for a single switch: ") +
                              eng::number2String(run.result.Rdson) + QString::fromUtf8(" Ω"));
    ui->P3TextBrowser->append(QStringLiteral("Iterations to achieve thermal equilibrium: ") +
                              eng::number2String(run.result.runs));
}

void ThreePhasePage::P3warnings()
{
    if (P3warningFlags == 0) {
        ui->P3outputTabs->setTabIcon(3, QIcon());
        return;
    }
    ui->P3outputTabs->setTabIcon(3, QIcon(QStringLiteral(":/KestLinear/Warning.png")));
    ui->P3TextBrowser->setTextColor(Qt::red);
    ui->P3TextBrowser->append(QStringLiteral("\n") +
                              motor::warningMessages(P3warningFlags).join(QString()));
    ui->P3TextBrowser->setTextColor(Qt::black);
}
