#include "layout/labelplacement.h"

#include "layout/labelplacement_detail.h"

#include "layout/plotkeeper.h"
#include "schematic/editorgeometry.h"
#include "schematic/schematicstroke.h"

#include <qcustomplot.h>

#include <QDataStream>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace schem {

using plotview::PlotKeeper;

namespace {

using Given = LabelMemory::Given;
using Placement = LabelMemory::Placement;

// The record of a text, made afresh where there is none or where the one found was about a text
// since deleted whose address the new one has.
Given &givenOf(LabelMemory &memory, QCPItemText *text)
{
    Given &place = memory.given[text];
    if (place.text != text) {
        place = Given();
        place.text = text;
    }
    return place;
}

// Drops the records of texts deleted since: a page draws its labels anew at each refresh.
void dropStale(LabelMemory &memory)
{
    for (auto it = memory.given.begin(); it != memory.given.end();)
        it = it->second.text ? std::next(it) : memory.given.erase(it);
}

// The colour the plot paints under its drawing: QCustomPlot keeps its own background brush to
// itself; no page changes it from white, and an axis rect that paints one shows it there.
QColor plotBackground(const QCustomPlot *plot)
{
    const QBrush rectBrush = plot->axisRect() ? plot->axisRect()->backgroundBrush() : QBrush();
    return rectBrush.style() == Qt::SolidPattern ? rectBrush.color() : QColor(Qt::white);
}

// The room an opaque label keeps about its glyphs, in pixels.
constexpr int kBackdropMargin = 2;

} // namespace

namespace detail {

// Appends the segments of a graph, in pixels, to `segments`.
static void appendSegments(QVector<PixelSegment> &segments, const QCPGraph *graph, bool ofSymbol)
{
    const double half = graph->pen().widthF() / 2;
    const auto data = graph->data();
    for (auto it = data->constBegin(); it != data->constEnd() && it + 1 != data->constEnd(); ++it)
        segments.append({graph->coordsToPixels(it->key, it->value),
                         graph->coordsToPixels((it + 1)->key, (it + 1)->value), half, ofSymbol});
}

QVector<PixelSegment> strokeSegments(QCustomPlot *plot)
{
    // Segments per figure: a symbol has more than one.
    QHash<int, int> figureSegments;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        const int number = graph->property(kFigureNumber).toInt();
        if (number != 0) figureSegments[number] += std::max(0, graph->dataCount() - 1);
    }
    QVector<PixelSegment> segments;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        if (!graph->visible() || graph->pen().style() == Qt::NoPen) continue;
        if (!graph->keyAxis() || !graph->valueAxis()) continue;
        appendSegments(segments, graph,
                       figureSegments.value(graph->property(kFigureNumber).toInt()) > 1);
    }
    return segments;
}

QRectF glyphBox(const QCPItemText *text)
{
    const QMargins pad = text->padding();
    return QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition())
        .normalized()
        .adjusted(pad.left(), pad.top(), -pad.right(), -pad.bottom());
}

QVector<PixelSymbol> symbolsOf(QCustomPlot *plot)
{
    QMap<int, PixelSymbol> byNumber;
    QMap<int, QPointF> origins;
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        const int number = graph->property(kFigureNumber).toInt();
        if (number == 0 || !graph->visible() || !graph->keyAxis() || !graph->valueAxis()) continue;
        PixelSymbol &symbol = byNumber[number];
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
            if (!origins.contains(number)) origins.insert(number, QPointF(it->key, it->value));
            const QPointF origin = origins.value(number);
            symbol.shape += QStringLiteral("%1,%2 ")
                                .arg(std::lround(it->key - origin.x()))
                                .arg(std::lround(it->value - origin.y()));
        }
        appendSegments(symbol.segments, graph, false);
        symbol.shape += QLatin1Char('|');
    }
    QVector<PixelSymbol> symbols;
    for (const PixelSymbol &symbol : byNumber)
        if (symbol.segments.size() > 1) symbols << symbol;
    return symbols;
}

