// The GDI device's own rules, without a metafile: clip regions combined with
// the region there is, the raster operations of blits and of the pen and brush,
// and text placed against its reference point by the alignment.
#include "gdi/gdidevice.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "gdi/gdibitmap.h"
#include "gdi/gdidraw.h"
#include "gdi/guitestenvironment.h"

namespace {

constexpr QRgb kBelow = 0xffccccccu;   // what the image holds before the drawing

// The image's pixel at (x, y) as it lies in memory, without its alpha: raster
// operations change the alpha byte too, and the colour is what they are about.
QRgb Colour(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0xffffffu;
}

// An image of `size` filled with kBelow, `draw` played on a device over it.
// The device's picture is `picture` large and the image holds the part at
// `origin`; the device is passed back through `state` when it is given.
QImage Drawn(const std::function<void(GdiDevice&)>& draw, QSize size = {40, 40}, QSize picture = {40, 40},
             QPoint origin = {0, 0}, GdiDc* state = nullptr)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBelow);
    QPainter painter(&image);
    GdiDevice dev(image, painter);
    dev.picture = picture;
    dev.origin = origin;
    dev.drawBudget = std::int64_t{1} << 40;
    draw(dev);
    painter.end();
    if (state)
        *state = dev.dc;
    return image;
}

void SolidBrushNoPen(GdiDevice& dev, QRgb colour)
{
    dev.dc.brush = GdiBrush{};
    dev.dc.brush.colour = colour;
    dev.dc.pen.style = U_PS_NULL;
}

QRegion Rect(int x, int y, int w, int h)
{
    return QRegion(x, y, w, h);
}

}   // namespace

TEST(GdiClip, RegionsCombineWithTheClipThereIs)
{
    // A red rectangle over the whole image after the clip is set; the probes
    // tell which pixels took it.
    constexpr int kNoClip = -1;
    static const struct {
        const char* name;
        int first;   // kNoClip, or the clip (0, 0, 20, 20) set before
        int mode;    // how (10, 10, 20, 20) is combined with it
        std::vector<QPoint> red, untouched;
    } cases[] = {
        {"AND with none is the region",
         kNoClip,
         U_RGN_AND,
         {{12, 12}, {20, 20}, {29, 29}},
         {{5, 5}, {30, 30}, {35, 12}}},
        {"OR with none is everything", kNoClip, U_RGN_OR, {{0, 0}, {20, 20}, {39, 39}}, {}},
        {"XOR with none is all but the region", kNoClip, U_RGN_XOR, {{0, 0}, {39, 39}, {35, 12}}, {{12, 12}, {29, 29}}},
        {"DIFF from none is all but the region",
         kNoClip,
         U_RGN_DIFF,
         {{0, 0}, {9, 39}, {30, 30}},
         {{10, 10}, {20, 20}}},
        {"COPY replaces", 0, U_RGN_COPY, {{10, 10}, {29, 29}}, {{5, 5}, {35, 35}}},
        {"AND keeps the overlap", 0, U_RGN_AND, {{10, 10}, {19, 19}}, {{5, 5}, {25, 25}, {15, 25}}},
        {"OR joins", 0, U_RGN_OR, {{0, 0}, {29, 29}, {15, 15}}, {{35, 35}, {25, 5}, {5, 25}}},
        {"XOR drops the overlap", 0, U_RGN_XOR, {{5, 5}, {25, 25}}, {{15, 15}, {35, 35}}},
        {"DIFF cuts the region out", 0, U_RGN_DIFF, {{5, 5}, {19, 9}}, {{15, 15}, {25, 25}}},
        {"an unknown mode keeps the clip", 0, 99, {{5, 5}, {19, 19}}, {{25, 25}, {35, 35}}},
        {"an unknown mode sets none", kNoClip, 99, {{0, 0}, {39, 39}}, {}},
    };
    for (const auto& c : cases) {
        const QImage image = Drawn([&](GdiDevice& dev) {
            if (c.first != kNoClip)
                GdiCombineClip(dev, Rect(0, 0, 20, 20), U_RGN_COPY);
            GdiCombineClip(dev, Rect(10, 10, 20, 20), c.mode);
            SolidBrushNoPen(dev, 0xffff0000u);
            GdiRectangle(dev, {0, 0}, {41, 41});
        });
        for (const QPoint& p : c.red)
            EXPECT_EQ(Colour(image, p.x(), p.y()), 0xff0000u) << c.name << " at " << p.x() << ',' << p.y();
        for (const QPoint& p : c.untouched)
            EXPECT_EQ(Colour(image, p.x(), p.y()), kBelow & 0xffffffu) << c.name << " at " << p.x() << ',' << p.y();
    }
}

