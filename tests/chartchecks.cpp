/*
 * Inspects the charts of a Window at the stops of the page walk and appends a line to a fault list
 * for each chart that breaks a layout rule. lookAtChartLayout is the entry: from the stop's flags
 * and the current page it picks the checks to run, all appending under one name in Found. Checks
 * that switch tabs save the current index, select their tab, wait with settle and restore the
 * index at the end, so the walk goes on unchanged. Helpers count data points in view and give axis
 * edges in window pixels for comparing stacked plots.
 */
#include "chartchecks.h"

#include "app/window.h"
#include "examples/examplesdialog.h"
#include "pagekit/chartkit.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"

#include "pagewalk.h"
#include "plotcheck.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace chartchecks {

int pointsInView(QCPAbstractPlottable *p)
{
    int inside = 0;
    // A point counts only when its key is in the key axis range and its value in the value axis
    // range.
    const auto count = [&](double key, double value) {
        if (p->keyAxis()->range().contains(key) && p->valueAxis()->range().contains(value))
            ++inside;
    };
    // Only graphs and curves are read; any other plottable counts 0.
    if (auto *g = qobject_cast<QCPGraph *>(p))
        for (const QCPGraphData &d : *g->data())
            count(d.key, d.value);
    if (auto *c = qobject_cast<QCPCurve *>(p))
        for (const QCPCurveData &d : *c->data())
            count(d.key, d.value);
    return inside;
}

QPair<int, int> edgesInWindow(QCustomPlot *plot)
{
    // The axis rect is mapped into the window so plots under different parents compare; the pair
    // is the left edge and one past the right, e.g. 70 and 470 for a 400 px rect at 70.
    const QRect r = plot->axisRect()->rect();
    const QPoint left = plot->mapTo(plot->window(), r.topLeft());
    return {left.x(), left.x() + r.width()};
}

void lookAtSoaCharts(Window &w, const QString &where, QStringList &faults)
{
    auto *ui = w.ui;
    // The shown tab is kept so it can be restored at the end.
    const int tab = ui->SOAdisplayTab->currentIndex();
    ui->SOAdisplayTab->setCurrentWidget(ui->SOApage_tabSOA);
    settle();
    QCPCurve *loadLine = nullptr;
    // The last plottable named Load Line wins; one that is not a QCPCurve leaves loadLine null and
    // counts as missing.
    for (int i = 0; i < ui->SOA->plottableCount(); ++i)
        if (ui->SOA->plottable(i)->name() == QLatin1String("Load Line"))
            loadLine = qobject_cast<QCPCurve *>(ui->SOA->plottable(i));
    if (!loadLine) {
        faults << where + QStringLiteral(": no load line");
    } else {
        // Starts at 0, so a line with no positive value leaves largest at 0, its log is minus
        // infinity and the lower-bound threshold becomes 0.
        double largest = 0;
        for (const QCPCurveData &d : *loadLine->data())
            largest = std::max(largest, d.value);
        const QCPRange range = ui->SOA->yAxis->range();
        // The axis must hold the highest current and stop no more than a decade below its power of
        // ten: for 3.2 A, floor(log10) is 0, so the floor is 0.1 A, and the division by 1.001 lets
        // a bound at 0.1 A with rounding pass; a bound of 0.05 A is reported.
        if (!range.contains(largest))
            faults << where + QStringLiteral(": the load line's %1 A is off the axis").arg(largest);
        // Its dips through zero current take the axis no lower than a decade below the line's
        // own.
        if (range.lower < std::pow(10.0, std::floor(std::log10(largest)) - 1) / 1.001)
            faults << where + QStringLiteral(": the current axis reaches down to %1 A for a "
                                             "line up to %2 A")
                                  .arg(range.lower)
                                  .arg(largest);
        // A line wholly outside the ranges shows nothing even when the value range holds its
        // maximum.
        if (pointsInView(loadLine) == 0)
            faults << where + QStringLiteral(": no point of the load line in view");
    }
    // Any note on the SOA chart counts as a fault.
    if (!chartkit::chartNote(ui->SOA).isEmpty())
        faults << where + QStringLiteral(": the SOA chart says \"%1\"")
                              .arg(chartkit::chartNote(ui->SOA));

    // A grab of the window first draws the waveforms on their hidden tab.
    windowtest::grabQuietly(w);
    ui->SOAdisplayTab->setCurrentWidget(ui->SOApage_tabWaveform);
    settle();
    // Stacked waveforms must share the left and right edges of their axis rects.
    if (edgesInWindow(ui->voltageViewer) != edgesInWindow(ui->currentViewer))
        faults << where + QStringLiteral(": the waveforms' axes do not line up");
    // A plain label: optional minus, digits, then an optional dot and decimals; group 2 holds the
    // decimals, so "0.25" gives 2 while "1e-3" or "1,000" fail.
    const QRegularExpression plain(QStringLiteral("^-?\\d+(\\.(\\d+))?$"));
    for (QCustomPlot *plot : {ui->voltageViewer, ui->currentViewer}) {
        const QVector<QString> labels = plot->xAxis->tickVectorLabels();
        const QString shown = labels.toList().join(QLatin1String(", "));
        // Fewer than two ticks cannot show a time scale.
        if (labels.size() < 2)
            faults << where + QStringLiteral(": %1 numbers its time \"%2\"")
                                  .arg(plot->objectName(), shown);
        // Collects the decimal counts of the plain labels except a bare "0", which any format
        // writes without decimals; "0.5, 1.0" gives {1} and passes, "0.5, 1" gives {1, 0} and is
        // reported.
        QSet<int> decimals;
        for (const QString &label : labels) {
            const QRegularExpressionMatch m = plain.match(label);
            if (!m.hasMatch())
                faults << where + QStringLiteral(": %1 writes the time \"%2\"")
                                      .arg(plot->objectName(), label);
            else if (label != QLatin1String("0"))
                decimals << m.captured(2).size();
        }
        if (decimals.size() > 1)
            faults << where + QStringLiteral(": %1 writes its times in %2 formats: %3")
                                  .arg(plot->objectName())
                                  .arg(decimals.size())
                                  .arg(shown);
    }
    // Restores the tab shown before the check.
    ui->SOAdisplayTab->setCurrentIndex(tab);
    settle();
}

