// The error box's two rules without a window: the title made from the program
// file's name, and the full stop added to a message.
#include <gtest/gtest.h>

#include "form/errorboxrules.h"

TEST(ErrorBox, TitleIsTheProgramNameCutAtItsFirstDot)
{
    // The folder goes before the cut, so the dot in my.dir does not count, and Kul.Or.Koll is cut
    // at its first dot, not its last. The name .hidden starts with its dot, so nothing is left of
    // it.
    static const struct {
        const char* path;
        const char* want;
    } cases[] = {
        {"/usr/bin/kulorkoll", "kulorkoll"}, {"/opt/KULORKOLL.EXE", "Kulorkoll"},     {"build/Kul.Or.Koll", "Kul"},
        {"kulorkoll", "kulorkoll"},          {"/home/my.dir/KulörKoll", "Kulörkoll"}, {"/x/.hidden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxTitle(QString::fromUtf8(c.path)).toStdString(), c.want) << c.path;
}

TEST(ErrorBox, FullStopAddedAfterCharactersAboveTheDot)
{
    // The rule compares character codes, and "." is 46: the blank (32), ")" (41) and "-" (45) lie
    // below it and get no stop, while "/" (47), the digit 2 (50) and ö (246) lie above it and get
    // one.
    static const struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"Bitmap image is not valid", "Bitmap image is not valid."},
        {"Unknown picture file extension (.gif)", "Unknown picture file extension (.gif)"},
        {"I/O error 32", "I/O error 32."},
        {"Cannot open file /tmp/x.bmp", "Cannot open file /tmp/x.bmp."},
        {"Cannot open file /tmp/x.", "Cannot open file /tmp/x."},
        {"ends in a blank ", "ends in a blank "},
        {"ends in a dash-", "ends in a dash-"},
        {"ends in a slash/", "ends in a slash/."},
        {"Cannot open file bild.ö", "Cannot open file bild.ö."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithFullStop(QString::fromUtf8(c.text)).toStdString(), c.want) << c.text;
}
