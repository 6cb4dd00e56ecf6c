#pragma once
// The room right of a plot's axes for its key axis's last label. Kept: the library's margins leave
// out a label's overhang past the axes' end and skip a label that leaves the widget ("100M").

#include <qcustomplot.h>

namespace plotview {
namespace detail {

// The least right margin: the last label's reach past the axes' end plus half a digit (a legend
// beside would stand on it), the column spacing counted for a label ending short of the end.
// None with no labels; a key axis not drawn leaves the margin as it is.
void keepLastKeyLabelRoom(QCustomPlot *plot);

} // namespace detail
} // namespace plotview
