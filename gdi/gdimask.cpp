// Blits through a monochrome mask on a GdiDevice: MaskBlt, whose mask picks
// one of two raster operations for each pixel, and PlgBlt, which draws the
// source onto a parallelogram and leaves out the pixels the mask clears.
#include <algorithm>
#include <cmath>

#include "gdi/gdicost.h"
#include "gdi/gdidraw.h"

namespace {

// Whether the mask says "foreground" (a 1 bit, drawn light) at a pixel; outside the mask it does not.
bool MaskSet(const QImage& mask, int x, int y)
{
    return mask.valid(x, y) && qGray(mask.pixel(x, y)) > 127;
}

// Puts `pixels` back at `at` (device pixels) as they are, whatever the clip and the modes.
void PutBack(GdiDevice& dev, const QImage& pixels, QPoint at)
{
    QPainter& p = dev.painter;
    p.setTransform(GdiImageTransform(dev));
    p.setClipping(false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, pixels);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}   // namespace

void GdiMaskBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, const QImage& mask, QPointF maskOrigin,
                QPointF destOrigin, QPointF destExtent, std::uint32_t rop)
{
    const QRect whole = GdiDeviceRect(dev, destOrigin, destOrigin + destExtent);
    const QRect dest = whole & GdiImageArea(dev);
    // Besides its two blits, the mask is read at each pixel and the rectangle copied four times.
    const double pixels = double(dest.width()) * dest.height();
    if (whole.isEmpty() || dest.isEmpty() || !GdiCharge(dev, (kGdiCost.sourcePixel + 4 * kGdiCost.blitPixel) * pixels))
        return;
    const QRect onImage = dest.translated(-dev.origin);
    // Both operations are played over the whole rectangle, each from the same
    // starting picture; the mask then picks each pixel from one of them.
    const QImage before = dev.image.copy(onImage);
    GdiStretchBlt(dev, source, sourceRect, destOrigin, destExtent, rop & 0x00ffffffu);
    const QImage foreground = dev.image.copy(onImage);
    PutBack(dev, before, dest.topLeft());
    GdiStretchBlt(dev, source, sourceRect, destOrigin, destExtent, (rop >> 8) & 0x00ff0000u);
    QImage result = dev.image.copy(onImage).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage fore = foreground.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double sx = std::fabs(sourceRect.width()) / whole.width(),
                 sy = std::fabs(sourceRect.height()) / whole.height();
    for (int y = 0; y < dest.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* foreLine = reinterpret_cast<const QRgb*>(fore.constScanLine(y));
        const int my = int(std::floor(maskOrigin.y() + (dest.top() + y - whole.top() + 0.5) * sy));
        for (int x = 0; x < dest.width(); ++x) {
            const int mx = int(std::floor(maskOrigin.x() + (dest.left() + x - whole.left() + 0.5) * sx));
            if (MaskSet(mask, mx, my))
                line[x] = foreLine[x];
        }
    }
    PutBack(dev, result, dest.topLeft());
}

void GdiPlgBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, const QPointF corners[3], const QImage& mask,
               QPointF maskOrigin)
{
    if (source.isNull() || sourceRect.width() <= 0 || sourceRect.height() <= 0)
        return;
    const QTransform t = GdiLogicalToDevice(dev);
    const QPointF p0 = t.map(corners[0]), p1 = t.map(corners[1]), p2 = t.map(corners[2]);
    for (QPointF p : {p0, p1, p2})
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > 1e7 || std::fabs(p.y()) > 1e7)
            return;
    QPolygonF outline;
    outline << p0 << p1 << p1 + (p2 - p0) << p2;
    // The source is read (and masked) whole; the parallelogram is written where it shows.
    QPainterPath shape;
    shape.addPolygon(outline);
    const double cost = kGdiCost.sourcePixel * double(source.width()) * source.height() +
                        kGdiCost.blitPixel * GdiVisibleFillArea(shape, QRectF(GdiImageArea(dev)));
    if (!GdiBeginPaint(dev, outline.boundingRect(), cost))
        return;
    // The source rectangle's top-left, top-right and bottom-left corners go to
    // the three points, placed on the image directly: the image's offset taken
    // off the corner first keeps the pixels those of the whole picture.
    const QPointF u = (p1 - p0) / sourceRect.width(), v = (p2 - p0) / sourceRect.height();
    const QPointF corner = p0 - QPointF(dev.origin);
    QTransform place(u.x(), u.y(), v.x(), v.y(), 0, 0);
    place = QTransform::fromTranslate(-sourceRect.left(), -sourceRect.top()) * place *
            QTransform::fromTranslate(corner.x(), corner.y());
    QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!mask.isNull()) {
        // The mask lines up with the source from its own origin; a cleared bit leaves the picture alone.
        const QPoint shift = (maskOrigin - sourceRect.topLeft()).toPoint();
        for (int y = 0; y < src.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(src.scanLine(y));
            for (int x = 0; x < src.width(); ++x)
                if (!MaskSet(mask, x + shift.x(), y + shift.y()))
                    line[x] = 0;
        }
    }
    dev.painter.setTransform(place);
    dev.painter.drawImage(sourceRect, src, sourceRect);
    dev.painter.setTransform(GdiImageTransform(dev));
}
