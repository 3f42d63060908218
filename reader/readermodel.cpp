/*
 * Reads pixels and draws marker dots as clicks and keys move the cursor; the last reading decides
 * the colour of the next dot.
 */
#include "reader/readermodel.h"

void ReaderModel::SetLastPixel(std::int32_t code)
{
    lastPixel_ = code;
    reading_ = SplitColour(code);
}

void ReaderModel::Read()
{
    SetLastPixel(plane_.Pixel(cursor_.x, cursor_.y));
}

void ReaderModel::Mark()
{
    marker_ = MarkerColour(reading_.blue, reading_.green, reading_.red);
    plane_.SetPixel(cursor_.x, cursor_.y, marker_);
}

void ReaderModel::Click()
{
    cursor_ = mouse_;
    Read();
    Mark();
}

void ReaderModel::KeyStep(char32_t key)
{
    const ::KeyStep step = StepFor(cursor_, key);
    cursor_ = step.readAt;
    if (step.reads)
        Read();
    // The jump follows the read, so the dot can land away from the pixel that was read.
    cursor_ = step.after;
    Mark();
}
