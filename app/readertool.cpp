#include "app/readertool.h"

#include <QFileInfo>
#include <QLineEdit>

#include "app/clientarea.h"
#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "app/picturedialog.h"
#include "loader/pictureloader.h"

ReaderTool::ReaderTool(FormControls& controls, const QString& pictureName)
    : controls_(controls), pictureFileName_(Cut250(pictureName))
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

void ReaderTool::Image1MouseMove(int x, int y)
{
    const QPoint topLeft = controls_.Image1().rect.topLeft() - controls_.Client()->ScrollOffset();
    mouse_ = {x + topLeft.x(), y + topLeft.y()};
}

void ReaderTool::Image1Click()
{
    cursor_ = mouse_;
    lastPixel_ = controls_.Pixel(cursor_.x, cursor_.y);
    ShowReading();
    MarkerStep();
    controls_.Edit(kKeyField)->setFocus();
}

void ReaderTool::Button2Click()
{
    controls_.SetFieldText(8, controls_.Edit(40)->text());
    controls_.SetFieldText(12, controls_.Edit(41)->text());
    controls_.SetFieldText(16, controls_.Edit(42)->text());
    controls_.Edit(kKeyField)->setFocus();
}

void ReaderTool::Button3Click()
{
    controls_.SetFieldText(7, controls_.Edit(40)->text());
    controls_.SetFieldText(11, controls_.Edit(41)->text());
    controls_.SetFieldText(15, controls_.Edit(42)->text());
    controls_.Edit(kKeyField)->setFocus();
}
