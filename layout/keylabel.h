#pragma once
// The room right of a plot's axes for the last label of its key axis.

#include <qcustomplot.h>

namespace plotview {
namespace detail {

// Sets the axis rect's least right margin to what the key axis's last tick label reaches past
// the axes' right end, half a digit's width more, measured on the labels the axis is about to draw
// in the font it draws them in: the library centres a label on its tick and leaves undrawn one that
// leaves the widget ("100M" at the end of a decade axis), and a legend beside the axes would
// stand on it. A label that ends just short of the axes' end, nearer it than half a digit less the
// layout's column spacing, is given the rest of that half digit. No room where the key axis shows
// no labels; a key axis not drawn leaves the margin as it is. The right minimum margin is this
// rule's.
void keepLastKeyLabelRoom(QCustomPlot *plot);

} // namespace detail
} // namespace plotview
