#pragma once
// Plot texts that read at the window's text size. QCustomPlot copies its widget's font into each
// axis, legend, title and text item as they are made, and keeps those copies when the widget's
// font later changes: without this, a plot made before a size was picked in the Font menu would
// go on drawing at the desktop's size.

class QCustomPlot;

namespace plotfonts {

// Gives every text of `plot` the plot widget's font as it is now, each keeping its own weight
// and slant (a selected axis label stays bold), and lets the plot lay itself out anew. Texts
// sized by a rule of their own (a legend made smaller to fit, a schematic drawn to scale) start
// again from this font at the next drawing.
void followWidgetFont(QCustomPlot *plot);

// The same for every plot of the application, shown or not.
void followWidgetFonts();

} // namespace plotfonts
