// The blood-sugar comparison without a window: what the swatches show, and
// which series each estimate key works on, in which order.
#include "bloodsugar/samplesmodel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Row 1 (U's series) at sugar 2.0 and row 11 (D's) at 5.0, each with three
// different channels, so that a swapped series or channel shows.
SampleTable TwoRowTable()
{
    SampleTable t{};
    t[0] = {20, 55, 105, 5};
    t[10] = {50, 5, 55, 105};
    return t;
}

TEST(SamplesModel, StartsHiddenWithBurkTab)
{
    SamplesModel m;
    m.SetTableFileName("annan.tab");
    m.Show();
    m.Activate();
    EXPECT_FALSE(m.Shown());
    EXPECT_EQ(m.TableFileName(), "burk.tab");
}

TEST(SamplesModel, EachSwatchShowsItsSeriesLetterSugarAndColour)
{
    SamplesModel m;
    m.SetTable(TwoRowTable());
    static const struct {
        int row;
        const char* separator;
        SamplesModel::Swatch want;
    } cases[] = {
        {1, ",", {"    u2,0", ColourCode(55, 105, 5)}},
        {1, ".", {"    u2.0", ColourCode(55, 105, 5)}},
        {6, ",", {"   u0,0", 0}},
        {10, ",", {"    u0,0", 0}},
        {11, ",", {"    d5,0", ColourCode(5, 55, 105)}},
        {13, ",", {"   d0,0", 0}},
        {20, ",", {"   d0,0", 0}},
    };
    for (const auto& c : cases) {
        const SamplesModel::Swatch got = m.SwatchOf(c.row, c.separator);
        EXPECT_EQ(got.caption, c.want.caption) << "row " << c.row;
        EXPECT_EQ(got.colour, c.want.colour) << "row " << c.row;
    }
    EXPECT_EQ(m.SugarText(11, ","), "5,0");
}

TEST(SamplesModel, UEstimatesFromRowsOneToTenDFromElevenToTwentyBlueGreenRedSum)
{
    // A reading of 155 in each channel lies on the line from the imagined
    // sample (255, or 765 for the sum, at sugar 0) to the series' first row.
    static const struct {
        char32_t key;
        std::array<std::string, kEstimateCount> want;
    } cases[] = {
        {'U', {"1,0", "1,3", "0,8", "1,0"}},
        {'u', {"1,0", "1,3", "0,8", "1,0"}},
        {'D', {"2,0", "2,5", "3,3", "2,5"}},
        {'d', {"2,0", "2,5", "3,3", "2,5"}},
    };
    for (const auto& c : cases) {
        SamplesModel m;
        m.SetTable(TwoRowTable());
        EXPECT_EQ(m.Estimate(*EstimateKey(c.key), {155, 155, 155}, ","), c.want) << static_cast<char>(c.key);
    }
}

}   // namespace
