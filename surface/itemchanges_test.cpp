/*
 * Checks that a change to one item of a WindowSurface reports and redraws the area it affects and
 * nothing else. ChangeItems supplies items 3 to 5, which MakeSurface places after its own. The
 * main test covers the surface with known dots, applies one change, and compares the returned
 * region and each pixel with a second surface that had the same change and a full rendering. The
 * last test looks at the rectangle and text that a caption change stores in its item.
 */
#include <algorithm>
#include <functional>

#include <QFontMetrics>
#include <gtest/gtest.h>

#include "surface/surfacetest_fixture.h"
#include "surface/windowsurface.h"

namespace {

// More items for the changes: a captioned label, a small picture area and a
// label far outside the client area.
std::vector<SurfaceItem> ChangeItems()
{
    SurfaceItem caption;   // item 3
    caption.rect = QRect(10, 12, 30, 8);
    caption.visible = true;
    caption.text = QStringLiteral("abc");
    caption.colour = QColor(0, 255, 0);

    SurfaceItem area;   // item 4
    area.rect = QRect(25, 15, 8, 6);
    area.visible = true;
    area.isPicture = true;
    area.picture = CoordinatePicture(area.rect.size());

    // Lies outside the client area, so recolouring it must report an empty region until a move
    // brings it into view.
    SurfaceItem far;   // item 5
    far.rect = QRect(100, 100, 5, 5);
    far.visible = true;
    far.colour = QColor(0, 0, 255);
    return {caption, area, far};
}

// Text width depends on the fonts of the machine, so the expected width is measured and not
// written as a number.
int CaptionWidth(const QString& caption)
{
    return QFontMetrics(QFont()).horizontalAdvance(caption);
}

// Each change through the surface: the part it reports and renders anew (in
// client coordinates) shows the fresh rendering of the changed items; every
// dot outside it stays.
TEST(WindowSurface, EachItemChangeRerendersExactlyWhatItCovers)
{
    // The same 8 by 6 size as the picture area of item 4, which it replaces.
    QImage magenta(8, 6, QImage::Format_RGB32);
    magenta.fill(QColor(255, 0, 255));
    static const QPoint kNone, kScrolled(3, 4);
    // A changed caption affects the wider of the old and new labels: a shorter text still needs
    // the full old width of 30 redrawn, to clear what it no longer covers. Setting the visibility
    // an item already has reports nothing.
    const struct {
        const char* what;
        QPoint scroll;
        std::function<QRegion(WindowSurface&)> change;
        QRegion want;   // content coordinates
    } cases[] = {
        {"show", kNone, [](WindowSurface& s) { return s.SetVisible(2, true); }, QRect(20, 20, 5, 5)},
        {"show scrolled", kScrolled, [](WindowSurface& s) { return s.SetVisible(2, true); }, QRect(20, 20, 5, 5)},
        {"show the shown", kNone, [](WindowSurface& s) { return s.SetVisible(1, true); }, QRegion()},
        {"hide", kNone, [](WindowSurface& s) { return s.SetVisible(1, false); }, QRect(5, 6, 4, 3)},
        {"hide the hidden", kNone, [](WindowSurface& s) { return s.SetVisible(2, false); }, QRegion()},
        {"caption longer", kNone, [](WindowSurface& s) { return s.SetCaption(3, QStringLiteral("WWWWWWWW")); },
         QRect(10, 12, std::max(30, CaptionWidth(QStringLiteral("WWWWWWWW"))), 8)},
        {"caption shorter", kScrolled, [](WindowSurface& s) { return s.SetCaption(3, QStringLiteral("i")); },
         QRect(10, 12, 30, 8)},
        {"caption emptied", kNone, [](WindowSurface& s) { return s.SetCaption(3, QString()); }, QRect(10, 12, 30, 8)},
        {"colour", kNone, [](WindowSurface& s) { return s.SetColour(1, QColor(0, 255, 0)); }, QRect(5, 6, 4, 3)},
        {"colour scrolled", kScrolled, [](WindowSurface& s) { return s.SetColour(1, QColor(0, 255, 0)); },
         QRect(5, 6, 4, 3)},
        {"colour out of view", kScrolled, [](WindowSurface& s) { return s.SetColour(5, QColor(0, 255, 0)); },
         QRegion()},
        {"move across", kNone,
         [](WindowSurface& s) {
             // Both places count: the old one must show what lay beneath the item, the new one the
             // item itself.
             return s.Move(1, {30, 2});
         },
         QRegion(QRect(5, 6, 4, 3)) | QRect(30, 2, 4, 3)},
        {"move across, partly out of view", kScrolled,
         [](WindowSurface& s) {
             // With the scroll at (3, 4) the item's rows 2 and 3 lie above the visible part, so
             // only row 4 remains, and three of its four columns fit.
             return s.Move(1, {40, 2});
         },
         QRegion(QRect(5, 6, 4, 3)) | QRect(40, 4, 3, 1)},
        {"move by one", kNone,
         [](WindowSurface& s) {
             // The two places overlap and together cover 12 + 12 - 6 = 18 dots of a 5 by 4 box.
             // The corners (9, 6) and (5, 9) belong to neither and must stay untouched, so a
             // bounding box would fail here.
             return s.Move(1, {6, 7});
         },
         QRegion(QRect(5, 6, 4, 3)) | QRect(6, 7, 4, 3)},
        {"move into view", kScrolled,
         [](WindowSurface& s) {
             // The old place at (100, 100) is out of view, so only the new one is reported.
             return s.Move(5, {12, 10});
         },
         QRect(12, 10, 5, 5)},
        {"picture replaced", kNone, [&](WindowSurface& s) { return s.SetPicture(4, magenta); }, QRect(25, 15, 8, 6)},
        {"picture replaced scrolled", kScrolled, [&](WindowSurface& s) { return s.SetPicture(4, magenta); },
         QRect(25, 15, 8, 6)},
        {"window colour", kScrolled, [](WindowSurface& s) { return s.SetWindowColour(QColor(1, 2, 3)); },
         QRect(kScrolled, kClient)},
    };
    for (const auto& c : cases) {
        WindowSurface s = MakeSurface(c.scroll, ChangeItems());
        // Has to come before the change: any pixel that still holds its dot afterwards was not
        // rendered again.
        DotEverywhere(s);
        const QRegion got = c.change(s);
        // Moves the expected area from content to client coordinates and cuts it to the client
        // area. Item 1 at (5, 6), scrolled by (3, 4), is expected at (2, 2).
        const QRegion want = c.want.translated(-c.scroll) & QRect(QPoint(), kClient);
        EXPECT_EQ(got, want) << c.what;
        // The reference gets the same change and is then rendered in full, so it shows the right
        // pixels whatever the partial rendering did.
        WindowSurface fresh = MakeSurface(c.scroll, ChangeItems());
        c.change(fresh);
        fresh.RenderAll();
        for (int y = 0; y < kClient.height(); ++y)
            for (int x = 0; x < kClient.width(); ++x)
                ASSERT_EQ(s.Pixel(x, y), want.contains(QPoint(x, y)) ? fresh.Pixel(x, y) : Dot(x, y))
                    << c.what << " at " << x << ", " << y;
    }
}

TEST(WindowSurface, ACaptionSizesItsLabelToTheText)
{
    WindowSurface s = MakeSurface({}, ChangeItems());
    s.SetCaption(3, QStringLiteral("WWWWWWWW"));
    // Only the width follows the text; the corner (10, 12) and the height of 8 stay as they were.
    EXPECT_EQ(s.Item(3).rect, QRect(10, 12, CaptionWidth(QStringLiteral("WWWWWWWW")), 8));
    EXPECT_EQ(s.Item(3).text, QStringLiteral("WWWWWWWW"));
    s.SetCaption(3, QString());   // an empty caption measures as one blank
    EXPECT_EQ(s.Item(3).rect, QRect(10, 12, 4, 8));
}

}   // namespace
