// app/controlnumbers.h — the numbers of the window's controls that the tools
// share, and the window's fonts, start colour and restored bounds.
#pragma once

#include <cstdint>

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>

#include "bloodsugar/ffetchc.h"
#include "surface/helpboxrules.h"

// Surface items: Image1 is item 0 and Label n is item n.
inline constexpr int kImage1Item = 0;
inline constexpr int kLabelCount = 36;

// The sample swatches, one per table row, are Label3 .. Label22 (row r is
// Label r + 2); the test swatch that shows the mix is Label23. All 21 can be
// dragged.
inline constexpr int kFirstSampleSwatch = 3;
inline constexpr int kLastSampleSwatch = kFirstSampleSwatch + kSampleRows - 1;
inline constexpr int kTestSwatch = 23;
constexpr int SampleSwatch(int row)
{
    return kFirstSampleSwatch + row - 1;
}
constexpr bool IsSampleSwatch(int item)
{
    return item >= kFirstSampleSwatch && item <= kLastSampleSwatch;
}
constexpr bool IsSwatch(int item)
{
    return IsSampleSwatch(item) || item == kTestSwatch;
}

// The reading's two labels, Label1 and Label2.
inline constexpr int kSumLabel = 1;     // "Summa"
inline constexpr int kRatioLabel = 2;   // "100xblå/röd"

// The labels of the start screen, Label24 .. Label36; Label36 is the reminder.
inline constexpr int kFirstStartLabel = 24;
inline constexpr int kStartReminderLabel = 36;

// The controls: Edit1 .. Edit55, Button1 .. Button4 and the help boxes
// Memo1 .. Memo5, kHelpBoxCount of them (the control table holds each once).
inline constexpr int kEditCount = 55;
inline constexpr int kButtonCount = 4;
inline constexpr int kMixButton = 1;     // "Blanda"
inline constexpr int kToNr4Button = 2;   // "Till Nr 4": the reading to the mixer's fourth row
inline constexpr int kToNr3Button = 3;   // "Till Nr3"
inline constexpr int kStartButton = 4;   // "Start"

// The mixer's fields: for each colour k = 1 .. 4 a row of its number ("Nr k"),
// parts, blue, green, red, code, colour and hex; then the mix.
constexpr int MixNumberField(int k)
{
    return 35 + k;
}
constexpr int MixPartsField(int k)
{
    return k;
}
constexpr int MixBlueField(int k)
{
    return 4 + k;
}
constexpr int MixGreenField(int k)
{
    return 8 + k;
}
constexpr int MixRedField(int k)
{
    return 12 + k;
}
constexpr int MixCodeField(int k)
{
    return 16 + k;
}
constexpr int MixColourField(int k)
{
    return 20 + k;
}
constexpr int MixHexField(int k)
{
    return 24 + k;
}
inline constexpr int kMixColourStrip = 29;   // the mix's colour under the rows
inline constexpr int kMixCodeField = 30;
inline constexpr int kMixHexField = 31;
inline constexpr int kMixedBlueField = 32;
inline constexpr int kMixedGreenField = 33;
inline constexpr int kMixedRedField = 34;
inline constexpr int kMixColourBox = 35;   // the mix's colour beside the results

// The reader's fields: Edit40 .. Edit44 show a reading (blue, green, red, sum,
// ratio), Edit45 takes the reader's keys. Edit46 .. Edit51 show a sample row,
// Edit52 .. Edit55 the estimates.
inline constexpr int kReadingField = 40;
inline constexpr int kKeyField = 45;
inline constexpr int kSampleField = 46;
inline constexpr int kSampleSugarField = 51;
inline constexpr int kEstimateField = 52;

// The start screen's green, colour code 888888, which the window shows from
// the start, and the colour it shows on the screen.
inline constexpr std::int32_t kStartGreenCode = 888888;
QColor StartGreen();

// Where Image1, the picture area, lies: its top left in content coordinates
// (its size is kPictureAreaSize).
inline constexpr QPoint kImage1Corner(0, 208);

// The OpenType file of the calligraphic face, registered before the first
// font is used (see CalligraphyFont).
inline constexpr const char* kCalligraphyFontFile = "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf";

// The window's outer bounds, frame included, when it is not maximized.
inline constexpr QRect kRestoredBounds(88, 387, 808, 580);

// The window's fonts (the system face, a calligraphic face and Arial), drawn
// with the installed free faces that stand in for them.
QFont SystemFont(int pixelSize = 13);
QFont CalligraphyFont(int pixelSize);
QFont ArialFont(int pixelSize);
