// picture/bmpheader.cpp — the bitmap info header and colour table, read and checked.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "picture/bmpdecoderparts.h"

namespace bmp {

// The masks 16- and 32-bit pixels have when the header names none.
constexpr std::uint32_t kRgb555Masks[4] = {0x7C00, 0x03E0, 0x001F, 0};
constexpr std::uint32_t kRgb888Masks[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u};

namespace {

// The depth must fit the compression; RLE rows are always stored bottom-up and
// never in an icon. Fills in the default masks of uncompressed 16- and 32-bit pixels.
void CheckCompression(CheckedDib& h, bool icon)
{
    const std::uint16_t bpp = h.bpp;
    switch (h.compression) {
    case kBiRgb:
        if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            NotValid();
        if (bpp == 16)
            std::copy(std::begin(kRgb555Masks), std::end(kRgb555Masks), h.masks);
        else if (bpp == 32)
            std::copy(std::begin(kRgb888Masks), std::end(kRgb888Masks), h.masks);
        break;
    case kBiRle8:
    case kBiRle4:
        if (bpp != (h.compression == kBiRle8 ? 8 : 4) || h.topDown || icon)
            NotValid();
        break;
    case kBiBitFields:
    case kBiAlphaBitFields:
        if (bpp != 16 && bpp != 32)
            NotValid();
        break;
    default: NotValid();
    }
}

}   // namespace

// Checks the header at the start of `info` for a DIB from `source`. For an
// icon the header's height counts the colour image and the mask, so the rows
// are half of it.
CheckedDib CheckDibHeader(std::span<const std::uint8_t> info, DibSource source)
{
    const bool icon = source == DibSource::kIcon;
    const std::optional<DibHeader> read = ReadDibHeader(info);
    if (!read)
        NotValid();
    CheckedDib h;
    static_cast<DibHeader&>(h) = *read;
    if (h.planes != 1)
        NotValid();
    h.topDown = h.height < 0;
    std::int64_t rows = h.height < 0 ? -h.height : h.height;
    if (icon) {
        if (h.topDown)
            NotValid();
        rows /= 2;
    }
    // No cap on the sides: only the pixels a view shows are ever decoded. A
    // height of -2^31 has no row count that fits 31 bits.
    if (h.width < 0 || rows > INT32_MAX)
        NotValid();
    if ((h.width == 0 || rows == 0) && source != DibSource::kFile)
        NotValid();
    h.rows = static_cast<std::int32_t>(rows);

    CheckCompression(h, icon);
    if (h.bpp <= 8 && h.tableEntries > kMaxDibPaletteEntries)
        NotValid();
    return h;
}

// The colour table as far as `info` holds it; the entries it lacks are black.
Palette ReadPalette(const CheckedDib& h, std::span<const std::uint8_t> info)
{
    Palette pal;
    pal.fill(kBlack);
    if (h.bpp > 8 || info.size() <= h.TableStart())
        return pal;
    const std::uint64_t room = (info.size() - h.TableStart()) / h.entrySize;
    const std::size_t n = static_cast<std::size_t>(std::min(h.tableEntries, room));
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* e = info.data() + h.TableStart() + i * h.entrySize;
        pal[i] = kBlack | std::uint32_t{e[2]} << 16 | std::uint32_t{e[1]} << 8 | e[0];
    }
    return pal;
}

}   // namespace bmp
