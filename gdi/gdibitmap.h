// gdi/gdibitmap.h — the device-independent bitmaps inside metafile records,
// decoded by the project's bitmap decoder after our own size caps.
#pragma once

#include <cstdint>
#include <span>

#include <QImage>

// A bitmap of at most this many pixels is drawn; a larger one is skipped.
inline constexpr std::int64_t kMaxMetafileBitmapPixels = std::int64_t{1} << 24;

// The DIB whose info (header, masks, colour table) and pixel array are given
// apart, as in enhanced metafile records. A null image when it cannot be used.
QImage GdiDecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// The same, keeping the fourth byte of a 32-bit DIB's pixels as alpha: a
// Format_ARGB32_Premultiplied image holding the stored values as they are
// (blending takes them as premultiplied). Other depths give opaque pixels.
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
