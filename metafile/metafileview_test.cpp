// Metafiles drawn by view: a part of the picture drawn alone has the pixels it
// has in the whole drawing, a scaled view draws the picture smaller, and a
// picture far larger than any screen still opens and draws what is shown.
#include "metafile/metafile.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metafile/metafilebitmapfiles.h"
#include "metafile/metafiletestfiles.h"

namespace {

// EXTTEXTOUTW of "HH" at (x, y), no rectangle, no advances.
Bytes TextHH(int x, int y)
{
    // The letters start at byte 60, after the type, the size and thirteen more 4-byte values (15 *
    // 4 = 60), and take 2 bytes each, which makes the record 64 bytes long.
    Bytes text;
    Put32(text, U_EMR_EXTTEXTOUTW);
    Put32(text, 64);
    for (int v : {0, 0, 0, 0, 1, 0, 0})
        Put32(text, v);
    // 60 is the offset of the letters from the record's start. A value added to or taken from
    // either list moves them, so this offset and the size above must change with it.
    for (int v : {x, y, 2, 60, 0x100, 0})
        Put32(text, v);
    Put16(text, 'H');
    Put16(text, 'H');
    return text;
}

// EXTSELECTCLIPRGN combining the clip with `rects` (in reference pixels) in `mode`.
Bytes ClipRegion(int mode, std::initializer_list<QRect> rects)
{
    Bytes r;
    Put32(r, U_EMR_EXTSELECTCLIPRGN);
    // Type, size, data size and mode take 16 bytes, the region's header 32 and each rectangle 16.
    // With two rectangles the record is 80 bytes and the region data, which starts after the mode,
    // 64.
    Put32(r, 16 + 32 + 16 * std::int64_t(rects.size()));
    Put32(r, 32 + 16 * std::int64_t(rects.size()));
    Put32(r, mode);
    // The region's header: its own size, the rectangle type, the count, the bytes of all
    // rectangles and their bounds. The bounds are a fixed 0 to 96, even for a rectangle that lies
    // partly outside them.
    for (std::int64_t v :
         {std::int64_t{32}, std::int64_t{1}, std::int64_t(rects.size()), 16 * std::int64_t(rects.size()),
          std::int64_t{0}, std::int64_t{0}, std::int64_t{96}, std::int64_t{96}})
        Put32(r, v);
    // QRect's right and bottom are the last pixel inside, while the record holds the edge just
    // past it: {1, 1, 10, 10} is written as 1, 1, 11, 11.
    for (const QRect& q : rects)
        for (int v : {q.left(), q.top(), q.right() + 1, q.bottom() + 1})
            Put32(r, v);
    return r;
}

// CREATEDIBPATTERNBRUSHPT into slot 1 from a 3x2 bitmap of red and blue,
// whose odd width shows which pixel the pattern starts from.
Bytes PatternBrush()
{
    Bytes r;
    Put32(r, U_EMR_CREATEDIBPATTERNBRUSHPT);
    // The size is not known until the bitmap is added, so a zero holds its place here and is
    // overwritten at byte 4 at the end.
    Put32(r, 0);
    for (int v : {1, 0, 0, 0, 0, 0})
        Put32(r, v);
    // Byte 16 is the first of the four zero values that follow the slot and the usage: the offsets
    // and sizes of the bitmap's header and pixels.
    AddDib(r, 16, Dib32(3, 2, {kBlueBgra, 0x00ff0000, 0x00ff0000, 0x00ff0000, kBlueBgra, 0x0000ff00}));
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

// STRETCHDIBITS of a 3x2 bitmap onto the rectangle at (x, y), w by h.
Bytes StretchDib(int x, int y, int w, int h)
{
    Bytes r;
    Put32(r, U_EMR_STRETCHDIBITS);
    Put32(r, 0);
    for (int v : {0, 0, 0, 0, x, y, 0, 0, 3, 2})
        Put32(r, v);
    // Ten values after type and size end at byte 48. Growing the record to 80 leaves room for the
    // bitmap's offsets and sizes at 48 and the four fields set below; it must come before them,
    // and before the bitmap is appended.
    r.resize(80, 0);
    Set32(r, 64, 0);          // usage: colours in the table
    Set32(r, 68, 0xCC0020);   // SRCCOPY
    Set32(r, 72, w);
    Set32(r, 76, h);
    AddDib(r, 48, Dib32(3, 2, {kBlueBgra, 0x00ff0000, 0x0000ff00, 0x00ff0000, kBlueBgra, 0x00ffff00}));
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

// Makes a blue pen in slot 2 and selects it at once, which leaves slot 1 to the fixtures' brushes
// and fonts. The records are added to `e` itself, and the same object is returned so that a chain
// can go on.
Emf& Pen(Emf& e, std::int64_t style, std::int64_t width)
{
    return e.Rec(U_EMR_CREATEPEN, {2, style, width, 0, kBlue}).Rec(U_EMR_SELECTOBJECT, {2});
}

// A complete metafile, enhanced or placeable, with the name that failure messages print for it.
struct Fixture {
    std::string name;
    Bytes file;
};

// One small picture for each kind of drawing whose pixels could depend on where the image starts.
// A picture added here is compared in every region of the test that loops over the list.
std::vector<Fixture> Fixtures()
{
    std::vector<Fixture> f;
    const auto red = [] { return Emf().RedBrushNoPen(); };
    {
        // Pen takes a reference it can change, so the picture is built in a named Emf and not in a
        // temporary.
        Emf e = red();
        // The region of 50 by 40 pixels cuts the bottom off the rectangle, and the one at (37, 41)
        // starts inside it, so the wide outline must come out the same when only part of a shape
        // is in the image.
        Pen(e, U_PS_SOLID, 3).Rec(U_EMR_RECTANGLE, {10, 10, 50, 50}).Rec(U_EMR_ELLIPSE, {20, 30, 90, 77});
        f.push_back({"shapes with a wide pen", e.Rec(U_EMR_ROUNDRECT, {1, 60, 40, 95, 9, 9}).Done()});
    }
    {
        Emf e;
        // The line runs from x 0 to 95 and so enters the regions at x 3 and x 37 from outside. Its
        // dashes must be counted from the line's own start, not from the region's edge.
        f.push_back({"wide dashes", Pen(e, U_PS_DASH | U_PS_GEOMETRIC, 5).Raw(Polyline16({{0, 40}, {95, 60}})).Done()});
    }
    // The hatch must stay in step with the picture: were it started afresh at a region's corner,
    // such as (3, 5), its lines would shift.
    f.push_back({"hatched brush", Emf()
                                      .Rec(U_EMR_CREATEBRUSHINDIRECT, {1, 2, kRed, U_HS_DIAGCROSS})
                                      .Rec(U_EMR_SELECTOBJECT, {1})
                                      .Rec(U_EMR_SETBKMODE, {1})
                                      .Rec(U_EMR_RECTANGLE, {1, 2, 80, 90})
                                      .Done()});
    // A region at (37, 41) starts 37 % 3 = 1 column and 41 % 2 = 1 row out of step with the 3x2
    // pattern, so tiling from the region's corner would show. The blit carries no bitmap and takes
    // the brush through a second path.
    f.push_back(
        {"pattern brush", Emf()
                              .Raw(PatternBrush())
                              .Rec(U_EMR_SELECTOBJECT, {1})
                              .Rec(U_EMR_SELECTOBJECT, {U_NULL_PEN})
                              .Rec(U_EMR_RECTANGLE, {1, 2, 80, 90})
                              .Rec(U_EMR_BITBLT, {0, 0, 0,          0, 40, 1, 50, 30, 0xF00021, 0, 0, 0x3f800000,
                                                  0, 0, 0x3f800000, 0, 0,  0, 0,  0,  0,        0, 0})
                              .Done()});
    // The first text is drawn with the background mode a new picture starts with, the second after
    // the mode and the colour are set.
    f.push_back({"text", Emf()
                             .Raw(FontRecord(-24))
                             .Rec(U_EMR_SELECTOBJECT, {1})
                             .Raw(TextHH(1, 3))
                             .Rec(U_EMR_SETBKMODE, {1})
                             .Rec(U_EMR_SETTEXTCOLOR, {kRed})
                             .Raw(TextHH(30, 50))
                             .Done()});
    {
        Bytes turned = FontRecord(-20);
        // Type, size, slot, height and width come before this field, 4 bytes each, which puts it
        // at byte 20. It counts tenths of a degree.
        Set32(turned, 20, 300);   // the escapement: 30 degrees
        f.push_back({"turned text",
                     Emf().Raw(turned).Rec(U_EMR_SELECTOBJECT, {1}).Raw(TextHH(20, 70)).Raw(TextHH(50, 45)).Done()});
    }
    // The clip from (2, 4) to (60, 70) moves to (9, 7) to (67, 73), and its hole moves with it.
    // The last rectangle starts at (70, 70), outside that clip, so it shows only if the restore
    // brought the old clip back.
    f.push_back({"clip rectangles, saved and offset", red()
                                                          .Rec(U_EMR_SAVEDC, {})
                                                          .Rec(U_EMR_INTERSECTCLIPRECT, {2, 4, 60, 70})
                                                          .Rec(U_EMR_EXCLUDECLIPRECT, {20, 20, 30, 30})
                                                          .Rec(U_EMR_OFFSETCLIPRGN, {7, 3})
                                                          .Rec(U_EMR_RECTANGLE, {0, 0, 96, 96})
                                                          .Rec(U_EMR_RESTOREDC, {-1})
                                                          .Rec(U_EMR_RECTANGLE, {70, 70, 90, 90})
                                                          .Done()});
    // Without a clip, an exclusive or takes the whole picture as what it
    // combines with: inside the region is left out.
    f.push_back({"clip regions", red()
                                     .Raw(ClipRegion(U_RGN_XOR, {{1, 1, 10, 10}, {40, 16, 20, 40}}))
                                     .Rec(U_EMR_RECTANGLE, {0, 0, 96, 96})
                                     .Done()});
    // The region spans -30 to 5 across and -30 to 10 down, and the move takes it to -10 to 25 and
    // -5 to 35. Cutting it to the picture before the move would lose all left of x 20 and above y
    // 25.
    f.push_back({"clip region moved from outside", red()
                                                       .Raw(ClipRegion(U_RGN_COPY, {{-30, -30, 35, 40}}))
                                                       .Rec(U_EMR_OFFSETCLIPRGN, {20, 25})
                                                       .Rec(U_EMR_RECTANGLE, {0, 0, 96, 96})
                                                       .Done()});
    // Between BEGINPATH and ENDPATH the ellipse is recorded, not drawn; it appears only as the
    // edge of the rectangle painted through it. The path must be ended before it can become the
    // clip.
    f.push_back({"clip path", red()
                                  .Rec(U_EMR_BEGINPATH, {})
                                  .Rec(U_EMR_ELLIPSE, {0, 0, 70, 60})
                                  .Rec(U_EMR_ENDPATH, {})
                                  .Rec(U_EMR_SELECTCLIPPATH, {U_RGN_COPY})
                                  .Rec(U_EMR_RECTANGLE, {0, 0, 96, 96})
                                  .Done()});
    // Seven by nine units fill 96 by 96 pixels, so a unit is about 13.7 pixels wide and 10.7 high,
    // and the ellipse ends between pixels, near (68.6, 74.7). A region's offset must not change
    // how such edges round.
    f.push_back({"map mode", red()
                                 .Rec(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC})
                                 .Rec(U_EMR_SETWINDOWEXTEX, {7, 9})
                                 .Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96})
                                 .Rec(U_EMR_SETWINDOWORGEX, {1, 1})
                                 .Rec(U_EMR_ELLIPSE, {1, 1, 6, 8})
                                 .Done()});
    // From 25 to 50 the second rectangle is combined with the first, so the result depends on
    // pixels already in the image.
    f.push_back({"raster operation", red()
                                         .Rec(U_EMR_RECTANGLE, {0, 0, 50, 50})
                                         .Rec(U_EMR_SETROP2, {U_R2_XORPEN})
                                         .Rec(U_EMR_RECTANGLE, {25, 25, 80, 80})
                                         .Done()});
    // A pixel's colour follows from its place between the corners of the whole shape, so the
    // colours must not be spread over just the part that is visible.
    f.push_back({"gradients", Emf()
                                  .Raw(Gradient({{0, 0, 0xff00, 0, 0}, {90, 0, 0, 0xff00, 0}, {0, 90, 0, 0, 0xff00}},
                                                {{0, 1, 2}}, 2))
                                  .Raw(Gradient({{10, 60, 0xff00, 0, 0}, {90, 90, 0, 0, 0xff00}}, {{0, 1}}, 0))
                                  .Done()});
    // Three by two pixels stretched to 40 by 31 give no whole number per source pixel, which makes
    // rounding visible. The width of -30 mirrors the second bitmap, drawing it leftwards from x
    // 50.
    f.push_back({"bitmaps", red()
                                .Rec(U_EMR_RECTANGLE, {0, 0, 96, 96})
                                .Raw(StretchDib(1, 2, 40, 31))
                                .Raw(StretchDib(50, 50, -30, 20))
                                .Raw(BlendRecord(U_EMR_ALPHABLEND, 0x01ff0000, {0x80000080, 0xff00ff00}))
                                .Raw(MaskBlt(U_SRCCOPY))
                                .Raw(PlgBlt({50, 10}, {10, 70}, true))
                                .Done()});
    // (3, 5) is the very first pixel of one region, while (40, 40) lies one row below the region
    // that ends at row 39 and must be absent there.
    f.push_back({"set pixel", Emf().Rec(U_EMR_SETPIXELV, {3, 5, kRed}).Rec(U_EMR_SETPIXELV, {40, 40, kBlue}).Done()});
    // These records list their numbers last parameter first: the window {70, 90} is 90 wide and 70
    // high, and the ellipse spans x 30 to 88 and y 40 to 69.
    f.push_back({"placeable: shapes and a blit",
                 Wmf(100, 80, 96)
                     .Rec(U_WMR_SETWINDOWEXT, {70, 90})
                     .Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0, 0})
                     .Rec(U_WMR_SELECTOBJECT, {0})
                     .Rec(U_WMR_RECTANGLE, {50, 50, 1, 2})
                     .Rec(U_WMR_ELLIPSE, {69, 88, 40, 30})
                     .Rec(U_WMR_INTERSECTCLIPRECT, {60, 60, 4, 5})
                     .Rec(U_WMR_STRETCHBLT, {0x0020, 0x00cc, 1, 2, 0, 0, 10, 20, 3, 2, 0, 2, 1, 2, 1 | 1 << 8, 0x0040})
                     .Done()});
    return f;
}

}   // namespace

