#pragma once
// The value title of plotview::keepValueTitleReadable, and the top of the axis rect's margins.
// Kept: the library has no title that moves above a short axis and leaves the unit beside it.

#include <qcustomplot.h>

#include <QString>

namespace plotview {

namespace detail {

// `left` is what fitValueTitle last left on the axis: any other label is a new title from the
// page; the full title is then the axis label, or the line's above the axes.

// Whether the full title fits along the axis as high as the axis rect is with the title above.
bool titleFitsAlong(QCustomPlot *plot, const QString &left);

// The title along the axis where `along`, else above it with the unit alone on the axis; true
// where it moved. The only setter of the axis rect's top margin: 2 px under the title line, else
// the library's.
bool fitValueTitle(QCustomPlot *plot, QString &left, bool along);

// The title stands in its line above the axis rect.
bool titleInLine(const QCustomPlot *plot);

// The title line's height, wherever the title stands now; 0 for a plot not keeping its title.
int titleLineHeight(const QCustomPlot *plot);

} // namespace detail
} // namespace plotview
