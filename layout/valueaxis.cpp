#include "layout/valueaxis.h"

#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "layout/stepticker.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace plotview {

RoomTicker::RoomTicker(const QCPAxis *axis) : axis(axis)
{
    setTickStepStrategy(QCPAxisTicker::tssReadability);
}

double RoomTicker::getTickStep(const QCPRange &range)
{
    const double span = range.size();
    // The least step that sets the labels a pitch apart, and six steps across the span at most.
    const double least =
        std::max(span * tickLabelPitch(axis) / std::max(1.0, axisLength(axis)), span / 6);
    if (!(least > 0) || !std::isfinite(least)) return QCPAxisTicker::getTickStep(range);
    const auto labels = [&](double step) {
        return std::floor(range.upper / step) - std::ceil(range.lower / step) + 1;
    };
    // The library takes the step nearest the span over the tick count, which may round below
    // the least step: then one tick fewer. Its readable steps first; where they leave a single
    // label, its finer ones (1.5, 3, 4, 4.5, ...) where those set two a pitch apart.
    double step = 0;
    for (const TickStepStrategy strategy : {tssReadability, tssMeetTickCount}) {
        setTickStepStrategy(strategy);
        for (int count = int(std::min(6.0, span / least)); count >= 1; --count) {
            setTickCount(count);
            const double tried = QCPAxisTicker::getTickStep(range);
            if (tried < least * (1 - 1e-9)) continue;
            if (step == 0 || labels(tried) >= 2) step = tried;
            break;
        }
        if (step > 0 && labels(step) >= 2) break;
    }
    setTickStepStrategy(tssReadability);
    if (step > 0) return step;
    // Not two labels fit: the least readable step that keeps them apart.
    step = cleanMantissa(least);
    for (int i = 0; i < 4 && step < least * (1 - 1e-9); ++i)
        step = cleanMantissa(2 * step);
    return step;
}

namespace detail {

namespace {

// The title line's room above its text, and the axis rect's top margin below the line.
constexpr int kLineTop = 1;
constexpr int kRectTopUnderLine = 2;

QCPTextElement *titleLine(QCustomPlot *plot)
{
    QCPLayoutGrid *layout = plot->plotLayout();
    for (int i = 0; i < layout->elementCount(); ++i)
        if (auto *line = qobject_cast<QCPTextElement *>(layout->elementAt(i)))
            if (line->objectName() == QLatin1String(valueTitleLineName())) return line;
    return nullptr;
}

// The value axis widened from `set` until its ticker numbers it at least twice: its ends moved
// out to the multiples of a round step (1, 2, 2.5 or 5 times a power of ten), the least step
// that gives two labels. `set` as it is where it has two, or where no step gives them.
QCPRange twoLabelRange(QCPAxis *axis, const QCPRange &set)
{
    QVector<double> ticks;
    generateTicks(axis, set, ticks);
    const double span = set.size();
    if (ticks.size() >= 2 || !(span > 0) || !std::isfinite(span)) return set;
    double decade = std::pow(10.0, std::floor(std::log10(span / 20)));
    for (int round = 0; round < 6; ++round, decade *= 10) {
        for (const double m : {1.0, 2.0, 2.5, 5.0}) {
            const double step = m * decade;
            // A hair beyond the multiples, so that rounding does not drop the end labels.
            const double hair = 1e-9 * step;
            const QCPRange snapped(std::floor(set.lower / step) * step - hair,
                                   std::ceil(set.upper / step) * step + hair);
            generateTicks(axis, snapped, ticks);
            if (ticks.size() >= 2) return snapped;
        }
    }
    return set;
}

// The height the axis rect has with the title in its line above, however the title stands now:
// both placements give one answer, so where the title stands follows from the plot's size, not
// from where it stood before (a page laid out only after its first drawing, or before it, as a
// long run's progress dialog lets it). Standing along, the rect is taller by what the line takes
// above it less the rect's own top margin.
int heightUnderTitleLine(QCustomPlot *plot)
{
    const QCPAxis *axis = plot->yAxis;
    const QCPAxisRect *rect = axis->axisRect();
    int height = rect->height();
    if (!titleLine(plot))
        height -= QFontMetrics(axis->tickLabelFont()).height() + kLineTop + kRectTopUnderLine -
                  rect->margins().top();
    return height;
}

} // namespace

bool titleFitsAlong(QCustomPlot *plot, ValueAxisMemory &memory)
{
    QCPAxis *axis = plot->yAxis;
    // A label other than the one left here is a new title from the page.
    if (axis->label() != memory.shownLabel) memory.title = axis->label();
    return QFontMetrics(axis->labelFont()).horizontalAdvance(memory.title) <=
           heightUnderTitleLine(plot);
}

void fitValueTitle(QCustomPlot *plot, ValueAxisMemory &memory, bool along)
{
    QCPAxis *axis = plot->yAxis;
    QCPLayoutGrid *layout = plot->plotLayout();
    const QString title = memory.title;
    QCPTextElement *line = titleLine(plot);
    memory.inLine = !along;
    if (along) {
        axis->setLabel(title);
        memory.shownLabel = title;
        if (line) {
            layout->remove(line);
            layout->simplify();
        }
        return;
    }
    // The unit along the axis where it reads whole there; else the line above alone names it.
    QString unit = unitOf(title);
    if (QFontMetrics(axis->labelFont()).horizontalAdvance(unit) > heightUnderTitleLine(plot))
        unit.clear();
    axis->setLabel(unit);
    memory.shownLabel = unit;
    if (!line) {
        layout->insertRow(0);
        layout->setRowSpacing(0);
        line = new QCPTextElement(plot);
        line->setObjectName(QLatin1String(valueTitleLineName()));
        line->setMargins(QMargins(0, kLineTop, 0, 0));
        layout->addElement(0, 0, line);
    }
    line->setFont(axis->tickLabelFont());
    line->setText(title);
}

int titleLineHeight(const QCustomPlot *plot)
{
    const PlotKeeper *keeper = PlotKeeper::find(plot);
    if (!keeper || !keeper->valueTitle) return 0;
    return QFontMetrics(plot->yAxis->tickLabelFont()).height() + kLineTop;
}

void keepTop(QCustomPlot *plot, bool underTitleLine, int least)
{
    QCPAxisRect *rect = plot->axisRect();
    if (least >= 0) {
        QMargins minimum = rect->minimumMargins();
        minimum.setTop(least);
        rect->setMinimumMargins(minimum);
    }
    if (!underTitleLine) {
        rect->setAutoMargins(rect->autoMargins() | QCP::msTop);
        return;
    }
    rect->setAutoMargins(rect->autoMargins() & ~QCP::msTop);
    QMargins margins = rect->margins();
    margins.setTop(kRectTopUnderLine);
    rect->setMargins(margins);
}

void widenToTwoLabels(QCustomPlot *plot, ValueAxisMemory &memory)
{
    QCPAxis *axis = plot->yAxis;
    if (axis->range() == memory.widenedRange) axis->setRange(memory.setRange);
    memory.setRange = axis->range();
    axis->setRange(twoLabelRange(axis, memory.setRange));
    memory.widenedRange = axis->range();
}

} // namespace detail
} // namespace plotview
