// The drawing budget as the players spend it: busy drawings that cost little
// draw to their last record, in both kinds of metafile, while files that ask
// for endless drawing, or endless records, stop once the budget is spent.
#include <cstdint>

#include <QPainter>
#include <gtest/gtest.h>

#include "gdi/gdicost.h"
#include "gdi/guitestenvironment.h"   // text needs the application's font database
#include "metafile/emfplayer.h"
#include "metafile/metafile.h"
#include "metafile/metafilebusyfiles.h"
#include "metafile/wmfplayer.h"

namespace {

// What the players leave of `budget` on a device of the picture area's size,
// and the picture, as the program draws an EMF of that frame (one logical unit
// to a pixel) or a placeable file.
struct Played {
    QImage image;
    std::int64_t left = 0;
};
Played Play(const Bytes& file, bool placeable, std::int64_t budget)
{
    Played out;
    out.image = QImage(kBusySize, QImage::Format_ARGB32_Premultiplied);
    out.image.fill(Qt::transparent);
    QPainter painter(&out.image);
    GdiDevice dev(out.image, painter);
    dev.drawBudget = budget;
    if (placeable) {
        PlayWmf(file, kBusySize, dev);
    } else {
        dev.referencePixels = QSizeF(960, 960);
        dev.referenceMm = QSizeF(254, 254);
        PlayEmf(file, dev);
    }
    out.left = dev.drawBudget;
    return out;
}

// What drawing one more of `kind` costs, by the players' own charges.
double CostOfOne(BusyKind kind, bool placeable)
{
    const auto make = [&](int n) { return placeable ? BusyWmf(kind, n) : BusyEmf(kind, n); };
    constexpr std::int64_t kUnlimited = std::int64_t{1} << 60;
    return double(Play(make(0), placeable, kUnlimited).left - Play(make(100), placeable, kUnlimited).left) / 100;
}

}   // namespace

TEST(MetafileBudget, BusyDrawingsThatCostLittleDrawToTheEnd)
{
    static const struct {
        const char* name;
        BusyKind kind;
        int count;
        bool placeable;
    } cases[] = {
        {"20,000 long lines", BusyKind::Lines, 20000, false},
        {"20,000 long lines, placeable", BusyKind::Lines, 20000, true},
        {"10,000 long lines 5 pixels wide", BusyKind::WideLines, 10000, false},
        {"450,000 small fills", BusyKind::SmallFills, 450000, false},
        {"30,000 text runs", BusyKind::Text, 30000, false},
    };
    for (const auto& c : cases) {
        const Bytes file = c.placeable ? BusyWmf(c.kind, c.count) : BusyEmf(c.kind, c.count);
        const QImage image = DecodeMetafile(file);
        ASSERT_EQ(image.size(), kBusySize) << c.name;
        EXPECT_TRUE(BusyFileDrawnToTheEnd(image)) << c.name;
    }
}

TEST(MetafileBudget, ThreeThousandLinesBlackenMostOfThePicture)
{
    const QImage image = DecodeMetafile(BusyEmf(BusyKind::Lines, 3000));
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += image.pixel(x, y) == 0xff000000u;
    EXPECT_GT(black, 250000);   // of 329,000
}

TEST(MetafileBudget, EndlessDrawingOrEndlessRecordsStopWhenTheBudgetIsSpent)
{
    // A million records, and a budget that pays for a thousand of them: playing
    // stops long before the end, having spent the budget and at most the cost of
    // the one record that crossed it.
    static const struct {
        const char* name;
        BusyKind kind;
        bool placeable;
    } cases[] = {
        {"fills of the whole picture", BusyKind::WholeFills, false},
        {"fills of the whole picture, placeable", BusyKind::WholeFills, true},
        {"records that draw nothing", BusyKind::Nothing, false},
        {"records that draw nothing, placeable", BusyKind::Nothing, true},
    };
    for (const auto& c : cases) {
        const double one = CostOfOne(c.kind, c.placeable);
        ASSERT_GT(one, 0) << c.name;
        const Bytes file = c.placeable ? BusyWmf(c.kind, 1'000'000) : BusyEmf(c.kind, 1'000'000);
        const Played played = Play(file, c.placeable, std::int64_t(1000 * one));
        EXPECT_FALSE(BusyFileDrawnToTheEnd(played.image)) << c.name;
        EXPECT_LE(played.left, 0) << c.name;
        EXPECT_GT(played.left, -2 * one) << c.name;
    }
    // A million fills of the whole picture cost many times the program's own budget.
    EXPECT_GT(1'000'000 * CostOfOne(BusyKind::WholeFills, false), 10.0 * double(kGdiDrawBudget));
}
