// Colour codes and number texts by table: codes composed and split, decimal
// and hexadecimal texts, field values, rounding, the channel display and
// Fixed1's sugar texts.
#include <gtest/gtest.h>

#include "colour/colourcode.h"
#include "colour/numbertext.h"

// The codes follow from blue * 65536 + green * 256 + red: 13 * 65536 = 851968, 144 * 256 = 36864,
// and with 56 the sum is 888888. A channel of 256 is not clamped but spills into the next place,
// and blue 32768 gives 2^31, which wraps to INT32_MIN.
TEST(ColourCode, ComposesAndWraps)
{
    static const struct {
        std::int32_t b, g, r, want;
    } cases[] = {
        {13, 144, 56, 888888}, {255, 255, 255, 16777215}, {256, 0, 0, 16777216},
        {0, 0, -1, -1},        {32768, 0, 0, INT32_MIN},  {0, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourCode(c.b, c.g, c.r), c.want) << c.b << ',' << c.g << ',' << c.r;
}

// Negative codes pin the truncating division. For -256, blue is -256 / 65536 = 0, green is -256 /
// 256 = -1 and red is 0; a shift or mask in SplitColour would give other channels.
TEST(SplitColour, TruncatesTowardZero)
{
    static const struct {
        std::int32_t code;
        ChannelTriple want;
    } cases[] = {
        {888888, {13, 144, 56}}, {16777215, {255, 255, 255}}, {16777216, {256, 0, 0}},
        {-1, {0, 0, -1}},        {-256, {0, -1, 0}},          {0, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitColour(c.code), c.want) << c.code;
}

TEST(ColourCode, ScreenColourRoundTrip)
{
    // 888888 is 0x0D9038 with red in the low byte, so the screen form swaps the outer bytes.
    EXPECT_EQ(CodeToRgb(888888), 0x38900Du);   // red 56, green 144, blue 13
    // The top byte 0xFF is masked away; left in, it would make the code negative.
    EXPECT_EQ(RgbToCode(0xFF38900Du), 888888);
    // -1 has all low 24 bits set and shows as white, so this direction loses information:
    // RgbToCode of white gives 16777215, not -1.
    EXPECT_EQ(CodeToRgb(-1), 0xFFFFFFu);
}

TEST(IntText, Decimal)
{
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-17), "-17");
    // This text does not survive a round trip: FieldInt refuses -2147483648 and gives 0.
    EXPECT_EQ(IntText(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntText(2147483647), "2147483647");
}

TEST(Hex6, UpperCaseAtLeastSixDigits)
{
    // Six is a minimum width, so negatives show all eight digits of their 32-bit pattern.
    static const struct {
        std::int32_t v;
        const char* want;
    } cases[] = {
        {0, "000000"},         {255, "0000FF"},  {888888, "0D9038"}, {16777215, "FFFFFF"},
        {16777216, "1000000"}, {-1, "FFFFFFFF"}, {-256, "FFFFFF00"}, {-6553600, "FF9C0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex6(c.v), c.want) << c.v;
}

TEST(FieldInt, AcceptsOnlyAWholeNumberOrHex)
{
    // A wanted 0 stands both for a typed zero and for refused text. The hexadecimal limit is on
    // the value, not the length: $000000012 has nine digits but is 18, while $100000000 exceeds 32
    // bits. The Swedish words are start texts of the mixer fields, which therefore count as 0
    // until a number is typed.
    static const struct {
        const char* text;
        std::int32_t want;
    } cases[] = {
        {"12", 12},
        {"  12", 12},
        {"12 ", 0},
        {"+7", 7},
        {"-7", -7},
        {"-0", 0},
        {"007", 7},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"$000000012", 18},
        {"$100000000", 0},
        {"$80000000", INT32_MIN},
        {"1.5", 0},
        {"1e3", 0},
        {"0x10", 0},
        {"- 5", 0},
        {"-$5", 0},
        {"$", 0},
        {"", 0},
        {"   ", 0},
        {"\t5", 0},
        {"+", 0},
        {"Delar", 0},
        {"Blå", 0},
        {"Grön", 0},
        {"Röd", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483647", -2147483647},
        {"-2147483648", 0},
        {"0000000000002147483647", 2147483647},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldInt(c.text), c.want) << '"' << c.text << '"';
}

TEST(RoundHalfEven, NearestWithTiesToEven)
{
    // Ties go to the even neighbour: 100 / 8 = 12.5 gives 12, but 300 / 8 = 37.5 gives 38.
    static const struct {
        std::int32_t a, b, want;
    } cases[] = {
        {255, 2, 128},
        {1, 2, 0},
        {3, 2, 2},
        {5, 2, 2},
        {-1, 2, 0},
        {-3, 2, -2},
        {100, 8, 12},
        {300, 8, 38},
        {8, 3, 3},
        {-8, 3, -3},
        {7, 1, 7},
        {-5, 2, -2},
        {INT32_MIN, 1, INT32_MIN},
        {INT32_MIN, 2, -1073741824},
        {INT32_MAX, 2, 1073741824},
        {INT32_MAX, INT32_MAX, 1},
        {INT32_MIN, INT32_MAX, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.a, c.b), c.want) << c.a << '/' << c.b;
}

TEST(ChannelDisplay, RatioOnlyForPositiveRed)
{
    const ChannelTexts t = ChannelDisplay(200, 10, 150);
    EXPECT_EQ(t.blue, "200");
    EXPECT_EQ(t.green, "10");
    EXPECT_EQ(t.red, "150");
    EXPECT_EQ(t.sum, "360");
    // 200 * 100 / 150 = 133.33, rounded to 133.
    EXPECT_EQ(t.ratio, "133");

    const ChannelTexts minusOne = ChannelDisplay(0, 0, -1);   // the code -1 split
    EXPECT_EQ(minusOne.sum, "-1");
    EXPECT_FALSE(minusOne.ratio.has_value());
    // Red 0 must give no ratio, since Ratio would divide by it.
    EXPECT_FALSE(ChannelDisplay(5, 5, 0).ratio.has_value());

    // blue * 100 wraps above 21474836, so the ratio turns negative.
    EXPECT_EQ(ChannelDisplay(21474837, 0, 1).ratio, "-2147483596");
    EXPECT_EQ(ChannelDisplay(INT32_MAX, 1, 0).sum, IntText(INT32_MIN));
}

TEST(Fixed1, TwoSignificantDigitsOneDecimal)
{
    // For 0.95 one digit is kept; the following 5 carries out of the 9, leaving "1" with the
    // exponent raised, hence "1,0". In the same way 99.5 crosses into exponent form. -0.04 keeps
    // its sign because it passes the 0.01 threshold, while -0.004 returns the unsigned zero early.
    static const struct {
        long double x;
        const char* want;
    } cases[] = {
        {0.0L, "0,0"},      {0.004L, "0,0"},     {-0.004L, "0,0"},  {0.04L, "0,0"},  {-0.04L, "-0,0"},
        {0.05L, "0,1"},     {0.5L, "0,5"},       {0.95L, "1,0"},    {1.05L, "1,1"},  {6.45L, "6,5"},
        {6.54L, "6,5"},     {-6.54L, "-6,5"},    {6.55L, "6,6"},    {9.96L, "10,0"}, {10.5L, "11,0"},
        {12.34L, "12,0"},   {44.4L, "44,0"},     {99.4L, "99,0"},   {99.5L, "1E2"},  {99.96L, "1E2"},
        {123.4L, "1,2E2"},  {-123.4L, "-1,2E2"}, {150.0L, "1,5E2"}, {995.0L, "1E3"}, {14.7L, "15,0"},
        {0.009999L, "0,0"}, {0.01L, "0,0"},      {-0.05L, "-0,1"},  {1e6L, "1E6"},   {1.25e10L, "1,3E10"},
        {6.5L, "6,5"},      {-3.0L, "-3,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fixed1(c.x, ","), c.want) << static_cast<double>(c.x);
}

TEST(Fixed1, UsesTheGivenSeparator)
{
    // The three calls cover the separate places that insert the separator: the plain form, the
    // exponent form and the early zero.
    EXPECT_EQ(Fixed1(6.54L, "."), "6.5");
    EXPECT_EQ(Fixed1(123.4L, "."), "1.2E2");
    EXPECT_EQ(Fixed1(0.0L, "."), "0.0");
}

TEST(Fixed1, HalfHeldJustBelowRoundsDown)
{
    // 6.45 held a few units in the 14th digit below the tie (a 40-bit real).
    EXPECT_EQ(Fixed1(6.4499999999971L, ","), "6,4");
    // The third digit is 4, so "30" is kept; its trailing zero is dropped and then padded back as
    // the decimal.
    EXPECT_EQ(Fixed1(3.0499999999993L, ","), "3,0");
}
