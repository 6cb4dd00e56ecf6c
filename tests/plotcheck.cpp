/*
 * Measures QCustomPlot widgets in pixels as laid out and returns one line of text for each thing
 * that looks wrong, or an empty list when nothing does. The chart checks measure axis rects,
 * legends, tick labels and titles: roomFaults gathers several of them for one plot, and
 * stackFaults compares the plots of a stack with each other. The schematic checks set the glyph
 * boxes of shown texts against each other, against the stroke segments and symbols schemgeom
 * finds, and against the segments itemStrokes samples from line, curve and ellipse items. All of
 * them read positions through pixelPosition, coordToPixel and widget geometry, so they see the
 * plot as it was last laid out. LibraryComplaints collects log messages naming a QCP class while
 * one is alive.
 */
#include "plotcheck.h"

#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "schematic/editorgeometry.h"
#include "schematicgeometry.h"

#include <qcustomplot.h>

#include <QFontMetrics>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace plotcheck {

// Only shown graphs and curves on the plot's main axis rect are tested, each against the legend's
// outer box. Each plottable gives at most one line, with its name and the two coordinates of the
// point detail::firstHidden reports. A missing or hidden legend gives an empty list.
QStringList curvesUnderLegend(QCustomPlot *plot)
{
    QStringList hidden;
    const QCPLegend *legend = plot->legend;
    if (!legend || !legend->visible()) return hidden;
    const QRectF box = legend->outerRect();
    for (int i = 0; i < plot->plottableCount(); ++i) {
        QCPAbstractPlottable *p = plot->plottable(i);
        if (!p->visible() || !p->keyAxis() || p->keyAxis()->axisRect() != plot->axisRect())
            continue;
        QPointF where;
        bool found = false;
        if (auto *g = qobject_cast<QCPGraph *>(p))
            found = detail::firstHidden(p, *g->data(), box, &where);
        else if (auto *c = qobject_cast<QCPCurve *>(p))
            found = detail::firstHidden(p, *c->data(), box, &where);
        if (found)
            hidden << QStringLiteral("%1 (%2, %3)").arg(p->name()).arg(where.x()).arg(where.y());
    }
    return hidden;
}

// When the plot's KeptPlot has an in-line title element, that element's text replaces the y axis
// label.
QString shownTitle(QCustomPlot *plot)
{
    const QCPTextElement *line = KeptPlot::of(plot)->valueTitleLine();
    return line ? line->text() : plot->yAxis->label();
}

// A non-null title line pointer converts to true.
bool titleInLine(QCustomPlot *plot)
{
    return KeptPlot::of(plot)->valueTitleLine();
}

// Left and right edges are mapped into `window` so that plots placed in different widgets can be
// compared; mapTo needs `window` to be an ancestor of every plot. Heights need no mapping. A
// spread of one pixel is allowed: left edges at 60, 61 and 63 give "left edges 3 px apart", while
// 60 and 61 give nothing. Mixing value titles along the axis and in a line above is also a fault.
// An empty list gives none.
QStringList stackFaults(const QList<QCustomPlot *> &plots, const QWidget *window)
{
    QStringList faults;
    if (plots.isEmpty()) return faults;
    const auto spread = [&](const QString &what, const std::function<int(QCustomPlot *)> &measure) {
        // least and most start at the first plot's value; the loop measures that plot again, which
        // only lists it.
        int least = measure(plots.first()), most = least;
        QStringList each;
        for (QCustomPlot *plot : plots) {
            const int value = measure(plot);
            least = std::min(least, value);
            most = std::max(most, value);
            each << QStringLiteral("%1 %2").arg(plot->objectName()).arg(value);
        }
        if (most - least > 1)
            faults << QStringLiteral("axis rects' %1 %2 px apart (%3)")
                          .arg(what)
                          .arg(most - least)
                          .arg(each.join(QStringLiteral(", ")));
    };
    const auto inWindow = [window](QCustomPlot *plot, QPoint p) { return plot->mapTo(window, p); };
    spread(QStringLiteral("left edges"),
           [&](QCustomPlot *p) { return inWindow(p, p->axisRect()->topLeft()).x(); });
    spread(QStringLiteral("right edges"),
           [&](QCustomPlot *p) { return inWindow(p, p->axisRect()->topRight()).x(); });
    spread(QStringLiteral("heights"), [](QCustomPlot *p) { return p->axisRect()->height(); });
    QStringList along, inLine;
    for (QCustomPlot *plot : plots)
        (titleInLine(plot) ? inLine : along) << plot->objectName();
    if (!along.isEmpty() && !inLine.isEmpty())
        faults << QStringLiteral(
                      "value titles along the axes of %1 but in a line above those of %2")
                      .arg(along.join(QStringLiteral(", ")), inLine.join(QStringLiteral(", ")));
    return faults;
}

