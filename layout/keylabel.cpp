#include "layout/keylabel.h"

#include "layout/stepticker.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotview {
namespace detail {

void keepLastKeyLabelRoom(QCustomPlot *plot)
{
    QCPAxis *key = plot->xAxis;
    QCPAxisRect *rect = key->axisRect();
    // A plot whose key axis is not drawn (a schematic) keeps the margins its page gave it.
    if (!key->visible()) return;
    int room = 0;
    if (key->tickLabels() && key->ticker()) {
        QVector<double> ticks;
        QVector<QString> labels;
        generateTicks(key, key->range(), ticks, &labels);
        const QFontMetricsF metrics(key->tickLabelFont());
        // Where the last layout drew the axes; before any, a label is taken at the axes' end.
        const double right = rect->right();
        // How far the last label ends past the axes' end (less than zero: short of it).
        double reach = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
            if (!key->range().contains(ticks[i])) continue;
            const double x = rect->width() > 0 ? key->coordToPixel(ticks[i]) : right;
            const double end = std::min(x, right) + metrics.horizontalAdvance(labels[i]) / 2;
            reach = std::max(reach, end - right);
        }
        // Half a digit's width to spare, and the layout's spacing before a legend beside: the
        // label reads as the axis's and not as the next text's. A label that ends just inside
        // the axes, nearer a legend beside than half a digit at a large text, is given the rest.
        const double spare = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
        const double spacing = plot->plotLayout()->columnSpacing();
        if (reach > 0)
            room = int(std::ceil(reach + spare));
        else if (reach + spare > spacing)
            room = int(std::ceil(reach + spare - spacing));
    }
    QMargins least = rect->minimumMargins();
    if (least.right() == room) return;
    least.setRight(room);
    rect->setMinimumMargins(least);
}

} // namespace detail
} // namespace plotview
