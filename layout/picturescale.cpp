#include "layout/picturescale.h"

#include "layout/labelplacement.h"
#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"

#include <qcustomplot.h>

#include <QFontMetricsF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace schem {

using plotview::PlotKeeper;

namespace {

double bodyOf(const QCustomPlot *plot)
{
    const double points = plot->font().pointSizeF();
    return points > 0 ? points : plotfonts::kFormBodyPoints;
}

double lineHeight(QFont font, double points)
{
    font.setPointSizeF(points);
    return QFontMetricsF(font).height();
}

// The pixels a plot unit takes with texts at `points`: its text units count a line (a picture)
// or an em.
double pixelsPerUnit(const PlotScale &s, const QCustomPlot *plot, double points)
{
    const double dpi = plot->logicalDpiY() > 0 ? plot->logicalDpiY() : 96;
    return (s.picture ? lineHeight(plot->font(), points) : points * dpi / 72) / s.textUnits;
}

QRectF rangeBox(const QCustomPlot *plot)
{
    const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
    return QRectF(x.lower, y.lower, x.size(), y.size());
}

// Neither the user (a drag, a zoom) nor the page moved the view since it was set or narrowed.
bool showsPageView(const QCustomPlot *plot, const PlotScale &s)
{
    if (s.picture || s.given.isEmpty()) return false;
    const QRectF now = rangeBox(plot);
    return now == s.given || (!s.shown.isEmpty() && now == s.shown);
}

// Taken once per drawing and font: a label's new text would else change the room asked, and lay
// the page out and draw it again at each edit.
QRectF coveredPart(const QCustomPlot *plot, PlotScale &s, double body)
{
    if (s.covered.isEmpty() || s.coveredBody != body) {
        const double line = lineHeight(plot->font(), body) / pixelsPerUnit(s, plot, body);
        const QRectF covered =
            drawnBox(plot, line).adjusted(-line, -line, line, line).intersected(s.given);
        s.covered = covered.isEmpty() ? s.given : covered;
        s.coveredBody = body;
    }
    return s.covered;
}

// Per axis: the covered part, widened about its middle to as much of the page's view as `room`
// (plot units) holds.
QRectF narrowedView(const QRectF &page, const QRectF &covered, const QSizeF &room)
{
    const auto along = [](double from, double size, double partFrom, double part, double room) {
        const double shown = std::max(part, std::min(size, room));
        return std::pair(std::clamp(partFrom + (part - shown) / 2, from, from + size - shown),
                         shown);
    };
    const auto [x, width] =
        along(page.left(), page.width(), covered.left(), covered.width(), room.width());
    const auto [y, height] =
        along(page.top(), page.height(), covered.top(), covered.height(), room.height());
    return QRectF(x, y, width, height);
}

void setTextPoints(QCustomPlot *plot, double points)
{
    const auto at = [points](QFont font) {
        font.setPointSizeF(points);
        return font;
    };
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (!text || text->position->type() != QCPItemPosition::ptPlotCoords) continue;
        if (text->font().pointSizeF() != points) text->setFont(at(text->font()));
        if (text->selectedFont().pointSizeF() != points)
            text->setSelectedFont(at(text->selectedFont()));
    }
}

// The margins about the axis rect are measured on the viewport, which a hidden plot's pending
// resize has not changed yet. A plot smaller than the need grows later: a resize while it draws
// would leave this drawing at the old size (tst_p3schematic, tst_texts_walk at 24 pt).
void askForRoom(QCustomPlot *plot, PlotScale &s, const QRectF &box)
{
    const double perUnit = pixelsPerUnit(s, plot, plotfonts::schematicRoomPoints(bodyOf(plot)));
    // No screen asks for more than a million pixels.
    const auto pixels = [](double v) { return int(std::ceil(v >= 0 ? std::min(v, 1e6) : 0.0)); };
    const QSize need =
        QSize(pixels(box.width() * perUnit), pixels(box.height() * perUnit)) +
        (plot->viewport().size() - plot->axisRect()->rect().size()).expandedTo(QSize(0, 0));
    // The queued resize takes the last need, not this one.
    s.asked = need;
    if (plot->minimumSize() == need) return;
    if (plot->width() >= need.width() && plot->height() >= need.height())
        plot->setMinimumSize(need);
    else
        QMetaObject::invokeMethod(
            plot, [plot] { plot->setMinimumSize(PlotKeeper::of(plot)->scale.asked); },
            Qt::QueuedConnection);
}

} // namespace

