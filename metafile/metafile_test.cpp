#include "metafile/metafile.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "base/fileerror.h"
#include "base/messages.h"
#include "metafile/metafiletestfiles.h"

namespace {

std::optional<std::string> Failure(const Bytes& bytes)
{
    try {
        DecodeMetafile(bytes);
        return std::nullopt;
    } catch (const FileError& e) {
        return std::string(e.what());
    }
}

}  // namespace

TEST(Metafile, RedRectangleInsideAndBackgroundOutside)
{
    const QImage image = DecodeMetafile(Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {10, 10, 50, 50}).Done());
    ASSERT_EQ(image.size(), QSize(96, 96));
    EXPECT_EQ(At(image, 10, 10), kRedPixel);
    EXPECT_EQ(At(image, 49, 49), kRedPixel);
    EXPECT_EQ(At(image, 50, 50), kNothing);   // right and bottom edges are left out
    EXPECT_EQ(At(image, 9, 30), kNothing);
}

TEST(Metafile, PolylineWithAThreePixelPen)
{
    const QImage image = DecodeMetafile(
        Emf().Rec(U_EMR_CREATEPEN, {1, 0, 3, 0, kBlue}).Rec(U_EMR_SELECTOBJECT, {1}).Raw(Polyline16({{10, 50}, {90, 50}})).Done());
    for (int y : {49, 50, 51}) EXPECT_EQ(At(image, 50, y), kBluePixel) << y;
    for (int y : {47, 53}) EXPECT_EQ(At(image, 50, y), kNothing) << y;
}

TEST(Metafile, MapModesWindowsAndViewports)
{
    static const struct {
        const char* name;
        Bytes file;
        QPoint inside, outside;
    } cases[] = {
        {"anisotropic: 10 units across 96 pixels",
         Emf().Rec(U_EMR_SETMAPMODE, {8}).Rec(U_EMR_SETWINDOWEXTEX, {10, 10}).Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 5, 5}).Done(), {40, 40}, {50, 50}},
        {"window origin moves the picture",
         Emf().Rec(U_EMR_SETMAPMODE, {8}).Rec(U_EMR_SETWINDOWEXTEX, {10, 10}).Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96}).Rec(U_EMR_SETWINDOWORGEX, {5, 5}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {5, 5, 10, 10}).Done(),
         {40, 40}, {50, 50}},
        {"viewport origin moves the picture",
         Emf().Rec(U_EMR_SETVIEWPORTORGEX, {20, 0}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 10, 10}).Done(), {25, 5}, {5, 5}},
        {"isotropic keeps the smaller scale",
         Emf().Rec(U_EMR_SETMAPMODE, {7}).Rec(U_EMR_SETWINDOWEXTEX, {10, 20}).Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 10, 10}).Done(), {40, 40}, {60, 40}},
        {"lometric: y grows upwards, 0.1 mm units",
         Emf().Rec(U_EMR_SETMAPMODE, {2}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, -100, 100, -200}).Done(), {20, 60}, {20, 20}},
        {"world transform scales and moves",
         Emf().Rec(U_EMR_SETWORLDTRANSFORM, {0x40000000, 0, 0, 0x40000000, 0x41200000, 0}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 20, 20}).Done(),
         {45, 35}, {5, 5}},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(c.file);
        EXPECT_EQ(At(image, c.inside.x(), c.inside.y()), kRedPixel) << c.name;
        EXPECT_EQ(At(image, c.outside.x(), c.outside.y()), kNothing) << c.name;
    }
}

TEST(Metafile, ClippingAndSavedContexts)
{
    static const struct {
        const char* name;
        Bytes file;
        QPoint inside, outside;
    } cases[] = {
        {"intersect", Emf().Rec(U_EMR_INTERSECTCLIPRECT, {0, 0, 30, 30}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Done(), {20, 20}, {40, 40}},
        {"exclude", Emf().Rec(U_EMR_EXCLUDECLIPRECT, {40, 40, 60, 60}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Done(), {20, 20}, {50, 50}},
        {"restore drops the clip",
         Emf().Rec(U_EMR_SAVEDC, {}).Rec(U_EMR_INTERSECTCLIPRECT, {0, 0, 10, 10}).Rec(U_EMR_RESTOREDC, {-1}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 50, 50}).Done(), {40, 40}, {60, 60}},
        {"restore brings back the brush",
         Emf().RedBrushNoPen().Rec(U_EMR_SAVEDC, {}).Rec(U_EMR_SELECTOBJECT, {U_NULL_BRUSH}).Rec(U_EMR_RESTOREDC, {-1}).Rec(U_EMR_RECTANGLE, {0, 0, 50, 50}).Done(), {40, 40}, {60, 60}},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(c.file);
        EXPECT_EQ(At(image, c.inside.x(), c.inside.y()), kRedPixel) << c.name;
        EXPECT_EQ(At(image, c.outside.x(), c.outside.y()), kNothing) << c.name;
    }
}

TEST(Metafile, PlaceableWindowsMetafileDrawsThroughItsWindow)
{
    const Bytes file = Wmf(100, 100, 96)
                           .Rec(U_WMR_SETWINDOWORG, {0, 0}).Rec(U_WMR_SETWINDOWEXT, {100, 100})   // window origin and extent (y, x)
                           .Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0x0000, 0}).Rec(U_WMR_SELECTOBJECT, {0})
                           .Rec(U_WMR_RECTANGLE, {50, 50, 0, 0})                  // rectangle: bottom, right, top, left
                           .Done();
    const QImage image = DecodeMetafile(file);
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(At(image, 25, 25), kRedPixel);
    EXPECT_EQ(At(image, 75, 75), kNothing);
}