double distanceToSegments(const QRectF &box, const QVector<PixelSegment> &segments)
{
    auto toBox = [&box](const QPointF &p) {
        const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
        const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
        return std::hypot(dx, dy);
    };
    double d = std::numeric_limits<double>::infinity();
    for (const PixelSegment &s : segments) {
        if (segmentMeetsRect(s.a, s.b, box)) return 0;
        d = std::min({d, toBox(s.a), toBox(s.b)});
        for (const QPointF &c :
             {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            d = std::min(d, distanceToSegment(c, s.a, s.b));
    }
    return d;
}

int nearestSymbol(const QVector<PixelSymbol> &symbols, const QPointF &p)
{
    int nearest = -1;
    double least = std::numeric_limits<double>::infinity();
    for (int k = 0; k < symbols.size(); ++k) {
        const double d = distanceToSegments(QRectF(p, p), symbols[k].segments);
        if (d < least) {
            least = d;
            nearest = k;
        }
    }
    return nearest;
}

bool nearerAnother(const QVector<PixelSymbol> &symbols, int own, const QRectF &box)
{
    if (own < 0) return false;
    const double toOwn = distanceToSegments(box, symbols[own].segments);
    for (int k = 0; k < symbols.size(); ++k)
        if (k != own && symbols[k].shape == symbols[own].shape &&
            distanceToSegments(box, symbols[k].segments) < toOwn)
            return true;
    return false;
}

bool hasBackdrop(const QCPItemText *text)
{
    const Given *place = givenPlace(text);
    return place && place->backdrop && text->brush().style() == Qt::SolidPattern &&
           text->brush().color() == plotBackground(text->parentPlot());
}

} // namespace detail

using namespace detail;

const LabelMemory::Given *givenPlace(const QCPItemText *text)
{
    const PlotKeeper *keeper = PlotKeeper::find(text->parentPlot());
    if (!keeper) return nullptr;
    const auto it = keeper->labels.given.find(text);
    return it != keeper->labels.given.end() && it->second.text == text ? &it->second : nullptr;
}

void setLabelOffset(QCPItemText *text, const QPointF &offset)
{
    if (text) givenOf(PlotKeeper::of(text->parentPlot())->labels, text).offset = offset;
}

namespace {

// What is wrong with a place, worst first: a backdrop hides a stroke, but not another text, nor
// the edge of the plot; a label nearer another part of its kind names that part; a symbol hidden
// under a backdrop is missed where a length of wire is not.
constexpr int kOffTheDrawing = 10000;
constexpr int kOnAText = 10000;
constexpr int kByAnotherPart = 1000;
constexpr int kOnASymbol = 20;

// What a box meets, weighed as above. The count stops once it reaches `enough`: most places
// tried are not clear, and hits(..., 1) == 0 asks only whether one is.
int hits(const QRectF &box, const QVector<PixelSegment> &strokes, const QVector<QRectF> &others,
         const QRectF &area, int enough = std::numeric_limits<int>::max())
{
    int n = area.isValid() && !area.contains(box) ? kOffTheDrawing : 0;
    for (const QRectF &o : others)
        if (n < enough && box.intersects(o)) n += kOnAText;
    for (const PixelSegment &s : strokes) {
        if (n >= enough) break;
        const QRectF near = box.adjusted(-s.halfPen, -s.halfPen, s.halfPen, s.halfPen);
        if (segmentMeetsRect(s.a, s.b, near)) n += s.ofSymbol ? kOnASymbol : 1;
    }
    return n;
}

// What the placement reads of a plot, as it now stands: the strokes and every label as given.
// The same key finds the same places, so a drawing laid out again unchanged (a replot, a
// refresh whose values did not move) keeps them without a search.
QByteArray placementKey(const QVector<PixelSegment> &strokes, const QVector<QCPItemText *> &texts,
                        const QVector<QPoint> &shifts)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    for (const PixelSegment &s : strokes)
        out << s.a << s.b << s.halfPen << s.ofSymbol;
    for (int i = 0; i < texts.size(); ++i) {
        const QCPItemText *t = texts[i];
        out << t->text() << t->font().toString() << t->position->pixelPosition()
            << int(t->positionAlignment()) << shifts[i]
            << (t->clipAxisRect() ? QRectF(t->clipAxisRect()->rect()) : QRectF());
    }
    return key;
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Padding only ever grows a text's box, so it moves the glyphs of a text aligned `a` away from
// the edge the anchor holds and no other way (and a centred text by half of it). Whether a shift
// of (dx, dy) pixels can be made so:
bool canShift(Qt::Alignment a, int dx, int dy)
{
    return !(dx > 0 && (a & Qt::AlignRight)) && !(dx < 0 && (a & Qt::AlignLeft)) &&
           !(dy > 0 && (a & Qt::AlignBottom)) && !(dy < 0 && (a & Qt::AlignTop));
}

// The padding that makes such a shift.
QMargins paddingFor(Qt::Alignment a, int dx, int dy)
{
    const int h = (a & Qt::AlignHCenter) ? 2 : 1, v = (a & Qt::AlignVCenter) ? 2 : 1;
    return QMargins(
        dx > 0 && !(a & Qt::AlignRight) ? h * dx : 0, dy > 0 && !(a & Qt::AlignBottom) ? v * dy : 0,
        dx < 0 && !(a & Qt::AlignLeft) ? -h * dx : 0, dy < 0 && !(a & Qt::AlignTop) ? -v * dy : 0);
}

int roundedPixels(double v)
{
    return std::isfinite(v) ? int(std::lround(std::clamp(v, -1e4, 1e4))) : 0;
}

// The given offset of a text (plot units) in pixels as the plot now stands.
QPoint givenShift(const QCPItemText *text, const Given &place)
{
    if (!place.offset || text->position->type() != QCPItemPosition::ptPlotCoords) return {};
    QCPAxis *key = text->position->keyAxis();
    QCPAxis *value = text->position->valueAxis();
    if (!key || !value) return {};
    const QPointF at = text->position->coords();
    const QPointF to = at + *place.offset;
    return QPoint(roundedPixels(key->coordToPixel(to.x()) - key->coordToPixel(at.x())),
                  roundedPixels(value->coordToPixel(to.y()) - value->coordToPixel(at.y())));
}

// Cuts a piece of a broken wire at the edge of the gap from `left` to `right` (plot units) on the
// side of its far end, the end away from the text at `middle`, which stays as drawn; a piece the
// gap covers whole is not drawn.
void cutPiece(QCPGraph *piece, double middle, double left, double right)
{
    const auto data = piece->data();
    if (data->size() != 2) return;
    const QCPGraphData a = *data->at(0), b = *data->at(1);
    const QCPGraphData far = std::fabs(a.key - middle) >= std::fabs(b.key - middle) ? a : b;
    const bool onLeft = far.key < middle;
    const double cut = onLeft ? left : right;
    const bool shown = onLeft ? cut > far.key : cut < far.key;
    piece->setVisible(shown);
    piece->setData({far.key, shown ? cut : far.key}, {far.value, far.value}, true);
}

// Breaks the wires recorded for texts still drawn around the places they stand in now.
void breakWires(LabelMemory &memory)
{
    memory.breaks.erase(std::remove_if(memory.breaks.begin(), memory.breaks.end(),
                                       [](const LabelMemory::WireBreak &b) {
                                           return !b.text || !b.before || !b.after;
                                       }),
                        memory.breaks.end());
    for (const LabelMemory::WireBreak &b : qAsConst(memory.breaks)) {
        QCPAxis *axis = b.before->keyAxis();
        if (!axis) continue;
        const QRectF glyphs = glyphBox(b.text);
        const double halfLine = glyphs.height() / (b.text->text().count(QLatin1Char('\n')) + 1) / 2;
        const double middle = axis->pixelToCoord(glyphs.center().x());
        const double left = axis->pixelToCoord(glyphs.left() - halfLine);
        const double right = axis->pixelToCoord(glyphs.right() + halfLine);
        cutPiece(b.before, middle, left, right);
        cutPiece(b.after, middle, left, right);
    }
}

// Puts a text where the placement says, giving it a backdrop or taking it away.
void put(QCPItemText *text, Given &place, const Placement &p)
{
    text->setPositionAlignment(p.alignment);
    text->setPadding(p.padding);
    if (place.backdrop == p.backdrop) return;
    place.backdrop = p.backdrop;
    text->setBrush(p.backdrop ? QBrush(plotBackground(text->parentPlot())) : QBrush(Qt::NoBrush));
}

} // namespace

void placeLabelsClear(QCustomPlot *plot, LabelMemory &memory)
{
    dropStale(memory);
    QVector<QCPItemText *> texts;
    QVector<Given *> places;
    QVector<QPoint> shifts;
    QVector<Placement> placements;
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (!text || !text->visible() || text->text().trimmed().isEmpty()) continue;
        Given &place = givenOf(memory, text);
        if (!place.alignment) place.alignment = text->positionAlignment();
        const QPoint shift = givenShift(text, place);
        placements.append({*place.alignment, paddingFor(*place.alignment, shift.x(), shift.y())});
        put(text, place, placements.last());
        texts << text;
        places << &place;
        shifts << shift;
    }
    // With every text at its given place and size, before the strokes are read.
    breakWires(memory);
    if (texts.isEmpty()) return;
    const QVector<PixelSegment> strokes = strokeSegments(plot);
    const QByteArray key = placementKey(strokes, texts, shifts);
    if (key == memory.key && memory.placements.size() == texts.size()) {
        for (int i = 0; i < texts.size(); ++i)
            put(texts[i], *places[i], memory.placements[i]);
        return;
    }
    const QVector<PixelSymbol> symbols = symbolsOf(plot);
    QVector<QRectF> boxes;
    for (QCPItemText *text : texts)
        boxes << glyphBox(text);

    static const std::array<Qt::Alignment, 9> alignments = {Qt::AlignCenter,
                                                            Qt::AlignHCenter | Qt::AlignBottom,
                                                            Qt::AlignHCenter | Qt::AlignTop,
                                                            Qt::AlignLeft | Qt::AlignVCenter,
                                                            Qt::AlignRight | Qt::AlignVCenter,
                                                            Qt::AlignLeft | Qt::AlignBottom,
                                                            Qt::AlignRight | Qt::AlignBottom,
                                                            Qt::AlignLeft | Qt::AlignTop,
                                                            Qt::AlignRight | Qt::AlignTop};
    for (int i = 0; i < texts.size(); ++i) {
        QCPItemText *text = texts[i];
        const QRectF area = text->clipToAxisRect() && text->clipAxisRect()
                                ? QRectF(text->clipAxisRect()->rect())
                                : QRectF();
        // Side by side on a line, two texts closer than two word spaces read as one: the others
        // keep that much room on either side.
        const double apart = 2 * QFontMetricsF(text->font()).horizontalAdvance(QLatin1Char(' '));
        QVector<QRectF> allOthers;
        for (int k = 0; k < boxes.size(); ++k)
            if (k != i) allOthers << boxes[k].adjusted(-apart, 0, apart, 0);
        const QRectF given = boxes[i];
        const int own = nearestSymbol(symbols, text->position->pixelPosition());
        auto byAnother = [&](const QRectF &box) {
            return nearerAnother(symbols, own, box) ? kByAnotherPart : 0;
        };
        if (hits(given, strokes, allOthers, area) + byAnother(given) == 0) continue;

        // Beyond the alignments, nudges of up to two lines of text, to either side and along the
        // part: a label squeezed between two wires fits where none of its edges does, and a
        // caption too large for its symbol goes beside it. Farther off, a label would stand
        // nearer another part than its own. Steps grow with the font, so that the search costs
        // about the same at any size.
        const double line = QFontMetricsF(text->font()).height();
        const int nudgeMax = std::min(80, int(std::ceil(2 * line)));
        const int nudgeStep = std::max(2, int(line / 8));
        const double reachX = given.width() + nudgeMax + 4, reachY = given.height() + nudgeMax + 4;
        const QRectF reach = given.adjusted(-reachX, -reachY, reachX, reachY);
        QVector<PixelSegment> near;
        for (const PixelSegment &sgm : strokes)
            if (segmentMeetsRect(sgm.a, sgm.b, reach)) near << sgm;
        QVector<QRectF> others;
        for (const QRectF &o : allOthers)
            if (o.intersects(reach)) others << o;

        // The other places about the given one (the anchor, moved by the label's offset), the
        // nearest first.
        struct Candidate
        {
            Qt::Alignment alignment;
            int dx, dy;  // the whole shift from where the alignment alone puts the glyphs
            bool coarse; // on every other step of the nudges, both ways
            QRectF box;
            double shift;
        };
        QVector<Candidate> candidates;
        const QPoint base = shifts[i];
        for (Qt::Alignment a : alignments) {
            text->setPositionAlignment(a);
            text->setPadding(QMargins());
            const QRectF box = glyphBox(text);
            for (int nx = -nudgeMax; nx <= nudgeMax; nx += nudgeStep) {
                for (int ny = -nudgeMax; ny <= nudgeMax; ny += nudgeStep) {
                    const int dx = base.x() + nx, dy = base.y() + ny;
                    if (!canShift(a, dx, dy)) continue;
                    const QRectF moved = box.translated(dx, dy);
                    const bool coarse = ((nx + nudgeMax) / nudgeStep) % 2 == 0 &&
                                        ((ny + nudgeMax) / nudgeStep) % 2 == 0;
                    candidates.append(
                        {a, dx, dy, coarse, moved, distance(moved.center(), given.center())});
                }
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate &x, const Candidate &y) { return x.shift < y.shift; });
        const auto clear = std::find_if(candidates.cbegin(), candidates.cend(), [&](auto &c) {
            return hits(c.box, near, others, area, 1) == 0 && byAnother(c.box) == 0;
        });
        const Candidate *best = clear != candidates.cend() ? &*clear : nullptr;
        bool backdrop = false;
        if (!best) {
            // Clear nowhere near its part: the label covers what runs through it, with a little
            // room about its glyphs, rather than stand among other parts. Its backdrop fills the
            // padding that holds it off its anchor too, so the place whose backdrop hides least,
            // symbols above all, wins. Every other nudge is fine enough for that.
            const int m = kBackdropMargin;
            int fewest = 0;
            for (const Candidate &c : candidates) {
                if (!c.coarse) continue;
                const double ex = (c.alignment & Qt::AlignHCenter) ? -c.dx : 0;
                const double ey = (c.alignment & Qt::AlignVCenter) ? -c.dy : 0;
                const QRectF painted =
                    c.box.united(c.box.translated(ex - c.dx, ey - c.dy)).adjusted(-m, -m, m, m);
                int n = hits(painted, near, {}, QRectF());
                if (best && n >= fewest) continue;
                n += hits(c.box, {}, others, area);
                if (best && n >= fewest) continue;
                n += byAnother(c.box);
                if (!best || n < fewest) {
                    best = &c;
                    fewest = n;
                }
            }
            backdrop = hits(best->box, near, {}, QRectF()) > 0;
        }
        QMargins padding = paddingFor(best->alignment, best->dx, best->dy);
        if (backdrop) padding += kBackdropMargin;
        placements[i] = {best->alignment, padding, backdrop};
        put(text, *places[i], placements[i]);
        boxes[i] = glyphBox(text);
    }
    memory.key = key;
    memory.placements = placements;
}

void breakWireAroundText(QCPItemText *text, QCPGraph *before, QCPGraph *after)
{
    if (text && before && after)
        PlotKeeper::of(text->parentPlot())->labels.breaks.append({text, before, after});
}

void keepLabelsClear(QCustomPlot *plot)
{
    // PlotKeeper::afterLayout places them once the plot shows, after scaling its texts: a search
    // on a page refreshed while hidden would be paid for at a size it will not have.
    if (plot) PlotKeeper::of(plot)->labels.kept = true;
}

} // namespace schem
