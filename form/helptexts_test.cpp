// Shape and content of the help texts: the first line, the line counts, the
// line widths in characters, the paragraph breaks and the quoted terms.
#include "form/helptexts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}

// Characters, not bytes: a UTF-8 continuation byte starts no character.
// -1 when the bytes are not well-formed UTF-8.
// The length of the UTF-8 sequence that starts with this byte, 0 for none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    return lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
}

int CharCount(std::string_view line)
{
    int count = 0;
    for (std::size_t i = 0; i < line.size(); ++count) {
        const std::size_t len = SequenceLength(static_cast<unsigned char>(line[i]));
        if (len == 0 || i + len > line.size())
            return -1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80)
                return -1;
        i += len;
    }
    return count;
}

// The text with its line breaks turned into blanks, for terms that may be
// broken over two lines.
std::string Flat(std::string_view text)
{
    std::string flat(text);
    for (char& ch : flat)
        if (ch == '\n')
            ch = ' ';
    return flat;
}

bool IsContactLine(std::string_view line)
{
    return line.starts_with("    ");
}

constexpr std::string_view kFirstLine = "Denna ruta försvinner om du klickar på den";

}   // namespace

TEST(HelpText, CharCountCountsSwedishLettersOnce)
{
    EXPECT_EQ(CharCount("åäö ÅÄÖ"), 7);
    EXPECT_EQ(CharCount("\xC3"), -1);
    EXPECT_EQ(CharCount("a\xE5"), -1);   // Latin-1 å is not UTF-8
}

TEST(HelpText, FirstLinesAndLineCounts)
{
    static const struct {
        int box;
        int blanks;
        int lines;
        bool lastEmpty;
    } cases[] = {{1, 16, 32, true}, {2, 16, 31, false}, {3, 21, 64, false}, {4, 21, 19, false}, {5, 16, 38, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const std::vector<std::string_view> lines = Lines(HelpText(c.box));
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        EXPECT_EQ(HelpLineCount(c.box), c.lines);
        EXPECT_EQ(lines[0], std::string(c.blanks, ' ') + std::string(kFirstLine));
        EXPECT_EQ(lines[1], "");
        EXPECT_NE(lines[2], "");
        EXPECT_EQ(lines.back().empty(), c.lastEmpty);
    }
}

TEST(HelpText, NoBoxOutsideOneToFive)
{
    for (int box : {-1, 0, 6, kHelpBoxCount + 1}) {
        EXPECT_TRUE(HelpText(box).empty()) << box;
        EXPECT_EQ(HelpLineCount(box), 0) << box;
    }
}

// Lines of at most 80 characters, most of the running text between 60 and 79,
// single empty lines between paragraphs, no blanks at a line's end.
TEST(HelpText, HandBrokenLines)
{
    for (int box = 1; box <= kHelpBoxCount; ++box) {
        SCOPED_TRACE(box);
        const std::vector<std::string_view> lines = Lines(HelpText(box));
        const std::size_t last = box == 1 ? lines.size() - 1 : lines.size();
        int prose = 0;
        int full = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            const int chars = CharCount(line);
            EXPECT_GE(chars, 0) << "not UTF-8 in line " << i + 1;
            EXPECT_LE(chars, 80) << "line " << i + 1 << ": " << line;
            EXPECT_FALSE(line.ends_with(' ')) << "line " << i + 1;
            EXPECT_EQ(line.find('\t'), std::string_view::npos) << "line " << i + 1;
            if (i > 0 && i + 1 < last) {
                EXPECT_FALSE(line.empty() && lines[i + 1].empty()) << "two empty lines at " << i + 1;
            }
            if (i >= 2 && !line.empty() && !IsContactLine(line) && !line.ends_with(':')) {
                ++prose;
                full += chars >= 60 && chars <= 79;
            }
        }
        EXPECT_GT(2 * full, prose) << full << " of " << prose << " lines are 60 to 79 long";
    }
}

// Boxes 1 and 2 open with the same two paragraphs.
TEST(HelpText, ReaderAndMixerShareTheirOpening)
{
    const std::vector<std::string_view> reader = Lines(HelpText(1));
    const std::vector<std::string_view> mixer = Lines(HelpText(2));
    int paragraphs = 0;
    std::size_t i = 2;
    for (; i < reader.size() && paragraphs < 2; ++i) {
        ASSERT_EQ(reader[i], mixer[i]) << "line " << i + 1;
        paragraphs += reader[i].empty();
    }
    EXPECT_EQ(paragraphs, 2);
    EXPECT_NE(reader[i], mixer[i]);
}

// Terms within a line must stand unbroken; the list of fast keys may run over
// a line break.
TEST(HelpText, QuotedTermsStandAsTheyAre)
{
    static const struct {
        int box;
        const char* term;
    } cases[] = {
        {1, "Kulörkoll"},
        {1, "\"Hämta\""},
        {1, "\"Bild\""},
        {1, "\"Num Lock\""},
        {1, "\"Till nr 3\""},
        {1, "\"Till nr 4\""},
        {1, "\"Till Nr3\""},
        {1, "\"Till Nr 4\""},
        {2, "Kulörkoll"},
        {2, "\"blå\""},
        {2, "\"grön\""},
        {2, "\"röd\""},
        {2, "255,0,0"},
        {2, "0,0,255"},
        {2, "\"Delar\""},
        {2, "\"Blanda\""},
        {2, "\"testruta\""},
        {2, "\"Hämta\""},
        {3, "\"BM-Test.Glycemie 1-44\""},
        {3, "\"Boehringer-Mannheim\""},
        {3, "350 kronor"},
        {3, "150 dpi"},
        {3, "\"BURK.TAB\""},
        {3, "20 rader"},
        {3, "6,5 mmol/l"},
        {3, "\"065\""},
        {3, "255"},
        {3, "\"Hämta\" - \"Bild\""},
        {3, "\"Blodsocker\""},
        {3, "\"Färgprover\""},
        {3, "\"u\""},
        {3, "\"Up\""},
        {3, "\"d\""},
        {3, "\"Down\""},
        {4, "\"provrutan\""},
        {4, "färg:\n\n"},
        {5, "800x600"},
        {5, "50 kronor"},
        {5, "\nSå här kan du nå mig:\n"},
        {5, "\n    Kulörkoll-gruppen\n    Exempelgatan 1\n    123 45 Exempelstad\n"},
        {5, "\n    Telefon 000-000 00 00\n"},
        {5, "\n    e-post:\n    kulorkoll@example.org\n    info@example.org\n"},
        {5, "\n    Hemsidor:\n    www.example.org/kulorkoll\n    www.example.org/teknik"},
    };
    for (const auto& c : cases)
        EXPECT_NE(HelpText(c.box).find(c.term), std::string_view::npos) << "box " << c.box << " lacks " << c.term;
    EXPECT_NE(Flat(HelpText(1)).find("7, 9, 1, 3, Q, W, E, A, S, D, Z, X och C"), std::string::npos);
    EXPECT_TRUE(HelpText(4).ends_with('!'));
    EXPECT_TRUE(HelpText(5).ends_with("www.example.org/teknik"));
}
