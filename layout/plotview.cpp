/*
 * Keeps axis labels apart and stacks plots on one key axis. ApartTicker's getTickStep measures the
 * labels a step would draw against the axis's pixel length and stores leastGap, the least distance
 * between labels in axis units. createTickVector reads leastGap when fewer than two ticks fall
 * inside the range. The decimals member is set while measuring and drawing, so getTickLabel writes
 * every label with the step's decimals. stackOnOneKeyAxis puts a column's plots in a
 * PlotStackLayout that gives them equal axis heights. It also joins them in a ShownMarginGroup
 * that gives their axis rects equal left and right margins, counting shown plots only.
 */
#include "layout/plotview.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Steps in each decade are 0.5, 1, 2, 2.5 and 5. For example, step 2 gives 2.5 going up and 1
// going down. Going down, the result is never under half the decade.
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
    // The step is scaled by ten until it is within a millionth of a whole number, with at most 15
    // decimals. For example, 0.25 goes to 2.5 and then 25, which gives 2 decimals.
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
    // Vertical labels stack one above the other, so their extent is a line pitch whatever their
    // text.
    if (axis->orientation() == Qt::Vertical) return 1.2 * metrics.height();
    // Over 200 ticks is too dense to measure; infinity forces a larger step.
    if (range.size() / step > 200) return std::numeric_limits<double>::infinity();
    // Set before measuring, so the labels are measured exactly as they will be drawn.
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
    // leastGap stays 0 here, which tells createTickVector to keep the library's ticks.
    if (!(span > 0) || !std::isfinite(span) || length <= 0) return step;
    for (int i = 1; i < 40; ++i) {
        // Example: a span of 100 on 200 px with labels 30 px wide gives a gap of 15. Step 10 is
        // then too small, and 20 is tried next.
        leastGap = span * labelExtent(range, step) / length;
        // The loop stops when the step covers the gap, or when the list's last step has been
        // tried.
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
    // At least two ticks inside the range need no fallback.
    if (leastGap <= 0 || std::count_if(ticks.cbegin(), ticks.cend(), inside) >= 2) return ticks;
    for (double q = nextReadable(step, false); q > 1e-6 * range.size();
         q = nextReadable(q, false)) {
        // For the range 0.3 to 0.9 with step 1, q=0.5 gives only 0.5. q=0.25 then gives 0.5 and
        // 0.75, which are kept if their distance covers leastGap.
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

QString unitOf(const QString &title)
{
    const QString text = title.trimmed();
    const QString openers = QStringLiteral("([");
    // Walked from the end, each closing bracket awaits its own opening one.
    QString awaited;
    // Example "Power [W (or VA) rms]": the ']' awaits '['; the ')' and '(' pair off, and reaching
    // '[' returns the whole group. Characters inside the brackets are skipped. An empty title
    // returns empty.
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

void stackOnOneKeyAxis(QWidget *column)
{
    QLayout *before = column->layout();
    // A second call on the same column does nothing.
    if (qobject_cast<PlotStackLayout *>(before)) return;
    auto *stack = new PlotStackLayout;
    stack->setSpacing(before->spacing());
    stack->setContentsMargins(before->contentsMargins());
    // The column must have a layout, whose spacing and margins the stack copies.
    delete before; // its plots stay the column's children, in the form's order
    const auto plots = column->findChildren<QCustomPlot *>(QString(), Qt::FindDirectChildrenOnly);
    for (QCustomPlot *plot : plots)
        stack->addWidget(plot);
    column->setLayout(stack);
    lineUpKeyAxes(plots);
}

void lineUpKeyAxes(const QList<QCustomPlot *> &plots)
{
    if (plots.isEmpty()) return;
    // The group is parented to the first plot and joins both the left and right margins.
    auto *group = new ShownMarginGroup(plots.first());
    for (QCustomPlot *plot : plots)
        plot->axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, group);
}

void setTickSteps(QCPAxis *axis, const QVector<double> &steps, int subTicks)
{
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new ApartTicker(axis, steps, subTicks)));
}

bool stacked(const QCustomPlot *plot)
{
    const QWidget *column = plot->parentWidget();
    return column && qobject_cast<const PlotStackLayout *>(column->layout());
}

int PlotStackLayout::roomBeside(const QCustomPlot *plot)
{
    return std::max(0, plot->plotLayout()->minimumOuterSizeHint().height() -
                           plot->axisRect()->minimumSize().height());
}

void PlotStackLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    // What the shown plots' rooms beside their axis rects leave is their axes', pixels that do not
    // divide evenly one each to the upper plots.
    QList<QPair<QLayoutItem *, int>> shown; // with the plot's room beside its axes
    // The added spacing cancels the extra one taken for the last item, leaving count−1 gaps.
    int free = area.height() + spacing();
    for (int i = 0; i < count(); ++i) {
        if (itemAt(i)->isEmpty()) continue;
        // Every shown item is taken as a plot.
        shown.append({itemAt(i), roomBeside(static_cast<QCustomPlot *>(itemAt(i)->widget()))});
        free -= shown.back().second + spacing();
    }
    free = std::max(0, free);
    int y = area.top();
    for (int i = 0; i < shown.size(); ++i) {
        // Example: 10 free pixels over 3 plots give 4, 3 and 3.
        const int height = shown[i].second + free / shown.size() + (i < free % shown.size());
        shown[i].first->setGeometry(QRect(area.left(), y, area.width(), height));
        y += height + spacing();
    }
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
    // The library's own rule over a group of the shown ones that no element knows of, emptied
    // before it goes (else it would take them out of this one).
    ShownMarginGroup shown(nullptr);
    for (QCPLayoutElement *element : mChildren.value(side))
        if (!element->parentPlot()->isHidden()) shown.mChildren[side] << element;
    const int margin = shown.QCPMarginGroup::commonMargin(side);
    shown.mChildren.clear();
    return margin;
}

} // namespace plotview
