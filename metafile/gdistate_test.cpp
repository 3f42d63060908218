// The GDI device's state as the pixels show it: saved and restored contexts,
// pen styles and widths, and the map modes with their windows and viewports.
#include "metafile/metafile.h"

#include <string>

#include <gtest/gtest.h>

#include "metafile/metafiletestfiles.h"

namespace {

// '#' for each inked pixel of row y from x0 up to x1, '.' for each clear one.
std::string Row(const QImage& image, int y, int x0, int x1)
{
    // The range is half open, so the string has x1 - x0 characters and character i stands for
    // pixel x0 + i. Only alpha is looked at, as untouched pixels are fully transparent; the colour
    // plays no part.
    std::string out;
    for (int x = x0; x < x1; ++x)
        out += qAlpha(image.pixel(x, y)) != 0 ? '#' : '.';
    return out;
}

// The same down column x.
std::string Column(const QImage& image, int x, int y0, int y1)
{
    // Character i stands for pixel y0 + i, with y1 left out.
    std::string out;
    for (int y = y0; y < y1; ++y)
        out += qAlpha(image.pixel(x, y)) != 0 ? '#' : '.';
    return out;
}

}   // namespace

// The colour inside the rectangle shows which brush the restores left selected: red from level 1,
// blue from level 2, and nothing while the null brush from after the second save is still in
// force.
TEST(GdiState, RestoreDcGoesBackByLevelsOrToAnAbsoluteLevel)
{
    // Red brush, save (level 1), blue brush, save (level 2), no brush; then
    // the restores in the row and a rectangle.
    const auto file = [](std::initializer_list<std::int64_t> restores) {
        // The null pen leaves the fill as the rectangle's only ink. Brush 1 is red and brush 2
        // blue, so each save holds a different colour.
        Emf e;
        e.Rec(U_EMR_SELECTOBJECT, {U_NULL_PEN})
            .Rec(U_EMR_CREATEBRUSHINDIRECT, {1, 0, kRed, 0})
            .Rec(U_EMR_CREATEBRUSHINDIRECT, {2, 0, kBlue, 0})
            .Rec(U_EMR_SELECTOBJECT, {1})
            .Rec(U_EMR_SAVEDC, {})
            .Rec(U_EMR_SELECTOBJECT, {2})
            .Rec(U_EMR_SAVEDC, {})
            .Rec(U_EMR_SELECTOBJECT, {U_NULL_BRUSH});
        // The restores are played in the order listed, so a later one meets the levels the earlier
        // ones left.
        for (std::int64_t level : restores)
            e.Rec(U_EMR_RESTOREDC, {level});
        return e.Rec(U_EMR_RECTANGLE, {10, 10, 50, 50}).Done();
    };
    // An initializer_list does not own its elements; here they live as long as the static table,
    // so the loop below may read them.
    static const struct {
        const char* name;
        std::initializer_list<std::int64_t> restores;
        QRgb want;
    } cases[] = {
        {"no restore", {}, kNothing},
        {"one back", {-1}, kBluePixel},
        {"two back", {-2}, kRedPixel},
        {"one back twice", {-1, -1}, kRedPixel},
        {"three back: beyond the first save, ignored", {-3}, kNothing},
        {"absolute level 1, the first save", {1}, kRedPixel},
        {"absolute level 2", {2}, kBluePixel},
        {"absolute level 3 is not there", {3}, kNothing},
        {"level 0 is no level", {0}, kNothing},
        {"level 1 drops level 2 too", {1, -1}, kRedPixel},
        {"back to level 2, then level 1 is still there", {2, 1}, kRedPixel},
    };
    // In the case {1, -1} the first restore brings back red and drops level 2; had that level
    // stayed, -1 would bring back blue. In {2, 1} the first gives blue and the second still finds
    // level 1, red.
    for (const auto& c : cases)
        EXPECT_EQ(At(DecodeMetafile(file(c.restores)), 30, 30), c.want) << c.name;
}