TEST(GdiClip, WithoutAClipTheWholePictureIsCombinedNotOnlyTheImage)
{
    // The image holds 10 x 10 pixels in the middle of a 100 x 100 picture; a
    // clip cut from "no clip" covers the rest of the picture, beyond the image.
    GdiDc dc;
    Drawn([](GdiDevice& dev) { GdiCombineClip(dev, Rect(0, 0, 5, 5), U_RGN_DIFF); }, {10, 10}, {100, 100}, {45, 45},
          &dc);
    ASSERT_TRUE(dc.clipped);
    for (const QPoint p : {QPoint(0, 99), QPoint(99, 0), QPoint(99, 99), QPoint(50, 50), QPoint(5, 5)})
        EXPECT_TRUE(dc.clip.contains(p)) << p.x() << ',' << p.y();
    for (const QPoint p : {QPoint(0, 0), QPoint(4, 4)})
        EXPECT_FALSE(dc.clip.contains(p)) << p.x() << ',' << p.y();
}

TEST(GdiRop, BlitsCombineSourcePatternAndDestinationByTheirCode)
{
    // Source 0xaa, pattern (the brush) 0xf0 and destination 0xcc in every
    // channel, so each operation's bits show in the result.
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(0xffaaaaaau);
    static const struct {
        const char* name;
        std::uint32_t rop;
        bool withSource;
        QRgb want;
    } cases[] = {
        {"SRCCOPY", U_SRCCOPY, true, 0xaaaaaa},
        {"SRCAND", U_SRCAND, true, 0x888888},
        {"SRCPAINT", U_SRCPAINT, true, 0xeeeeee},
        {"SRCINVERT", U_SRCINVERT, true, 0x666666},
        {"NOTSRCCOPY", U_NOTSRCCOPY, true, 0x555555},
        {"NOTSRCERASE", U_NOTSRCERASE, true, 0x111111},
        {"SRCERASE", U_SRCERASE, true, 0x222222},
        {"MERGEPAINT", U_MERGEPAINT, true, 0xdddddd},
        {"BLACKNESS", U_BLACKNESS, false, 0x000000},
        {"WHITENESS", U_WHITENESS, false, 0xffffff},
        {"DSTINVERT", U_DSTINVERT, false, 0x333333},
        {"PATCOPY", U_PATCOPY, false, 0xf0f0f0},
        {"PATINVERT", U_PATINVERT, false, 0x3c3c3c},
        {"D (0xaa) leaves the destination", 0x00aa0029, true, 0xcccccc},
        {"another code with the source copies it", 0x00b8074a, true, 0xaaaaaa},
        {"another code without the source paints the pattern", 0x000a0329, false, 0xf0f0f0},
        {"a code with the source but none given draws nothing", U_SRCCOPY, false, 0xcccccc},
        {"BLACKNESS needs no source", U_BLACKNESS, true, 0x000000},
    };
    for (const auto& c : cases) {
        const QImage image = Drawn([&](GdiDevice& dev) {
            dev.dc.brush.colour = 0xfff0f0f0u;
            GdiStretchBlt(dev, c.withSource ? source : QImage(), QRectF(0, 0, 4, 4), {10, 10}, {20, 20}, c.rop);
        });
        EXPECT_EQ(Colour(image, 15, 15), c.want) << c.name;
        EXPECT_EQ(Colour(image, 5, 5), 0xccccccu) << c.name << ": outside the destination";
    }
}

TEST(GdiRop, TheMixModeRecoloursOrCombinesThePenAndBrush)
{
    // A rectangle filled with a 0xf0 brush over 0xcc; the null brush case draws
    // nothing whatever the mode.
    static const struct {
        const char* name;
        int rop2;
        bool nullBrush;
        QRgb want;
    } cases[] = {
        {"COPYPEN", U_R2_COPYPEN, false, 0xf0f0f0},
        {"BLACK", U_R2_BLACK, false, 0x000000},
        {"WHITE", U_R2_WHITE, false, 0xffffff},
        {"NOTCOPYPEN", U_R2_NOTCOPYPEN, false, 0x0f0f0f},
        {"NOT", U_R2_NOT, false, 0x333333},
        {"XORPEN", U_R2_XORPEN, false, 0x3c3c3c},
        {"MASKPEN", U_R2_MASKPEN, false, 0xc0c0c0},
        {"MERGEPEN", U_R2_MERGEPEN, false, 0xfcfcfc},
        {"BLACK, null brush", U_R2_BLACK, true, 0xcccccc},
        {"WHITE, null brush", U_R2_WHITE, true, 0xcccccc},
    };
    for (const auto& c : cases) {
        const QImage image = Drawn([&](GdiDevice& dev) {
            SolidBrushNoPen(dev, 0xfff0f0f0u);
            if (c.nullBrush)
                dev.dc.brush.style = GdiBrush::Null;
            dev.dc.rop2 = c.rop2;
            GdiRectangle(dev, {10, 10}, {30, 30});
        });
        EXPECT_EQ(Colour(image, 20, 20), c.want) << c.name;
        EXPECT_EQ(Colour(image, 5, 5), 0xccccccu) << c.name << ": outside the rectangle";
    }
}

