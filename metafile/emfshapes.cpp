// metafile/emfshapes.cpp — enhanced metafile records that draw lines, polygons,
// Béziers, regions and gradients.
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "gdi/gdidraw.h"
#include "metafile/emfrecordparts.h"

namespace emf {

// Reads count points starting at offset, 8 bytes each when wide and 4 otherwise. It gives all of
// them or none: a count that does not fit the record yields an empty list, which callers must
// expect.
std::vector<QPointF> Points(const EmfRecord& r, std::size_t offset, std::uint32_t count, bool wide)
{
    std::vector<QPointF> points;
    // This has to precede the reserve, or a damaged count could ask for gigabytes.
    if (!Fits(r, offset, count, wide ? 8 : 4))
        return points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (wide) {
            U_POINTL p;
            // Copying the bytes out avoids reading the char buffer through a pointer to another
            // type.
            std::memcpy(&p, r.data + offset + 8 * std::size_t(i), 8);
            points.emplace_back(p.x, p.y);
        } else {
            U_POINT16 p;
            std::memcpy(&p, r.data + offset + 4 * std::size_t(i), 4);
            points.emplace_back(p.x, p.y);
        }
    }
    return points;
}

// The ten single-figure records: POLYBEZIER, POLYGON, POLYLINE, POLYBEZIERTO
// and POLYLINETO with 32-bit points, and their 16-bit forms; the count at 24,
// the points from 28. A polygon needs two points to be drawn.
void Poly(GdiDevice& dev, const EmfRecord& r)
{
    // The 16-bit types are numbered as a block after the 32-bit ones and in the same order, so a
    // shift turns one into the other: POLYLINE16 is 87, and 87 - 85 + 2 gives 4, POLYLINE.
    const bool wide = r.type < U_EMR_POLYBEZIER16;
    const std::uint32_t kind = wide ? r.type : r.type - U_EMR_POLYBEZIER16 + U_EMR_POLYBEZIER;
    const std::vector<QPointF> pts = Points(r, 28, U32(r, 24), wide);
    switch (kind) {
    case U_EMR_POLYBEZIER: GdiPolyBezier(dev, pts); break;
    case U_EMR_POLYGON:
        // This also stops the empty list that Points returns for a count that does not fit.
        if (pts.size() >= 2)
            GdiPolyPolygon(dev, {pts});
        break;
    case U_EMR_POLYLINE: GdiPolyline(dev, pts); break;
    case U_EMR_POLYBEZIERTO: GdiPolyBezierTo(dev, pts); break;
    // Only POLYLINETO is left here.
    default: GdiPolylineTo(dev, pts); break;
    }
}

void Box(GdiDevice& dev, const EmfRecord& r)
{
    // Both records consist of one box after the header, so the ellipse struct reads a rectangle
    // too.
    const U_RECTL& b = As<U_EMRELLIPSE>(r).rclBox;
    const QPointF a(b.left, b.top), c(b.right, b.bottom);
    if (r.type == U_EMR_ELLIPSE)
        GdiEllipse(dev, a, c);
    else
        GdiRectangle(dev, a, c);
}

void Arc(GdiDevice& dev, const EmfRecord& r)
{
    // The four arc records share one layout: box, start point, end point.
    const auto& s = As<U_EMRARC>(r);
    const GdiArcKind kind = r.type == U_EMR_ARC     ? GdiArcKind::Arc
                            : r.type == U_EMR_CHORD ? GdiArcKind::Chord
                            : r.type == U_EMR_PIE   ? GdiArcKind::Pie
                                                    : GdiArcKind::ArcTo;
    GdiArc(dev, QPointF(s.rclBox.left, s.rclBox.top), QPointF(s.rclBox.right, s.rclBox.bottom), P(s.ptlStart),
           P(s.ptlEnd), kind);
}

