/*
 * Converts between double coordinates and whole pixels, clips and tests segments against
 * rectangles, measures hit distances, and computes grid snapping, wire targets, grid line
 * positions and a free spot for a new amplifier symbol. clampToInt is the shared guard: pixel
 * rounding, inside tests and grid line counts go through it, so huge or NaN values give bounded
 * ints. clipLineToRect clips in single precision with its own edge search, while clipSegment is
 * the double-precision clip behind segmentMeetsRect and curveSegmentMeetsRect. The functions share
 * no state and can be called in any order.
 */
#include "schematic/editorgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace schem {

int clampToInt(double v)
{
    if (std::isnan(v)) return 0;
    // Truncating before clamping gives the cast's result inside the range, e.g. -2.7 gives -2,
    // while 3e12 stops at farPixel.
    return int(std::clamp(std::trunc(v), double(-farPixel), double(farPixel)));
}

QPoint roundedPixel(const QPointF &p)
{
    // Rounding comes first because clampToInt truncates; std::round takes halves away from zero,
    // so 2.5 gives 3 and -2.5 gives -3.
    return QPoint(clampToInt(std::round(p.x())), clampToInt(std::round(p.y())));
}

namespace {

struct Vec
{
    float x, y;
};

// Single precision ends at about 3e38; beyond that a double would not convert.
float toFloat(double v)
{
    // Well below float's maximum of about 3.4e38, so the cast below stays defined.
    constexpr double limit = 1e30;
    return std::isnan(v) ? std::numeric_limits<float>::quiet_NaN()
                         : float(std::clamp(v, -limit, limit));
}

bool insideTruncated(const Vec &p, const QRect &rect)
{
    // NaN is tested first because clampToInt maps it to 0, which the rectangle might hold.
    return !std::isnan(p.x) && !std::isnan(p.y) && rect.contains(clampToInt(p.x), clampToInt(p.y));
}

} // namespace

QLineF clipLineToRect(const QPointF &startPoint, const QPointF &endPoint, const QRect &rect)
{
    const Vec start{toFloat(startPoint.x()), toFloat(startPoint.y())};
    const Vec end{toFloat(endPoint.x()), toFloat(endPoint.y())};
    const bool startInside = insideTruncated(start, rect);
    const bool endInside = insideTruncated(end, rect);
    // With both ends inside, the segment comes back whole, already rounded to float.
    if (startInside && endInside) return QLineF(start.x, start.y, end.x, end.y);

    const Vec v{end.x - start.x, end.y - start.y};
    const float left = float(rect.left());
    const float top = float(rect.top());
    const float width = float(rect.width());   // right - left + 1
    const float height = float(rect.height()); // bottom - top + 1
    QVector<Vec> candidates;
    // Edges nearly parallel to the segment are skipped, so mu never comes from dividing by a value
    // near zero.
    if (std::fabs(v.y) > 1e-5f) {
        for (const float edge : {float(rect.top()), float(rect.bottom())}) {
            // mu is where the segment reaches the edge, as a fraction of its length: start.y 0,
            // end.y 10 and an edge at 5 give 0.5.
            const float mu = (edge - start.y) / v.y;
            if (mu >= 0 && mu <= 1) {
                const float gamma = start.x - left + mu * v.x;
                if (gamma >= 0 && gamma <= width) candidates.append(Vec{left + gamma, edge});
            }
        }
    }
    if (std::fabs(v.x) > 1e-5f) {
        for (const float edge : {float(rect.left()), float(rect.right())}) {
            const float mu = (edge - start.x) / v.x;
            if (mu >= 0 && mu <= 1) {
                const float gamma = start.y - top + mu * v.y;
                if (gamma >= 0 && gamma <= height) candidates.append(Vec{edge, top + gamma});
            }
        }
    }
    if (startInside) candidates.append(start);
    if (endInside) candidates.append(end);

    // Two candidates are two edge crossings, or one crossing and the inside end.
    if (candidates.size() == 2)
        return QLineF(candidates[0].x, candidates[0].y, candidates[1].x, candidates[1].y);
    // More than two happens when a corner is crossed and counted by both a horizontal and a
    // vertical edge; the farthest pair is kept.
    if (candidates.size() > 2) {
        float best = 0;
        Vec a{0, 0}, b{0, 0};
        for (int i = 0; i < candidates.size() - 1; ++i) {
            for (int k = i + 1; k < candidates.size(); ++k) {
                const float dx = candidates[i].x - candidates[k].x;
                const float dy = candidates[i].y - candidates[k].y;
                const float d = dx * dx + dy * dy;
                if (d > best) {
                    best = d;
                    a = candidates[i];
                    b = candidates[k];
                }
            }
        }
        return QLineF(a.x, a.y, b.x, b.y);
    }
    // Fewer than two candidates means the segment misses, or it only meets the rectangle at a
    // single point.
    return QLineF();
}

