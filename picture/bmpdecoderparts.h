// picture/bmpdecoderparts.h — what the bitmap decoder's files share: the
// checked info header (bmpheader.cpp), the rendering of a view (bmpview.cpp),
// uncompressed rows (bmprows.cpp) and RLE (bmprle.cpp). Only the bitmap and
// icon decoder's own files include this.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <QImage>

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/dibheader.h"
#include "picture/picturesource.h"

namespace bmp {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::size_t kFileHeaderSize = 14;
// The longest info a DIB can need read: the longest header, four masks after
// a 40-byte one (never both), and 256 four-byte colours.
constexpr std::size_t kMaxInfo = kDibV5HeaderSize + 16 + 256 * 4;
// The most bytes of one row read at once: pixels a view samples whose bytes
// lie within this many bytes of each other are read together.
constexpr std::uint64_t kReadWindow = std::uint64_t{64} * 1024;

using Palette = std::array<std::uint32_t, 256>;

[[noreturn]] inline void NotValid()
{
    throw FileError(kBitmapNotValid);
}

// A DIB header that has passed the decoder's checks for its source: the width
// is not negative, the rows fit 31 bits, the depth and compression fit together, the colour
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

// The pixel array of a DIB: `size` bytes from `start` of `source`. Reads never
// go past its end.
struct DibBits {
    const ByteSource* source = nullptr;
    std::uint64_t start = 0;
    std::uint64_t size = 0;

    std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> into) const;
};

// The picture pixels a view shows: for each row of the rendered image the
// picture row (the top row is 0), for each column the picture column. Both
// never decrease.
struct ViewGrid {
    std::vector<std::int32_t> rows, cols;
};

ViewGrid GridFor(QSize natural, const PictureView& view);

// An image of the view's region size; null when the region is empty or memory runs out.
QImage NewViewImage(const PictureView& view, QImage::Format format);

// For a row of a pixel array starting at `rowOffset`, reads the bytes the
// pixels at `cols` (each `bpp` bits) need, in groups of nearby pixels, and
// hands each group to use(bytes, firstByte, firstIndex, count): `bytes` are the
// row's bytes from `firstByte` on, as far as the data holds them (none when it
// ends before them; then nothing is read).
template <class Use>
void ReadRowGroups(const DibBits& bits, std::uint64_t rowOffset, unsigned bpp, std::span<const std::int32_t> cols,
                   std::vector<std::uint8_t>& buffer, Use use)
{
    const auto byteEnd = [bpp](std::int32_t x) { return ((std::uint64_t(x) + 1) * bpp + 7) / 8; };
    std::size_t i = 0;
    while (i < cols.size()) {
        const std::uint64_t first = std::uint64_t(cols[i]) * bpp / 8;
        std::size_t k = i + 1;
        while (k < cols.size() && byteEnd(cols[k]) - first <= kReadWindow)
            ++k;
        std::size_t got = 0;
        if (rowOffset < bits.size && first < bits.size - rowOffset) {
            const std::uint64_t want = std::min(byteEnd(cols[k - 1]) - first, bits.size - rowOffset - first);
            if (buffer.size() < want)
                buffer.resize(std::size_t(want));
            got = bits.Read(rowOffset + first, std::span(buffer).first(std::size_t(want)));
        }
        use(std::span<const std::uint8_t>(buffer.data(), got), first, i, k - i);
        i = k;
    }
}

CheckedDib CheckDibHeader(std::span<const std::uint8_t> info, DibSource source);
Palette ReadPalette(const CheckedDib& h, std::span<const std::uint8_t> info);

// The view of a DIB's pixels in `format`; with keepAlpha a 32-bit pixel's
// alpha channel goes into the alpha byte, else pixels are opaque. Pixels the
// data lacks are opaque black. Null for an empty region or when memory runs out.
QImage RenderDib(const CheckedDib& h, const Palette& pal, const DibBits& bits, const PictureView& view,
                 QImage::Format format, bool keepAlpha);
void RenderRows(const CheckedDib& h, const Palette& pal, const DibBits& bits, const ViewGrid& grid, QImage& img,
                bool keepAlpha);
void RenderRle(const CheckedDib& h, const Palette& pal, const DibBits& bits, const ViewGrid& grid, QImage& img);

// True when a 32-bit DIB's alpha channel is not 0 somewhere: some pixel has
// alpha, or the data is cut short (missing pixels are opaque black). Reads the
// pixels in fixed chunks and stops at the first alpha found.
bool AnyAlpha(const CheckedDib& h, const DibBits& bits);

}   // namespace bmp