namespace {

// The bounds of the pixels a text drawing changed.
QRect Inked(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Colour(image, x, y) != (kBelow & 0xffffffu))
                box |= QRect(x, y, 1, 1);
    return box;
}

// "HHHH" in black without a background, at (100, 50) of a 200 x 100 image,
// with the alignment `align`; the device context afterwards in `dc`.
QRect TextBox(unsigned align, QPointF reference = {100, 50}, GdiDc* dc = nullptr, QPointF position = {})
{
    const QImage image = Drawn(
        [&](GdiDevice& dev) {
            dev.dc.font.height = -20;
            dev.dc.bkMode = U_TRANSPARENT;
            dev.dc.textAlign = align;
            dev.dc.position = position;
            GdiTextOut(dev, reference, QStringLiteral("HHHH"), {}, 0, nullptr);
        },
        {200, 100}, {200, 100}, {0, 0}, dc);
    return Inked(image);
}

}   // namespace

TEST(GdiText, TheAlignmentPlacesTheTextAgainstItsReferencePoint)
{
    const QRect left = TextBox(U_TA_LEFT | U_TA_TOP);
    ASSERT_FALSE(left.isEmpty()) << "no font drew the text";
    const int width = left.width();
    ASSERT_GT(width, 20);

    // Across: the left edge, the right edge or the middle at the reference.
    EXPECT_GE(left.left(), 100);
    EXPECT_LE(left.left(), 103);
    const QRect right = TextBox(U_TA_RIGHT | U_TA_TOP);
    EXPECT_LE(right.right(), 100);
    EXPECT_GE(right.right(), 96);
    EXPECT_NEAR(right.width(), width, 1);
    const QRect centre = TextBox(U_TA_CENTER | U_TA_TOP);
    EXPECT_NEAR(centre.left() - left.left(), (right.left() - left.left()) / 2.0, 1.0);

    // Down: the cell's top edge, the baseline or the cell's bottom edge at
    // the reference. Capitals stand on the baseline.
    EXPECT_GT(left.top(), 50);
    const QRect baseline = TextBox(U_TA_LEFT | U_TA_BASELINE);
    EXPECT_LT(baseline.top(), 50);
    EXPECT_GE(baseline.bottom(), 48);
    EXPECT_LE(baseline.bottom(), 50);
    const QRect bottom = TextBox(U_TA_LEFT | U_TA_BOTTOM);
    EXPECT_LT(bottom.bottom(), baseline.bottom()) << "the descent lies below the baseline";
    EXPECT_NEAR(bottom.height(), baseline.height(), 1);
    EXPECT_NEAR(left.left(), baseline.left(), 1);
    EXPECT_NEAR(left.left(), bottom.left(), 1);
}

TEST(GdiText, WithTheCurrentPositionTheTextStartsThereAndMovesIt)
{
    const QRect plain = TextBox(U_TA_LEFT | U_TA_BASELINE);
    const int width = plain.width();
    static const struct {
        const char* name;
        unsigned align;
        int direction;   // which way the current position moves along x: by the text's advance, or not at all
    } cases[] = {
        {"left: to the text's right end", U_TA_LEFT, 1},
        {"right: to its left end", U_TA_RIGHT, -1},
        {"centre: it stays", U_TA_CENTER, 0},
    };
    for (const auto& c : cases) {
        GdiDc dc;
        // The reference given is far off; the text is drawn at the current position.
        const QRect box = TextBox(c.align | U_TA_BASELINE | U_TA_UPDATECP, {5000, 5000}, &dc, {100, 50});
        ASSERT_FALSE(box.isEmpty()) << c.name;
        EXPECT_NEAR(box.width(), width, 1) << c.name;
        EXPECT_EQ(box.bottom(), plain.bottom()) << c.name;
        EXPECT_EQ(dc.position.y(), 50) << c.name;
        const double moved = dc.position.x() - 100;
        if (c.direction == 0) {
            EXPECT_EQ(moved, 0) << c.name;
            continue;
        }
        // The advance of the text is its inked width and the side bearings.
        EXPECT_GT(moved * c.direction, width - 1) << c.name;
        EXPECT_LT(moved * c.direction, width + 8) << c.name;
    }
}
