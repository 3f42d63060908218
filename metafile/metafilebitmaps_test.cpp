// Pens with a hatch or bitmap, gradient fills and blits of every kind.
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
#include "metafile/metafilebitmapfiles.h"
#include "metafile/metafiletestfiles.h"

// Builds records for pens, gradients and blits, places each one in a small metafile, decodes it
// and compares pixels with values worked out by hand. The tests are tables: a case holds a record
// or file and the colours expected at chosen points. The alpha, transparent, mask and
// parallelogram blits are played over a picture painted red first, so that blending and untouched
// pixels can be told from an empty background. Gradients and pens are drawn on the empty picture
// instead, where kNothing marks what was left out.
TEST(Metafile, WidePensPaintWithTheirHatchOrBitmap)
{
    // EXTCREATEPEN into slot 1: geometric, flat ends, 8 units wide, with the
    // given brush style, colour and hatch, and an optional bitmap after it.
    const auto pen = [](std::uint32_t brushStyle, std::uint32_t colour, std::uint32_t hatch, const Bytes& dib) {
        Bytes r;
        Put32(r, U_EMR_EXTCREATEPEN);
        // The fixed part is 56 bytes: type and size, five fields for slot and bitmap, two for
        // style and width, and five more for the brush and the style entries. A bitmap follows
        // directly behind it.
        Put32(r, 56 + std::int64_t(dib.size()));
        // Without a bitmap, the offset and size fields all stay 0. With the 44-byte red pixel they
        // become 56, 40, 96 and 4: header at 56 with 40 bytes, bits at 96 with 4.
        const std::int64_t bmi = dib.empty() ? 0 : 56;
        for (std::int64_t v : {std::int64_t{1}, bmi, bmi ? std::int64_t{40} : 0, bmi ? bmi + 40 : 0,
                               bmi ? std::int64_t(dib.size()) - 40 : 0})
            Put32(r, v);
        for (std::int64_t v : {0x10200, 8})
            Put32(r, v);
        Put32(r, brushStyle);
        Put32(r, colour);
        Put32(r, hatch);
        // No user-defined dashes: a count of 0, then the one entry that the fixed part has room
        // for.
        Put32(r, 0);
        Put32(r, 0);
        r.insert(r.end(), dib.begin(), dib.end());
        return r;
    };
    Bytes redPixel;   // a 1x1 24-bit bitmap
    for (int v : {40, 1, 1})
        Put32(redPixel, v);
    Put16(redPixel, 1);
    Put16(redPixel, 24);
    for (int v : {0, 4, 0, 0, 0, 0})
        Put32(redPixel, v);
    // Little-endian, this is the bytes 00 00 ff 00: blue, green and red of the one pixel, then a
    // byte that pads the row to four.
    Put32(redPixel, 0x00ff0000);
    static const struct {
        const char* name;
        Bytes pen;
        // Each triple adds up to the 20 rows scanned, so a pixel of any fourth colour makes some
        // count fall short. Counting also leaves open which row within the pen's width the hatch
        // line falls on.
        int red, blue, clear;   // pixels of each kind down the column x = 50, rows 40 to 59
    } cases[] = {
        // One row in eight of a horizontal hatch, the rest left alone (transparent background).
        {"hatched", pen(2, kBlue, 0, {}), 0, 1, 19},
        // The bitmap's colour; the colour field says how the bitmap gives its colours.
        {"bitmap", pen(6, 0, 0, redPixel), 8, 0, 12},
        {"solid", pen(0, kBlue, 0, {}), 0, 8, 12},
    };
    for (const auto& c : cases) {
        // Background mode 1 is transparent. In opaque mode the gaps between the hatch lines would
        // be filled with the background colour and would not count as clear.
        const QImage image = DecodeMetafile(Emf()
                                                .Rec(U_EMR_SETBKMODE, {1})
                                                .Raw(c.pen)
                                                .Rec(U_EMR_SELECTOBJECT, {1})
                                                .Raw(Polyline16({{10, 50}, {90, 50}}))
                                                .Done());
        int red = 0, blue = 0, clear = 0;
        for (int y = 40; y < 60; ++y) {
            // The comparison adds 1 when it is true and 0 otherwise.
            red += At(image, 50, y) == kRedPixel;
            blue += At(image, 50, y) == kBluePixel;
            clear += At(image, 50, y) == kNothing;
        }
        EXPECT_EQ(red, c.red) << c.name;
        EXPECT_EQ(blue, c.blue) << c.name;
        EXPECT_EQ(clear, c.clear) << c.name;
    }
}

