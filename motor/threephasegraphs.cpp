// The three-phase page's six waveform graphs, the slot list behind them, and the
// piecewise-linear export of the graphed waveforms.
#include "motor/threephasepage.h"

#include "files/userfiles.h"
#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "motor/simulationprogress.h"
#include "motor/waitcursor.h"
#include "pagekit/chartkit.h"
#include "pagekit/pagecontext.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextStream>
#include <qcustomplot.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

namespace {

// Passes a text stream's writes on to a file until one fails, and keeps that one's reason:
// a file cut short is no export, so nothing after it is written, and the writer stops.
class WriteThrough : public QIODevice
{
public:
    explicit WriteThrough(QFileDevice *file) : file(file) { open(QIODevice::WriteOnly); }
    bool failed() const { return !why.isEmpty(); }
    const QString &reason() const { return why; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (failed()) return -1;
        errno = 0;
        const qint64 written = file->write(data, len);
        const int systemError = errno;
        if (written != len) why = userfiles::failureReason(*file, systemError);
        return written;
    }

private:
    QFileDevice *const file;
    QString why;
};

} // namespace

motor::SignalView ThreePhasePage::P3signalView() const
{
    // The winding of the waveforms shown: after a cancelled refresh the motor values may
    // already name another.
    return P3shown.view(ui->P3dispDC->isChecked());
}

void ThreePhasePage::addToP3graphables(QString name)
{
    // A design file may hold fewer slots; the missing ones are empty.
    while (P3graphables.size() < motor::kGraphSlots)
        P3graphables << motor::emptySlot();
    motor::toggleGraphable(P3graphables, name);
}

QPen ThreePhasePage::getP3Pen(QString name)
{
    const int slot = P3graphables.indexOf(name);
    return QPen(slot >= 0 ? motor::schematicColour(slot) : QColor(0, 0, 0), 2);
}

void ThreePhasePage::setupP3Graphs()
{
    // Times in seconds, written alike along the shared time axis, as many as stand apart.
    for (KeptPlot *plot :
         {ui->P3graph0, ui->P3graph1, ui->P3graph2, ui->P3graph3, ui->P3graph4, ui->P3graph5}) {
        plotview::setTickSteps(plot->xAxis, {});
        plot->xAxis->setNumberFormat(QStringLiteral("f"));
    }
}

void ThreePhasePage::P3refreshGraphs()
{
    const RememberInputs remembered(P3graphInputs);
    const WaitCursor wait;
    // The window of the waveforms shown, which a cancelled edit of the fields leaves as it was.
    const double start = P3shown.input.start;
    const double end = P3shown.input.end;
    KeptPlot *const plots[motor::kGraphSlots] = {ui->P3graph0, ui->P3graph1, ui->P3graph2,
                                                 ui->P3graph3, ui->P3graph4, ui->P3graph5};
    const motor::SignalView view = P3signalView();
    // What the shown waveforms cannot draw (the star point of a delta run shown after a wye
    // design was opened and its run cancelled) is left out here, never taken from the design.
    const QStringList drawn = motor::drawableSlots(P3graphables, view);
    // The graphs share one time axis, an instant at one x in all of them: only the lowest one
    // shown numbers it, which leaves the others the height for their curves.
    plotview::stackOnOneKeyAxis(ui->P3graphStack);
    int lowest = -1;
    for (int i = 0; i < motor::kGraphSlots; ++i)
        if (drawn[i] != motor::emptySlot()) lowest = i;
    for (int i = 0; i < motor::kGraphSlots; ++i) {
        KeptPlot *plot = plots[i];
        plot->clearGraphs();
        QCPGraph *graph = plot->addGraph();
        const QString key = drawn[i];
        if (key == motor::emptySlot()) {
            plot->hide();
            continue;
        }
        plot->show();
        const motor::GraphSource source = motor::graphSource(key, P3waveforms, view);
        const bool hasData = source.values && !source.values->isEmpty();
        if (source.values) graph->setData(P3waveforms.time, *source.values, true);
        // A short plot (six share the column) names its quantity in a line above the curve.
        plot->yAxis->setLabel(source.label);
        plot->keepValueTitle();
        // The axis title reads as large as the numbers beside it.
        plot->yAxis->setLabelFont(plot->yAxis->tickLabelFont());
        plot->xAxis->setLabelFont(plot->xAxis->tickLabelFont());
        plot->xAxis->setTickLabels(i == lowest);
        graph->setPen(QPen(motor::graphColour(i), 1));
        // An empty or reversed window has nothing to show: a unit span stands in for it.
        if (end > start)
            plot->xAxis->setRange(start, end);
        else
            plot->xAxis->setRange(0, 1);
        if (motor::isUnitAxisKey(key)) {
            // Duty cycles: 0 to 1 in quarters, or halves or the ends alone where quarters do
            // not fit.
            plotview::setTickSteps(plot->yAxis, {0.25, 0.5, 1});
            plot->yAxis->setRange(0, 1);
        } else {
            plotview::setTickSteps(plot->yAxis, {});
            if (hasData) {
                // The span of the window shown, where the window holds some of the data: a
                // start-up surge before it would leave the curve a flat line.
                bool inWindow = false;
                graph->getValueRange(inWindow, QCP::sdBoth, plot->xAxis->range());
                graph->rescaleValueAxis(false, inWindow);
                chartkit::padRange(plot->yAxis); // a flat top or bottom stays off the frame
            } else
                plot->yAxis->setRange(0, 1); // no stale span from the previous data
        }
    }
    // Drawn once all are set up: each lines its axes up with the value labels and titles of the
    // others as they will be drawn.
    for (KeptPlot *plot : plots)
        plot->replot();
    // The stack's least height follows the graphs shown and the one that numbers the time axis.
    ui->P3graphStack->updateGeometry();
}

