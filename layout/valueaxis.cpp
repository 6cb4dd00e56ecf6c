#include "layout/valueaxis.h"

#include "layout/plotview.h"

#include <QFontMetrics>

#include <cmath>

namespace plotview {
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

// The ticks the axis's ticker gives `range` at the axis's present length.
int labelCount(QCPAxis *axis, const QCPRange &range, QVector<double> *ticks)
{
    const QString format = axis->numberFormat();
    axis->ticker()->generate(range, axis->parentPlot()->locale(),
                             format.isEmpty() ? QLatin1Char('g') : format.at(0),
                             axis->numberPrecision(), *ticks, nullptr, nullptr);
    return ticks->size();
}

// The value axis widened from `set` until its ticker numbers it at least twice: its ends moved
// out to the multiples of a round step (1, 2, 2.5 or 5 times a power of ten), the least step
// that gives two labels. `set` as it is where it has two, or where no step gives them.
QCPRange twoLabelRange(QCPAxis *axis, const QCPRange &set)
{
    QVector<double> ticks;
    const double span = set.size();
    if (labelCount(axis, set, &ticks) >= 2 || !(span > 0) || !std::isfinite(span)) return set;
    double decade = std::pow(10.0, std::floor(std::log10(span / 20)));
    for (int round = 0; round < 6; ++round, decade *= 10) {
        for (const double m : {1.0, 2.0, 2.5, 5.0}) {
            const double step = m * decade;
            // A hair beyond the multiples, so that rounding does not drop the end labels.
            const double hair = 1e-9 * step;
            const QCPRange snapped(std::floor(set.lower / step) * step - hair,
                                   std::ceil(set.upper / step) * step + hair);
            if (labelCount(axis, snapped, &ticks) >= 2) return snapped;
        }
    }
    return set;
}

} // namespace

bool titleFitsAlong(QCustomPlot *plot, ValueAxisMemory &memory)
{
    QCPAxis *axis = plot->yAxis;
    // A label other than the one left here is a new title from the page.
    if (axis->label() != memory.shownLabel) memory.title = axis->label();
    // Judged on the height the axis rect has with the title in its line above, however the
    // title stands now: both placements give one answer, so where the title stands follows from
    // the plot's size, not from where it stood before (a page laid out only after its first
    // drawing, or before it, as a long run's progress dialog lets it). Standing along, the rect
    // is taller by what the line takes above it less the rect's own top margin.
    const QCPAxisRect *rect = axis->axisRect();
    int height = rect->height();
    if (!titleLine(plot))
        height -= QFontMetrics(axis->tickLabelFont()).height() + kLineTop + kRectTopUnderLine -
                  rect->margins().top();
    return QFontMetrics(axis->labelFont()).horizontalAdvance(memory.title) <= height;
}

void fitValueTitle(QCustomPlot *plot, ValueAxisMemory &memory, bool along)
{
    QCPAxis *axis = plot->yAxis;
    QCPAxisRect *rect = axis->axisRect();
    QCPLayoutGrid *layout = plot->plotLayout();
    if (axis->label() != memory.shownLabel) memory.title = axis->label();
    const QString title = memory.title;
    QCPTextElement *line = titleLine(plot);
    memory.inLine = !along;
    if (along) {
        axis->setLabel(title);
        memory.shownLabel = title;
        if (line) {
            rect->setAutoMargins(rect->autoMargins() | QCP::msTop);
            layout->remove(line);
            layout->simplify();
        }
        return;
    }
    const QString unit = unitOf(title);
    axis->setLabel(unit);
    memory.shownLabel = unit;
    // The title line gives the top tick label its room; the axis rect needs no margin for it.
    // Only the top is this function's: a legend beside the axes holds the right margin.
    rect->setAutoMargins(rect->autoMargins() & ~QCP::msTop);
    QMargins margins = rect->margins();
    margins.setTop(kRectTopUnderLine);
    rect->setMargins(margins);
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