TEST(Metafile, NaturalSizeFollowsTheHeaders)
{
    static const struct {
        Bytes file;
        QSize want;
    } cases[] = {
        {Emf(2540, 1270).Done(), {96, 48}},
        {Emf(2553, 2540).Done(), {96, 96}},     // 96.49 rounds down
        {Emf(2554, 2540).Done(), {97, 96}},     // 96.52 rounds up
        {Wmf(1000, 500, 1000).Done(), {96, 48}},
        {Wmf(1440, 720, 1440).Done(), {96, 48}},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeMetafile(c.file).size(), c.want);
    EXPECT_TRUE(DecodeMetafile(Emf(0, 2540).Done()).isNull());   // an empty frame is an empty picture
}

TEST(Metafile, AcceptanceAndDamage)
{
    const Bytes emf = Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 50, 50}).Done();
    const Bytes wmf = Wmf(100, 100, 96).Done();
    const auto edit = [](Bytes b, std::size_t at, std::uint8_t v) { b[at] = v; return b; };
    const auto keep = [](Bytes b, std::size_t n) { b.resize(n); return b; };
    Bytes standardWmf(wmf.begin() + 22, wmf.end());
    Bytes announcesMore = emf;
    Set32(announcesMore, 48, std::int64_t(emf.size()) + 4);
    static const char* const kLoads = nullptr;
    const struct {
        const char* name;
        Bytes file;
        const char* want;
    } cases[] = {
        {"enhanced", emf, kLoads},
        {"placeable", wmf, kLoads},
        {"signature changed", edit(emf, 40, 0x21), kMetafileNotValid},
        {"first record not a header", edit(emf, 0, 2), kMetafileNotValid},
        {"100 bytes are too few", keep(emf, 100), kMetafileNotValid},
        {"101 bytes are enough, but the header announces more", keep(emf, 101), kStreamReadError},
        {"header announces more than the file holds", announcesMore, kStreamReadError},
        {"placeable checksum wrong", edit(wmf, 20, std::uint8_t(wmf[20] ^ 1)), kMetafileNotValid},
        {"placeable key wrong", edit(wmf, 3, 0x9B), kMetafileNotValid},
        {"Windows metafile without the placeable header", standardWmf, kMetafileNotValid},
        {"empty file", Bytes{}, kMetafileNotValid},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, kMetafileNotValid},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> got = Failure(c.file);
        if (c.want)
            EXPECT_EQ(got, std::optional<std::string>(c.want)) << c.name;
        else
            EXPECT_EQ(got, std::nullopt) << c.name;
    }
}

TEST(Metafile, BrokenRecordsDrawUpToTheFirstBrokenOne)
{
    Bytes file = Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 20, 20}).Rec(U_EMR_RECTANGLE, {50, 50, 90, 90}).Done();
    // The second rectangle's size field claims far more than the file holds.
    const std::size_t second = file.size() - 20 - 24;
    Set32(file, second + 4, 0xFFFF0028);
    const QImage image = DecodeMetafile(file);
    EXPECT_EQ(At(image, 10, 10), kRedPixel);
    EXPECT_EQ(At(image, 60, 60), kNothing);
}