bool clipSegment(const QRectF &rect, QPointF *a, QPointF *b)
{
    // Liang-Barsky: shrink the segment's parameter range edge by edge; it meets the rectangle
    // while some of the range is left.
    double t0 = 0, t1 = 1;
    const double dx = b->x() - a->x(), dy = b->y() - a->y();
    // Entries follow the left, right, top and bottom edges; q[i] is how far a lies inside that
    // edge.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a->x() - rect.left(), rect.right() - a->x(), a->y() - rect.top(),
                         rect.bottom() - a->y()};
    for (int i = 0; i < 4; ++i) {
        // Comparisons with NaN are all false, so without this check such a segment would pass.
        if (std::isnan(p[i]) || std::isnan(q[i])) return false;
        // A segment parallel to an edge misses when it lies outside that edge, whatever its
        // length.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters through the edge and raises t0; a positive p leaves and lowers t1.
        // With a = (-10, 0), b = (10, 0), left 0 and right 5, t0 becomes 0.5 and t1 0.75, giving
        // (0, 0)-(5, 0).
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // a is copied because b is computed from its original value after a is overwritten.
    const QPointF from = *a;
    *a = from + QPointF(dx, dy) * t0;
    *b = from + QPointF(dx, dy) * t1;
    return true;
}

bool segmentMeetsRect(const QPointF &a, const QPointF &b, const QRectF &rect)
{
    QPointF from = a, to = b;
    // Copies are clipped, so the caller's points are untouched.
    return clipSegment(rect, &from, &to);
}

bool curveSegmentMeetsRect(const QPointF &from, const QPointF &to, const QPointF &a,
                           const QPointF &b, const PixelMap &toPixels, const QRectF &box)
{
    const QRectF values = QRectF(a, b).normalized();
    // This reject in curve units runs before any mapping and needs only the monotonic map.
    if ((from.x() < values.left() && to.x() < values.left()) ||
        (from.x() > values.right() && to.x() > values.right()) ||
        (from.y() < values.top() && to.y() < values.top()) ||
        (from.y() > values.bottom() && to.y() > values.bottom()))
        return false;
    QPointF ends[2] = {toPixels(from), toPixels(to)};
    for (QPointF &end : ends)
        if (!std::isfinite(end.x()) || !std::isfinite(end.y())) end = QPointF(qQNaN(), qQNaN());
    // When from is a gap, the point `to` is tested as a zero-length segment; a gap at `to` meets
    // nothing.
    return segmentMeetsRect(std::isnan(ends[0].x()) ? ends[1] : ends[0], ends[1], box);
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const double vx = b.x() - a.x(), vy = b.y() - a.y();
    const double wx = p.x() - a.x(), wy = p.y() - a.y();
    const double len2 = vx * vx + vy * vy;
    if (len2 > 0) {
        const double mu = (wx * vx + wy * vy) / len2;
        if (mu > 1) return std::hypot(p.x() - b.x(), p.y() - b.y());
        // mu is the projection of p onto a-b; mu at or below 0 falls through to the distance from
        // a.
        if (mu > 0) return std::hypot(wx - mu * vx, wy - mu * vy);
    }
    return std::hypot(wx, wy);
}

double snapToGrid(double c, int step)
{
    return step * std::round(c / step);
}

QPointF wireDragCentre(const QPointF &centre, const QPointF &pointer, int step)
{
    // Moves by whole steps toward the pointer: centre 130, pointer 420 and step 100 give 130 + 300
    // = 430, keeping the offset of 30.
    return QPointF(centre.x() - step * std::round((centre.x() - pointer.x()) / step),
                   centre.y() - step * std::round((centre.y() - pointer.y()) / step));
}

