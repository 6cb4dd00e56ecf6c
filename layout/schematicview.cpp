#include "layout/schematicview.h"

#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"
#include "layout/screenfit.h"
#include "schematic/editorgeometry.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QPolygonF>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace schem {

namespace {

QFont atPoints(QFont font, double points)
{
    font.setPointSizeF(points);
    return font;
}

double pixelsPerUnit(const PlotScale &s, const QCustomPlot *plot, double points)
{
    const QFontMetricsF metrics(atPoints(plot->font(), points));
    return (s.picture ? metrics.height() : points * plot->logicalDpiY() / 72) / s.textUnits;
}

// Once per drawing and font: a label's new text would else change the room asked, and lay the
// page out and draw it again at each edit. Kept: tst_schematic_large howlandDrawsOncePerEdit.
QRectF coveredPart(const QCustomPlot *plot, PlotScale &s, double body)
{
    QRectF &covered = s.covered[body];
    if (covered.isEmpty()) {
        const double line =
            QFontMetricsF(atPoints(plot->font(), body)).height() / pixelsPerUnit(s, plot, body);
        // Half a line round the drawing, texts a line sideways (the placement moves them).
        covered = drawnBox(plot, line, line / 2).adjusted(-line / 2, -line / 2, line / 2, line / 2);
        if ((covered = covered.intersected(s.given)).isEmpty()) covered = s.given;
    }
    return covered;
}

// The covered part widened about its middle to as much of the page's view as `room` holds.
QRectF narrowedView(const QRectF &page, const QRectF &covered, const QSizeF &room)
{
    QRectF shown(QPointF(), covered.size().expandedTo(room.boundedTo(page.size())));
    shown.moveCenter(covered.center());
    shown.moveLeft(std::clamp(shown.left(), page.left(), page.right() - shown.width()));
    shown.moveTop(std::clamp(shown.top(), page.top(), page.bottom() - shown.height()));
    return shown;
}

// The width a drawing's own scroll area shows, as with its page's scroll bar (else the bar coming
// with a taller drawing would narrow it again); else unbounded.
double sidewaysRoom(const QCustomPlot *plot)
{
    const QWidget *shown = plot->parentWidget();
    const auto *area =
        qobject_cast<const screenfit::BoundedScrollArea *>(shown ? shown->parentWidget() : nullptr);
    if (!area || !area->scrolling() || !plot->isVisible()) return qInf();
    const QAbstractScrollArea *outer = nullptr;
    for (const QWidget *w = area->parentWidget(); w && !outer; w = w->parentWidget())
        outer = qobject_cast<const QAbstractScrollArea *>(w);
    const QWidget *bar = outer ? outer->verticalScrollBar() : nullptr;
    return shown->width() - (bar && !bar->isVisibleTo(outer) ? bar->sizeHint().width() : 0);
}

// Margins on the viewport, as a hidden plot's pending resize left them (tst_p3schematic, 24 pt).
void askForRoom(QCustomPlot *plot, PlotScale &s, const QRectF &box, double body)
{
    double perUnit = pixelsPerUnit(s, plot, plotfonts::schematicRoomPoints(body));
    const QSize margins =
        (plot->viewport().size() - plot->axisRect()->rect().size()).expandedTo(QSize(0, 0));
    // Its texts down to leastPoints (as scaleTexts) before a drawing scrolls: whole where they fit.
    const double least = pixelsPerUnit(s, plot, body) * plotfonts::leastPoints(body) / body;
    if (const double room = sidewaysRoom(plot) - margins.width(); box.width() * perUnit > room)
        perUnit = std::max(room / box.width(), std::min(perUnit, least));
    // No screen asks for more than a million pixels.
    const auto pixels = [](double v) { return int(std::ceil(v >= 0 ? std::min(v, 1e6) : 0.0)); };
    KeptPlot::of(plot)->askRoom(
        QSize(pixels(box.width() * perUnit), pixels(box.height() * perUnit)) + margins);
}

Qt::Alignment givenAlignment(const QCPItemText *text)
{
    const LabelPlace place = KeptPlot::of(text->parentPlot())->placeOf(text);
    return place.placed ? place.given : text->positionAlignment();
}

// Puts a text aligned `a` `d` pixels off its anchor, only away from the side the anchor holds, and
// gives its glyphs' box. By position: the library finds the text under a click by its padded box.
QRectF put(QCPItemText *text, const QPointF &anchor, Qt::Alignment a, QPoint d)
{
    if ((d.x() < 0 && (a & Qt::AlignLeft)) || (d.x() > 0 && (a & Qt::AlignRight))) d.rx() = 0;
    if ((d.y() < 0 && (a & Qt::AlignTop)) || (d.y() > 0 && (a & Qt::AlignBottom))) d.ry() = 0;
    text->setPositionAlignment(a);
    text->position->setCoords(anchor);
    const QRectF box = glyphBox(text).translated(d);
    // A hair past: back from plot units, a rounding error short would be drawn a pixel short.
    if (!d.isNull())
        text->position->setPixelPosition(text->position->pixelPosition() + d + QPointF(1e-6, 1e-6));
    KeptPlot::of(text->parentPlot())->keepPlace(text).moved =
        QLineF(anchor, text->position->coords());
    return box;
}

} // namespace

