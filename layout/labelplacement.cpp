#include "layout/labelplacement.h"

#include "layout/plotkeeper.h"
#include "schematic/editorgeometry.h"

#include <qcustomplot.h>

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace schem {

namespace {

// On the text itself: a text drawn anew starts from its own page's choice.
constexpr char kGivenAlignment[] = "schemGivenAlignment";
constexpr char kOffset[] = "schemLabelOffset";

QPoint offsetInPixels(const QCPItemText *text)
{
    const QPointF offset = givenOffset(text);
    if (offset.isNull()) return {};
    const QPointF at = text->position->coords();
    // Zoomed far in, an offset would pass any view: bounded, its padding holds it as an int.
    const auto along = [](const QCPAxis *axis, double from, double by) {
        return std::clamp(axis->coordToPixel(from + by) - axis->coordToPixel(from), -1e4, 1e4);
    };
    return roundedPixel(QPointF(along(text->position->keyAxis(), at.x(), offset.x()),
                                along(text->position->valueAxis(), at.y(), offset.y())));
}

// The padding that moves the glyphs of a text aligned `a` by `d`: padding grows the box away from
// the edge its anchor holds, a centred one by half each way.
QMargins paddingFor(Qt::Alignment a, QPoint d)
{
    const int h = (a & Qt::AlignHCenter) ? 2 : 1, v = (a & Qt::AlignVCenter) ? 2 : 1;
    return QMargins(d.x() > 0 && !(a & Qt::AlignRight) ? h * d.x() : 0,
                    d.y() > 0 && !(a & Qt::AlignBottom) ? v * d.y() : 0,
                    d.x() < 0 && !(a & Qt::AlignLeft) ? -h * d.x() : 0,
                    d.y() < 0 && !(a & Qt::AlignTop) ? -v * d.y() : 0);
}

void put(QCPItemText *text, Qt::Alignment a, QPoint shift)
{
    text->setPositionAlignment(a);
    text->setPadding(paddingFor(a, shift));
}

// The part in view changes after the drawing when a scroll bar comes or goes, or the page is
// fitted about a drawing already of its size: then the labels are placed again.
void watchTheView(QCustomPlot *plot, LabelMemory &memory)
{
    const auto again = [plot] {
        QTimer::singleShot(0, plot, [plot] {
            const QRect seen = plot->visibleRegion().boundingRect(),
                        was = plotview::PlotKeeper::of(plot)->labels.seen;
            if (plot->isVisible() && (seen.left() != was.left() || seen.right() != was.right()))
                plot->replot();
        });
    };
    for (QWidget *w = plot->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            QObject::connect(area->horizontalScrollBar(), &QScrollBar::rangeChanged, plot, again);
    memory.watching = true;
}

} // namespace

QRectF glyphBox(const QCPItemText *text)
{
    const QMargins pad = text->padding();
    return QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition())
        .normalized()
        .adjusted(pad.left(), pad.top(), -pad.right(), -pad.bottom());
}

Qt::Alignment givenAlignment(const QCPItemText *text)
{
    const QVariant given = text->property(kGivenAlignment);
    return given.isValid() ? Qt::Alignment(given.toInt()) : text->positionAlignment();
}

QPointF givenOffset(const QCPItemText *text)
{
    return text->property(kOffset).toPointF();
}

void setLabelOffset(QCPItemText *text, const QPointF &offset)
{
    if (text) text->setProperty(kOffset, offset);
}

void placeLabelsClear(QCustomPlot *plot, LabelMemory &memory)
{
    if (!memory.watching) watchTheView(plot, memory);
    struct Stroke
    {
        QPointF a, b;
        double halfPen;
    };
    QVector<Stroke> strokes;
    for (int g = 0; g < plot->graphCount(); ++g) {
        const QCPGraph *graph = plot->graph(g);
        if (!graph->visible() || graph->pen().style() == Qt::NoPen) continue;
        const auto data = graph->data();
        for (auto it = data->constBegin(); it != data->constEnd() && it + 1 != data->constEnd();
             ++it)
            strokes.append({graph->coordsToPixels(it->key, it->value),
                            graph->coordsToPixels((it + 1)->key, (it + 1)->value),
                            graph->pen().widthF() / 2});
    }
    // Shifts reach two lines up and down, not a text's width: left, centred and right. Each
    // centred on its line, so padding moves it up or down alike.
    static const std::array<Qt::Alignment, 3> alignments = {
        Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter};
    const QRectF area = plot->axisRect()->rect();
    // A text cut by the edge of a sideways-scrolled view reads as another word ("C_LOAI").
    memory.seen = plot->visibleRegion().boundingRect();
    const QRectF seen = memory.seen;
    const auto cut = [&seen](const QRectF &box) {
        return !seen.isEmpty() && ((box.left() < seen.left() && seen.left() < box.right()) ||
                                   (box.left() < seen.right() && seen.right() < box.right()));
    };
    QVector<QRectF> placed;
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (!text || !text->visible() || text->text().trimmed().isEmpty()) continue;
        // A note on a backdrop hides what runs under it, by design.
        if (text->brush().style() != Qt::NoBrush) {
            placed << glyphBox(text);
            continue;
        }
        const Qt::Alignment given = givenAlignment(text);
        text->setProperty(kGivenAlignment, int(given));
        const QPoint offset = offsetInPixels(text);
        const QFontMetricsF metrics(text->font());
        // Side by side on a line, two texts closer than two word spaces read as one.
        const double apart = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
        const auto clear = [&](const QRectF &box) {
            const QRectF wide = box.adjusted(-apart, 0, apart, 0);
            return area.contains(box) && !cut(box) &&
                   std::none_of(placed.cbegin(), placed.cend(),
                                [&](const QRectF &o) { return wide.intersects(o); }) &&
                   std::none_of(strokes.cbegin(), strokes.cend(), [&](const Stroke &s) {
                       return segmentMeetsRect(
                           s.a, s.b, box.adjusted(-s.halfPen, -s.halfPen, s.halfPen, s.halfPen));
                   });
        };
        put(text, given, offset);
        if (!clear(glyphBox(text))) {
            // The nearest clear place, two lines off at most: farther, a value names another part.
            const int step = std::max(2, int(metrics.height() / 4));
            const int reach = int(std::ceil(2 * metrics.height()));
            const QPointF from = glyphBox(text).center();
            double nearest = qInf();
            Qt::Alignment alignment = given;
            QPoint moved = offset;
            for (Qt::Alignment a : alignments) {
                put(text, a, QPoint());
                const QRectF box = glyphBox(text);
                for (int dx = -reach; dx <= reach; dx += step) {
                    const int x = offset.x() + dx;
                    // Padding moves a text only away from the side its anchor holds.
                    if ((x < 0 && (a & Qt::AlignLeft)) || (x > 0 && (a & Qt::AlignRight))) continue;
                    for (int dy = -reach; dy <= reach; dy += step) {
                        const QPoint shift(x, offset.y() + dy);
                        const QRectF there = box.translated(shift);
                        const double distance = QLineF(from, there.center()).length();
                        if (distance < nearest && clear(there)) {
                            nearest = distance;
                            alignment = a;
                            moved = shift;
                        }
                    }
                }
            }
            put(text, alignment, moved);
        }
        placed << glyphBox(text);
    }
}

void keepLabelsClear(QCustomPlot *plot)
{
    if (plot) plotview::PlotKeeper::of(plot)->labels.kept = true;
}

} // namespace schem
