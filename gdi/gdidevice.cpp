#include "gdi/gdidevice.h"

#include <algorithm>
#include <cmath>

namespace {

bool Finite(const QTransform& t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) &&
           std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

QRect Normalised(QPointF a, QPointF b)
{
    // Far-off coordinates are pulled in; nothing beyond a few million pixels can show.
    static constexpr double kLimit = 1 << 24;
    const auto clampRound = [](double v) { return int(std::lround(std::clamp(v, -kLimit, kLimit))); };
    const int x0 = clampRound(std::min(a.x(), b.x())), x1 = clampRound(std::max(a.x(), b.x()));
    const int y0 = clampRound(std::min(a.y(), b.y())), y1 = clampRound(std::max(a.y(), b.y()));
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));  // right and bottom edges excluded
}

GdiPen StockPen(QRgb colour, int style = 0)
{
    GdiPen pen;
    pen.colour = colour;
    pen.style = style;
    return pen;
}

GdiBrush StockBrush(QRgb colour, GdiBrush::Style style = GdiBrush::Solid)
{
    GdiBrush brush;
    brush.colour = colour;
    brush.style = style;
    return brush;
}

}  // namespace

QTransform GdiPageTransform(const GdiDevice& dev)
{
    const GdiDc& dc = dev.dc;
    double sx = 1, sy = 1;
    if (dc.mapMode != gdi::kMmText) {
        sx = dc.viewportExt.x() / dc.windowExt.x();
        sy = dc.viewportExt.y() / dc.windowExt.y();
        if (dc.mapMode == gdi::kMmIsotropic) {
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
    }
    return QTransform(sx, 0, 0, sy, dc.viewportOrg.x() - dc.windowOrg.x() * sx,
                      dc.viewportOrg.y() - dc.windowOrg.y() * sy);
}

QTransform GdiLogicalToDevice(const GdiDevice& dev)
{
    const QTransform t = dev.dc.world * GdiPageTransform(dev) * dev.base;
    return Finite(t) ? t : QTransform(0, 0, 0, 0, 0, 0);
}

QPointF GdiToDevice(const GdiDevice& dev, QPointF logical)
{
    return GdiLogicalToDevice(dev).map(logical);
}

QRect GdiDeviceRect(const GdiDevice& dev, QPointF logicalA, QPointF logicalB)
{
    const QTransform t = GdiLogicalToDevice(dev);
    return Normalised(t.map(logicalA), t.map(logicalB));
}

double GdiDeviceLength(const GdiDevice& dev, double logicalX, double logicalY)
{
    const QTransform t = GdiLogicalToDevice(dev);
    const QPointF v = t.map(QPointF(logicalX, logicalY)) - t.map(QPointF(0, 0));
    const double length = std::hypot(v.x(), v.y());
    return std::isfinite(length) ? length : 0;
}

void GdiSetMapMode(GdiDevice& dev, int mode)
{
    GdiDc& dc = dev.dc;
    if (mode < gdi::kMmText || mode > gdi::kMmAnisotropic)
        return;
    // The fixed modes set the extents from the reference device's size; the two
    // free modes keep the extents they find, as the platform does.
    const double mmX = dev.referenceMm.width(), mmY = dev.referenceMm.height();
    const double pxX = dev.referencePixels.width(), pxY = dev.referencePixels.height();
    double unitsPerMm = 0;
    switch (mode) {
    case gdi::kMmText: dc.windowExt = {1, 1}; dc.viewportExt = {1, 1}; break;
    case gdi::kMmLoMetric: unitsPerMm = 10; break;
    case gdi::kMmHiMetric: unitsPerMm = 100; break;
    case gdi::kMmLoEnglish: unitsPerMm = 100 / 25.4; break;
    case gdi::kMmHiEnglish: unitsPerMm = 1000 / 25.4; break;
    case gdi::kMmTwips: unitsPerMm = 1440 / 25.4; break;
    default: break;
    }
    if (unitsPerMm > 0) {
        dc.windowExt = {mmX * unitsPerMm, mmY * unitsPerMm};
        dc.viewportExt = {pxX, -pxY};
    }
    dc.mapMode = mode;
}

void GdiSetWindowExt(GdiDevice& dev, double x, double y)
{
    if (x == 0 || y == 0 || (dev.dc.mapMode != gdi::kMmIsotropic && dev.dc.mapMode != gdi::kMmAnisotropic))
        return;
    dev.dc.windowExt = {x, y};
}

void GdiSetViewportExt(GdiDevice& dev, double x, double y)
{
    if (x == 0 || y == 0 || (dev.dc.mapMode != gdi::kMmIsotropic && dev.dc.mapMode != gdi::kMmAnisotropic))
        return;
    dev.dc.viewportExt = {x, y};
}

void GdiSetWorldTransform(GdiDevice& dev, const QTransform& t)
{
    if (Finite(t) && t.determinant() != 0)
        dev.dc.world = t;
}

void GdiModifyWorldTransform(GdiDevice& dev, const QTransform& t, int mode)
{
    switch (mode) {
    case 1: dev.dc.world = QTransform(); break;                      // MWT_IDENTITY
    case 2: GdiSetWorldTransform(dev, t * dev.dc.world); break;      // MWT_LEFTMULTIPLY
    case 3: GdiSetWorldTransform(dev, dev.dc.world * t); break;      // MWT_RIGHTMULTIPLY
    case 4: GdiSetWorldTransform(dev, t); break;                     // MWT_SET
    default: break;
    }
}

void GdiResetDc(GdiDevice& dev)
{
    dev.dc = GdiDc();
    dev.dc.font.height = 0;
}

GdiObject* GdiObjectAt(GdiDevice& dev, std::uint32_t index)
{
    if (index >= dev.objects.size() || dev.objects[index].kind == GdiObject::Empty)
        return nullptr;
    return &dev.objects[index];
}

void GdiStoreObject(GdiDevice& dev, std::uint32_t index, GdiObject object)
{
    if (index >= kMaxGdiObjects)
        return;
    if (index >= dev.objects.size())
        dev.objects.resize(index + 1);
    dev.objects[index] = std::move(object);
}

std::uint32_t GdiFirstFreeSlot(GdiDevice& dev)
{
    for (std::size_t i = 0; i < dev.objects.size(); ++i)
        if (dev.objects[i].kind == GdiObject::Empty)
            return std::uint32_t(i);
    return std::uint32_t(dev.objects.size());
}

void GdiSelectObject(GdiDevice& dev, std::uint32_t index)
{
    GdiDc& dc = dev.dc;
    if (index & 0x80000000u) {
        switch (index & 0x7fffffffu) {
        case 0: dc.brush = StockBrush(0xffffffff); break;
        case 1: dc.brush = StockBrush(0xffc0c0c0); break;
        case 2: dc.brush = StockBrush(0xff808080); break;
        case 3: dc.brush = StockBrush(0xff404040); break;
        case 4: dc.brush = StockBrush(0xff000000); break;
        case 5: dc.brush = StockBrush(0xff000000, GdiBrush::Null); break;
        case 6: dc.pen = StockPen(0xffffffff); break;
        case 7: dc.pen = StockPen(0xff000000); break;
        case 8: dc.pen = StockPen(0xff000000, 5); break;
        case 10: case 11: case 12: case 13: case 14: case 16: dc.font = GdiFont(); break;
        case 18: dc.brush = StockBrush(0xffffffff); break;   // DC_BRUSH, default white
        case 19: dc.pen = StockPen(0xff000000); break;       // DC_PEN, default black
        default: break;
        }
        return;
    }
    const GdiObject* object = GdiObjectAt(dev, index);
    if (!object)
        return;
    switch (object->kind) {
    case GdiObject::Pen: dc.pen = object->pen; break;
    case GdiObject::Brush: dc.brush = object->brush; break;
    case GdiObject::Font: dc.font = object->font; break;
    case GdiObject::Region: GdiCombineClip(dev, object->region, gdi::kRgnCopy); break;
    default: break;
    }
}

void GdiDeleteObject(GdiDevice& dev, std::uint32_t index)
{
    if (index < dev.objects.size())
        dev.objects[index] = GdiObject();
}

void GdiSaveDc(GdiDevice& dev)
{
    if (dev.saved.size() < kMaxSavedDcs)
        dev.saved.push_back(dev.dc);
}

void GdiRestoreDc(GdiDevice& dev, int which)
{
    // Negative: that many levels back; positive: the absolute level (1 = first save).
    const long long depth = static_cast<long long>(dev.saved.size());
    const long long target = which < 0 ? depth + which : static_cast<long long>(which) - 1;
    if (target < 0 || target >= depth)
        return;
    dev.dc = dev.saved[static_cast<std::size_t>(target)];
    dev.saved.resize(static_cast<std::size_t>(target));
}

void GdiIntersectClipRect(GdiDevice& dev, QPointF a, QPointF b)
{
    GdiCombineClip(dev, QRegion(GdiDeviceRect(dev, a, b)), gdi::kRgnAnd);
}

void GdiExcludeClipRect(GdiDevice& dev, QPointF a, QPointF b)
{
    GdiCombineClip(dev, QRegion(GdiDeviceRect(dev, a, b)), gdi::kRgnDiff);
}

void GdiCombineClip(GdiDevice& dev, const QRegion& region, int mode)
{
    GdiDc& dc = dev.dc;
    // Without a clip region the whole surface is the region to combine with.
    const QRegion current = dc.clipped ? dc.clip : QRegion(dev.image.rect().adjusted(-1, -1, 1, 1));
    switch (mode) {
    case gdi::kRgnAnd: dc.clip = current & region; break;
    case gdi::kRgnOr: dc.clip = current | region; break;
    case gdi::kRgnXor: dc.clip = current ^ region; break;
    case gdi::kRgnDiff: dc.clip = current - region; break;
    case gdi::kRgnCopy: dc.clip = region; break;
    default: return;
    }
    dc.clipped = true;
}

void GdiOffsetClip(GdiDevice& dev, QPointF logicalOffset)
{
    if (!dev.dc.clipped)
        return;
    const QTransform t = GdiLogicalToDevice(dev);
    const QPointF d = t.map(logicalOffset) - t.map(QPointF(0, 0));
    dev.dc.clip.translate(int(std::lround(std::clamp(d.x(), -1e7, 1e7))),
                          int(std::lround(std::clamp(d.y(), -1e7, 1e7))));
}