// normalized keeps the width and height positive whichever anchor lies further left or up.
QRectF textBox(const QCPItemText *text)
{
    return QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition()).normalized();
}

QStringList textsCut(QCustomPlot *plot)
{
    QStringList cut;
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (!text || !text->visible() || !text->clipToAxisRect() || text->text().isEmpty())
            continue;
        const QRectF area = text->clipAxisRect()->rect();
        const QRectF box = textBox(text);
        // Half a pixel of rounding either way.
        if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
            cut << QStringLiteral("\"%1\" at (%2, %3)-(%4, %5) in (%6, %7)-(%8, %9)")
                       .arg(text->text().simplified())
                       .arg(box.left())
                       .arg(box.top())
                       .arg(box.right())
                       .arg(box.bottom())
                       .arg(area.left())
                       .arg(area.top())
                       .arg(area.right())
                       .arg(area.bottom());
    }
    return cut;
}

// `awaited` holds the closers still owed, with the most recently opened at the end. "I [A]"
// matches; "P (W]" fails at "]"; "f (Hz" fails with ")" still owed. Text with no brackets, or no
// text at all, matches.
bool bracketsMatch(const QString &text)
{
    QString awaited;
    for (const QChar c : text) {
        if (c == QLatin1Char('['))
            awaited.append(QLatin1Char(']'));
        else if (c == QLatin1Char('('))
            awaited.append(QLatin1Char(')'));
        else if (c == QLatin1Char(']') || c == QLatin1Char(')')) {
            if (awaited.isEmpty() || awaited.back() != c) return false;
            awaited.chop(1);
        }
    }
    return awaited.isEmpty();
}

// Each shown label gets a box along the axis centred on its tick's pixel: its text width on a
// horizontal axis, one line's height on a vertical one. The boxes are sorted by where they start
// and each is compared with the one before. On a horizontal axis, "10" 14 px wide at 100 spans 93
// to 107 and "20" at 120 spans 113 to 127: 6 px apart, which passes. At 110 it would span 103 to
// 117, -4 px, a fault. A hidden axis or hidden labels give nothing.
QStringList tickLabelsRunTogether(QCPAxis *axis)
{
    QStringList crowded;
    if (!axis->visible() || !axis->tickLabels()) return crowded;
    const bool horizontal = axis->orientation() == Qt::Horizontal;
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    const QFontMetrics metrics(axis->tickLabelFont());
    struct Shown
    {
        double from, to;
        QString text;
    };
    QVector<Shown> shown;
    for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
        if (!axis->range().contains(ticks[i]) || labels[i].isEmpty()) continue;
        const double centre = axis->coordToPixel(ticks[i]);
        const double half =
            horizontal ? metrics.horizontalAdvance(labels[i]) / 2.0 : metrics.height() / 2.0;
        shown.append({centre - half, centre + half, labels[i]});
    }
    std::sort(shown.begin(), shown.end(),
              [](const Shown &a, const Shown &b) { return a.from < b.from; });
    // Horizontal labels need a pixel between their boxes; vertical boxes, a line of text high,
    // carry their own room above and below the digits and may share a pixel of rounding.
    const double least = horizontal ? 1 : -1;
    // least -1 lets two vertical boxes overlap by up to one pixel; the 1e-6 keeps rounding of
    // values that exactly meet the limit from counting.
    for (int i = 1; i < shown.size(); ++i) {
        const double apart = shown[i].from - shown[i - 1].to;
        if (apart < least - 1e-6)
            crowded << QStringLiteral("%1 axis \"%2\": tick labels \"%3\" and \"%4\" run together "
                                      "(boxes %5 px apart)")
                           .arg(horizontal ? QStringLiteral("horizontal")
                                           : QStringLiteral("vertical"),
                                axis->label(), shown[i - 1].text, shown[i].text)
                           .arg(apart, 0, 'f', 1);
    }
    return crowded;
}

