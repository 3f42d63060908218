// The reader's character of a key: the whole first character of its text.
#include "form/keycharacter.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <QString>

namespace {

TEST(KeyCharacter, IsTheWholeFirstCharacter)
{
    static const struct {
        const char* what;
        QString text;
        char32_t want;
    } cases[] = {
        {"digit", QStringLiteral("5"), U'5'},
        {"å", QStringLiteral("å"), U'å'},
        {"emoji: two UTF-16 units", QStringLiteral("\U0001F600"), U'\U0001F600'},
        {"two characters: the first", QStringLiteral("\U0001F600a"), U'\U0001F600'},
        {"high surrogate alone", QString(QChar(0xD83D)), 0xFFFD},
        {"low surrogate first", QString(QChar(0xDE00)) + u'a', 0xFFFD},
        {"no text", QString(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(KeyCharacter(c.text)), static_cast<std::uint32_t>(c.want)) << c.what;
}

}   // namespace
