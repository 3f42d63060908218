// The icon decoder by damage: a small valid icon changed one thing per row,
// alpha against the mask, PNG images, which image is shown, and every prefix
// of a file loading or failing cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/icodecoder.h"
#include "picture/icotestfiles.h"

namespace {

using namespace icotest;

// 2 x 2, 24 bits. Bottom row red, green; top row blue, white; the mask hides
// the bottom right pixel.
Image BaseImage()
{
    const Bytes colour = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    const Bytes mask = {0x40, 0, 0, 0, 0x00, 0, 0, 0};
    return {2, 2, 24, IconDib(2, 2, 24, {}, colour, mask)};
}

// One image. Offsets: type 2, count 4, entry 6..21 (size 14, offset 18), the
// image's header 22..61 (size 22, planes 34), colour rows 62..77, mask 78..85.
Bytes Base()
{
    return Ico(1, {BaseImage()});
}

const std::vector<std::uint32_t> kBasePixels = {0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 0x00000000};

std::vector<std::uint32_t> Pixels(const QImage& img)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.push_back(img.pixel(x, y));
    return out;
}

std::string Outcome(const Bytes& file, QImage* image = nullptr)
{
    try {
        const QImage img = DecodeIco(file);
        if (image)
            *image = img;
        return "loads";
    } catch (const FileError& e) {
        return e.what();
    }
}

TEST(DecodeIco, DamageTable)
{
    const std::string kLoads = "loads";
    const struct {
        const char* what;
        Damage damage;
        std::string want;
    } cases[] = {
        {"type 1 (icon)", [](Bytes&) {}, kLoads},
        {"type 0", SetU16(2, 0), kLoads},
        {"type 2 (cursor)", SetU16(2, 2), kIconNotValid},
        {"empty file", KeepFirst(0), kStreamReadError},
        {"cut inside the 6-byte header", KeepFirst(5), kStreamReadError},
        {"no images", SetU16(4, 0), kIconNotValid},
        {"cut inside the directory", KeepFirst(15), kIconNotValid},
        {"image offset past the end", SetU32(18, 1000), kIconNotValid},
        {"image size past the end", SetU32(14, 65), kIconNotValid},
        {"image of zero bytes", SetU32(14, 0), kIconNotValid},
        {"image header of 7 bytes", SetU32(22, 7), kIconNotValid},
        {"image with two planes", SetU16(34, 2), kIconNotValid},
    };
    for (const auto& c : cases) {
        Bytes file = Base();
        c.damage(file);
        QImage img;
        EXPECT_EQ(Outcome(file, &img), c.want) << c.what;
        if (c.want == kLoads) {
            EXPECT_EQ(img.format(), QImage::Format_ARGB32) << c.what;
            EXPECT_EQ(Pixels(img), kBasePixels) << c.what;
        }
    }
}

TEST(DecodeIco, ThirtyTwoBitsUseTheirAlphaOrElseTheMask)
{
    // 2 x 1: blue-green-red-alpha bytes, then one mask row hiding the second pixel.
    const Bytes withAlpha = {10, 20, 30, 0x80, 40, 50, 60, 0xFF};
    const Bytes noAlpha = {10, 20, 30, 0, 40, 50, 60, 0};
    const Bytes mask = {0x40, 0, 0, 0};
    QImage img = DecodeIco(Ico(1, {{2, 1, 32, IconDib(2, 1, 32, {}, withAlpha, mask)}}));
    EXPECT_EQ(Pixels(img), (std::vector<std::uint32_t>{0x801E140A, 0xFF3C3228}));
    img = DecodeIco(Ico(1, {{2, 1, 32, IconDib(2, 1, 32, {}, noAlpha, mask)}}));
    EXPECT_EQ(Pixels(img), (std::vector<std::uint32_t>{0xFF1E140A, 0x00000000}));
    // Colour rows cut short: the missing pixel is opaque black, so the image
    // has alpha somewhere and its own alpha decides.
    img = DecodeIco(Ico(1, {{2, 1, 32, IconDib(2, 1, 32, {}, {10, 20, 30, 0}, {})}}));
    EXPECT_EQ(Pixels(img), (std::vector<std::uint32_t>{0x001E140A, 0xFF000000}));
}

TEST(DecodeIco, PngImage)
{
    const QImage img = DecodeIco(Ico(1, {PngImage()}));
    ASSERT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(img.pixel(0, 0), 0x8040C020u);
    EXPECT_EQ(img.pixel(2, 1), 0xFF102030u);

    Image broken = PngImage();
    broken.data.resize(30);
    EXPECT_EQ(Outcome(Ico(1, {broken})), kIconNotValid);
}

TEST(DecodeIco, ShowsTheLargestImageThenTheDeepest)
{
    // 1 x 1 red, 24 bits.
    const Image small = {1, 1, 24, IconDib(1, 1, 24, {}, {0, 0, 255, 0}, {0, 0, 0, 0})};
    // 2 x 2, 8 bits, every pixel palette entry 0 (green).
    const Image shallow = {2, 2, 8, IconDib(2, 2, 8, {0x00FF00}, Bytes(8, 0), Bytes(8, 0))};
    const struct {
        const char* what;
        std::vector<Image> images;
        std::vector<std::uint32_t> want;
    } cases[] = {
        {"small first", {small, BaseImage()}, kBasePixels},
        {"large first", {BaseImage(), small}, kBasePixels},
        {"same size, 8 bits first", {shallow, BaseImage()}, kBasePixels},
        {"same size, 24 bits first", {BaseImage(), shallow}, kBasePixels},
        {"only the shallow one", {shallow}, std::vector<std::uint32_t>(4, 0xFF00FF00)},
    };
    for (const auto& c : cases) {
        QImage img;
        ASSERT_EQ(Outcome(Ico(1, c.images), &img), "loads") << c.what;
        EXPECT_EQ(Pixels(img), c.want) << c.what;
    }
}

// Every prefix of each valid icon loads or fails with an icon message; none
// crashes or reads outside the bytes (this runs under AddressSanitizer).
TEST(DecodeIco, EveryPrefixLoadsOrFailsCleanly)
{
    const Bytes fixtures[] = {
        Base(),
        Ico(1, {{2, 1, 32, IconDib(2, 1, 32, {}, {10, 20, 30, 0x80, 40, 50, 60, 0xFF}, {0x40, 0, 0, 0})}}),
        Ico(1, {{2, 2, 8, IconDib(2, 2, 8, {0x00FF00}, Bytes(8, 0), Bytes(8, 0))}, BaseImage()}),
        Ico(1, {PngImage()}),
    };
    for (const Bytes& file : fixtures) {
        for (std::size_t n = 0; n <= file.size(); ++n) {
            const Bytes prefix(file.begin(), file.begin() + std::ptrdiff_t(n));
            const std::string got = Outcome(prefix);
            EXPECT_TRUE(got == "loads" || got == kIconNotValid || got == kStreamReadError) << n << ": " << got;
        }
    }
}

}   // namespace
