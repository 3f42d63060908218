// The reader's model without a window: what each click and key reads, where
// the cursor goes and where its marker dot lands, step by step on a plain grid.
#include "reader/reader.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "colour/colourcode.h"

// GoogleTest finds PrintTo through the argument's own namespace, so it stands outside the unnamed
// one below. A failed comparison then prints a cursor as (50, 300).
void PrintTo(const ReaderCursor& c, std::ostream* os)
{
    *os << '(' << c.x << ", " << c.y << ')';
}

// Prints in the order blue, green, red, the same order in which the tables below write a triple.
void PrintTo(const ChannelTriple& t, std::ostream* os)
{
    *os << t.blue << ' ' << t.green << ' ' << t.red;
}

namespace {

// A grid of one colour with a few pixels of others, and a control over
// (120, 168)..(160, 191) that is no part of it; the dots written are logged.
class Grid final : public PixelPlane {
public:
    // Blue is the high part and red the low one, so untouched ground splits into 100, 150, 200.
    static constexpr std::int32_t kGround = 100 * 65536 + 150 * 256 + 200;   // sum 450: black dots
    // Keyed by x, then y; a point without an entry is ground. SetPixel adds the marker dots here,
    // so a later read at the same point sees the dot and no longer the original colour.
    std::map<std::pair<int, int>, std::int32_t> pixels = {
        {{10, 300}, ColourCode(100, 100, 200)},   // sum 400: a white dot
        {{11, 300}, ColourCode(100, 101, 200)},   // sum 401: a black dot
        {{50, 300}, ColourCode(10, 20, 30)},    {{350, 420}, ColourCode(0, 0, 90)},
        {{900, 300}, ColourCode(1, 2, 3)},      {{799, 300}, ColourCode(4, 5, 6)},
    };
    // One entry for each SetPixel call, such as "50,300 white", in call order.
    std::vector<std::string> dots;