// Only the bottom axes' labels are tested. The legend's frame is widened by half a digit's width
// on each side and by one pixel above and below. Each label's box starts at the axis rect's bottom
// plus the axis offset and is as high as the outward tick, the label padding and one line of the
// label font together.
QStringList tickLabelsOnLegend(QCustomPlot *plot)
{
    QStringList found;
    const QCPLegend *legend = plot->legend;
    if (!legend || !legend->visible() || !plot->axisRect()) return found;
    for (QCPAxis *axis : plot->axisRect()->axes(QCPAxis::atBottom)) {
        if (!axis->visible() || !axis->tickLabels()) continue;
        const QFontMetricsF metrics(axis->tickLabelFont());
        const double apart = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
        const QRectF frame = QRectF(legend->outerRect()).adjusted(-apart, -1, apart, 1);
        const double top = axis->axisRect()->bottom() + axis->offset();
        const double height = axis->tickLengthOut() + axis->tickLabelPadding() + metrics.height();
        const QVector<double> ticks = axis->tickVector();
        const QVector<QString> labels = axis->tickVectorLabels();
        for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
            if (!axis->range().contains(ticks[i]) || labels[i].isEmpty()) continue;
            const double width = metrics.horizontalAdvance(labels[i]);
            const QRectF box(axis->coordToPixel(ticks[i]) - width / 2, top, width, height);
            if (box.intersects(frame))
                found << QStringLiteral(
                             "tick label \"%1\" at x %2-%3 px touches the legend's frame "
                             "at x %4-%5 px")
                             .arg(labels[i])
                             .arg(box.left(), 0, 'f', 0)
                             .arg(box.right(), 0, 'f', 0)
                             .arg(legend->outerRect().left())
                             .arg(legend->outerRect().right());
        }
    }
    return found;
}

// The y axis title runs along the axis, so its text width is set against the axis rect's height: a
// 320 px title on a 300 px high rect is a fault. A hidden axis or an empty title gives none. Only
// plot->yAxis is tested.
QStringList valueTitleCut(QCustomPlot *plot)
{
    QCPAxis *axis = plot->yAxis;
    if (!axis || !axis->visible() || axis->label().isEmpty()) return {};
    const int length = QFontMetrics(axis->labelFont()).horizontalAdvance(axis->label());
    if (length <= axis->axisRect()->height()) return {};
    return {QStringLiteral("value title \"%1\" %2 px long along a %3 px axis")
                .arg(axis->label())
                .arg(length)
                .arg(axis->axisRect()->height())};
}

// Every axis rect is tested both against `share` of the plot's height and against `least` pixels,
// and can give both faults. With share 0.4, a 120 px rect in a 400 px plot reads "30 % of the
// height, under 40 %". std::max(1, …) keeps a plot of zero height from dividing by zero.
QStringList axisRectTooLow(QCustomPlot *plot, double share, int least)
{
    QStringList faults;
    for (QCPAxisRect *rect : plot->axisRects()) {
        const QString size = QStringLiteral("axis rect %1 x %2 px in a %3 x %4 px plot")
                                 .arg(rect->width())
                                 .arg(rect->height())
                                 .arg(plot->width())
                                 .arg(plot->height());
        if (rect->height() < share * plot->height())
            faults << QStringLiteral("%1: %2 % of the height, under %3 %")
                          .arg(size)
                          .arg(qRound(100.0 * rect->height() / std::max(1, plot->height())))
                          .arg(qRound(100 * share));
        if (rect->height() < least)
            faults << QStringLiteral("%1: under %2 px high").arg(size).arg(least);
    }
    return faults;
}

// True as soon as any axis of any axis rect is shown.
bool hasShownAxes(QCustomPlot *plot)
{
    for (QCPAxisRect *rect : plot->axisRects())
        for (QCPAxis *axis : rect->axes())
            if (axis->visible()) return true;
    return false;
}

