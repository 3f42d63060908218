/*
 * Keeps the drawing state that metafile records change, and maps their logical coordinates to
 * device pixels. The state is the current context `dev.dc`, a table of objects chosen by index and
 * a stack of saved contexts. The mapping is worked out afresh from the context at each call, so a
 * change of mode, extents or world transform takes effect at once. Clip regions are held in device
 * pixels, so later mapping changes do not move them. A map mode must be set before its extents,
 * which only the two free modes accept. Arguments that cannot be used leave the state as it was.
 */
#include "gdi/gdidevice.h"

#include <algorithm>
#include <cmath>

namespace {

// Far-off rectangle edges are pulled in to this many pixels from the origin;
// nothing beyond a few million pixels can show.
constexpr double kFarRectEdge = 1 << 24;
// A clip region moves by at most this many pixels either way, so the move
// fits an int; it is then far off the picture anyway.
constexpr double kMaxClipShift = 1e7;

// Looks at the six affine entries only; the projective ones are not tested.
bool Finite(const QTransform& t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22()) &&
           std::isfinite(t.dx()) && std::isfinite(t.dy());
}

// The pixel rectangle between two corners given in any order.
QRect Normalised(QPointF a, QPointF b)
{
    // The clamp comes before the rounding so that a huge value still fits an int.
    const auto clampRound = [](double v) { return int(std::lround(std::clamp(v, -kFarRectEdge, kFarRectEdge))); };
    const int x0 = clampRound(std::min(a.x(), b.x())), x1 = clampRound(std::max(a.x(), b.x()));
    const int y0 = clampRound(std::min(a.y(), b.y())), y1 = clampRound(std::max(a.y(), b.y()));
    // QRect takes its second corner as inside the rectangle, hence the - 1: edges at 10 and 14
    // give pixels 10 to 13, a width of 4. Equal edges give an empty rectangle.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));   // right and bottom edges excluded
}

GdiPen StockPen(QRgb colour, int style = U_PS_SOLID)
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

}   // namespace