WireTarget wireModeTarget(const QPointF &start, const QPointF &pointer, int step)
{
    const QPointF g(snapToGrid(pointer.x(), step), snapToGrid(pointer.y(), step));
    WireTarget t;
    // For start (0, 0), pointer (240, 260) and step 100, g is (200, 300); 200 < 300 makes the wire
    // vertical, ending at (0, 300).
    t.horizontal = !(std::fabs(g.x() - start.x()) < std::fabs(g.y() - start.y()));
    t.end = t.horizontal ? QPointF(g.x(), start.y()) : QPointF(start.x(), g.y());
    return t;
}

QVector<double> gridLinePositions(double lower, double upper, int step, int maxLines)
{
    QVector<double> positions;
    if (step < 1 || maxLines < 1 || !std::isfinite(lower) || !std::isfinite(upper) || upper < lower)
        return positions;
    // Widen the spacing in 1-2-5 steps until the lines fit; spacing stays a multiple of step.
    double spacing = step;
    const double factors[] = {2, 5, 10};
    // Range 0 to 10000, step 10, maxLines 500: spacing 10 gives 1001 lines, 20 gives 501, 50 gives
    // 201, which fits.
    for (double decade = 1; (upper - lower) / spacing + 1 > maxLines; decade *= 10) {
        for (const double f : factors) {
            spacing = double(step) * f * decade;
            if ((upper - lower) / spacing + 1 <= maxLines) break;
        }
        // Stops with no lines once spacing overflows to infinity.
        if (!std::isfinite(spacing)) return positions;
    }
    // trunc moves toward zero: lower 250 with spacing 100 starts at 200, and lower -250 starts at
    // -200.
    const double first = std::trunc(lower / spacing);
    const double last = std::floor(upper / spacing);
    // Far from the origin first + 1 can equal first, so the lines are counted, not the multiples.
    const int count = clampToInt(std::min(last - first + 1, double(maxLines) + 1));
    positions.reserve(count);
    for (int i = 0; i < count; ++i)
        positions.append(spacing * (first + i));
    return positions;
}

QPointF amplifierPlacement(const QRectF &visible, int step, const QVector<QPointF> &taken)
{
    const QRectF view = visible.normalized();
    const int grid = step > 0 ? step : 1;
    // Whole grid steps, a symbol's size and a little more: neighbours do not overlap.
    const double size = 2 * ampSymHalfSize;
    // For grid 300, size 800 + 200 = 1000 rounds up to 4 steps, so the spacing is 1200.
    const double spacing = grid * std::ceil((size + 200) / grid);
    const QPointF middle(snapToGrid(view.center().x(), grid), snapToGrid(view.center().y(), grid));
    auto fits = [&view](const QPointF &c) {
        return c.x() - ampSymHalfSize >= view.left() && c.x() + ampSymHalfSize <= view.right() &&
               c.y() - ampSymHalfSize >= view.top() && c.y() + ampSymHalfSize <= view.bottom();
    };
    auto free = [&taken, size](const QPointF &c) {
        for (const QPointF &t : taken)
            if (std::fabs(t.x() - c.x()) < size && std::fabs(t.y() - c.y()) < size) return false;
        return true;
    };

    // Rings of grid points about the middle, nearest first; the first free one that fits wins,
    // else the first free one.
    QPointF firstFree = middle;
    bool haveFree = free(middle);
    if (haveFree && fits(middle)) return middle;
    // The search covers this many rings; after that the first free point found is returned, or the
    // middle if none.
    const int rings = 2 + taken.size();
    for (int r = 1; r <= rings; ++r) {
        for (int i = -r; i <= r; ++i) {
            for (int j = -r; j <= r; ++j) {
                // Only points on ring r itself, at distance r from the middle in steps, are tried;
                // inner rings were tried already.
                if (std::max(std::abs(i), std::abs(j)) != r) continue;
                const QPointF c(middle.x() + i * spacing, middle.y() - j * spacing);
                if (!free(c)) continue;
                if (fits(c)) return c;
                if (!haveFree) {
                    haveFree = true;
                    firstFree = c;
                }
            }
        }
    }
    return firstFree;
}

} // namespace schem
