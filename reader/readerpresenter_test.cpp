// The reader's presenter against a recording view: the start picture present,
// missing, a folder or unusable; the picture dialog's OK, Cancel and an
// unusable choice; a click and a key shown in the reading fields; the name
// kept and its default.
#include "reader/reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/fileerror.h"
#include "view/controls.h"
#include "view/presentertest_fixture.h"

namespace {

namespace fs = std::filesystem;

// Adds two names to the scratch folder: a directory that is called like a picture, and a plain
// file whose two bytes suffice because the view under test only records what it is asked to show.
class ReaderPresenterTest : public PresenterTest {
protected:
    void SetUp() override
    {
        PresenterTest::SetUp();
        fs::create_directories(dir_ / "folder.bmp");
        Write("there.bmp", "BM");
    }
};

TEST_F(ReaderPresenterTest, StartShowsThePictureOnlyWhenAFileOfItsNameIsThere)
{
    // The expected lines also fix the order: the picture is loaded first and its area is shown
    // afterwards. An empty list means that the view was asked for nothing it logs.
    static const struct {
        const char* name;   // in the scratch folder
        bool unusable;      // the view refuses to show it
        std::vector<std::string> want;
        bool throws;
    } cases[] = {
        {"there.bmp", false, {"picture '@there.bmp'", "item 0 shown"}, false},
        {"missing.bmp", false, {}, false},
        {"folder.bmp", false, {}, false},
        {"there.bmp", true, {}, true},   // unusable: the error is the caller's, nothing shows
    };
    for (const auto& c : cases) {
        // The view serves every row, so what the previous row logged or marked as unusable must go
        // first.
        view.log.clear();
        view.unusable.clear();
        const std::string path = Path(c.name);
        if (c.unusable) {
            view.unusable.insert(path);
            view.refuse = [](const std::string& name) { throw FileError("unusable " + name); };
        }
        ReaderPresenter reader(view, path);
        // The name is already set here, so activation leaves it as it is.
        reader.Activate();
        if (c.throws)
            EXPECT_THROW(reader.LoadStartPicture(), FileError) << c.name;
        else
            reader.LoadStartPicture();
        std::vector<std::string> want;
        for (std::string line : c.want) {
            // The scratch folder is known only at run time, so @ in a row marks where its path and
            // a slash go.
            if (const auto at = line.find('@'); at != std::string::npos)
                line.replace(at, 1, dir_.string() + "/");
            want.push_back(line);
        }
        EXPECT_EQ(view.log, want) << c.name;
    }
}

TEST_F(ReaderPresenterTest, TheNameIsBildBmpUnlessOneWasGivenAndIsKeptTo250Characters)
{
    ReaderPresenter unnamed(view, "");
    // The default name is filled in by Activate, not by the constructor.
    EXPECT_EQ(unnamed.PictureFileName(), "");
    unnamed.Activate();
    EXPECT_EQ(unnamed.PictureFileName(), "bild.bmp");

    // 300 characters go in and the first 250 remain; a name that was given is not replaced by the
    // default.
    ReaderPresenter named(view, std::string(300, 'a'));
    named.Activate();
    EXPECT_EQ(named.PictureFileName(), std::string(250, 'a'));
}

TEST_F(ReaderPresenterTest, ThePictureDialogShowsThePictureAreaFirstAndCancelKeepsTheName)
{
    // The refused choice ends with an error and no focus line, since the exception skips the focus
    // call, yet its name is kept. Cancel leaves the picture area shown but the name unchanged.
    static const struct {
        const char* what;
        std::optional<std::string> answer;
        bool unusable;
        std::vector<std::string> want;
        std::string nameAfter;
    } cases[] = {
        {"OK",
         "ny.bmp",
         false,
         {"item 0 shown", "ask picture 'bild.bmp'", "picture 'ny.bmp'", "focus field 45"},
         "ny.bmp"},
        {"Cancel", std::nullopt, false, {"item 0 shown", "ask picture 'bild.bmp'"}, "bild.bmp"},
        {"unusable",
         "trasig.bmp",
         true,
         {"item 0 shown", "ask picture 'bild.bmp'", "error 'unusable trasig.bmp'"},
         "trasig.bmp"},
    };
    for (const auto& c : cases) {
        // A fresh view for each row, so neither the log nor the refusals carry over.
        RecordingView v;
        v.pictureAnswer = c.answer;
        if (c.unusable) {
            // Needs an answer to dereference, so a row that cancels must not be marked unusable.
            v.unusable.insert(*c.answer);
            v.refuse = [](const std::string& name) { throw FileError("unusable " + name); };
        }
        ReaderPresenter reader(v, "");
        reader.Activate();
        reader.Bild1Click();
        EXPECT_EQ(v.log, c.want) << c.what;
        EXPECT_EQ(reader.PictureFileName(), c.nameAfter) << c.what;
    }
}

// Fields 40 to 42 show blue, green and red, and field 43 their sum: 10 + 20 + 30 = 60 after the
// click, 10 + 20 + 0 = 30 after the key. The dot is logged before the fields because the model
// finishes its step first. Only the click moves the focus.
TEST_F(ReaderPresenterTest, AClickAndAKeyShowTheReadingInTheFiveFields)
{
    view.pixels[{50, 300}] = ColourCode(10, 20, 30);
    view.pixels[{51, 300}] = ColourCode(10, 20, 0);   // red 0: the ratio field keeps its text
    ReaderPresenter reader(view, "");
    reader.Activate();

    // The click itself carries no position; it reads where the pointer was last reported.
    reader.PointerOverImage1(50, 300);
    reader.Image1Click();
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"dot 50,300 " + std::to_string(kWhiteCode), "field 40 = 10", "field 41 = 20",
                                        "field 42 = 30", "field 43 = 60", "field 44 = 33", "focus field 45"}));

    view.log.clear();
    reader.Edit45KeyPress('6');   // one to the right, onto red 0
    EXPECT_EQ(view.log, (std::vector<std::string>{"dot 51,300 " + std::to_string(kWhiteCode), "field 40 = 10",
                                                  "field 41 = 20", "field 42 = 0", "field 43 = 30"}));
    // Still the text from the click, because no line for field 44 was logged for the key.
    EXPECT_EQ(view.fields[kReadingField + 4], "33");
}

}   // namespace
