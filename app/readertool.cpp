#include "app/readertool.h"

#include <QFileInfo>
#include <QLineEdit>

#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "app/mixertool.h"
#include "app/picturedialog.h"
#include "loader/pictureloader.h"

ReaderTool::ReaderTool(FormControls& controls, MixerTool& mixer, const QString& pictureName)
    : controls_(controls), mixer_(mixer), pictureFileName_(Cut250(pictureName))
{ }

void ReaderTool::Activate()
{
    cursor_ = {1, 205};
    if (pictureFileName_.isEmpty())
        pictureFileName_ = QStringLiteral("bild.bmp");
}

void ReaderTool::LoadIntoImage1(const QString& fileName)
{
    // A failed load throws before anything changes: the old picture stays.
    // Image1 shows the picture's top-left corner at its natural size and
    // nothing beyond its own area, so only that much is ever rendered.
    const std::unique_ptr<PictureSource> picture = OpenPicture(fileName.toStdString());
    controls_.SetPicture(picture->Render(PictureView::TopLeft(picture->Size(), controls_.Image1().rect.size())));
}

void ReaderTool::LoadStartPicture()
{
    const QFileInfo file(pictureFileName_);
    if (file.exists() && !file.isDir()) {
        LoadIntoImage1(pictureFileName_);
        controls_.SetImage1Visible(true);
    }
}

void ReaderTool::Bild1Click()
{
    controls_.SetImage1Visible(true);
    const std::optional<QString> chosen = pictureDialogHook ? pictureDialogHook(pictureFileName_)
                                                            : RunPictureDialog(controls_.Window(), pictureFileName_);
    if (!chosen)
        return;
    pictureFileName_ = Cut250(*chosen);
    controls_.Guarded([&] {
        LoadIntoImage1(pictureFileName_);
        controls_.Edit(kKeyField)->setFocus();
    });
}

void ReaderTool::SetLastPixel(std::int32_t code)
{
    lastPixel_ = code;
    reading_ = SplitColour(code);
}

void ReaderTool::ShowReading()
{
    reading_ = SplitColour(lastPixel_);
    controls_.ShowChannels(kReadingField, reading_.blue, reading_.green, reading_.red);
}

void ReaderTool::MarkerStep()
{
    marker_ = MarkerColour(reading_.blue, reading_.green, reading_.red);
    controls_.SetPixel(cursor_.x, cursor_.y, marker_);
}

void ReaderTool::Edit45KeyPress(char32_t key)
{
    const KeyStep step = StepFor(cursor_, key);
    cursor_ = step.readAt;
    if (step.reads)
        lastPixel_ = controls_.Pixel(cursor_.x, cursor_.y);
    ShowReading();
    cursor_ = step.after;
    MarkerStep();
}

void ReaderTool::PointerOverImage1(QPoint client)
{
    mouse_ = {client.x(), client.y()};
}

void ReaderTool::Image1Click()
{
    cursor_ = mouse_;
    lastPixel_ = controls_.Pixel(cursor_.x, cursor_.y);
    ShowReading();
    MarkerStep();
    controls_.Edit(kKeyField)->setFocus();
}

void ReaderTool::ToMixer(int colour)
{
    // The reading as its fields show it, typed-over texts included.
    mixer_.TakeReading(colour, controls_.Edit(kReadingField)->text(), controls_.Edit(kReadingField + 1)->text(),
                       controls_.Edit(kReadingField + 2)->text());
    controls_.Edit(kKeyField)->setFocus();
}
