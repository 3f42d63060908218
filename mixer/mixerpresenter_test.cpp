// The mixer's presenter against a recording view: which fields "Blanda" reads
// and where each result goes, and a reading copied into a colour's row.
#include "mixer/mixerpresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/colourcode.h"
#include "view/controls.h"
#include "view/recordingview_fixture.h"

namespace {

TEST(MixerPresenter, BlandaReadsEachRowsFieldsAndShowsEveryResultInItsField)
{
    RecordingView view;
    // Colour 1: one part of pure blue; colour 3: three parts of pure red.
    view.fields = {{MixPartsField(1), "1"}, {MixBlueField(1), "255"}, {MixGreenField(1), "0"}, {MixRedField(1), "0"},
                   {MixPartsField(3), "3"}, {MixBlueField(3), "0"},   {MixGreenField(3), "0"}, {MixRedField(3), "255"}};
    MixerPresenter(view).Button1Click();
    // Four parts in all: blue is 255 / 4 = 63.75, rounded to 64, and red is 3 * 255 / 4 = 191.25,
    // rounded to 191.
    const std::int32_t blue = ColourCode(255, 0, 0), red = ColourCode(0, 0, 255), mix = ColourCode(64, 0, 191);
    EXPECT_EQ(view.fields[MixCodeField(1)], std::to_string(blue));
    EXPECT_EQ(view.fields[MixCodeField(3)], std::to_string(red));
    // Colour 2 was given no texts, yet its code field is still written, as 0.
    EXPECT_EQ(view.fields[MixCodeField(2)], "0");
    // Blue leads in the hex text, so pure blue is FF0000 and pure red 0000FF.
    EXPECT_EQ(view.fields[MixHexField(1)], "FF0000");
    EXPECT_EQ(view.fields[MixHexField(3)], "0000FF");
    EXPECT_TRUE(view.Has("field " + std::to_string(MixColourField(1)) + " colour " + std::to_string(blue)));
    EXPECT_TRUE(view.Has("field " + std::to_string(MixColourField(3)) + " colour " + std::to_string(red)));
    for (const int field : {kMixColourStrip, kMixColourBox})
        EXPECT_TRUE(view.Has("field " + std::to_string(field) + " colour " + std::to_string(mix))) << field;
    // The swatch is coloured as an item rather than a field, so its log entry reads differently.
    EXPECT_TRUE(view.Has("item 23 colour " + std::to_string(mix)));
    EXPECT_EQ(view.fields[kMixCodeField], std::to_string(mix));
    // In hexadecimal 64 is 40 and 191 is BF.
    EXPECT_EQ(view.fields[kMixHexField], "4000BF");
    EXPECT_EQ(view.fields[kMixedBlueField], "64");
    EXPECT_EQ(view.fields[kMixedGreenField], "0");
    EXPECT_EQ(view.fields[kMixedRedField], "191");
    // The focus comes last, after the results have been written.
    EXPECT_EQ(view.log.back(), "focus field 45");
}

TEST(MixerPresenter, TillNrCopiesTheReadingsFieldsAsTheyStandIntoItsRow)
{
    static const struct {
        const char* what;
        // A member pointer lets one loop body press either button.
        void (MixerPresenter::*click)();
        int row;
    } cases[] = {{"Till Nr 4", &MixerPresenter::Button2Click, 4}, {"Till Nr3", &MixerPresenter::Button3Click, 3}};
    for (const auto& c : cases) {
        // A fresh view for each case keeps the first click's entries out of the second log.
        RecordingView view;
        // Typed over: the texts go across as they stand, not as numbers.
        view.fields = {{ReadingField(kBlueOf), "12"}, {ReadingField(kGreenOf), "x"}, {ReadingField(kRedOf), " 7"}};
        MixerPresenter mixer(view);
        (mixer.*c.click)();
        // The whole log is compared, so a write to the row's parts field would fail the test too.
        // The red text keeps its leading blank, hence the two spaces after the equals sign.
        EXPECT_EQ(view.log,
                  (std::vector<std::string>{"field " + std::to_string(MixBlueField(c.row)) + " = 12",
                                            "field " + std::to_string(MixGreenField(c.row)) + " = x",
                                            "field " + std::to_string(MixRedField(c.row)) + " =  7", "focus field 45"}))
            << c.what;
    }
}

}   // namespace
