/*
 * Connects the reader's model with the window's controls: key and mouse events go to the model,
 * which reads and marks pixels through Surface, and the resulting reading is then written to the
 * fields. It also loads pictures into Image1, keeping the file name between dialogs, and hands the
 * shown reading to the mixer. The model has to take its step before ShowReading runs, and a click
 * relies on the pointer position passed on earlier.
 */
#include "app/readertool.h"

#include <QFileInfo>

#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "app/mixertool.h"
#include "app/picturedialog.h"
#include "loader/pictureloader.h"

ReaderTool::ReaderTool(FormControls& controls, MixerTool& mixer, const QString& pictureName)
    : controls_(controls), mixer_(mixer), pictureFileName_(Cut250(pictureName)), surface_(controls), model_(surface_)
{ }

std::int32_t ReaderTool::Surface::Pixel(std::int32_t x, std::int32_t y) const
{
    return controls_.Pixel(x, y);
}

void ReaderTool::Surface::SetPixel(std::int32_t x, std::int32_t y, std::int32_t code)
{
    controls_.SetPixel(x, y, code);
}

// The default name is filled in only where none was given, so a name passed to the constructor
// wins.
void ReaderTool::Activate()
{
    model_.Activate();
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

// A missing file or a directory is passed over without an error. Image1 is shown only after the
// load has succeeded, and an exception from it goes on to the caller.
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
    // Stored before the load, so a file that fails to load is still the name offered next time.
    pictureFileName_ = Cut250(*chosen);
    controls_.Guarded([&] {
        LoadIntoImage1(pictureFileName_);
        controls_.FocusEdit(kKeyField);
    });
}

void ReaderTool::ShowReading()
{
    const ChannelTriple reading = model_.Reading();
    controls_.ShowChannels(kReadingField, reading.blue, reading.green, reading.red);
}

void ReaderTool::Edit45KeyPress(char32_t key)
{
    model_.KeyStep(key);
    ShowReading();
}

void ReaderTool::PointerOverImage1(QPoint client)
{
    model_.PointerMove({client.x(), client.y()});
}

void ReaderTool::Image1Click()
{
    model_.Click();
    ShowReading();
    controls_.FocusEdit(kKeyField);
}

// Takes the texts from the fields and not the model's numbers, so the mixer gets what the user
// sees.
void ReaderTool::ToMixer(int colour)
{
    // The reading as its fields show it, typed-over texts included.
    mixer_.TakeReading(colour, controls_.FieldText(kReadingField), controls_.FieldText(kReadingField + 1),
                       controls_.FieldText(kReadingField + 2));
    controls_.FocusEdit(kKeyField);
}
