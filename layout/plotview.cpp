#include "layout/plotview.h"

#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

double nextReadable(double step, bool up)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step)));
    double below = 0.5 * decade;
    for (const double m : {0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
        if (up && m * decade > step * (1 + 1e-9)) return m * decade;
        if (!up && m * decade < step * (1 - 1e-9)) below = m * decade;
    }
    return below;
}

// The fewest decimals that write `step` to a part in a million, so every tick's label too.
int decimalsOf(double step)
{
    int decimals = 0;
    for (double scaled = step;
         decimals < 15 && std::fabs(scaled - std::round(scaled)) > 1e-6 * scaled; scaled *= 10)
        ++decimals;
    return decimals;
}

} // namespace

double ApartTicker::labelExtent(const QCPRange &range, double step)
{
    const QFontMetricsF metrics(axis->tickLabelFont());
    if (axis->orientation() == Qt::Vertical) return 1.2 * metrics.height();
    if (range.size() / step > 200) return std::numeric_limits<double>::infinity();
    decimals = decimalsOf(step);
    QVector<double> ticks = QCPAxisTicker::createTickVector(step, range);
    trimTicks(range, ticks, false);
    double widest = 0;
    for (const double tick : qAsConst(ticks))
        widest = std::max(widest, metrics.horizontalAdvance(getTickLabel(
                                      tick, axis->parentPlot()->locale(),
                                      axis->numberFormat().at(0), axis->numberPrecision())));
    return widest + metrics.averageCharWidth();
}

double ApartTicker::getTickStep(const QCPRange &range)
{
    const QCPAxisRect *rect = axis->axisRect();
    const double length = axis->orientation() == Qt::Vertical ? rect->height() : rect->width();
    const double span = range.size();
    double step = stepList.value(0, QCPAxisTicker::getTickStep(range));
    leastGap = 0;
    if (!(span > 0) || !std::isfinite(span) || length <= 0) return step;
    for (int i = 1; i < 40; ++i) {
        leastGap = span * labelExtent(range, step) / length;
        if (step >= leastGap * (1 - 1e-9) || (!stepList.isEmpty() && i >= stepList.size())) break;
        step = stepList.isEmpty() ? nextReadable(step, true) : stepList[i];
    }
    return step;
}

QVector<double> ApartTicker::createTickVector(double step, const QCPRange &range)
{
    const QVector<double> ticks = QCPAxisTicker::createTickVector(step, range);
    decimals = decimalsOf(step);
    const auto inside = [&range](double tick) { return range.contains(tick); };
    if (leastGap <= 0 || std::count_if(ticks.cbegin(), ticks.cend(), inside) >= 2) return ticks;
    for (double q = nextReadable(step, false); q > 1e-6 * range.size();
         q = nextReadable(q, false)) {
        const double low = std::max(range.lower, std::ceil(range.lower / q - 1e-9) * q);
        const double high = std::min(range.upper, std::floor(range.upper / q + 1e-9) * q);
        if (high - low >= leastGap * (1 - 1e-9)) {
            decimals = decimalsOf(q);
            return {low, high};
        }
    }
    return ticks;
}