void lookAtBodeAxes(Window &w, const QString &where, QStringList &faults)
{
    auto *ui = w.ui;
    // A QTabWidget keeps its pages in an internal stack, so the tab widget is the page's
    // grandparent.
    auto *tabs = qobject_cast<QTabWidget *>(ui->page_4_tabBode->parentWidget()->parentWidget());
    const int tab = tabs->currentIndex();
    tabs->setCurrentWidget(ui->page_4_tabBode);
    settle();
    // Edges are compared only when the gain plot shows.
    if (!ui->GainPlot->isVisible())
        faults << where + QStringLiteral(": the gain plot does not show on its tab");
    else if (edgesInWindow(ui->GainPlot) != edgesInWindow(ui->PhasePlot))
        faults << where + QStringLiteral(": the gain plot's axes stand at %1-%2 px, the phase "
                                         "plot's at %3-%4 px")
                              .arg(edgesInWindow(ui->GainPlot).first)
                              .arg(edgesInWindow(ui->GainPlot).second)
                              .arg(edgesInWindow(ui->PhasePlot).first)
                              .arg(edgesInWindow(ui->PhasePlot).second);
    tabs->setCurrentIndex(tab);
    settle();
}

void lookAtOpenLoad(Window &w, const QString &where, QStringList &faults)
{
    QCustomPlot *power = w.ui->FilterFreq;
    // Replotted first so the items and ranges read below are current.
    power->replot();
    const QString note = chartkit::chartNote(power);
    const QCPItemText *noted = nullptr;
    // The note's text item is found by its exact text; when none matches, the marker test is
    // skipped.
    for (int i = 0; i < power->itemCount(); ++i)
        if (auto *text = qobject_cast<QCPItemText *>(power->item(i)); text && text->text() == note)
            noted = text;
    // Any graph other than the signal's is reported with how many points it has in view; the
    // signal graph is tested against the note's box instead.
    for (int i = 0; i < power->graphCount(); ++i) {
        QCPGraph *graph = power->graph(i);
        QPointF at;
        if (graph->name() != QLatin1String("Signal Frequency"))
            faults << where + QStringLiteral(": a curve \"%1\" with %2 points in view")
                                  .arg(graph->name())
                                  .arg(pointsInView(graph));
        else if (noted && plotcheck::detail::firstHidden(graph, *graph->data(),
                                                         plotcheck::textBox(noted), &at))
            faults << where + QStringLiteral(": the signal's marker crosses the note at %1 Hz")
                                  .arg(at.x());
    }
    // The note must be exactly this sentence; an empty note is reported too.
    if (note != QLatin1String("The load is open: no finite impedance to draw"))
        faults << where + QStringLiteral(": the chart says \"%1\"").arg(note);
}

