// picture/dibheader.cpp — the DIB header read field by field.
#include "picture/dibheader.h"

#include <algorithm>
#include <cstdlib>

#include "picture/bytereader.h"

// Turns the leading bytes of a DIB into a DibHeader, with the size field deciding which layout is
// read. ReadDibHeader() accepts just the sizes listed here and passes odd field values on
// unjudged; ReadDibRows() reduces its result to a row count and direction.
bool KnownDibHeaderSize(std::uint32_t size)
{
    return size == kDibCoreHeaderSize || size == kDibInfoHeaderSize || size == kDibRgbMasksHeaderSize ||
           size == kDibAlphaMaskHeaderSize || size == kDibV4HeaderSize || size == kDibV5HeaderSize;
}

std::optional<DibHeader> ReadDibHeader(std::span<const std::uint8_t> info)
{
    DibHeader h;
    ByteReader r(info);
    h.size = r.U32();
    // Past this check the fixed header is all there, so the only reads that can truncate are those
    // of the masks after a 40-byte header.
    if (!KnownDibHeaderSize(h.size) || info.size() < h.size)
        return std::nullopt;
    std::uint32_t colorsUsed = 0;
    if (h.size == kDibCoreHeaderSize) {
        h.width = r.U16();
        h.height = r.U16();
        h.planes = r.U16();
        h.bpp = r.U16();
        h.entrySize = 3;
    } else {
        h.width = r.I32();
        h.height = r.I32();
        h.planes = r.U16();
        h.bpp = r.U16();
        h.compression = r.U32();
        r.Skip(12);   // image size and resolution: not needed
        colorsUsed = r.U32();
        r.Skip(4);   // important colours
        if (h.size >= kDibRgbMasksHeaderSize)
            for (int i = 0; i < 3; ++i)
                h.masks[i] = r.U32();
        if (h.size >= kDibAlphaMaskHeaderSize)
            h.masks[3] = r.U32();
        if (h.size == kDibInfoHeaderSize && (h.compression == kBiBitFields || h.compression == kBiAlphaBitFields)) {
            // The masks follow a 40-byte header; the longer headers hold them.
            const int count = h.compression == kBiAlphaBitFields ? 4 : 3;
            h.masksAfter = std::size_t(count) * 4;
            for (int i = 0; i < count; ++i)
                h.masks[i] = r.U32();
            h.masksCut = r.Truncated();
        }
    }
    // A declared count is not capped: 300 colours at 8 bits stay 300, while 0 gives 256.
    h.tableEntries = h.bpp <= 8 && colorsUsed == 0 ? std::uint64_t{1} << h.bpp : colorsUsed;
    return h;
}

DibRows ReadDibRows(std::span<const std::uint8_t> info)
{
    const std::optional<DibHeader> h = ReadDibHeader(info);
    if (!h)
        return {};
    // The height is held in 64 bits, so even -2^31 has an absolute value, which is then limited to
    // 2^30 to fit an int.
    return {int(std::min<std::int64_t>(std::abs(h->height), 1 << 30)), h->BottomUp()};
}
