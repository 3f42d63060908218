#include "gdi/gdicost.h"

#include <algorithm>
#include <cmath>

namespace {

// No single operation is charged more than this; it is far beyond any budget,
// and keeps the sum of charges inside 64 bits.
constexpr double kMaxCost = 1e15;

double Cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

double TriangleArea(QPointF a, QPointF b, QPointF c)
{
    return std::fabs(Cross(a, b, c)) / 2;
}

// The length of the segment a-b inside `r` (Liang and Barsky's clipping).
double ClippedLength(QPointF a, QPointF b, const QRectF& r)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!edge(-dx, a.x() - r.left()) || !edge(dx, r.right() - a.x()) || !edge(-dy, a.y() - r.top()) ||
        !edge(dy, r.bottom() - a.y()))
        return 0;
    return (t1 - t0) * std::hypot(dx, dy);
}

// Calls `segment(a, b)` for each straight piece of the path's outline: its
// lines, and the legs of each curve's control polygon.
template <class Segment> void ForEachSegment(const QPainterPath& path, Segment segment)
{
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!e.isMoveTo())
            segment(last, QPointF(e));
        last = QPointF(e);
    }
}

}   // namespace

double GdiVisibleArea(const QRectF& r, const QRectF& view)
{
    const QRectF on = r.normalized() & view;
    return on.isEmpty() ? 0 : on.width() * on.height();
}

double GdiVisibleFillArea(const QPainterPath& path, const QRectF& view)
{
    const double box = GdiVisibleArea(path.controlPointRect().adjusted(-1, -1, 1, 1), view);
    // A point that the fill covers lies in a triangle of the fan from each
    // figure's first point over its control polygon, or in the hull of a
    // curve's four control points, which the four triangles of those points
    // cover. The sum of those triangles is at least the area filled.
    double spanned = 0;
    QPointF first;
    for (int i = 0; i < path.elementCount() && spanned < box; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            first = QPointF(e);
            continue;
        }
        spanned += TriangleArea(first, path.elementAt(i - 1), e);
        if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF p[4] = {path.elementAt(i - 1), e, path.elementAt(i + 1), path.elementAt(i + 2)};
            spanned += TriangleArea(p[0], p[1], p[2]) + TriangleArea(p[0], p[1], p[3]) +
                       TriangleArea(p[0], p[2], p[3]) + TriangleArea(p[1], p[2], p[3]);
        }
    }
    return std::isfinite(spanned) ? std::min(box, spanned) : box;
}

double GdiStrokeCost(const QPainterPath& path, double penWidth, const QRectF& view)
{
    const double w = std::max(penWidth, 1.0);
    const double grow = w / 2 + 1;
    const QRectF reach = view.adjusted(-grow, -grow, grow, grow);
    double cost = 0;
    ForEachSegment(path, [&](QPointF a, QPointF b) {
        cost += kGdiCost.segment;
        const double length = ClippedLength(a, b, reach);
        if (length > 0 || (a == b && reach.contains(a)))
            cost += length * (kGdiCost.strokePixel + kGdiCost.fillPixel * w) + kGdiCost.fillPixel * w * w;
    });
    if (!std::isfinite(cost))
        return kMaxCost;
    return kGdiCost.point * path.elementCount() + cost;
}

double GdiFillCost(const QPainterPath& path, const QRectF& view)
{
    return kGdiCost.point * path.elementCount() + kGdiCost.fillPixel * GdiVisibleFillArea(path, view);
}

double GdiTextCost(qsizetype glyphs, const QPolygonF& box, const QRectF& view)
{
    double area = 0;
    if (box.size() >= 4)   // a closed polygon repeats its first corner
        area = TriangleArea(box[0], box[1], box[2]) + TriangleArea(box[0], box[2], box[3]);
    area = std::min(std::isfinite(area) ? area : kMaxCost, GdiVisibleArea(box.boundingRect(), view));
    return kGdiCost.glyph * double(glyphs) + kGdiCost.textPixel * area;
}

bool GdiCharge(GdiDevice& dev, double cost)
{
    if (dev.drawBudget <= 0)
        return false;
    dev.drawBudget -= static_cast<std::int64_t>(std::isfinite(cost) ? std::clamp(cost, 0.0, kMaxCost) : kMaxCost);
    return true;
}
