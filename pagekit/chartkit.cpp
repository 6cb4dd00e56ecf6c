#include "pagekit/chartkit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace chartkit {

namespace {

QCPRange padded(const QCPRange &span)
{
    const double pad = span.size() * 0.04;
    return pad > 0 && std::isfinite(pad) ? QCPRange(span.lower - pad, span.upper + pad) : span;
}

// The least and greatest finite values (positive ones alone where `positive`); none: low > high.
std::pair<double, double> finiteEnds(const QVector<double> &values, bool positive)
{
    std::pair<double, double> ends(qInf(), -qInf());
    for (const double v : values)
        if (std::isfinite(v) && (!positive || v > 0))
            ends = {std::min(ends.first, v), std::max(ends.second, v)};
    return ends;
}

const QLatin1String kNoteName("chartNote");

} // namespace

void padRange(QCPAxis *axis)
{
    axis->setRange(padded(axis->range()));
}

QCPRange valueSpan(const QVector<double> &values)
{
    const auto [low, high] = finiteEnds(values, false);
    if (low > high) return QCPRange(-1, 1);
    const double half = low == 0 ? 1 : std::fabs(low) * 0.1;
    return low == high ? QCPRange(low - half, high + half) : padded(QCPRange(low, high));
}

bool widenToHold(QCPAxis *axis, const QVector<double> &values)
{
    const bool log = axis->scaleType() == QCPAxis::stLogarithmic;
    auto [low, high] = finiteEnds(values, log);
    if (low > high) return false;
    // A curve dipping towards zero (a sine's crossings) is held to a decade below its peak's.
    if (log) low = std::max(low, std::pow(10.0, std::floor(std::log10(high))) / 10);
    // Only an end the values pass moves, on a logarithmic axis out to a whole decade.
    QCPRange range = axis->range();
    if (low < range.lower) range.lower = log ? std::pow(10.0, std::floor(std::log10(low))) : low;
    if (high > range.upper) range.upper = log ? std::pow(10.0, std::ceil(std::log10(high))) : high;
    axis->setRange(range);
    return true;
}

void setChartNote(QCustomPlot *plot, const QString &text)
{
    auto *note = plot->findChild<QCPItemText *>(kNoteName, Qt::FindDirectChildrenOnly);
    if (note && text.isEmpty()) plot->removeItem(note);
    if (text.isEmpty()) return;
    if (!note) {
        note = new QCPItemText(plot);
        note->setObjectName(kNoteName);
        // The key axis title's font, which plotfonts::followWidgetFonts then keeps up.
        note->setFont(plot->xAxis->labelFont());
        note->position->setType(QCPItemPosition::ptAxisRectRatio);
        note->position->setCoords(0.5, 0.5);
        note->setPadding(QMargins(4, 2, 4, 2));
        note->setBrush(QColor(255, 255, 255, 220));
    }
    note->setText(text);
}

QString chartNote(const QCustomPlot *plot)
{
    const auto *note = plot->findChild<QCPItemText *>(kNoteName, Qt::FindDirectChildrenOnly);
    return note ? note->text() : QString();
}

} // namespace chartkit
