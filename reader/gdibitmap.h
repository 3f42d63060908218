// reader/gdibitmap.h — the device-independent bitmaps inside metafile records,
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

// A packed DIB (info immediately followed by the pixels), as in Windows
// metafile records. A null image when it cannot be used.
QImage GdiDecodePackedDib(std::span<const std::uint8_t> packed);
