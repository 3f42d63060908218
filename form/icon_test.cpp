// The icon's size, palette and picture, and its enlargement.
#include "form/icon.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The ground colour, looked for in the corners and counted over the whole picture. Its alpha byte
// matters: pixel() on an indexed image gives the colour table's entry, so a table with another
// alpha would not match.
constexpr QRgb kCyan = 0xFF00FFFF;

// Counts the pixels of each colour, so the map's size is the number of colours in use, not the
// length of the colour table.
std::map<QRgb, int> ColourCounts(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return counts;
}

}   // namespace

TEST(PaintTinIcon, ThirtyTwoSquareInTheVgaColours)
{
    const QImage icon = PaintTinIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const std::set<QRgb> vga = {0xFF000000, 0xFF000080, 0xFF008000, 0xFF008080, 0xFF800000, 0xFF800080,
                                0xFF808000, 0xFFC0C0C0, 0xFF808080, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF,
                                0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};
    const std::map<QRgb, int> counts = ColourCounts(icon);
    // An upper bound only: the art uses 11 of the 16 palette colours, and lime, for one, is in no
    // pixel.
    EXPECT_LE(counts.size(), 16u);
    for (const auto& [colour, n] : counts)
        EXPECT_TRUE(vga.contains(colour)) << std::hex << colour;
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(icon.pixel(corner), kCyan) << corner.x() << "," << corner.y();
}

// A yellow tin with red and blue paint and a purple drop in the lower part.
TEST(PaintTinIcon, ShowsTheTinThePaintAndTheDrop)
{
    const QImage icon = PaintTinIcon();
    const std::map<QRgb, int> counts = ColourCounts(icon);
    static const struct {
        const char* what;
        QRgb colour;
        int atLeast;
    } cases[] = {{"yellow tin", 0xFFFFFF00, 150},
                 {"red paint", 0xFFFF0000, 30},
                 {"blue paint", 0xFF0000FF, 30},
                 {"purple drop", 0xFF800080, 10},
                 {"cyan ground", kCyan, 250}};
    // A colour absent from the picture has no map entry and counts as 0.
    for (const auto& c : cases) {
        const auto it = counts.find(c.colour);
        EXPECT_GE(it == counts.end() ? 0 : it->second, c.atLeast) << c.what;
    }
    // The drop's topmost pixel is in row 23, so rows 0 to 19 must hold no purple.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_NE(icon.pixel(x, y), 0xFF800080u) << "purple above the foot at " << x << "," << y;
}

TEST(PaintTinIconLarge, WholePixelBlocks)
{
    const QImage icon = PaintTinIcon();
    for (int size : {32, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage large = PaintTinIconLarge(size);
        ASSERT_EQ(large.size(), QSize(size, size));
        // The side of a block: at size 256 it is 8, and pixel 9 comes from icon pixel 9 * 32 / 256
        // = 1, which is 9 / 8.
        const int k = size / 32;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(large.pixel(x, y), icon.pixel(x / k, y / k)) << x << "," << y;
    }
}

TEST(PaintTinIconLarge, OddSizesKeepThePaletteAndBadSizesGiveNothing)
{
    // Sizes that shrink, stretch unevenly or reach the limit. The last pixel of 48 reads icon
    // pixel 47 * 32 / 48 = 31, that of 16 reads 30; both are ground.
    for (int size : {1, 16, 48, 2048}) {
        const QImage image = PaintTinIconLarge(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_LE(ColourCounts(image).size(), 16u) << size;
        EXPECT_EQ(image.pixel(0, 0), kCyan) << size;
        EXPECT_EQ(image.pixel(size - 1, size - 1), kCyan) << size;
    }
    for (int size : {0, -1, -32, kIconMaxLargeSize + 1, 1 << 30})
        EXPECT_TRUE(PaintTinIconLarge(size).isNull()) << size;
}
