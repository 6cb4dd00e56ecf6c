#pragma once
// The legend rule, and the layout pass without drawing that the steps share. In the body's font,
// inside the axes on a translucent brush, at the first corner no curve meets (right before left,
// top before bottom) where it covers a quarter of them at most; else in a row above them where
// they keep 40 % of the plot's height and 100 px; else in a column beside them where they keep
// 60 % of its width; else once more at plotfonts::leastPoints, then above all the same.
// Kept, the column and the smaller text: without them the PWM power page's short wide chart keeps
// axes under 100 px at 10 pt in 1366 x 720 (tst_pageplots powerPlotKeepsItsRoom).

#include <qcustomplot.h>

namespace plotview {
namespace detail {

// The library's own layout pass for the viewport as it is, without drawing or afterLayout.
void layOut(QCustomPlot *plot);

// A hidden or empty legend takes no room.
void placeLegend(QCustomPlot *plot);

} // namespace detail
} // namespace plotview
