// Views of icons: every kind of icon image, drawn in every sort of view,
// shows exactly the pixels of the whole decode at the sampled places; an
// image declaring a huge size opens at it and shows what it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QBuffer>

#include "picture/bmpdecoder.h"
#include "picture/icodecoder.h"
#include "picture/icotestfiles.h"
#include "picture/viewchecks.h"

namespace {

using namespace icotest;

constexpr int kW = 37, kH = 23;

std::size_t Stride(int bpp)
{
    return (std::size_t(kW) * std::size_t(bpp) + 31) / 32 * 4;
}

Bytes Mask()
{
    return Noise(Stride(1) * kH, 3);
}

std::vector<std::uint32_t> Palette(int bpp)
{
    const std::size_t n = std::size_t{1} << bpp;
    std::vector<std::uint32_t> out;
    out.reserve(n);
    const Bytes b = Noise(4 * n, 11);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(std::uint32_t{b[4 * i]} << 16 | std::uint32_t{b[4 * i + 1]} << 8 | b[4 * i + 2]);
    return out;
}

Image Dib(int bpp, const Bytes& colour, const Bytes& mask)
{
    return {kW, kH, std::uint16_t(bpp),
            IconDib(kW, kH, std::uint16_t(bpp), bpp <= 8 ? Palette(bpp) : std::vector<std::uint32_t>{}, colour, mask)};
}

// 32-bit pixels whose alpha bytes are all 0.
Bytes NoAlpha(Bytes colour)
{
    for (std::size_t i = 3; i < colour.size(); i += 4)
        colour[i] = 0;
    return colour;
}

Image Png()
{
    QImage src(kW, kH, QImage::Format_ARGB32);
    const Bytes b = Noise(std::size_t(4) * kW * kH, 21);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* p = b.data() + 4 * (std::size_t(y) * kW + std::size_t(x));
            src.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3] | 1));
        }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    src.save(&buffer, "PNG");
    return {kW, kH, 32, Bytes(png.begin(), png.end())};
}

TEST(IconView, ShowsTheWholeDecodeAtTheSampledPixels)
{
    const Bytes c32 = Noise(Stride(32) * kH, 32);
    Image cutMask = Dib(8, Noise(Stride(8) * kH, 8), Mask());
    cutMask.data.resize(cutMask.data.size() - Stride(1) * kH / 2 - 1);
    Image cutColour = Dib(32, NoAlpha(c32), {});
    cutColour.data.resize(cutColour.data.size() - Stride(32) * 5 - 6);
    const struct {
        const char* what;
        Image image;
    } cases[] = {
        {"1 bit with its mask", Dib(1, Noise(Stride(1) * kH, 1), Mask())},
        {"4 bits with its mask", Dib(4, Noise(Stride(4) * kH, 4), Mask())},
        {"24 bits with its mask", Dib(24, Noise(Stride(24) * kH, 24), Mask())},
        {"32 bits, their own alpha", Dib(32, c32, Mask())},
        {"32 bits without alpha, the mask decides", Dib(32, NoAlpha(c32), Mask())},
        {"8 bits, the mask cut short", cutMask},
        {"32 bits without alpha, the colour rows cut short", cutColour},
        {"PNG", Png()},
    };
    for (const auto& c : cases) {
        const Bytes file = Ico(1, {c.image});
        const QImage full = DecodeIco(file);
        ASSERT_EQ(full.size(), QSize(kW, kH)) << c.what;
        const SpanByteSource source(file);
        const auto picture = OpenIco(source);
        ASSERT_EQ(picture->Size(), full.size()) << c.what;
        if (c.image.data[0] == 40) {
            EXPECT_EQ(full, DecodeIconDib(c.image.data)) << c.what;
        }
        for (const PictureView& view : viewtest::ViewsOf(full.size()))
            viewtest::ExpectViewOf(full, view, picture->Render(view), c.what);
    }
}

// An icon image declaring far more pixels than the file holds: missing colour
// pixels are opaque black, and where the mask is missing too there is no mask,
// so they stay opaque.
TEST(IconView, HugeDeclaredImageOpensAndShowsWhatItHolds)
{
    const struct {
        const char* what;
        int width, height, bpp;
        std::size_t colourBytes;   // of white pixels, the start of the bottom row
        std::uint32_t want;
    } cases[] = {
        {"24 bits, 30000 x 30000", 30000, 30000, 24, 0, 0xFF000000u},
        {"32 bits, 2^30 - 1 square", (1 << 30) - 1, (1 << 30) - 1, 32, 0, 0xFF000000u},
        {"1 bit, 2^31 - 1 x 2^30 - 1", INT32_MAX, (1 << 30) - 1, 1, 0, 0xFF000000u},
        // 198 bytes in all, no mask; the directory says 16 x 16.
        {"24 bits, 65535 x 16383, 136 bytes of pixels", 65535, 16383, 24, 136, 0xFF000000u},
    };
    for (const auto& c : cases) {
        const Bytes file =
            Ico(1, {{16, 16, std::uint16_t(c.bpp),
                     IconDib(c.width, c.height, std::uint16_t(c.bpp),
                             c.bpp == 1 ? std::vector<std::uint32_t>{0, 0xFFFFFF} : std::vector<std::uint32_t>{},
                             Bytes(c.colourBytes, 0xFF), {})}});
        const SpanByteSource source(file);
        const auto picture = OpenIco(source);
        const QSize size(c.width, c.height);
        ASSERT_EQ(picture->Size(), size) << c.what;
        for (const PictureView& view :
             {PictureView::TopLeft(size, kPictureAreaSize), PictureView::Whole(QSize(200, 200))}) {
            const QImage got = picture->Render(view);
            ASSERT_EQ(got.size(), view.region.size()) << c.what;
            ASSERT_EQ(got.format(), QImage::Format_ARGB32) << c.what;
            EXPECT_EQ(got.pixel(0, 0), c.want) << c.what;
            EXPECT_EQ(got.pixel(got.width() - 1, got.height() - 1), c.want) << c.what;
        }
        // The bytes there are shown as they lie, at the start of the bottom row.
        if (c.colourBytes > 0) {
            EXPECT_EQ(file.size(), 62 + c.colourBytes) << c.what;
            const QImage bottom = picture->Render(PictureView{size, QRect(0, c.height - 1, 1000, 1)});
            EXPECT_EQ(bottom.pixel(0, 0), 0xFFFFFFFFu) << c.what;
            EXPECT_EQ(bottom.pixel(int(c.colourBytes / 3) - 1, 0), 0xFFFFFFFFu) << c.what;
            EXPECT_EQ(bottom.pixel(int(c.colourBytes / 3) + 1, 0), 0xFF000000u) << c.what;
        }
    }
}

}   // namespace
