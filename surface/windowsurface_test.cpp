// The window surface without widgets: pixels read and written in client
// coordinates, what each change re-renders (and so which dots it wipes),
// stacking, captions, scrolling and resizing.
#include "surface/windowsurface.h"

#include <cstdint>

#include <QPainter>

#include <gtest/gtest.h>

#include "colour/colourcode.h"
#include "surface/surfacetest_fixture.h"

namespace {

TEST(WindowSurface, PixelIsTheImageInsideTheClientAreaAndMinusOneOutside)
{
    WindowSurface s = MakeSurface();
    static const struct {
        int x, y;
        std::int32_t want;
    } cases[] = {
        {0, 0, ColourCode(0, 0, 0)},       // the picture's top left
        {39, 29, ColourCode(0, 29, 39)},   // the last client pixel
        {5, 6, Code(QColor(255, 0, 0))},   // the label above the picture
        {8, 8, Code(QColor(255, 0, 0))},
        {9, 8, ColourCode(0, 8, 9)},       // just right of the label
        {22, 22, ColourCode(0, 22, 22)},   // a hidden item draws nothing
        {-1, 0, -1},
        {0, -1, -1},
        {40, 0, -1},
        {0, 30, -1},
        {40, 30, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.Pixel(c.x, c.y), c.want) << c.x << ", " << c.y;
}

TEST(WindowSurface, SetPixelWritesOnePixelInsideAndNothingOutside)
{
    static const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {0, 0, true}, {39, 29, true}, {17, 11, true}, {-1, 0, false}, {0, -1, false}, {40, 29, false}, {39, 30, false},
    };
    for (const auto& c : cases) {
        WindowSurface s = MakeSurface();
        const WindowSurface before = MakeSurface();
        const std::int32_t dot = 0x123456;
        EXPECT_EQ(s.SetPixel(c.x, c.y, dot), c.inside) << c.x << ", " << c.y;
        if (c.inside) {
            EXPECT_EQ(s.Pixel(c.x, c.y), dot);
            s.SetPixel(c.x, c.y, before.Pixel(c.x, c.y));
        }
        EXPECT_EQ(FirstDifference(s, before), "") << "writing " << c.x << ", " << c.y;
    }
}

TEST(WindowSurface, APixelUnderAVisibleControlIsNoPartOfTheSurfaceAndMovesWithTheScroll)
{
    WindowSurface s = MakeSurface();
    // A control over content (10, 10)..(19, 14), the controls' rectangles in
    // content coordinates, as the window keeps them.
    s.SetControls({QRect(10, 10, 10, 5)});
    static const struct {
        QPoint scroll;
        int x, y;
        bool under;
    } cases[] = {
        {{0, 0}, 10, 10, true}, {{0, 0}, 19, 14, true}, {{0, 0}, 20, 14, false}, {{0, 0}, 19, 15, false},
        {{0, 0}, 9, 10, false}, {{4, 2}, 6, 8, true},   {{4, 2}, 10, 10, true},  {{4, 2}, 16, 12, false},
    };
    for (const auto& c : cases) {
        s.SetScroll(c.scroll);
        EXPECT_EQ(s.UnderControl({c.x, c.y}), c.under) << c.x << ", " << c.y;
        EXPECT_EQ(s.Pixel(c.x, c.y) == -1, c.under) << c.x << ", " << c.y;
        const std::int32_t before = s.Pixel(c.x, c.y);
        EXPECT_EQ(s.SetPixel(c.x, c.y, 0x123456), !c.under) << c.x << ", " << c.y;
        s.SetPixel(c.x, c.y, before);
    }
    s.SetControls({});   // hidden again: the pixel is the surface's
    s.SetScroll({0, 0});
    EXPECT_NE(s.Pixel(10, 10), -1);
}

TEST(WindowSurface, CodesOutsideTwentyFourBitsShowTheirLowBits)
{
    WindowSurface s = MakeSurface();
    s.SetPixel(3, 3, -1);
    EXPECT_EQ(s.Pixel(3, 3), 0xFFFFFF);
    s.SetPixel(3, 3, 0x01000080);
    EXPECT_EQ(s.Pixel(3, 3), 0x80);
}

// Renders the content rectangle at the scroll position; inside the visible part
// of it the fresh rendering shows, everywhere else the dots stay.
TEST(WindowSurface, RenderContentWipesDotsOnlyInsideTheRectangle)
{
    static const struct {
        const char* what;
        QPoint scroll;
        QRect content;
    } cases[] = {
        {"inside", {0, 0}, QRect(3, 4, 10, 5)},
        {"across the right and bottom edges", {0, 0}, QRect(35, 25, 20, 20)},
        {"scrolled: content coordinates", {7, 9}, QRect(10, 12, 6, 4)},
        {"scrolled out of view", {50, 50}, QRect(0, 0, 40, 30)},
        {"empty", {0, 0}, QRect()},
    };
    for (const auto& c : cases) {
        WindowSurface s = MakeSurface(c.scroll);
        const WindowSurface fresh = MakeSurface(c.scroll);
        DotEverywhere(s);
        s.RenderContent(c.content);
        const QRect client = c.content.translated(-c.scroll);
        for (int y = 0; y < kClient.height(); ++y)
            for (int x = 0; x < kClient.width(); ++x) {
                const std::int32_t want = client.contains(x, y) ? fresh.Pixel(x, y) : Dot(x, y);
                ASSERT_EQ(s.Pixel(x, y), want) << c.what << " at " << x << ", " << y;
            }
    }
}

// What a plain repaint of the screen does with the surface: reading the image,
// reading pixels, scrolling to where it already is. None of it wipes a dot.
TEST(WindowSurface, APlainRepaintWipesNothing)
{
    WindowSurface s = MakeSurface({4, 4});
    DotEverywhere(s);
    const QImage shown = s.Image();
    EXPECT_EQ(shown.pixel(12, 7) & 0xFFFFFFu, CodeToRgb(Dot(12, 7)));
    for (int y = 0; y < kClient.height(); ++y)
        for (int x = 0; x < kClient.width(); ++x)
            (void)s.Pixel(x, y);
    s.SetScroll({4, 4});
    for (int y = 0; y < kClient.height(); ++y)
        for (int x = 0; x < kClient.width(); ++x)
            ASSERT_EQ(s.Pixel(x, y), Dot(x, y)) << x << ", " << y;
}

TEST(WindowSurface, LaterItemsDrawAboveEarlierOnes)
{
    SurfaceItem green;
    green.rect = QRect(7, 7, 4, 4);   // overlaps the red label's corner (5..8, 6..8)
    green.visible = true;
    green.colour = QColor(0, 255, 0);
    WindowSurface s = MakeSurface({}, {green});
    EXPECT_EQ(s.Pixel(7, 7), Code(QColor(0, 255, 0)));
    EXPECT_EQ(s.Pixel(6, 7), Code(QColor(255, 0, 0)));
    EXPECT_EQ(s.ItemAt({7, 7}), 3);
    EXPECT_EQ(s.ItemAt({6, 7}), 1);
}

TEST(WindowSurface, APictureIsCutAtItsAreaAndTheWindowShowsWhereItIsSmaller)
{
    WindowSurface s;
    s.SetWindowColour(kWindow);
    SurfaceItem area;
    area.rect = QRect(2, 2, 10, 5);
    area.visible = true;
    area.isPicture = true;
    area.picture = CoordinatePicture(QSize(20, 3));   // wider, but lower than the area
    s.SetItems({area});
    s.Resize(kClient);
    static const struct {
        int x, y;
        std::int32_t want;
    } cases[] = {
        {2, 2, ColourCode(0, 0, 0)}, {11, 4, ColourCode(0, 2, 9)},
        {12, 2, Code(kWindow)},   // right of the area: cut off
        {2, 5, Code(kWindow)},    // below the picture, inside the area
        {1, 1, Code(kWindow)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.Pixel(c.x, c.y), c.want) << c.x << ", " << c.y;
}

TEST(WindowSurface, ACaptionDrawsInsideItsLabelOnly)
{
    WindowSurface s;
    s.SetWindowColour(kWindow);
    SurfaceItem label;
    label.rect = QRect(4, 4, 20, 16);
    label.visible = true;
    label.text = QStringLiteral("WWW");
    label.textColour = QColor(255, 255, 255);
    label.colour = QColor(0, 0, 0);
    s.SetItems({label});
    s.Resize(kClient);
    int white = 0;
    for (int y = 0; y < kClient.height(); ++y)
        for (int x = 0; x < kClient.width(); ++x) {
            const std::int32_t p = s.Pixel(x, y);
            if (!label.rect.contains(x, y))
                ASSERT_EQ(p, Code(kWindow)) << x << ", " << y;
            else if (p != 0)
                ++white;
        }
    EXPECT_GT(white, 0);
}

// Scrolling by (dx, dy): what stays in view moves with the content, dots
// included; only the strips that come into view are rendered; a jump larger
// than the client area renders everything.
TEST(WindowSurface, ScrollingShiftsTheImageAndRendersOnlyTheStripComingIntoView)
{
    static const struct {
        QPoint from, to;
    } cases[] = {
        {{10, 10}, {13, 10}},                         // right: a strip 3 wide on the right
        {{10, 10}, {7, 10}},                          // left
        {{10, 10}, {10, 12}},                         // down: a strip 2 high at the bottom
        {{10, 10}, {10, 8}},                          // up
        {{10, 10}, {11, 11}},                         // both, by one
        {{10, 10}, {6, 15}},  {{10, 10}, {49, 10}},   // the last shift that keeps a column
        {{10, 10}, {50, 10}},                         // a whole width: everything new
        {{10, 10}, {10, 40}},
    };
    for (const auto& c : cases) {
        WindowSurface s = MakeSurface(c.from);
        const WindowSurface fresh = MakeSurface(c.to);
        DotEverywhere(s);
        s.SetScroll(c.to);
        EXPECT_EQ(s.Scroll(), c.to);
        const QPoint move = c.from - c.to;   // how far the content moves on screen
        for (int y = 0; y < kClient.height(); ++y)
            for (int x = 0; x < kClient.width(); ++x) {
                const int ox = x - move.x(), oy = y - move.y();
                const bool wasInView = ox >= 0 && ox < kClient.width() && oy >= 0 && oy < kClient.height();
                const std::int32_t want = wasInView ? Dot(ox, oy) : fresh.Pixel(x, y);
                ASSERT_EQ(s.Pixel(x, y), want) << "scroll " << c.from.x() << "," << c.from.y() << " -> " << c.to.x()
                                               << "," << c.to.y() << " at " << x << ", " << y;
            }
    }
}

TEST(WindowSurface, ScrollingMovesItemsAndItemAtFollows)
{
    WindowSurface s = MakeSurface({3, 4});
    EXPECT_EQ(s.Pixel(2, 2), Code(QColor(255, 0, 0)));   // content (5, 6)
    EXPECT_EQ(s.Pixel(1, 1), ColourCode(0, 5, 4));
    static const struct {
        QPoint client;
        int want;
    } cases[] = {
        {{2, 2}, 1},   {{5, 4}, 1}, {{6, 4}, 0}, {{1, 1}, 0}, {{18, 18}, 0},   // the hidden item's place
        {{-4, 0}, -1},                                                         // content (-1, 4): nothing there
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.ItemAt(c.client), c.want) << c.client.x() << ", " << c.client.y();
}

TEST(WindowSurface, ResizingKeepsWhatStaysInViewAndRendersWhatComesIntoView)
{
    // Nothing moves when the client area grows or shrinks (a scroll bar comes
    // or goes): dots in what stays in view stay, what comes into view is
    // rendered. A client area without width or height has no pixel at all.
    static const struct {
        QSize size, want;
    } cases[] = {{{60, 45}, {60, 45}}, {{20, 10}, {20, 10}}, {{60, 20}, {60, 20}}, {{0, 0}, {0, 0}}, {{-5, 7}, {0, 0}}};
    for (const auto& c : cases) {
        WindowSurface s = MakeSurface({2, 3});
        DotEverywhere(s);
        s.Resize(c.size);
        const QSize want = c.want;
        EXPECT_EQ(s.Size(), want);
        EXPECT_EQ(s.Pixel(want.width(), 0), -1);
        EXPECT_EQ(s.Pixel(0, want.height()), -1);
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const std::int32_t rendered =
                    (QRect(3, 3, 4, 3).contains(x, y)) ? Code(QColor(255, 0, 0)) : ColourCode(0, y + 3, x + 2);
                const std::int32_t expect = QRect(QPoint(), kClient).contains(x, y) ? Dot(x, y) : rendered;
                ASSERT_EQ(s.Pixel(x, y), expect)
                    << c.size.width() << "x" << c.size.height() << " at " << x << ", " << y;
            }
    }
}

TEST(WindowSurface, ANewWindowColourRendersEverything)
{
    WindowSurface s;
    SurfaceItem own;
    own.rect = QRect(0, 0, 5, 5);
    own.visible = true;
    own.colour = QColor(255, 0, 0);
    SurfaceItem plain;   // no colour of its own: the window's
    plain.rect = QRect(10, 0, 5, 5);
    plain.visible = true;
    s.SetItems({own, plain});
    s.Resize(kClient);
    DotEverywhere(s);
    const QColor grey(192, 192, 192);
    s.SetWindowColour(grey);
    EXPECT_EQ(s.WindowColour(), grey);
    for (int y = 0; y < kClient.height(); ++y)
        for (int x = 0; x < kClient.width(); ++x)
            ASSERT_EQ(s.Pixel(x, y), x < 5 && y < 5 ? Code(QColor(255, 0, 0)) : Code(grey)) << x << ", " << y;
}

// The image is made only when a pixel is read or written or the image is
// asked for; until then every change and scroll keeps none, and painting draws
// the items themselves, pixel for pixel what the image then holds. A painter
// on the screen is offset and clipped to the part being drawn.
TEST(WindowSurface, TheImageIsMadeOnFirstNeedAndPaintingBeforeShowsTheSame)
{
    SurfaceItem caption;
    caption.rect = QRect(12, 3, 24, 14);
    caption.visible = true;
    caption.text = QStringLiteral("Ab");
    caption.font.setPixelSize(12);
    caption.textColour = QColor(0, 0, 255);
    static const struct {
        QPoint scroll;
        QRect painted;   // client coordinates
    } cases[] = {{{0, 0}, {0, 0, 40, 30}}, {{2, 3}, {0, 0, 40, 30}}, {{0, 0}, {10, 2, 15, 9}}};
    for (const auto& c : cases) {
        WindowSurface s;
        s.SetWindowColour(kWindow);
        s.SetItems({Items().at(0), Items().at(1), caption});
        s.Resize(kClient);
        (void)s.Move(1, QPoint(6, 7));
        (void)s.SetVisible(1, true);
        s.SetScroll(c.scroll);
        s.RenderAll();
        EXPECT_FALSE(s.HasImage());
        const QPoint offset(5, 4);   // where the client area lies on the screen
        QImage screen(kClient + QSize(10, 8), QImage::Format_RGB32);
        screen.fill(Qt::black);
        {
            QPainter p(&screen);
            p.translate(offset);
            p.setClipRect(c.painted);
            s.Paint(p, c.painted);
        }
        EXPECT_FALSE(s.HasImage());
        const QImage& image = s.Image();
        ASSERT_TRUE(s.HasImage());
        for (int y = 0; y < kClient.height(); ++y)
            for (int x = 0; x < kClient.width(); ++x) {
                const QRgb want = c.painted.contains(x, y) ? image.pixel(x, y) : qRgb(0, 0, 0);
                ASSERT_EQ(screen.pixel(QPoint(x, y) + offset), want) << x << ", " << y;
            }
    }
    // A pixel read or written makes it too.
    WindowSurface read = MakeSurface();
    EXPECT_FALSE(read.HasImage());
    EXPECT_EQ(read.Pixel(6, 7), Code(QColor(255, 0, 0)));
    EXPECT_TRUE(read.HasImage());
    WindowSurface written = MakeSurface();
    EXPECT_TRUE(written.SetPixel(1, 1, Dot(1, 1)));
    EXPECT_TRUE(written.HasImage());
    EXPECT_EQ(written.Pixel(1, 1), Dot(1, 1));
}

}   // namespace
