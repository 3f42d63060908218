// The bitmap decoder by damage: a small valid bitmap changed one thing per
// row, the empty pictures, every pixel format and run-length encoding, and
// every prefix of a file loading or failing cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/bmpdecoder.h"
#include "picture/bmptestfiles.h"

namespace {

using namespace bmptest;

TEST(DecodeBmp, DamageTable)
{
    const std::vector<std::uint32_t> base = {kBlue, kRed, kRed, kBlue};
    static const std::string kLoads = "loads";
    const struct {
        const char* what;
        Damage damage;
        std::string want;
        std::vector<std::uint32_t> pixels;   // for a file that loads
    } cases[] = {
        {"unchanged", [](Bytes&) {}, kLoads, base},
        {"cut inside the file header", KeepFirst(13), kStreamReadError, {}},
        {"cut inside the info header", KeepFirst(30), kStreamReadError, {}},
        {"cut inside the colour table", KeepFirst(58), kStreamReadError, {}},
        {"not BM", SetU8(1, 'A'), kBitmapNotValid, {}},
        {"two colour planes", SetU16(26, 2), kBitmapNotValid, {}},
        {"no colour plane", SetU16(26, 0), kBitmapNotValid, {}},
        {"header of 66 bytes", SetU32(14, 66), kBitmapNotValid, {}},
        {"3 bits per pixel", SetU16(28, 3), kBitmapNotValid, {}},
        {"JPEG compression", SetU32(30, 4), kBitmapNotValid, {}},
        {"RLE4 with 8 bits per pixel", SetU32(30, 2), kBitmapNotValid, {}},
        {"negative width", SetU32(18, 0xFFFFFFFE), kBitmapNotValid, {}},
        {"height -2147483648", SetU32(22, 0x80000000u), kBitmapNotValid, {}},
        {"257 palette entries", SetU32(46, 257), kBitmapNotValid, {}},
        // Pixel rows cut short still load; what the file lacks is black.
        {"last row cut short", KeepFirst(67), kLoads, {kBlue, kBlack, kRed, kBlue}},
        {"no pixel data", KeepFirst(62), kLoads, {kBlack, kBlack, kBlack, kBlack}},
        {"pixel offset past the end", SetU32(10, 5000), kLoads, {kBlack, kBlack, kBlack, kBlack}},
        {"pixel offset inside the header", SetU32(10, 0), kLoads, base},
        // The palette shrinks to one entry, and its second entry is read as pixels.
        {"pixel offset inside the palette", SetU32(10, 58), kLoads, {kRed, kBlack, kBlack, kRed}},
        {"index past the palette", SetU8(62, 7), kLoads, {kBlue, kRed, kBlack, kBlue}},
        // 256 entries declared, but the pixels start after two: the table is cut there.
        {"colours used 0, table cut by the offset", SetU32(46, 0), kLoads, base},
    };
    for (const auto& c : cases) {
        Bytes file = Base();
        c.damage(file);
        QImage img;
        EXPECT_EQ(Outcome([&] { return DecodeBmp(file); }, &img), c.want) << c.what;
        if (c.want == kLoads) {
            EXPECT_EQ(img.format(), QImage::Format_RGB32) << c.what;
            EXPECT_EQ(Pixels(img), c.pixels) << c.what;
        }
    }
}

// A bitmap needs only "BM" and one plane: one that declares no pixels is an
// empty picture (0 x 0, like a zero-byte file), not a damaged one.
TEST(DecodeBmp, EmptyPictures)
{
    static const std::string kEmpty = "empty";
    const struct {
        const char* what;
        Bytes file;
        std::string want;
    } cases[] = {
        {"zero bytes", {}, kEmpty},
        {"width 0", Build({40, 0, 2, 24, 0, 0, {}, {}, {}}), kEmpty},
        {"height 0", Build({40, 2, 0, 24, 0, 0, {}, {}, {}}), kEmpty},
        {"0 x 0, 12-byte header", Build({12, 0, 0, 24, 0, 0, {}, {}, {}}), kEmpty},
        {"width 0 with its colour table", Build({40, 0, 2, 8, 0, 2, {0xFF0000, 0x0000FF}, {}, {}}), kEmpty},
        // The same rules as for any bitmap still hold.
        {"width 0 cut inside its colour table",
         [] {
             Bytes b = Build({40, 0, 2, 8, 0, 2, {0xFF0000, 0x0000FF}, {}, {}});
             KeepFirst(58)(b);
             return b;
         }(),
         kStreamReadError},
        {"width 0 and two planes",
         [] {
             Bytes b = Build({40, 0, 2, 24, 0, 0, {}, {}, {}});
             SetU16(26, 2)(b);
             return b;
         }(),
         kBitmapNotValid},
        // No side is capped: a width of 0 is empty whatever the height.
        {"width 0 and height 32769", Build({40, 0, 32769, 24, 0, 0, {}, {}, {}}), kEmpty},
        {"negative width", Build({40, -1, 2, 24, 0, 0, {}, {}, {}}), kBitmapNotValid},
    };
    for (const auto& c : cases) {
        QImage img(1, 1, QImage::Format_RGB32);
        const std::string got = Outcome([&] { return DecodeBmp(c.file); }, &img);
        EXPECT_EQ(got == "loads" && img.isNull() ? kEmpty : got, c.want) << c.what;
    }
    // Inside an icon or a metafile a bitmap must have pixels.
    const Bytes noWidth = Build({40, 0, 2, 24, 0, 0, {}, {}, {}});
    EXPECT_EQ(Outcome([&] { return DecodeDib(std::span(noWidth).subspan(14), {}); }), kBitmapNotValid);
}

// A file that ends inside the colour table it declares is cut short at any
// depth, even where the table is not used for the colours.
TEST(DecodeBmp, DeclaredColourTableMustBeThereAtAnyDepth)
{
    const Bytes pixels24 = {1, 2, 3, 0xFF, 0xFF, 0xFF, 0, 0};
    const Bytes pixels32 = {1, 2, 3, 0, 0xFF, 0xFF, 0xFF, 0};
    const std::uint32_t white = 0xFFFFFFFFu;
    // Build puts the pixels right after the header (offset 54) and writes no table.
    const struct {
        const char* what;
        BmpParts parts;
        std::optional<std::uint32_t> offset;
        std::string want;
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {"24 bits, 4 entries past the end", {40, 2, 1, 24, 0, 4, {}, {}, pixels24}, 0, kStreamReadError, {}},
        {"32 bits, 4 entries past the end", {40, 2, 1, 32, 0, 4, {}, {}, pixels32}, 0, kStreamReadError, {}},
        {"24 bits, offset and table past the end", {40, 2, 1, 24, 0, 4, {}, {}, pixels24}, 5000, kStreamReadError, {}},
        // Two entries end exactly at the end of the file; the pixels then start there.
        {"24 bits, table ends with the file", {40, 2, 1, 24, 0, 2, {}, {}, pixels24}, 0, "loads", {kBlack, kBlack}},
        // The offset cuts the table short, as at 8 bits.
        {"24 bits, offset inside the table",
         {40, 2, 1, 24, 0, 4, {}, {}, pixels24},
         std::nullopt,
         "loads",
         {0xFF030201, white}},
    };
    for (const auto& c : cases) {
        Bytes file = Build(c.parts);
        if (c.offset)
            SetU32(10, *c.offset)(file);
        QImage img;
        EXPECT_EQ(Outcome([&] { return DecodeBmp(file); }, &img), c.want) << c.what;
        if (c.want == "loads") {
            EXPECT_EQ(Pixels(img), c.pixels) << c.what;
        }
    }
}

TEST(DecodeBmp, Formats)
{
    const struct {
        const char* what;
        BmpParts parts;
        std::vector<std::uint32_t> want;
    } cases[] = {
        {"12-byte header, 3-byte palette",
         {12, 2, 2, 8, 0, 0, {0xFF0000, 0x0000FF}, {}, {0, 1, 0, 0, 1, 1, 0, 0}},
         {kBlue, kBlue, kRed, kBlue}},
        {"top-down rows",
         {40, 2, -2, 8, 0, 2, {0xFF0000, 0x0000FF}, {}, {0, 1, 0, 0, 1, 1, 0, 0}},
         {kRed, kBlue, kBlue, kBlue}},
        {"1 bit, 9 wide (row padding)",
         {40, 9, 1, 1, 0, 0, {0x000000, 0xFFFFFF}, {}, {0xA5, 0x80, 0, 0}},
         {0xFFFFFFFF, kBlack, 0xFFFFFFFF, kBlack, kBlack, 0xFFFFFFFF, kBlack, 0xFFFFFFFF, 0xFFFFFFFF}},
        {"2 bits",
         {40, 4, 1, 2, 0, 4, {0x000000, 0x0000FF, 0x00FF00, 0xFF0000}, {}, {0x1B, 0, 0, 0}},
         {kBlack, kBlue, 0xFF00FF00, kRed}},
        {"4 bits", {40, 3, 1, 4, 0, 2, {0x0000FF, 0xFF0000}, {}, {0x10, 0x10, 0, 0}}, {kRed, kBlue, kRed}},
        {"24 bits", {40, 2, 1, 24, 0, 0, {}, {}, {0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0, 0}}, {0xFF030201, 0xFFFFFFFF}},
        {"32 bits, the fourth byte ignored",
         {40, 2, 1, 32, 0, 0, {}, {}, {0x01, 0x02, 0x03, 0x00, 9, 8, 7, 0x80}},
         {0xFF030201, 0xFF070809}},
        // 5-5-5: the top value is 255 exactly, and 3 of 31 is round(24.68) = 25.
        {"16 bits, default 5-5-5",
         {40, 3, 1, 16, 0, 0, {}, {}, {0xFF, 0x7F, 0x63, 0x0C, 0x00, 0x80, 0, 0}},
         {0xFFFFFFFF, 0xFF191919, kBlack}},
        {"16 bits, 5-6-5 bit fields",
         {40, 2, 1, 16, 3, 0, {}, {0xF800, 0x07E0, 0x001F}, {0xFF, 0xFF, 0x20, 0x00, 0, 0, 0, 0}},
         {0xFFFFFFFF, 0xFF000400}},
        // 10 bits of 1023: 512 gives round(127.62) = 128. Red is the low 10 bits, blue the top ones.
        {"32 bits, 10-bit fields in a 52-byte header",
         {52, 2, 1, 32, 3, 0, {}, {0x3FF, 0xFFC00, 0x3FF00000}, {0xFF, 0xFF, 0xFF, 0x3F, 0x00, 0x02, 0x00, 0x20}},
         {0xFFFFFFFF, 0xFF800080}},
        {"a channel without bits is 0",
         {40, 1, 1, 16, 3, 0, {}, {0xFF00, 0x00FF, 0}, {0xFF, 0xFF, 0, 0}},
         {0xFFFFFF00}},
        {"108-byte header, bit fields",
         {108, 1, 1, 32, 3, 0, {}, {0xFF, 0xFF00, 0xFF0000}, {0x11, 0x22, 0x33, 0}},
         {0xFF112233}},
        {"124-byte header", {124, 1, 1, 24, 0, 0, {}, {}, {0x11, 0x22, 0x33, 0}}, {0xFF332211}},
    };
    for (const auto& c : cases) {
        QImage img;
        ASSERT_EQ(Outcome([&] { return DecodeBmp(Build(c.parts)); }, &img), "loads") << c.what;
        EXPECT_EQ(Pixels(img), c.want) << c.what;
    }
}

// 4 x 3 bitmaps: the bottom row is written first.
TEST(DecodeBmp, RunLengthEncoded)
{
    const std::uint32_t p0 = 0xFF101010, p1 = 0xFF202020, p2 = 0xFF303030;
    const std::vector<std::uint32_t> pal = {0x101010, 0x202020, 0x303030};
    const struct {
        const char* what;
        std::uint16_t bpp;
        std::uint32_t compression;
        Bytes data;
        std::vector<std::uint32_t> want;
    } cases[] = {
        // run of 4, end of line; absolute 3 (padded), end of line; delta (1, 0), run of 9 clipped; end.
        {"RLE8",
         8,
         1,
         {4, 1, 0, 0, 0, 3, 2, 0, 1, 0, 0, 0, 0, 2, 1, 0, 9, 2, 0, 1},
         {kBlack, p2, p2, p2, p2, p0, p1, kBlack, p1, p1, p1, p1}},
        {"RLE8 ending early",
         8,
         1,
         {4, 1, 0, 0, 2},
         {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, p1, p1, p1, p1}},
        // alternating run 0x12 over 4 pixels; absolute 3 nibbles 2,0,1 (2 bytes); end of bitmap.
        {"RLE4",
         4,
         2,
         {4, 0x12, 0, 0, 0, 3, 0x20, 0x10, 0, 1},
         {kBlack, kBlack, kBlack, kBlack, p2, p0, p1, kBlack, p1, p2, p1, p2}},
        {"RLE4 absolute run cut short",
         4,
         2,
         {0, 5, 0x12},
         {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, p1, p2, kBlack, kBlack}},
    };
    for (const auto& c : cases) {
        const BmpParts parts{40, 4, 3, c.bpp, c.compression, 3, pal, {}, c.data};
        QImage img;
        ASSERT_EQ(Outcome([&] { return DecodeBmp(Build(parts)); }, &img), "loads") << c.what;
        EXPECT_EQ(Pixels(img), c.want) << c.what;
    }
    BmpParts topDown{40, 4, -3, 8, 1, 3, pal, {}, {4, 1, 0, 1}};
    EXPECT_EQ(Outcome([&] { return DecodeBmp(Build(topDown)); }), kBitmapNotValid) << "top-down RLE";
}

TEST(DecodeDib, InfoAndBitsApart)
{
    const Bytes file = Base();
    const std::span<const std::uint8_t> all(file);
    EXPECT_EQ(Pixels(DecodeDib(all.subspan(14, 48), all.subspan(62))),
              (std::vector<std::uint32_t>{kBlue, kRed, kRed, kBlue}));
    // The second palette entry missing from the info: black, no error.
    EXPECT_EQ(Pixels(DecodeDib(all.subspan(14, 44), all.subspan(62))),
              (std::vector<std::uint32_t>{kBlack, kRed, kRed, kBlack}));
    EXPECT_EQ(Outcome([&] { return DecodeDib(all.subspan(14, 20), all.subspan(62)); }), kBitmapNotValid);
    EXPECT_EQ(Outcome([&] { return DecodeDib({}, {}); }), kBitmapNotValid);
}

// Every prefix of each valid file loads or fails with a bitmap message; none
// crashes or reads outside the bytes (this runs under AddressSanitizer).
TEST(DecodeBmp, EveryPrefixLoadsOrFailsCleanly)
{
    const std::vector<std::uint32_t> pal = {0x101010, 0x202020, 0x303030};
    const Bytes fixtures[] = {
        Base(),
        Build({12, 2, 2, 8, 0, 0, {0xFF0000, 0x0000FF}, {}, {0, 1, 0, 0, 1, 1, 0, 0}}),
        Build({40, 3, 2, 24, 0, 0, {}, {}, Bytes(24, 0x7F)}),
        Build({40, 2, 2, 16, 3, 0, {}, {0xF800, 0x07E0, 0x001F}, Bytes(8, 0xFF)}),
        Build({56, 2, -2, 32, 3, 0, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, Bytes(16, 0x40)}),
        Build({40, 4, 3, 8, 1, 3, pal, {}, {4, 1, 0, 0, 0, 3, 2, 0, 1, 0, 0, 2, 1, 0, 9, 2, 0, 1}}),
        Build({40, 4, 3, 4, 2, 3, pal, {}, {4, 0x12, 0, 0, 0, 3, 0x20, 0x10, 0, 1}}),
    };
    for (const Bytes& file : fixtures) {
        for (std::size_t n = 0; n <= file.size(); ++n) {
            const Bytes prefix(file.begin(), file.begin() + std::ptrdiff_t(n));
            const std::string got = Outcome([&] { return DecodeBmp(prefix); });
            EXPECT_TRUE(got == "loads" || got == kBitmapNotValid || got == kStreamReadError) << n << ": " << got;
        }
    }
}

}   // namespace
