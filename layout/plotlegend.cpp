#include "layout/plotlegend.h"

#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"
#include "schematic/editorgeometry.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QRectF>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>

namespace plotview {
namespace detail {
namespace {

// A legend inside the axis rect covers at most this share of it; a legend never leaves the axis
// rect less than this share of the plot's height, nor, beside it, less than this of its width.
constexpr double kCoverShare = 0.25;
constexpr double kHeightShare = 0.4;
constexpr double kWidthShare = 0.6;
// The stretch of a row or column that holds a legend in the plot's grid: it takes the room its
// wrapped entries need before the axes take the rest, and asks the widget for no room of its own
// (see kNoRoomAsked).
constexpr double kGreedy = 1000;

// The curve as pixel points, in drawing order; points off the axes' range still count for
// the segments that cross into view.
QPolygonF pixelPath(QCPAbstractPlottable *plottable)
{
    QPolygonF path;
    const QCPAxis *key = plottable->keyAxis();
    const QCPAxis *value = plottable->valueAxis();
    if (!key || !value) return path;
    auto add = [&](double k, double v) {
        if (!std::isfinite(k) || !std::isfinite(v)) return;
        const double x = key->coordToPixel(k);
        const double y = value->coordToPixel(v);
        if (std::isfinite(x) && std::isfinite(y))
            path << (key->orientation() == Qt::Horizontal ? QPointF(x, y) : QPointF(y, x));
    };
    if (auto *graph = qobject_cast<QCPGraph *>(plottable)) {
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            add(it->key, it->value);
    } else if (auto *curve = qobject_cast<QCPCurve *>(plottable)) {
        for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
            add(it->key, it->value);
    }
    return path;
}

// The clipped part of segment ab that lies in `area`; false when none does.
bool clipTo(const QRectF &area, QPointF *a, QPointF *b)
{
    // A curve far off scale has pixel coordinates without bound: no length, no part in view.
    if (!std::isfinite(b->x() - a->x()) || !std::isfinite(b->y() - a->y())) return false;
    return schem::clipSegment(area, a, b);
}

// The cells of the room inside an axis rect that its drawn curves pass through, on a grid a
// fraction of a text line fine, with running sums so that any box is asked in four look-ups. A
// box asked counts every cell it touches, so a box found clear keeps clear of the curves by
// the cells it stands in.
class CurveCells
{
public:
    CurveCells(QCustomPlot *plot, const QRect &area, double cell)
        : area(area), cell(std::max(1.0, cell)),
          columns(std::max(1, int(std::ceil(area.width() / this->cell)))),
          rows(std::max(1, int(std::ceil(area.height() / this->cell)))),
          sums((columns + 1) * (rows + 1), 0)
    {
        QVector<char> hit(columns * rows, 0);
        QCPAxisRect *rect = plot->axisRect();
        for (int i = 0; i < plot->plottableCount(); ++i) {
            QCPAbstractPlottable *p = plot->plottable(i);
            if (!p->visible() || !p->keyAxis() || p->keyAxis()->axisRect() != rect) continue;
            const QPolygonF path = pixelPath(p);
            for (int k = 0; k < path.size(); ++k) {
                QPointF a = path[k];
                QPointF b = k + 1 < path.size() ? path[k + 1] : a;
                if (!clipTo(QRectF(area), &a, &b)) continue;
                // Steps of a quarter cell: a segment misses no cell it crosses by more.
                const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
                const int steps = std::max(1, int(std::ceil(4 * length / this->cell)));
                for (int s = 0; s <= steps; ++s) {
                    const QPointF q = a + (b - a) * (double(s) / steps);
                    const int c =
                        std::clamp(int((q.x() - area.left()) / this->cell), 0, columns - 1);
                    const int r = std::clamp(int((q.y() - area.top()) / this->cell), 0, rows - 1);
                    hit[r * columns + c] = 1;
                }
            }
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                sums[(r + 1) * (columns + 1) + c + 1] =
                    hit[r * columns + c] + sums[r * (columns + 1) + c + 1] +
                    sums[(r + 1) * (columns + 1) + c] - sums[r * (columns + 1) + c];
    }

    // How many of the cells `box` touches a curve passes through.
    int cover(const QRectF &box) const
    {
        const auto column = [this](double x) {
            return std::clamp(int(std::floor((x - area.left()) / cell)), 0, columns);
        };
        const auto row = [this](double y) {
            return std::clamp(int(std::floor((y - area.top()) / cell)), 0, rows);
        };
        const int c0 = column(box.left()), r0 = row(box.top());
        const int c1 = std::min(columns, column(box.right()) + 1);
        const int r1 = std::min(rows, row(box.bottom()) + 1);
        if (c1 <= c0 || r1 <= r0) return 0;
        const auto at = [this](int r, int c) { return sums[r * (columns + 1) + c]; };
        return at(r1, c1) - at(r0, c1) - at(r1, c0) + at(r0, c0);
    }

    // The top left of the clear place for a box of `size` nearest a corner of the room (the
    // fewest pixels from its sides across and along); false where every place has a curve
    // under it.
    bool clearPlace(QSize size, QPoint *where) const
    {
        const int spareX = area.width() - size.width();
        const int spareY = area.height() - size.height();
        if (spareX < 0 || spareY < 0) return false;
        const int step = std::max(1, int(cell));
        long best = -1;
        for (int y = 0;; y = std::min(spareY, y + step)) {
            for (int x = 0;; x = std::min(spareX, x + step)) {
                const long off = std::min(x, spareX - x) + std::min(y, spareY - y);
                if ((best < 0 || off < best) && cover(QRectF(area.left() + x, area.top() + y,
                                                             size.width(), size.height())) == 0) {
                    best = off;
                    *where = QPoint(area.left() + x, area.top() + y);
                }
                if (x == spareX) break;
            }
            if (y == spareY) break;
        }
        return best >= 0;
    }

private:
    QRect area;
    double cell;
    int columns, rows;
    QVector<int> sums;
};

// The box of `size` in `corner` of `area`.
QRectF cornerBox(const QRect &area, Qt::Alignment corner, QSize size)
{
    const double x =
        (corner & Qt::AlignLeft) ? area.left() : area.left() + area.width() - size.width();
    const double y =
        (corner & Qt::AlignTop) ? area.top() : area.top() + area.height() - size.height();
    return QRectF(x, y, size.width(), size.height());
}

// The inner corners of an axis rect, in the order a legend takes them when they are alike.
constexpr std::array<Qt::Alignment::Int, 4> kCorners = {
    Qt::AlignRight | Qt::AlignTop, Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom,
    Qt::AlignLeft | Qt::AlignBottom};

// The corner of `area` where a box of `size` covers the fewest of the curves' cells; `current`
// (one of the corners) wins a tie, else the earlier corner.
Qt::Alignment clearestCorner(const CurveCells &cells, const QRect &area, QSize size,
                             Qt::Alignment current)
{
    Qt::Alignment best = current;
    int least = cells.cover(cornerBox(area, current, size));
    for (Qt::Alignment::Int c : kCorners) {
        const int cover = cells.cover(cornerBox(area, Qt::Alignment(c), size));
        if (cover < least) {
            least = cover;
            best = Qt::Alignment(c);
        }
    }
    return best;
}

// The cell of the grid that holds `element`; false when none does.
bool cellOf(QCPLayoutGrid *grid, QCPLayoutElement *element, int *row, int *column)
{
    const int index = grid->elements(false).indexOf(element);
    if (index >= 0) grid->indexToRowCol(index, *row, *column);
    return index >= 0;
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

// The column beside the axis rect that holds a legend beside the axes: made at the first
// need, level with the top of the axes, the spare height below the legend.
QCPLayoutGrid *sideColumn(PlotKeeper *keeper)
{
    if (keeper->legend.side) return keeper->legend.side;
    QCustomPlot *plot = keeper->plot();
    QCPLayoutGrid *layout = plot->plotLayout();
    QCPAxisRect *rect = plot->axisRect();
    int row = 0, column = 0;
    cellOf(layout, rect, &row, &column);
    auto *side = new SideColumn(rect);
    keeper->legend.side = side;
    layout->addElement(row, column + 1, side);
    side->addElement(1, 0, new QCPLayoutElement(plot));
    side->setRowSpacing(0);
    side->setRowStretchFactor(0, kGreedy);
    side->setRowStretchFactor(1, 1);
    side->setMargins(QMargins(0, 0, 6, 3)); // the legend's frame clear of the widget's edges
    side->setAutoMargins(QCP::msTop);
    side->setMaximumSize(0, QWIDGETSIZE_MAX);
    layout->setColumnStretchFactor(column + 1, kGreedy);
    return side;
}

void setWidth(QCPLayoutElement *element, int minimum, int maximum)
{
    element->setMinimumSize(minimum, element->minimumSize().height());
    element->setMaximumSize(maximum, element->maximumSize().height());
}

// The least size a legend in the plot's grid is given: a pixel, which stands in for the
// library's own least size, the size the legend was last wrapped to (asked for, that would hold
// the widget at that size for good). The legend takes its wrapped size by its stretch where the
// widget has the room, and adds nothing to the widget's minimum size: where it stands follows
// from the widget's size, never the other way round, which in a scroll area would swing the
// widget between two widths.
constexpr QSize kNoRoomAsked(1, 1);

// The legend's outer size between `least` and `most`.
void bound(QCPLegend *legend, QSize least, QSize most)
{
    legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    legend->setMinimumSize(least);
    legend->setMaximumSize(most);
}

// How many entries the legend holds: its grid has empty cells besides where the entries do not
// fill its last row or column.
int entryCount(const QCPLegend *legend)
{
    int entries = 0;
    for (int k = 0; k < legend->itemCount(); ++k)
        if (legend->item(k)) ++entries;
    return entries;
}

// Lays the legend's entries out in `order`, wrapped at `wrap`; the size it needs then. The new
// fill order is asked to rearrange the entries, which reads them in the order they stand in now:
// in the order they were added.
QSize arrange(QCPLegend *legend, int wrap, QCPLayoutGrid::FillOrder order)
{
    legend->setWrap(wrap);
    legend->setFillOrder(order, true);
    return legend->minimumOuterSizeHint();
}

// Lays the legend's entries out in `order`, wrapped at the largest count (from all its entries
// down to one) for which `fits` holds of its size; the size it needs then.
template <typename Fits>
QSize wrapLargest(QCPLegend *legend, QCPLayoutGrid::FillOrder order, Fits fits)
{
    int wrap = std::max(1, entryCount(legend));
    while (wrap > 1 && !fits(arrange(legend, wrap, order)))
        --wrap;
    return arrange(legend, wrap, order);
}

// Wraps the legend into the fewest columns that let it stand within `height` pixels (one row
// where none does); the size it needs then. An entry is clipped to its box, and at larger fonts
// the underscore of "C_LOAD" lies below the font's descent, hence the margin below each entry.
QSize wrapTo(QCPLegend *legend, int height)
{
    for (int k = 0; k < legend->itemCount(); ++k)
        if (QCPAbstractLegendItem *item = legend->item(k)) item->setMargins(QMargins(0, 0, 0, 2));
    return wrapLargest(legend, QCPLayoutGrid::foRowsFirst,
                       [height](QSize size) { return size.height() <= height; });
}

// Takes the legend out of whichever layout holds it (a row of the plot's own layout goes with
// it) and gives back the width the column beside the axes held for it.
void release(PlotKeeper *keeper)
{
    QCustomPlot *plot = keeper->plot();
    QCPLegend *legend = plot->legend;
    bound(legend, QSize(0, 0), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCPLayoutGrid *side = sideColumn(keeper);
    setWidth(side, 0, 0);
    QCPLayout *holder = legend->layout();
    if (!holder) return;
    holder->take(legend);
    if (holder == plot->plotLayout()) plot->plotLayout()->simplify();
}

// Beside the axes, wrapped to the height from the top of the axes to the foot of the widget;
// the width it needs.
int putBeside(PlotKeeper *keeper)
{
    QCustomPlot *plot = keeper->plot();
    QCPLegend *legend = plot->legend;
    QCPLayoutGrid *side = sideColumn(keeper);
    if (legend->layout() != side) {
        release(keeper);
        side->addElement(0, 0, legend);
    }
    bound(legend, kNoRoomAsked, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    setWidth(side, 0, QWIDGETSIZE_MAX);
    legend->setBrush(Qt::white);
    layOut(plot);
    return wrapTo(legend, side->rect().height()).width();
}

// Beside the axes, `width` wide: true when the axes keep their share of the width and the
// legend stands whole in its column.
bool besideKeepsRoom(PlotKeeper *keeper, int width)
{
    QCustomPlot *plot = keeper->plot();
    QCPLayoutGrid *side = sideColumn(keeper);
    const QSize wrapped = plot->legend->minimumOuterSizeHint();
    bound(plot->legend, kNoRoomAsked, QSize(width, wrapped.height()));
    setWidth(side, kNoRoomAsked.width(), width);
    layOut(plot);
    return plot->axisRect()->width() >= kWidthShare * plot->viewport().width() &&
           wrapped.height() <= side->rect().height();
}

// Inside the axis rect on a brush the curves show through, wrapped to its height. Where some
// place has no curve under it, the legend takes it: a corner (the one it stands in first, then
// right before left and top before bottom), else the clear place nearest a corner; and where
// no place is clear in the fewest columns, in more columns, shorter. Else, in the fewest
// columns, the corner with the least of the curves. `bound` is the largest share of the axis
// rect it may cover; false when it covers more or does not fit. `clear` tells whether the
// place it took has no curve under it.
bool putInside(PlotKeeper *keeper, double bound, bool *clear = nullptr)
{
    QCustomPlot *plot = keeper->plot();
    QCPLegend *legend = plot->legend;
    QCPLayoutInset *inset = plot->axisRect()->insetLayout();
    if (legend->layout() != inset) {
        release(keeper);
        inset->addElement(legend, Qt::AlignRight | Qt::AlignTop);
    }
    layOut(plot);
    wrapTo(legend, inset->rect().height());
    const int index = inset->elements(false).indexOf(legend);
    legend->setBrush(QColor(255, 255, 255, 200));
    const QRect area = inset->rect();
    const Qt::Alignment current = inset->insetAlignment(index);
    const auto fits = [&](QSize size) {
        return size.width() <= area.width() && size.height() <= area.height() &&
               double(size.width()) * size.height() <= bound * area.width() * area.height();
    };
    // A grid an eighth of a text line fine: the legend's frame stays that close to a curve at
    // most.
    const CurveCells cells(plot, area, QFontMetricsF(legend->font()).height() / 8);
    const auto inCorner = [&](Qt::Alignment corner) {
        inset->setInsetPlacement(index, QCPLayoutInset::ipBorderAligned);
        inset->setInsetAlignment(index, corner);
    };

    const int fewest = legend->wrap(), entries = entryCount(legend);
    for (int rows = fewest;;) {
        const QSize size = arrange(legend, rows, QCPLayoutGrid::foRowsFirst);
        if (size.width() > area.width()) break; // more columns are only wider
        const Qt::Alignment corner = clearestCorner(cells, area, size, current);
        QPoint where;
        if (fits(size) && cells.cover(cornerBox(area, corner, size)) == 0) {
            inCorner(corner);
        } else if (fits(size) && cells.clearPlace(size, &where)) {
            // Half a pixel in, so that the library's rounding down lands on the pixel found.
            inset->setInsetPlacement(index, QCPLayoutInset::ipFree);
            inset->setInsetRect(index,
                                QRectF((where.x() - area.left() + 0.5) / area.width(),
                                       (where.y() - area.top() + 0.5) / area.height(), 0, 0));
        } else if (rows > 1) {
            // The next arrangement has one column more, its rows as even as they go.
            const int columns = (entries + rows - 1) / rows;
            rows = std::min(rows - 1, (entries + columns) / (columns + 1));
            continue;
        } else {
            break;
        }
        if (clear) *clear = true;
        return true;
    }
    const QSize size = arrange(legend, fewest, QCPLayoutGrid::foRowsFirst);
    inCorner(clearestCorner(cells, area, size, current));
    if (clear) *clear = false;
    return fits(size);
}

// In rows above the axis rect, in as many columns as its width holds: true when the axes keep
// their share of the plot's height.
bool putAbove(PlotKeeper *keeper)
{
    QCustomPlot *plot = keeper->plot();
    QCPLegend *legend = plot->legend;
    QCPLayoutGrid *layout = plot->plotLayout();
    release(keeper);
    int row = 0, column = 0;
    if (cellOf(layout, plot->axisRect(), &row, &column)) {
        layout->insertRow(row);
        layout->addElement(row, column, legend);
        layout->setRowStretchFactor(row, kGreedy);
    }
    legend->setBrush(Qt::white);
    const int room = plot->viewport().width();
    const QSize wrapped = wrapLargest(legend, QCPLayoutGrid::foColumnsFirst,
                                      [room](QSize size) { return size.width() <= room; });
    bound(legend, kNoRoomAsked, QSize(QWIDGETSIZE_MAX, wrapped.height()));
    layOut(plot);
    return plot->axisRect()->height() >= kHeightShare * plot->viewport().height() &&
           wrapped.width() <= room;
}

// The font the page gave the legend, moved with the plot's own font since (a size picked in the
// Font menu): in the family the plot's font has now where it was the plot's, at the same share
// of its size. The page's look is kept at the first call, before the rule changes it.
QFont pageFont(PlotKeeper *keeper)
{
    QCustomPlot *plot = keeper->plot();
    LegendState *state = &keeper->legend;
    if (!state->pageLookKept) {
        state->pageLookKept = true;
        state->pageFont = plot->legend->font();
        state->pagePlotFont = plot->font();
        state->pageIcon = plot->legend->iconSize();
    }
    QFont font = state->pageFont;
    const QFont then = state->pagePlotFont, now = plot->font();
    if (now == then || !(then.pointSizeF() > 0) || !(now.pointSizeF() > 0)) return font;
    if (font.family() == then.family()) font.setFamily(now.family());
    font.setPointSizeF(font.pointSizeF() * now.pointSizeF() / then.pointSizeF());
    return font;
}

// The font the page gave the legend at `points`, its icons scaled alike.
void setPoints(PlotKeeper *keeper, double points)
{
    QCPLegend *legend = keeper->plot()->legend;
    QFont font = pageFont(keeper);
    const QSize icon = keeper->legend.pageIcon;
    if (font.pointSizeF() <= 0) return;
    const double scale = points / font.pointSizeF();
    font.setPointSizeF(points);
    if (legend->font() != font) legend->setFont(font);
    legend->setIconSize(QSize(qRound(icon.width() * scale), qRound(icon.height() * scale)));
}

// The sizes the legend's text is tried at: the page's own, then smaller by the text-size rule,
// down to the least size a text reads at over the body.
QVector<double> pointSizes(PlotKeeper *keeper)
{
    return plotfonts::shrinkingSizes(pageFont(keeper).pointSizeF(), plotfonts::bodyPoints());
}

// Inside the axis rect within its bound, clear of the curves: at `points`, else at a smaller text
// where that finds it a clear place. False where it finds none; its text is then `points` again.
bool insideClear(PlotKeeper *keeper, double points)
{
    bool clear = false;
    if (!putInside(keeper, kCoverShare, &clear)) return false;
    if (clear) return true;
    for (double smaller : pointSizes(keeper)) {
        if (smaller >= points) continue;
        setPoints(keeper, smaller);
        if (putInside(keeper, kCoverShare, &clear) && clear) return true;
    }
    setPoints(keeper, points);
    return false;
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

void fitLegends(const QList<QPointer<PlotKeeper>> &group, QCustomPlot *drawing)
{
    QVector<PlotKeeper *> live, settled;
    for (PlotKeeper *keeper : group) {
        QCustomPlot *plot = keeper ? keeper->plot() : nullptr;
        // A plot not shown has no size to fit to yet; it is fitted as it shows.
        if (!plot || !plot->isVisible() || !plot->legend || !plot->axisRect()) continue;
        settled << keeper;
        QCPLegend *legend = plot->legend;
        if (legend->visible() && legend->itemCount() > 0) {
            live << keeper;
        } else if (legend->layout() != plot->axisRect()->insetLayout()) {
            release(keeper); // a hidden legend takes no room
            plot->axisRect()->insetLayout()->addElement(legend, Qt::AlignRight | Qt::AlignTop);
        }
    }

    // Beside the axes all together, as wide as the widest so that plots drawn one above the
    // other keep their key axes in line; else each inside its axis rect or above it. A smaller
    // text comes before any bound is given up.
    QVector<bool> placed(live.size(), false);
    bool besideTogether = true;
    const QVector<double> sizes = live.isEmpty() ? QVector<double>() : pointSizes(live.first());
    for (double points : sizes) {
        for (int i = 0; i < live.size(); ++i)
            if (!placed[i]) setPoints(live[i], points);
        if (besideTogether) {
            int width = 0;
            for (PlotKeeper *keeper : qAsConst(live))
                width = std::max(width, putBeside(keeper));
            bool fits = true;
            for (PlotKeeper *keeper : qAsConst(live))
                fits = besideKeepsRoom(keeper, width) && fits;
            if (fits) {
                placed.fill(true);
                break;
            }
        }
        for (int i = 0; i < live.size(); ++i) {
            if (placed[i]) continue;
            placed[i] = insideClear(live[i], points) || putAbove(live[i]) ||
                        putInside(live[i], kCoverShare);
            if (placed[i]) besideTogether = false;
        }
        if (!placed.contains(false)) break;
    }
    // Nowhere within the bounds even at the smallest text: inside the axis rect where it fits
    // there, else above where the axes keep their height, else beside on its own.
    for (int i = 0; i < live.size(); ++i)
        if (!placed[i] && !putInside(live[i], 1.0) && !putAbove(live[i]))
            besideKeepsRoom(live[i], putBeside(live[i]));

    for (PlotKeeper *keeper : qAsConst(settled)) {
        QCustomPlot *plot = keeper->plot();
        QCPLegend *legend = plot->legend;
        LegendState &state = keeper->legend;
        const LegendState::Fit now{legend->layout(), legend->minimumSize(), legend->maximumSize(),
                                   legend->wrap(), legend->font().pointSizeF()};
        if (now == state.fit) {
            // Its trials left the axes ticked on the layout before the last: tick them on the
            // one it keeps, which its drawing shows.
            if (plot != drawing) layOut(plot);
            continue;
        }
        state.fit = now;
        plot->updateGeometry(); // the widget's minimum size follows its legend's
        if (plot != drawing) plot->replot(QCustomPlot::rpQueuedReplot);
    }
}

} // namespace detail
} // namespace plotview