    // The upper bounds are exclusive, so the hole covers x 120 to 160 and y 168 to 191. There is
    // no limit to the right or below, which lets a click at x 900 read a real pixel.
    static bool Outside(std::int32_t x, std::int32_t y)
    {
        return x < 0 || y < 0 || (x >= 120 && x < 161 && y >= 168 && y < 192);
    }
    std::int32_t Pixel(std::int32_t x, std::int32_t y) const override
    {
        if (Outside(x, y))
            return -1;
        const auto it = pixels.find({x, y});
        return it == pixels.end() ? kGround : it->second;
    }
    void SetPixel(std::int32_t x, std::int32_t y, std::int32_t code) override
    {
        // Logged before the check for the hole: a dot under the control still counts as drawn,
        // while the grid goes on reading -1 there. Any code other than white is logged as black.
        dots.push_back(std::to_string(x) + "," + std::to_string(y) + (code == kWhiteCode ? " white" : " black"));
        if (!Outside(x, y))
            pixels[{x, y}] = code;
    }
};

// Move and Cursor use a step's point, Key uses its key, and the other two need neither.
enum Op { Activate, Move, Click, Key, Cursor };

// One action and the full state expected after it. Rows fill the members by position: action,
// point, key, then cursor, reading and dot.
struct Step {
    Op op;
    ReaderCursor at = {};   // Move's point, Cursor's setting
    char32_t key = 0;
    // After the step: the cursor, the reading shown and the dot drawn.
    ReaderCursor cursor;
    // An empty {} stands for the reading of a model that has read nothing yet, all zeros.
    ChannelTriple reading;
    // Empty when the step must draw no dot at all.
    std::string dot;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
};

// The steps of a case share one grid and one model, so earlier dots influence later readings. In
// the first case the click at (50, 300) reads 10 + 20 + 30 = 60 and leaves a white dot; the second
// click there reads that dot, 3 * 255 = 765, and leaves a black one.
TEST(ReaderModel, WhatEachClickAndKeyReadsAndMarks)
{
    // The last of these is how -1, the code read under a control, splits into channels. Its sum is
    // -1, which is below the threshold, so the dot is white.
    const ChannelTriple ground{100, 150, 200}, white{255, 255, 255}, black{0, 0, 0}, none{0, 0, -1};
    // The x key shows the order within a step: it first reads the black dot at (50, 300), then
    // jumps to (300, 400) and marks that point white, because the reading was 0. The d key skips
    // the read, so its dot at (600, 305) takes the colour of the reading before it.
    const Case cases[] = {
        {"a click reads and marks where the pointer last moved, however long ago",
         {{Activate, {}, 0, {1, 205}, {}, ""},
          {Move, {50, 300}, 0, {1, 205}, {}, ""},
          {Click, {}, 0, {50, 300}, {10, 20, 30}, "50,300 white"},
          {Key, {}, '6', {51, 300}, ground, "51,300 black"},
          {Click, {}, 0, {50, 300}, white, "50,300 black"}}},
        {"a move without a click changes neither the cursor nor the reading",
         {{Activate, {}, 0, {1, 205}, {}, ""},
          {Move, {50, 300}, 0, {1, 205}, {}, ""},
          {Key, {}, '5', {1, 205}, ground, "1,205 black"}}},
        {"a click at x 0 or past 799 is not limited; the next key clamps first",
         {{Move, {0, 300}, 0, {}, {}, ""},
          {Click, {}, 0, {0, 300}, ground, "0,300 black"},
          {Key, {}, '0', {1, 300}, ground, "1,300 black"},
          {Move, {900, 300}, 0, {1, 300}, ground, ""},
          {Click, {}, 0, {900, 300}, {1, 2, 3}, "900,300 white"},
          {Key, {}, '5', {799, 300}, {4, 5, 6}, "799,300 white"}}},
        {"a sum of exactly 400 gives a white dot, 401 a black one",
         {{Cursor, {9, 300}, 0, {9, 300}, {}, ""},
          {Key, {}, '6', {10, 300}, {100, 100, 200}, "10,300 white"},
          {Key, {}, '6', {11, 300}, {100, 101, 200}, "11,300 black"}}},
        {"a key that does not move reads its own dot and overdraws it",
         {{Cursor, {50, 300}, 0, {50, 300}, {}, ""},
          {Key, {}, '5', {50, 300}, {10, 20, 30}, "50,300 white"},
          {Key, {}, '5', {50, 300}, white, "50,300 black"},
          {Key, {}, 'x', {300, 400}, black, "300,400 white"}}},
        {"U first reads nothing: the initial reading, a white dot at the start",
         {{Activate, {}, 0, {1, 205}, {}, ""}, {Key, {}, 'U', {1, 205}, {0, 0, 0}, "1,205 white"}}},
        {"q reads where it stands, jumps to the start and marks it in the colour of that reading",
         {{Cursor, {350, 420}, 0, {350, 420}, {}, ""}, {Key, {}, 'q', {1, 205}, {0, 0, 90}, "1,205 white"}}},
        {"d shows the last reading again, jumps and marks without reading at the jump point",
         {{Cursor, {50, 300}, 0, {50, 300}, {}, ""},
          {Key, {}, '5', {50, 300}, {10, 20, 30}, "50,300 white"},
          {Key, {}, 'd', {600, 305}, {10, 20, 30}, "600,305 white"},
          {Key, {}, '5', {600, 305}, white, "600,305 black"}}},
        {"under a control a key and a click read -1, and their white dot shows nothing",
         {{Cursor, {130, 180}, 0, {130, 180}, {}, ""},
          {Key, {}, '5', {130, 180}, none, "130,180 white"},
          {Move, {121, 170}, 0, {130, 180}, none, ""},
          {Click, {}, 0, {121, 170}, none, "121,170 white"},
          {Key, {}, '2', {121, 171}, none, "121,171 white"}}},
    };
    for (const Case& c : cases) {
        Grid grid;
        ReaderModel reader(grid);
        int n = 0;
        for (const Step& step : c.steps) {
            ++n;
            // Emptied before each step, so the log compared below holds the dots of this step
            // alone.
            grid.dots.clear();
            switch (step.op) {
            case Activate: reader.Activate(); break;
            case Move: reader.PointerMove(step.at); break;
            case Click: reader.Click(); break;
            case Key: reader.KeyStep(step.key); break;
            // Sets the cursor directly, without clamping, reading or marking, to give a case its
            // starting point.
            case Cursor: reader.SetCursor(step.at); break;
            }
            const std::string where = std::string(c.what) + ", step " + std::to_string(n);
            EXPECT_EQ(reader.Cursor(), step.cursor) << where;
            EXPECT_EQ(reader.Reading(), step.reading) << where;
            // Compares the whole log, so a second dot fails the step just as a missing one does.
            EXPECT_EQ(grid.dots, step.dot.empty() ? std::vector<std::string>{} : std::vector<std::string>{step.dot})
                << where;
        }
    }
}

// The cursor stays within x 1 to 799 and y 1 to 599 after these keys. In the rows 4 and 1 go left,
// 6 and 9 right, 8 and 7 up, 2 and 3 down, the second of each pair by more than one pixel: 9 at x
// 795 would pass the edge and stops at 799. The keys 0 and 5 do not move, yet still pull back a
// cursor that a click left outside.
TEST(ReaderModel, KeysClampTheCursorAndReadWhereItStops)
{
    static const struct {
        const char* what;
        ReaderCursor from;
        char32_t key;
        ReaderCursor want;
    } cases[] = {
        {"4 at 1", {1, 300}, '4', {1, 300}},
        {"1 at 5", {5, 300}, '1', {1, 300}},
        {"6 at 799", {799, 300}, '6', {799, 300}},
        {"9 at 795", {795, 300}, '9', {799, 300}},
        {"8 at 1", {100, 1}, '8', {100, 1}},
        {"7 at 5", {100, 5}, '7', {100, 1}},
        {"2 at 599", {100, 599}, '2', {100, 599}},
        {"3 at 595", {100, 595}, '3', {100, 599}},
        {"0 from a click at 0", {0, 300}, '0', {1, 300}},
        {"5 from a click at 900", {900, 300}, '5', {799, 300}},
    };
    for (const auto& c : cases) {
        Grid grid;
        // Only the clamped target has this colour, so finding it in LastPixel proves that the read
        // came after the clamping.
        grid.pixels[{c.want.x, c.want.y}] = ColourCode(7, 8, 9);
        ReaderModel reader(grid);
        reader.SetCursor(c.from);
        reader.KeyStep(c.key);
        EXPECT_EQ(reader.Cursor(), c.want) << c.what;
        EXPECT_EQ(reader.LastPixel(), ColourCode(7, 8, 9)) << c.what;
    }
}

TEST(ReaderModel, TheReadingIsTheLastPixelSplit)
{
    Grid grid;
    ReaderModel reader(grid);
    // This point is in the grid's hole, so the key reads -1.
    reader.SetCursor({130, 180});
    reader.KeyStep('5');
    EXPECT_EQ(reader.LastPixel(), -1);
    EXPECT_EQ(reader.Marker(), kWhiteCode);
    // Setting the code alone must refresh the split as well, with no read from the grid.
    reader.SetLastPixel(ColourCode(1, 2, 3));
    EXPECT_EQ(reader.Reading(), (ChannelTriple{1, 2, 3}));
    // One pixel below the 10, 20, 30 entry; the key 8 moves up onto it, and the sum of 60 gives a
    // white dot.
    reader.SetCursor({50, 301});
    reader.KeyStep('8');
    EXPECT_EQ(reader.LastPixel(), ColourCode(10, 20, 30));
    EXPECT_EQ(reader.Marker(), kWhiteCode);
    reader.KeyStep('U');   // reads nothing, not even its own dot
    EXPECT_EQ(reader.LastPixel(), ColourCode(10, 20, 30));
    EXPECT_EQ(reader.Marker(), kWhiteCode);
}

}   // namespace