namespace plotview {

namespace {

QCPRange padded(const QCPRange &span)
{
    const double pad = span.size() * 0.04;
    return pad > 0 && std::isfinite(pad) ? QCPRange(span.lower - pad, span.upper + pad) : span;
}

// The least and greatest finite values (positive ones alone where `positive`); none: low > high.
std::pair<double, double> finiteEnds(const QVector<double> &values, bool positive)
{
    std::pair<double, double> ends(qInf(), -qInf());
    for (const double v : values)
        if (std::isfinite(v) && (!positive || v > 0))
            ends = {std::min(ends.first, v), std::max(ends.second, v)};
    return ends;
}

const QLatin1String kNoteName("plotview_chartNote");

// A stacked axis rect's least lines of value labels: six plots share a laptop screen's column.
constexpr int kLeastAxisLines = 2;

// A stacked plot's room above and below its axis rect: half a value label on the edge tick.
int leanMargin(const QCustomPlot *plot)
{
    return QFontMetrics(plot->yAxis->tickLabelFont()).height() / 2 + 1;
}

int leastAxisHeight(const QCustomPlot *plot, int lines)
{
    const int axis = lines * QFontMetrics(plot->yAxis->tickLabelFont()).height();
    if (stacked(plot) && plotfonts::bodyPoints() <= plotfonts::kUnscrolledBodyPoints) return axis;
    return std::max(axis, kLeastAxisPixels);
}

} // namespace

QString unitOf(const QString &title)
{
    const QString text = title.trimmed();
    const QString openers = QStringLiteral("([");
    // Walked from the end, each closing bracket awaits its own opening one.
    QString awaited;
    for (int i = text.size() - 1; i >= 0; --i) {
        const int closing = QStringLiteral(")]").indexOf(text.at(i));
        if (closing >= 0) {
            awaited.append(openers.at(closing));
            continue;
        }
        // Out of any bracket (the title does not end in one), or an opening one out of turn.
        const bool opening = openers.contains(text.at(i));
        if (awaited.isEmpty() || (opening && !awaited.endsWith(text.at(i)))) return QString();
        if (opening) awaited.chop(1);
        if (awaited.isEmpty()) return text.mid(i);
    }
    return QString();
}

void keepLegendFitted(QCustomPlot *plot)
{
    PlotKeeper::of(plot)->legend = true;
}

void stackOnOneKeyAxis(QWidget *column)
{
    QLayout *before = column->layout();
    if (qobject_cast<PlotStackLayout *>(before)) return;
    auto *stack = new PlotStackLayout;
    stack->setSpacing(before->spacing());
    stack->setContentsMargins(before->contentsMargins());
    for (QLayoutItem *item; (item = before->takeAt(0)); delete item)
        if (QWidget *widget = item->widget()) stack->addWidget(widget);
    delete before; // its widgets stay the column's children
    column->setLayout(stack);
    lineUpKeyAxes(column->findChildren<QCustomPlot *>(QString(), Qt::FindDirectChildrenOnly));
}

void lineUpKeyAxes(const QList<QCustomPlot *> &plots)
{
    if (plots.isEmpty()) return;
    auto *group = new ShownMarginGroup(plots.first());
    for (QCustomPlot *plot : plots) {
        plot->axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, group);
        PlotKeeper::of(plot); // which draws the others again where this one's margins moved
    }
}

void replotShown(QCustomPlot *plot)
{
    if (plot->isVisibleTo(plot->window()))
        plot->replot();
    else
        PlotKeeper::of(plot)->drawOnShow();
}

void setTickSteps(QCPAxis *axis, const QVector<double> &steps, int subTicks)
{
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new ApartTicker(axis, steps, subTicks)));
    PlotKeeper::of(axis->parentPlot()); // which lays the plot out before the ticks are spaced
}

void keepValueTitleReadable(QCustomPlot *plot)
{
    PlotKeeper::of(plot)->valueTitle = true;
}

void padRange(QCPAxis *axis)
{
    axis->setRange(padded(axis->range()));
}

QCPRange valueSpan(const QVector<double> &values)
{
    const auto [low, high] = finiteEnds(values, false);
    if (low > high) return QCPRange(-1, 1);
    const double half = low == 0 ? 1 : std::fabs(low) * 0.1;
    return low == high ? QCPRange(low - half, high + half) : padded(QCPRange(low, high));
}

bool widenToHold(QCPAxis *axis, const QVector<double> &values)
{
    const bool log = axis->scaleType() == QCPAxis::stLogarithmic;
    auto [low, high] = finiteEnds(values, log);
    if (low > high) return false;
    // A curve dipping towards zero (a sine's crossings) is held to a decade below its peak's.
    if (log) low = std::max(low, std::pow(10.0, std::floor(std::log10(high))) / 10);
    // Only an end the values pass moves, on a logarithmic axis out to a whole decade.
    QCPRange range = axis->range();
    if (low < range.lower) range.lower = log ? std::pow(10.0, std::floor(std::log10(low))) : low;
    if (high > range.upper) range.upper = log ? std::pow(10.0, std::ceil(std::log10(high))) : high;
    axis->setRange(range);
    return true;
}

