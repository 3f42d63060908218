// picture/bmpdecoderparts.h — what the bitmap decoder's files share: the
// checked info header (bmpheader.cpp), uncompressed rows (bmprows.cpp) and
// RLE (bmprle.cpp). Only those files and bmpdecoder.cpp include this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <QImage>

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/dibheader.h"

namespace bmp {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;
constexpr std::size_t kFileHeaderSize = 14;

using Palette = std::array<std::uint32_t, 256>;

[[noreturn]] inline void NotValid()
{
    throw FileError(kBitmapNotValid);
}

// A DIB header that has passed the decoder's checks for its source: the sides
// are within the caps, the depth and compression fit together, the colour
// table has at most 256 entries, and the default masks of 16- and 32-bit
// pixels are filled in.
struct CheckedDib : DibHeader {
    std::int32_t rows = 0;   // an icon's header counts its mask's rows too; these are the image's
    bool topDown = false;

    bool Empty() const { return width == 0 || rows == 0; }
};

// Where an info header comes from. Only a bitmap file may declare no pixels at
// all (a width or a height of 0): it is then an empty picture. A DIB inside an
// icon or a metafile must have pixels; an icon's height also counts its mask.
enum class DibSource { kFile, kEmbedded, kIcon };

CheckedDib CheckDibHeader(std::span<const std::uint8_t> info, DibSource source);
Palette ReadPalette(const CheckedDib& h, std::span<const std::uint8_t> info);
void DecodeRle(const CheckedDib& h, const Palette& pal, std::span<const std::uint8_t> bits, QImage& img);
QImage DecodeWithHeader(const CheckedDib& h, std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                        QImage::Format format, bool keepAlpha);

}   // namespace bmp