// FILLRGN and FRAMERGN paint with the brush they name (nothing when it is not
// a brush), PAINTRGN with the selected brush; INVERTRGN inverts. The region
// data follows the fields, which FRAMERGN has most of.
void RegionRecord(GdiDevice& dev, const EmfRecord& r)
{
    const bool withBrush = r.type == U_EMR_FILLRGN || r.type == U_EMR_FRAMERGN;
    // The shared fields end at 28. A brush handle takes 4 more bytes, up to 32, and FRAMERGN's
    // frame width and height another 8, up to 40.
    const std::size_t dataAt = r.type == U_EMR_FRAMERGN ? 40 : withBrush ? 32 : 28;
    const QRegion region = RegionData(r, dataAt, U32(r, 24), GdiLogicalToDevice(dev));
    // Without a brush field, offset 28 is already region data, so it must not be taken for a
    // handle.
    const GdiObject* brush = withBrush ? GdiObjectAt(dev, U32(r, 28)) : nullptr;
    // The order of the tests matters: the last one names no type because only FRAMERGN can still
    // reach it. A handle that is empty or holds no brush passes both brush tests and draws
    // nothing.
    if (r.type == U_EMR_INVERTRGN)
        GdiInvertRegion(dev, region);
    else if (r.type == U_EMR_PAINTRGN)
        GdiFillRegion(dev, region, dev.dc.brush);
    else if (brush && brush->kind == GdiObject::Brush && r.type == U_EMR_FILLRGN)
        GdiFillRegion(dev, region, brush->brush);
    else if (brush && brush->kind == GdiObject::Brush)
        GdiFrameRegion(dev, region, brush->brush, int(U32(r, 32)), int(U32(r, 36)));
}

// Poly-polylines and poly-polygons: nPolys at 24, the point count at 28, the
// counts from 32, the points after them.
std::vector<std::vector<QPointF>> PolyPoints(const EmfRecord& r, bool wide)
{
    const std::uint32_t polys = U32(r, 24), total = U32(r, 28);
    std::vector<std::vector<QPointF>> out;
    // The table of counts must be known to fit before the loop reads it.
    if (!Fits(r, 32, polys, 4))
        return out;
    // The points begin right behind the counts, at 40 for two figures. If they do not fit, the
    // list is empty and the first count above zero ends the loop.
    const std::vector<QPointF> all = Points(r, 32 + 4 * std::size_t(polys), total, wide);
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < polys; ++i) {
        const std::uint32_t n = U32(r, 32 + 4 * std::size_t(i));
        // next never exceeds the list's size, so the subtraction cannot wrap. With 5 points and
        // counts 3 and 4, the first figure is kept, then 4 > 2 stops the loop.
        if (n > all.size() - next)
            break;
        out.emplace_back(all.begin() + std::ptrdiff_t(next), all.begin() + std::ptrdiff_t(next + n));
        next += n;
    }
    return out;
}

void PolyDraw(GdiDevice& dev, const EmfRecord& r, bool wide)
{
    const std::uint32_t count = U32(r, 24);
    const std::vector<QPointF> points = Points(r, 28, count, wide);
    // One type byte per point follows the points: three wide points end at 28 + 24 = 52.
    const std::size_t typesAt = 28 + std::size_t(count) * (wide ? 8 : 4);
    // A size other than count means that Points refused the record.
    if (points.size() != count || !Fits(r, typesAt, count, 1))
        return;
    // Inside an open path the figures just join it. Otherwise the record collects them in a path
    // of its own, which is stroked at the end.
    const bool ownPath = !dev.dc.pathOpen;
    if (ownPath)
        GdiBeginPath(dev);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t t = static_cast<std::uint8_t>(r.data[typesAt + i]);
        // The close flag is a bit added to the type, so it is masked off before comparing.
        switch (t & ~std::uint32_t{U_PT_CLOSEFIGURE}) {
        case U_PT_MOVETO: GdiMoveTo(dev, points[i]); break;
        case U_PT_LINETO: GdiLineTo(dev, points[i]); break;
        case U_PT_BEZIERTO:
            // A curve takes this point and the next two. With 5 points one may start at index 2
            // but not at 3, where it is ignored. The loop's own step adds the third advance.
            if (i + 2 < count) {
                GdiPolyBezierTo(dev, std::span(points).subspan(i, 3));
                i += 2;
            }
            break;
        default: break;
        }
        if (t & U_PT_CLOSEFIGURE)
            GdiCloseFigure(dev);
    }
    if (ownPath) {
        // The path is ended before it is stroked, the same order as ENDPATH and STROKEPATH.
        dev.dc.pathOpen = false;
        GdiFillPath(dev, false, true);
    }
}