// Only the main axis rect is looked at; a plot without one, or with all its axes hidden, gives no
// faults. A 300 px wide rect in a 600 px plot is reported as "(50 %)" when that falls under
// `share`. The legend must lie wholly in the plot's own rect. The captions tested for brackets are
// the shown value title and every shown axis label, so a value title along the axis is tested
// twice.
QStringList roomFaults(QCustomPlot *plot, double share)
{
    QStringList faults;
    QCPAxisRect *rect = plot->axisRect();
    if (!rect) return faults;
    const QList<QCPAxis *> axes = rect->axes();
    if (std::none_of(axes.cbegin(), axes.cend(), [](QCPAxis *a) { return a->visible(); }))
        return faults;
    if (rect->width() < share * plot->width())
        faults << QStringLiteral("axis rect %1 px of a %2 px plot (%3 %)")
                      .arg(rect->width())
                      .arg(plot->width())
                      .arg(qRound(100.0 * rect->width() / std::max(1, plot->width())));
    if (plot->legend && plot->legend->visible() &&
        !plot->rect().contains(plot->legend->outerRect())) {
        const QRect box = plot->legend->outerRect();
        faults << QStringLiteral("legend at (%1, %2)-(%3, %4) leaves the %5 x %6 plot")
                      .arg(box.left())
                      .arg(box.top())
                      .arg(box.right())
                      .arg(box.bottom())
                      .arg(plot->width())
                      .arg(plot->height());
    }
    QStringList titles{shownTitle(plot)};
    for (QCPAxis *axis : axes)
        if (axis->visible()) titles << axis->label();
    for (const QString &title : titles)
        if (!bracketsMatch(title))
            faults << QStringLiteral("caption \"%1\" has unmatched brackets").arg(title);
    for (QCPAxis *axis : axes)
        faults << tickLabelsRunTogether(axis);
    faults << tickLabelsOnLegend(plot);
    faults << valueTitleCut(plot);
    return faults;
}

} // namespace plotcheck

namespace plotcheck {

namespace detail {

// Rounded to whole pixels, as in "(10, 20)-(110, 35)".
QString boxText(const QRectF &r)
{
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(r.left(), 0, 'f', 0)
        .arg(r.top(), 0, 'f', 0)
        .arg(r.right(), 0, 'f', 0)
        .arg(r.bottom(), 0, 'f', 0);
}

// Hidden texts are left out, and so are texts made only of spaces.
QVector<QCPItemText *> shownTexts(QCustomPlot *plot)
{
    QVector<QCPItemText *> texts;
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (text && text->visible() && !text->text().trimmed().isEmpty()) texts << text;
    }
    return texts;
}

QString strokeText(const schemgeom::PixelSegment &s)
{
    return QStringLiteral("from (%1, %2) to (%3, %4)")
        .arg(s.a.x(), 0, 'f', 0)
        .arg(s.a.y(), 0, 'f', 0)
        .arg(s.b.x(), 0, 'f', 0)
        .arg(s.b.y(), 0, 'f', 0);
}

} // namespace detail

} // namespace plotcheck

namespace plotcheck {

// Each shown text's glyph box is widened by a stroke's half pen and tested against that stroke
// segment. A text with a backdrop skips the strokes but is still tested against the texts after
// it. Each pair of texts is tested once, from the earlier one, so an overlap gives one line.
QStringList textsOverDrawing(QCustomPlot *plot)
{
    QStringList found;
    const QVector<QCPItemText *> texts = detail::shownTexts(plot);
    const QVector<schemgeom::PixelSegment> strokes = schemgeom::strokeSegments(plot);
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF box = schemgeom::glyphBox(texts[i]);
        const QString name =
            QStringLiteral("\"%1\" %2").arg(texts[i]->text().simplified(), detail::boxText(box));
        // A text on a backdrop of the plot's own colour covers what runs under it.
        const bool covers = schemgeom::hasBackdrop(texts[i]);
        for (const schemgeom::PixelSegment &s : strokes) {
            if (covers) break;
            const QRectF near = box.adjusted(-s.halfPen, -s.halfPen, s.halfPen, s.halfPen);
            if (schem::segmentMeetsRect(s.a, s.b, near))
                found << QStringLiteral("%1 on the stroke %2").arg(name, detail::strokeText(s));
        }
        for (int k = i + 1; k < texts.size(); ++k)
            if (box.intersects(schemgeom::glyphBox(texts[k])))
                found << QStringLiteral("%1 on \"%2\"").arg(name, texts[k]->text().simplified());
    }
    return found;
}

} // namespace plotcheck

