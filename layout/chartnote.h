#pragma once

#include <qcustomplot.h>

#include <QString>

namespace plotview {

// One line across the middle of the plot's axes saying why the chart has no curve to show (the
// load is open, a value lies off a logarithmic axis): a chart shows its curves or says why it
// cannot, never a legend over empty axes. An empty text takes the line away.
void setChartNote(QCustomPlot *plot, const QString &text);

// The line shown, empty where there is none.
QString chartNote(const QCustomPlot *plot);

} // namespace plotview