// Here objects are selected by slot, given out in order of creation, so the first brush is 0 and
// the second 1. The brush colour is split into two words, low word first: 0x00ff is red in the low
// word and blue in the high one. The rectangle lists bottom, right, top, left.
TEST(GdiState, RestoreDcInAPlaceableMetafile)
{
    // Red brush (slot 0), save, blue brush (slot 1), restore one back.
    const Bytes file = Wmf(100, 100, 96)
                           .Rec(U_WMR_SETWINDOWEXT, {100, 100})
                           .Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0, 0})
                           .Rec(U_WMR_SELECTOBJECT, {0})
                           .Rec(U_WMR_SAVEDC, {})
                           .Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0, 0x00ff, 0})
                           .Rec(U_WMR_SELECTOBJECT, {1})
                           .Rec(U_WMR_RESTOREDC, {-1})
                           .Rec(U_WMR_RECTANGLE, {50, 50, 10, 10})
                           .Done();
    // The point lies well inside the rectangle, away from its outline. It would be blue if the
    // restore did nothing.
    EXPECT_EQ(At(DecodeMetafile(file), 30, 30), kRedPixel);
}

// Each pen is checked along the line for its dash pattern and across it for its thickness and
// position.
TEST(GdiState, PenStylesAndWidths)
{
    // A pen (style, width) in blue along y = 50 from x = 10 to 90.
    const auto line = [](std::int64_t style, std::int64_t width) {
        // The pen's fields are handle, style, width as an x and y pair, and colour.
        return DecodeMetafile(Emf()
                                  .Rec(U_EMR_CREATEPEN, {1, style, width, 0, kBlue})
                                  .Rec(U_EMR_SELECTOBJECT, {1})
                                  .Raw(Polyline16({{10, 50}, {90, 50}}))
                                  .Done());
    };
    // The 48 pixels of a row hold whole periods: two of 24 for dash (18 + 6), dash dot (9 + 6 + 3
    // + 6) and dash dot dot (9 + 5 times 3), and eight of 6 for dot. Column 12 is the third pixel
    // of the line, inked in every pattern but the null pen's. Its middle character is y = 50, so
    // width 5 covers 48 to 52, while width 4 covers 48 to 51, with the extra pixel on the upper
    // side.
    static const struct {
        const char* name;
        std::int64_t style, width;
        std::string along;    // row 50 from x = 10 to 58
        std::string across;   // column 12 from y = 45 to 56
    } cases[] = {
        {"solid", U_PS_SOLID, 1, std::string(48, '#'), ".....#....."},
        {"dash: 18 on, 6 off", U_PS_DASH, 1, std::string(18, '#') + "......" + std::string(18, '#') + "......",
         ".....#....."},
        {"dot: 3 on, 3 off", U_PS_DOT, 1, "###...###...###...###...###...###...###...###...", ".....#....."},
        {"dash dot", U_PS_DASHDOT, 1, std::string(9, '#') + "......###......" + std::string(9, '#') + "......###......",
         ".....#....."},
        {"dash dot dot", U_PS_DASHDOTDOT, 1,
         std::string(9, '#') + "...###...###..." + std::string(9, '#') + "...###...###...", ".....#....."},
        {"alternate: every other pixel", U_PS_ALTERNATE, 1, "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.",
         ".....#....."},
        {"null draws nothing", U_PS_NULL, 1, std::string(48, '.'), "..........."},
        {"width 0 is one pixel", U_PS_SOLID, 0, std::string(48, '#'), ".....#....."},
        {"width 5", U_PS_SOLID, 5, std::string(48, '#'), "...#####..."},
        {"width 4", U_PS_SOLID, 4, std::string(48, '#'), "...####...."},
    };
    // One decoded picture serves both checks.
    for (const auto& c : cases) {
        const QImage image = line(c.style, c.width);
        EXPECT_EQ(Row(image, 50, 10, 58), c.along) << c.name;
        EXPECT_EQ(Column(image, 12, 45, 56), c.across) << c.name;
    }
}