TEST(MetafileView, APartDrawnAloneHasThePixelsOfTheWholeDrawing)
{
    // The regions stay within 77 by 75 pixels. A region reaching past a picture's edge would
    // compare against the empty pixels that copy() fills in there.
    const QRect regions[] = {{0, 0, 50, 40}, {3, 5, 60, 70}, {37, 41, 40, 33}, {1, 1, 1, 1}};
    for (const Fixture& c : Fixtures()) {
        const QImage full = DecodeMetafile(c.file);
        ASSERT_FALSE(full.isNull()) << c.name;
        const std::unique_ptr<PictureSource> source = OpenMetafile(c.file);
        // The view below is given the full drawing's size, so the part is drawn unscaled and can
        // be compared pixel by pixel.
        ASSERT_EQ(source->Size(), full.size()) << c.name;
        for (const QRect& region : regions) {
            const QImage part = source->Render({full.size(), region});
            const QImage want = full.copy(region);
            int differ = 0;
            for (int y = 0; y < want.height(); ++y)
                for (int x = 0; x < want.width(); ++x)
                    differ += part.pixel(x, y) != want.pixel(x, y);
            EXPECT_EQ(part.size(), region.size()) << c.name;
            EXPECT_EQ(differ, 0) << c.name << " in " << region.x() << "," << region.y() << " " << region.width() << "x"
                                 << region.height();
        }
    }
}