TEST(Metafile, TextIsDrawnInTheTextColourNearItsReference)
{
    const Bytes font = FontRecord(-24);
    Bytes text;   // EXTTEXTOUTW "HH" at (10, 10), no rectangle, no advances
    Put32(text, U_EMR_EXTTEXTOUTW); Put32(text, 64);
    for (int v : {0, 0, 0, 0, 1, 0, 0}) Put32(text, v);
    for (int v : {10, 10, 2, 60, 0x100, 0}) Put32(text, v);
    Put16(text, 'H'); Put16(text, 'H');
    const QImage image = DecodeMetafile(Emf().Raw(font).Rec(U_EMR_SELECTOBJECT, {1}).Rec(U_EMR_SETBKMODE, {1}).Raw(text).Done());
    int inside = 0, outside = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                EXPECT_EQ(image.pixel(x, y), 0xff000000u);
                (x >= 10 && x < 70 && y >= 10 && y < 40 ? inside : outside)++;
            }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(Metafile, EveryPrefixLoadsOrFailsWithAMessage)
{
    const Bytes emf = Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 50, 50}).Raw(Polyline16({{0, 0}, {9, 9}})).Done();
    const Bytes wmf = Wmf(100, 100, 96).Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0, 0}).Rec(U_WMR_SELECTOBJECT, {0}).Rec(U_WMR_RECTANGLE, {50, 50, 0, 0}).Done();
    for (const Bytes* whole : {&emf, &wmf})
        for (std::size_t n = 0; n <= whole->size(); ++n) {
            const Bytes prefix(whole->begin(), whole->begin() + std::ptrdiff_t(n));
            const std::optional<std::string> got = Failure(prefix);
            if (got) {
                EXPECT_TRUE(*got == kMetafileNotValid || *got == kStreamReadError) << n;
            }
        }
}

TEST(Metafile, RecordsTheLibraryCannotSizeOrCheckDoNotEndTheDrawing)
{
    // Each record is followed by a red rectangle, which must still be drawn.
    static const struct {
        const char* name;
        Bytes record;
    } cases[] = {
        {"SETTEXTJUSTIFICATION", Emf().Rec(U_EMR_SETTEXTJUSTIFICATION, {0, 0}).Done()},
        {"SETLINKEDUFIS", Emf().Rec(U_EMR_SETLINKEDUFIS, {0, 0}).Done()},
        {"COLORMATCHTOTARGETW", Emf().Rec(U_EMR_COLORMATCHTOTARGETW, {0, 0, 0, 0}).Done()},
        {"SETICMPROFILEW", Emf().Rec(U_EMR_SETICMPROFILEW, {0, 0, 0}).Done()},
        {"POLYTEXTOUTW", Emf().Rec(U_EMR_POLYTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 0}).Done()},
        {"a type beyond the known ones", Emf().Rec(200, {7}).Done()},
        {"EXTTEXTOUTW shorter than its fixed part", Emf().Rec(U_EMR_EXTTEXTOUTW, {13}).Done()},
        {"POLYLINE16 with more points than it holds", Emf().Rec(U_EMR_POLYLINE16, {0, 0, 0, 0, 1000, 0x00050005}).Done()},
    };
    for (const auto& c : cases) {
        Bytes file = c.record;
        file.resize(file.size() - 20);   // the end-of-file record goes after the rectangle
        const Bytes rest = Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 20, 20}).Done();
        file.insert(file.end(), rest.begin() + 88, rest.end());
        Set32(file, 48, std::int64_t(file.size()));
        const QImage image = DecodeMetafile(file);
        EXPECT_EQ(At(image, 10, 10), kRedPixel) << c.name;
    }
}

TEST(Metafile, TextRecordsArePlayedWhenWhatTheyPointAtLiesInside)
{
    // EXTTEXTOUTA of `count` characters at (4, 4), string at 76, advances at
    // `offDx` (0: none). Thirty characters leave less room after the string
    // than thirty advances would need, which the platform does not ask for.
    const auto text = [](std::uint32_t count, std::uint32_t offDx, std::size_t size) {
        Bytes r;
        Put32(r, U_EMR_EXTTEXTOUTA); Put32(r, std::int64_t(size));
        for (int v : {0, 0, 0, 0, 1, 0, 0}) Put32(r, v);
        for (std::int64_t v : {4, 4}) Put32(r, v);
        Put32(r, count); Put32(r, 76); Put32(r, 0);
        for (int v : {0, 0, 0, 0}) Put32(r, v);
        Put32(r, offDx);
        r.resize(size, 'H');
        return r;
    };
    static const struct {
        const char* name;
        Bytes record;
        bool drawn;
    } cases[] = {
        {"no advances, thirty characters", text(30, 0, 108), true},
        {"advances inside", text(2, 80, 88), true},
        {"advances running past the end", text(30, 104, 108), false},
        {"string running past the end", text(40, 0, 108), false},
    };
    for (const auto& c : cases) {
        const Bytes file = Emf(7620, 2540).Raw(FontRecord(-12)).Rec(U_EMR_SELECTOBJECT, {1}).Rec(U_EMR_SETBKMODE, {1}).Raw(c.record).Done();
        const QImage image = DecodeMetafile(file);
        EXPECT_EQ(Ink(image) > 20, c.drawn) << c.name;
    }
}

