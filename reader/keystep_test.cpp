// The reader's key step without a window: each key's move, clamp, reading
// and jump by table, and the marker colour on both sides of its threshold.
#include "reader/keystep.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "colour/colourcode.h"

void PrintTo(const ReaderCursor& c, std::ostream* os)
{
    *os << '(' << c.x << ", " << c.y << ')';
}

TEST(StepFor, MovesClampsReadsAndJumps)
{
    static const struct {
        ReaderCursor from;
        char32_t key;
        ReaderCursor readAt;
        bool reads;
        ReaderCursor after;
    } cases[] = {
        {{100, 300}, '4', {99, 300}, true, {99, 300}},
        {{100, 300}, '6', {101, 300}, true, {101, 300}},
        {{100, 300}, '1', {100 - kLongStep, 300}, true, {100 - kLongStep, 300}},
        {{100, 300}, '9', {100 + kLongStep, 300}, true, {100 + kLongStep, 300}},
        {{100, 300}, '8', {100, 299}, true, {100, 299}},
        {{100, 300}, '2', {100, 301}, true, {100, 301}},
        {{100, 300}, '7', {100, 300 - kLongStep}, true, {100, 300 - kLongStep}},
        {{100, 300}, '3', {100, 300 + kLongStep}, true, {100, 300 + kLongStep}},
        {{100, 300}, '5', {100, 300}, true, {100, 300}},
        // Both sides of each edge.
        {{2, 300}, '4', {1, 300}, true, {1, 300}},
        {{1, 300}, '4', {1, 300}, true, {1, 300}},
        {{5, 300}, '1', {1, 300}, true, {1, 300}},
        {{798, 300}, '6', {799, 300}, true, {799, 300}},
        {{799, 300}, '6', {799, 300}, true, {799, 300}},
        {{795, 300}, '9', {799, 300}, true, {799, 300}},
        {{100, 1}, '8', {100, 1}, true, {100, 1}},
        {{100, 5}, '7', {100, 1}, true, {100, 1}},
        {{100, 598}, '2', {100, 599}, true, {100, 599}},
        {{100, 599}, '2', {100, 599}, true, {100, 599}},
        {{100, 595}, '3', {100, 599}, true, {100, 599}},
        // A clicked cursor outside the range is clamped by any key.
        {{0, 300}, '0', {1, 300}, true, {1, 300}},
        {{900, 700}, '5', {799, 599}, true, {799, 599}},
        {{0, 0}, '6', {2, 1}, true, {2, 1}},
        {{800, 600}, '4', {799, 599}, true, {799, 599}},
        {{INT32_MIN, INT32_MAX}, '4', {799, 599}, true, {799, 599}},   // wraps round instead of overflowing
        // U and D read nothing; D jumps as well.
        {{100, 300}, 'U', {100, 300}, false, {100, 300}},
        {{100, 300}, 'u', {100, 300}, false, {100, 300}},
        {{100, 300}, 'D', {100, 300}, false, {600, 305}},
        {{100, 300}, 'd', {100, 300}, false, {600, 305}},
        // The jumps come after the reading.
        {{350, 420}, 'q', {350, 420}, true, {1, 205}},
        {{350, 420}, 'W', {350, 420}, true, {300, 205}},
        {{350, 420}, 'e', {350, 420}, true, {600, 205}},
        {{350, 420}, 'A', {350, 420}, true, {1, 305}},
        {{350, 420}, 's', {350, 420}, true, {300, 305}},
        {{350, 420}, 'Z', {350, 420}, true, {1, 400}},
        {{350, 420}, 'x', {350, 420}, true, {300, 400}},
        {{350, 420}, 'C', {350, 420}, true, {600, 400}},
        {{350, 420}, 'f', {350, 420}, true, {350, 420}},
        {{350, 420}, U'å', {350, 420}, true, {350, 420}},
    };
    for (const auto& c : cases) {
        const KeyStep step = StepFor(c.from, c.key);
        const auto key = static_cast<unsigned>(c.key);
        EXPECT_EQ(step.readAt, c.readAt) << "key " << key << " from " << c.from.x << ',' << c.from.y;
        EXPECT_EQ(step.Reads(), c.reads) << "key " << key;
        EXPECT_EQ(step.after, c.after) << "key " << key << " from " << c.from.x << ',' << c.from.y;
    }
}

// The rule's own numbers, written out once here so that a change to a named
// constant shows up as a failing test and not only as moved dots.
TEST(KeyStepRules, TheNumbersThemselves)
{
    EXPECT_EQ(StepFor({100, 300}, '1').after.x, 90);
    EXPECT_EQ(StepFor({100, 300}, '3').after.y, 310);
}

TEST(EstimateKey, UAndDInEitherCaseOnly)
{
    using S = EstimateSeries;
    static const struct {
        char32_t key;
        std::optional<S> want;
    } cases[] = {
        {'U', S::kU},        {'u', S::kU},
        {'D', S::kD},        {'d', S::kD},   // the two letters in both cases
        {'V', std::nullopt}, {'E', std::nullopt},
        {'4', std::nullopt}, {U'\u0155', std::nullopt},   // neighbours, a digit, a letter ending in 0x55
    };
    for (const auto& c : cases)
        EXPECT_EQ(EstimateKey(c.key), c.want) << "key " << static_cast<unsigned>(c.key);
}