// One-pixel dashed lines keep their dashes where they lie wholly inside the
// part drawn. One that enters the part from outside may start its dashes
// elsewhere: the painter starts the pattern where it cuts the line at the
// image's edge.
TEST(MetafileView, DashedLinesInsideThePartKeepTheirDashes)
{
    for (std::int64_t style : {U_PS_DASH, U_PS_DOT, U_PS_DASHDOT, U_PS_DASHDOTDOT, U_PS_ALTERNATE}) {
        Emf e;
        // Width 1 without the geometric flag gives the thin pen, unlike the wide dashes among the
        // fixtures.
        const Bytes file = Pen(e, style, 1)
                               .Raw(Polyline16({{40, 50}, {75, 50}, {75, 70}, {41, 43}}))
                               .Raw(Polyline16({{42, 71}, {73, 44}}))
                               .Done();
        const QImage full = DecodeMetafile(file);
        const std::unique_ptr<PictureSource> source = OpenMetafile(file);
        // The lines span x 40 to 75 and y 43 to 71. The tightest region covers x 39 to 76 and y 42
        // to 71, so a point moved further out would no longer lie inside it.
        for (const QRect& region : {QRect(3, 5, 90, 88), QRect(37, 41, 40, 33), QRect(39, 42, 38, 30)})
            EXPECT_TRUE(source->Render({full.size(), region}) == full.copy(region)) << style << " in " << region.x();
    }
}

