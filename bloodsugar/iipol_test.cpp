// The interpolation Iipol (routine ipol) without a window: the 40-bit real and
// its rounding on every store, the example series, walks through rows 1..10
// and 11..20, and the sugar texts of an estimate.
#include "bloodsugar/iipol.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "bloodsugar/ffetchc.h"
#include "colour/numbertext.h"

namespace {

using Table = SampleTable;

// The example series in rows 1..10: sugar 1.0 .. 10.0, every channel falling.
// Rows 11..20 hold the same colours at twice the sugar levels.
Table ExampleTable()
{
    // Each row is sugar in tenths, then blue, green and red. Blue falls by 20 a row, green by 15
    // and red by 10, so the sum falls by 45 and expected values can be worked out by hand.
    static const SampleRow first[10] = {
        {10, 240, 250, 230}, {20, 220, 235, 220}, {30, 200, 220, 210}, {40, 180, 205, 200}, {50, 160, 190, 190},
        {60, 140, 175, 180}, {70, 120, 160, 170}, {80, 100, 145, 160}, {90, 80, 130, 150},  {100, 60, 115, 140},
    };
    Table t;
    for (std::size_t i = 0; i < 10; ++i) {
        t[i] = first[i];
        t[i + 10] = first[i];
        // Only the sugar is doubled, so the same reading must give twice the level, before
        // rounding, with row offset 10.
        t[i + 10].Sugar10 *= 2;
    }
    return t;
}

std::string Text(long double x)
{
    return Fixed1(x, ",");
}

// One ipol call on `table` by a fresh estimator (estimate 0).
long double Ipol(const Table& table, std::int32_t channel, std::int32_t measured, std::int32_t rowOffset = 0)
{
    // A new estimator per call keeps one case's estimate from reaching the next through a walk
    // that never falls.
    Iipol estimator;
    return estimator.ipol(table, channel, rowOffset, measured);
}

}   // namespace