namespace plotcheck {

namespace detail {

QPointF centreOf(const schemgeom::PixelSymbol &symbol)
{
    // The 1e-9 widening keeps even a zero-length segment from being a null rectangle, which united
    // would pass over. Pens are not counted here, unlike in boundsOf.
    QRectF bounds;
    for (const schemgeom::PixelSegment &s : symbol.segments)
        bounds = bounds.united(QRectF(s.a, s.b).normalized().adjusted(0, 0, 1e-9, 1e-9));
    return bounds.center();
}

} // namespace detail

} // namespace plotcheck

namespace plotcheck {

// A text belongs to the symbol nearest its anchor; texts near no symbol are skipped. Two faults
// are looked for. The first is a text standing nearer another symbol of its kind. The second is a
// pair of equal texts naming two different symbols of one shape where both texts cross the
// straight line between those symbols' centres, so neither reads as belonging to its own symbol.
QStringList textsByAnotherSymbol(QCustomPlot *plot)
{
    const QVector<schemgeom::PixelSymbol> symbols = schemgeom::symbolsOf(plot);
    struct Named
    {
        QCPItemText *text;
        int own;
        QRectF box;
    };
    QVector<Named> named;
    QStringList found;
    for (QCPItemText *text : detail::shownTexts(plot)) {
        const int own = schemgeom::nearestSymbol(symbols, text->position->pixelPosition());
        if (own < 0) continue;
        const QRectF box = schemgeom::glyphBox(text);
        if (schemgeom::nearerAnother(symbols, own, box))
            found << QStringLiteral("\"%1\" %2 stands nearer another symbol of its kind")
                         .arg(text->text().simplified(), detail::boxText(box));
        named.append({text, own, box});
    }
    // Counts the kept texts by their exact text. Only a text that occurs exactly twice can form a
    // pair below.
    QHash<QString, int> alike;
    for (const Named &n : named)
        ++alike[n.text->text()];
    for (int i = 0; i < named.size(); ++i) {
        for (int k = i + 1; k < named.size(); ++k) {
            const Named &x = named[i], &y = named[k];
            if (x.text->text() != y.text->text() || alike.value(x.text->text()) != 2 ||
                x.own == y.own || symbols[x.own].shape != symbols[y.own].shape)
                continue;
            const QPointF from = detail::centreOf(symbols[x.own]);
            const QPointF to = detail::centreOf(symbols[y.own]);
            if (schem::segmentMeetsRect(from, to, x.box) &&
                schem::segmentMeetsRect(from, to, y.box))
                found << QStringLiteral("the two \"%1\" %2 and %3 both stand between their symbols")
                             .arg(x.text->text().simplified(), detail::boxText(x.box),
                                  detail::boxText(y.box));
        }
    }
    return found;
}

} // namespace plotcheck

namespace plotcheck {

namespace detail {

// Each segment's box is widened by its half pen, so the bounds cover the ink drawn.
QRectF boundsOf(const QVector<schemgeom::PixelSegment> &segments)
{
    QRectF bounds;
    for (const schemgeom::PixelSegment &s : segments)
        bounds = bounds.united(
            QRectF(s.a, s.b).normalized().adjusted(-s.halfPen, -s.halfPen, s.halfPen, s.halfPen));
    return bounds;
}

// Two segments are the same when their ends lie within 0.01 px of each other by Manhattan
// distance, whichever way round they run.
bool sameSegment(const schemgeom::PixelSegment &x, const schemgeom::PixelSegment &y)
{
    const auto near = [](QPointF p, QPointF q) { return (p - q).manhattanLength() < 0.01; };
    return (near(x.a, y.a) && near(x.b, y.b)) || (near(x.a, y.b) && near(x.b, y.a));
}

} // namespace detail

} // namespace plotcheck

