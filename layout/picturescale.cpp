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
using View = PlotScale::View;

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

// A text at `points` in pixels, in the height its plot units count: a line (Picture) or an em.
double textPixels(const PlotScale &s, const QCustomPlot *plot, double points)
{
    if (s.view == View::Picture) return lineHeight(plot->font(), points);
    const double dpi = plot->logicalDpiY() > 0 ? plot->logicalDpiY() : 96;
    return points * dpi / 72;
}

QRectF rangeBox(const QCustomPlot *plot)
{
    const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
    return QRectF(x.lower, y.lower, x.size(), y.size());
}

QRectF scaledBox(const PlotScale &s, const QCustomPlot *plot)
{
    return s.view == View::Picture ? s.given : rangeBox(plot);
}

double bodyPerUnit(const PlotScale &s, const QCustomPlot *plot)
{
    return textPixels(s, plot, bodyOf(plot)) / s.textUnits;
}

// Neither the user (a drag, a zoom) nor the page moved the view since it was set or narrowed.
bool showsPageView(const QCustomPlot *plot, const PlotScale &s)
{
    if (s.view != View::Page || s.given.isEmpty()) return false;
    const QRectF now = rangeBox(plot);
    return now == s.given || (!s.shown.isEmpty() && now == s.shown);
}

bool narrowsAt(const QCustomPlot *plot)
{
    const double body = bodyOf(plot);
    return plotfonts::schematicRoomPoints(body) >= body;
}

// Taken once per drawing and font: a label's new text would else change the room asked, and lay
// the page out and draw it again at each edit.
QRectF coveredPart(const QCustomPlot *plot, PlotScale &s)
{
    const double body = bodyOf(plot);
    if (s.covered.isEmpty() || s.coveredBody != body) {
        const double line = lineHeight(plot->font(), body) / bodyPerUnit(s, plot);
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
    const double perUnit =
        textPixels(s, plot, plotfonts::schematicRoomPoints(bodyOf(plot))) / s.textUnits;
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
    if (s.view == View::None || !rect || !(s.textUnits > 0) || !std::isfinite(s.textUnits)) return;
    const bool atPage = showsPageView(plot, s);
    const bool narrow = atPage && narrowsAt(plot);
    const QRectF covered = narrow ? coveredPart(plot, s) : QRectF();
    if (hidden && s.view == View::Page) {
        const QRectF room = !atPage ? rangeBox(plot) : narrow ? covered : s.given;
        if (!room.isEmpty()) askForRoom(plot, s, room);
        return;
    }
    if (rect->width() < 2 || rect->height() < 2) return;
    if (atPage) {
        s.shown = narrow
                      ? narrowedView(s.given, covered, QSizeF(rect->size()) / bodyPerUnit(s, plot))
                      : QRectF();
        const QRectF view = narrow ? s.shown : s.given;
        plot->xAxis->setRange(view.left(), view.right());
        plot->yAxis->setRange(view.top(), view.bottom());
    }
    const QRectF box = scaledBox(s, plot);
    if (box.isEmpty()) return;

    // A drawing stretched one way gives its texts room that way: they follow the other.
    const double perUnit = std::min(rect->width() / box.width(), rect->height() / box.height());
    if (!(perUnit > 0) || !std::isfinite(perUnit)) return;
    const double body = bodyOf(plot);
    const double points = body * s.textUnits * perUnit / textPixels(s, plot, body);
    if (s.view == View::Picture) {
        const QPointF c = box.center();
        const double halfX = rect->width() / perUnit / 2, halfY = rect->height() / perUnit / 2;
        plot->xAxis->setRange(c.x() - halfX, c.x() + halfX);
        plot->yAxis->setRange(c.y() - halfY, c.y() + halfY);
    }
    // A tenth of a point: finer than any font renders, and a layout at the same size reads as
    // unchanged.
    setTextPoints(plot,
                  std::round(std::clamp(points, plotfonts::leastPoints(body), body) * 10) / 10);
    askForRoom(plot, s, narrow ? covered : box);
}

void scaleTextsToPageView(QCustomPlot *plot, double em)
{
    if (!plot || !(em > 0) || !std::isfinite(em)) return;
    PlotScale &s = PlotKeeper::of(plot)->scale;
    s.view = View::Page;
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
    s.view = View::Picture;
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
