// The PWM power page's plot against frequency: the quantity chosen in yVariable, drawn once
// from the sweeps the page's one computation made (pwmpower/poweranalysis.h).
#include "pwmpower/powerpage.h"

#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "pagekit/chartkit.h"
#include "pwmpower/fieldcheck.h"
#include "pwmpower/plotaxes.h"
#include "pwmpower/poweranalysis.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBlue(0, 0, 255), kRed(225, 0, 0), kGreen(0, 160, 0), kOrange(255, 128, 0),
    kBlack(0, 0, 0);

void addCurve(KeptPlot *plot, const QString &name, const QColor &colour, const QVector<double> &x,
              const QVector<double> &y)
{
    QCPGraph *g = plot->addGraph();
    g->setName(name);
    g->setPen(QPen(colour, 3));
    pwmpower::setFiniteData(g, x, y);
}

// The y axis fitted to the curves with a small margin, so that a curve at its extreme is not
// hidden in the frame; with no point to fit, a plain 0 .. 1 rather than the range of whatever
// was drawn before.
void rescaleY(KeptPlot *plot)
{
    bool any = false;
    QCPRange span;
    for (int i = 0; i < plot->graphCount(); ++i) {
        bool found = false;
        const QCPRange r = plot->graph(i)->getValueRange(found);
        if (!found) continue;
        span = any ? QCPRange(std::min(span.lower, r.lower), std::max(span.upper, r.upper)) : r;
        any = true;
    }
    if (!any) {
        plot->yAxis->setRange(0, 1);
        return;
    }
    // Curves of one value give no span: it comes from the value alone, where the axis's own
    // fit would keep the size of whatever it showed before.
    if (!(span.size() > 1e-9 * std::max(1.0, std::abs(span.center())))) {
        const double half = std::max(1.0, 0.1 * std::abs(span.center()));
        span = QCPRange(span.center() - half, span.center() + half);
    }
    plot->yAxis->setRange(span);
    chartkit::padRange(plot->yAxis);
}

// Every magnitude at or beyond the open node's stand-in value.
bool allOpen(const QVector<double> &magnitudes)
{
    return std::all_of(magnitudes.cbegin(), magnitudes.cend(),
                       [](double z) { return !(z < infiniteValue); });
}

} // namespace

// The chart's three steps are one drawing now: each name leads into the page's one pass.
void PowerPage::OutVsFreq()
{
    refreshPower();
}

void PowerPage::ImpedanceVsFreq()
{
    refreshPower();
}

void PowerPage::AttnVsFreq()
{
    refreshPower();
}

