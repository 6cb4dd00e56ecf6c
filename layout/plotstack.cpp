#include "layout/plotstack.h"

#include "layout/plotfonts.h"
#include "layout/plotview.h"
#include "layout/plotkeeper.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace plotview {

bool stacked(const QCustomPlot *plot)
{
    const QWidget *column = plot->parentWidget();
    return column && qobject_cast<const PlotStackLayout *>(column->layout());
}

int PlotStackLayout::roomBeside(const QCustomPlot *plot)
{
    const QWidget *widget = plot; // the plot keeps its own least size hint protected
    const QCPAxisRect *rect = plot->axisRect();
    return std::max(0,
                    widget->minimumSizeHint().height() - (rect ? rect->minimumSize().height() : 0));
}

namespace {

// A stacked axis rect's least lines of value labels: six plots share a column, and more would push
// the window off a laptop screen.
constexpr int kLeastAxisLines = 2;

// A stacked plot's room above and below its axis rect: half a value label on the edge tick, not
// the room for key numbers only the lowest shows.
int leanMargin(const QCustomPlot *plot)
{
    return QFontMetrics(plot->yAxis->tickLabelFont()).height() / 2 + 1;
}

// The axis rect's part of chartLeastHeight.
int leastAxisHeight(const QCustomPlot *plot, int lines)
{
    const int axis = lines * QFontMetrics(plot->yAxis->tickLabelFont()).height();
    if (stacked(plot) && plotfonts::bodyPoints() <= plotfonts::kUnscrolledBodyPoints) return axis;
    return std::max(axis, kLeastAxisPixels);
}

} // namespace

int chartLeastHeight(const QCustomPlot *plot, int lines)
{
    const QCPAxis *key = plot->xAxis;
    const QCPAxis *value = plot->yAxis;
    if (!key || !value) return 0;
    const int line = QFontMetrics(value->tickLabelFont()).height();
    const bool inStack = stacked(plot);
    int below = key->padding() + key->offset();
    if (key->tickLabels())
        below += key->tickLabelPadding() + QFontMetrics(key->tickLabelFont()).height();
    if (!key->label().isEmpty())
        below += key->labelPadding() + QFontMetrics(key->labelFont()).height();
    if (inStack) below = std::max(below, leanMargin(plot));
    int above = (inStack ? leanMargin(plot) : line) + detail::titleLineHeight(plot);
    for (int i = 0; i < plot->plotLayout()->elementCount(); ++i) {
        QCPLayoutElement *element = plot->plotLayout()->elementAt(i);
        if (qobject_cast<QCPTextElement *>(element) &&
            element->objectName() != QLatin1String(valueTitleLineName()))
            above += element->minimumOuterSizeHint().height() + plot->plotLayout()->rowSpacing();
    }
    return above + leastAxisHeight(plot, lines) + below;
}

QList<QLayoutItem *> PlotStackLayout::shownItems() const
{
    QList<QLayoutItem *> shown;
    for (int i = 0; i < count(); ++i)
        if (!itemAt(i)->isEmpty()) shown << itemAt(i);
    return shown;
}

QSize PlotStackLayout::summed(QSize (QLayoutItem::*size)() const) const
{
    const QList<QLayoutItem *> shown = shownItems();
    QSize total;
    for (QLayoutItem *item : shown) {
        const QSize one = (item->*size)();
        const auto *plot = qobject_cast<QCustomPlot *>(item->widget());
        total.setWidth(std::max(total.width(), one.width()));
        total.rheight() +=
            std::max(one.height(), plot ? chartLeastHeight(plot, kLeastAxisLines) : 0);
    }
    if (shown.size() > 1) total.rheight() += (shown.size() - 1) * spacing();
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

void PlotStackLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const QList<QLayoutItem *> shown = shownItems();
    // A plot's room beside its axis rect, another widget's whole height; what is left is the
    // plots' axes'.
    QVector<int> heights;
    int free = area.height() + spacing();
    int plots = 0;
    for (QLayoutItem *item : shown) {
        const auto *plot = qobject_cast<QCustomPlot *>(item->widget());
        heights << (plot ? roomBeside(plot) : item->sizeHint().height());
        free -= heights.back() + spacing();
        if (plot) ++plots;
    }
    // Pixels that do not divide evenly go one each to the upper plots.
    const int axis = plots > 0 ? std::max(0, free / plots) : 0;
    int spare = plots > 0 ? std::max(0, free - axis * plots) : 0;
    int y = area.top();
    for (int i = 0; i < shown.size(); ++i) {
        if (qobject_cast<QCustomPlot *>(shown[i]->widget()))
            heights[i] += axis + (spare-- > 0 ? 1 : 0);
        shown[i]->setGeometry(QRect(area.left(), y, area.width(), heights[i]));
        y += heights[i] + spacing();
    }
}

void keepStackedRoom(QCustomPlot *plot)
{
    QCPAxisRect *rect = plot->axisRect();
    QMargins least = rect->minimumMargins();
    least.setTop(leanMargin(plot));
    least.setBottom(leanMargin(plot));
    rect->setMinimumMargins(least);
    rect->setMinimumSize(rect->minimumSize().width(), leastAxisHeight(plot, kLeastAxisLines));
}

QList<QCustomPlot *> ShownMarginGroup::shownPlots(const QCustomPlot *plot)
{
    QList<QCustomPlot *> plots;
    const QCPMarginGroup *group = plot->axisRect()->marginGroup(QCP::msLeft);
    for (QCPLayoutElement *element :
         group ? group->elements(QCP::msLeft) : QList<QCPLayoutElement *>())
        if (!element->parentPlot()->isHidden()) plots << element->parentPlot();
    return plots;
}

int ShownMarginGroup::commonMargin(QCP::MarginSide side) const
{
    // The library asks an element its margin only from its own group.
    struct Element : QCPLayoutElement
    {
        using QCPLayoutElement::calculateAutoMargin;
    };
    int margin = 0;
    for (QCPLayoutElement *element : mChildren.value(side))
        if (element->autoMargins().testFlag(side) && !element->parentPlot()->isHidden())
            margin = std::max({margin, (element->*&Element::calculateAutoMargin)(side),
                               QCP::getMarginValue(element->minimumMargins(), side)});
    return margin;
}

} // namespace plotview