void lookAtDecades(Window &w, const QString &where, QStringList &faults)
{
    QCustomPlot *demo = w.ui->demoPlot;
    // Replotted so the tick vector and its labels are current.
    demo->replot();
    const QVector<QString> decadeLabels = demo->xAxis->tickVectorLabels();
    // Returns after reporting when the last tick is not 100M, since the width test below measures
    // that label.
    if (decadeLabels.isEmpty() || decadeLabels.last() != QLatin1String("100M")) {
        faults << where + QStringLiteral(": the last decade reads \"%1\"")
                              .arg(decadeLabels.isEmpty() ? QString() : decadeLabels.last());
        return;
    }
    // The label is taken as centred on its tick, so its right end is the tick's pixel plus half
    // its advance: a tick at 590 and a 30 px label end at 605, 5 px past a 600 px plot.
    const double end = demo->xAxis->coordToPixel(demo->xAxis->tickVector().last()) +
                       QFontMetricsF(demo->xAxis->tickLabelFont()).horizontalAdvance("100M") / 2;
    if (end > demo->width())
        faults << where + QStringLiteral(": \"100M\" reaches %1 px past the plot")
                              .arg(end - demo->width());
    // Each tick label found on the legend is reported with the stop's place in front.
    for (const QString &line : plotcheck::tickLabelsOnLegend(demo))
        faults << where + QStringLiteral(": ") + line;
}

QList<bool> titlesInLine(Window &w)
{
    QList<bool> inLine;
    // One entry per visible plot in the stack, in findChildren order, so two lists compare plot by
    // plot.
    for (QCustomPlot *plot : w.ui->P3graphStack->findChildren<QCustomPlot *>())
        if (plot->isVisible()) inLine << plotcheck::titleInLine(plot);
    return inLine;
}

void lookAtExample91(Window &w, const QString &where, QStringList &faults)
{
    // Taken before reloading: the layout as the walk reached example 91.
    const QList<bool> next = titlesInLine(w);
    // Loads the same example again and lets events settle before measuring anew.
    w.loadExample(91);
    settle();
    const QList<bool> fresh = titlesInLine(w);
    if (fresh.isEmpty()) faults << where + QStringLiteral(": no three-phase graph shown");
    // Lists of different lengths, such as a plot visible only one way, also count as different.
    if (next != fresh)
        faults << where + QStringLiteral(": the titles stand otherwise after Next than when "
                                         "the example is opened");
}

void lookAtChartLayout(const Stop &stop, Found &found)
{
    Window &w = stop.w;
    // The page index picks the checks; every fault goes into one list under the name chart layout.
    const int page = w.ui->Page->currentIndex();
    const QString name = QStringLiteral("chart layout");
    // The SOA check needs a stop that both opens the page and is fresh; the decade and stability
    // checks need only an opening stop.
    if (stop.opens && stop.fresh && page == soaPage) lookAtSoaCharts(w, stop.where, found[name]);
    if (stop.opens && page == bodeGeneratorPage) lookAtDecades(w, stop.where, found[name]);
    if (stop.opens && page == stabilityPage) lookAtBodeAxes(w, stop.where, found[name]);
    // The open-load check runs at a fresh stop on page_8 whose y variable is its first entry.
    if (stop.fresh && w.ui->Page->currentWidget() == w.ui->page_8 &&
        w.ui->yVariable->currentIndex() == 0)
        lookAtOpenLoad(w, stop.where, found[name]);
    // Runs only when both the stop and the example dialog are at example 91.
    if (stop.example == 91 && w.exampleDialog && w.exampleDialog->currentExample == 91)
        lookAtExample91(w, stop.where, found[name]);
}

} // namespace chartchecks
