// The window-wide presenters against a recording view: the start screen's
// first activation and Start, the swatch drag, the help boxes, and the
// handlers that several tools share (FormPresenter).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/fileerror.h"
#include "form/formpresenter.h"
#include "view/controls.h"
#include "view/presentertest_fixture.h"

namespace {

using Log = std::vector<std::string>;

// restoredBounds adds one line ahead of the rest and changes nothing else. Whole logs are
// compared, so an extra call or a changed order fails too. Activation alone leaves NotStarted
// true; Button4Click in the next test ends it.
TEST(StartScreen, TheFirstActivationShowsTheStartScreenWithStartFocused)
{
    static const struct {
        bool restoredBounds;
        Log want;
    } cases[] = {
        {true, {"restored bounds", "maximise", "window green", "scroll to origin", "focus button 4"}},
        {false, {"maximise", "window green", "scroll to origin", "focus button 4"}},
    };
    for (const auto& c : cases) {
        RecordingView view;
        StartScreen start(view);
        start.FormActivate(c.restoredBounds);
        EXPECT_EQ(view.log, c.want) << c.restoredBounds;
        EXPECT_TRUE(start.Rules().NotStarted());
    }
}

TEST(StartScreen, StartShowsTheToolsAndHidesItselfAndTheStartLabels)
{
    RecordingView view;
    StartScreen start(view);
    start.FormActivate(false);
    view.log.clear();
    start.Button4Click();
    Log want = {"window button face", "scroll to origin"};
    for (int n = 1; n <= kKeyField; ++n)
        want.push_back("show field " + std::to_string(n));
    for (const char* line :
         {"show button 1", "show button 2", "show button 3", "item 1 shown", "item 2 shown", "hide button 4"})
        want.push_back(line);
    for (int n = kFirstStartLabel; n <= kStartReminderLabel; ++n)
        want.push_back("item " + std::to_string(n) + " hidden");
    // The extent line comes after all the showing and hiding; the start picture test further down
    // looks for it to find where showing the tools ends.
    want.push_back("extent");
    EXPECT_EQ(view.log, want);
    EXPECT_FALSE(start.Rules().NotStarted());
}

// Pressed at (3, 4), a move to (13, 6) shifts the swatch by 10 and 2: first x to 698, then y to
// 138, as two separate moves. Points are relative to the swatch, which has itself moved by then,
// so (-7, 2) gives 698 - 7 - 3 = 688 and 138 + 2 - 4 = 136.
TEST(SwatchDrag, AcrossThenDownFromThePressedPointAndOnlyWhileArmed)
{
    RecordingView view;
    view.items[kTestSwatch] = {688, 136, 30, 22};
    SwatchDrag drag(view);
    static const struct {
        const char* step;
        int x, y;   // within the swatch, for down and move
        Log want;
        bool dragging;
    } steps[] = {
        {"move before any press", 5, 5, {}, false},
        {"down", 3, 4, {}, true},
        {"move", 13, 6, {"item 23 to 698,136", "item 23 to 698,138"}, true},
        {"move back", -7, 2, {"item 23 to 688,138", "item 23 to 688,136"}, true},
        {"up", 0, 0, {}, false},
        {"move after the release", 9, 9, {}, false},
        {"down again", 0, 0, {}, true},
        {"move again", 1, 1, {"item 23 to 689,136", "item 23 to 689,137"}, true},
    };
    for (const auto& s : steps) {
        view.log.clear();
        const std::string step = s.step;
        // The step's text picks the call: anything beginning with "down" presses, exactly "up"
        // releases, and whatever else is a move, so a new row's wording matters.
        if (step.rfind("down", 0) == 0)
            drag.MouseDown(s.x, s.y);
        else if (step == "up")
            drag.MouseUp();
        else
            drag.MouseMove(kTestSwatch, s.x, s.y);
        EXPECT_EQ(view.log, s.want) << s.step;
        EXPECT_EQ(drag.Dragging(), s.dragging) << s.step;
    }
}

// Showing the box does not start the watch; the click that hides it does, with either flag. The
// flag only decides whether focus goes to field 45 afterwards.
TEST(HelpBoxes, AMenuShowsABoxAndAClickHidesItUncoveringAndWatchesTheNextPress)
{
    static const struct {
        bool keyField;
        Log want;
    } cases[] = {
        {true, {"hide uncovering help box 3", "focus field 45"}},
        {false, {"hide uncovering help box 3"}},
    };
    for (const auto& c : cases) {
        RecordingView view;
        HelpBoxes help(view);
        help.ShowHelpBox(3);
        EXPECT_EQ(view.log, (Log{"show help box 3", "extent"}));
        view.log.clear();
        EXPECT_FALSE(help.Rules().Watching());
        help.MemoClick(3, c.keyField);
        EXPECT_EQ(view.log, c.want) << c.keyField;
        EXPECT_TRUE(help.Rules().Watching());
    }
}

class FormPresenterTest : public PresenterTest {
protected:
    void SetUp() override
    {
        PresenterTest::SetUp();
        // The file has to exist for the present case below; saknas.bmp is not written here, which
        // makes the missing one.
        Write("bild.bmp", "BM");
    }
};

TEST_F(FormPresenterTest, TheFileMenusRemindBeforeStartAndRunAfterIt)
{
    FormPresenter form(view, "", false);
    form.FormActivate();
    view.log.clear();
    form.Bild1Click();
    form.blodcolClick();
    EXPECT_EQ(view.log, (Log{"item 36 shown", "item 36 shown"}));

    view.pictureAnswer = std::nullopt;
    view.tableAnswer = std::nullopt;
    form.Button4Click();
    view.log.clear();
    form.Bild1Click();
    EXPECT_EQ(view.Lines("ask"), (Log{"ask picture 'bild.bmp'"}));
    form.blodcolClick();
    // The log is not cleared between the two menus, so the picture question is still listed.
    EXPECT_EQ(view.Lines("ask"), (Log{"ask picture 'bild.bmp'", "ask table 'burk.tab'"}));
}

TEST_F(FormPresenterTest, StartLoadsTheStartPictureAndFocusesTheKeyFieldUnlessItIsUnusable)
{
    static const struct {
        const char* what;
        const char* name;
        bool unusable;
        Log want;   // after Start has shown the tools
    } cases[] = {
        {"present", "bild.bmp", false, {"picture '@bild.bmp'", "item 0 shown", "focus field 45"}},
        {"missing", "saknas.bmp", false, {"focus field 45"}},
        {"unusable", "bild.bmp", true, {"error 'unusable @bild.bmp'"}},
    };
    for (const auto& c : cases) {
        // A view of its own for each row, so one row's log and refusal cannot reach the next.
        RecordingView v;
        const std::string path = Path(c.name);
        if (c.unusable) {
            v.unusable.insert(path);
            // The message thrown here is what the error line repeats; in that row the focus on
            // field 45 is absent as well.
            v.refuse = [](const std::string& name) { throw FileError("unusable " + name); };
        }
        FormPresenter form(v, path, false);
        form.FormActivate();
        form.Button4Click();
        // Start's own work ends with extent; what follows belongs to the picture and the focus.
        // Without the assertion, from + 1 could step past the end.
        const auto from = std::find(v.log.begin(), v.log.end(), "extent");
        ASSERT_NE(from, v.log.end()) << c.what;
        Log want;
        for (std::string line : c.want) {
            // The @ stands for the test's directory, known only at run time; at most one per line
            // is replaced.
            if (const auto at = line.find('@'); at != std::string::npos)
                line.replace(at, 1, dir_.string() + "/");
            want.push_back(line);
        }
        EXPECT_EQ(Log(from + 1, v.log.end()), want) << c.what;
    }
}

TEST_F(FormPresenterTest, AKeyStepsTheReaderThenEstimatesWhileTheSamplesShow)
{
    FormPresenter form(view, "", false);
    form.FormActivate();
    form.Button4Click();
    view.log.clear();
    form.Edit45KeyPress('u');   // samples not shown: a step that reads nothing
    EXPECT_EQ(view.Lines("show field"), Log{});
    EXPECT_EQ(view.Lines("field 40 ="), (Log{"field 40 = 0"}));

    // A table whose two series differ, so that U's estimates are not D's.
    Write("burk.tab",
          "010 200 150 100\r\n020 180 140 090\r\n030 160 130 080\r\n040 140 120 070\r\n050 120 110 060\r\n"
          "060 100 100 050\r\n070 080 090 040\r\n080 060 080 030\r\n090 040 070 020\r\n100 020 060 010\r\n"
          "050 250 250 250\r\n100 240 240 240\r\n150 230 230 230\r\n200 220 220 220\r\n250 210 210 210\r\n"
          "300 200 200 200\r\n350 190 190 190\r\n400 180 180 180\r\n450 170 170 170\r\n500 160 160 160\r\n");
    view.tableAnswer = Path("burk.tab");
    form.blodcolClick();
    ASSERT_TRUE(view.Lines("error").empty());
    form.Edit45KeyPress('6');   // a reading beside the last dot: the view's ground, 100 150 200
    for (const char32_t key : {U'd', U'u'}) {
        view.log.clear();
        // Values left from the previous key must not pass for this key's, so both records are
        // emptied.
        view.fields.clear();
        form.Edit45KeyPress(key);
        EXPECT_EQ(view.Lines("show field"), (Log{"show field 52", "show field 53", "show field 54", "show field 55"}));
        // The series the key names, as the model works it out for the last reading.
        SamplesModel model;
        // This second model gets the same table and reading as the form, so the check covers the
        // choice of series and the field each number goes to, not the arithmetic of the estimates,
        // which both sides share.
        model.SetTable(form.Samples().Model().Table());
        const auto want =
            model.Estimate(key == U'd' ? EstimateSeries::kD : EstimateSeries::kU, form.Reader().Model().Reading(), ",");
        for (int k = 0; k < kEstimateFields; ++k)
            EXPECT_EQ(view.fields[kEstimateField + k], want[static_cast<std::size_t>(k)]) << static_cast<char>(key);
    }
}

// Here the form itself supplies the flag that the HelpBoxes test passes by hand: false before
// Button4Click, true after.
TEST_F(FormPresenterTest, AClosingHelpBoxFocusesTheKeyFieldOnlyOnceStarted)
{
    FormPresenter form(view, "", false);
    form.FormActivate();
    view.log.clear();
    form.MemoClick(1);
    EXPECT_EQ(view.log, (Log{"hide uncovering help box 1"}));
    form.Button4Click();
    view.log.clear();
    form.MemoClick(1);
    EXPECT_EQ(view.log, (Log{"hide uncovering help box 1", "focus field 45"}));
}

// Exactly one of the two routes is used: off Wayland activation logs the bounds and
// FirstRestoreNow says no; on Wayland activation leaves them out and the first FirstRestoreNow
// says yes. The second call, with the same arguments, is false on both.
TEST(FormPresenter, TheRestoredBoundsAtActivationOnX11AndAtTheFirstRestoreOnWayland)
{
    for (const bool wayland : {false, true}) {
        RecordingView view;
        FormPresenter form(view, "", wayland);
        form.FormActivate();
        EXPECT_EQ(view.Has("restored bounds"), !wayland) << wayland;
        EXPECT_EQ(form.FirstRestoreNow(true, true), wayland) << wayland;
        EXPECT_FALSE(form.FirstRestoreNow(true, true)) << wayland;
    }
}

}   // namespace
