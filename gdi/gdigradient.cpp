// Gradient fills on a GdiDevice: rectangles shaded along one axis and
// triangles shaded by the barycentric weights of each pixel, both in exact
// integer arithmetic on device pixels and without anti-aliasing. The shaded
// pixels go into a small image the size of the visible part, which is then
// painted through the clip region.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/gdicost.h"
#include "gdi/gdidraw.h"

namespace {

constexpr double kCoordLimit = 1 << 22;   // far-off corners are pulled in; products stay well inside 64 bits

struct DevicePoint {
    std::int64_t x, y;
};

bool ToDevice(const QTransform& t, QPointF logical, DevicePoint* out)
{
    const QPointF d = t.map(logical);
    if (!std::isfinite(d.x()) || !std::isfinite(d.y()))
        return false;
    *out = {std::int64_t(std::lround(std::clamp(d.x(), -kCoordLimit, kCoordLimit))),
            std::int64_t(std::lround(std::clamp(d.y(), -kCoordLimit, kCoordLimit)))};
    return true;
}

QRgb Pixel(std::int64_t r, std::int64_t g, std::int64_t b)
{
    return qRgb(int(r >> 8), int(g >> 8), int(b >> 8));
}

// The edge function of a->b at p: positive on one side, zero on the line.
std::int64_t Edge(DevicePoint a, DevicePoint b, std::int64_t x, std::int64_t y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Whether a pixel lying exactly on the edge a->b belongs to the triangle: the
// left and top edges do, the right and bottom ones do not, so triangles that
// share an edge paint each pixel once. `sign` makes the inside positive.
bool OwnsEdge(DevicePoint a, DevicePoint b, std::int64_t sign)
{
    const std::int64_t dx = -(b.y - a.y) * sign;   // how the edge function grows along x ...
    const std::int64_t dy = (b.x - a.x) * sign;    // ... and along y
    return dx > 0 || (dx == 0 && dy > 0);
}

}   // namespace

void GdiGradientRect(GdiDevice& dev, const GdiVertex& a, const GdiVertex& b, bool vertical)
{
    const QTransform t = GdiLogicalToDevice(dev);
    DevicePoint da{}, db{};
    if (!ToDevice(t, a.point, &da) || !ToDevice(t, b.point, &db))
        return;
    const QRect whole(QPoint(int(std::min(da.x, db.x)), int(std::min(da.y, db.y))),
                      QPoint(int(std::max(da.x, db.x)) - 1, int(std::max(da.y, db.y)) - 1));
    const QRect dest = whole & GdiImageArea(dev);
    if (whole.isEmpty() || dest.isEmpty() ||
        !GdiBeginPaint(dev, QRectF(dest), kGdiCost.gradientPixel * dest.width() * dest.height()))
        return;
    // The colour runs from the first corner along the axis to the second.
    const GdiVertex* first = &a;
    const GdiVertex* second = &b;
    std::int64_t from = vertical ? da.y : da.x, to = vertical ? db.y : db.x;
    if (to < from) {
        std::swap(first, second);
        std::swap(from, to);
    }
    const std::int64_t length = to - from;
    QImage shaded(dest.size(), QImage::Format_ARGB32_Premultiplied);
    const int steps = vertical ? dest.height() : dest.width();
    std::vector<QRgb> ramp(std::size_t(steps), 0);
    for (int i = 0; i < steps; ++i) {
        const std::int64_t pos = (vertical ? dest.top() : dest.left()) + i - from;
        const auto mix = [&](std::uint16_t c0, std::uint16_t c1) { return (c0 * (length - pos) + c1 * pos) / length; };
        ramp[std::size_t(i)] =
            Pixel(mix(first->red, second->red), mix(first->green, second->green), mix(first->blue, second->blue));
    }
    for (int y = 0; y < dest.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shaded.scanLine(y));
        for (int x = 0; x < dest.width(); ++x)
            line[x] = ramp[std::size_t(vertical ? y : x)];
    }
    dev.painter.drawImage(dest.topLeft(), shaded);
}

void GdiGradientTriangle(GdiDevice& dev, const GdiVertex& a, const GdiVertex& b, const GdiVertex& c)
{
    const QTransform t = GdiLogicalToDevice(dev);
    DevicePoint v[3];
    if (!ToDevice(t, a.point, &v[0]) || !ToDevice(t, b.point, &v[1]) || !ToDevice(t, c.point, &v[2]))
        return;
    const std::int64_t det = Edge(v[1], v[2], v[0].x, v[0].y);
    if (det == 0)
        return;   // a triangle without area paints nothing
    const std::int64_t sign = det > 0 ? 1 : -1;
    const auto [minX, maxX] = std::minmax({v[0].x, v[1].x, v[2].x});
    const auto [minY, maxY] = std::minmax({v[0].y, v[1].y, v[2].y});
    const QRect whole{QPoint(int(minX), int(minY)), QPoint(int(maxX), int(maxY))};
    const QRect dest = whole & GdiImageArea(dev);
    if (dest.isEmpty() || !GdiBeginPaint(dev, QRectF(dest), kGdiCost.gradientPixel * dest.width() * dest.height()))
        return;
    const bool owns[3] = {OwnsEdge(v[1], v[2], sign), OwnsEdge(v[2], v[0], sign), OwnsEdge(v[0], v[1], sign)};
    const GdiVertex* corner[3] = {&a, &b, &c};
    QImage shaded(dest.size(), QImage::Format_ARGB32_Premultiplied);
    shaded.fill(Qt::transparent);
    for (int y = 0; y < dest.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shaded.scanLine(y));
        const std::int64_t py = dest.top() + y;
        for (int x = 0; x < dest.width(); ++x) {
            const std::int64_t px = dest.left() + x;
            // Each corner's weight is the edge function of the opposite edge,
            // made positive inside; the three add up to |det|.
            const std::int64_t w[3] = {Edge(v[1], v[2], px, py) * sign, Edge(v[2], v[0], px, py) * sign,
                                       Edge(v[0], v[1], px, py) * sign};
            bool inside = true;
            for (int k = 0; k < 3; ++k)
                inside = inside && (w[k] > 0 || (w[k] == 0 && owns[k]));
            if (!inside)
                continue;
            const std::int64_t total = det * sign;
            // The weights add up to at most 2^47 and a channel is below 2^16,
            // so the weighted sum stays below 2^63.
            const auto mix = [&](std::uint16_t GdiVertex::*channel) {
                std::uint64_t sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += std::uint64_t(corner[k]->*channel) * std::uint64_t(w[k]);
                return std::int64_t(sum / std::uint64_t(total));
            };
            line[x] = Pixel(mix(&GdiVertex::red), mix(&GdiVertex::green), mix(&GdiVertex::blue));
        }
    }
    dev.painter.drawImage(dest.topLeft(), shaded);
}
