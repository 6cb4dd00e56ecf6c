#include "layout/plotlegend.h"

#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"
#include "layout/plotstack.h"
#include "layout/valueaxis.h"
#include "schematic/editorgeometry.h"

#include <QPointer>
#include <QSignalBlocker>

#include <array>
#include <cmath>

namespace plotview {
namespace detail {
namespace {

// A legend inside the axis rect covers at most this share of it; a legend above leaves the axis
// rect at least this share of the plot's height and kLeastAxisPixels, one beside it this share of
// its width.
constexpr double kCoverShare = 0.25;
constexpr double kHeightShare = 0.4;
constexpr double kWidthShare = 0.6;
// The stretch of the row above the axes, or the column beside them, that holds a legend: it
// takes the room its wrapped entries need before the axes take the rest, and asks the widget for
// no room of its own.
constexpr double kGreedy = 1000;

// The inner corners of an axis rect, in the order a legend takes them when they are alike.
constexpr std::array<Qt::Alignment::Int, 4> kCorners = {
    Qt::AlignRight | Qt::AlignTop, Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom,
    Qt::AlignLeft | Qt::AlignBottom};

QRectF cornerBox(const QRect &area, Qt::Alignment corner, QSize size)
{
    const double x = (corner & Qt::AlignLeft) ? area.left() : area.right() + 1 - size.width();
    const double y = (corner & Qt::AlignTop) ? area.top() : area.bottom() + 1 - size.height();
    return QRectF(x, y, size.width(), size.height());
}

// How many of the data's segments (a lone point counts as one) each of `boxes` meets, the lines
// drawn between points counted as the user sees them.
template <typename Data>
void countCurve(const QCPAbstractPlottable *p, const Data &data, const std::array<QRectF, 4> &boxes,
                std::array<int, 4> &counts)
{
    const QCPAxis *key = p->keyAxis();
    const QCPAxis *value = p->valueAxis();
    bool have = false;
    QPointF last;
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        const QPointF now(key->coordToPixel(it->key), value->coordToPixel(it->value));
        if (!std::isfinite(now.x()) || !std::isfinite(now.y())) {
            have = false;
            continue;
        }
        const QPointF from = have ? last : now;
        for (int c = 0; c < 4; ++c) {
            QPointF a = from, b = now;
            if (schem::clipSegment(boxes[c], &a, &b)) ++counts[c];
        }
        last = now;
        have = true;
    }
}

// The corner of `area` where a box of `size` meets the fewest of the curves, and how many.
Qt::Alignment emptiestCorner(QCustomPlot *plot, const QRect &area, QSize size, int *fewest)
{
    std::array<QRectF, 4> boxes;
    // Two pixels round the box: a curve along the axes' edge passes under a legend standing on it.
    for (int c = 0; c < 4; ++c)
        boxes[c] = cornerBox(area, Qt::Alignment(kCorners[c]), size).adjusted(-2, -2, 2, 2);
    std::array<int, 4> counts{};
    for (int i = 0; i < plot->plottableCount(); ++i) {
        QCPAbstractPlottable *p = plot->plottable(i);
        if (!p->visible() || !p->keyAxis() || p->keyAxis()->axisRect() != plot->axisRect())
            continue;
        if (auto *graph = qobject_cast<QCPGraph *>(p))
            countCurve(p, *graph->data(), boxes, counts);
        else if (auto *curve = qobject_cast<QCPCurve *>(p))
            countCurve(p, *curve->data(), boxes, counts);
    }
    int best = 0;
    for (int c = 1; c < 4; ++c)
        if (counts[c] < counts[best]) best = c;
    *fewest = counts[best];
    return Qt::Alignment(kCorners[best]);
}

// The legend's entries wrapped at `wrap` in `order`; the size it needs then. At larger fonts
// the underscore of "C_LOAD" lies below the font's descent, hence the margin below each entry.
QSize arrange(QCPLegend *legend, int wrap, QCPLayoutGrid::FillOrder order)
{
    for (int k = 0; k < legend->itemCount(); ++k)
        if (QCPAbstractLegendItem *item = legend->item(k)) item->setMargins(QMargins(0, 0, 0, 2));
    legend->setWrap(wrap);
    legend->setFillOrder(order, true);
    return legend->minimumOuterSizeHint();
}

int entryCount(const QCPLegend *legend)
{
    int entries = 0;
    for (int k = 0; k < legend->itemCount(); ++k)
        if (legend->item(k)) ++entries;
    return entries;
}

// Wrapped at the most entries a line (a column, or a row) for which `fits` holds, one at least.
template <typename Fits>
QSize wrapLargest(QCPLegend *legend, QCPLayoutGrid::FillOrder order, Fits fits)
{
    int wrap = std::max(1, entryCount(legend));
    while (wrap > 1 && !fits(arrange(legend, wrap, order)))
        --wrap;
    return arrange(legend, wrap, order);
}

// The legend in the axis rect's inset layout, with no bound on its size.
void intoInset(QCustomPlot *plot)
{
    QCPLegend *legend = plot->legend;
    legend->setMinimumSize(0, 0);
    legend->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QCPLayoutInset *inset = plot->axisRect()->insetLayout();
    if (legend->layout() == inset) return;
    if (QCPLayout *holder = legend->layout()) {
        holder->take(legend);
        // A column beside the axes goes with the legend it held.
        if (holder != plot->plotLayout()) plot->plotLayout()->remove(holder);
        plot->plotLayout()->simplify();
    }
    inset->addElement(legend, Qt::AlignRight | Qt::AlignTop);
}

// In a row of its own above the axis rect, in as many columns as the plot's width holds. It
// asks the widget for no height (its least is a pixel): where it stands follows from the
// widget's size, never the widget's least size from where it stands.
void intoRowAbove(QCustomPlot *plot, QSize wrapped)
{
    QCPLegend *legend = plot->legend;
    QCPLayoutGrid *layout = plot->plotLayout();
    if (legend->layout() != layout) {
        legend->layout()->take(legend);
        const int index = layout->elements(false).indexOf(plot->axisRect());
        int row = 0, column = 0;
        if (index >= 0) layout->indexToRowCol(index, row, column);
        layout->insertRow(row);
        layout->addElement(row, column, legend);
        layout->setRowStretchFactor(row, kGreedy);
    }
    legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    legend->setMinimumSize(1, 1);
    legend->setMaximumSize(QWIDGETSIZE_MAX, wrapped.height());
    legend->setBrush(Qt::white);
}

bool titleInLine(const QCustomPlot *plot)
{
    const PlotKeeper *keeper = PlotKeeper::find(plot);
    return keeper && keeper->valueAxis.inLine;
}

// A column whose top stands level with the top of the axes beside it: it asks the axis rect,
// which the layout gives its margins first (it stands left of the column in the grid).
class SideColumn : public QCPLayoutGrid
{
public:
    explicit SideColumn(QCPAxisRect *rect) : rect(rect) {}

protected:
    int calculateAutoMargin(QCP::MarginSide) override { return rect ? rect->margins().top() : 0; }

private:
    QPointer<QCPAxisRect> rect;
};

// In a column of its own right of the axis rect, its top level with the axes' and wrapped to their
// height; like a row above, it asks the widget for no width.
void intoColumnBeside(QCustomPlot *plot, QSize wrapped)
{
    QCPLegend *legend = plot->legend;
    QCPLayoutGrid *layout = plot->plotLayout();
    QCPAxisRect *rect = plot->axisRect();
    legend->layout()->take(legend);
    const int index = layout->elements(false).indexOf(rect);
    int row = 0, column = 0;
    if (index >= 0) layout->indexToRowCol(index, row, column);
    auto *side = new SideColumn(rect);
    layout->addElement(row, column + 1, side);
    layout->setColumnStretchFactor(column + 1, kGreedy);
    side->setRowSpacing(0);
    side->setMargins(QMargins());
    side->setAutoMargins(QCP::msTop);
    side->addElement(0, 0, legend);
    side->addElement(1, 0, new QCPLayoutElement(plot));
    side->setRowStretchFactor(0, kGreedy);
    legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    legend->setMinimumSize(1, 1);
    legend->setMaximumSize(wrapped);
    legend->setBrush(Qt::white);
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

// The rule's places for the legend at its present text, tried in their order: true where one
// keeps its bound, and the legend stands there; false leaves it wrapped above, where it stands
// whole and off the curves.
bool placeWithinBounds(QCustomPlot *plot)
{
    QCPLegend *legend = plot->legend;
    const bool wasOutside = legend->layout() != plot->axisRect()->insetLayout();
    intoInset(plot);
    if (wasOutside) layOut(plot); // the axes as large as the legend inside leaves them
    // Inside: wrapped to the axes' height, in the corner where it meets the fewest curves.
    QCPLayoutInset *inset = plot->axisRect()->insetLayout();
    const QRect area = inset->rect();
    const QSize inside = wrapLargest(legend, QCPLayoutGrid::foRowsFirst,
                                     [&](QSize size) { return size.height() <= area.height(); });
    int fewest = 0;
    const Qt::Alignment corner = emptiestCorner(plot, area, inside, &fewest);
    if (fewest == 0 && inside.width() <= area.width() && inside.height() <= area.height() &&
        double(inside.width()) * inside.height() <= kCoverShare * area.width() * area.height()) {
        const int index = inset->elements(false).indexOf(legend);
        inset->setInsetPlacement(index, QCPLayoutInset::ipBorderAligned);
        inset->setInsetAlignment(index, corner);
        legend->setBrush(QColor(255, 255, 255, 200));
        return true;
    }
    // Beside: wrapped to the axes' height, where the axes keep their share of width.
    const QCPAxisRect *rect = plot->axisRect();
    const QSize beside = wrapLargest(legend, QCPLayoutGrid::foRowsFirst,
                                     [&](QSize size) { return size.height() <= rect->height(); });
    const bool besideKeepsRoom =
        rect->width() - beside.width() - plot->plotLayout()->columnSpacing() >=
        kWidthShare * plot->viewport().width();
    // Above: in as many columns as the width holds, where the axes keep their share of height.
    const int room = plot->viewport().width();
    const QSize above = wrapLargest(legend, QCPLayoutGrid::foColumnsFirst,
                                    [room](QSize size) { return size.width() <= room; });
    // A value title along the axes may take a line above them once the legend does.
    const int axesUnder = rect->height() - above.height() - plot->plotLayout()->rowSpacing() -
                          (titleInLine(plot) ? 0 : titleLineHeight(plot));
    const bool aboveKeepsRoom = axesUnder >= kHeightShare * plot->viewport().height() &&
                                axesUnder >= kLeastAxisPixels && above.width() <= room;
    if (!aboveKeepsRoom && besideKeepsRoom) {
        wrapLargest(legend, QCPLayoutGrid::foRowsFirst,
                    [&](QSize size) { return size.height() <= rect->height(); });
        intoColumnBeside(plot, beside);
        return true;
    }
    intoRowAbove(plot, above);
    return aboveKeepsRoom;
}

// The legend's text at `points`, in the plot's own font otherwise, as the plot draws it (on a
// pixmap of its own resolution).
void setLegendPoints(QCustomPlot *plot, double points)
{
    const QPixmap canvas(1, 1);
    QFont font(plot->font(), &canvas);
    font.setWeight(plot->legend->font().weight());
    font.setItalic(plot->legend->font().italic());
    font.setPointSizeF(points);
    if (plot->legend->font() != font || plot->legend->font().pointSizeF() != points)
        plot->legend->setFont(font);
}

} // namespace

void placeLegend(QCustomPlot *plot)
{
    QCPLegend *legend = plot->legend;
    if (!legend || !plot->axisRect()) return;
    if (!legend->visible() || legend->itemCount() == 0) {
        const bool wasOutside = legend->layout() != plot->axisRect()->insetLayout();
        intoInset(plot);
        if (wasOutside) layOut(plot);
        return;
    }
    // The body's text; only where no place keeps its bound, once, the least a text reads at.
    const double body = plot->font().pointSizeF();
    if (body > 0) setLegendPoints(plot, body);
    if (!placeWithinBounds(plot) && body > 0) {
        setLegendPoints(plot, plotfonts::leastPoints(body));
        placeWithinBounds(plot);
    }
    layOut(plot);
}

} // namespace detail
} // namespace plotview
