// view/controls.h — the roles of the window's controls and items: which
// number each field, button, help box, label and swatch has, by what it is
// for. The window's control table (form/controltable.cpp) places each of them;
// everywhere else they are named by these roles. No Qt here.
#pragma once

#include "view/toolview.h"

// Items: Image1, the picture area, is item 0 and Label n is item n.
inline constexpr int kImage1Item = 0;
inline constexpr int kLabelCount = 36;

// Where Image1 lies, in content coordinates: under the reader's fields, as
// wide as the picture shown in it can be.
inline constexpr ItemBox kImage1Box{0, 208, 1000, 329};

// The sample swatches, one per row of the sample table, are Label3 ..
// Label22 (row r is Label r + 2); the test swatch that shows the mix is
// Label23. All 21 can be dragged.
inline constexpr int kSampleSwatchCount = 20;
inline constexpr int kFirstSampleSwatch = 3;
inline constexpr int kLastSampleSwatch = kFirstSampleSwatch + kSampleSwatchCount - 1;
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

// The labels of the start screen, Label24 .. Label36: the four letters, the
// welcome lines, the two addresses, and the reminder.
inline constexpr int kFirstStartLabel = 24;
inline constexpr int kStartLetterLabels[] = {24, 25, 26, 27};   // "F", "Ä", "R", "G"
inline constexpr int kWelcomeLabel = 28;
inline constexpr int kMixHouseLabel = 29, kAnalyseLabel = 30, kBloodSugarLabel = 31;
inline constexpr int kHomePageLabel = 32, kTechPageLabel = 33, kHomeAddressLabel = 34, kTechAddressLabel = 35;
inline constexpr int kStartReminderLabel = 36;

// The controls: Edit1 .. Edit55, Button1 .. Button4 and the help boxes
// Memo1 .. Memo5 (the control table holds each once).
inline constexpr int kEditCount = 55;
inline constexpr int kButtonCount = 4;
inline constexpr int kHelpBoxCount = 5;
inline constexpr int kMixButton = 1;     // "Blanda"
inline constexpr int kToNr4Button = 2;   // "Till Nr 4": the reading to the mixer's fourth row
inline constexpr int kToNr3Button = 3;   // "Till Nr3"
inline constexpr int kStartButton = 4;   // "Start"

// The help boxes: the reader's, the mixer's, the blood sugar's, house
// painting's and the conditions'.
inline constexpr int kReaderHelp = 1, kMixerHelp = 2, kBloodSugarHelp = 3, kHousePaintingHelp = 4, kConditionsHelp = 5;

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

// Five fields in a row that show a colour: blue, green, red, their sum and
// 100 x blue / red.
enum ChannelField { kBlueOf, kGreenOf, kRedOf, kSumOf, kRatioOf };

// The reader's fields: Edit40 .. Edit44 show a reading, Edit45 takes the
// reader's keys. Edit46 .. Edit50 show a sample row and Edit51 its sugar
// level, Edit52 .. Edit55 the estimates from blue, green, red and the sum.
inline constexpr int kReadingField = 40;
inline constexpr int kKeyField = 45;
inline constexpr int kSampleField = 46;
inline constexpr int kSampleSugarField = 51;
inline constexpr int kEstimateField = 52;
inline constexpr int kEstimateFields = 4;
constexpr int ReadingField(ChannelField f)
{
    return kReadingField + f;
}
constexpr int SampleField(ChannelField f)
{
    return kSampleField + f;
}
constexpr int EstimateField(ChannelField f)
{
    return kEstimateField + f;
}