TEST(RoundTo40Bits, FirstDroppedBitDecides)
{
    const long double ulp = std::ldexp(1.0L, -39);   // of 1.0 with 40 significant bits
    const struct {
        long double x, want;
    } cases[] = {
        {0.0L, 0.0L},
        {1.0L + ulp / 2, 1.0L + ulp},                     // first dropped bit 1: away
        {1.0L + ulp / 2 - std::ldexp(1.0L, -62), 1.0L},   // first dropped bit 0: cut
        {1.0L + ulp / 4 + std::ldexp(1.0L, -62), 1.0L},
        {-(1.0L + ulp / 2), -(1.0L + ulp)},                    // symmetric in the sign
        {std::ldexp(1.0L, 40) - 0.5L, std::ldexp(1.0L, 40)},   // carry into a new bit
        {static_cast<long double>(INT32_MAX), static_cast<long double>(INT32_MAX)},
        {static_cast<long double>(INT32_MIN), static_cast<long double>(INT32_MIN)},
        {-1.0L, -1.0L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTo40Bits(c.x), c.want) << static_cast<double>(c.x);
}

TEST(Real48, EveryStoreRounds)
{
    const Real48 tenth = 0.1L;
    EXPECT_NE(static_cast<long double>(tenth), 0.1L);
    EXPECT_EQ(static_cast<long double>(tenth), RoundTo40Bits(0.1L));
    const Real48 big = 2147483647;
    EXPECT_EQ(static_cast<long double>(big), 2147483647.0L);
}

TEST(Ipol, ExampleSeries)
{
    const Table t = ExampleTable();
    // Blue 210 lies between rows 2 (220) and 3 (200): 20 + 10 * 10 / 20 = 25 tenths. Blue 50 lies
    // below row 10, so the step from row 9 (80) to row 10 (60) is extended: 90 + 10 * 30 / 20 =
    // 105, shown as 11,0. The sum 600 gives 30 + 10 * 30 / 45 = 36.67, shown as 3,7.
    const struct {
        const char* what;
        std::int32_t channel, measured;
        const char* text;
    } cases[] = {
        {"blue between rows 2 and 3", 1, 210, "2,5"},
        {"blue equal to row 3 goes on to row 4", 1, 200, "3,0"},
        {"blue 199: 3.05 held below the tie", 1, 199, "3,0"},
        {"between the start value and row 1", 1, 250, "0,3"},
        {"at the start value", 1, 255, "0,0"},
        {"just above the start value", 1, 256, "-0,1"},
        {"far above the start value", 1, 300, "-3,0"},
        {"below every row: the last step extrapolated", 1, 50, "11,0"},
        {"zero", 1, 0, "13,0"},
        {"green", 2, 220, "3,0"},
        {"red", 3, 185, "5,5"},
        {"sum ends at row 4", 4, 600, "3,7"},
        {"sum at its start value", 4, 765, "0,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Ipol(t, c.channel, c.measured)), c.text) << c.what;
}

TEST(Ipol, HeldValuesAre40BitReals)
{
    Iipol estimator;
    const long double v = estimator.ipol(ExampleTable(), 1, 0, 199);
    // 30 + 10 * 1 / 20 = 30.5 fits in 40 bits exactly; it is the store of 30.5 * 0.1 that rounds,
    // and it lands just under 3.05.
    EXPECT_EQ(static_cast<long double>(estimator.Estimate()), 30.5L);
    EXPECT_EQ(v, RoundTo40Bits(v));
    EXPECT_LT(v, 3.05L);
    EXPECT_NEAR(static_cast<double>(v), 3.0499999999993, 1e-13);

    // A computation in doubles would hold 3.05 above the tie and show 3,1.
    EXPECT_EQ(Text(static_cast<long double>(30.5 * 0.1)), "3,1");

    // Blue 250 gives 10 * 5 / 15 tenths, rounded once when stored in estimate_ and again as the
    // returned level.
    EXPECT_EQ(static_cast<long double>(Ipol(ExampleTable(), 1, 250)), RoundTo40Bits(RoundTo40Bits(50.0L / 15) * 0.1L));
}

TEST(Ipol, SeriesVariants)
{
    // With rows 3 and 4 both at blue 200 the flat step is skipped, but row 4 still becomes the
    // previous point, so 190 gives 40 + 10 * 10 / 40 = 42.5. The rise to 245 in row 2 is treated
    // alike: row 3 then gives 20 + 10 * 15 / 45 = 23.3.
    const struct {
        const char* what;
        void (*change)(Table&);
        std::int32_t measured;
        const char* text;
    } cases[] = {
        {"equal rows: the level of the last equal row",
         [](Table& t) {
             t[3] = {40, 200, 205, 200};
         },
         200, "4,0"},
        {"equal rows: interpolated behind them",
         [](Table& t) {
             t[3] = {40, 200, 205, 200};
         },
         190, "4,3"},
        {"a rising row computes nothing", [](Table& t) { t[1].Blue = 245; }, 230, "2,3"},
        {"6.45 held below the tie",
         [](Table& t) {
             t[0] = {60, 100, 0, 0};
             t[1] = {69, 98, 0, 0};
         },
         99, "6,4"},
    };
    for (const auto& c : cases) {
        Table t = ExampleTable();
        c.change(t);
        EXPECT_EQ(Text(Ipol(t, 1, c.measured)), c.text) << c.what;
    }

    Table tie = ExampleTable();
    tie[0] = {60, 100, 0, 0};
    tie[1] = {69, 98, 0, 0};
    Iipol estimator;
    const long double v = estimator.ipol(tie, 1, 0, 99);
    // 60 + 9 * 1 / 2 = 64.5 is held exactly; the tie is lost only in the product with 0.1, which
    // is stored slightly below 6.45.
    EXPECT_EQ(static_cast<long double>(estimator.Estimate()), 64.5L);
    EXPECT_NEAR(static_cast<double>(v), 6.4499999999971, 1e-13);
}

TEST(Ipol, SecondSeriesUsesRows11To20)
{
    // Rows 12 and 13 give 40 + 20 * 10 / 20 = 50 tenths; rows 13 and 14 give 60 + 20 * 30 / 45 =
    // 73.3 for the sum.
    EXPECT_EQ(Text(Ipol(ExampleTable(), 1, 210, 10)), "5,0");
    EXPECT_EQ(Text(Ipol(ExampleTable(), 4, 600, 10)), "7,3");
}

TEST(Ipol, AWalkThatNeverFallsRepeatsTheLastEstimate)
{
    Table t = ExampleTable();
    // With 255 in each row green never drops from its start value, so no step passes the 0.01 test
    // and ipol returns the estimate it already had.
    for (SampleRow& r : t)
        r.Green = 255;

    // Before any estimate of the run the result is 0.
    EXPECT_EQ(Text(Ipol(t, 2, 200)), "0,0");

    // After blue's estimate, green's walk repeats it.
    Iipol estimator;
    const std::array<long double, 4> u = estimator.EstimateSugar(t, 210, 200, 210, 0);
    EXPECT_EQ(Text(u[0]), "2,5");
    EXPECT_EQ(Text(u[1]), "2,5");
    EXPECT_EQ(Text(u[2]), "3,0");
}

TEST(Ipol, AllZeroTableGivesZero)
{
    // The one falling step is the first, down to 0, and its sugar step is 0, so the distance to
    // the reading is multiplied away whatever its size.
    const Table zero{};
    for (std::int32_t channel = 1; channel <= 4; ++channel)
        for (std::int32_t measured : {INT32_MIN, -1, 0, 128, 255, 765, INT32_MAX})
            for (std::int32_t offset : {0, 10})
                EXPECT_EQ(Text(Ipol(zero, channel, measured, offset)), "0,0") << channel << ' ' << measured;
}

TEST(EstimateSugar, FourChannelsOfOneReading)
{
    const Table t = ExampleTable();
    Iipol estimator;
    const std::array<long double, 4> u = estimator.EstimateSugar(t, 210, 220, 210, 0);
    EXPECT_EQ(Text(u[0]), "2,5");
    EXPECT_EQ(Text(u[1]), "3,0");
    EXPECT_EQ(Text(u[2]), "3,0");
    EXPECT_EQ(Text(u[3]), "2,8");   // sum 640, between rows 2 (675) and 3 (630)
    // The sum's walk has falling steps and overwrites the kept estimate, so a fresh estimator must
    // agree exactly.
    EXPECT_EQ(u[3], Ipol(t, 4, 640));

    const std::array<long double, 4> d = estimator.EstimateSugar(t, 210, 220, 210, 10);
    EXPECT_EQ(Text(d[0]), "5,0");
    EXPECT_EQ(d[3], Ipol(t, 4, 640, 10));

    // The sum wraps as 32-bit integers do.
    const std::array<long double, 4> w = estimator.EstimateSugar(t, INT32_MAX, 1, 0, 0);
    // INT32_MAX + 1 becomes INT32_MIN, which no row lies below, so the walk runs through row 10
    // and extrapolates the last step.
    EXPECT_EQ(w[3], Ipol(t, 4, INT32_MIN));
    EXPECT_TRUE(std::isfinite(w[3]));
}

TEST(SeriesOffset, UEstimatesFromTheFirstTenRowsDFromTheLastTen)
{
    static const struct {
        char32_t key;
        std::int32_t offset;
    } cases[] = {{'U', 0}, {'u', 0}, {'D', 10}, {'d', 10}};
    for (const auto& c : cases)
        EXPECT_EQ(SeriesOffset(*EstimateKey(c.key)), c.offset) << static_cast<char>(c.key);
}

TEST(SugarTenth, TextOfTheExactTenth)
{
    // The cases 105, 115 and 125 show that such levels above ten lose their tenths in the text:
    // 12.5 becomes 13,0.
    const struct {
        std::int32_t sugar10;
        const char* text;
    } cases[] = {
        {65, "6,5"}, {0, "0,0"}, {1, "0,1"}, {125, "13,0"}, {105, "11,0"}, {115, "12,0"}, {-65, "-6,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(SugarTenth(c.sugar10)), c.text) << c.sugar10;
}
