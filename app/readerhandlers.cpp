// The colour reader in the window: loading a picture, the key and click steps,
// the marker dots and the transfers to the mixer.
#include <QLineEdit>

#include "app/mainform.h"
#include "app/picturedialog.h"
#include "colour/colourcode.h"
#include "colour/numbertext.h"
#include "colour/wrap.h"
#include "loader/pictureloader.h"

void TForm1::LoadIntoImage1(const QString& fileName)
{
    // A failed load throws before anything changes: the old picture stays.
    SetPicture(LoadPicture(fileName.toStdString()));
}

// The new name is kept even if the load then fails, and the next dialog starts from it. The focus
// moves inside the guarded block, after the load, so an exception leaves it where it was. On
// cancel, Image1 stays visible.
void TForm1::Bild1Click()
{
    if (NotStarted) {
        StartReminder();
        return;
    }
    SetImage1Visible(true);
    const std::optional<QString> chosen =
        pictureDialogHook ? pictureDialogHook(PictureFileName) : RunPictureDialog(this, PictureFileName);
    if (!chosen)
        return;
    PictureFileName = Cut250(*chosen);
    Guarded([&] {
        LoadIntoImage1(PictureFileName);
        Edit(45)->setFocus();
    });
}

// Writes up to five fields in a row: from 40 on, blue, green, red, sum and ratio go to 40 to 44.
// Without a ratio, the last field keeps its old text.
void TForm1::ShowChannels(int firstField, std::int32_t blue, std::int32_t green, std::int32_t red)
{
    const ChannelTexts t = ChannelDisplay(blue, green, red);
    SetFieldText(firstField, QString::fromStdString(t.blue));
    SetFieldText(firstField + 1, QString::fromStdString(t.green));
    SetFieldText(firstField + 2, QString::fromStdString(t.red));
    SetFieldText(firstField + 3, QString::fromStdString(t.sum));
    if (t.ratio)
        SetFieldText(firstField + 4, QString::fromStdString(*t.ratio));
}

namespace {

// Splits LastPixel into the three globals that ShowChannels and MarkerStep are then given or read,
// so it has to run after each new reading and before both.
void SplitReading()
{
    const ChannelTriple c = SplitColour(LastPixel);
    ReadBlue = c.blue;
    ReadGreen = c.green;
    ReadRed = c.red;
}

// The keys that jump, and where to.
bool JumpPoint(char32_t key, std::int32_t& x, std::int32_t& y)
{
    switch (key) {
    case 'Q': case 'q': x = 1; y = 205; return true;
    case 'W': case 'w': x = 300; y = 205; return true;
    case 'E': case 'e': x = 600; y = 205; return true;
    case 'A': case 'a': x = 1; y = 305; return true;
    case 'S': case 's': x = 300; y = 305; return true;
    case 'D': case 'd': x = 600; y = 305; return true;
    case 'Z': case 'z': x = 1; y = 400; return true;
    case 'X': case 'x': x = 300; y = 400; return true;
    case 'C': case 'c': x = 600; y = 400; return true;
    default: return false;
    }
}

}  // namespace

// Moves, reads, shows, jumps and then marks, in that order. The lower limit is applied after the
// steps back and the upper one after the steps forward: x 5 with '1' gives -5 and then 1, and x
// 795 with '9' gives 805 and then 799. A click sets the cursor without these limits, so the next
// key also brings it back into range.
void TForm1::Edit45KeyPress(char32_t key)
{
    if (key == '4') CursorX = WrapSub(CursorX, 1);
    if (key == '1') CursorX = WrapSub(CursorX, 10);
    if (CursorX < 1) CursorX = 1;
    if (key == '6') CursorX = WrapAdd(CursorX, 1);
    if (key == '9') CursorX = WrapAdd(CursorX, 10);
    if (CursorX > 799) CursorX = 799;

    if (key == '8') CursorY = WrapSub(CursorY, 1);
    if (key == '7') CursorY = WrapSub(CursorY, 10);
    if (CursorY < 1) CursorY = 1;
    if (key == '2') CursorY = WrapAdd(CursorY, 1);
    if (key == '3') CursorY = WrapAdd(CursorY, 10);
    if (CursorY > 599) CursorY = 599;

    // U and D read nothing and show the last reading again.
    if (key != 'U' && key != 'u' && key != 'D' && key != 'd')
        LastPixel = Pixel(CursorX, CursorY);
    SplitReading();
    ShowChannels(40, ReadBlue, ReadGreen, ReadRed);

    // The jump comes after the reading: the next key reads at the new point.
    JumpPoint(key, CursorX, CursorY);

    // For a jump key the dot lands on the new point, but its colour comes from the reading at the
    // old one.
    MarkerStep();
    if (SamplesShown)
        EstimateKeys(key);
}

// Needs the Read values already split. An unreadable point sums to -1 and so gets a white dot.
void TForm1::MarkerStep()
{
    // A sum of exactly 400 still gets a white dot.
    MarkerColour = 16777215;
    if (WrapAdd(WrapAdd(ReadBlue, ReadGreen), ReadRed) > 400)
        MarkerColour = 0;
    SetPixel(CursorX, CursorY, MarkerColour);
}

// Turns a position within Image1 into client coordinates, scrolling included. With Image1's top at
// 208 and no scrolling, y 30 becomes 238.
void TForm1::Image1MouseMove(int x, int y)
{
    const QPoint topLeft = Image1().rect.topLeft() - client_->ScrollOffset();
    MouseX = x + topLeft.x();
    MouseY = y + topLeft.y();
}

// Reads where the last mouse move left MouseX and MouseY; the click itself brings no position.
void TForm1::Image1Click()
{
    CursorX = MouseX;
    CursorY = MouseY;
    LastPixel = Pixel(CursorX, CursorY);
    SplitReading();
    ShowChannels(40, ReadBlue, ReadGreen, ReadRed);
    MarkerStep();
    Edit(45)->setFocus();
}

// Copies the texts as they stand, so whatever was typed over a reading goes along.
void TForm1::Button2Click()
{
    SetFieldText(8, Edit(40)->text());
    SetFieldText(12, Edit(41)->text());
    SetFieldText(16, Edit(42)->text());
    Edit(45)->setFocus();
}

void TForm1::Button3Click()
{
    SetFieldText(7, Edit(40)->text());
    SetFieldText(11, Edit(41)->text());
    SetFieldText(15, Edit(42)->text());
    Edit(45)->setFocus();
}
