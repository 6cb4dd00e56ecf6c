#pragma once
// A value axis's title kept readable for layout/plotview.h, and the top of the axis rect's margins.
// Kept: the library has no title that moves above a short axis and leaves the unit beside it.

#include <qcustomplot.h>

#include <QString>

namespace plotview {

namespace detail {

// What the title step keeps of a plot between drawings.
struct ValueAxisMemory
{
    // The full title the page gave the value axis, and what the title step left on the axis.
    QString title, shownLabel;
    // Whether the title stands in its line above the axis rect.
    bool inLine = false;
};

// Whether the full title reads whole along the value axis at the height the axis rect has with
// the title in its line above, a title newly set by the page taken as the full one.
bool titleFitsAlong(QCustomPlot *plot, ValueAxisMemory &memory);

// The full title, as titleFitsAlong last took it, whole along the axis where `along`, else in a
// line above the axis rect with the unit alone on the axis (plotview::keepValueTitleReadable).
void fitValueTitle(QCustomPlot *plot, ValueAxisMemory &memory, bool along);

// The height of the line a plot that keeps its value title readable takes above its axis rect
// for the title, whether the title stands there now or along the axis; 0 for any other plot.
int titleLineHeight(const QCustomPlot *plot);

// The top of the axis rect's margins, set here alone: 2 px under the title's line, else the
// library's, at least `least` px (a stack's lean margin) where not negative.
void keepTop(QCustomPlot *plot, bool underTitleLine, int least);

} // namespace detail
} // namespace plotview
