#include "layout/plotview.h"

#include "layout/plotkeeper.h"
#include "layout/plotstack.h"
#include "layout/apartticker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotview {

QString unitOf(const QString &title)
{
    const QString text = title.trimmed();
    // Walked from the end, each closing bracket waits for its own opening one; the group ends
    // where the last closing bracket finds its partner.
    QString awaited;
    for (int i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(']') || c == QLatin1Char(')')) {
            awaited.append(c == QLatin1Char(']') ? QLatin1Char('[') : QLatin1Char('('));
        } else if (c == QLatin1Char('[') || c == QLatin1Char('(')) {
            if (awaited.isEmpty() || awaited.back() != c) return QString();
            awaited.chop(1);
            if (awaited.isEmpty()) return text.mid(i);
        } else if (awaited.isEmpty()) {
            return QString(); // the title does not end in a bracket
        }
    }
    return QString();
}

void keepLegendFitted(QCustomPlot *plot)
{
    PlotKeeper::of(plot)->legend = true;
}

void stackOnOneKeyAxis(QWidget *column)
{
    QLayout *before = column->layout();
    if (!before || qobject_cast<PlotStackLayout *>(before)) return;
    QList<QWidget *> widgets;
    for (int i = 0; i < before->count(); ++i)
        if (QWidget *widget = before->itemAt(i)->widget()) widgets << widget;
    const int spacing = before->spacing();
    const QMargins margins = before->contentsMargins();
    delete before; // its widgets stay the column's children
    auto *stack = new PlotStackLayout(column);
    stack->setSpacing(spacing);
    stack->setContentsMargins(margins);
    QList<QCustomPlot *> plots;
    for (QWidget *widget : qAsConst(widgets)) {
        stack->addWidget(widget);
        if (auto *plot = qobject_cast<QCustomPlot *>(widget)) plots << plot;
    }
    lineUpKeyAxes(plots);
}

void lineUpKeyAxes(const QList<QCustomPlot *> &plots)
{
    if (plots.isEmpty()) return;
    auto *group = new ShownMarginGroup(plots.first());
    for (QCustomPlot *plot : plots) {
        plot->axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, group);
        PlotKeeper::of(plot); // which draws the others again where this one's margins moved
    }
}

void replotShown(QCustomPlot *plot)
{
    if (plot->isVisibleTo(plot->window()))
        plot->replot();
    else
        PlotKeeper::of(plot)->drawOnShow();
}

void setTickSteps(QCPAxis *axis, const QVector<double> &steps, int subTicks)
{
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new ApartTicker(axis, steps, subTicks)));
    PlotKeeper::of(axis->parentPlot()); // which lays the plot out before the ticks are spaced
}

void keepTwoValueLabels(QCustomPlot *plot)
{
    setTickSteps(plot->yAxis, {});
}

void keepValueTitleReadable(QCustomPlot *plot)
{
    PlotKeeper::of(plot)->valueTitle = true;
}

void padRange(QCPAxis *axis, double share)
{
    const QCPRange r = axis->range();
    if (axis->scaleType() == QCPAxis::stLogarithmic) {
        if (r.lower <= 0 || r.upper <= 0) return;
        const double pad = std::pow(r.upper / r.lower, share);
        axis->setRange(r.lower / pad, r.upper * pad);
        return;
    }
    const double pad = r.size() * share;
    if (pad > 0 && std::isfinite(pad)) axis->setRange(r.lower - pad, r.upper + pad);
}

QCPRange valueSpan(const QVector<double> &values, double share)
{
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (low > high) return QCPRange(-1, 1);
    if (low == high) {
        const double half = low == 0 ? 1 : std::fabs(low) * 0.1;
        return QCPRange(low - half, high + half);
    }
    const double pad = (high - low) * share;
    if (!std::isfinite(pad)) return QCPRange(low, high);
    return QCPRange(low - pad, high + pad);
}

bool widenToHold(QCPAxis *axis, const QVector<double> &values)
{
    const bool log = axis->scaleType() == QCPAxis::stLogarithmic;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const double v : values) {
        if (!std::isfinite(v) || (log && v <= 0)) continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (low > high) return false;
    if (log) {
        // A curve that dips towards zero (a sine through its crossings) would take the axis down
        // without bound: it is held from a decade below the decade of its largest value.
        const double top = std::pow(10.0, std::floor(std::log10(high)));
        low = std::max(low, top / 10);
    }
    // Only an end the values pass moves, on a logarithmic axis out to a whole decade.
    const QCPRange r = axis->range();
    QCPRange widened = r;
    if (low < r.lower) widened.lower = log ? std::pow(10.0, std::floor(std::log10(low))) : low;
    if (high > r.upper) widened.upper = log ? std::pow(10.0, std::ceil(std::log10(high))) : high;
    if (widened != r) axis->setRange(widened);
    return true;
}

} // namespace plotview
