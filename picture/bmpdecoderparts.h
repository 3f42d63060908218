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

namespace bmp {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiAlphaBitFields = 6;

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;
constexpr std::size_t kFileHeaderSize = 14;

using Palette = std::array<std::uint32_t, 256>;

[[noreturn]] inline void NotValid()
{
    throw FileError(kBitmapNotValid);
}

bool KnownHeaderSize(std::uint32_t size);

struct DibHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t rows = 0;
    bool topDown = false;
    std::uint16_t bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t masks[4] = {};      // red, green, blue, alpha
    std::size_t masksAfter = 0;       // bytes of masks between the header and the colour table
    bool masksCut = false;            // the info ends inside those masks
    std::size_t entrySize = 4;
    std::uint64_t tableEntries = 0;   // as declared

    std::uint64_t TableStart() const { return std::uint64_t{size} + masksAfter; }
    std::uint64_t TableEnd() const { return TableStart() + tableEntries * entrySize; }
    bool Empty() const { return width == 0 || rows == 0; }
    std::uint64_t Stride() const { return (std::uint64_t(width) * bpp + 31) / 32 * 4; }
    bool Rle() const { return compression == kBiRle8 || compression == kBiRle4; }
};

// Where an info header comes from. Only a bitmap file may declare no pixels at
// all (a width or a height of 0): it is then an empty picture. A DIB inside an
// icon or a metafile must have pixels; an icon's height also counts its mask.
enum class DibSource { kFile, kEmbedded, kIcon };

DibHeader ReadDibHeader(std::span<const std::uint8_t> info, DibSource source);
Palette ReadPalette(const DibHeader& h, std::span<const std::uint8_t> info);
void DecodeRle(const DibHeader& h, const Palette& pal, std::span<const std::uint8_t> bits, QImage& img);
QImage DecodeWithHeader(const DibHeader& h, std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                        QImage::Format format, bool keepAlpha);

}  // namespace bmp
