#include "layout/plotstack.h"

#include "layout/valueaxis.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace plotview {

int PlotStackLayout::roomBeside(const QCustomPlot *plot)
{
    // The plot's least height is its axis rect's least and, on top of it, the margins and rows
    // of its last layout.
    const QWidget *widget = plot; // the plot keeps its own least size hint protected
    const QCPAxisRect *rect = plot->axisRect();
    return std::max(0,
                    widget->minimumSizeHint().height() - (rect ? rect->minimumSize().height() : 0));
}

namespace {

// The lines of its value labels a plot's axis rect holds at least: where six plots share a column,
// a curve two lines high is still worth showing, and a taller least height would push the window
// off a laptop screen.
constexpr int kLeastAxisLines = 2;

// The least height of a plot of the stack, from its fonts and what it shows alone, not from how
// it was last laid out: its axis rect, the half labels above and below that, the line its title
// takes above it (counted whether the title stands there or along the axis), and the key axis's
// numbers on the plot that shows them.
int leastHeight(QLayoutItem *item)
{
    const auto *plot = qobject_cast<QCustomPlot *>(item->widget());
    if (!plot) return 0;
    const int line = QFontMetrics(plot->yAxis->tickLabelFont()).height();
    int height = kLeastAxisLines * line + 2 * leanMargin(plot) + detail::titleLineHeight(plot);
    if (const QCPAxis *key = plot->xAxis; key->tickLabels())
        height +=
            key->padding() + key->tickLabelPadding() + QFontMetrics(key->tickLabelFont()).height();
    return height;
}

} // namespace

QSize PlotStackLayout::summed(QSize (QLayoutItem::*size)() const) const
{
    QSize total;
    int shown = 0;
    for (QLayoutItem *item : items) {
        if (item->isEmpty()) continue;
        const QSize one = (item->*size)();
        total.setWidth(std::max(total.width(), one.width()));
        total.rheight() += std::max(one.height(), leastHeight(item));
        ++shown;
    }
    if (shown > 1) total.rheight() += (shown - 1) * spacing();
    return total.grownBy(contentsMargins());
}

QSize PlotStackLayout::sizeHint() const
{
    return summed(&QLayoutItem::sizeHint);
}

QSize PlotStackLayout::minimumSize() const
{
    return summed(&QLayoutItem::minimumSize);
}

namespace {

// The height of `item` beside the common axis height: a plot's room beside its axis rect,
// another widget's whole height.
int heightBeside(QLayoutItem *item)
{
    const auto *plot = qobject_cast<QCustomPlot *>(item->widget());
    return plot ? PlotStackLayout::roomBeside(plot) : item->sizeHint().height();
}

} // namespace

void PlotStackLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : items)
        if (!item->isEmpty()) shown << item;
    if (shown.isEmpty()) return;
    QVector<int> room;
    int free = area.height() - (shown.size() - 1) * spacing();
    int plots = 0;
    for (QLayoutItem *item : shown) {
        room << heightBeside(item);
        free -= room.back();
        if (qobject_cast<QCustomPlot *>(item->widget())) ++plots;
    }
    // The axis height all plots get; the pixels that do not divide evenly go one each to the
    // upper plots.
    const int axis = plots > 0 ? std::max(0, free / plots) : 0;
    int spare = plots > 0 ? std::max(0, free - axis * plots) : 0;
    int y = area.top();
    for (int i = 0; i < shown.size(); ++i) {
        int height = room[i];
        if (qobject_cast<QCustomPlot *>(shown[i]->widget())) height += axis + (spare-- > 0 ? 1 : 0);
        shown[i]->setGeometry(QRect(area.left(), y, area.width(), height));
        y += height + spacing();
    }
}

int leanMargin(const QCustomPlot *plot)
{
    return QFontMetrics(plot->yAxis->tickLabelFont()).height() / 2 + 1;
}

void keepStackedRoom(QCustomPlot *plot)
{
    QCPAxisRect *rect = plot->axisRect();
    QMargins least = rect->minimumMargins();
    least.setBottom(leanMargin(plot));
    rect->setMinimumMargins(least);
    const int line = QFontMetrics(plot->yAxis->tickLabelFont()).height();
    rect->setMinimumSize(rect->minimumSize().width(), kLeastAxisLines * line);
}

LinedUpMarginGroup::LinedUpMarginGroup(QCustomPlot *plot, const QList<QPointer<QCustomPlot>> &set)
    : QCPMarginGroup(plot), set(set)
{
}

int LinedUpMarginGroup::ownMargin(QCP::MarginSide side) const
{
    int margin = QCPMarginGroup::commonMargin(side);
    for (const QCPLayoutElement *element : elements(side))
        margin = std::max(margin, QCP::getMarginValue(element->minimumMargins(), side));
    return margin;
}

QList<QCustomPlot *> LinedUpMarginGroup::shownPlots() const
{
    QList<QCustomPlot *> plots;
    for (QCustomPlot *plot : set)
        if (plot && !plot->isHidden()) plots << plot;
    return plots;
}

int LinedUpMarginGroup::commonMargin(QCP::MarginSide side) const
{
    int margin = ownMargin(side);
    for (QCustomPlot *plot : shownPlots()) {
        // A plot being deleted may have lost its axis rect already.
        const QCPAxisRect *rect = plot->axisRect();
        const auto *group =
            rect ? dynamic_cast<LinedUpMarginGroup *>(rect->marginGroup(side)) : nullptr;
        if (group && group != this) margin = std::max(margin, group->ownMargin(side));
    }
    return margin;
}

} // namespace plotview
