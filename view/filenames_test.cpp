// The file names the program keeps: their first 250 characters, counted as
// the window's fields count them.
#include "view/filenames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeptFileName, TheFirst250CharactersAndNoCharacterSplit)
{
    const std::string a250(250, 'a'), emoji = "\xF0\x9F\x98\x80", aa = "\xC3\xA5";   // U+1F600, å
    static const struct {
        const char* what;
        std::string name, want;
    } cases[] = {
        {"short", "bild.bmp", "bild.bmp"},
        {"empty", "", ""},
        {"exactly 250", a250, a250},
        {"251 cut", a250 + "b", a250},
        {"å counts once", std::string(249, 'a') + aa + "x", std::string(249, 'a') + aa},
        {"an emoji counts twice", std::string(248, 'a') + emoji + "x", std::string(248, 'a') + emoji},
        {"an emoji across the limit is left out whole", std::string(249, 'a') + emoji, std::string(249, 'a')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptFileName(c.name), c.want) << c.what;
}

}   // namespace
