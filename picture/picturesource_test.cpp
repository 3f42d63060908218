// The pieces under every picture source: which source pixel each view pixel
// shows (ViewSamples), and a span read as a byte source (SpanByteSource).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "picture/picturesource.h"

namespace {

// Two tests check fixed inputs against results worked out by hand. The first runs a table of axis
// lengths and start positions through ViewSamples, including clamping at both ends and products
// too large for 64 bits signed. The second makes four reads into one shared buffer, so their order
// matters: a later check relies on a byte left by the read before it.
TEST(ViewSamples, ThePixelUnderEachViewPixelsCentre)
{
    using V = std::vector<std::int32_t>;
    // One more than INT32_MAX, held in 64 bits; a picture this long still has a last index, 2^31 -
    // 1, that fits the 32-bit results.
    constexpr std::int64_t kBig = std::int64_t{1} << 31;
    const struct {
        const char* what;
        std::int64_t natural, scaled, start, count;
        // Halving 6 to 3 gives (2i + 1) * 6 / 6, so 1, 3, 5.
        V want;
    } cases[] = {
        {"natural size", 5, 5, 0, 5, {0, 1, 2, 3, 4}},
        {"natural size, from 3", 5, 5, 3, 2, {3, 4}},
        {"halved", 6, 3, 0, 3, {1, 3, 5}},
        // (2i + 1) * 5 / 6: 0.83, 2.5, 4.17.
        {"5 into 3", 5, 3, 0, 3, {0, 2, 4}},
        {"doubled", 3, 6, 0, 6, {0, 0, 1, 1, 2, 2}},
        {"one pixel of 7", 7, 1, 0, 1, {3}},
        {"one of 8: the right of the middle two", 8, 1, 0, 1, {4}},
        {"past the end stays on the last pixel", 4, 4, 2, 4, {2, 3, 3, 3}},
        {"left of the start shows the first pixel", 4, 4, -2, 3, {0, 0, 0}},
        {"2^31 - 1 into 2", kBig - 1, 2, 0, 2, {536870911, 1610612735}},
        // (2i + 1) * natural is near 2^63 here, past what a signed 64-bit product holds.
        {"2^31 - 1 drawn 2^31 - 1 long, the last ones", kBig - 1, kBig - 1, kBig - 3, 2, {2147483645, 2147483646}},
        // (2 * (2^31 - 2) + 1) * (2^31 - 1) is past 2^62; / (2 * 2^31) = 2147483645.5.
        {"2^31 - 1 drawn 2^31 long", kBig - 1, kBig, kBig - 2, 2, {2147483645, 2147483646}},
        // (2^32 + 1) * 2^31 is past 2^63; / 2^33 = 2^30 + 0.25.
        {"2^31 drawn 2^32 long, the middle", kBig, 2 * kBig, kBig, 1, {1073741824}},
        {"no pixels", 0, 5, 0, 5, {}},
        {"not drawn", 5, 0, 0, 5, {}},
        {"none asked", 5, 5, 0, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewSamples(c.natural, c.scaled, c.start, c.count), c.want) << c.what;
}

TEST(SpanByteSource, ReadsWhatTheSpanHoldsAndNoMore)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5};
    const SpanByteSource source(bytes);
    EXPECT_EQ(source.Size(), 5u);
    // The filler differs from all the source bytes, so a position left unwritten would show.
    std::vector<std::uint8_t> into(3, 0xEE);
    EXPECT_EQ(source.ReadAt(1, into), 3u);
    EXPECT_EQ(into, (std::vector<std::uint8_t>{2, 3, 4}));
    // Only two bytes remain from offset 3, so the third keeps the 4 of the previous read.
    EXPECT_EQ(source.ReadAt(3, into), 2u);
    EXPECT_EQ(into, (std::vector<std::uint8_t>{4, 5, 4}));
    EXPECT_EQ(source.ReadAt(5, into), 0u);
    // The offset is compared with the size before any arithmetic, so it cannot wrap round.
    EXPECT_EQ(source.ReadAt(UINT64_MAX, into), 0u);
}

}   // namespace