void scaleTexts(QCustomPlot *plot, PlotScale &s, bool hidden)
{
    QCPAxisRect *rect = plot->axisRect();
    if (!rect || !(s.textUnits > 0)) return;
    const double body = bodyOf(plot);
    const bool atPage = showsPageView(plot, s);
    const bool narrow = atPage && plotfonts::schematicRoomPoints(body) >= body;
    // The part whose room is asked for: of a narrowed view, only what its drawing covers.
    const QRectF room = narrow                ? coveredPart(plot, s, body)
                        : s.picture || atPage ? s.given
                                              : rangeBox(plot);
    if (hidden && !s.picture) {
        if (!room.isEmpty()) askForRoom(plot, s, room);
        return;
    }
    if (rect->width() < 2 || rect->height() < 2) return;
    s.shown = narrow
                  ? narrowedView(s.given, room, QSizeF(rect->size()) / pixelsPerUnit(s, plot, body))
                  : QRectF();
    const QRectF box = narrow ? s.shown : room;
    if (atPage) {
        plot->xAxis->setRange(box.left(), box.right());
        plot->yAxis->setRange(box.top(), box.bottom());
    }
    if (box.isEmpty()) return;

    // A drawing stretched one way gives its texts room that way: they follow the other.
    const double perUnit = std::min(rect->width() / box.width(), rect->height() / box.height());
    if (!(perUnit > 0) || !std::isfinite(perUnit)) return;
    const double points = body * perUnit / pixelsPerUnit(s, plot, body);
    if (s.picture) {
        const QPointF c = box.center();
        const double halfX = rect->width() / perUnit / 2, halfY = rect->height() / perUnit / 2;
        plot->xAxis->setRange(c.x() - halfX, c.x() + halfX);
        plot->yAxis->setRange(c.y() - halfY, c.y() + halfY);
    }
    // A tenth of a point: finer than any font renders, and a layout at the same size reads as
    // unchanged.
    setTextPoints(plot,
                  std::round(std::clamp(points, plotfonts::leastPoints(body), body) * 10) / 10);
    askForRoom(plot, s, room);
}

void scaleTextsToPageView(QCustomPlot *plot, double em)
{
    if (!plot || !(em > 0) || !std::isfinite(em)) return;
    PlotScale &s = PlotKeeper::of(plot)->scale;
    s.picture = false;
    s.textUnits = em;
}

void setPageView(QCustomPlot *plot, const QCPRange &x, const QCPRange &y)
{
    if (!plot) return;
    PlotScale &s = PlotKeeper::of(plot)->scale;
    s.given = QRectF(x.lower, y.lower, x.size(), y.size());
    s.shown = s.covered = QRectF();
    plot->xAxis->setRange(x);
    plot->yAxis->setRange(y);
}

void fitViewToPicture(QCustomPlot *plot, const QRectF &drawing, double lineUnits)
{
    if (!plot || drawing.isEmpty() || !(lineUnits > 0) || !std::isfinite(lineUnits)) return;
    PlotScale &s = PlotKeeper::of(plot)->scale;
    s.picture = true;
    s.given = drawing;
    s.textUnits = lineUnits;
}

QRectF textBoxInUnits(const QCPItemText *text, double lineUnits)
{
    const QFontMetricsF metrics(text->parentPlot()->font());
    // Small sizes round glyphs up to whole pixels: at 7 pt a text is a little wider for its height.
    const double perPixel = metrics.height() > 0 ? lineUnits / metrics.height() * 1.1 : 0;
    const QRectF r =
        metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), int(text->textAlignment()), text->text());
    const double w = r.width() * perPixel, h = r.height() * perPixel;
    // The page's place, not the one the placement found last.
    const QPointF at = text->position->coords() + givenOffset(text);
    const Qt::Alignment a = givenAlignment(text);
    const double x0 = at.x() - ((a & Qt::AlignLeft) ? 0 : (a & Qt::AlignRight) ? w : w / 2);
    const double y0 = at.y() - ((a & Qt::AlignTop) ? h : (a & Qt::AlignBottom) ? 0 : h / 2);
    return QRectF(x0, y0, w, h);
}

QRectF drawnBox(const QCustomPlot *plot, double lineUnits)
{
    if (!plot) return QRectF();
    QPolygonF corners; // QRectF's union leaves out a point: a rectangle of no size
    const auto add = [&corners](const QPointF &p) {
        if (std::isfinite(p.x()) && std::isfinite(p.y())) corners << p;
    };
    for (int g = 0; g < plot->graphCount(); ++g) {
        const QCPGraph *graph = plot->graph(g);
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            add(QPointF(it->key, it->value));
    }
    for (int i = 0; i < plot->itemCount(); ++i) {
        const auto *text = qobject_cast<const QCPItemText *>(plot->item(i));
        if (!text || !text->visible() || text->position->type() != QCPItemPosition::ptPlotCoords)
            continue;
        const QRectF r = textBoxInUnits(text, lineUnits);
        add(r.topLeft());
        add(r.bottomRight());
    }
    return corners.boundingRect();
}

} // namespace schem
