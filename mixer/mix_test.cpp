// The four-colour mix without a window: worked examples from the mixer's
// fields to its codes, and every row's code even when no parts are given.
#include <gtest/gtest.h>

#include "colour/numbertext.h"
#include "mixer/mix.h"

namespace {

// Fields start with their headings, which count as 0.
MixFields Headings()
{
    MixFields f;
    f.parts.fill("Delar");
    f.blue.fill("Blå");
    f.green.fill("Grön");
    f.red.fill("Röd");
    return f;
}

// `k` is the colour row, 1 to 4; the texts stand for what is typed in that row.
struct Row {
    int k;
    const char *parts, *blue, *green, *red;
};

// A row that is not listed keeps its headings and so weighs nothing. A listed row replaces all
// four texts, which is why cases repeat a heading to leave a field untyped.
MixFields With(std::initializer_list<Row> rows)
{
    MixFields f = Headings();
    for (const Row& r : rows) {
        const auto i = static_cast<std::size_t>(r.k - 1);
        f.parts[i] = r.parts;
        f.blue[i] = r.blue;
        f.green[i] = r.green;
        f.red[i] = r.red;
    }
    return f;
}

}   // namespace

TEST(Mix, WorkedExamples)
{
    // For blue and red, 255 over 2 parts is 127.5 and rounds to 128, giving 128 * 65536 + 128 =
    // 8388736. The halves 1.5 and 2.5 both give 2, which tells rounding to even from rounding up.
    // In the last case 65536 * 65536 is 2 to the 32nd and wraps to 0, while the total stays 65536.
    static const struct {
        const char* what;
        MixFields fields;
        std::int32_t total, blue, green, red, code;
        // At least six digits: 256 in blue needs seven, and a negative code shows its full 32 bits
        // in eight.
        const char* hex;
    } cases[] = {
        {"nothing typed", Headings(), 1, 0, 0, 0, 0, "000000"},
        {"blue and red", With({{1, "1", "255", "Grön", "Röd"}, {2, "1", "Blå", "Grön", "255"}}), 2, 128, 0, 128,
         8388736, "800080"},
        {"three to one", With({{1, "3", "100", "50", "0"}, {2, "1", "0", "50", "200"}}), 4, 75, 50, 50, 4928050,
         "4B3232"},
        {"white and two blacks",
         With({{1, "1", "255", "255", "255"}, {2, "1", "0", "0", "0"}, {3, "1", "0", "0", "0"}}), 3, 85, 85, 85,
         5592405, "555555"},
        {"one colour", With({{1, "1", "13", "144", "56"}}), 1, 13, 144, 56, 888888, "0D9038"},
        {"parts summing to 0", With({{1, "2", "10", "20", "30"}, {2, "-2", "0", "0", "0"}}), 1, 20, 40, 60, 1321020,
         "14283C"},
        {"negative parts", With({{1, "-1", "100", "Grön", "Röd"}}), 1, -100, 0, 0, -6553600, "FF9C0000"},
        {"1 and 2 give 2", With({{1, "1", "1", "0", "0"}, {2, "1", "2", "0", "0"}}), 2, 2, 0, 0, 131072, "020000"},
        {"2 and 3 give 2", With({{1, "1", "2", "0", "0"}, {2, "1", "3", "0", "0"}}), 2, 2, 0, 0, 131072, "020000"},
        {"trailing blank counts as 0", With({{1, "1", "200 ", "7", "0"}}), 1, 0, 7, 0, 1792, "000700"},
        {"channel above 255", With({{1, "1", "256", "0", "0"}}), 1, 256, 0, 0, 16777216, "1000000"},
        {"products wrap", With({{1, "65536", "65536", "0", "0"}}), 65536, 0, 0, 0, 0, "000000"},
    };
    for (const auto& c : cases) {
        const MixResult m = Mix(c.fields);
        EXPECT_EQ(m.total, c.total) << c.what;
        EXPECT_EQ(m.blue, c.blue) << c.what;
        EXPECT_EQ(m.green, c.green) << c.what;
        EXPECT_EQ(m.red, c.red) << c.what;
        EXPECT_EQ(m.code, c.code) << c.what;
        EXPECT_EQ(Hex6(m.code), c.hex) << c.what;
    }
}

TEST(Mix, EveryRowGetsItsCodeEvenWithoutParts)
{
    // Rows 2 and 4 have no parts and row 3 only headings, so row 1 alone decides the mix: blue is
    // 255 / 1, and the red 255 of row 2 adds nothing.
    const MixResult m = Mix(With({{1, "1", "255", "0", "0"}, {2, "Delar", "0", "0", "255"}, {4, "0", "1", "2", "3"}}));
    EXPECT_EQ(m.codes[0], 16711680);
    EXPECT_EQ(m.codes[1], 255);
    EXPECT_EQ(m.codes[2], 0);
    EXPECT_EQ(m.codes[3], 65536 + 512 + 3);
    EXPECT_EQ(m.blue, 255);
    EXPECT_EQ(m.red, 0);
}
