// The SOA plot and the waveform plots: their set-up, the log/linear switch, and the part's
// limit curves with the custom-temperature line and the swing box.
#include "catalog/partlists.h"
#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "pagekit/chartkit.h"
#include "pagekit/pagecontext.h"
#include "schematic/primitives.h"
#include "soa/soapage.h"

#include "soa/limitgraph.h"
#include "soa/loadlineview.h"
#include "soa/soacurves.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QSpinBox>

#include <cmath>

namespace {

// Log axes carry decade ticks with eight sub-ticks (2..9), as on log graph paper.
QSharedPointer<QCPAxisTicker> soaTicker(bool log)
{
    if (log) {
        QSharedPointer<QCPAxisTickerLog> ticker(new QCPAxisTickerLog);
        ticker->setLogBase(10);
        ticker->setSubTickCount(8);
        return ticker;
    }
    // The linear branch builds a fresh default ticker on each call, so each of the four axes that
    // setSOAaxisScales loops over gets a ticker object of its own.
    return QSharedPointer<QCPAxisTicker>(new QCPAxisTicker);
}

// Each limit-curve kind has a fixed colour. Swing breaks out of the switch to the grey at the end,
// as does any value not listed.
QColor curveColor(soa::CurveKind kind)
{
    switch (kind) {
    case soa::CurveKind::Case25:
        return QColor(255, 215, 0);
    case soa::CurveKind::Case85:
        return QColor(255, 140, 0);
    case soa::CurveKind::Case125:
        return QColor(255, 0, 0);
    case soa::CurveKind::Pulse1:
        return QColor(153, 50, 204);
    case soa::CurveKind::Pulse2:
        return QColor(0, 0, 255);
    case soa::CurveKind::Pulse3:
        return QColor(0, 255, 0);
    case soa::CurveKind::Custom:
        return QColor(0, 255, 255);
    case soa::CurveKind::Swing:
        break;
    }
    return QColor(190, 190, 190);
}

// Limit curves run in increasing voltage already; the swing box is joined in increasing
// voltage, which the graph's sort does for it.
void addCurve(KeptPlot *plot, const soa::LimitCurve &curve)
{
    // The swing box is drawn dashed and the limits solid, all three pixels wide. The last setData
    // argument is true for limit curves and false for the box, so only the box goes through the
    // graph's sort.
    const bool box = curve.kind == soa::CurveKind::Swing;
    auto *graph = new LimitGraph(plot->xAxis, plot->yAxis);
    graph->setName(curve.name);
    graph->setPen(QPen(curveColor(curve.kind), 3, box ? Qt::DashLine : Qt::SolidLine));
    graph->setData(curve.voltage, curve.current, !box);
}

} // namespace

void SOAPage::setupSOAplot()
{
    KeptPlot *plot = ui->SOA;
    plot->legend->setVisible(true);
    KeptPlot::of(plot)->keepLegend();
    plot->xAxis->setLabel(QStringLiteral("Differential Voltage (Vs-Vo) [V]"));
    plot->yAxis->setLabel(QStringLiteral("Output Current [A]"));
    // Inserting row 0 moves the existing axis rect down to row 1, which leaves the new top cell
    // free for the title.
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(0, 0,
                                   new QCPTextElement(plot, QStringLiteral("Safe Operating Area")));

    // The main grid and sub-grid share one dotted grey pen, while the zero lines are dashed black
    // so that they stand out from the grid.
    const QPen gridPen(QColor(128, 128, 128), 1, Qt::DotLine);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        axis->grid()->setSubGridVisible(true);
        axis->grid()->setPen(gridPen);
        axis->grid()->setSubGridPen(gridPen);
        axis->grid()->setZeroLinePen(QPen(Qt::black, 1, Qt::DashLine));
    }
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // Nothing draws on the top layer (a selection rectangle would): one buffer to clear and to copy
    // at each drawing, not two.
    plot->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);

    // The full axes box: top and right axes without labels that follow pans and zooms.
    plot->xAxis2->setVisible(true);
    plot->yAxis2->setVisible(true);
    plot->xAxis2->setTickLabels(false);
    plot->yAxis2->setTickLabels(false);
    // The top and right axes are made visible before the scale switch, so they turn logarithmic
    // together with the bottom and left ones. After the connects below, every range change on the
    // bottom or left axis is copied to its partner, so both pairs stay in step.
    setSOAaxisScales(true);
    connect(plot->xAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged), plot->xAxis2,
            QOverload<const QCPRange &>::of(&QCPAxis::setRange));
    connect(plot->yAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged), plot->yAxis2,
            QOverload<const QCPRange &>::of(&QCPAxis::setRange));

    KeptPlot *sch = ui->SOAsch;
    // Item selection is added to the plot's existing interactions, because without it a click on a
    // label does not emit itemClick and the supply editors are never reached.
    sch->setInteractions(sch->interactions() | QCP::iSelectItems);
    connect(sch, &QCustomPlot::itemClick, this, &SOAPage::onSOAschItemClicked);
    schem::bareCanvas(sch);
    sch->plotLayout()->insertRow(0);
    sch->plotLayout()->addElement(
        0, 0,
        new QCPTextElement(sch, QStringLiteral("Simplified Schematic - Click Supplies to Adjust")));
}

