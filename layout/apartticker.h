#pragma once
// The one ticker of linear axes whose labels must stay apart at every text size; decades keep
// QCPAxisTickerLog or a QCPAxisTickerText of their own. Kept: the library's tickers count ticks
// without measuring their labels, and step by its readable numbers alone (no 45° phase steps).

#include <qcustomplot.h>

#include <QVector>

// Ticks as many as stand apart at the length the axis was last laid out at: labels a pitch (a
// line and a fifth) apart centre to centre on a vertical axis, a character's width between them
// on a horizontal one. The step is the first of `steps` whose labels stand apart, the last where
// none does; with no `steps`, the library's own step or, where its labels would crowd, its next
// readable one (1, 2, 2.5 or 5 times a power of ten) that sets them apart. Where the step leaves
// fewer than two labels on the range, the two roundest values inside it that stand apart take
// their place: a short graph keeps a scale to read its curve by on the range its page set.
class ApartTicker : public QCPAxisTicker
{
public:
    enum Labels {
        AsAxis,      // as the axis's number format writes them
        SameDecimals // each with the decimals the step needs: "0.00005", "0.00010" (times in s)
    };

    // `subTicks` between ticks, or -1 for the count the library derives from the step.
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
    // The pixels a label takes along the axis, with the gap it wants to the next, for `step`.
    double labelExtent(const QCPRange &range, double step);

    const QCPAxis *axis;
    QVector<double> stepList;
    int subTicks;
    Labels labels;
    int decimals = 0;   // the step's, for SameDecimals
    double leastGap = 0; // in axis units: labels nearer than this run together
};
