#pragma once
// The legend rule of layout/plotview.h, and the layout pass the page plots share with it. The
// column beside the axes and the smaller text stay: without them the PWM power page's short wide
// chart keeps axes under 100 px at 10 pt in 1366 x 720 (tst_pageplots powerPlotKeepsItsRoom).

#include <qcustomplot.h>

namespace plotview {
namespace detail {

// Lays the plot out for its viewport as it is now by the library's own layout pass, as a replot
// does, without drawing it and without telling anyone (afterLayout).
void layOut(QCustomPlot *plot);

// Places the shown plot's legend by the rule of plotview::keepLegendFitted, from one layout pass
// with the legend inside; a hidden or empty legend takes no room.
void placeLegend(QCustomPlot *plot);

} // namespace detail
} // namespace plotview