QString ThreePhasePage::writeP3PWL(const QString &path, bool *cancelled)
{
    if (cancelled) *cancelled = false;
    // An edit made while the run was simulated again waited for it; it runs once the file is
    // done with.
    const auto queued = qScopeGuard([this] {
        if (!P3refreshRunning && std::exchange(P3refreshQueued, false)) refreshP3();
    });
    // A file is written beside its place and put there once whole: a failed or cancelled
    // export leaves the old file, or none, never part of one. Only over a regular file: a
    // device or a pipe would be replaced, and written in place a pipe with no program reading
    // it would hold the window.
    const QString notAFile = userfiles::notAFile(path);
    if (!notAFile.isEmpty())
        return QStringLiteral("Could not write %1: %2 The waveforms are exported to a regular "
                              "file only.")
            .arg(path, notAFile);
    QSaveFile saveFile(path);
    if (!saveFile.open(QIODevice::WriteOnly))
        return QStringLiteral("Could not open %1 for writing: %2")
            .arg(path, saveFile.errorString());
    WriteThrough through(&saveFile);
    QTextStream out(&through);
    bool finished = true;
    if (P3waveforms.decimated) {
        // The graphs keep only the extremes of a long run; the file gets every step of it
        // again, written as the run goes: the run of the results shown. That takes as long as
        // the run did, so it shows the refresh's progress and can be cancelled; meanwhile an
        // edit waits, as it would for a refresh.
        const WaitCursor wait;
        const QScopedValueRollback<bool> running(P3refreshRunning, true);
        const motor::BridgeInput in = P3shown.input;
        motor::PwlWriter writer(out, P3graphables, P3signalView());
        SimulationProgress progress(ctx.dialogParent(), P3progressDelayMs,
                                    QStringLiteral("Simulating the run again to write every "
                                                   "step of it..."));
        // A failed write ends the run as a cancel would (the writer takes no more): the rest
        // has nowhere to go.
        finished = motor::streamBridge(in, P3waveforms.Rdson, &writer,
                                       [&progress](double done) { return progress.report(done); });
    } else {
        motor::writePwl(out, P3waveforms, P3graphables, P3signalView());
    }
    out.flush();
    if (!finished && !through.failed()) {
        if (cancelled) *cancelled = true;
        saveFile.cancelWriting();
        return QStringLiteral("The export to %1 was cancelled").arg(path);
    }
    const QString failed = QStringLiteral("Could not write %1: ").arg(path);
    if (out.status() != QTextStream::Ok || through.failed()) {
        const QString why = through.reason();
        saveFile.cancelWriting();
        return failed + why;
    }
    errno = 0;
    return saveFile.commit() ? QString() : failed + userfiles::failureReason(saveFile, errno);
}

bool ThreePhasePage::P3savePWL()
{
    const QString path =
        QFileDialog::getSaveFileName(ctx.dialogParent(), QStringLiteral("SaveAs"),
                                     ctx.designFileName(), QStringLiteral("Text Files (*.txt)"));
    if (path.isEmpty()) return false; // cancelled
    bool cancelled = false;
    const QString error = writeP3PWL(path, &cancelled);
    if (cancelled) return false;
    if (!error.isEmpty()) {
        QMessageBox::warning(ctx.dialogParent(), QStringLiteral("Download PWL"), error);
        return false;
    }
    return true;
}