TEST(Metafile, GradientFillsAreShadedPerPixel)
{
    // A corner's weight at a point comes from its distance to the opposite side. At (60, 15) the
    // legs of 90 give 90 - 60 - 15 = 15 for red, 60 for green and 15 for blue, each times 90. At
    // (89, 0) red has 1/90 of 0xff00, which is 725, and its high byte is 2.
    const Bytes triangle =
        Gradient({{0, 0, 0xff00, 0, 0}, {90, 0, 0, 0xff00, 0}, {0, 90, 0, 0, 0xff00}}, {{0, 1, 2}}, 2);
    // The fill runs over 80 columns from x = 10. At 50 it is halfway, 0x7f80, and the high byte is
    // 127. At 89 it is 79/80 of the way: red is 816, cut to 3, and blue 64464, cut to 251.
    const Bytes across = Gradient({{10, 10, 0xff00, 0, 0}, {90, 20, 0, 0, 0xff00}}, {{0, 1}}, 0);
    // The colours run over 80 rows from y = 10, so y = 50 is the middle, where rising and falling
    // channels meet at 127.
    const Bytes down = Gradient({{10, 10, 0, 0, 0xffff}, {20, 90, 0xffff, 0xffff, 0}}, {{0, 1}}, 1);
    // Two triangles sharing their diagonal cover a square exactly once.
    const Bytes halves =
        Gradient({{10, 10, 0xff00, 0, 0}, {50, 10, 0xff00, 0, 0}, {50, 50, 0xff00, 0, 0}, {10, 50, 0xff00, 0, 0}},
                 {{0, 1, 2}, {0, 2, 3}}, 2);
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
        // Nothing is painted beforehand, so a pixel the gradient leaves out reads as kNothing.
        const QImage image = DecodeMetafile(Emf().Raw(*c.record).Done());
        EXPECT_EQ(At(image, c.at.x(), c.at.y()), c.want) << c.name;
    }
}

TEST(Metafile, AlphaAndTransparentBlitsBlendWithWhatIsBelow)
{
    // Half of blue, premultiplied, with alpha 128; then opaque green.
    const std::initializer_list<std::uint32_t> pixels = {0x80000080, 0xff00ff00};
    // In the ALPHABLEND word, the top byte 01 turns on the source's own alpha and the next byte is
    // the constant alpha. With both at 128 the effective alpha is 128 * 128 / 255 = 64, so blue is
    // 64 and red keeps 255 - 64 = 191. For TRANSPARENTBLT the same field is the colour to skip,
    // with red in the lowest byte.
    static const struct {
        const char* name;
        Bytes record;
        // The two source pixels are stretched over 40 columns, 20 for each: x = 10 to 29 and 30 to
        // 49. The probes sit in the middle of each half, away from the seam.
        QRgb left, right;   // at (20, 15) and (40, 15), over red
    } cases[] = {
        {"source alpha", BlendRecord(U_EMR_ALPHABLEND, 0x01ff0000, pixels), qRgb(127, 0, 128), qRgb(0, 255, 0)},
        {"constant alpha, source alpha ignored", BlendRecord(U_EMR_ALPHABLEND, 0x00800000, pixels), qRgb(127, 0, 64),
         qRgb(127, 128, 0)},
        {"both alphas", BlendRecord(U_EMR_ALPHABLEND, 0x01800000, pixels), qRgb(191, 0, 64), qRgb(127, 128, 0)},
        {"no alpha at all draws nothing new", BlendRecord(U_EMR_ALPHABLEND, 0x00000000, pixels), kRedPixel, kRedPixel},
        {"transparent colour green", BlendRecord(U_EMR_TRANSPARENTBLT, 0x0000ff00, pixels), qRgb(0, 0, 128), kRedPixel},
        {"transparent colour not there", BlendRecord(U_EMR_TRANSPARENTBLT, 0x00ffffff, pixels), qRgb(0, 0, 128),
         qRgb(0, 255, 0)},
    };
    for (const auto& c : cases) {
        const QImage image =
            DecodeMetafile(Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Raw(c.record).Done());
        // Near allows a difference of 1 in each colour channel for rounding in the blend, but
        // alpha must match exactly.
        EXPECT_TRUE(Near(At(image, 20, 15), c.left)) << c.name << std::hex << " " << At(image, 20, 15);
        EXPECT_TRUE(Near(At(image, 40, 15), c.right)) << c.name << std::hex << " " << At(image, 40, 15);
        // The blit ends at x = 50, so this point must still show the red below.
        EXPECT_EQ(At(image, 55, 15), kRedPixel) << c.name;
    }
}

