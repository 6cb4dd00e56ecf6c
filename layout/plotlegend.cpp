#include "layout/plotkeeper.h"

#include "layout/plotfonts.h"
#include "schematic/editorgeometry.h"

#include <QStyle>

#include <algorithm>

namespace {

// Inside where the legend covers a quarter of the axes at most; above where they keep 40 % of the
// plot's height and 100 px; beside where they keep 60 % of its width; else above all the same.
constexpr double kCoverShare = 0.25;
constexpr double kHeightShare = 0.4;
constexpr double kWidthShare = 0.6;
// The legend's row or column takes what its wrapped entries need before the axes take the rest.
constexpr double kGreedy = 1000;

const Qt::Alignment kCorners[] = {Qt::AlignRight | Qt::AlignTop, Qt::AlignLeft | Qt::AlignTop,
                                  Qt::AlignRight | Qt::AlignBottom,
                                  Qt::AlignLeft | Qt::AlignBottom};

// Whether a segment (a lone point counts as one) of a curve on the plot's axes meets `box`.
bool crossed(QCustomPlot *plot, const QRectF &box)
{
    for (int i = 0; i < plot->plottableCount(); ++i) {
        QCPAbstractPlottable *p = plot->plottable(i);
        const QCPPlottableInterface1D *data = p->interface1D();
        if (!p->visible() || !data || p->keyAxis()->axisRect() != plot->axisRect()) continue;
        QPointF a, b, last(qQNaN(), qQNaN()); // the box's corners as key and value; the last point
        p->pixelsToCoords(box.topLeft(), a.rx(), a.ry());
        p->pixelsToCoords(box.bottomRight(), b.rx(), b.ry());
        const schem::PixelMap pixels = [p](QPointF c) { return p->coordsToPixels(c.x(), c.y()); };
        for (int k = 0; k < data->dataCount(); ++k) {
            const QPointF now(data->dataMainKey(k), data->dataMainValue(k));
            if (schem::curveSegmentMeetsRect(last, now, a, b, pixels, box)) return true;
            last = now;
        }
    }
    return false;
}

// The most entries a line (row or column) in `order` that keep the legend within `room`; its
// size then. A margin below each entry: at large fonts "C_LOAD"'s underscore passes the descent.
QSize wrapWithin(QCPLegend *legend, QCPLayoutGrid::FillOrder order, QSize room)
{
    // A wrapped legend's grid has empty cells: itemCount counts them, item gives them as nullptr.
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
        if (wrap == 1 || size.boundedTo(room) == size) return size;
    }
}

// The rule at the legend's present text: false where only "above all the same" was left.
bool placeByRule(KeptPlot *plot)
{
    QCPLegend *legend = plot->legend;
    QCPAxisRect *rect = plot->axisRect();
    QCPLayoutGrid *grid = plot->plotLayout();
    QCPLayoutInset *inset = rect->insetLayout();
    // Back inside and unbounded, the axes measured without it; a column beside them goes with it.
    if (QCPLayout *holder = legend->layout(); holder != inset) {
        holder->take(legend);
        if (holder != grid) grid->remove(holder);
        grid->simplify();
        inset->addElement(legend, Qt::AlignRight | Qt::AlignTop);
        legend->setMinimumSize(0, 0);
        legend->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    plot->layOut(); // a title moved since is measured anew, a legend hidden too
    if (!legend->visible() || legend->itemCount() == 0) return true;
    const QRect area = inset->rect();
    const QSize inside = wrapWithin(legend, QCPLayoutGrid::foRowsFirst, area.size());
    if (inside.width() <= area.width() && inside.height() <= area.height() &&
        double(inside.width()) * inside.height() <= kCoverShare * area.width() * area.height()) {
        for (const Qt::Alignment corner : kCorners) {
            const QRect box = QStyle::alignedRect(Qt::LeftToRight, corner, inside, area);
            // Two pixels round it: a curve along the axes' edge would pass under it.
            if (crossed(plot, QRectF(box.adjusted(-2, -2, 2, 2)))) continue;
            inset->setInsetAlignment(inset->elements(false).indexOf(legend), corner);
            legend->setBrush(QColor(255, 255, 255, 200));
            return true;
        }
    }
    // Above counts the line a value title along the axes may then take. The legend's least size
    // is a pixel: where it stands follows from the widget's size, never the other way round.
    const QRect view = plot->viewport();
    const QSize above =
        wrapWithin(legend, QCPLayoutGrid::foColumnsFirst, QSize(view.width(), QWIDGETSIZE_MAX));
    const int under = rect->height() - above.height() - grid->rowSpacing() -
                      (plot->valueTitleLine() ? 0 : plot->valueTitleLineHeight());
    const QSize beside =
        wrapWithin(legend, QCPLayoutGrid::foRowsFirst, QSize(QWIDGETSIZE_MAX, rect->height()));
    const bool tooLow = under < kHeightShare * view.height() || under < plotview::kLeastAxisPixels;
    const bool aside = tooLow && rect->width() - beside.width() - grid->columnSpacing() >=
                                     kWidthShare * view.width();
    if (!aside)
        wrapWithin(legend, QCPLayoutGrid::foColumnsFirst, QSize(view.width(), QWIDGETSIZE_MAX));
    inset->take(legend);
    int row = 0, column = 0;
    grid->indexToRowCol(std::max(0, grid->elements(false).indexOf(rect)), row, column);
    if (aside) {
        auto *side = new QCPLayoutGrid;
        grid->addElement(row, column + 1, side);
        grid->setColumnStretchFactor(column + 1, kGreedy);
        side->setRowSpacing(0);
        // Its top level with the axes' top, which the layout pass above has placed.
        side->setMargins(QMargins(0, rect->margins().top(), 0, 0));
        side->setAutoMargins(QCP::msNone);
        side->addElement(0, 0, legend);
        side->addElement(1, 0, new QCPLayoutElement(plot));
        side->setRowStretchFactor(0, kGreedy);
        legend->setMaximumSize(beside);
    } else {
        grid->insertRow(0); // above the title's line too, which holds the axes' top label
        grid->setRowStretchFactor(0, kGreedy);
        grid->addElement(0, column, legend);
        legend->setMaximumSize(QWIDGETSIZE_MAX, above.height());
    }
    legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    legend->setMinimumSize(1, 1);
    legend->setBrush(Qt::white);
    plot->layOut(); // the axes as the legend leaves them, which this drawing ticks on
    return aside || !tooLow;
}

} // namespace

void KeptPlot::layOut()
{
    // The last key label's room, then QCustomPlot::updateLayout's phases (which tell afterLayout).
    keepLastKeyLabelRoom(this);
    for (const auto phase :
         {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins, QCPLayoutElement::upLayout})
        plotLayout()->update(phase);
}

void KeptPlot::placeLegend()
{
    const double body = font().pointSizeF();
    for (const double points : {body, plotfonts::leastPoints(body)}) {
        QFont shown = plotfonts::drawnFont(this, legend->font());
        shown.setPointSizeF(points);
        legend->setFont(shown);
        if (placeByRule(this)) return;
    }
    // Kept at this font, whatever it shows next: in the room it asks, the legend may stand elsewhere.
    if (const int lacks = plotview::kLeastAxisPixels - axisRect()->height(); lacks > 0)
        keepNeed(legendAsked,
                 QSize(0, std::max({legendAsked.height(), chartLeast.height(), height() + lacks})));
}
