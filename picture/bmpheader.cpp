// picture/bmpheader.cpp — the bitmap info header and colour table, read and checked.
#include <algorithm>

#include "picture/bmpdecoderparts.h"
#include "picture/bytereader.h"

namespace bmp {

bool KnownHeaderSize(std::uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Reads and checks the info header at the start of `info`. For an icon the
// header's height counts the colour image and the mask, so the rows are half of it.
DibHeader ReadDibHeader(std::span<const std::uint8_t> info, DibSource source)
{
    const bool icon = source == DibSource::kIcon;
    DibHeader h;
    ByteReader r(info);
    h.size = r.U32();
    if (!KnownHeaderSize(h.size) || info.size() < h.size)
        NotValid();
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint32_t colorsUsed = 0;
    if (h.size == 12) {
        width = r.U16();
        height = r.U16();
        planes = r.U16();
        h.bpp = r.U16();
        h.entrySize = 3;
    } else {
        width = r.I32();
        height = r.I32();
        planes = r.U16();
        h.bpp = r.U16();
        h.compression = r.U32();
        r.Skip(12);                   // image size and resolution: not needed
        colorsUsed = r.U32();
        r.Skip(4);
        if (h.size >= 52)
            for (int i = 0; i < 3; ++i)
                h.masks[i] = r.U32();
        if (h.size >= 56)
            h.masks[3] = r.U32();
    }
    if (planes != 1)
        NotValid();
    h.topDown = height < 0;
    std::int64_t rows = height < 0 ? -height : height;
    if (icon) {
        if (h.topDown)
            NotValid();
        rows /= 2;
    }
    if (width < 0 || width > kMaxSide || rows > kMaxSide || width * rows > kMaxPixels)
        NotValid();
    if ((width == 0 || rows == 0) && source != DibSource::kFile)
        NotValid();
    h.width = static_cast<std::int32_t>(width);
    h.rows = static_cast<std::int32_t>(rows);

    const std::uint16_t bpp = h.bpp;
    switch (h.compression) {
    case kBiRgb:
        if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            NotValid();
        if (bpp == 16) {
            h.masks[0] = 0x7C00; h.masks[1] = 0x03E0; h.masks[2] = 0x001F; h.masks[3] = 0;
        } else if (bpp == 32) {
            h.masks[0] = 0xFF0000; h.masks[1] = 0xFF00; h.masks[2] = 0xFF; h.masks[3] = 0xFF000000u;
        }
        break;
    case kBiRle8:
    case kBiRle4:
        // Compressed rows are always stored bottom-up.
        if (bpp != (h.compression == kBiRle8 ? 8 : 4) || h.topDown || icon)
            NotValid();
        break;
    case kBiBitFields:
    case kBiAlphaBitFields:
        if (bpp != 16 && bpp != 32)
            NotValid();
        if (h.size == 40) {
            // The masks follow a 40-byte header; with the other headers they are part of it.
            const int count = h.compression == kBiAlphaBitFields ? 4 : 3;
            h.masksAfter = std::size_t(count) * 4;
            h.masks[3] = 0;
            for (int i = 0; i < count; ++i)
                h.masks[i] = r.U32();
            h.masksCut = r.Truncated();
        }
        break;
    default:
        NotValid();
    }
    if (bpp <= 8) {
        h.tableEntries = colorsUsed == 0 ? std::uint64_t{1} << bpp : colorsUsed;
        if (h.tableEntries > 256)
            NotValid();
    } else {
        h.tableEntries = colorsUsed;  // a palette beside true colour is only advice; skipped
    }
    return h;
}

// The colour table as far as `info` holds it; the entries it lacks are black.
Palette ReadPalette(const DibHeader& h, std::span<const std::uint8_t> info)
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

}  // namespace bmp