TEST(Metafile, WidePensPaintWithTheirHatchOrBitmap)
{
    // EXTCREATEPEN into slot 1: geometric, flat ends, 8 units wide, with the
    // given brush style, colour and hatch, and an optional bitmap after it.
    const auto pen = [](std::uint32_t brushStyle, std::uint32_t colour, std::uint32_t hatch, const Bytes& dib) {
        Bytes r;
        Put32(r, U_EMR_EXTCREATEPEN); Put32(r, 56 + std::int64_t(dib.size()));
        const std::int64_t bmi = dib.empty() ? 0 : 56;
        for (std::int64_t v : {std::int64_t{1}, bmi, bmi ? std::int64_t{40} : 0, bmi ? bmi + 40 : 0,
                               bmi ? std::int64_t(dib.size()) - 40 : 0})
            Put32(r, v);
        for (std::int64_t v : {0x10200, 8}) Put32(r, v);
        Put32(r, brushStyle); Put32(r, colour); Put32(r, hatch); Put32(r, 0); Put32(r, 0);
        r.insert(r.end(), dib.begin(), dib.end());
        return r;
    };
    Bytes redPixel;   // a 1x1 24-bit bitmap
    for (int v : {40, 1, 1}) Put32(redPixel, v);
    Put16(redPixel, 1); Put16(redPixel, 24);
    for (int v : {0, 4, 0, 0, 0, 0}) Put32(redPixel, v);
    Put32(redPixel, 0x00ff0000);
    static const struct {
        const char* name;
        Bytes pen;
        int red, blue, clear;   // pixels of each kind down the column x = 50, rows 40 to 59
    } cases[] = {
        // One row in eight of a horizontal hatch, the rest left alone (transparent background).
        {"hatched", pen(2, kBlue, 0, {}), 0, 1, 19},
        // The bitmap's colour; the colour field says how the bitmap gives its colours.
        {"bitmap", pen(6, 0, 0, redPixel), 8, 0, 12},
        {"solid", pen(0, kBlue, 0, {}), 0, 8, 12},
    };
    for (const auto& c : cases) {
        const QImage image =
            DecodeMetafile(Emf().Rec(U_EMR_SETBKMODE, {1}).Raw(c.pen).Rec(U_EMR_SELECTOBJECT, {1}).Raw(Polyline16({{10, 50}, {90, 50}})).Done());
        int red = 0, blue = 0, clear = 0;
        for (int y = 40; y < 60; ++y) {
            red += At(image, 50, y) == kRedPixel;
            blue += At(image, 50, y) == kBluePixel;
            clear += At(image, 50, y) == kNothing;
        }
        EXPECT_EQ(red, c.red) << c.name;
        EXPECT_EQ(blue, c.blue) << c.name;
        EXPECT_EQ(clear, c.clear) << c.name;
    }
}