namespace plotcheck {

// Each shown line, curve or ellipse item becomes straight pixel segments, each keeping half its
// pen's width and its item. A line gives one segment. A curve, a cubic Bézier through start,
// startDir, endDir and end, is sampled at 33 points into 32 segments. An ellipse becomes 72
// segments round its bounding box. Other item kinds give none.
QVector<ItemStroke> itemStrokes(QCustomPlot *plot)
{
    QVector<ItemStroke> strokes;
    const auto add = [&](const QVector<QPointF> &points, const QCPAbstractItem *item,
                         const QPen &pen) {
        for (int k = 1; k < points.size(); ++k)
            strokes.append({{points[k - 1], points[k], pen.widthF() / 2}, item});
    };
    for (int i = 0; i < plot->itemCount(); ++i) {
        QCPAbstractItem *item = plot->item(i);
        if (!item->visible()) continue;
        if (auto *line = qobject_cast<QCPItemLine *>(item)) {
            add({line->start->pixelPosition(), line->end->pixelPosition()}, item, line->pen());
        } else if (auto *curve = qobject_cast<QCPItemCurve *>(item)) {
            const QPointF p0 = curve->start->pixelPosition(), p1 = curve->startDir->pixelPosition(),
                          p2 = curve->endDir->pixelPosition(), p3 = curve->end->pixelPosition();
            QVector<QPointF> points;
            for (int s = 0; s <= 32; ++s) {
                const double t = s / 32.0, u = 1 - t;
                points << u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            }
            add(points, item, curve->pen());
        } else if (auto *ellipse = qobject_cast<QCPItemEllipse *>(item)) {
            const QRectF r =
                QRectF(ellipse->topLeft->pixelPosition(), ellipse->bottomRight->pixelPosition())
                    .normalized();
            QVector<QPointF> points;
            for (int s = 0; s <= 72; ++s) {
                // t runs from 0 to 2π in 72 steps of π/36, so the last point closes on the first.
                const double t = s * M_PI / 36;
                points << r.center() +
                              QPointF(r.width() / 2 * std::cos(t), r.height() / 2 * std::sin(t));
            }
            add(points, item, ellipse->pen());
        }
    }
    return strokes;
}

// Each shown text gives at most one line: the first item segment that meets its glyph box, widened
// by that segment's half pen. The item is named by its class.
QStringList textsOnItems(QCustomPlot *plot)
{
    QStringList found;
    const QVector<ItemStroke> strokes = itemStrokes(plot);
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (!text || !text->visible() || text->text().trimmed().isEmpty()) continue;
        const QRectF box = schemgeom::glyphBox(text);
        for (const ItemStroke &stroke : strokes) {
            const schemgeom::PixelSegment &s = stroke.segment;
            const QRectF near = box.adjusted(-s.halfPen, -s.halfPen, s.halfPen, s.halfPen);
            if (schem::segmentMeetsRect(s.a, s.b, near)) {
                found << QStringLiteral("\"%1\" on a %2 at (%3, %4)")
                             .arg(text->text().simplified(),
                                  QLatin1String(stroke.item->metaObject()->className()))
                             .arg(s.a.x(), 0, 'f', 0)
                             .arg(s.a.y(), 0, 'f', 0);
                break;
            }
        }
    }
    return found;
}

// Only texts with a frame pen are tested, against the main axis rect shrunk by the pen width, at
// least one pixel: with a 2 px pen, the box must stay 2 px inside each edge.
QStringList framesCut(QCustomPlot *plot)
{
    QStringList cut;
    const QRectF area = plot->axisRect()->rect();
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (!text || !text->visible() || text->pen().style() == Qt::NoPen) continue;
        const double pen = std::max(1.0, text->pen().widthF());
        const QRectF box =
            QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition()).normalized();
        if (!area.adjusted(pen, pen, -pen, -pen).contains(box))
            cut << QStringLiteral("\"%1\" framed at (%2, %3)-(%4, %5)")
                       .arg(text->text().simplified())
                       .arg(box.left())
                       .arg(box.top())
                       .arg(box.right())
                       .arg(box.bottom());
    }
    return cut;
}

// Gives 1e9 when no text is shown. A font sized in pixels gives pointSizeF -1, which then becomes
// the smallest.
double smallestPoints(QCustomPlot *plot)
{
    double smallest = 1e9;
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *text = qobject_cast<QCPItemText *>(plot->item(i)))
            if (text->visible()) smallest = std::min(smallest, text->font().pointSizeF());
    return smallest;
}

