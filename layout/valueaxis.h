#pragma once
// The value title of plotview::keepValueTitleReadable, and the top of the axis rect's margins.
// Kept: the library has no title that moves above a short axis and leaves the unit beside it.

#include <qcustomplot.h>

#include <QString>

namespace plotview {

namespace detail {

struct ValueAxisMemory
{
    // The full title the page gave the value axis, and what the title step left on the axis.
    QString title, shownLabel;
    // The title stands in its line above the axis rect.
    bool inLine = false;
};

// Whether the full title fits along the axis as high as the axis rect is with the title above;
// a label newly set by the page is taken as the full title.
bool titleFitsAlong(QCustomPlot *plot, ValueAxisMemory &memory);

// The title along the axis where `along`, else above it with the unit alone on the axis.
void fitValueTitle(QCustomPlot *plot, ValueAxisMemory &memory, bool along);

// The title line's height, wherever the title stands now; 0 for a plot not keeping its title.
int titleLineHeight(const QCustomPlot *plot);

// The only setter of the axis rect's top margin: 2 px under the title line, else the library's.
void keepTop(QCustomPlot *plot, bool underTitleLine);

} // namespace detail
} // namespace plotview