namespace {

struct Corner {
    int x, y;
    std::uint16_t red, green, blue;
};

// GRADIENTFILL with the given corners and index groups (two for rectangles,
// three for triangles) in `mode`: 0 horizontal, 1 vertical, 2 triangles.
Bytes Gradient(std::initializer_list<Corner> corners, std::initializer_list<std::initializer_list<int>> groups, int mode)
{
    Bytes r;
    Put32(r, U_EMR_GRADIENTFILL); Put32(r, 0);
    for (int v : {0, 0, 0, 0}) Put32(r, v);
    Put32(r, std::int64_t(corners.size())); Put32(r, std::int64_t(groups.size())); Put32(r, mode);
    for (const Corner& c : corners) {
        Put32(r, c.x); Put32(r, c.y);
        Put16(r, c.red); Put16(r, c.green); Put16(r, c.blue); Put16(r, 0);
    }
    for (const auto& g : groups)
        for (int i : g) Put32(r, i);
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

}  // namespace

TEST(Metafile, GradientFillsAreShadedPerPixel)
{
    const Bytes triangle = Gradient({{0, 0, 0xff00, 0, 0}, {90, 0, 0, 0xff00, 0}, {0, 90, 0, 0, 0xff00}}, {{0, 1, 2}}, 2);
    const Bytes across = Gradient({{10, 10, 0xff00, 0, 0}, {90, 20, 0, 0, 0xff00}}, {{0, 1}}, 0);
    const Bytes down = Gradient({{10, 10, 0, 0, 0xffff}, {20, 90, 0xffff, 0xffff, 0}}, {{0, 1}}, 1);
    // Two triangles sharing their diagonal cover a square exactly once.
    const Bytes halves = Gradient({{10, 10, 0xff00, 0, 0}, {50, 10, 0xff00, 0, 0}, {50, 50, 0xff00, 0, 0},
                                   {10, 50, 0xff00, 0, 0}}, {{0, 1, 2}, {0, 2, 3}}, 2);
    static const struct {
        const char* name;
        const Bytes* record;
        QPoint at;
        QRgb want;
    } cases[] = {
        {"triangle corner", &triangle, {0, 0}, 0xffff0000},
        // Weights 1350, 5400 and 1350 of 8100: each channel the weighted 16-bit sum, cut to 8 bits.
        {"triangle inside", &triangle, {60, 15}, qRgb(42, 170, 42)},
        {"triangle top edge is painted", &triangle, {89, 0}, qRgb(2, 252, 0)},
        {"triangle long edge is left out", &triangle, {45, 45}, kNothing},
        {"triangle outside", &triangle, {60, 40}, kNothing},
        {"horizontal start", &across, {10, 15}, 0xffff0000},
        {"horizontal middle", &across, {50, 15}, qRgb(127, 0, 127)},
        {"horizontal last pixel", &across, {89, 15}, qRgb(3, 0, 251)},
        {"horizontal right edge left out", &across, {90, 15}, kNothing},
        {"vertical start", &down, {15, 10}, 0xff0000ff},
        {"vertical middle", &down, {15, 50}, qRgb(127, 127, 127)},
        {"vertical bottom edge left out", &down, {15, 90}, kNothing},
        {"shared diagonal", &halves, {30, 30}, 0xffff0000},
        {"square's right edge", &halves, {50, 30}, kNothing},
        {"square's last column", &halves, {49, 30}, 0xffff0000},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(Emf().Raw(*c.record).Done());
        EXPECT_EQ(At(image, c.at.x(), c.at.y()), c.want) << c.name;
    }
}

namespace {

// ALPHABLEND (114) or TRANSPARENTBLT (116) of a one-row 32-bit bitmap (BGRA
// words, left to right) stretched onto (10, 10)-(50, 20); `blendOrColour` goes
// where a blit keeps its raster operation.
Bytes BlendRecord(std::uint32_t type, std::uint32_t blendOrColour, std::initializer_list<std::uint32_t> pixels)
{
    const auto width = std::int64_t(pixels.size());
    Bytes r;
    Put32(r, type); Put32(r, 108 + 40 + 4 * width);
    for (int v : {0, 0, 0, 0, 10, 10, 40, 10}) Put32(r, v);
    Put32(r, blendOrColour);
    Put32(r, 0); Put32(r, 0);
    for (int v : {0x3f800000, 0, 0, 0x3f800000, 0, 0}) Put32(r, v);   // the source's transform: identity
    Put32(r, 0); Put32(r, 0);
    Put32(r, 108); Put32(r, 40); Put32(r, 148); Put32(r, 4 * width);
    Put32(r, width); Put32(r, 1);
    Put32(r, 40); Put32(r, width); Put32(r, 1); Put16(r, 1); Put16(r, 32);
    for (int v : {0, 0, 0, 0, 0, 0}) Put32(r, v);
    for (std::uint32_t p : pixels) Put32(r, p);
    return r;
}

bool Near(QRgb got, QRgb want)
{
    const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    return close(qRed(got), qRed(want)) && close(qGreen(got), qGreen(want)) && close(qBlue(got), qBlue(want)) &&
           qAlpha(got) == qAlpha(want);
}

}  // namespace

TEST(Metafile, AlphaAndTransparentBlitsBlendWithWhatIsBelow)
{
    // Half of blue, premultiplied, with alpha 128; then opaque green.
    const std::initializer_list<std::uint32_t> pixels = {0x80000080, 0xff00ff00};
    static const struct {
        const char* name;
        Bytes record;
        QRgb left, right;   // at (20, 15) and (40, 15), over red
    } cases[] = {
        {"source alpha", BlendRecord(U_EMR_ALPHABLEND, 0x01ff0000, pixels), qRgb(127, 0, 128), qRgb(0, 255, 0)},
        {"constant alpha, source alpha ignored", BlendRecord(U_EMR_ALPHABLEND, 0x00800000, pixels), qRgb(127, 0, 64),
         qRgb(127, 128, 0)},
        {"both alphas", BlendRecord(U_EMR_ALPHABLEND, 0x01800000, pixels), qRgb(191, 0, 64), qRgb(127, 128, 0)},
        {"no alpha at all draws nothing new", BlendRecord(U_EMR_ALPHABLEND, 0x00000000, pixels), kRedPixel, kRedPixel},
        {"transparent colour green", BlendRecord(U_EMR_TRANSPARENTBLT, 0x0000ff00, pixels), qRgb(0, 0, 128), kRedPixel},
        {"transparent colour not there", BlendRecord(U_EMR_TRANSPARENTBLT, 0x00ffffff, pixels), qRgb(0, 0, 128), qRgb(0, 255, 0)},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Raw(c.record).Done());
        EXPECT_TRUE(Near(At(image, 20, 15), c.left)) << c.name << std::hex << " " << At(image, 20, 15);
        EXPECT_TRUE(Near(At(image, 40, 15), c.right)) << c.name << std::hex << " " << At(image, 40, 15);
        EXPECT_EQ(At(image, 55, 15), kRedPixel) << c.name;
    }
}