TEST(Metafile, MaskAndParallelogramBlits)
{
    // The top byte of the MASKBLT operation applies where the mask bit is clear: 00 gives
    // blackness, aa keeps the destination. In the sheared case the left edge runs from (10, 10) to
    // (30, 30), so row 28 is covered from x = 28 to 48, which leaves (12, 28) red and paints (45,
    // 28).
    static const struct {
        const char* name;
        Bytes record;
        // A list, because the cases need two or three probes each.
        std::vector<std::pair<QPoint, QRgb>> want;   // over red
    } cases[] = {
        {"mask: copy where set, blackness elsewhere",
         MaskBlt(U_SRCCOPY),
         {{{10, 10}, kBluePixel}, {{11, 10}, 0xff000000}}},
        {"mask: copy where set, destination elsewhere",
         MaskBlt(0xaa000000 | U_SRCCOPY),
         {{{10, 10}, kBluePixel}, {{11, 10}, kRedPixel}}},
        {"parallelogram: a square",
         PlgBlt({30, 10}, {10, 30}, false),
         {{{11, 11}, kBluePixel}, {{28, 28}, kBluePixel}, {{32, 20}, kRedPixel}}},
        {"parallelogram: sheared",
         PlgBlt({30, 10}, {30, 30}, false),
         {{{12, 28}, kRedPixel}, {{45, 28}, kBluePixel}, {{28, 12}, kBluePixel}}},
        {"parallelogram: masked", PlgBlt({30, 10}, {10, 30}, true), {{{15, 20}, kBluePixel}, {{25, 20}, kRedPixel}}},
    };
    for (const auto& c : cases) {
        const QImage image =
            DecodeMetafile(Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 96, 96}).Raw(c.record).Done());
        for (const auto& [at, colour] : c.want)
            EXPECT_EQ(At(image, at.x(), at.y()), colour) << c.name << " at " << at.x() << "," << at.y();
    }
}

TEST(Metafile, OldWindowsBlitsWithADeviceDependentBitmap)
{
    // Plays the given blit last, after the colours and the red square, as a one-bit bitmap takes
    // its colours from the context at the time of the blit. The window of 100 by 100 on a picture
    // of the same size makes blit coordinates equal to pixels.
    const auto wmf = [](std::initializer_list<int> blit, int function) {
        Wmf w(100, 100, 96);
        w.Rec(U_WMR_SETWINDOWEXT, {100, 100})
            .Rec(U_WMR_SETTEXTCOLOR, {0x00ff, 0})
            .Rec(U_WMR_SETBKCOLOR, {0, 0x00ff});   // text red, background blue
        w.Rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0, 0})
            .Rec(U_WMR_SELECTOBJECT, {0})
            .Rec(U_WMR_RECTANGLE, {60, 60, 50, 50});   // red square at (50, 50)
        return w.Rec(function, blit).Done();
    };
    // The words after the destination are the bitmap: type, width, height, bytes per row, then
    // planes and bits per pixel packed into one word, then the pixels. At 24 bits, 0x00ff, 0, 0xff
    // are the bytes ff 00 00 and 00 ff 00, blue then green. At 1 bit, 0x0040 starts with the byte
    // 40, whose top two bits are 0 and 1.
    static const struct {
        const char* name;
        Bytes file;
        std::vector<std::pair<QPoint, QRgb>> want;
    } cases[] = {
        // SRCCOPY of 2x1 at 24 bits (blue, green) onto (10, 10).
        {"BITBLT, 24 bits",
         wmf({0x0020, 0x00cc, 0, 0, 1, 2, 10, 10, 0, 2, 1, 6, 1 | 24 << 8, 0x00ff, 0, 0xff}, U_WMR_BITBLT),
         {{{10, 10}, kBluePixel}, {{11, 10}, 0xff00ff00}, {{12, 10}, kNothing}}},
        // 2x1 at 1 bit (0 then 1) stretched onto (20, 20)-(40, 30): 0 in the text colour, 1 in the background's.
        {"STRETCHBLT, 1 bit",
         wmf({0x0020, 0x00cc, 1, 2, 0, 0, 10, 20, 20, 20, 0, 2, 1, 2, 1 | 1 << 8, 0x0040}, U_WMR_STRETCHBLT),
         {{{25, 25}, kRedPixel}, {{35, 25}, kBluePixel}, {{45, 25}, kNothing}}},
        // 1x1 at 16 bits, five bits a channel: pure blue.
        {"BITBLT, 16 bits",
         wmf({0x0020, 0x00cc, 0, 0, 1, 1, 10, 10, 0, 1, 1, 2, 1 | 16 << 8, 0x001f}, U_WMR_BITBLT),
         {{{10, 10}, kBluePixel}, {{11, 10}, kNothing}}},
        // No bitmap: BLACKNESS over the red square.
        {"BITBLT without a bitmap",
         wmf({0x0042, 0x0000, 0, 0, 0, 5, 5, 50, 50}, U_WMR_BITBLT),
         {{{52, 52}, 0xff000000}, {{57, 57}, kRedPixel}}},
    };
    for (const auto& c : cases) {
        const QImage image = DecodeMetafile(c.file);
        // The last case blackens only (50, 50)-(55, 55), so (57, 57) shows that the rest of the
        // square survives.
        for (const auto& [at, colour] : c.want)
            EXPECT_EQ(At(image, at.x(), at.y()), colour) << c.name << " at " << at.x() << "," << at.y();
    }
}
