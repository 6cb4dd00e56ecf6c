#pragma once

#include <qcustomplot.h>

#include <QVector>

// How far apart the tick labels of a vertical axis stand, centre to centre: a line and a fifth.
double tickLabelPitch(const QCPAxis *axis);
// The pixels the axis is drawn along, in its rect's present layout.
double axisLength(const QCPAxis *axis);
// The ticks the axis's ticker gives `range` at its present length, and their labels if asked.
void generateTicks(const QCPAxis *axis, const QCPRange &range, QVector<double> &ticks,
                   QVector<QString> *labels = nullptr);

// Ticks on the library's readable steps, as many as the library puts on an axis or fewer: on a
// horizontal axis, the most whose tick labels stand a character's width apart; on a vertical one,
// the most whose labels stand a pitch (tickLabelPitch) apart. The ticks do not depend on whether
// the axis shows its labels, so axes of one length and range tick alike.
class ApartTicker : public QCPAxisTicker
{
public:
    explicit ApartTicker(const QCPAxis *axis);

protected:
    double getTickStep(const QCPRange &range) override;
    // Called with each step tried, before its labels are measured, and with the step chosen.
    virtual void labelsFor(double step) { Q_UNUSED(step) }

private:
    const QCPAxis *axis;
};

// Ticks at a fixed step chosen from a short list by the length the axis is drawn at: the first
// step whose tick labels stand apart (tickLabelPitch on a vertical axis, a character's width
// between labels on a horizontal one), or the last. tickStep() reads the first step.
class StepTicker : public QCPAxisTickerFixed
{
public:
    // `steps` in increasing order; `subTicks` between ticks, or -1 for the count QCustomPlot
    // derives from the step.
    StepTicker(const QCPAxis *axis, const QVector<double> &steps, int subTicks = -1);

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;

private:
    // The pixels a tick label takes along the axis, the gap it wants to its neighbour
    // included, for ticks `step` apart.
    double labelExtent(const QCPRange &range, double step);

    const QCPAxis *axis;
    QVector<double> steps;
    int subTicks;
};
