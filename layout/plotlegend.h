#pragma once
// The legend rule of layout/plotview.h, and the layout pass the page plots share with it.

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
