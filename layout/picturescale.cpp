#include "layout/picturescale.h"

#include "layout/labelplacement.h"
#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"

#include <qcustomplot.h>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace schem {

using plotview::PlotKeeper;
using View = PlotScale::View;

namespace {

// The body size the plot's texts are drawn over: its own font's.
double bodyOf(const QCustomPlot *plot)
{
    const double points = plot->font().pointSizeF();
    return points > 0 ? points : plotfonts::kFormBodyPoints;
}

// A line of text in `font` at `points`, in pixels.
double lineHeight(QFont font, double points)
{
    font.setPointSizeF(points);
    return QFontMetricsF(font).height();
}

// The pixels a text at `points` takes in the height its plot units are counted in.
double textPixels(const PlotScale &s, const QCustomPlot *plot, double points)
{
    if (s.view == View::Picture) return lineHeight(plot->font(), points);
    const double dpi = plot->logicalDpiY() > 0 ? plot->logicalDpiY() : 96;
    return points * dpi / 72;
}

// The ranges a plot shows, as a box in plot units.
QRectF rangeBox(const QCustomPlot *plot)
{
    const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
    return QRectF(x.lower, y.lower, x.size(), y.size());
}

// The box, in plot units, whose fit in the axis rect sets the scale.
QRectF scaledBox(const PlotScale &s, const QCustomPlot *plot)
{
    return s.view == View::Picture ? s.picture : rangeBox(plot);
}

// The pixels a plot unit takes with the texts at the body's size.
double bodyPerUnit(const PlotScale &s, const QCustomPlot *plot)
{
    return textPixels(s, plot, bodyOf(plot)) / s.textUnits;
}

// Whether the plot shows the view its page set, or the part of it last shown: neither the user
// (a drag, a zoom) nor the page has moved it since.
bool showsPageView(const QCustomPlot *plot, const PlotScale &s)
{
    if (s.view != View::Page || s.page.isEmpty()) return false;
    const QRectF now = rangeBox(plot);
    return now == s.page || (!s.shown.isEmpty() && now == s.shown);
}

// Whether a page's view is narrowed to its drawing: at a size whose texts take their own room.
bool narrowsAt(const QCustomPlot *plot)
{
    const double body = bodyOf(plot);
    return plotfonts::schematicRoomPoints(body) >= body;
}

// The part of the page's view the drawing covers, with a line of room about it, its texts at the
// body's size. Taken once for a drawing at a font: a label's new text then leaves the room asked
// as it was, which would else lay the page out and draw it again at each edit.
QRectF coveredPart(const QCustomPlot *plot, PlotScale &s)
{
    const double body = bodyOf(plot);
    if (s.covered.isEmpty() || s.coveredBody != body) {
        const double line = lineHeight(plot->font(), body) / bodyPerUnit(s, plot);
        const QRectF covered =
            drawnBox(plot, line).adjusted(-line, -line, line, line).intersected(s.page);
        s.covered = covered.isEmpty() ? s.page : covered;
        s.coveredBody = body;
    }
    return s.covered;
}

// The view a plot with `room` plot units across and up shows of the page's: per axis, the part
// the drawing covers, widened about its middle to as much of the page's view as the room holds.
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

// The room that holds the drawing with its texts at plotfonts::schematicRoomPoints, with what the
// plot shows about its axis rect (a title) in the layout just made: the viewport's, which a hidden
// plot's pending resize has not yet changed. A plot smaller than that is resized: not while it
// draws, which would leave this drawing at the old size.
void askForRoom(QCustomPlot *plot, PlotScale &s, const QRectF &box)
{
    const double perUnit =
        textPixels(s, plot, plotfonts::schematicRoomPoints(bodyOf(plot))) / s.textUnits;
    // Bounded before it becomes pixels: no screen asks for more than a million of them.
    const auto pixels = [](double v) { return int(std::ceil(v >= 0 ? std::min(v, 1e6) : 0.0)); };
    const QSize need =
        QSize(pixels(box.width() * perUnit), pixels(box.height() * perUnit)) +
        (plot->viewport().size() - plot->axisRect()->rect().size()).expandedTo(QSize(0, 0));
    // A later ask that comes before a resize is made holds: the resize takes the last need.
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

void scaleTexts(QCustomPlot *plot, PlotScale &s)
{
    QCPAxisRect *rect = plot->axisRect();
    if (s.view == View::None || !rect || rect->width() < 2 || rect->height() < 2) return;
    if (!(s.textUnits > 0) || !std::isfinite(s.textUnits)) return;
    const bool atPage = showsPageView(plot, s);
    const bool narrow = atPage && narrowsAt(plot);
    const QRectF covered = narrow ? coveredPart(plot, s) : QRectF();
    if (atPage) {
        // A smaller text size gives the page's whole view back.
        s.shown = narrow
                      ? narrowedView(s.page, covered, QSizeF(rect->size()) / bodyPerUnit(s, plot))
                      : QRectF();
        const QRectF view = narrow ? s.shown : s.page;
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
    // A tenth of a point is finer than any font renders, and keeps a layout at the same size
    // from reading as changed.
    setTextPoints(plot,
                  std::round(std::clamp(points, plotfonts::leastPoints(body), body) * 10) / 10);
    askForRoom(plot, s, narrow ? covered : box);
}

void keepRoomForTexts(QCustomPlot *plot, PlotScale &scale)
{
    if (scale.view == View::None || !(scale.textUnits > 0) || !std::isfinite(scale.textUnits))
        return;
    const QRectF box = !showsPageView(plot, scale) ? scaledBox(scale, plot)
                       : narrowsAt(plot)           ? coveredPart(plot, scale)
                                                   : scale.page;
    if (!box.isEmpty() && plot->axisRect()) askForRoom(plot, scale, box);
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
    s.page = QRectF(x.lower, y.lower, x.size(), y.size());
    s.shown = s.covered = QRectF();
    plot->xAxis->setRange(x);
    plot->yAxis->setRange(y);
}

void fitViewToPicture(QCustomPlot *plot, const QRectF &drawing, double lineUnits)
{
    if (!plot || drawing.isEmpty() || !(lineUnits > 0) || !std::isfinite(lineUnits)) return;
    PlotScale &s = PlotKeeper::of(plot)->scale;
    s.view = View::Picture;
    s.picture = drawing;
    s.textUnits = lineUnits;
}

QRectF textBoxInUnits(const QCPItemText *text, double lineUnits)
{
    const QFontMetricsF metrics(text->parentPlot()->font());
    // Small sizes round glyphs up to whole pixels: a text at 7 pt is a little wider, for its
    // height, than at the plot's own size.
    const double perPixel = metrics.height() > 0 ? lineUnits / metrics.height() * 1.1 : 0;
    const QRectF r =
        metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), int(text->textAlignment()), text->text());
    const double w = r.width() * perPixel, h = r.height() * perPixel;
    // Where the page put it: the placement's first choice, not the place it found last.
    const QPointF at = text->position->coords() + givenOffset(text);
    const Qt::Alignment a = givenAlignment(text);
    const double x0 = at.x() - ((a & Qt::AlignLeft) ? 0 : (a & Qt::AlignRight) ? w : w / 2);
    const double y0 = at.y() - ((a & Qt::AlignTop) ? h : (a & Qt::AlignBottom) ? 0 : h / 2);
    return QRectF(x0, y0, w, h);
}

QRectF drawnBox(const QCustomPlot *plot, double lineUnits)
{
    if (!plot) return QRectF();
    // QRectF's union leaves out a rectangle of no size: a point is one.
    double left = qInf(), right = -qInf(), bottom = qInf(), top = -qInf();
    const auto add = [&](double x0, double y0, double x1, double y1) {
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
            return;
        left = std::min(left, x0);
        right = std::max(right, x1);
        bottom = std::min(bottom, y0);
        top = std::max(top, y1);
    };
    for (int g = 0; g < plot->graphCount(); ++g) {
        const QCPGraph *graph = plot->graph(g);
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            add(it->key, it->value, it->key, it->value);
    }
    for (int i = 0; i < plot->itemCount(); ++i) {
        const auto *text = qobject_cast<const QCPItemText *>(plot->item(i));
        if (!text || !text->visible() || text->position->type() != QCPItemPosition::ptPlotCoords)
            continue;
        const QRectF r = textBoxInUnits(text, lineUnits);
        add(r.left(), r.top(), r.right(), r.bottom());
    }
    return left <= right && bottom <= top ? QRectF(left, bottom, right - left, top - bottom)
                                          : QRectF();
}

} // namespace schem