void PowerPage::drawPowerChart(const pwmpower::PowerPageInput &in,
                               const pwmpower::PowerPageResult &r)
{
    using namespace pwmpower;
    KeptPlot *plot = ui->FilterFreq;
    plot->clearGraphs();
    chartkit::setChartNote(plot, QString());
    plot->xAxis->setScaleType(QCPAxis::stLinear);
    plot->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    plot->xAxis->grid()->setSubGridVisible(false);
    // The value axis follows the data of whichever display is chosen: its labels keep a line
    // apart however low the plot is.
    plotview::setTickSteps(plot->yAxis, {});
    plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));

    // The output sweep: the hot spot always, the curves of its own views.
    if (!r.swept) {
        // No curve from values that cannot be used; the span stays the one the inputs give.
        eng::setNoResult(ui->Fhotspot);
        plot->yAxis->setRange(0, 1);
        plot->xAxis->setRange(r.unsweptSpan.fmin, r.unsweptSpan.fmax);
    } else {
        const OutputSweep &s = r.output;
        if (isShowable(s.hotSpot)) {
            eng::setEngLabel(s.hotSpot, ui->Fhotspot, QStringLiteral("Hz"));
            eng::setResultRed(ui->Fhotspot, false);
        } else {
            eng::setNoResult(ui->Fhotspot);
        }
        switch (in.view) {
        case CurrentView:
            addCurve(plot, QStringLiteral("Out of Amplifier"), kBlue, s.f, s.Iout);
            addCurve(plot, QStringLiteral("Into Load"), kRed, s.f, s.IL);
            plot->yAxis->setLabel(QStringLiteral("Current [A rms]"));
            rescaleY(plot);
            break;
        case VoltageView:
            addCurve(plot, QStringLiteral("At Amplifier Output"), kBlue, s.f, s.Vout);
            addCurve(plot, QStringLiteral("At Load"), kRed, s.f, s.VL);
            plot->yAxis->setLabel(QStringLiteral("Voltage [V rms]"));
            rescaleY(plot);
            break;
        case PowerView: {
            addCurve(plot, QStringLiteral("True Power Loss in Filter"), kGreen, s.f, s.Pfil);
            addCurve(plot, QStringLiteral("Apparent Power in Load"), kRed, s.f, s.Sload);
            addCurve(plot, QStringLiteral("True Power in Load"), kOrange, s.f, s.Pload);
            addCurve(plot, QStringLiteral("True Power in R_MATCH"), kBlue, s.f, s.PRm);
            addCurve(plot, QString::fromUtf8("Internal Amplifier Power\n(Assuming 25°C junctions)"),
                     kBlack, s.f, s.Pint);
            plot->yAxis->setLabel(QStringLiteral("Power [W (or VA) rms]"));
            rescaleY(plot);
            const QCPRange y = plot->yAxis->range();
            if (y.lower > 0) plot->yAxis->setRange(0, y.upper);
            break;
        }
        case EfficiencyView:
            addCurve(plot, QStringLiteral("Apparent Load Power \nover Total True Power"), kBlue,
                     s.f, s.effApparent);
            addCurve(plot, QStringLiteral("True Load Power \nover Total True Power"), kRed, s.f,
                     s.effTrue);
            plot->yAxis->setLabel(QStringLiteral("Overall Efficency [%]"));
            plot->yAxis->setRange(0, 100);
            break;
        default:
            break;
        }
        plot->xAxis->setRange(s.fmin, s.fmax);
    }

    // The network's own views.
    if (in.view == ImpedanceView || in.view == PhaseShiftView) {
        const ImpedanceSweep &s = r.impedance;
        if (in.view == PhaseShiftView) {
            addCurve(plot, QStringLiteral("Load and Filter"), kBlue, s.f, s.Aout);
            addCurve(plot, QStringLiteral("Load Only"), kRed, s.f, s.Aload);
            plot->yAxis->setLabel(QString::fromUtf8("V-I Phase Shift [°]"));
            plot->yAxis->setRange(-90, 90);
        } else {
            // An open node's magnitude is the division's stand-in for infinity, not a figure: a
            // curve made of it alone is left out, and where both are, the chart says why it is
            // empty.
            const bool loadOpen = allOpen(s.Zload), allOpenToo = loadOpen && allOpen(s.Zout);
            if (!allOpen(s.Zout))
                addCurve(plot, QStringLiteral("Load and Filter"), kBlue, s.f, s.Zout);
            if (!loadOpen) addCurve(plot, QStringLiteral("Load Only"), kRed, s.f, s.Zload);
            if (allOpenToo)
                chartkit::setChartNote(plot, QStringLiteral("The load is open: no finite impedance "
                                                            "to draw"));
            plot->yAxis->setLabel(QString::fromUtf8("Impedance [Ω]"));
            plot->yAxis->setRange(0, s.largest > 0 && s.largest <= 100 ? s.largest : 100);
        }
        plot->xAxis->setRange(s.fmin, s.fmax);
    } else if (in.view == AttenuationDbView || in.view == AttenuationPercentView) {
        const AttenuationSweep &s = r.attenuation;
        const bool percent = in.view == AttenuationPercentView;
        addCurve(plot, QStringLiteral("Filter Attenuation"), kBlue, s.f,
                 percent ? s.percent : s.dB);
        plot->yAxis->setLabel(percent ? QStringLiteral("Filter Attenuation [%]")
                                      : QStringLiteral("Filter Attenuation [dB]"));
        rescaleY(plot);
        plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
        plot->xAxis->setTicker(
            decadeTicker({0.001, 0.01, 0.1, 1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9},
                         {"1m", "10m", "100m", "1", "10", "100", "1k", "10k", "100k", "1M", "10M",
                          "100M", "1G"}));
        plot->xAxis->grid()->setSubGridVisible(true);
        plot->xAxis->setRange(s.fmin, s.fmax);
    }

    // The signal's line only inside the span, and only over curves, listed only where drawn: at
    // the span's lower end it would stand under the value axis's line (0 Hz on a span from 0,
    // examples 58 to 60), a logarithmic axis has no 0 Hz (DC) at all, and with no curve drawn it
    // would only cross the chart's note saying why.
    const double f = in.markedFsigHz;
    const QCPRange span = plot->xAxis->range();
    if (f > span.lower && f < span.upper && plot->graphCount() > 0) {
        QCPGraph *marker = plot->addGraph();
        marker->setName(QStringLiteral("Signal Frequency"));
        marker->setPen(QPen(QColor(128, 128, 128), 3, Qt::DashLine));
        const QCPRange y = plot->yAxis->range();
        setFiniteData(marker, {f, f}, {y.lower, y.upper});
    }
    // An empty legend would still draw its frame.
    plot->legend->setVisible(plot->graphCount() > 0);
}
