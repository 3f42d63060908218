// gdi/gdibitmap.h — the device-independent bitmaps inside metafile records,
// decoded by the project's bitmap decoder after our own size caps.
#pragma once

#include <cstdint>
#include <span>

#include <QImage>
#include <QRect>

#include "gdi/gdidevice.h"
#include "picture/picturesource.h"

// A bitmap of at most this many pixels is drawn; a larger one is skipped.
inline constexpr std::int64_t kMaxMetafileBitmapPixels = std::int64_t{1} << 24;

// The DIB whose info (header, masks, colour table) and pixel array are given
// apart, as in enhanced metafile records. A null image when it cannot be used.
QImage GdiDecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// Whether a DIB's pixels carry alpha that a blend can use: 32 bits per pixel,
// uncompressed or bit fields, and every row there in `bits`. Such a DIB costs
// no more memory decoded than its record does.
bool GdiDibHasAlpha(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// The same, keeping the fourth byte of a 32-bit DIB's pixels as alpha: a
// Format_ARGB32_Premultiplied image holding the stored values as they are
// (blending takes them as premultiplied). A DIB without alpha (see
// GdiDibHasAlpha) gives opaque pixels.
QImage GdiDecodeDibWithAlpha(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// A packed DIB (info immediately followed by the pixels), as in Windows
// metafile records. A null image when it cannot be used.
QImage GdiDecodePackedDib(std::span<const std::uint8_t> packed);

// A device-dependent bitmap as the old Windows metafile blits hold it (type,
// width, height, bytes per row, planes, bits per pixel, then the rows top
// first): 1, 16 (5-5-5), 24 and 32 bits per pixel; a 1-bit bitmap in `zero`
// and `one`.
// A null image when it cannot be used.
QImage GdiDecodeBitmap16(std::span<const std::uint8_t> bytes, QRgb zero, QRgb one);

// The source of an alpha blend, premultiplied: every channel scaled by the
// constant alpha (0..255), the alpha the source's own (`sourceAlpha`, the
// source premultiplied already) or opaque, scaled the same way.
QImage GdiBlendSource(const QImage& source, int constantAlpha, bool sourceAlpha);

// The source of a transparent blit: the pixels of colour `transparent`
// cleared, the rest opaque.
QImage GdiKeyedSource(const QImage& source, QRgb transparent);

// What of a DIB a blit needs: the view of the whole bitmap to decode and the
// source rectangle within the decoded pixels. `sourceRect` is in the bitmap's
// pixels (top row first, either way round), `dest` the blit's device
// rectangle and `visible` the part of it on the image; `turnedX`, `turnedY`
// say where the destination runs right to left or bottom to top. The part of the
// source rectangle inside the bitmap is decoded pixel for pixel when it is no
// larger than the visible destination or than `floor` pixels, which leaves the
// drawing as a whole decode gives it; otherwise only the source pixels whose
// destination is visible, at no more than the visible destination's size. An
// empty region when nothing of the bitmap shows.
struct GdiDibPart {
    PictureView view;
    QRectF sourceRect;
};
GdiDibPart GdiDibPartFor(QSize dibSize, QRectF sourceRect, QRect dest, QRect visible, bool turnedX, bool turnedY,
                         std::int64_t floor);

// Below this many pixels, the source of a blit is decoded pixel for pixel.
inline constexpr std::int64_t kExactBlitPixels = std::int64_t{1} << 20;

// The part of the DIB a blit from `sourceRect` onto the logical rectangle at
// `destOrigin`, `destExtent` shows on the device (GdiDibPartFor), decoded;
// `sourceRect` becomes the rectangle within the decoded pixels. A null image
// when the DIB cannot be used or nothing of it shows.
QImage GdiDecodeDibForBlit(const GdiDevice& dev, std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                           QRectF* sourceRect, QPointF destOrigin, QPointF destExtent);

// The same for a packed DIB (info immediately followed by the pixels).
QImage GdiDecodePackedDibForBlit(const GdiDevice& dev, std::span<const std::uint8_t> packed, QRectF* sourceRect,
                                 QPointF destOrigin, QPointF destExtent);
