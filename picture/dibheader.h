// picture/dibheader.h — the header at the start of a device-independent bitmap,
// read as it is stored: the 12-byte core header or one of the info headers of
// 40 bytes and longer, the bit masks that follow a 40-byte header, and the size
// of the colour table it declares. Nothing here judges the values: the bitmap
// file, the icon entry and the metafile records each decide for themselves what
// they accept, from the same fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Compression kinds a header can name.
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitFields = 3;
inline constexpr std::uint32_t kBiAlphaBitFields = 6;

// The header sizes there are: the core header, the info header, the info
// header with the colour masks, with the alpha mask too, and versions 4 and 5.
inline constexpr std::uint32_t kDibCoreHeaderSize = 12;
inline constexpr std::uint32_t kDibInfoHeaderSize = 40;
inline constexpr std::uint32_t kDibRgbMasksHeaderSize = 52;
inline constexpr std::uint32_t kDibAlphaMaskHeaderSize = 56;
inline constexpr std::uint32_t kDibV4HeaderSize = 108;
inline constexpr std::uint32_t kDibV5HeaderSize = 124;

// A colour table has at most this many entries that can be used.
inline constexpr std::uint64_t kMaxDibPaletteEntries = 256;

struct DibHeader {
    std::uint32_t size = 0;               // of the header itself
    std::int64_t width = 0, height = 0;   // as stored: unsigned 16 bits in the core header, signed 32 bits else
    std::uint16_t planes = 0;
    std::uint16_t bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t masks[4] = {};      // red, green, blue, alpha: in the header, or after a 40-byte one
    std::size_t masksAfter = 0;       // bytes of masks between the header and the colour table
    bool masksCut = false;            // the info ends inside those masks
    std::size_t entrySize = 4;        // bytes per colour table entry: 3 after the core header
    std::uint64_t tableEntries = 0;   // as declared: the colours used, or 2^bpp when that is 0 and bpp <= 8

    bool BottomUp() const { return height > 0; }
    std::uint64_t TableStart() const { return std::uint64_t{size} + masksAfter; }
    std::uint64_t TableEnd() const { return TableStart() + tableEntries * entrySize; }
    std::uint64_t Stride() const { return (std::uint64_t(width) * bpp + 31) / 32 * 4; }   // width checked by the caller
    bool Rle() const { return compression == kBiRle8 || compression == kBiRle4; }
};

bool KnownDibHeaderSize(std::uint32_t size);

// The header at the start of `info`. Nothing when its size field names no
// header we know or `info` is shorter than that header. Masks that a 40-byte
// header announces but `info` cuts off are read as 0 and flagged in masksCut.
std::optional<DibHeader> ReadDibHeader(std::span<const std::uint8_t> info);

// The rows of a DIB as a blit counts them: how many the header declares (at
// most 2^30) and whether they are stored bottom-up.
struct DibRows {
    int height = 0;
    bool bottomUp = true;

    // The first of `count` rows that begin `y` rows above the bitmap's bottom
    // row, as a row of the decoded bitmap (top row first). A top-down bitmap
    // counts from its top row, so there it is y itself.
    double Top(double y, double count) const { return bottomUp ? height - y - count : y; }
};

// The rows of the DIB whose header is at the start of `info`; 0 rows,
// bottom-up, when there is no header we know.
DibRows ReadDibRows(std::span<const std::uint8_t> info);
