#include "layout/plotlegend.h"

#include "layout/plotfonts.h"
#include "layout/plotview.h"
#include "layout/valueaxis.h"
#include "schematic/editorgeometry.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>

#include <array>
#include <cmath>

namespace plotview {
namespace detail {
namespace {

// The rule's bounds (layout/plotlegend.h).
constexpr double kCoverShare = 0.25;
constexpr double kHeightShare = 0.4;
constexpr double kWidthShare = 0.6;
// The legend's row or column takes what its wrapped entries need before the axes take the rest.
constexpr double kGreedy = 1000;

// A column whose top is level with the axes' top (the grid lays the axis rect, left of it, first).
class SideColumn : public QCPLayoutGrid
{
public:
    explicit SideColumn(QCPAxisRect *rect) : rect(rect) {}

protected:
    int calculateAutoMargin(QCP::MarginSide) override { return rect ? rect->margins().top() : 0; }

private:
    QPointer<QCPAxisRect> rect;
};

constexpr std::array<Qt::Alignment::Int, 4> kCorners = {
    Qt::AlignRight | Qt::AlignTop, Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom,
    Qt::AlignLeft | Qt::AlignBottom};

// The data's segments (a lone point counts as one) that meet `box`.
template <typename Data>
int crossings(const QCPAbstractPlottable *p, const Data &data, const QRectF &box)
{
    int count = 0;
    bool have = false;
    QPointF last;
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        const QPointF now(p->keyAxis()->coordToPixel(it->key),
                          p->valueAxis()->coordToPixel(it->value));
        if (!std::isfinite(now.x()) || !std::isfinite(now.y())) {
            have = false;
            continue;
        }
        QPointF a = have ? last : now, b = now;
        if (schem::clipSegment(box, &a, &b)) ++count;
        last = now;
        have = true;
    }
    return count;
}

int crossings(QCustomPlot *plot, const QRectF &box)
{
    int count = 0;
    for (int i = 0; i < plot->plottableCount(); ++i) {
        QCPAbstractPlottable *p = plot->plottable(i);
        if (!p->visible() || !p->keyAxis() || p->keyAxis()->axisRect() != plot->axisRect())
            continue;
        if (auto *graph = qobject_cast<QCPGraph *>(p))
            count += crossings(p, *graph->data(), box);
        else if (auto *curve = qobject_cast<QCPCurve *>(p))
            count += crossings(p, *curve->data(), box);
    }
    return count;
}

// The most entries a line (row or column) in `order` that keep the legend within `room`; its
// size then. The margin below each entry: at large fonts "C_LOAD"'s underscore is below the descent.
QSize wrapWithin(QCPLegend *legend, QCPLayoutGrid::FillOrder order, QSize room)
{
    int entries = 0;
    for (int k = 0; k < legend->itemCount(); ++k)
        if (QCPAbstractLegendItem *item = legend->item(k)) {
            item->setMargins(QMargins(0, 0, 0, 2));
            ++entries;
        }
    for (int wrap = std::max(1, entries);; --wrap) {
        legend->setWrap(wrap);
        legend->setFillOrder(order, true);
        const QSize size = legend->minimumOuterSizeHint();
        if (wrap == 1 || (size.width() <= room.width() && size.height() <= room.height()))
            return size;
    }
}

} // namespace

void layOut(QCustomPlot *plot)
{
    // The library keeps its layout pass to itself and its subclasses.
    struct Library : QCustomPlot
    {
        using QCustomPlot::updateLayout;
    };
    const QSignalBlocker quiet(plot);
    (plot->*&Library::updateLayout)();
}

namespace {

// The rule at the legend's present text: false where only "above all the same" was left.
bool placeByRule(QCustomPlot *plot)
{
    QCPLegend *legend = plot->legend;
    QCPAxisRect *rect = plot->axisRect();
    if (!legend || !rect) return true;
    // Back inside and unbounded, so the axes are measured without it.
    QCPLayoutInset *inset = rect->insetLayout();
    if (legend->layout() != inset) {
        if (QCPLayout *holder = legend->layout()) {
            holder->take(legend);
            // A column beside the axes goes with the legend it held.
            if (holder != plot->plotLayout()) plot->plotLayout()->remove(holder);
        }
        plot->plotLayout()->simplify();
        inset->addElement(legend, Qt::AlignRight | Qt::AlignTop);
        legend->setMinimumSize(0, 0);
        legend->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (!legend->visible() || legend->itemCount() == 0) return true;
    layOut(plot);
    // Inside: wrapped to the axes' height, in the first corner no curve meets.
    const QRect area = inset->rect();
    const QSize inside = wrapWithin(legend, QCPLayoutGrid::foRowsFirst, area.size());
    if (inside.width() <= area.width() && inside.height() <= area.height() &&
        double(inside.width()) * inside.height() <= kCoverShare * area.width() * area.height()) {
        for (const Qt::Alignment::Int corner : kCorners) {
            const QRect box =
                QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(corner), inside, area);
            // Two pixels round it: a curve along the axes' edge would pass under it.
            if (crossings(plot, QRectF(box.adjusted(-2, -2, 2, 2))) > 0) continue;
            const int index = inset->elements(false).indexOf(legend);
            inset->setInsetPlacement(index, QCPLayoutInset::ipBorderAligned);
            inset->setInsetAlignment(index, Qt::Alignment(corner));
            legend->setBrush(QColor(255, 255, 255, 200));
            return true;
        }
    }
    // Above counts the line a value title along the axes may then take. The legend's least size
    // is a pixel: where it stands follows from the widget's size, never the other way round.
    const int width = plot->viewport().width();
    const QSize above =
        wrapWithin(legend, QCPLayoutGrid::foColumnsFirst, QSize(width, QWIDGETSIZE_MAX));
    const int under = rect->height() - above.height() - plot->plotLayout()->rowSpacing() -
                      (titleInLine(plot) ? 0 : titleLineHeight(plot));
    const QSize beside =
        wrapWithin(legend, QCPLayoutGrid::foRowsFirst, QSize(QWIDGETSIZE_MAX, rect->height()));
    const bool tooLow =
        under < kHeightShare * plot->viewport().height() || under < kLeastAxisPixels;
    const bool aside =
        tooLow &&
        rect->width() - beside.width() - plot->plotLayout()->columnSpacing() >= kWidthShare * width;
    if (!aside) wrapWithin(legend, QCPLayoutGrid::foColumnsFirst, QSize(width, QWIDGETSIZE_MAX));
    inset->take(legend);
    QCPLayoutGrid *grid = plot->plotLayout();
    int row = 0, column = 0;
    grid->indexToRowCol(std::max(0, grid->elements(false).indexOf(rect)), row, column);
    if (aside) {
        auto *side = new SideColumn(rect);
        grid->addElement(row, column + 1, side);
        grid->setColumnStretchFactor(column + 1, kGreedy);
        side->setRowSpacing(0);
        side->setMargins(QMargins());
        side->setAutoMargins(QCP::msTop);
        side->addElement(0, 0, legend);
        side->addElement(1, 0, new QCPLayoutElement(plot));
        side->setRowStretchFactor(0, kGreedy);
        legend->setMaximumSize(beside);
    } else {
        grid->insertRow(row);
        grid->setRowStretchFactor(row, kGreedy);
        grid->addElement(row, column, legend);
        legend->setMaximumSize(QWIDGETSIZE_MAX, above.height());
    }
    legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    legend->setMinimumSize(1, 1);
    legend->setBrush(Qt::white);
    layOut(plot); // the axes as the legend leaves them, which this drawing ticks on
    return aside || !tooLow;
}

} // namespace

void placeLegend(QCustomPlot *plot)
{
    const double body = plot->font().pointSizeF();
    if (!plot->legend || !(body > 0)) {
        placeByRule(plot);
        return;
    }
    for (const double points : {body, plotfonts::leastPoints(body)}) {
        QFont font = plotfonts::drawnFont(plot, plot->legend->font());
        font.setPointSizeF(points);
        plot->legend->setFont(font);
        if (placeByRule(plot)) return;
    }
}

} // namespace detail
} // namespace plotview
