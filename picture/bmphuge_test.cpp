// Pictures whose headers declare far more pixels than their files hold, or
// than memory could: they open at their declared size, and a view costs only
// what it shows, in memory and in bytes read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture/bmpdecoder.h"
#include "picture/bmptestfiles.h"
#include "picture/icodecoder.h"

namespace {

using namespace bmptest;

// The whole picture fitted into a 200 x 200 box, as the preview draws it.
QSize Preview(QSize n)
{
    const double scale = std::min(200.0 / n.width(), 200.0 / n.height());
    return QSize(std::max(1, int(n.width() * scale)), std::max(1, int(n.height() * scale)));
}

// The picture's pixel at (x, y), for the few places a test file has data.
using PixelAt = std::function<std::uint32_t(std::int32_t x, std::int32_t y)>;

void ExpectView(const PictureSource& picture, const PictureView& view, const PixelAt& want, const std::string& what)
{
    const QImage got = picture.Render(view);
    ASSERT_EQ(got.size(), view.region.size()) << what;
    const QSize n = picture.Size();
    const auto rows = ViewSamples(n.height(), view.scaled.height(), view.region.y(), view.region.height());
    const auto cols = ViewSamples(n.width(), view.scaled.width(), view.region.x(), view.region.width());
    int wrong = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const std::uint32_t w = want(cols[std::size_t(x)], rows[std::size_t(y)]);
            if (got.pixel(x, y) != w && ++wrong <= 3)
                ADD_FAILURE() << what << ": (" << x << ", " << y << ") is " << std::hex << got.pixel(x, y) << ", want "
                              << w;
        }
}

Bytes Bmp24(std::int32_t width, std::int32_t height, Bytes pixels)
{
    return Build({40, width, height, 24, 0, 0, {}, {}, std::move(pixels)});
}

// 24-bit pixels whose colour says where they are: blue is x, green is y, red 0x5A.
Bytes Counting24(std::int32_t width, std::int32_t height)
{
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    Bytes out(stride * std::size_t(height));
    for (std::int32_t r = 0; r < height; ++r)
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* p = out.data() + std::size_t(r) * stride + std::size_t(x) * 3;
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(height - 1 - r);
            p[2] = 0x5A;
        }
    return out;
}
std::uint32_t CountingColour(std::int32_t x, std::int32_t y)
{
    return 0xFF5A0000u | std::uint32_t(std::uint8_t(y)) << 8 | std::uint8_t(x);
}

// RLE8 codes that climb from the bottom row to row `top` (from the bottom)
// with jumps, then draw five pixels of colour 1 from column 10.
Bytes ClimbThenRun(std::int32_t top)
{
    Bytes out;
    std::int32_t y = 0;
    for (; top - y > 255; y += 255)
        out.insert(out.end(), {0, 2, 0, 255});
    out.insert(out.end(), {0, 2, 10, std::uint8_t(top - y), 5, 1, 0, 1});
    return out;
}

