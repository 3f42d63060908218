// gdi/gdidraw.h — drawing on a GdiDevice the way the platform draws: no
// anti-aliasing, right and bottom edges of rectangles and ellipses left out,
// the selected pen, brush, fill mode, raster mode and clip region applied. While
// a path is open, the shapes go into the path instead of onto the picture.
//
// Every operation is charged what it costs (gdi/gdicost.h) from the device's
// budget; once that is used up, nothing more is painted.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QString>

#include "gdi/gdidevice.h"

void GdiMoveTo(GdiDevice& dev, QPointF p);
void GdiLineTo(GdiDevice& dev, QPointF p);
void GdiPolyline(GdiDevice& dev, std::span<const QPointF> points);
void GdiPolylineTo(GdiDevice& dev, std::span<const QPointF> points);
void GdiPolyBezier(GdiDevice& dev, std::span<const QPointF> points);
void GdiPolyBezierTo(GdiDevice& dev, std::span<const QPointF> points);
void GdiPolyPolygon(GdiDevice& dev, const std::vector<std::vector<QPointF>>& polygons);
void GdiPolyPolyline(GdiDevice& dev, const std::vector<std::vector<QPointF>>& lines);
void GdiRectangle(GdiDevice& dev, QPointF a, QPointF b);
void GdiRoundRect(GdiDevice& dev, QPointF a, QPointF b, QPointF corner);
void GdiEllipse(GdiDevice& dev, QPointF a, QPointF b);
enum class GdiArcKind { Arc, ArcTo, Chord, Pie };
void GdiArc(GdiDevice& dev, QPointF a, QPointF b, QPointF start, QPointF end, GdiArcKind kind);
void GdiAngleArc(GdiDevice& dev, QPointF centre, double radius, double startDegrees, double sweepDegrees);
void GdiSetPixel(GdiDevice& dev, QPointF p, QRgb colour);

void GdiBeginPath(GdiDevice& dev);
void GdiCloseFigure(GdiDevice& dev);
void GdiFillPath(GdiDevice& dev, bool fill, bool stroke);   // fill, stroke or both; ends the path
void GdiSelectClipPath(GdiDevice& dev, int mode);

// Regions in device pixels.
void GdiFillRegion(GdiDevice& dev, const QRegion& region, const GdiBrush& brush);
void GdiFrameRegion(GdiDevice& dev, const QRegion& region, const GdiBrush& brush, int width, int height);
void GdiInvertRegion(GdiDevice& dev, const QRegion& region);

// Text: `dx` holds the advance of each character in logical units (empty: the
// font's own); `rect`, when given, is the opaque or clip rectangle of `options`.
void GdiTextOut(GdiDevice& dev, QPointF reference, const QString& text, std::span<const double> dx, unsigned options,
                const QRectF* rect);

// Bitmaps: `source` may be null for raster operations that use no source.
// `sourceRect` is in the bitmap's pixels, top row first.
void GdiStretchBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, QPointF destOrigin, QPointF destExtent,
                   std::uint32_t rop);
// MaskBlt: where the monochrome `mask` (from `maskOrigin`, lined up with the
// source) is set, the foreground raster operation (the low three bytes of
// `rop`), elsewhere the background one (its high byte).
void GdiMaskBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, const QImage& mask, QPointF maskOrigin,
                QPointF destOrigin, QPointF destExtent, std::uint32_t rop);
// PlgBlt: the source rectangle drawn onto the parallelogram whose top-left,
// top-right and bottom-left corners are `corners` (logical); pixels where the
// mask, when there is one, is clear are left alone.
void GdiPlgBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, const QPointF corners[3], const QImage& mask,
               QPointF maskOrigin);
// A premultiplied source painted over the picture (alpha and transparent blits).
void GdiBlendBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, QPointF destOrigin, QPointF destExtent);

// Gradient fills, shaded per pixel from the corners' 16-bit colour channels
// (0..0xffff), each pixel's channel cut to 8 bits, as the platform shades them.
// Rectangles cover [left, right) x [top, bottom) on the device; triangles the
// pixels whose corners lie inside, left and top edges included.
struct GdiVertex {
    QPointF point;
    std::uint16_t red = 0, green = 0, blue = 0;
};
void GdiGradientRect(GdiDevice& dev, const GdiVertex& a, const GdiVertex& b, bool vertical);
void GdiGradientTriangle(GdiDevice& dev, const GdiVertex& a, const GdiVertex& b, const GdiVertex& c);

// The brush as Qt paints it (hatches and patterns aligned to the device origin)
// and the pen, with its width in device pixels.
QBrush GdiQtBrush(const GdiDevice& dev, const GdiBrush& brush);
QPen GdiQtPen(const GdiDevice& dev);

// Charges one operation that may touch `deviceBounds` its `cost` and the
// fixed cost of an operation (gdi/gdicost.h), then
// prepares the painter for it: the clip region, an identity transform, plain
// source-over painting. Returns false (paint nothing) when the budget is spent
// or the operation lies outside the image; the cost is charged either way.
bool GdiBeginPaint(GdiDevice& dev, QRectF deviceBounds, double cost);