// Each shown text gets three looks. First, each later text on the same line is tested for overlap
// or run-in. Second, schemgeom strokes crossing the text's glyph box, shrunk by half a pixel, are
// counted by kind. Third, item strokes are counted by item class. Each kind crossed gives one line
// with its count and first stroke.
QStringList textsOnOthers(QCustomPlot *plot)
{
    QStringList found;
    const QVector<QCPItemText *> texts = detail::shownTexts(plot);
    const QVector<schemgeom::PixelSegment> strokes = schemgeom::strokeSegments(plot);
    const QVector<schemgeom::PixelSymbol> symbols = schemgeom::symbolsOf(plot);
    const QVector<ItemStroke> items = itemStrokes(plot);
    const auto ofSymbol = [&](const schemgeom::PixelSegment &s, int k) {
        const QVector<schemgeom::PixelSegment> &own = symbols[k].segments;
        return std::any_of(own.cbegin(), own.cend(), [&](const schemgeom::PixelSegment &o) {
            return detail::sameSegment(s, o);
        });
    };
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF box = schemgeom::glyphBox(texts[i]);
        const QString name =
            QStringLiteral("\"%1\" %2").arg(texts[i]->text().simplified(), detail::boxText(box));
        for (int k = i + 1; k < texts.size(); ++k) {
            const QRectF other = schemgeom::glyphBox(texts[k]);
            const double across =
                std::min(box.bottom(), other.bottom()) - std::max(box.top(), other.top());
            // Boxes sharing half a pixel of height or less are on different lines and are not
            // tested here.
            if (across <= 0.5) continue;
            const double gap =
                std::max(box.left(), other.left()) - std::min(box.right(), other.right());
            const QString otherName =
                QStringLiteral("\"%1\" %2")
                    .arg(texts[k]->text().simplified(), detail::boxText(other));
            // Side by side on a line, two texts less than two word spaces apart read as one.
            const double spaces =
                2 * std::max(QFontMetricsF(texts[i]->font()).horizontalAdvance(QLatin1Char(' ')),
                             QFontMetricsF(texts[k]->font()).horizontalAdvance(QLatin1Char(' ')));
            // With 4 px word spaces, spaces is 8: a gap of -2 is a 2 px overlap, a gap of 5 runs
            // into the other text, and 8 or more passes.
            if (gap <= -0.5)
                found << QStringLiteral("%1 overlaps %2 by %3 x %4 px")
                             .arg(name, otherName)
                             .arg(-gap, 0, 'f', 1)
                             .arg(across, 0, 'f', 1);
            else if (gap < spaces)
                found << QStringLiteral("%1 runs into %2: %3 px apart on a line, under two word "
                                        "spaces (%4 px)")
                             .arg(name, otherName)
                             .arg(gap, 0, 'f', 1)
                             .arg(spaces, 0, 'f', 1);
        }
        const int own = schemgeom::nearestSymbol(symbols, texts[i]->position->pixelPosition());
        // inside holds when the glyph box lies within its own symbol's inked bounds, half a pixel
        // given. The text's own strokes crossing it are then the label sitting in its symbol and
        // are not filed.
        const bool inside =
            own >= 0 &&
            detail::boundsOf(symbols[own].segments).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
        // Shrinking the box by half a pixel lets a stroke graze its edge without counting.
        const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
        // What it crosses, by kind: the first stroke met and how many.
        QMap<QString, QPair<int, const schemgeom::PixelSegment *>> crossed;
        for (const schemgeom::PixelSegment &s : strokes) {
            if (!schem::segmentMeetsRect(
                    s.a, s.b, inner.adjusted(-s.halfPen, -s.halfPen, s.halfPen, s.halfPen)))
                continue;
            QString kind;
            // A stroke is sorted into one of four kinds: the text's own symbol (matched by
            // sameSegment), a wire passing wholly across a text with a backdrop (skipped), another
            // symbol, or a wire.
            if (own >= 0 && ofSymbol(s, own)) {
                if (inside) continue;
                kind = QStringLiteral("its own symbol, standing partly outside it,");
            } else if (!s.ofSymbol && schemgeom::hasBackdrop(texts[i]) &&
                       std::min(s.a.x(), s.b.x()) < box.left() &&
                       std::max(s.a.x(), s.b.x()) > box.right()) {
                continue; // a note standing in a line: the line reads as broken about it
            } else {
                kind = s.ofSymbol ? QStringLiteral("another symbol") : QStringLiteral("a wire");
            }
            auto &entry = crossed[kind];
            // The count goes up for every stroke, but the stroke's address is kept only on the
            // first. It stays valid because `strokes` and `items` outlive the loop.
            if (entry.first++ == 0) entry.second = &s;
        }
        // Symbols and wires drawn as line, curve and ellipse items name no part of their own.
        for (const ItemStroke &stroke : items) {
            const schemgeom::PixelSegment &s = stroke.segment;
            if (!schem::segmentMeetsRect(
                    s.a, s.b, inner.adjusted(-s.halfPen, -s.halfPen, s.halfPen, s.halfPen)))
                continue;
            auto &entry = crossed[QStringLiteral("a drawn %1")
                                      .arg(QLatin1String(stroke.item->metaObject()->className()))];
            if (entry.first++ == 0) entry.second = &s;
        }
        // QMap iterates its keys in order, so the lines come sorted by kind.
        for (auto it = crossed.cbegin(); it != crossed.cend(); ++it) {
            found << QStringLiteral("%1 crosses %2 %3 stroke(s), first %4%5")
                         .arg(name, it.key())
                         .arg(it.value().first)
                         .arg(detail::strokeText(*it.value().second),
                              schemgeom::hasBackdrop(texts[i])
                                  ? QStringLiteral(", hidden by its backdrop")
                                  : QString());
        }
    }
    return found;
}

