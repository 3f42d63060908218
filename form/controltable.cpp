// The window's one table of controls: each field, button, help box, label,
// swatch and menu item once, by its role, with where it lies, what it shows
// at start, its tab order, what a screen reader says for it and what it runs.
// Data only: TForm1 builds from it (app/formbuild.cpp), and the input router
// connects the handlers.
#include "form/controltable.h"

#include <initializer_list>
#include <iterator>

#include "base/messages.h"
#include "form/formpresenter.h"
#include "surface/windowsurface.h"
#include "view/controls.h"

namespace {

// In creation order, which is the stacking order among them, bottom to top:
// the mixer and reader fields and buttons, then the help boxes with the sample
// and estimate fields among them.
constexpr ControlLine kControls[] = {
    {ControlLine::kField, MixNumberField(1), 8, 8, 33, 24, "Nr 1", 36, "Nr 1"},
    {ControlLine::kField, MixPartsField(1), 64, 8, 41, 24, "Delar", 0, "Delar, färg nr 1"},
    {ControlLine::kField, MixBlueField(1), 120, 8, 41, 24, "Blå", 4, "Blå, färg nr 1"},
    {ControlLine::kField, MixGreenField(1), 168, 8, 41, 24, "Grön", 8, "Grön, färg nr 1"},
    {ControlLine::kField, MixRedField(1), 216, 8, 41, 24, "Röd", 12, "Röd, färg nr 1"},
    {ControlLine::kField, MixCodeField(1), 272, 8, 81, 24, "Färgkod", 16, "Färgkod, färg nr 1"},
    {ControlLine::kField, MixColourField(1), 360, 8, 121, 24, "", 20, "Färg, färg nr 1"},
    {ControlLine::kField, MixHexField(1), 488, 8, 81, 24, "Färg hex", 24, "Färg hex, färg nr 1"},
    {ControlLine::kField, MixNumberField(2), 8, 40, 33, 24, "Nr 2", 37, "Nr 2"},
    {ControlLine::kField, MixPartsField(2), 64, 40, 41, 24, "Delar", 1, "Delar, färg nr 2"},
    {ControlLine::kField, MixBlueField(2), 120, 40, 41, 24, "Blå", 5, "Blå, färg nr 2"},
    {ControlLine::kField, MixGreenField(2), 168, 40, 41, 24, "Grön", 9, "Grön, färg nr 2"},
    {ControlLine::kField, MixRedField(2), 216, 40, 41, 24, "Röd", 13, "Röd, färg nr 2"},
    {ControlLine::kField, MixCodeField(2), 272, 40, 81, 24, "Färgkod", 17, "Färgkod, färg nr 2"},
    {ControlLine::kField, MixColourField(2), 360, 40, 121, 24, "", 21, "Färg, färg nr 2"},
    {ControlLine::kField, MixHexField(2), 488, 40, 81, 24, "Färg hex", 25, "Färg hex, färg nr 2"},
    {ControlLine::kField, MixNumberField(3), 8, 72, 33, 24, "Nr 3", 38, "Nr 3"},
    {ControlLine::kField, MixPartsField(3), 64, 72, 41, 24, "Delar", 2, "Delar, färg nr 3"},
    {ControlLine::kField, MixBlueField(3), 120, 72, 41, 24, "Blå", 6, "Blå, färg nr 3"},
    {ControlLine::kField, MixGreenField(3), 168, 72, 41, 24, "Grön", 10, "Grön, färg nr 3"},
    {ControlLine::kField, MixRedField(3), 216, 72, 41, 24, "Röd", 14, "Röd, färg nr 3"},
    {ControlLine::kField, MixCodeField(3), 272, 72, 81, 24, "Färgkod", 18, "Färgkod, färg nr 3"},
    {ControlLine::kField, MixColourField(3), 360, 72, 121, 24, "", 22, "Färg, färg nr 3"},
    {ControlLine::kField, MixHexField(3), 488, 72, 81, 24, "Färg hex", 26, "Färg hex, färg nr 3"},
    {ControlLine::kField, MixNumberField(4), 8, 104, 33, 24, "Nr 4", 39, "Nr 4"},
    {ControlLine::kField, MixPartsField(4), 64, 104, 41, 24, "Delar", 3, "Delar, färg nr 4"},
    {ControlLine::kField, MixBlueField(4), 120, 104, 41, 24, "Blå", 7, "Blå, färg nr 4"},
    {ControlLine::kField, MixGreenField(4), 168, 104, 41, 24, "Grön", 11, "Grön, färg nr 4"},
    {ControlLine::kField, MixRedField(4), 216, 104, 41, 24, "Röd", 15, "Röd, färg nr 4"},
    {ControlLine::kField, MixCodeField(4), 272, 104, 81, 24, "Färgkod", 19, "Färgkod, färg nr 4"},
    {ControlLine::kField, MixColourField(4), 360, 104, 121, 24, "", 23, "Färg, färg nr 4"},
    {ControlLine::kField, MixHexField(4), 488, 104, 81, 24, "Färg hex", 27, "Färg hex, färg nr 4"},
    {ControlLine::kField, kMixColourStrip, 0, 136, 689, 24, "Resultatfärg", 28, "Resultatfärg"},
    {ControlLine::kField, kMixCodeField, 576, 56, 97, 24, "Resultat", 30, "Resultat"},
    {ControlLine::kField, kMixHexField, 576, 88, 97, 24, "Resultat hex", 31, "Resultat hex"},
    {ControlLine::kField, kMixedBlueField, 648, 8, 41, 24, "Blå", 32, "Blandad blå"},
    {ControlLine::kField, kMixedGreenField, 696, 8, 41, 24, "Grön", 33, "Blandad grön"},
    {ControlLine::kField, kMixedRedField, 744, 8, 33, 24, "Röd", 34, "Blandad röd"},
    {ControlLine::kField, kMixColourBox, 688, 72, 89, 24, "Resultatfärg", 35, "Resultatfärg, ruta"},
    {ControlLine::kField, ReadingField(kBlueOf), 120, 168, 41, 24, "Blå", 40, "Blå avläst"},
    {ControlLine::kField, ReadingField(kGreenOf), 168, 168, 41, 24, "Grön", 41, "Grön avläst"},
    {ControlLine::kField, ReadingField(kRedOf), 216, 168, 41, 24, "Röd", 42, "Röd avläst"},
    {ControlLine::kField, ReadingField(kSumOf), 304, 168, 57, 24, "", 43, "Summa"},
    {ControlLine::kField, ReadingField(kRatioOf), 448, 168, 73, 24, "", 44, "100xblå/röd"},
    {ControlLine::kField, kKeyField, 760, 112, 17, 24, "", 47, "Läsarens tangentfält"},
    {ControlLine::kButton, kMixButton, 576, 8, 65, 33, "Blanda", 29, "",
     [](FormPresenter& f) { f.Mixer().Button1Click(); }},
    {ControlLine::kButton, kToNr4Button, 616, 168, 65, 25, "Till Nr 4", 45, "",
     [](FormPresenter& f) { f.Mixer().Button2Click(); }},
    {ControlLine::kButton, kToNr3Button, 688, 168, 65, 25, "Till Nr3", 46, "",
     [](FormPresenter& f) { f.Mixer().Button3Click(); }},
    {ControlLine::kButton, kStartButton, 696, 488, 75, 25, "Start", 56, "", [](FormPresenter& f) { f.Button4Click(); }},
    {ControlLine::kHelpBox, kReaderHelp, 0, 0, 545, 513, "", 48, "Hjälp: Läsare"},
    {ControlLine::kHelpBox, kMixerHelp, 0, 0, 545, 529, "", 49, "Hjälp: Blandare"},
    {ControlLine::kSampleValue, SampleField(kBlueOf), 120, 200, 33, 17, "Blå", 50, "Blå, färgprov"},
    {ControlLine::kSampleValue, SampleField(kGreenOf), 168, 200, 33, 17, "Grön", 51, "Grön, färgprov"},
    {ControlLine::kSampleValue, SampleField(kRedOf), 216, 200, 33, 17, "Röd", 52, "Röd, färgprov"},
    {ControlLine::kSampleValue, SampleField(kSumOf), 304, 200, 41, 17, "", 53, "Summa, färgprov"},
    {ControlLine::kSampleValue, SampleField(kRatioOf), 448, 200, 49, 17, "", 54, "100xblå/röd, färgprov"},
    {ControlLine::kSampleValue, kSampleSugarField, 624, 200, 33, 17, "", 55, "Blodsocker, färgprov"},
    {ControlLine::kHelpBox, kBloodSugarHelp, 0, 0, 545, 529, "", 57, "Hjälp: Blodsocker"},
    {ControlLine::kHelpBoxNoScrollBar, kHousePaintingHelp, 0, 0, 529, 529, "", 58, "Hjälp: Husmålning"},
    {ControlLine::kField, EstimateField(kBlueOf), 120, 224, 41, 24, "", 59, "Uppskattat blodsocker, blå"},
    {ControlLine::kField, EstimateField(kGreenOf), 168, 224, 41, 24, "", 60, "Uppskattat blodsocker, grön"},
    {ControlLine::kField, EstimateField(kRedOf), 216, 224, 41, 24, "", 61, "Uppskattat blodsocker, röd"},
    {ControlLine::kField, EstimateField(kSumOf), 304, 224, 41, 24, "", 62, "Uppskattat blodsocker, summa"},
    {ControlLine::kHelpBox, kConditionsHelp, 0, 0, 545, 521, "", 64, "Hjälp: Villkor mm"},

};

using L = LabelLine;

// The labels and swatches; a label whose caption is longer than its width is
// as wide as its caption (fitsText).
constexpr LabelLine kLabels[] = {
    {kSumLabel, 368, 176, 49, 16, "Summa", L::kSystem, L::kWindowText, false, false, true},
    {kRatioLabel, 528, 176, 77, 16, "100xblå/röd", L::kSystem, L::kWindowText, false, false, true},
    // The sample swatches, rows 1 .. 20: empty, as wide as an empty caption
    // and 16 high, until the first table is shown.
    {SampleSwatch(1), 168, 263, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(2), 224, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(3), 280, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(4), 336, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(5), 392, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(6), 448, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(7), 504, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(8), 560, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(9), 624, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(10), 688, 264, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(11), 168, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(12), 224, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(13), 280, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(14), 336, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(15), 392, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(16), 448, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(17), 504, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(18), 560, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(19), 624, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {SampleSwatch(20), 688, 288, kEmptyCaptionWidth, 16, "", L::kSystem, L::kWindowText, false, false, false},
    {kTestSwatch, 688, 136, 30, 22, "      ", L::kArial, L::kWindowText, false, true, false},
    {kStartLetterLabels[0], 152, 48, 27, 55, "F", L::kCalligraphyLarge, L::kRed, true, true, true},
    {kStartLetterLabels[1], 280, 40, 35, 55, "Ä", L::kCalligraphyLarge, L::kBlue, true, true, true},
    {kStartLetterLabels[2], 440, 40, 32, 55, "R", L::kCalligraphyLarge, L::kMagenta, true, true, true},
    {kStartLetterLabels[3], 616, 40, 35, 55, "G", L::kCalligraphyLarge, L::kLime, true, true, true},
    {kWelcomeLabel, 165, 208, 341, 15, "Välkommen till mitt färgprogram som du bl a kan använda för att:",
     L::kCalligraphySmall, L::kBlue, false, true, true},
    {kMixHouseLabel, 280, 232, 158, 15, "Blanda färg till sommarstugan", L::kCalligraphySmall, L::kBlue, false, true,
     true},
    {kAnalyseLabel, 280, 248, 109, 15, "Analysera färgbilder", L::kCalligraphySmall, L::kBlue, false, true, true},
    {kBloodSugarLabel, 280, 264, 122, 15, "Kontrollera blodsocker", L::kCalligraphySmall, L::kBlue, false, true, true},
    {kHomePageLabel, 32, 464, 111, 15, "Besök min hemsida:  ", L::kCalligraphySmall, L::kBlue, false, true, true},
    {kTechPageLabel, 32, 488, 108, 15, "och min tekniksida:  ", L::kCalligraphySmall, L::kBlue, false, true, true},
    {kHomeAddressLabel, 184, 464, 108, 16, "www.example.org/kulorkoll", L::kSystem, L::kBlue, false, true, true},
    {kTechAddressLabel, 184, 488, 226, 16, "www.example.org/teknik", L::kSystem, L::kBlue, false, true, true},
    {kStartReminderLabel, 152, 8, 281, 15, kStartReminder, L::kCalligraphySmall, L::kBlue, false, false, true},
};

// Each row holds a menu name, menu caption, item name, item caption and handler. A menu's caption
// stands only in the first row with that name: "bruks" gets its caption in the Läsare row and has
// nullptr in the next two. If another row is put first, the caption must move with it. Rows with a
// null menu name, such as Villkor mm, belong to no named menu. Rows are told apart by name, since
// the caption Bruksanvisning occurs twice, for "bruks" and for "blodbruk". The lambdas capture
// nothing, so they can stand in a constexpr table and receive their FormPresenter when called.
constexpr MenuLine kMenu[] = {
    {"Hmta1", "Hämta", "Bild1", "Bild", [](FormPresenter& f) { f.Bild1Click(); }},
    {"bruks", "Bruksanvisning", "Read", "Läsare", [](FormPresenter& f) { f.ShowHelpBox(kReaderHelp); }},
    {"bruks", nullptr, "mix", "Blandare", [](FormPresenter& f) { f.ShowHelpBox(kMixerHelp); }},
    {"bruks", nullptr, "Husm1", "Husmålning", [](FormPresenter& f) { f.ShowHelpBox(kHousePaintingHelp); }},
    {nullptr, nullptr, "tom", "", nullptr},   // an empty item with no action
    {"blodso", "Blodsocker", "blodbruk", "Bruksanvisning", [](FormPresenter& f) { f.ShowHelpBox(kBloodSugarHelp); }},
    {"blodso", nullptr, "blodcol", "Färgprover", [](FormPresenter& f) { f.blodcolClick(); }},
    {nullptr, nullptr, "Villkormm1", "Villkor mm", [](FormPresenter& f) { f.ShowHelpBox(kConditionsHelp); }},
};

// The table numbers each control once, up to the counts the window keeps its
// controls by.
constexpr int HighestNumber(std::initializer_list<ControlLine::Kind> kinds)
{
    // Starting at 0 gives a defined result when no row has one of the wanted kinds. Such a 0 then
    // fails an assertion against any count above 0, so removing all the buttons while their count
    // stays positive stops the build.
    int highest = 0;
    // The whole table is scanned because rows stand in stacking order, not grouped by kind: sample
    // values lie between help boxes, and estimate fields follow them. Rows of other kinds are
    // passed over, since their numbers belong to another sequence; a button's number must not
    // raise the highest field number. The scan can run in the assertions below only because
    // kControls is itself constexpr.
    for (const ControlLine& c : kControls)
        for (const ControlLine::Kind k : kinds)
            if (c.kind == k)
                highest = c.n > highest ? c.n : highest;
    // The result is the largest number found, not how many rows matched, and it does not depend on
    // row order. Rows can therefore be moved to change the stacking without affecting the
    // assertions.
    return highest;
}
// Ordinary fields and sample values share one number sequence, so both kinds go into a single
// call. Numbering a new field past kEditCount, or removing the highest-numbered one while the
// count stays, stops the build; the table and the count have to change together.
static_assert(HighestNumber({ControlLine::kField, ControlLine::kSampleValue}) == kEditCount);
// Buttons are numbered apart from the fields, so a button and a field may carry the same number.
// Code that looks up a row therefore needs the kind as well as the number.
static_assert(HighestNumber({ControlLine::kButton}) == kButtonCount);
// The two help box kinds differ in name by the scroll bar but share one numbering, because the
// menu opens both through ShowHelpBox with nothing but the box's number. kHousePaintingHelp is the
// single row without a scroll bar. A new help box also needs a menu row, as the present five each
// have one.
static_assert(HighestNumber({ControlLine::kHelpBox, ControlLine::kHelpBoxNoScrollBar}) == kHelpBoxCount);
// Labels have no kind to select by, so here the number of rows is compared. Adding or deleting a
// label without changing kLabelCount fails at compile time. The twenty sample swatches count as
// rows too, alongside the test swatch and the text labels.
static_assert(std::size(kLabels) == kLabelCount, "each label and swatch once");

}   // namespace

// The order of the rows is part of what the caller receives: a control later in the table is
// stacked above an earlier one. Tab order is a separate value in each row and does not follow the
// position, as kKeyField has 47 while the kMixButton row after it has 29. Moving a row changes
// which control covers which, but leaves the tab order alone.
std::span<const ControlLine> ControlTable()
{
    // The span is a pointer and a length taken from the array type, so a new row reaches callers
    // without a change here. The array has static storage, and the span stays valid for the whole
    // run; nothing is copied and the caller frees nothing.
    return kControls;
}

// The rows carry place, size, caption, font, colour and flags, but no handler and no tab order,
// unlike the controls. Each row has one colour, which is why the large start letters F, Ä, R and G
// take four rows. The swatches form two lines of ten: row 11 has the same left edge, 168, as row 1
// and lies below it, and row 20 shares 688 with row 10.
std::span<const LabelLine> LabelTable()
{
    // The elements are const, so a caller that recolours or widens a swatch at run time must do so
    // on its own control. The table keeps the start values: an empty caption and
    // kEmptyCaptionWidth for each sample swatch.
    return kLabels;
}

// A caller has to walk the rows from first to last, because a menu's caption comes with its first
// row and is null afterwards. It also has to test the handler before calling it: the "tom" row has
// an empty caption and a null handler, and calling through a null function pointer is undefined.
std::span<const MenuLine> MenuTable()
{
    // As kMenu is constexpr, it is ready before any dynamic initialisation, so the table can be
    // read at any point in the program's start-up.
    return kMenu;
}
