// Metafiles as a whole: shapes, mapping, clipping, saved contexts, the natural
// size, and which files load or fail with which message.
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

// Decodes small metafiles built in memory and checks the resulting QImage by its size and by
// single pixels, or checks how loading failed. The drawing tests chain records on an Emf or Wmf
// builder, decode the finished bytes and probe points on both sides of an expected edge. Failure
// turns a decode into data for the two tests about damaged input: the message of the FileError, or
// nullopt when the file loaded. It lets other exception types through, so those fail the calling
// test instead of counting as a proper refusal.
std::optional<std::string> Failure(const Bytes& bytes)
{
    try {
        // The picture is dropped here, because only whether the call throws matters.
        DecodeMetafile(bytes);
        return std::nullopt;
    } catch (const FileError& e) {
        // The text is copied into a string because the pointer from what() must not outlive the
        // exception.
        return std::string(e.what());
    }
}

}   // namespace

TEST(Metafile, RedRectangleInsideAndBackgroundOutside)
{
    const QImage image = DecodeMetafile(Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {10, 10, 50, 50}).Done());
    // ASSERT rather than EXPECT: with a wrong size the pixel probes below would mean nothing, so
    // the test stops here.
    ASSERT_EQ(image.size(), QSize(96, 96));
    EXPECT_EQ(At(image, 10, 10), kRedPixel);
    EXPECT_EQ(At(image, 49, 49), kRedPixel);
    EXPECT_EQ(At(image, 50, 50), kNothing);   // right and bottom edges are left out
    EXPECT_EQ(At(image, 9, 30), kNothing);
}

TEST(Metafile, PolylineWithAThreePixelPen)
{
    // The pen goes into slot 1 and is then selected from there. Its width of 3 is centred on y =
    // 50 and so covers rows 49 to 51.
    const QImage image = DecodeMetafile(Emf()
                                            .Rec(U_EMR_CREATEPEN, {1, 0, 3, 0, kBlue})
                                            .Rec(U_EMR_SELECTOBJECT, {1})
                                            .Raw(Polyline16({{10, 50}, {90, 50}}))
                                            .Done());
    for (int y : {49, 50, 51})
        EXPECT_EQ(At(image, 50, y), kBluePixel) << y;
    // Rows 48 and 52 next to the line are left unchecked; the first rows that must be clear are 47
    // and 53.
    for (int y : {47, 53})
        EXPECT_EQ(At(image, 50, y), kNothing) << y;
}

TEST(Metafile, MapModesWindowsAndViewports)
{
    // The first two cases scale by 96 / 10 = 9.6, so five units end at pixel 48, between the
    // probes at 40 and 50. The isotropic case has 9.6 across and 4.8 down and must use 4.8 for
    // both: ten units end at 48, while 9.6 would paint (60, 40) as well. In lometric, 100 units
    // are 10 mm or about 38 pixels, so the rectangle spans rows 38 to 76.
    static const struct {
        const char* name;
        Bytes file;
        // In the world transform case the floats are 2.0 and 10.0, so the rectangle lands on (10,
        // 0)-(50, 40). The point (45, 35) is red only if the scale works, and (5, 5) is clear only
        // if the move does.
        QPoint inside, outside;
    } cases[] = {
        {"anisotropic: 10 units across 96 pixels",
         Emf()
             .Rec(U_EMR_SETMAPMODE, {8})
             .Rec(U_EMR_SETWINDOWEXTEX, {10, 10})
             .Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96})
             .RedBrushNoPen()
             .Rec(U_EMR_RECTANGLE, {0, 0, 5, 5})
             .Done(),
         {40, 40},
         {50, 50}},
        {"window origin moves the picture",
         Emf()
             .Rec(U_EMR_SETMAPMODE, {8})
             .Rec(U_EMR_SETWINDOWEXTEX, {10, 10})
             .Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96})
             .Rec(U_EMR_SETWINDOWORGEX, {5, 5})
             .RedBrushNoPen()
             .Rec(U_EMR_RECTANGLE, {5, 5, 10, 10})
             .Done(),
         {40, 40},
         {50, 50}},
        {"viewport origin moves the picture",
         Emf().Rec(U_EMR_SETVIEWPORTORGEX, {20, 0}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 10, 10}).Done(),
         {25, 5},
         {5, 5}},
        {"isotropic keeps the smaller scale",
         Emf()
             .Rec(U_EMR_SETMAPMODE, {7})
             .Rec(U_EMR_SETWINDOWEXTEX, {10, 20})
             .Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96})
             .RedBrushNoPen()
             .Rec(U_EMR_RECTANGLE, {0, 0, 10, 10})
             .Done(),
         {40, 40},
         {60, 40}},
        {"lometric: y grows upwards, 0.1 mm units",
         Emf().Rec(U_EMR_SETMAPMODE, {2}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, -100, 100, -200}).Done(),
         {20, 60},
         {20, 20}},
        {"world transform scales and moves",
         Emf()
             .Rec(U_EMR_SETWORLDTRANSFORM, {0x40000000, 0, 0, 0x40000000, 0x41200000, 0})
             .RedBrushNoPen()
             .Rec(U_EMR_RECTANGLE, {0, 0, 20, 20})
             .Done(),
         {45, 35},
         {5, 5}},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(c.file);
        // The case name goes into the message, since the line number is the same for the whole
        // table.
        EXPECT_EQ(At(image, c.inside.x(), c.inside.y()), kRedPixel) << c.name;
        EXPECT_EQ(At(image, c.outside.x(), c.outside.y()), kNothing) << c.name;
    }
}

