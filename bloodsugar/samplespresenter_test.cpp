// The samples' presenter against a recording view: "Färgprover" with OK,
// Cancel and a broken table, a swatch's row, and the U and D keys before and
// after the samples show.
#include "bloodsugar/samplespresenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bloodsugar/sampletable_testdata.h"
#include "view/controls.h"
#include "view/estimatekeys.h"
#include "view/presentertest_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder with a usable burk.tab and a broken trasig.tab, and makes it the
// current directory because the preset is a bare file name. dir_ and Write come from the base
// class, so its SetUp has to run before the steps added here.
class SamplesPresenterTest : public PresenterTest {
protected:
    void SetUp() override
    {
        PresenterTest::SetUp();
        Write("burk.tab", DocumentedFile("\r\n"));
        Write("trasig.tab", "12 x");
        previous_ = fs::current_path();
        fs::current_path(dir_);   // the preset burk.tab is found where the program runs
    }
    void TearDown() override
    {
        // Leaves the folder before the base class tears down. The current directory belongs to the
        // whole process, so later tests would otherwise start in this one.
        fs::current_path(previous_);
        PresenterTest::TearDown();
    }

    fs::path previous_;
};

// What "Färgprover" shows before the dialog asks, whatever it answers.
std::vector<std::string> ShownBeforeTheDialog()
{
    // The lines are built in the order of blodcolClick's calls, so a changed order there fails the
    // comparison.
    std::vector<std::string> lines;
    for (int n = kSampleField; n <= kSampleSugarField; ++n)
        lines.push_back("show field " + std::to_string(n));
    for (int n = kFirstSampleSwatch; n <= kLastSampleSwatch; ++n)
        lines.push_back("item " + std::to_string(n) + " shown");
    lines.push_back("extent");
    lines.push_back("ask table 'burk.tab'");
    return lines;
}

TEST_F(SamplesPresenterTest, TheFieldsAndSwatchesShowFirstThenTheTableOfTheChosenOrPresetName)
{
    // nameAfter is the chosen name even where the load fails, because the name is stored before
    // the file is read. The fixture writes no saknas.tab, which gives the missing-file case.
    static const struct {
        const char* what;
        std::optional<std::string> answer;
        std::string nameAfter;
        bool loads;
    } cases[] = {
        {"OK", "burk.tab", "burk.tab", true},
        {"Cancel keeps the preset name, and that table is read", std::nullopt, "burk.tab", true},
        {"a broken table", "trasig.tab", "trasig.tab", false},
        {"a missing table", "saknas.tab", "saknas.tab", false},
    };
    for (const auto& c : cases) {
        // Each case gets its own view and presenter, so no log line or loaded table carries over
        // from the case before.
        RecordingView v;
        v.tableAnswer = c.answer;
        SamplesPresenter samples(v);
        samples.Activate();
        samples.blodcolClick();
        EXPECT_TRUE(samples.Model().Shown()) << c.what;
        EXPECT_EQ(samples.Model().TableFileName(), c.nameAfter) << c.what;
        const std::vector<std::string> first(
            v.log.begin(), v.log.begin() + static_cast<std::ptrdiff_t>(ShownBeforeTheDialog().size()));
        EXPECT_EQ(first, ShownBeforeTheDialog()) << c.what;
        EXPECT_EQ(v.Lines("error").size(), c.loads ? 0u : 1u) << c.what;
        // Items 3 to 22 are the swatches of rows 1 to 20. A failed load returns before the first
        // caption is written, so item 3 stands for them all.
        EXPECT_EQ(v.Lines("item 3 caption").size(), c.loads ? 1u : 0u) << c.what;
        if (c.loads) {
            // Row 1 of the documented table: sugar 1,0, blue 249, green 201, red 1.
            EXPECT_TRUE(v.Has("item 3 caption '    u1,0'")) << c.what;
            EXPECT_TRUE(v.Has("item 3 colour " + std::to_string(ColourCode(249, 201, 1)))) << c.what;
            EXPECT_TRUE(v.Has("item 22 caption '   d20,0'")) << c.what;
        }
    }
}

TEST_F(SamplesPresenterTest, ASwatchClickShowsItsRowWithTheLocalesSeparator)
{
    view.tableAnswer = "burk.tab";
    view.separator = ".";
    SamplesPresenter samples(view);
    samples.Activate();
    samples.blodcolClick();
    // Drops the lines blodcolClick logged, so that the comparison below covers the click alone.
    view.log.clear();
    samples.SampleSwatchClick(2);   // 20 248 202 2
    // Fields 46 to 48 take blue, green and red, field 49 their sum (248 + 202 + 2 = 452), and
    // field 51 the sugar level, 20 tenths with the view's separator.
    EXPECT_EQ(view.log, (std::vector<std::string>{"field 46 = 248", "field 47 = 202", "field 48 = 2", "field 49 = 452",
                                                  "field 50 = 12400", "field 51 = 2.0"}));
}

TEST_F(SamplesPresenterTest, UAndDShowTheEstimatesOnlyOnceTheSamplesShow)
{
    SamplesPresenter samples(view);
    samples.Activate();
    samples.EstimateKeys(EstimateSeries::kU, {155, 155, 155});
    EXPECT_TRUE(view.log.empty());   // not shown yet: nothing

    view.tableAnswer = "burk.tab";
    samples.blodcolClick();
    static const struct {
        char32_t key;
        bool estimates;
    } cases[] = {{'u', true}, {'D', true}, {'x', false}, {'4', false}};
    // The keys x and 4 name no series, so the handler gets nullopt and returns before it touches
    // the view, although the samples are shown.
    for (const auto& c : cases) {
        view.log.clear();
        samples.EstimateKeys(EstimateKey(c.key), {155, 155, 155});
        const std::vector<std::string> shown = view.Lines("show field");
        EXPECT_EQ(shown, c.estimates ? (std::vector<std::string>{"show field 52", "show field 53", "show field 54",
                                                                 "show field 55"})
                                     : std::vector<std::string>{})
            << static_cast<char>(c.key);
        // Field 55 is the last of the four estimates, the one for the sum, so its line shows that
        // the writing loop reached its end.
        EXPECT_EQ(view.Lines("field 55 =").size(), c.estimates ? 1u : 0u) << static_cast<char>(c.key);
    }
}

}   // namespace