void scaleTexts(QCustomPlot *plot, PlotScale &s, bool hidden)
{
    if (!(s.textUnits > 0)) return;
    const QCPAxisRect *rect = plot->axisRect();
    const double fontPoints = plot->font().pointSizeF();
    const double body = fontPoints > 0 ? fontPoints : plotfonts::kFormBodyPoints;
    // Neither the user (a drag, a zoom) nor the page moved the view since it was set or narrowed.
    const QCPRange xRange = plot->xAxis->range(), yRange = plot->yAxis->range();
    const QRectF now(xRange.lower, yRange.lower, xRange.size(), yRange.size());
    const bool atPage = !s.picture && (now == s.given || now == s.shown);
    const QRectF room = atPage ? coveredPart(plot, s, body) : s.picture ? s.given : now;
    if (room.isEmpty()) return;
    if (hidden && !s.picture) return askForRoom(plot, s, room, body);
    if (rect->width() < 2 || rect->height() < 2) return;
    const double atBody = pixelsPerUnit(s, plot, body);
    // At the scale its room holds the part covered, up to the body's (below 14 pt, the room's).
    const double fit = std::min({pixelsPerUnit(s, plot,
                                               body < plotfonts::kUnscrolledBodyPoints
                                                   ? plotfonts::schematicRoomPoints(body)
                                                   : body),
                                 rect->width() / room.width(), rect->height() / room.height()});
    s.shown = atPage ? narrowedView(s.given, room, QSizeF(rect->size()) / fit) : QRectF();
    const QRectF box = atPage ? s.shown : room;
    if (atPage) {
        plot->xAxis->setRange(box.left(), box.right());
        plot->yAxis->setRange(box.top(), box.bottom());
    }
    // A drawing stretched one way gives its texts room that way: they follow the other.
    const double perUnit = std::min(rect->width() / box.width(), rect->height() / box.height());
    if (!(perUnit > 0) || !std::isfinite(perUnit)) return;
    if (s.picture) {
        plot->xAxis->setRange(box.center().x(), rect->width() / perUnit, Qt::AlignCenter);
        plot->yAxis->setRange(box.center().y(), rect->height() / perUnit, Qt::AlignCenter);
    }
    // A tenth of a point, finer than any font renders: a same-size layout reads as unchanged.
    const double points = std::round(plotfonts::fitPoints(body, perUnit, atBody) * 10) / 10;
    for (QCPItemText *text : plot->findChildren<QCPItemText *>()) {
        if (text->position->type() != QCPItemPosition::ptPlotCoords) continue;
        text->setFont(atPoints(text->font(), points));
        text->setSelectedFont(atPoints(text->selectedFont(), points));
    }
    askForRoom(plot, s, room, body);
}

void scaleTextsToPageView(QCustomPlot *plot, double em)
{
    PlotScale &s = KeptPlot::of(plot)->scale();
    s.picture = false;
    s.textUnits = em;
}

