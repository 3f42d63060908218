// reader/keystep.h — one key of the colour reader's keyboard cursor, worked out
// without a window: where the cursor moves, whether the key reads the pixel
// there, and where it jumps to afterwards. The
// reader (reader.h) reads and draws in between. No Qt here.
//
// A step runs in this order: move and clamp, read (unless U or D), show the
// reading, jump, draw the dot at the cursor, estimate.
#pragma once

#include <cstdint>
#include <optional>

#include "view/estimatekeys.h"

struct ReaderCursor {
    std::int32_t x = 0, y = 0;
    bool operator==(const ReaderCursor&) const = default;
};

// Where the window's first activation puts the cursor, and where Q jumps back
// to: three pixels above the picture area, on the window's background.
inline constexpr ReaderCursor kCursorStart{1, 205};

// The cursor stays within 1..799 across and 1..599 down.
inline constexpr std::int32_t kCursorMinX = 1, kCursorMaxX = 799;
inline constexpr std::int32_t kCursorMinY = 1, kCursorMaxY = 599;

// How far the keypad keys move the cursor: 4, 6, 8 and 2 one pixel; 1, 9, 7
// and 3 this many.
inline constexpr std::int32_t kLongStep = 10;

struct KeyStep {
    ReaderCursor readAt;   // the cursor after the move and the clamp
    // U's or D's series for an estimate key, which reads nothing and shows
    // the last reading again: decided here, once, for the reader and the
    // estimate alike.
    std::optional<EstimateSeries> estimate;
    ReaderCursor after;   // the cursor after the jump: the dot goes here
    bool Reads() const { return !estimate; }
    bool operator==(const KeyStep&) const = default;
};

// The step of `key` from `cursor`. The keypad keys move it (4 and 6 one pixel,
// 1 and 9 kLongStep pixels across; 8 and 2 one pixel, 7 and 3 kLongStep down), the
// clamp follows each axis' moves, and the letters Q W E / A S D / Z X C jump to
// a 3 x 3 grid of points once the reading is done. A cursor outside the range
// (set by a click) is clamped by any key.
KeyStep StepFor(ReaderCursor cursor, char32_t key);
