#pragma once
// The one line a chart shows where it has no curve to draw.

#include <qcustomplot.h>

#include <QString>

namespace plotview {

// One line mid-axes saying why the chart has no curve (an open load, a value off a logarithmic
// axis), never a legend over empty axes. An empty text takes it away.
void setChartNote(QCustomPlot *plot, const QString &text);

QString chartNote(const QCustomPlot *plot);

} // namespace plotview
