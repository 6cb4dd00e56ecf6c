#pragma once
// The one ticker of linear axes whose labels must stay apart at every text size; decades keep
// QCPAxisTickerLog or a QCPAxisTickerText of their own. Kept: the library's tickers count ticks
// without measuring their labels, and step by its readable numbers alone (no 45° phase steps).

#include <qcustomplot.h>

#include <QVector>

// Labels a pitch (1.2 lines) apart on a vertical axis, a character apart on a horizontal one, at
// the axis's last laid-out length. Step: the first of `steps` that stands apart (else the last);
// with none, the library's step or its next readable one (1, 2, 2.5, 5 x 10^n). Where that leaves
// under two labels on the range, the two roundest values inside it that stand apart.
class ApartTicker : public QCPAxisTicker
{
public:
    enum Labels {
        AsAxis,      // as the axis's number format writes them
        SameDecimals // the step's decimals on each: "0.00005", "0.00010" (times in s)
    };

    // `subTicks` -1: the library's count.
    explicit ApartTicker(const QCPAxis *axis, const QVector<double> &steps = {}, int subTicks = -1,
                         Labels labels = AsAxis);

    const QVector<double> &steps() const { return stepList; }

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double step) override;
    QVector<double> createTickVector(double step, const QCPRange &range) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                         int precision) override;

private:
    // A label's pixels along the axis plus its gap to the next.
    double labelExtent(const QCPRange &range, double step);

    const QCPAxis *axis;
    QVector<double> stepList;
    int subTicks;
    Labels labels;
    int decimals = 0;   // the step's, for SameDecimals
    double leastGap = 0; // in axis units: labels nearer than this run together
};