TEST(HugeBitmap, OpensAtItsDeclaredSizeAndShowsWhatItHolds)
{
    constexpr std::int32_t kMax = INT32_MAX;
    const PixelAt black = [](std::int32_t, std::int32_t) { return kBlack; };
    const struct {
        const char* what;
        Bytes file;
        QSize size;
        PixelAt want;
    } cases[] = {
        {"54 bytes, 24 bits, 16384 x 16384", Bmp24(16384, 16384, {}), {16384, 16384}, black},
        {"54 bytes, 24 bits, 2^31 - 1 square", Bmp24(kMax, kMax, {}), {kMax, kMax}, black},
        {"width 32769, two rows of which one is there",
         [] {
             Bytes b = Base();
             SetU32(18, 32769)(b);
             return b;
         }(),
         {32769, 2},
         [](std::int32_t x, std::int32_t y) {
             const std::uint32_t row[8] = {kRed, kBlue, kRed, kRed, kBlue, kRed, kRed, kRed};
             return y == 1 && x < 8 ? row[x] : kBlack;
         }},
        {"20000 x 20000, the bottom row's first bytes there",
         [] {
             Bytes b = Base();
             Both(SetU32(18, 20000), SetU32(22, 20000))(b);
             return b;
         }(),
         {20000, 20000},
         [](std::int32_t x, std::int32_t y) {
             const std::uint32_t row[8] = {kRed, kBlue, kRed, kRed, kBlue, kRed, kRed, kRed};
             return y == 19999 && x < 8 ? row[x] : kBlack;
         }},
        {"40000 x 1, whole", Bmp24(40000, 1, Counting24(40000, 1)), {40000, 1}, CountingColour},
        {"1 x 40000, whole", Bmp24(1, 40000, Counting24(1, 40000)), {1, 40000}, CountingColour},
        {"RLE8 of 4 bytes, 30000 x 30000",
         Build({40, 30000, 30000, 8, 1, 2, {0xFF0000, 0x0000FF}, {}, {5, 1, 0, 1}}),
         {30000, 30000},
         [](std::int32_t x, std::int32_t y) { return y == 29999 && x < 5 ? kBlue : kBlack; }},
        {"RLE8 climbing to the top row of 30000 x 30000",
         Build({40, 30000, 30000, 8, 1, 2, {0xFF0000, 0x0000FF}, {}, ClimbThenRun(29999)}),
         {30000, 30000},
         [](std::int32_t x, std::int32_t y) { return y == 0 && x >= 10 && x < 15 ? kBlue : kBlack; }},
        {"RLE8 climbing to the top row of 2^31 - 1 x 200000",
         Build({40, kMax, 200000, 8, 1, 2, {0xFF0000, 0x0000FF}, {}, ClimbThenRun(199999)}),
         {kMax, 200000},
         [](std::int32_t x, std::int32_t y) { return y == 0 && x >= 10 && x < 15 ? kBlue : kBlack; }},
    };
    for (const auto& c : cases) {
        const SpanByteSource source(c.file);
        const auto picture = OpenBmp(source);
        ASSERT_EQ(picture->Size(), c.size) << c.what;
        ExpectView(*picture, PictureView::TopLeft(c.size, kPictureAreaSize), c.want, c.what);
        ExpectView(*picture, PictureView::Whole(Preview(c.size)), c.want, std::string(c.what) + ", preview");
        ExpectView(*picture, {c.size, QRect(c.size.width() - 7, c.size.height() - 3, 7, 3)}, c.want,
                   std::string(c.what) + ", bottom right");
    }
    // The wide and the tall one fit in memory whole, and decode whole as they show.
    const Bytes wide = Bmp24(40000, 1, Counting24(40000, 1));
    const SpanByteSource wideSource(wide);
    EXPECT_EQ(DecodeBmp(wide), OpenBmp(wideSource)->Render(PictureView::Whole(QSize(40000, 1))));
    EXPECT_EQ(DecodeBmp(wide).pixel(39999, 0), CountingColour(39999, 0));
}

// A ByteSource over memory that counts the bytes asked of it.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(std::span<const std::uint8_t> data) : inner_(data) { }
    std::uint64_t Size() const override { return inner_.Size(); }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const override
    {
        bytes += into.size();
        return inner_.ReadAt(offset, into);
    }
    mutable std::uint64_t bytes = 0;

private:
    SpanByteSource inner_;
};

TEST(HugeBitmap, AViewReadsOnlyTheRowsItShows)
{
    // 10 x 5000 pixels of 24 bits: rows of 32 bytes, 160 KB in all.
    const Bytes tall = Bmp24(10, 5000, Counting24(10, 5000));
    const CountingSource source(tall);
    const auto picture = OpenBmp(source);
    const std::uint64_t opening = source.bytes;
    EXPECT_LE(opening, 14u + 1164u) << "the headers and at most a whole colour table";
    ExpectView(*picture, PictureView::TopLeft(QSize(10, 5000), kPictureAreaSize), CountingColour, "tall");
    EXPECT_EQ(source.bytes - opening, std::uint64_t(kPictureAreaSize.height()) * 30)
        << "the 30 bytes of pixels of each row shown";

    source.bytes = 0;
    ExpectView(*picture, PictureView::Whole(Preview(QSize(10, 5000))), CountingColour, "tall, preview");
    EXPECT_EQ(source.bytes, 200u * 3) << "the one pixel shown of each of the 200 rows shown";

    // The rows a view shows are not in a file cut short: nothing is read.
    const Bytes cut(tall.begin(), tall.begin() + 54 + std::ptrdiff_t{100} * 32);
    const CountingSource cutSource(cut);
    const auto cutPicture = OpenBmp(cutSource);
    cutSource.bytes = 0;
    ExpectView(
        *cutPicture, PictureView::TopLeft(QSize(10, 5000), kPictureAreaSize),
        [](std::int32_t, std::int32_t) { return kBlack; }, "cut");
    EXPECT_EQ(cutSource.bytes, 0u);
}

}   // namespace