namespace {

// The channels are derived from the threshold, 133 and 400 - 2 * 133 = 134, so these rows follow
// it if it changes.
TEST(MarkerColour, BlackAboveTheThresholdWhiteUpToIt)
{
    // Channels that add up to the threshold exactly.
    constexpr std::int32_t third = kMarkerThreshold / 3, rest = kMarkerThreshold - 2 * third;
    // In the last row INT32_MAX + 1 wraps to the lowest 32-bit value, which is not above the
    // threshold, so the dot is white.
    static const struct {
        std::int32_t blue, green, red, want;
    } cases[] = {
        {rest, third, third, kWhiteCode},       // exactly the threshold
        {rest + 1, third, third, kBlackCode},   // one above
        {0, 0, 0, kWhiteCode},
        {0, 0, -1, kWhiteCode},   // a reading under a control
        {255, 255, 255, kBlackCode},
        {INT32_MAX, 1, 0, kWhiteCode},   // the sum wraps below zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkerColour(c.blue, c.green, c.red), c.want) << c.blue << ' ' << c.green << ' ' << c.red;
}

// The dot's own numbers, written out once here so that a change to the
// named threshold shows up as a failing test and not only as other dots.
TEST(MarkerColour, TheNumbersThemselves)
{
    EXPECT_EQ(MarkerColour(134, 133, 133), kWhiteCode);   // 400
    EXPECT_EQ(MarkerColour(134, 134, 133), kBlackCode);   // 401
}

}   // namespace