TEST(Metafile, ClippingAndSavedContexts)
{
    // In the first two cases the rectangle covers the full picture, so a clear pixel can come only
    // from the clip. The restore cases work the other way round: (40, 40) turns red only if the 10
    // by 10 clip, or the null brush, was undone by RESTOREDC. Its argument -1 means the most
    // recently saved context.
    static const struct {
        const char* name;
        Bytes file;
        QPoint inside, outside;
    } cases[] = {
        {"intersect",
         Emf().Rec(U_EMR_INTERSECTCLIPRECT, {0, 0, 30, 30}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Done(),
         {20, 20},
         {40, 40}},
        {"exclude",
         Emf().Rec(U_EMR_EXCLUDECLIPRECT, {40, 40, 60, 60}).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Done(),
         {20, 20},
         {50, 50}},
        {"restore drops the clip",
         Emf()
             .Rec(U_EMR_SAVEDC, {})
             .Rec(U_EMR_INTERSECTCLIPRECT, {0, 0, 10, 10})
             .Rec(U_EMR_RESTOREDC, {-1})
             .RedBrushNoPen()
             .Rec(U_EMR_RECTANGLE, {0, 0, 50, 50})
             .Done(),
         {40, 40},
         {60, 60}},
        {"restore brings back the brush",
         Emf()
             .RedBrushNoPen()
             .Rec(U_EMR_SAVEDC, {})
             .Rec(U_EMR_SELECTOBJECT, {U_NULL_BRUSH})
             .Rec(U_EMR_RESTOREDC, {-1})
             .Rec(U_EMR_RECTANGLE, {0, 0, 50, 50})
             .Done(),
         {40, 40},
         {60, 60}},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(c.file);
        EXPECT_EQ(At(image, c.inside.x(), c.inside.y()), kRedPixel) << c.name;
        EXPECT_EQ(At(image, c.outside.x(), c.outside.y()), kNothing) << c.name;
    }
}

TEST(Metafile, PlaceableWindowsMetafileDrawsThroughItsWindow)
{
    // Windows metafile records hold their parameters in reverse order, last argument first. The
    // brush is the first object created and so gets slot 0, which SELECTOBJECT then names. 100
    // units at 96 to the inch give 100 pixels, so one window unit is one pixel here.
    const Bytes file = Wmf(100, 100, 96)
                           .Rec(U_WMR_SETWINDOWORG, {0, 0})
                           .Rec(U_WMR_SETWINDOWEXT, {100, 100})   // window origin and extent (y, x)
                           .Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0x0000, 0})
                           .Rec(U_WMR_SELECTOBJECT, {0})
                           .Rec(U_WMR_RECTANGLE, {50, 50, 0, 0})   // rectangle: bottom, right, top, left
                           .Done();
    const QImage image = DecodeMetafile(file);
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(At(image, 25, 25), kRedPixel);
    EXPECT_EQ(At(image, 75, 75), kNothing);
}