// Maps a point as (logical - windowOrg) * scale + viewportOrg. With window extent 1000, viewport
// extent 500, window origin 100 and viewport origin 20, the scale is 0.5 and the shift 20 - 50 =
// -30, so 300 lands on 120.
QTransform GdiPageTransform(const GdiDevice& dev)
{
    const GdiDc& dc = dev.dc;
    double sx = 1, sy = 1;
    if (dc.mapMode != U_MM_TEXT) {
        sx = dc.viewportExt.x() / dc.windowExt.x();
        sy = dc.viewportExt.y() / dc.windowExt.y();
        if (dc.mapMode == U_MM_ISOTROPIC) {
            // Both axes take the smaller scale, so the picture fits, and each keeps its own sign,
            // so a flipped axis stays flipped: 2 and -0.5 become 0.5 and -0.5.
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
    // Qt applies the left factor first: world, then page, then the device's base. Swapping factors
    // changes the result. A transform that is not finite, as after dividing by a zero extent,
    // becomes one that sends points to the origin.
    const QTransform t = dev.dc.world * GdiPageTransform(dev) * dev.base;
    return Finite(t) ? t : QTransform(0, 0, 0, 0, 0, 0);
}

QPointF GdiToDevice(const GdiDevice& dev, QPointF logical)
{
    return GdiLogicalToDevice(dev).map(logical);
}

// Maps the two given corners only. Under a rotation the result is the upright rectangle between
// them, not the bounds of the turned one.
QRect GdiDeviceRect(const GdiDevice& dev, QPointF logicalA, QPointF logicalB)
{
    const QTransform t = GdiLogicalToDevice(dev);
    return Normalised(t.map(logicalA), t.map(logicalB));
}

double GdiDeviceLength(const GdiDevice& dev, double logicalX, double logicalY)
{
    const QTransform t = GdiLogicalToDevice(dev);
    // Subtracting the mapped origin removes the shift, leaving only scale and rotation to act on
    // the vector.
    const QPointF v = t.map(QPointF(logicalX, logicalY)) - t.map(QPointF(0, 0));
    const double length = std::hypot(v.x(), v.y());
    return std::isfinite(length) ? length : 0;
}

void GdiSetMapMode(GdiDevice& dev, int mode)
{
    GdiDc& dc = dev.dc;
    if (mode < U_MM_TEXT || mode > U_MM_ANISOTROPIC)
        return;
    // The fixed modes set the extents from the reference device's size; the two
    // free modes keep the extents they find, as the platform does.
    const double mmX = dev.referenceMm.width(), mmY = dev.referenceMm.height();
    const double pxX = dev.referencePixels.width(), pxY = dev.referencePixels.height();
    double unitsPerMm = 0;
    switch (mode) {
    case U_MM_TEXT:
        // Text mode maps one to one without reading these, but a free mode set next starts from
        // them.
        dc.windowExt = {1, 1};
        dc.viewportExt = {1, 1};
        break;
    case U_MM_LOMETRIC: unitsPerMm = 10; break;
    case U_MM_HIMETRIC: unitsPerMm = 100; break;
    case U_MM_LOENGLISH: unitsPerMm = 100 / 25.4; break;
    case U_MM_HIENGLISH: unitsPerMm = 1000 / 25.4; break;
    case U_MM_TWIPS: unitsPerMm = 1440 / 25.4; break;
    default: break;
    }
    // Still 0 for text and the two free modes, which skip this. For a reference device 320 mm and
    // 1280 pixels wide, 10 units per mm give a window extent of 3200, so 10 units cover 4 pixels.
    // The negative height makes logical y grow upwards.
    if (unitsPerMm > 0) {
        dc.windowExt = {mmX * unitsPerMm, mmY * unitsPerMm};
        dc.viewportExt = {pxX, -pxY};
    }
    dc.mapMode = mode;
}

void GdiSetWindowExt(GdiDevice& dev, double x, double y)
{
    // The page transform divides by this extent, so zero is refused.
    if (x == 0 || y == 0 || (dev.dc.mapMode != U_MM_ISOTROPIC && dev.dc.mapMode != U_MM_ANISOTROPIC))
        return;
    dev.dc.windowExt = {x, y};
}

void GdiSetViewportExt(GdiDevice& dev, double x, double y)
{
    if (x == 0 || y == 0 || (dev.dc.mapMode != U_MM_ISOTROPIC && dev.dc.mapMode != U_MM_ANISOTROPIC))
        return;
    dev.dc.viewportExt = {x, y};
}

void GdiScaleExt(GdiDevice& dev, bool viewport, double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom == 0 || yDenom == 0)
        return;
    // The result goes through the setters, so a zero numerator or a fixed mode leaves the extent
    // alone. An extent of 100 scaled by 3 / 2 becomes 150.
    const QPointF ext = viewport ? dev.dc.viewportExt : dev.dc.windowExt;
    const double x = ext.x() * xNum / xDenom, y = ext.y() * yNum / yDenom;
    if (viewport)
        GdiSetViewportExt(dev, x, y);
    else
        GdiSetWindowExt(dev, x, y);
}

void GdiSetWorldTransform(GdiDevice& dev, const QTransform& t)
{
    // A singular matrix would flatten the drawing to a line or a point, so the previous transform
    // stays.
    if (Finite(t) && t.determinant() != 0)
        dev.dc.world = t;
}

void GdiModifyWorldTransform(GdiDevice& dev, const QTransform& t, int mode)
{
    switch (mode) {
    case U_MWT_IDENTITY: dev.dc.world = QTransform(); break;
    // Left multiplication applies `t` to points before the present world transform, right
    // multiplication after it.
    case U_MWT_LEFTMULTIPLY: GdiSetWorldTransform(dev, t * dev.dc.world); break;
    case U_MWT_RIGHTMULTIPLY: GdiSetWorldTransform(dev, dev.dc.world * t); break;
    case kMwtSet: GdiSetWorldTransform(dev, t); break;
    default: break;
    }
}

void GdiResetDc(GdiDevice& dev)
{
    // Only the current context starts over; the object table and the saved contexts stay.
    dev.dc = GdiDc();
    dev.dc.font.height = 0;
}

// The result points into the table, so do not hold it across GdiStoreObject, which may overwrite
// the slot or grow the table.
GdiObject* GdiObjectAt(GdiDevice& dev, std::uint32_t index)
{
    if (index >= dev.objects.size() || dev.objects[index].kind == GdiObject::Empty)
        return nullptr;
    return &dev.objects[index];
}

void GdiStoreObject(GdiDevice& dev, std::uint32_t index, GdiObject object)
{
    // Checked before the resize, so an index from a record cannot make the table grow past the
    // cap.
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
    // With no gap the answer is one past the end. Once the table is at its cap, GdiStoreObject
    // drops an object sent there.
    return std::uint32_t(dev.objects.size());
}

void GdiSelectObject(GdiDevice& dev, std::uint32_t index)
{
    GdiDc& dc = dev.dc;
    // Stock objects are told by this bit and never looked up in the table; an unknown one changes
    // nothing.
    if (index & U_STOCK_OBJECT) {
        switch (index) {
        case U_WHITE_BRUSH: dc.brush = StockBrush(0xffffffff); break;
        case U_LTGRAY_BRUSH: dc.brush = StockBrush(0xffc0c0c0); break;
        case U_GRAY_BRUSH: dc.brush = StockBrush(0xff808080); break;
        case U_DKGRAY_BRUSH: dc.brush = StockBrush(0xff404040); break;
        case U_BLACK_BRUSH: dc.brush = StockBrush(0xff000000); break;
        case U_NULL_BRUSH: dc.brush = StockBrush(0xff000000, GdiBrush::Null); break;
        case U_WHITE_PEN: dc.pen = StockPen(0xffffffff); break;
        case U_BLACK_PEN: dc.pen = StockPen(0xff000000); break;
        case U_NULL_PEN: dc.pen = StockPen(0xff000000, U_PS_NULL); break;
        case U_OEM_FIXED_FONT:
        case U_ANSI_FIXED_FONT:
        case U_ANSI_VAR_FONT:
        case U_SYSTEM_FONT:
        case U_DEVICE_DEFAULT_FONT:
        case U_SYSTEM_FIXED_FONT: dc.font = GdiFont(); break;
        case kDcBrush: dc.brush = StockBrush(0xffffffff); break;
        case kDcPen: dc.pen = StockPen(0xff000000); break;
        default: break;
        }
        return;
    }
    const GdiObject* object = GdiObjectAt(dev, index);
    if (!object)
        return;
    // The context gets a copy, so deleting or replacing the object later does not alter what is
    // selected. A region replaces the clip as it stands, with no mapping applied.
    switch (object->kind) {
    case GdiObject::Pen: dc.pen = object->pen; break;
    case GdiObject::Brush: dc.brush = object->brush; break;
    case GdiObject::Font: dc.font = object->font; break;
    case GdiObject::Region: GdiCombineClip(dev, object->region, U_RGN_COPY); break;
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
    // At the cap a save is dropped and the stack stays as it is.
    if (dev.saved.size() < kMaxSavedDcs)
        dev.saved.push_back(dev.dc);
}

void GdiRestoreDc(GdiDevice& dev, int which)
{
    // Negative: that many levels back; positive: the absolute level (1 = first save).
    const long long depth = static_cast<long long>(dev.saved.size());
    // With three saves, -1 gives index 2, the latest, and 1 gives index 0, the first; 0 gives -1
    // and is ignored.
    const long long target = which < 0 ? depth + which : static_cast<long long>(which) - 1;
    if (target < 0 || target >= depth)
        return;
    dev.dc = dev.saved[static_cast<std::size_t>(target)];
    // The restored level goes too, along with those saved after it, so it cannot be restored
    // twice.
    dev.saved.resize(static_cast<std::size_t>(target));
}

void GdiIntersectClipRect(GdiDevice& dev, QPointF a, QPointF b)
{
    GdiCombineClip(dev, QRegion(GdiDeviceRect(dev, a, b)), U_RGN_AND);
}

void GdiExcludeClipRect(GdiDevice& dev, QPointF a, QPointF b)
{
    GdiCombineClip(dev, QRegion(GdiDeviceRect(dev, a, b)), U_RGN_DIFF);
}

void GdiCombineClip(GdiDevice& dev, const QRegion& region, int mode)
{
    GdiDc& dc = dev.dc;
    // Without a clip region the whole picture is the region to combine with,
    // however little of it the image holds.
    const QRegion current = dc.clipped ? dc.clip : QRegion(GdiPictureRect(dev).adjusted(-1, -1, 1, 1));
    switch (mode) {
    case U_RGN_AND: dc.clip = current & region; break;
    case U_RGN_OR: dc.clip = current | region; break;
    case U_RGN_XOR: dc.clip = current ^ region; break;
    case U_RGN_DIFF: dc.clip = current - region; break;
    case U_RGN_COPY: dc.clip = region; break;
    // Returns before `clipped` is set, so an unknown mode does not turn clipping on.
    default: return;
    }
    // Set even when the result is empty: an empty clip hides everything, which is not the same as
    // having no clip.
    dc.clipped = true;
}

void GdiOffsetClip(GdiDevice& dev, QPointF logicalOffset)
{
    if (!dev.dc.clipped)
        return;
    const QTransform t = GdiLogicalToDevice(dev);
    // Only the offset's scale and rotation count: at a scale of 0.5, (40, -20) moves the clip by
    // (20, -10) pixels.
    const QPointF d = t.map(logicalOffset) - t.map(QPointF(0, 0));
    dev.dc.clip.translate(int(std::lround(std::clamp(d.x(), -kMaxClipShift, kMaxClipShift))),
                          int(std::lround(std::clamp(d.y(), -kMaxClipShift, kMaxClipShift))));
}