// A bitmap drawn onto a sheared parallelogram samples its pixels through the
// painter's own mapping, which the image's offset can tip at a pixel's edge:
// a few pixels along the seams may take the neighbouring source pixel.
TEST(MetafileView, AShearedBitmapDiffersAtMostAtAFewSeamPixels)
{
    const Bytes file =
        Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Raw(PlgBlt({30, 60}, {4, 90}, true)).Done();
    const QImage full = DecodeMetafile(file);
    const std::unique_ptr<PictureSource> source = OpenMetafile(file);
    for (const QRect& region : {QRect(3, 5, 60, 70), QRect(1, 2, 90, 90)}) {
        const QImage part = source->Render({full.size(), region});
        const QImage want = full.copy(region);
        // `blue` guards the comparison: if the bitmap were missing from both images, they would
        // agree and `differ` alone would pass.
        int differ = 0, blue = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                differ += part.pixel(x, y) != want.pixel(x, y);
                blue += part.pixel(x, y) == kBluePixel;
            }
        EXPECT_LE(differ, 8) << region.x();
        EXPECT_GT(blue, 500) << region.x();
    }
}

// Pictures far larger than a screen open and draw what is shown; a scaled view
// draws the picture's shapes in proportion.
TEST(MetafileView, LargePicturesAndScaledViews)
{
    static const struct {
        const char* name;
        // 2540 of these are an inch, or 96 pixels: 200000 * 96 / 2540 is 7559.06, so `natural` is
        // 7559.
        int frameRight, frameBottom;   // 0.01 mm
        QSize natural;
        PictureView view;
        // `red` must be painted and `clear` left empty. (-1, -1) means there is no empty point to
        // test, as when the view shows only the painted top left.
        QPoint red, clear;   // in the view
    } cases[] = {
        {"2 m square, top-left cut",
         200000,
         200000,
         {7559, 7559},
         PictureView::TopLeft({7559, 7559}, kPictureAreaSize),
         {999, 328},
         {-1, -1}},
        {"2 m square, whole in a preview",
         200000,
         200000,
         {7559, 7559},
         PictureView::Whole({200, 200}),
         {100, 50},
         {150, 150}},
        {"10 m by 1 cm, top-left cut",
         1000000,
         1000,
         {37795, 38},
         PictureView::TopLeft({37795, 38}, kPictureAreaSize),
         {999, 37},
         {-1, -1}},
        {"10 m by 1 cm, whole in a preview",
         1000000,
         1000,
         {37795, 38},
         PictureView::Whole({200, 1}),
         {20, 0},
         {-1, -1}},
        {"half size", 2540, 2540, {96, 96}, PictureView::Whole({48, 48}), {23, 23}, {24, 24}},
    };
    for (const auto& c : cases) {
        // Red over the picture's left half and top half.
        const int w = c.natural.width(), h = c.natural.height();
        // The two rectangles leave just the bottom right quarter empty. At half size its corner is
        // at 24, so (23, 23) is red and (24, 24) is clear.
        const Bytes file = Emf(c.frameRight, c.frameBottom)
                               .RedBrushNoPen()
                               .Rec(U_EMR_RECTANGLE, {0, 0, w / 2, h})
                               .Rec(U_EMR_RECTANGLE, {0, 0, w, h / 2})
                               .Done();
        const std::unique_ptr<PictureSource> source = OpenMetafile(file);
        ASSERT_EQ(source->Size(), c.natural) << c.name;
        const QImage image = source->Render(c.view);
        // The image is as large as the region shown, not the picture: 7559 by 7559 pixels of 4
        // bytes would take about 228 million bytes.
        ASSERT_EQ(image.size(), c.view.region.size()) << c.name;
        EXPECT_EQ(At(image, c.red.x(), c.red.y()), kRedPixel) << c.name;
        if (c.clear.x() >= 0) {
            EXPECT_EQ(At(image, c.clear.x(), c.clear.y()), kNothing) << c.name;
        }
    }
}
