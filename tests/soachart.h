#pragma once
// What the SOA tests read off the SOA chart.
#include <qcustomplot.h>

class amp;

namespace soachart {

QCPCurve *loadLineCurve(QCustomPlot *plot);

// The lower end of a logarithmic axis that holds the load line: the part's own lower end, or,
// where the line reaches lower, the whole decade below its least value, held at most a decade below
// the decade of its largest (a sine through its crossings would otherwise pull it down without
// end).
double logFloor(QCustomPlot *plot, bool voltage, double partFloor);

// The upper end of a logarithmic axis that holds the load line: the part's own, or the whole
// decade above the line's largest value where that lies higher.
double logCeiling(QCustomPlot *plot, bool voltage, double partCeiling);

// The current axis's lower end: a hundredth of the part's continuous current, or lower.
double logCurrentFloor(QCustomPlot *plot, const amp &part);

// The voltage axis's lower end: 1 V, or lower.
double logVoltageFloor(QCustomPlot *plot);

} // namespace soachart