void setPageView(QCustomPlot *plot, const QCPRange &x, const QCPRange &y)
{
    PlotScale &s = KeptPlot::of(plot)->scale();
    s.given = QRectF(x.lower, y.lower, x.size(), y.size());
    s.shown = QRectF();
    s.covered.clear();
    plot->xAxis->setRange(x);
    plot->yAxis->setRange(y);
}

void fitViewToPicture(QCustomPlot *plot, const QRectF &drawing, double lineUnits)
{
    PlotScale &s = KeptPlot::of(plot)->scale();
    s.picture = true;
    s.given = drawing;
    s.textUnits = lineUnits;
}

QRectF textBoxInUnits(const QCPItemText *text, double lineUnits)
{
    const QFontMetricsF metrics(text->parentPlot()->font());
    // Up to 14 pt, texts drawn smaller round glyphs up to whole pixels, a little wider for their
    // height (kept: else 246 of 572 grabs move); above, at the body's size, as wide as measured.
    const bool atBody = text->parentPlot()->font().pointSizeF() > plotfonts::kUnscrolledBodyPoints;
    const double perPixel = lineUnits / metrics.height() * (atBody ? 1 : 1.1);
    const QRectF r =
        metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), int(text->textAlignment()), text->text());
    const double w = r.width() * perPixel, h = r.height() * perPixel;
    const QPointF at = anchorOf(text) + KeptPlot::of(text->parentPlot())->placeOf(text).offset;
    const Qt::Alignment a = givenAlignment(text);
    const double x0 = at.x() - ((a & Qt::AlignLeft) ? 0 : (a & Qt::AlignRight) ? w : w / 2);
    const double y0 = at.y() - ((a & Qt::AlignTop) ? h : (a & Qt::AlignBottom) ? 0 : h / 2);
    return QRectF(x0, y0, w, h);
}

QRectF drawnBox(const QCustomPlot *plot, double lineUnits, double aside)
{
    QPolygonF corners; // QRectF's union leaves out a point: a rectangle of no size
    for (const QCPGraph *graph : plot->findChildren<QCPGraph *>())
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            corners << QPointF(it->key, it->value);
    for (const QCPItemText *text : plot->findChildren<QCPItemText *>()) {
        if (!text->visible() || text->position->type() != QCPItemPosition::ptPlotCoords) continue;
        const QRectF r = textBoxInUnits(text, lineUnits).adjusted(-aside, 0, aside, 0);
        corners << r.topLeft() << r.bottomRight();
    }
    return corners.boundingRect();
}

QRectF glyphBox(const QCPItemText *text)
{
    const QRectF box(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition());
    return box.normalized().marginsRemoved(QMarginsF(text->padding()));
}

QPointF anchorOf(const QCPItemText *text)
{
    // Not there now: placed anew.
    const QLineF moved = KeptPlot::of(text->parentPlot())->placeOf(text).moved;
    return moved.p2() == text->position->coords() ? moved.p1() : text->position->coords();
}

void setLabelOffset(QCPItemText *text, const QPointF &offset)
{
    KeptPlot::of(text->parentPlot())->keepPlace(text).offset = offset;
}

void keepLabelsClear(QCustomPlot *plot)
{
    KeptPlot::of(plot)->labels().kept = true;
}