TEST(Metafile, NaturalSizeFollowsTheHeaders)
{
    // Enhanced frames are in hundredths of a millimetre, so 2540 is one inch or 96 pixels, and
    // 1270 gives 48. Placeable files bring their own units per inch as the third argument: 1000 by
    // 500 at 1000 to the inch is also 96 by 48.
    static const struct {
        Bytes file;
        QSize want;
    } cases[] = {
        {Emf(2540, 1270).Done(), {96, 48}},      {Emf(2553, 2540).Done(), {96, 96}},   // 96.49 rounds down
        {Emf(2554, 2540).Done(), {97, 96}},                                            // 96.52 rounds up
        {Wmf(1000, 500, 1000).Done(), {96, 48}}, {Wmf(1440, 720, 1440).Done(), {96, 48}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeMetafile(c.file).size(), c.want);
    // This must return a null image without throwing, so an empty frame is not treated as damage.
    EXPECT_TRUE(DecodeMetafile(Emf(0, 2540).Done()).isNull());   // an empty frame is an empty picture
}

TEST(Metafile, AcceptanceAndDamage)
{
    const Bytes emf = Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 50, 50}).Done();
    const Bytes wmf = Wmf(100, 100, 96).Done();
    // Both helpers take the file by value and return the changed copy, so each case starts from
    // the intact emf or wmf.
    const auto edit = [](Bytes b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    const auto keep = [](Bytes b, std::size_t n) {
        b.resize(n);
        return b;
    };
    // The placeable header is 22 bytes long; what remains is a standard Windows metafile, which
    // has no natural size of its own and must be refused.
    Bytes standardWmf(wmf.begin() + 22, wmf.end());
    Bytes announcesMore = emf;
    // Offset 48 of the enhanced header holds the length of the whole file. Four bytes more than
    // there are is one missing 32-bit word.
    Set32(announcesMore, 48, std::int64_t(emf.size()) + 4);
    // A null message in the table stands for a file that must load.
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
        // The branch is needed because a std::string must not be built from the null pointer in
        // kLoads.
        if (c.want)
            EXPECT_EQ(got, std::optional<std::string>(c.want)) << c.name;
        else
            EXPECT_EQ(got, std::nullopt) << c.name;
    }
}

TEST(Metafile, BrokenRecordsDrawUpToTheFirstBrokenOne)
{
    Bytes file =
        Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 20, 20}).Rec(U_EMR_RECTANGLE, {50, 50, 90, 90}).Done();
    // The second rectangle's size field claims far more than the file holds.
    const std::size_t second = file.size() - 20 - 24;
    // The file ends with a rectangle record of 24 bytes (type, size, four coordinates) and an end
    // record of 20, which is how `second` is found. Only the size field at offset 4 changes; the
    // file keeps its length, so the header still agrees with it and loading gets as far as the
    // records.
    Set32(file, second + 4, 0xFFFF0028);
    const QImage image = DecodeMetafile(file);
    EXPECT_EQ(At(image, 10, 10), kRedPixel);
    EXPECT_EQ(At(image, 60, 60), kNothing);
}

TEST(Metafile, EveryPrefixLoadsOrFailsWithAMessage)
{
    const Bytes emf =
        Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 50, 50}).Raw(Polyline16({{0, 0}, {9, 9}})).Done();
    const Bytes wmf = Wmf(100, 100, 96)
                          .Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0, 0})
                          .Rec(U_WMR_SELECTOBJECT, {0})
                          .Rec(U_WMR_RECTANGLE, {50, 50, 0, 0})
                          .Done();
    // The upper bound is inclusive, so the run goes from the empty file to the complete one.
    for (const Bytes* whole : {&emf, &wmf})
        for (std::size_t n = 0; n <= whole->size(); ++n) {
            // Copying the prefix means the rest of the file does not lie directly behind it, where
            // a read past the end would find plausible bytes.
            const Bytes prefix(whole->begin(), whole->begin() + std::ptrdiff_t(n));
            const std::optional<std::string> got = Failure(prefix);
            // A prefix that loads is fine too, since broken records may simply end the drawing
            // early. A failure must carry one of the two documented messages.
            if (got) {
                EXPECT_TRUE(*got == kMetafileNotValid || *got == kStreamReadError) << n;
            }
        }
}