void SOAPage::setupWavePlots()
{
    ui->voltageViewer->xAxis->setLabel(QStringLiteral("time (s)"));
    ui->voltageViewer->yAxis->setLabel(QStringLiteral("Voltage (V)"));
    ui->currentViewer->xAxis->setLabel(QStringLiteral("time (s)"));
    ui->currentViewer->yAxis->setLabel(QStringLiteral("Current (A)"));
    for (KeptPlot *plot : {ui->voltageViewer, ui->currentViewer}) {
        plotview::setTickSteps(plot->xAxis, {});
        // Format "f" writes the time ticks in fixed-point notation.
        plot->xAxis->setNumberFormat(QStringLiteral("f"));
        plotview::setTickSteps(plot->yAxis, {});
    }
    // One instant stands at one x in both.
    plotview::lineUpKeyAxes({ui->voltageViewer, ui->currentViewer});
}

void SOAPage::setSOAaxisScales(bool log)
{
    // All four axes of the box switch together: a box axis left logarithmic would draw its
    // ticks at places that no longer match the linear axis opposite it.
    const QCPAxis::ScaleType type = log ? QCPAxis::stLogarithmic : QCPAxis::stLinear;
    KeptPlot *plot = ui->SOA;
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->xAxis2, plot->yAxis2}) {
        axis->setScaleType(type);
        axis->setTicker(soaTicker(log));
    }
}

void SOAPage::switchLogPlot(bool log)
{
    // The part supplies the extents that the axis ranges are reset to.
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    KeptPlot *plot = ui->SOA;
    setSOAaxisScales(log);
    // On log axes the same grid pens as in setupSOAplot are applied again. In linear mode the grid
    // keeps whatever settings it already has.
    if (log) {
        const QPen gridPen(QColor(128, 128, 128), 1, Qt::DotLine);
        for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
            axis->grid()->setSubGridVisible(true);
            axis->grid()->setPen(gridPen);
            axis->grid()->setSubGridPen(gridPen);
        }
    }
    // The ranges go back to the part's span first and are widened only as far as the load line
    // needs, so toggling the scale never keeps an older zoom.
    keepLoadLineInView(plot, SOAloadLine,
                       partSpan(part.getVss_max(), part.getI_cont(), part.getI_pk(), log));
    plot->replot();
}

void SOAPage::plotSOAdata()
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    // This removes every graph, including a custom-temperature line or swing box added earlier. No
    // replot is done here.
    ui->SOA->clearGraphs();
    for (const soa::LimitCurve &curve : soa::soaLimitCurves(part))
        addCurve(ui->SOA, curve);
}

void SOAPage::customTempLine()
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    // Any notes that readSOAfield appends past this count belong to this read alone. Only those
    // are shown as page notes when the value is unusable.
    const int known = SOAproblems.size();
    const double tc =
        readSOAfield(ui->custTempLine, "R", eng::Range::Temperature, "Custom case temperature",
                     "the custom curve cannot be drawn", false);
    if (std::isnan(tc)) {
        for (int i = known; i < SOAproblems.size(); ++i)
            appendSOAnote(SOAproblems.at(i));
        return;
    }
    addCurve(ui->SOA, soa::customTempCurve(part, tc));
    ui->SOA->replot();
}

void SOAPage::plotVswing(bool boost)
{
    // While VswingCheckBox is checked, no swing box is added.
    if (ui->VswingCheckBox->isChecked()) return;
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    const int index = boost ? 1 : 0;
    double b = part.getVswingB(index);
    // With more than one part in parallel, the current-sharing resistance is added to the swing
    // coefficient b. A parallel count that fails to parse gives 0 and is treated as a single part.
    if (ui->NumParallel->text().toInt(nullptr, 10) > 1) b += eng::parseValue(SOAR_CS);
    // The box spans the whole supply difference; for example, +40 V and −40 V give a span of 80.
    const double span = eng::parseValue(SOAVs_pos) - eng::parseValue(SOAVs_neg);
    const soa::LimitCurve box =
        soa::swingBox(part.getVswingA(index), b, part.getVswingC(index), part.getI_pk(), span);
    addCurve(ui->SOA, box);
    ui->SOA->replot();
}

SoaSpan partSpan(double vssMax, double iCont, double iPeak, bool log)
{
    // Log axes cannot start at zero, so x starts at 1 V and y at one hundredth of the continuous
    // current. For example, vssMax 100, iCont 10 and iPeak 20 give x from 1 to 150 and y from 0.1
    // to 30. In linear mode the same part gives x from 0 to 120 and y from 0 to 24.
    if (log) return {1, 1.5 * vssMax, iCont / 100, 1.5 * iPeak};
    return {0, 1.2 * vssMax, 0, 1.2 * iPeak};
}

void keepLoadLineInView(KeptPlot *plot, const soa::LoadLineResult &line, const SoaSpan &part)
{
    plot->xAxis->setRange(part.xLow, part.xHigh);
    plot->yAxis->setRange(part.yLow, part.yHigh);
    // A load line that is not connected or cannot be computed is not drawn, so it counts as shown
    // and clears the note. The && stops y from being widened when x could not hold Vd.
    const bool drawn = line.connected && line.computable;
    const bool shown = !drawn || (chartkit::widenToHold(plot->xAxis, line.Vd) &&
                                  chartkit::widenToHold(plot->yAxis, line.Iamp));
    chartkit::setChartNote(plot, shown ? QString()
                                       : QStringLiteral("The load line carries no current to show "
                                                        "on logarithmic axes"));
}