// Reads region data, a 32-byte header with the rectangle count at 8 and then 16 bytes a rectangle,
// and maps it through t. Data that does not fit gives an empty region.
QRegion RegionData(const EmfRecord& r, std::size_t offset, std::uint32_t bytes, const QTransform& t)
{
    QRegion region;
    // At least 32 bytes also keeps bytes - 32 below from wrapping.
    if (!Fits(r, offset, bytes, 1) || bytes < 32)
        return region;
    const std::uint32_t count = U32(r, offset + 8);
    // The rectangles must fit both the record and the announced size. In 32 bits a count of
    // 0x10000000 times 16 would wrap to 0 and pass.
    if (!Fits(r, offset + 32, count, 16) || std::uint64_t(count) * 16 > bytes - 32)
        return region;
    QList<QRect> rects;
    for (std::uint32_t i = 0; i < count; ++i) {
        U_RECTL rc;
        std::memcpy(&rc, r.data + offset + 32 + 16 * std::size_t(i), 16);
        // mapRect returns the bounding box, so under a rotation the region grows to upright
        // rectangles.
        const QRectF mapped = t.mapRect(QRectF(QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom)));
        // The limits keep the rounded edges well inside int; a rectangle beyond them is dropped,
        // not cut down.
        if (!mapped.isValid() || mapped.width() > 1e7 || mapped.height() > 1e7 || std::fabs(mapped.x()) > 1e7 ||
            std::fabs(mapped.y()) > 1e7)
            continue;
        // Edges are rounded, not sizes, so neighbours that meet at 10.4 both get 10 and leave no
        // gap.
        const QPoint tl(int(std::lround(mapped.left())), int(std::lround(mapped.top())));
        const QPoint br(int(std::lround(mapped.right())), int(std::lround(mapped.bottom())));
        // QRect's second corner is inclusive: edges 0 and 10 become pixels 0 to 9. A rectangle
        // rounded to no width or height is left out.
        if (br.x() > tl.x() && br.y() > tl.y())
            rects.append(QRect(tl, br - QPoint(1, 1)));
    }
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

void GradientFill(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRGRADIENTFILL>(r);
    const std::size_t vertAt = sizeof(U_EMRGRADIENTFILL);
    if (!Fits(r, vertAt, s.nTriVert, 16))
        return;
    std::vector<GdiVertex> v;
    for (std::uint32_t i = 0; i < s.nTriVert; ++i) {
        U_TRIVERTEX t;
        std::memcpy(&t, r.data + vertAt + 16 * std::size_t(i), 16);
        // The vertex's alpha is not passed on.
        v.push_back({QPointF(t.x, t.y), t.Red, t.Green, t.Blue});
    }
    const std::size_t objAt = vertAt + 16 * std::size_t(s.nTriVert);
    const bool triangles = s.ulMode == U_GRADIENT_FILL_TRIANGLE;
    // A triangle is three 32-bit vertex indices, a rectangle two.
    const std::size_t objSize = triangles ? 12 : 8;
    if (!Fits(r, objAt, s.nGradObj, objSize))
        return;
    for (std::uint32_t i = 0; i < s.nGradObj; ++i) {
        const std::uint32_t a = U32(r, objAt + objSize * i), b = U32(r, objAt + objSize * i + 4);
        // For rectangles c stays 0, which passes the range check whenever a does.
        const std::uint32_t c = triangles ? U32(r, objAt + objSize * i + 8) : 0;
        // An object with a bad index is skipped alone; the others are still drawn.
        if (a >= v.size() || b >= v.size() || c >= v.size())
            continue;
        if (triangles)
            GdiGradientTriangle(dev, v[a], v[b], v[c]);
        else
            GdiGradientRect(dev, v[a], v[b], s.ulMode == U_GRADIENT_FILL_RECT_V);
    }
}

}   // namespace emf
