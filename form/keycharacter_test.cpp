// The reader's character of a key: the whole first character of its text.
#include "form/keycharacter.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <QString>

namespace {

// The emoji U+1F600 is stored as the units D83D and DE00, which must come back joined as one code
// point. Each half without its partner gives U+FFFD instead, and a high half at the very end of
// the text must be recognised without reading a unit after it.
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

namespace {

// The result depends on the order of the checks: empty text or Tab passes first, then Alt
// swallows, and what is left is a step. So Alt alone, which has no text, is passed on, while Alt+4
// is swallowed.
TEST(KeyFieldPress, EveryKeyWithACharacterStepsTheReaderButTabAndAlt)
{
    using K = KeyFieldPress;
    static const struct {
        const char* what;
        QString text;
        bool tab, alt;
        // Compared as a whole: the rows without a character leave it at 0, so a pass or swallow
        // that carried one would fail too.
        KeyFieldPress want;
    } cases[] = {
        {"a digit", QStringLiteral("4"), false, false, {K::kStep, U'4'}},
        {"a letter", QStringLiteral("d"), false, false, {K::kStep, U'd'}},
        {"an emoji, whole", QStringLiteral("\U0001F600"), false, false, {K::kStep, U'\U0001F600'}},
        {"Enter gives a character too", QStringLiteral("\r"), false, false, {K::kStep, U'\r'}},
        {"Tab moves the focus", QStringLiteral("\t"), true, false, {K::kPass}},
        {"Shift+Tab moves the focus", QString(), true, false, {K::kPass}},
        {"an arrow key gives no character", QString(), false, false, {K::kPass}},
        {"Alt+4 is no step, and the field takes nothing", QStringLiteral("4"), false, true, {K::kSwallow}},
        {"Alt alone gives no character", QString(), false, true, {K::kPass}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyFieldPressOf(c.text, c.tab, c.alt), c.want) << c.what;
}

}   // namespace