void placeLabelsClear(QCustomPlot *plot, LabelMemory &memory)
{
    // The part in view: what its own scroll area shows of it scrolled to its start, a function of
    // the layout. Where that area or the page is scrolled to changes with no drawing, and labels
    // placed twice would stand apart (tst_schematic_large labelsPlacedAgainStandStill). Placed
    // again as the area's bar comes or goes, else for the view before (there too,
    // labelsWholeWhereTheDrawingFirstShows).
    const QWidget *port = plot->parentWidget();
    const auto *own = qobject_cast<QAbstractScrollArea *>(port ? port->parentWidget() : nullptr);
    const auto inView = [=] {
        return own ? std::min(port->width(), plot->width()) : plot->width();
    };
    if (own && !std::exchange(memory.watching, true))
        QObject::connect(own->horizontalScrollBar(), &QScrollBar::rangeChanged, plot, [=, &memory] {
            if (plot->isVisible() && inView() != memory.seen) KeptPlot::of(plot)->replot();
        });
    QVector<std::pair<QLineF, double>> strokes; // in pixels, with half the pen's width
    for (const QCPGraph *graph : plot->findChildren<QCPGraph *>()) {
        if (!graph->visible() || graph->pen().style() == Qt::NoPen) continue;
        const auto pixel = [graph](auto it) { return graph->coordsToPixels(it->key, it->value); };
        for (int k = 1; k < graph->dataCount(); ++k)
            strokes.append({QLineF(pixel(graph->data()->at(k - 1)), pixel(graph->data()->at(k))),
                            graph->pen().widthF() / 2});
    }
    // Shifts reach two lines, not a text's width: left, centred and right, centred on the line.
    // Kept: centred alone, reaching wider, puts "V at Load" beside R_D (example 84 at 24 pt).
    const Qt::Alignment alignments[] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignVCenter};
    const QRectF area = plot->axisRect()->rect();
    // A text cut by the edge of a sideways-scrolled view reads as another word ("C_LOAI").
    const double seen = memory.seen = inView();
    QVector<QRectF> placed;
    for (QCPItemText *text : plot->findChildren<QCPItemText *>()) {
        if (!text->visible() || text->text().trimmed().isEmpty()) continue;
        // A note on a backdrop hides what runs under it, by design.
        if (text->brush().style() != Qt::NoBrush) {
            placed << glyphBox(text);
            continue;
        }
        LabelPlace &place = KeptPlot::of(plot)->keepPlace(text);
        if (!std::exchange(place.placed, true)) place.given = text->positionAlignment();
        const Qt::Alignment given = place.given;
        // The page's offset in pixels; zoomed far in, it would pass any view: bounded, an int.
        const QPointF anchor = anchorOf(text), by = place.offset;
        const auto along = [](const QCPAxis *axis, double from, double by) {
            return std::clamp(axis->coordToPixel(from + by) - axis->coordToPixel(from), -1e4, 1e4);
        };
        const QPoint offset = roundedPixel(QPointF(along(plot->xAxis, anchor.x(), by.x()),
                                                   along(plot->yAxis, anchor.y(), by.y())));
        const QFontMetricsF metrics(text->font());
        // Side by side on a line, two texts closer than two word spaces read as one.
        const double apart = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
        const auto clear = [&](const QRectF &box) {
            const QRectF wide = box.adjusted(-apart, 0, apart, 0);
            return area.contains(box) && !(box.left() < seen && seen < box.right()) &&
                   std::none_of(placed.cbegin(), placed.cend(),
                                [&](const QRectF &o) { return wide.intersects(o); }) &&
                   std::none_of(strokes.cbegin(), strokes.cend(), [&](const auto &stroke) {
                       const auto &[line, half] = stroke;
                       return segmentMeetsRect(line.p1(), line.p2(),
                                               box.adjusted(-half, -half, half, half));
                   });
        };
        // The page's place if clear, else the nearest clear within two lines (farther: another's).
        const QRectF atGiven = put(text, anchor, given, offset);
        double nearest = clear(atGiven) ? 0 : qInf();
        std::pair<Qt::Alignment, QPoint> nearestPlace{given, offset};
        const int step = std::max(2, int(metrics.height() / 4));
        const int reach = int(std::ceil(2 * metrics.height()));
        for (Qt::Alignment a : alignments) {
            if (nearest == 0) break; // the page's place is clear
            const QRectF box = put(text, anchor, a, QPoint());
            for (int dx = -reach; dx <= reach; dx += step) {
                const int x = offset.x() + dx; // put moves it only away from its anchored side
                if ((x < 0 && (a & Qt::AlignLeft)) || (x > 0 && (a & Qt::AlignRight))) continue;
                for (int dy = -reach; dy <= reach; dy += step) {
                    const QPoint shift(x, offset.y() + dy);
                    const QRectF there = box.translated(shift);
                    const double distance = QLineF(atGiven.center(), there.center()).length();
                    if (distance < nearest && clear(there)) {
                        nearest = distance;
                        nearestPlace = {a, shift};
                    }
                }
            }
        }
        placed << put(text, anchor, nearestPlace.first, nearestPlace.second);
    }
}

} // namespace schem
