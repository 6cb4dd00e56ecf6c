// The PWM power page's plot against frequency: the quantity chosen in yVariable, from the
// sweeps of pwmpower/powersweeps.h.
#include "app/mainwindow.h"
#include "layout/chartnote.h"
#include "layout/plotview.h"

#include "pwmpower/fieldcheck.h"
#include "pwmpower/plotaxes.h"
#include "pwmpower/powerpagereader.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace {

// The curve colours: each quantity's outer and inner curves keep the same colour across all the
// plots.
const QColor kBlue(0, 0, 255), kRed(225, 0, 0), kGreen(0, 160, 0), kOrange(255, 128, 0),
    kBlack(0, 0, 0);

// Each call adds one more graph, drawn with a 3 px pen. Its points are passed through
// setFiniteData rather than set directly.
void addCurve(QCustomPlot *plot, const QString &name, const QColor &colour,
              const QVector<double> &x, const QVector<double> &y)
{
    QCPGraph *g = plot->addGraph();
    g->setName(name);
    g->setPen(QPen(colour, 3));
    pwmpower::setFiniteData(g, x, y);
}

// The y axis fitted to the curves with a small margin, so that a curve at its extreme is not
// hidden in the frame; with no point to fit, a plain 0 .. 1 rather than the range of whatever
// was drawn before.
void rescaleY(QCustomPlot *plot)
{
    bool any = false;
    for (int i = 0; i < plot->graphCount(); ++i)
        any = any || !plot->graph(i)->data()->isEmpty();
    if (any) {
        plot->yAxis->rescale();
        // padRange widens the fitted range, so a curve lying at its maximum or minimum stays clear
        // of the frame.
        plotview::padRange(plot->yAxis);
    } else
        plot->yAxis->setRange(0, 1);
}

// Every magnitude at or beyond the open node's stand-in value.
bool allOpen(const QVector<double> &magnitudes)
{
    // !(z < infiniteValue) is also true for NaN. An empty vector counts as all open, because
    // all_of holds on no elements.
    return std::all_of(magnitudes.cbegin(), magnitudes.cend(),
                       [](double z) { return !(z < infiniteValue); });
}

} // namespace

// PiqPWM also rewrites the PiqVs and PiqVcc labels as a side effect. When the supply or signal
// inputs cannot be used, the function only sets an empty 0 to 1 frame over the span the inputs
// give, and clears the hot-spot figure.
void MainWindow::OutVsFreq()
{
    const pwm part = findSwitching(ui->ampSelectorPower->currentText());
    double PVs = 0, PVcc = 0;
    const double Piq = PiqPWM(&PVs, &PVcc);
    pwmpower::PowerFieldCheck check;
    const pwmpower::PowerInput in = pwmpower::readPowerInputs(*this, &check);
    const pwmpower::SweepRange range = pwmpower::readSweepRange(*this);
    if (!check.supply || !check.signal) {
        // No curve from values that cannot be used; the span stays the one the inputs give.
        const pwmpower::Span span = pwmpower::linearSpan(range, pwmpower::readPlotFsig(*this));
        eng::setNoResult(ui->Fhotspot);
        QCustomPlot *plot = ui->FilterFreq;
        plot->yAxis->setRange(0, 1);
        plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
        plot->xAxis->setRange(span.fmin, span.fmax);
        plot->replot();
        return;
    }
    const pwmpower::OutputSweep s =
        pwmpower::outputSweep(pwmpower::readPowerNetwork(*this), part, in, Piq, range);
    // A hot spot that is not showable clears the label, so a stale frequency is not left in place.
    if (pwmpower::isShowable(s.hotSpot)) {
        setEngLabel(s.hotSpot, ui->Fhotspot, QStringLiteral("Hz"));
        eng::setResultRed(ui->Fhotspot, false);
    } else {
        eng::setNoResult(ui->Fhotspot);
    }

    QCustomPlot *plot = ui->FilterFreq;
    // The yVariable index picks the quantity: 1 current, 2 voltage, 4 power, 5 efficiency. Any
    // other index adds no curve here, but the frequency axis below is still set.
    switch (ui->yVariable->currentIndex()) {
    case 1:
        addCurve(plot, QStringLiteral("Out of Amplifier"), kBlue, s.f, s.Iout);
        addCurve(plot, QStringLiteral("Into Load"), kRed, s.f, s.IL);
        plot->yAxis->setLabel(QStringLiteral("Current [A rms]"));
        rescaleY(plot);
        break;
    case 2:
        addCurve(plot, QStringLiteral("At Amplifier Output"), kBlue, s.f, s.Vout);
        addCurve(plot, QStringLiteral("At Load"), kRed, s.f, s.VL);
        plot->yAxis->setLabel(QStringLiteral("Voltage [V rms]"));
        rescaleY(plot);
        break;
    case 4: {
        addCurve(plot, QStringLiteral("True Power Loss in Filter"), kGreen, s.f, s.Pfil);
        addCurve(plot, QStringLiteral("Apparent Power in Load"), kRed, s.f, s.Sload);
        addCurve(plot, QStringLiteral("True Power in Load"), kOrange, s.f, s.Pload);
        addCurve(plot, QStringLiteral("True Power in R_MATCH"), kBlue, s.f, s.PRm);
        addCurve(plot, QString::fromUtf8("Internal Amplifier Power\n(Assuming 25°C junctions)"),
                 kBlack, s.f, s.Pint);
        plot->yAxis->setLabel(QStringLiteral("Power [W (or VA) rms]"));
        rescaleY(plot);
        const QCPRange r = plot->yAxis->range();
        // Power is never negative, so the axis is pulled down to 0 whenever the fit starts above
        // it. For example, a fit of 3..40 becomes 0..40.
        if (r.lower > 0) plot->yAxis->setRange(0, r.upper);
        break;
    }
    case 5:
        addCurve(plot, QStringLiteral("Apparent Load Power \nover Total True Power"), kBlue, s.f,
                 s.effApparent);
        addCurve(plot, QStringLiteral("True Load Power \nover Total True Power"), kRed, s.f,
                 s.effTrue);
        plot->yAxis->setLabel(QStringLiteral("Overall Efficency [%]"));
        // The efficiencies are percentages, so the axis stays fixed at 0..100 rather than being
        // fitted.
        plot->yAxis->setRange(0, 100);
        break;
    default:
        break;
    }
    plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
    plot->xAxis->setRange(s.fmin, s.fmax);
    plot->replot();
}