TEST(Metafile, PolyTextOutDrawsEachItem)
{
    // POLYTEXTOUTW with three items of "HH": at (10, 10), at (10, 50) with
    // advances of 30, and one whose string lies past the record's end.
    Bytes r;
    Put32(r, U_EMR_POLYTEXTOUTW); Put32(r, 0);
    for (int v : {0, 0, 0, 0, 1, 0, 0, 3}) Put32(r, v);
    const std::int64_t strings = 40 + 3 * 40;
    const struct { int x, y; std::int64_t offString, offDx; } items[] = {
        {10, 10, strings, 0}, {10, 50, strings, strings + 4}, {10, 80, 4000, 0}};
    for (const auto& item : items) {
        Put32(r, item.x); Put32(r, item.y); Put32(r, 2); Put32(r, item.offString); Put32(r, 0);
        for (int v : {0, 0, 0, 0}) Put32(r, v);
        Put32(r, item.offDx);
    }
    Put16(r, 'H'); Put16(r, 'H');
    Put32(r, U_EMR_INTERSECTCLIPRECT); Put32(r, 30);
    Set32(r, 4, std::int64_t(r.size()));
    const QImage image = DecodeMetafile(Emf().Raw(FontRecord(-24)).Rec(U_EMR_SELECTOBJECT, {1}).Rec(U_EMR_SETBKMODE, {1}).Raw(r).Done());
    int first = 0, second = 0, secondFarRight = 0, gap = 0, elsewhere = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            if (x >= 10 && x < 70 && y >= 10 && y < 40)
                ++first;
            else if (x >= 10 && y >= 50 && y < 80)
                (x >= 40 ? secondFarRight : x >= 30 ? gap : second)++;
            else
                ++elsewhere;
        }
    EXPECT_GT(first, 20);
    EXPECT_GT(second, 20);
    EXPECT_GT(secondFarRight, 20);   // the second H is 30 units on, past where its own advance puts it
    EXPECT_EQ(gap, 0);
    EXPECT_EQ(elsewhere, 0);
}

namespace {

// Columns where each run of inked columns begins.
std::vector<int> RunStarts(const QImage& image)
{
    std::vector<int> starts;
    bool previous = false;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = qAlpha(image.pixel(x, y)) != 0;
        if (ink && !previous)
            starts.push_back(x);
        previous = ink;
    }
    return starts;
}

// EXTTEXTOUTW "H H H" at (10, 10) with the given advances (none when empty).
Bytes SpacedText(std::initializer_list<int> advances)
{
    Bytes r;
    Put32(r, U_EMR_EXTTEXTOUTW); Put32(r, 0);
    for (int v : {0, 0, 0, 0, 1, 0, 0}) Put32(r, v);
    const std::int64_t dxAt = advances.size() ? 60 + 12 : 0;
    for (std::int64_t v : {std::int64_t{10}, std::int64_t{10}, std::int64_t{5}, std::int64_t{60}, std::int64_t{0x100},
                           dxAt})
        Put32(r, v);
    for (char ch : std::string("H H H")) Put16(r, ch);
    Put16(r, 0);
    for (int v : advances) Put32(r, v);
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

}  // namespace