void setChartNote(QCustomPlot *plot, const QString &text)
{
    auto *note = plot->findChild<QCPItemText *>(kNoteName, Qt::FindDirectChildrenOnly);
    if (text.isEmpty()) {
        if (note) plot->removeItem(note);
        return;
    }
    if (!note) {
        note = new QCPItemText(plot);
        note->setObjectName(kNoteName);
        // The key axis title's font, which plotfonts::followWidgetFonts then keeps up.
        note->setFont(plot->xAxis->labelFont());
        note->position->setType(QCPItemPosition::ptAxisRectRatio);
        note->position->setCoords(0.5, 0.5);
        note->setPadding(QMargins(4, 2, 4, 2));
        note->setBrush(QColor(255, 255, 255, 220));
    }
    note->setText(text);
}

QString chartNote(const QCustomPlot *plot)
{
    const auto *note = plot->findChild<QCPItemText *>(kNoteName, Qt::FindDirectChildrenOnly);
    return note ? note->text() : QString();
}

bool stacked(const QCustomPlot *plot)
{
    const QWidget *column = plot->parentWidget();
    return column && qobject_cast<const PlotStackLayout *>(column->layout());
}

int PlotStackLayout::roomBeside(const QCustomPlot *plot)
{
    const QWidget *widget = plot; // the plot keeps its own least size hint protected
    return std::max(0,
                    widget->minimumSizeHint().height() - plot->axisRect()->minimumSize().height());
}

int chartLeastHeight(const QCustomPlot *plot, int lines)
{
    const QCPAxis *key = plot->xAxis;
    const int line = QFontMetrics(plot->yAxis->tickLabelFont()).height();
    const bool inStack = stacked(plot);
    int below = key->padding() + key->offset();
    if (key->tickLabels())
        below += key->tickLabelPadding() + QFontMetrics(key->tickLabelFont()).height();
    if (!key->label().isEmpty())
        below += key->labelPadding() + QFontMetrics(key->labelFont()).height();
    if (inStack) below = std::max(below, leanMargin(plot));
    int above = (inStack ? leanMargin(plot) : line) + detail::titleLineHeight(plot);
    for (const QCPLayoutElement *text :
         plot->plotLayout()->findChildren<QCPTextElement *>(QString(), Qt::FindDirectChildrenOnly))
        if (text->objectName() != QLatin1String(valueTitleLineName()))
            above += text->minimumOuterSizeHint().height() + plot->plotLayout()->rowSpacing();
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

void PlotStackLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const QList<QLayoutItem *> shown = shownItems();
    // A plot's room beside its axis rect, another widget's whole height; what is left is the
    // plots' axes', pixels that do not divide evenly one each to the upper plots.
    QVector<int> heights;
    int free = area.height() + spacing();
    int plots = 0;
    for (QLayoutItem *item : shown) {
        const auto *plot = qobject_cast<QCustomPlot *>(item->widget());
        heights << (plot ? roomBeside(plot) : item->sizeHint().height());
        free -= heights.back() + spacing();
        plots += plot ? 1 : 0;
    }
    free = std::max(0, free);
    int y = area.top();
    for (int i = 0, plot = 0; i < shown.size(); ++i) {
        if (qobject_cast<QCustomPlot *>(shown[i]->widget()))
            heights[i] += free / plots + (plot++ < free % plots ? 1 : 0);
        shown[i]->setGeometry(QRect(area.left(), y, area.width(), heights[i]));
        y += heights[i] + spacing();
    }
}

void keepStackedRoom(QCustomPlot *plot)
{
    QCPAxisRect *rect = plot->axisRect();
    const QMargins least = rect->minimumMargins();
    rect->setMinimumMargins(
        QMargins(least.left(), leanMargin(plot), least.right(), leanMargin(plot)));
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
