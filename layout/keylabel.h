#pragma once
// The room right of a plot's axes for the last label of its key axis. Kept: the library's margins
// leave out a label's overhang past the axes' end, and it leaves undrawn a label that leaves the
// widget ("100M" at the end of a decade axis).

#include <qcustomplot.h>

namespace plotview {
namespace detail {

// Sets the axis rect's least right margin to what the key axis's last tick label reaches past
// the axes' end, half a digit more, on the labels the axis is about to draw in their font: else a
// legend beside the axes would stand on it. A label that ends just short of the axes' end, nearer
// it than half a digit less the layout's column spacing, is given the rest of that half digit.
// No room where the key axis shows no labels; a key axis not drawn leaves the margin as it is.
void keepLastKeyLabelRoom(QCustomPlot *plot);

} // namespace detail
} // namespace plotview