TEST(Metafile, TextJustificationSpreadsTheExtraOverTheBreaks)
{
    const auto emf = [](std::initializer_list<std::int64_t> justify, bool reset, std::initializer_list<int> advances) {
        Emf e(25400, 2540);
        e.Raw(FontRecord(-24)).Rec(U_EMR_SELECTOBJECT, {1}).Rec(U_EMR_SETBKMODE, {1});
        if (justify.size()) e.Rec(U_EMR_SETTEXTJUSTIFICATION, justify);
        if (reset) e.Rec(U_EMR_SETTEXTJUSTIFICATION, {0, 0});
        return e.Raw(SpacedText(advances)).Done();
    };
    // TEXTOUT "H H H" at (10, 10) in the default font; SETTEXTJUSTIFICATION holds the count first.
    const auto wmf = [](bool justify) {
        Wmf w(1000, 100, 96);
        w.Rec(U_WMR_SETWINDOWEXT, {100, 1000}).Rec(U_WMR_SETBKMODE, {1});   // window extent (y, x); transparent background
        if (justify) w.Rec(U_WMR_SETTEXTJUSTIFICATION, {2, 30});
        return w.Rec(U_WMR_TEXTOUT, {5, 'H' | ' ' << 8, 'H' | ' ' << 8, 'H', 10, 10}).Done();
    };
    static const struct {
        const char* name;
        Bytes file, plain;
        std::vector<int> shifts;   // of each H against the plain text
    } cases[] = {
        {"30 over two breaks", emf({30, 2}, false, {}), emf({}, false, {}), {0, 15, 30}},
        {"31 over two: the first break takes the odd pixel", emf({31, 2}, false, {}), emf({}, false, {}), {0, 16, 31}},
        {"taken back by 0 over 0", emf({30, 2}, true, {}), emf({}, false, {}), {0, 0, 0}},
        {"text with its own advances is not justified", emf({30, 2}, false, {20, 20, 20, 20, 20}),
         emf({}, false, {20, 20, 20, 20, 20}), {0, 0, 0}},
        {"placeable metafile", wmf(true), wmf(false), {0, 15, 30}},
    };
    for (const auto& c : cases) {
        const std::vector<int> got = RunStarts(DecodeMetafile(c.file));
        const std::vector<int> plain = RunStarts(DecodeMetafile(c.plain));
        ASSERT_EQ(got.size(), 3u) << c.name;
        ASSERT_EQ(plain.size(), 3u) << c.name;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(got[i] - plain[i], c.shifts[i]) << c.name << " " << i;
    }
}

