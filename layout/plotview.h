#pragma once
// The layout aids the pages' charts call; KeptPlot runs their steps around each drawing.

#include <qcustomplot.h>

#include <QBoxLayout>

namespace plotview {

// "[W (or VA) rms]" of "Power [W (or VA) rms]"; empty unless the title ends in a bracketed group.
QString unitOf(const QString &title);

// Ticks the axis by ApartTicker at the first of `steps` (increasing) whose labels stand apart,
// with none at the library's readable steps; `subTicks` -1: the library's count.
// Kept: the readable steps put phase at 50° (tst_plotview tickStepFollowsAxisLength).
void setTickSteps(QCPAxis *axis, const QVector<double> &steps, int subTicks = -1);

// The plots of `column`, plots alone, on one key axis: one axis height, one left and right edge.
void stackOnOneKeyAxis(QWidget *column);

// The axis rects of the shown plots start and end at the same x, whatever their value labels.
void lineUpKeyAxes(const QList<QCustomPlot *> &plots);

// The plot stands in a stack: its column's layout is one (stackOnOneKeyAxis).
bool stacked(const QCustomPlot *plot);

// The least height of a chart's axes: a stack's up to kUnscrolledBodyPoints may be less.
constexpr int kLeastAxisPixels = 100;

// Each shown plot gets the common axis height plus its own room beside it.
// Kept: QVBoxLayout evens the widgets, not their axes (tst_plotview stackedPlotsReadAsOne).
class PlotStackLayout : public QVBoxLayout
{
    Q_OBJECT

public:
    using QVBoxLayout::QVBoxLayout;

    // The plot's least height less its axis rect's, as last laid out.
    static int roomBeside(const QCustomPlot *plot);

    void setGeometry(const QRect &rect) override;
};

// Kept: QCPMarginGroup counts a hidden plot's labels too (tst_plotview stackedPlotsReadAsOne;
// tst_readable: the three-phase graphs move after a Font menu round trip).
class ShownMarginGroup : public QCPMarginGroup
{
public:
    using QCPMarginGroup::QCPMarginGroup;

    // `plot` and the others not hidden in its left margin group.
    static QList<QCustomPlot *> shownPlots(const QCustomPlot *plot);

protected:
    int commonMargin(QCP::MarginSide side) const override;
};

} // namespace plotview

// Labels a pitch (1.2 lines) apart vertically, a character horizontally, at the axis's last length:
// the first of `steps` standing apart (else the last), with none the library's readable steps; the
// two roundest values inside the range where a step leaves fewer labels. Decades: QCPAxisTickerLog.
// Kept: tick counts misjudge labels (tst_plotview valueTicksStandApart/shortValueAxisKeepsItsRange)
class ApartTicker : public QCPAxisTicker
{
public:
    explicit ApartTicker(const QCPAxis *axis, const QVector<double> &steps = {}, int subTicks = -1)
        : axis(axis), stepList(steps), subTicks(subTicks)
    {
    }

    const QVector<double> &steps() const { return stepList; }

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double step) override
    {
        return subTicks >= 0 ? subTicks : QCPAxisTicker::getSubTickCount(step);
    }
    QVector<double> createTickVector(double step, const QCPRange &range) override;
    // On an axis numbered "f", the step's decimals on every label, "0.00005", "0.00010" (times).
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                         int precision) override
    {
        return QCPAxisTicker::getTickLabel(tick, locale, formatChar,
                                           formatChar == QLatin1Char('f') ? decimals : precision);
    }

private:
    // A label's pixels along the axis plus its gap to the next.
    double labelExtent(const QCPRange &range, double step);

    const QCPAxis *axis;
    QVector<double> stepList;
    int subTicks;
    int decimals = 0;    // the step's, for an axis numbered "f"
    double leastGap = 0; // in axis units: labels nearer than this run together
};
