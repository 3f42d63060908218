// picture/bmprle.cpp — RLE8 and RLE4 compressed bitmaps.
#include <algorithm>

#include "picture/bmpdecoderparts.h"

namespace bmp {

// RLE8 and RLE4. Pixels that no code reaches (skipped by a jump, an early end
// of line or of the bitmap, or data that runs out) stay black. Runs are clipped
// to the image, so the work is bounded by the image and the data sizes.
void DecodeRle(const CheckedDib& h, const Palette& pal, std::span<const std::uint8_t> bits, QImage& img)
{
    const bool rle8 = h.compression == kBiRle8;
    const std::int64_t width = h.width;
    const std::int64_t rows = h.rows;
    std::int64_t x = 0;
    std::int64_t y = 0;   // counted from the bottom row
    const std::size_t size = bits.size();
    std::size_t i = 0;
    // Writes `count` pixels starting at x; nibble(k) gives the k-th pixel's index.
    auto put = [&](std::int64_t count, auto index) {
        if (y < rows && x < width) {
            auto* line = reinterpret_cast<std::uint32_t*>(img.scanLine(int(rows - 1 - y)));
            const std::int64_t n = std::min(count, width - x);
            for (std::int64_t k = 0; k < n; ++k)
                line[x + k] = pal[index(k)];
        }
        x += count;
    };
    while (i + 1 < size && y < rows) {
        const std::uint8_t a = bits[i];
        const std::uint8_t b = bits[i + 1];
        i += 2;
        if (a > 0) {
            put(a, [&](std::int64_t k) { return rle8 ? b : (k % 2 == 0 ? b >> 4 : b & 15); });
        } else if (b == 0) {
            x = 0;
            ++y;
        } else if (b == 1) {
            break;
        } else if (b == 2) {
            if (i + 1 >= size)
                break;
            x += bits[i];
            y += bits[i + 1];
            i += 2;
        } else {
            const std::size_t dataBytes = rle8 ? b : (std::size_t{b} + 1) / 2;
            const std::size_t have = std::min(dataBytes, size - i);
            const std::int64_t count = rle8 ? std::int64_t(have) : std::min<std::int64_t>(b, std::int64_t(have) * 2);
            const std::uint8_t* data = bits.data() + i;
            put(count, [&](std::int64_t k) { return rle8 ? data[k] : (k % 2 == 0 ? data[k / 2] >> 4 : data[k / 2] & 15); });
            i += std::min(size - i, dataBytes + (dataBytes & 1));
        }
    }
}

}  // namespace bmp