// The far edges of one small rectangle reveal the scale of each axis under different map modes,
// extents and orders of setting them.
TEST(GdiState, MapModesSetTheScaleAndDirection)
{
    // A red rectangle (0, 0)-(5, 5) after the given records; where it lands.
    const auto drawn = [](Emf e) {
        // e is a copy, so the records added here do not change the setup in the table.
        return DecodeMetafile(e.RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 5, 5}).Done());
    };
    static const struct {
        const char* name;
        Emf setup;
        // Without a pen the last pixel is one short of the scaled edge. Window 10 x 20 on viewport
        // 96 x 96 scales by 9.6 and 4.8, so 5 units reach 48 and 24, and the last pixels are 47
        // and 23. Isotropic takes 4.8 for both, giving 23 and 23. Viewport 20 x 40 on window 10 x
        // 10 scales by 2 and 4, giving 9 and 19.
        int right, bottom;   // the last red column and row along x = 1 and y = 1
    } cases[] = {
        {"text: one unit a pixel", Emf(), 4, 4},
        {"text ignores a window extent",
         Emf().Rec(U_EMR_SETWINDOWEXTEX, {10, 10}).Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96}), 4, 4},
        {"anisotropic: x and y scaled apart",
         Emf()
             .Rec(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC})
             .Rec(U_EMR_SETWINDOWEXTEX, {10, 20})
             .Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96}),
         47, 23},
        {"anisotropic: the viewport set before the window",
         Emf()
             .Rec(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC})
             .Rec(U_EMR_SETVIEWPORTEXTEX, {20, 40})
             .Rec(U_EMR_SETWINDOWEXTEX, {10, 10}),
         9, 19},
        {"isotropic: the smaller scale both ways",
         Emf()
             .Rec(U_EMR_SETMAPMODE, {U_MM_ISOTROPIC})
             .Rec(U_EMR_SETWINDOWEXTEX, {10, 20})
             .Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96}),
         23, 23},
        {"back to text drops the extents",
         Emf()
             .Rec(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC})
             .Rec(U_EMR_SETWINDOWEXTEX, {10, 10})
             .Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96})
             .Rec(U_EMR_SETMAPMODE, {U_MM_TEXT}),
         4, 4},
        {"anisotropic again after text starts from one unit a pixel",
         Emf()
             .Rec(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC})
             .Rec(U_EMR_SETWINDOWEXTEX, {10, 10})
             .Rec(U_EMR_SETVIEWPORTEXTEX, {96, 96})
             .Rec(U_EMR_SETMAPMODE, {U_MM_TEXT})
             .Rec(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC}),
         4, 4},
    };
    for (const auto& c : cases) {
        const QImage image = drawn(c.setup);
        // Row 1 and column 1 run through the rectangle in each case, as the smallest result still
        // covers pixels 0 to 4.
        const std::string row = Row(image, 1, 0, 96), column = Column(image, 1, 0, 96);
        // With no ink at all, find_last_of returns npos, which becomes -1 as an int and matches no
        // expected value.
        EXPECT_EQ(int(row.find_last_of('#')), c.right) << c.name;
        EXPECT_EQ(int(column.find_last_of('#')), c.bottom) << c.name;
    }
}

// A negative extent must mirror the y axis about the viewport origin and leave x alone.
TEST(GdiState, ANegativeViewportExtentTurnsThePictureOver)
{
    // Anisotropic, window 10 x 10, viewport 96 x -96 from the bottom edge: y grows upwards.
    const QImage image = DecodeMetafile(Emf()
                                            .Rec(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC})
                                            .Rec(U_EMR_SETWINDOWEXTEX, {10, 10})
                                            .Rec(U_EMR_SETVIEWPORTEXTEX, {96, -96})
                                            .Rec(U_EMR_SETVIEWPORTORGEX, {0, 96})
                                            .RedBrushNoPen()
                                            .Rec(U_EMR_RECTANGLE, {0, 0, 5, 5})
                                            .Done());
    // y maps to 96 - 9.6 * y, so the rectangle covers rows 48 to 95 and columns 0 to 47, and this
    // point is inside it.
    EXPECT_EQ(At(image, 20, 80), kRedPixel);
    // An upright picture would have its ink here, in the top half.
    EXPECT_EQ(At(image, 20, 20), kNothing);
    // This point is in the right rows but beyond column 47, so it shows that x is still scaled by
    // 9.6.
    EXPECT_EQ(At(image, 60, 80), kNothing);
}
