// app/readertool.h — the colour reader: the picture in Image1, the keyboard
// cursor and its marker dots, clicks on the picture, and the transfers of a
// reading to the mixer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

#include "colour/colourcode.h"
#include "reader/readermodel.h"

class FormControls;
class MixerTool;
class QPoint;

class ReaderTool {
public:
    // `pictureName` names the picture that Start shows (cut to 250 characters);
    // "Till Nr 4" and "Till Nr3" hand the reading to `mixer`.
    ReaderTool(FormControls& controls, MixerTool& mixer, const QString& pictureName);

    // The window's first activation: the cursor to (1, 205) and the picture's
    // name to bild.bmp unless one was given.
    void Activate();
    // Start shows the named picture when the file is there; a failed load throws.
    void LoadStartPicture();

    void Bild1Click();                   // "Hämta" > "Bild", once started
    void Edit45KeyPress(char32_t key);   // the step without the estimate
    // The pointer over Image1, at a client point: where a click reads.
    void PointerOverImage1(QPoint client);
    void Image1Click();
    void Button2Click() { ToMixer(4); }   // "Till Nr 4"
    void Button3Click() { ToMixer(3); }   // "Till Nr3"

    ReaderCursor Cursor() const { return model_.Cursor(); }
    void SetCursor(ReaderCursor cursor) { model_.SetCursor(cursor); }
    // The last pixel read and its split into blue, green and red.
    std::int32_t LastPixel() const { return model_.LastPixel(); }
    void SetLastPixel(std::int32_t code) { model_.SetLastPixel(code); }
    ChannelTriple Reading() const { return model_.Reading(); }
    const QString& PictureFileName() const { return pictureFileName_; }

    // Where tests stand in for the picture dialog; nullopt is Cancel.
    std::function<std::optional<QString>(const QString& preset)> pictureDialogHook;

private:
    // The window surface as the reader's model reads and marks it.
    class Surface final : public PixelPlane {
    public:
        explicit Surface(FormControls& controls) : controls_(controls) { }
        std::int32_t Pixel(std::int32_t x, std::int32_t y) const override;
        void SetPixel(std::int32_t x, std::int32_t y, std::int32_t code) override;

    private:
        FormControls& controls_;
    };

    void ShowReading();
    void LoadIntoImage1(const QString& fileName);
    void ToMixer(int colour);

    FormControls& controls_;
    MixerTool& mixer_;
    QString pictureFileName_;   // at most 250 characters
    Surface surface_;
    ReaderModel model_;
};