namespace {

// A DIB as info (header and colour table) and bits: 32-bit pixels (BGRA words, top row first) ...
std::pair<Bytes, Bytes> Dib32(int width, int height, std::initializer_list<std::uint32_t> pixels)
{
    Bytes info, bits;
    Put32(info, 40); Put32(info, width); Put32(info, -height); Put16(info, 1); Put16(info, 32);
    for (int v : {0, 0, 0, 0, 0, 0}) Put32(info, v);
    for (std::uint32_t p : pixels) Put32(bits, p);
    return {info, bits};
}

// ... or one bit per pixel, black for 0 and white for 1, each row a 32-bit word (top row first).
std::pair<Bytes, Bytes> Mono(int width, std::initializer_list<std::uint32_t> rows)
{
    Bytes info, bits;
    Put32(info, 40); Put32(info, width); Put32(info, -std::int64_t(rows.size())); Put16(info, 1); Put16(info, 1);
    for (int v : {0, 0, 0, 0, 2, 0}) Put32(info, v);
    Put32(info, 0); Put32(info, 0x00ffffff);
    for (std::uint32_t row : rows)
        for (int i = 3; i >= 0; --i) bits.push_back(std::uint8_t(row >> (8 * i)));
    return {info, bits};
}

// Appends a DIB to a record and writes its four offset and size fields at `fieldsAt`.
void AddDib(Bytes& r, std::size_t fieldsAt, const std::pair<Bytes, Bytes>& dib)
{
    Set32(r, fieldsAt, std::int64_t(r.size()));
    Set32(r, fieldsAt + 4, std::int64_t(dib.first.size()));
    r.insert(r.end(), dib.first.begin(), dib.first.end());
    Set32(r, fieldsAt + 8, std::int64_t(r.size()));
    Set32(r, fieldsAt + 12, std::int64_t(dib.second.size()));
    r.insert(r.end(), dib.second.begin(), dib.second.end());
}

constexpr std::uint32_t kBlueBgra = 0x000000ff;

// MASKBLT of a 2x1 blue bitmap onto (10, 10) through a 2x1 mask whose left bit is set.
Bytes MaskBlt(std::uint32_t rop)
{
    Bytes r;
    Put32(r, U_EMR_MASKBLT); Put32(r, 0);
    for (int v : {0, 0, 0, 0, 10, 10, 2, 1}) Put32(r, v);
    Put32(r, rop);
    Put32(r, 0); Put32(r, 0);
    for (int v : {0x3f800000, 0, 0, 0x3f800000, 0, 0}) Put32(r, v);
    r.resize(128, 0);
    AddDib(r, 84, Dib32(2, 1, {kBlueBgra, kBlueBgra}));
    AddDib(r, 112, Mono(2, {0x80000000}));
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

// PLGBLT of a 2x2 blue bitmap onto the parallelogram (10, 10), `ur`, `ll`, with an optional mask.
Bytes PlgBlt(QPoint ur, QPoint ll, bool leftHalfMask)
{
    Bytes r;
    Put32(r, U_EMR_PLGBLT); Put32(r, 0);
    for (int v : {0, 0, 0, 0, 10, 10, ur.x(), ur.y(), ll.x(), ll.y(), 0, 0, 2, 2}) Put32(r, v);
    for (int v : {0x3f800000, 0, 0, 0x3f800000, 0, 0}) Put32(r, v);
    r.resize(140, 0);
    AddDib(r, 96, Dib32(2, 2, {kBlueBgra, kBlueBgra, kBlueBgra, kBlueBgra}));
    if (leftHalfMask)
        AddDib(r, 124, Mono(2, {0x80000000, 0x80000000}));
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

}  // namespace

TEST(Metafile, MaskAndParallelogramBlits)
{
    static const struct {
        const char* name;
        Bytes record;
        std::vector<std::pair<QPoint, QRgb>> want;   // over red
    } cases[] = {
        {"mask: copy where set, blackness elsewhere", MaskBlt(U_SRCCOPY), {{{10, 10}, kBluePixel}, {{11, 10}, 0xff000000}}},
        {"mask: copy where set, destination elsewhere", MaskBlt(0xaa000000 | U_SRCCOPY), {{{10, 10}, kBluePixel}, {{11, 10}, kRedPixel}}},
        {"parallelogram: a square", PlgBlt({30, 10}, {10, 30}, false),
         {{{11, 11}, kBluePixel}, {{28, 28}, kBluePixel}, {{32, 20}, kRedPixel}}},
        {"parallelogram: sheared", PlgBlt({30, 10}, {30, 30}, false),
         {{{12, 28}, kRedPixel}, {{45, 28}, kBluePixel}, {{28, 12}, kBluePixel}}},
        {"parallelogram: masked", PlgBlt({30, 10}, {10, 30}, true), {{{15, 20}, kBluePixel}, {{25, 20}, kRedPixel}}},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Raw(c.record).Done());
        for (const auto& [at, colour] : c.want)
            EXPECT_EQ(At(image, at.x(), at.y()), colour) << c.name << " at " << at.x() << "," << at.y();
    }
}

TEST(Metafile, OldWindowsBlitsWithADeviceDependentBitmap)
{
    const auto wmf = [](std::initializer_list<int> blit, int function) {
        Wmf w(100, 100, 96);
        w.Rec(U_WMR_SETWINDOWEXT, {100, 100}).Rec(U_WMR_SETTEXTCOLOR, {0x00ff, 0}).Rec(U_WMR_SETBKCOLOR, {0, 0x00ff});   // text red, background blue
        w.Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0, 0}).Rec(U_WMR_SELECTOBJECT, {0}).Rec(U_WMR_RECTANGLE, {60, 60, 50, 50});  // red square at (50, 50)
        return w.Rec(function, blit).Done();
    };
    static const struct {
        const char* name;
        Bytes file;
        std::vector<std::pair<QPoint, QRgb>> want;
    } cases[] = {
        // SRCCOPY of 2x1 at 24 bits (blue, green) onto (10, 10).
        {"BITBLT, 24 bits", wmf({0x0020, 0x00cc, 0, 0, 1, 2, 10, 10, 0, 2, 1, 6, 1 | 24 << 8, 0x00ff, 0, 0xff}, U_WMR_BITBLT),
         {{{10, 10}, kBluePixel}, {{11, 10}, 0xff00ff00}, {{12, 10}, kNothing}}},
        // 2x1 at 1 bit (0 then 1) stretched onto (20, 20)-(40, 30): 0 in the text colour, 1 in the background's.
        {"STRETCHBLT, 1 bit", wmf({0x0020, 0x00cc, 1, 2, 0, 0, 10, 20, 20, 20, 0, 2, 1, 2, 1 | 1 << 8, 0x0040}, U_WMR_STRETCHBLT),
         {{{25, 25}, kRedPixel}, {{35, 25}, kBluePixel}, {{45, 25}, kNothing}}},
        // 1x1 at 16 bits, five bits a channel: pure blue.
        {"BITBLT, 16 bits", wmf({0x0020, 0x00cc, 0, 0, 1, 1, 10, 10, 0, 1, 1, 2, 1 | 16 << 8, 0x001f}, U_WMR_BITBLT),
         {{{10, 10}, kBluePixel}, {{11, 10}, kNothing}}},
        // No bitmap: BLACKNESS over the red square.
        {"BITBLT without a bitmap", wmf({0x0042, 0x0000, 0, 0, 0, 5, 5, 50, 50}, U_WMR_BITBLT),
         {{{52, 52}, 0xff000000}, {{57, 57}, kRedPixel}}},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(c.file);
        for (const auto& [at, colour] : c.want)
            EXPECT_EQ(At(image, at.x(), at.y()), colour) << c.name << " at " << at.x() << "," << at.y();
    }
}
