// Views of bitmaps: every kind of bitmap, drawn in every sort of view, shows
// exactly the pixels of the whole decode at the sampled places.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/bmpdecoder.h"
#include "picture/bmptestfiles.h"
#include "picture/viewchecks.h"

namespace {

using namespace bmptest;

// Builds small bitmaps from seeded noise and uses the decode of the whole picture as the reference
// for sampled views of it. Fixtures() gathers the encoded files, with Uncompressed() and Rle()
// filling in the parts that Build() turns into bytes. Both tests walk that list: one goes through
// the file decoder, the other splits each file into info and bits and goes through the DIB
// functions. The size is shared, as each fixture must decode to 37 x 23, even when its pixel data
// is cut short.
constexpr std::int32_t kW = 37, kH = 23;

std::vector<std::uint32_t> Colours(std::size_t n, std::uint32_t seed)
{
    const Bytes b = Noise(3 * n, seed);
    std::vector<std::uint32_t> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(std::uint32_t{b[3 * i]} << 16 | std::uint32_t{b[3 * i + 1]} << 8 | b[3 * i + 2]);
    return out;
}

BmpParts Uncompressed(std::uint16_t bpp, std::int32_t height = kH, std::uint32_t header = 40)
{
    BmpParts p;
    p.headerSize = header;
    p.width = kW;
    p.height = height;
    p.bpp = bpp;
    if (bpp <= 8)
        p.palette = Colours(std::size_t{1} << bpp, bpp);
    // Rows are padded to four bytes: at 24 bits, 37 pixels take 111 bytes and the stride is (888 +
    // 31) / 32 * 4 = 112.
    const std::size_t stride = (std::size_t(kW) * bpp + 31) / 32 * 4;
    // Sized by kH, not by height, which is negative for the top-down fixtures.
    p.pixels = Noise(stride * kH, 77u + bpp);
    return p;
}

// Codes of every sort over kH rows: runs (some past the right edge), literal
// runs, jumps and early ends of line, then the end of the bitmap.
Bytes RleCodes(bool rle8)
{
    Bytes out;
    const Bytes r = Noise(4096, rle8 ? 5 : 6);
    std::size_t k = 0;
    const auto next = [&] { return r[k++ % r.size()]; };
    for (int y = 0; y < kH; ++y) {
        int x = 0;
        while (x < kW) {
            const int op = next() % 8;
            // A 6 or 7 on a row that doesn't allow it writes nothing, and the loop draws again.
            if (op < 3) {   // a run
                const int n = 1 + next() % 15;
                out.insert(out.end(), {std::uint8_t(n), next()});
                x += n;
            } else if (op < 6) {   // a literal run of 3..12 pixels
                // At least 3, because after a zero byte the values 0, 1 and 2 mean end of line,
                // end of bitmap and jump.
                const int n = 3 + next() % 10;
                const int bytes = rle8 ? n : (n + 1) / 2;
                out.insert(out.end(), {0, std::uint8_t(n)});
                // Literal data is padded to an even length: 5 pixels in RLE4 take 3 bytes, so 4
                // are written.
                for (int i = 0; i < bytes + (bytes & 1); ++i)
                    out.push_back(next());
                x += n;
            } else if (op == 6 && y % 5 == 2) {   // a jump right and up
                // x doesn't count the columns jumped, so later codes on this line can reach
                // further past the right edge.
                out.insert(out.end(), {0, 2, std::uint8_t(next() % 5), 1});
                ++y;
            } else if (op == 7 && y % 3 == 1) {   // the line ends early
                break;
            }
        }
        out.insert(out.end(), {0, 0});
    }
    out.insert(out.end(), {0, 1});
    return out;
}

BmpParts Rle(bool rle8, std::size_t keep)
{
    BmpParts p;
    p.width = kW;
    p.height = kH;
    p.bpp = rle8 ? 8 : 4;
    p.compression = rle8 ? 1 : 2;
    p.palette = Colours(rle8 ? 256 : 16, 9);
    p.pixels = RleCodes(rle8);
    // Cutting the codes also drops the end-of-bitmap marker; SIZE_MAX keeps them all.
    if (keep < p.pixels.size())
        p.pixels.resize(keep);
    return p;
}

struct Fixture {
    std::string what;
    Bytes file;
};

std::vector<Fixture> Fixtures()
{
    std::vector<Fixture> out;
    for (int bpp : {1, 2, 4, 8, 16, 24, 32})
        out.push_back({std::to_string(bpp) + " bits", Build(Uncompressed(std::uint16_t(bpp)))});
    BmpParts p = Uncompressed(16);
    p.compression = 3;
    p.masks = {0xF800, 0x07E0, 0x001F};
    out.push_back({"16 bits, 5-6-5 fields", Build(p)});
    p = Uncompressed(32, kH, 52);
    p.compression = 3;
    // Red sits in the lowest bits here, and each field is wider than the 8 bits a decoded channel
    // holds.
    p.masks = {0x3FF, 0xFFC00, 0x3FF00000};
    out.push_back({"32 bits, 10-bit fields", Build(p)});
    out.push_back({"8 bits, top-down", Build(Uncompressed(8, -kH))});
    out.push_back({"24 bits, top-down", Build(Uncompressed(24, -kH))});
    out.push_back({"8 bits, 12-byte header", Build(Uncompressed(8, kH, 12))});
    for (int bpp : {1, 4, 24, 32}) {
        Bytes file = Build(Uncompressed(std::uint16_t(bpp)));
        // At 24 bits the file shrinks from 2630 bytes to 1579, which leaves 1525 pixel bytes: 13
        // whole rows of 112 and 69 bytes of the next.
        file.resize(file.size() * 3 / 5 + 1);   // inside a row
        out.push_back({std::to_string(bpp) + " bits, cut short", file});
    }
    out.push_back({"RLE8", Build(Rle(true, SIZE_MAX))});
    out.push_back({"RLE8 ending early", Build(Rle(true, 250))});
    out.push_back({"RLE4", Build(Rle(false, SIZE_MAX))});
    out.push_back({"RLE4 ending early", Build(Rle(false, 181))});
    return out;
}

TEST(BitmapView, ShowsTheWholeDecodeAtTheSampledPixels)
{
    for (const Fixture& f : Fixtures()) {
        const QImage full = DecodeBmp(f.file);
        ASSERT_EQ(full.size(), QSize(kW, kH)) << f.what;
        // The picture keeps the address of this source and reads pixel rows from it in Render, so
        // the source must outlive it.
        const SpanByteSource source(f.file);
        const auto picture = OpenBmp(source);
        ASSERT_EQ(picture->Size(), full.size()) << f.what;
        for (const PictureView& view : viewtest::ViewsOf(full.size()))
            viewtest::ExpectViewOf(full, view, picture->Render(view), f.what);
    }
}

// The metafile player hands over a DIB as its info and its bits.
TEST(DibView, ShowsTheWholeDecodeAtTheSampledPixels)
{
    for (const Fixture& f : Fixtures()) {
        const std::span<const std::uint8_t> file(f.file);
        // The top byte is widened to unsigned first, since shifting it as an int could reach the
        // sign bit.
        const std::uint32_t offBits = file[10] | file[11] << 8 | file[12] << 16 | std::uint32_t{file[13]} << 24;
        const auto info = file.subspan(14, offBits - 14);
        const auto bits = file.subspan(offBits);
        const QImage full = DecodeDib(info, bits);
        ASSERT_EQ(DibSize(info), QSize(kW, kH)) << f.what;
        EXPECT_EQ(full, DecodeBmp(f.file)) << f.what;
        for (const PictureView& view : viewtest::ViewsOf(full.size()))
            viewtest::ExpectViewOf(full, view, DecodeDib(info, bits, view), f.what);
    }
    const Bytes noWidth = Build({40, 0, 2, 24, 0, 0, {}, {}, {}});
    // Outcome() takes a callable that returns an image, so the size is wrapped in one; DibSize has
    // to throw for the message to match.
    EXPECT_EQ(Outcome([&] { return QImage(DibSize(std::span(noWidth).subspan(14)), QImage::Format_RGB32); }),
              kBitmapNotValid);
}

}   // namespace
