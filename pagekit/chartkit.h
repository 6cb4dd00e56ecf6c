#pragma once
// What a chart shows besides its curves: value axes that hold the values drawn, and a note where it
// has none to draw.

#include <qcustomplot.h>

namespace chartkit {

// One line mid-axes saying why the chart has no curve; an empty text takes it away.
void setChartNote(QCustomPlot *plot, const QString &text);
QString chartNote(const QCustomPlot *plot);

// Widens a linear axis by 4 % of its span each side: a curve at its extreme stays off the frame.
void padRange(QCPAxis *axis);

// The finite values' span padded as padRange does; a flat curve's a fifth of its size (-1..1 at
// 0 or with no finite value). Kept: QCPAxis::rescale keeps the old span for a flat curve.
QCPRange valueSpan(const QVector<double> &values);

// Widens (never narrows) the axis to hold the values it can show, on a logarithmic axis the
// positive ones down to a decade below the largest one's, out to whole decades. False: none.
// Kept, the decade below: a sine's crossings pull the axis down (tst_soapage, tst_soapage_edits).
bool widenToHold(QCPAxis *axis, const QVector<double> &values);

} // namespace chartkit
