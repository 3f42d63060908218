// reader/readermodel.h — the colour reader without a window: the keyboard
// cursor, where the pointer last stood over the picture area, the last reading
// and the last marker dot, and the click and key steps that change them. It
// reads and writes pixels through a PixelPlane: the window surface in the
// program, a plain grid in its tests. No Qt here.
#pragma once

#include <cstdint>

#include "colour/colourcode.h"
#include "reader/keystep.h"

// What the reader reads from and draws its marker dots on, in client
// coordinates. A point that is no part of the surface reads as -1, and a dot
// written there shows nothing.
class PixelPlane {
public:
    virtual std::int32_t Pixel(std::int32_t x, std::int32_t y) const = 0;
    virtual void SetPixel(std::int32_t x, std::int32_t y, std::int32_t code) = 0;

protected:
    ~PixelPlane() = default;
};

class ReaderModel {
public:
    explicit ReaderModel(PixelPlane& plane) : plane_(plane) { }

    // The window's first activation puts the cursor at its start.
    void Activate() { cursor_ = kCursorStart; }
    // The pointer over the picture area, at a client point (MouseX, MouseY).
    void PointerMove(ReaderCursor client) { mouse_ = client; }
    // A click on the picture area: the cursor goes to the pointer, with no
    // limits, reads there and leaves the marker dot there.
    void Click();
    // One key of the key-capture field, the estimate aside: move and clamp,
    // read (not for U and D, which keep the last reading), jump, marker dot.
    void KeyStep(char32_t key);

    ReaderCursor Cursor() const { return cursor_; }
    void SetCursor(ReaderCursor cursor) { cursor_ = cursor; }
    // The last pixel read and its split into blue, green and red.
    std::int32_t LastPixel() const { return lastPixel_; }
    void SetLastPixel(std::int32_t code);
    ChannelTriple Reading() const { return reading_; }
    // The colour of the last marker dot.
    std::int32_t Marker() const { return marker_; }

private:
    void Read();
    void Mark();

    PixelPlane& plane_;
    ReaderCursor cursor_;
    ReaderCursor mouse_;
    std::int32_t lastPixel_ = 0;
    ChannelTriple reading_;
    std::int32_t marker_ = 0;
};
