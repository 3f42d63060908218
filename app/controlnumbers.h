// app/controlnumbers.h — the numbers of the window's controls that the tools
// share, and the window's fonts and start colour.
#pragma once

#include <cstdint>

#include <QFont>

// Surface items: Image1 is item 0 and Label n is item n.
inline constexpr int kImage1Item = 0;
inline constexpr int kLabelCount = 36;

// The twenty sample swatches are Label3 .. Label22 (row r is Label r + 2); the
// test swatch that shows the mix is Label23. All 21 can be dragged.
inline constexpr int kSampleRows = 20;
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

// The labels of the start screen, Label24 .. Label36; Label36 is the reminder.
inline constexpr int kFirstStartLabel = 24;
inline constexpr int kStartReminderLabel = 36;

// The fields: Edit40 .. Edit44 show a reading, Edit45 takes the reader's keys,
// Edit46 .. Edit51 show a sample row, Edit52 .. Edit55 the estimates.
inline constexpr int kEditCount = 55;
inline constexpr int kReadingField = 40;
inline constexpr int kKeyField = 45;
inline constexpr int kSampleField = 46;
inline constexpr int kSampleSugarField = 51;
inline constexpr int kEstimateField = 52;

// The start screen's green, colour code 888888.
inline constexpr std::int32_t kStartGreenCode = 888888;

// Fonts of the window's design (the system face, a calligraphic face and
// Arial), drawn with the installed free faces that stand in for them.
QFont SystemFont(int pixelSize = 13);
QFont CalligraphyFont(int pixelSize);
QFont ArialFont(int pixelSize);