// Index 3 plots the V-I phase. Every other index plots impedance magnitude, for the load alone and
// for the load with the filter.
void MainWindow::ImpedanceVsFreq()
{
    const double Fsig = pwmpower::readPlotFsig(*this);
    const pwmpower::ImpedanceSweep s = pwmpower::impedanceSweep(
        pwmpower::readPowerNetwork(*this), Fsig, pwmpower::readSweepRange(*this));

    QCustomPlot *plot = ui->FilterFreq;
    if (ui->yVariable->currentIndex() == 3) {
        addCurve(plot, QStringLiteral("Load and Filter"), kBlue, s.f, s.Aout);
        addCurve(plot, QStringLiteral("Load Only"), kRed, s.f, s.Aload);
        plot->yAxis->setLabel(QString::fromUtf8("V-I Phase Shift [°]"));
        // The phase axis is fixed at ±90°.
        plot->yAxis->setRange(-90, 90);
    } else {
        // An open node's magnitude is the division's stand-in for infinity, not a figure: a curve
        // made of it alone is left out, and where both are, the chart says why it is empty.
        const bool loadOpen = allOpen(s.Zload), allOpenToo = loadOpen && allOpen(s.Zout);
        if (!allOpen(s.Zout)) addCurve(plot, QStringLiteral("Load and Filter"), kBlue, s.f, s.Zout);
        if (!loadOpen) addCurve(plot, QStringLiteral("Load Only"), kRed, s.f, s.Zload);
        plot->yAxis->setLabel(QString::fromUtf8("Impedance [Ω]"));
        // The axis top is the largest magnitude when it lies in (0, 100], and 100 otherwise. A
        // largest of 12 gives 0..12; a largest of 250 or 0 gives 0..100.
        plot->yAxis->setRange(0, s.largest > 0 && s.largest <= 100 ? s.largest : 100);
        // The note appears only when both curves were left out, so the chart is not blank without
        // a reason.
        if (allOpenToo)
            plotview::setChartNote(plot, QStringLiteral("The load is open: no finite impedance "
                                                        "to draw"));
    }
    plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
    plot->xAxis->setRange(s.fmin, s.fmax);
    plot->replot();
}

// Index 7 shows the attenuation in percent and every other index shows it in dB. The frequency
// axis is logarithmic, unlike the other plots.
void MainWindow::AttnVsFreq()
{
    const double Fsig = pwmpower::readPlotFsig(*this);
    const pwmpower::AttenuationSweep s = pwmpower::attenuationSweep(
        pwmpower::readPowerNetwork(*this), Fsig, pwmpower::readSweepRange(*this));

    QCustomPlot *plot = ui->FilterFreq;
    const bool percent = ui->yVariable->currentIndex() == 7;
    addCurve(plot, QStringLiteral("Filter Attenuation"), kBlue, s.f, percent ? s.percent : s.dB);
    plot->yAxis->setLabel(percent ? QStringLiteral("Filter Attenuation [%]")
                                  : QStringLiteral("Filter Attenuation [dB]"));
    rescaleY(plot);

    plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
    // The ticks fall only on decades from 1 mHz to 1 GHz, each with its short label. A sweep
    // outside that range gets no major ticks.
    plot->xAxis->setTicker(pwmpower::decadeTicker(
        {0.001, 0.01, 0.1, 1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9},
        {"1m", "10m", "100m", "1", "10", "100", "1k", "10k", "100k", "1M", "10M", "100M", "1G"}));
    plot->xAxis->grid()->setSubGridVisible(true);
    // The range is set after the switch to a log scale; s.fmin must stay above zero for it to be
    // drawn.
    plot->xAxis->setRange(s.fmin, s.fmax);
    plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
    plot->replot();
}
