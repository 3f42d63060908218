/*
 * Works out one key press as plain arithmetic on the cursor: the move and clamp give the point to
 * read, and a lookup of the jump keys gives the point where the cursor ends up.
 */
#include "reader/keystep.h"

#include <optional>

#include "colour/wrap.h"

namespace {

// The keys that jump, and where to.
std::optional<ReaderCursor> JumpPoint(char32_t key)
{
    switch (key) {
    case 'Q':
    case 'q': return kCursorStart;
    case 'W':
    case 'w': return ReaderCursor{300, 205};
    case 'E':
    case 'e': return ReaderCursor{600, 205};
    case 'A':
    case 'a': return ReaderCursor{1, 305};
    case 'S':
    case 's': return ReaderCursor{300, 305};
    case 'D':
    case 'd': return ReaderCursor{600, 305};
    case 'Z':
    case 'z': return ReaderCursor{1, 400};
    case 'X':
    case 'x': return ReaderCursor{300, 400};
    case 'C':
    case 'c': return ReaderCursor{600, 400};
    default: return std::nullopt;
    }
}

}   // namespace

KeyStep StepFor(ReaderCursor cursor, char32_t key)
{
    std::int32_t x = cursor.x, y = cursor.y;
    // At INT32_MIN this wraps to INT32_MAX, which the upper clamp then brings to 799.
    if (key == '4')
        x = WrapSub(x, 1);
    if (key == '1')
        x = WrapSub(x, kLongStep);
    // The lower clamp comes before the rightward moves, so key 6 from x = 0 goes to 1 and then 2.
    if (x < kCursorMinX)
        x = kCursorMinX;
    if (key == '6')
        x = WrapAdd(x, 1);
    if (key == '9')
        x = WrapAdd(x, kLongStep);
    if (x > kCursorMaxX)
        x = kCursorMaxX;

    if (key == '8')
        y = WrapSub(y, 1);
    if (key == '7')
        y = WrapSub(y, kLongStep);
    if (y < kCursorMinY)
        y = kCursorMinY;
    if (key == '2')
        y = WrapAdd(y, 1);
    if (key == '3')
        y = WrapAdd(y, kLongStep);
    if (y > kCursorMaxY)
        y = kCursorMaxY;

    KeyStep step;
    step.readAt = {x, y};
    step.estimate = EstimateKey(key);
    // A key without a jump leaves the cursor at the reading point; D has both an estimate and a
    // jump.
    step.after = JumpPoint(key).value_or(step.readAt);
    return step;
}
