// reader/reader.h — the colour reader without a window: the keyboard
// cursor, where the pointer last stood over the picture area, the last reading
// and the last marker dot, and the click and key steps that change them. It
// reads and writes pixels through a PixelPlane: the window surface in the
// program, a plain grid in its tests. No Qt here.
#pragma once

#include <cstdint>

#include <optional>
#include <string>

#include "colour/colourcode.h"
#include "reader/keystep.h"
#include "view/toolview.h"

// The marker dot is black for a reading whose blue + green + red (wrapped) is
// above this, white up to it.
inline constexpr std::int32_t kMarkerThreshold = 400;

// The marker dot for a reading: black when blue + green + red (wrapped) is
// above kMarkerThreshold, white otherwise.
std::int32_t MarkerColour(std::int32_t blue, std::int32_t green, std::int32_t red);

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
    // Returns U's or D's series for an estimate key.
    std::optional<EstimateSeries> KeyStep(char32_t key);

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

class ReaderPresenter {
public:
    // `pictureName` names the picture that Start shows (the program's
    // argument; kept as KeptFileName keeps it).
    ReaderPresenter(ToolView& view, const std::string& pictureName);

    // The window's first activation: the cursor to its start, and the
    // picture's name to bild.bmp unless one was given.
    void Activate();
    // Start shows the named picture when a file of that name is there and is
    // no folder; an unusable one throws FileError.
    void LoadStartPicture();
    // "Hämta" > "Bild", once started: the picture area shows, then the
    // picture dialog asks; Cancel changes nothing more, a chosen picture is
    // loaded (an unusable one shows the error box and leaves the old one) and
    // the key field takes the focus.
    void Bild1Click();
    // One key of the key field: the step, then its reading in the fields.
    // Returns U's or D's series for an estimate key.
    std::optional<EstimateSeries> Edit45KeyPress(char32_t key);
    // The pointer over Image1, at a client pixel: where a click reads.
    void PointerOverImage1(std::int32_t x, std::int32_t y) { model_.PointerMove({x, y}); }
    // A click on Image1: reads there, shows it, and the key field takes the focus.
    void Image1Click();

    const ReaderModel& Model() const { return model_; }
    ReaderModel& Model() { return model_; }
    const std::string& PictureFileName() const { return pictureFileName_; }

private:
    void ShowReading();
    void LoadIntoImage1();

    ToolView& view_;
    ReaderModel model_;
    std::string pictureFileName_;   // UTF-8, as KeptFileName keeps it
};
