#include "layout/keylabel.h"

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
    // A key axis not drawn (a schematic) keeps the margins its page gave it.
    if (!key->visible()) return;
    int room = 0;
    if (key->tickLabels() && key->ticker()) {
        QVector<double> ticks;
        QVector<QString> labels;
        const QString format = key->numberFormat();
        key->ticker()->generate(key->range(), plot->locale(),
                                format.isEmpty() ? QLatin1Char('g') : format.at(0),
                                key->numberPrecision(), ticks, nullptr, &labels);
        const QFontMetricsF metrics(key->tickLabelFont());
        // Before any layout, a label is taken at the axes' end.
        const double right = rect->right();
        double reach = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
            const double x = rect->width() > 0 ? key->coordToPixel(ticks[i]) : right;
            reach = std::max(reach,
                             std::min(x, right) + metrics.horizontalAdvance(labels[i]) / 2 - right);
        }
        // Half a digit apart, so the label reads as the axis's, not the next text's.
        const double spare = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
        const double spacing = reach > 0 ? 0 : plot->plotLayout()->columnSpacing();
        room = int(std::max(0.0, std::ceil(reach + spare - spacing)));
    }
    QMargins least = rect->minimumMargins();
    least.setRight(room);
    rect->setMinimumMargins(least);
}

} // namespace detail
} // namespace plotview
