/*
 * Helpers for the PWM pages' frequency plots. They build a text ticker from given decade ticks,
 * strip a KeptPlot down to a bare canvas, and hand a graph only its finite points.
 */
#include "pwmpower/plotaxes.h"

#include "layout/plotkeeper.h"

#include <cmath>

namespace pwmpower {

QSharedPointer<QCPAxisTickerText> decadeTicker(const QVector<double> &ticks,
                                               const QStringList &labels)
{
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    // Labels pair with ticks by index.
    ticker->setTicks(ticks, labels.toVector());
    ticker->setSubTickCount(8);
    return ticker;
}

void hideAxesAndGrid(KeptPlot *plot)
{
    plot->legend->setVisible(false);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        axis->setVisible(false);
        axis->grid()->setVisible(false);
        axis->grid()->setSubGridVisible(false);
    }
}

void setFiniteData(QCPGraph *graph, const QVector<double> &x, const QVector<double> &y)
{
    QVector<double> fx, fy;
    // With vectors of unequal length, the extra points of the longer one are dropped.
    const int n = std::min(x.size(), y.size());
    fx.reserve(n);
    fy.reserve(n);
    for (int i = 0; i < n; ++i) {
        // A point goes if either coordinate is not finite, which keeps x and y aligned.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        fx << x[i];
        fy << y[i];
    }
    graph->setData(fx, fy);
}

} // namespace pwmpower