// Pairs of shown texts sharing more than half a pixel of width are tested for their vertical gap.
// A gap from -0.5 px up to just under the taller font's line height makes them read as one block:
// with a 15 px line, a 4 px gap is filed and a 15 px gap is not.
QStringList textsStackedAsOne(QCustomPlot *plot)
{
    QStringList found;
    const QVector<QCPItemText *> texts = detail::shownTexts(plot);
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF box = schemgeom::glyphBox(texts[i]);
        for (int k = i + 1; k < texts.size(); ++k) {
            const QRectF other = schemgeom::glyphBox(texts[k]);
            const double across =
                std::min(box.right(), other.right()) - std::max(box.left(), other.left());
            if (across <= 0.5) continue;
            const double gap =
                std::max(box.top(), other.top()) - std::min(box.bottom(), other.bottom());
            const double line = std::max(QFontMetricsF(texts[i]->font()).height(),
                                         QFontMetricsF(texts[k]->font()).height());
            if (gap > -0.5 && gap < line)
                found << QStringLiteral("\"%1\" %2 and \"%3\" %4 read as one: %5 px apart, under "
                                        "a line (%6 px)")
                             .arg(texts[i]->text().simplified(), detail::boxText(box),
                                  texts[k]->text().simplified(), detail::boxText(other))
                             .arg(gap, 0, 'f', 1)
                             .arg(line, 0, 'f', 1);
        }
    }
    return found;
}

// The heard list and the handler to pass on to are function statics shared by every instance. The
// constructor empties the list, installs hear and keeps what qInstallMessageHandler returns; the
// destructor installs that handler again.
LibraryComplaints::LibraryComplaints()
{
    heard().clear();
    passOn() = qInstallMessageHandler(&LibraryComplaints::hear);
}

LibraryComplaints::~LibraryComplaints()
{
    qInstallMessageHandler(passOn());
}

QStringList LibraryComplaints::all() const
{
    return heard();
}

QStringList &LibraryComplaints::heard()
{
    static QStringList messages;
    return messages;
}

QtMessageHandler &LibraryComplaints::passOn()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Only messages naming a QCP class followed by "::", such as "QCPGraph::addData", are kept,
// whatever their type. Every message is then handed to the handler kept at construction, when
// there is one, so the log still shows it.
void LibraryComplaints::hear(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    static const QRegularExpression library(QStringLiteral("\\bQCP\\w*::"));
    if (library.match(msg).hasMatch()) heard() << msg;
    if (passOn()) passOn()(type, context, msg);
}

QString stopHearing(std::unique_ptr<LibraryComplaints> &complaints)
{
    // The list is read before reset, because reset destroys the collector and puts the earlier
    // handler back. A null pointer, or nothing heard, gives an empty string; otherwise the
    // messages come one to a line.
    const QStringList heard = complaints ? complaints->all() : QStringList();
    complaints.reset();
    return heard.join(QLatin1Char('\n'));
}

} // namespace plotcheck
