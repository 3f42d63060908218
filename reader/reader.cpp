/*
 * Turns mouse clicks and key presses into pixel readings, marker dots and reading fields.
 * ReaderPresenter hands each event to ReaderModel, which reads and marks through the same view,
 * and then copies the model's reading to the fields. The model keeps the cursor, the last reading
 * and the marker colour between events, so a dot takes its colour from the latest reading and not
 * from the pixel it covers.
 */
#include "reader/reader.h"

#include "base/fileerror.h"
#include "base/osfile.h"
#include "colour/numbertext.h"
#include "view/controls.h"
#include "view/filenames.h"

std::int32_t MarkerColour(std::int32_t blue, std::int32_t green, std::int32_t red)
{
    // A sum of exactly the threshold still gets a white dot.
    return ChannelSum(blue, green, red) > kMarkerThreshold ? kBlackCode : kWhiteCode;
}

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
    // The read has to come before the mark, which overwrites the very pixel being read.
    Read();
    Mark();
}

std::optional<EstimateSeries> ReaderModel::KeyStep(char32_t key)
{
    // The :: picks the struct, since the plain name means this method here. For q at (350, 420)
    // the read happens there and the dot lands on (1, 205).
    const ::KeyStep step = StepFor(cursor_, key);
    cursor_ = step.readAt;
    if (step.Reads())
        Read();
    cursor_ = step.after;
    Mark();
    return step.estimate;
}

ReaderPresenter::ReaderPresenter(ToolView& view, const std::string& pictureName)
    : view_(view), model_(view), pictureFileName_(KeptFileName(pictureName))
{ }

void ReaderPresenter::Activate()
{
    model_.Activate();
    if (pictureFileName_.empty())
        pictureFileName_ = "bild.bmp";
}

void ReaderPresenter::LoadIntoImage1()
{
    // A failed load throws before anything changes: the old picture stays.
    view_.ShowPicture(pictureFileName_);
}

void ReaderPresenter::LoadStartPicture()
{
    if (os::IsThereAndNoFolder(pictureFileName_)) {
        LoadIntoImage1();
        // Reached only after a successful load, so an unusable picture leaves the area's
        // visibility alone.
        view_.SetItemVisible(kImage1Item, true);
    }
}

void ReaderPresenter::Bild1Click()
{
    view_.SetItemVisible(kImage1Item, true);
    const std::optional<std::string> chosen = view_.AskPictureFile(pictureFileName_);
    if (!chosen)
        return;
    // Replaced before the load, so after a failed one the next dialog starts from the refused
    // name.
    pictureFileName_ = KeptFileName(*chosen);
    try {
        LoadIntoImage1();
        view_.Focus(Field(kKeyField));
    } catch (const FileError& e) {
        view_.ShowError(e.what());
    }
}

void ReaderPresenter::ShowReading()
{
    const ChannelTriple r = model_.Reading();
    view_.SetFieldTexts(kReadingField, ChannelDisplay(r.blue, r.green, r.red).InFieldOrder());
}

std::optional<EstimateSeries> ReaderPresenter::Edit45KeyPress(char32_t key)
{
    const std::optional<EstimateSeries> estimate = model_.KeyStep(key);
    ShowReading();
    return estimate;
}

void ReaderPresenter::Image1Click()
{
    model_.Click();
    ShowReading();
    view_.Focus(Field(kKeyField));
}
