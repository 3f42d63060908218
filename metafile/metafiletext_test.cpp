// Text records: plain, extended and poly text outputs, what they must hold to
// be played, and justification.
#include "metafile/metafile.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "base/fileerror.h"
#include "base/messages.h"
#include "metafile/metafiletestfiles.h"

TEST(Metafile, TextIsDrawnInTheTextColourNearItsReference)
{
    const Bytes font = FontRecord(-24);
    Bytes text;   // EXTTEXTOUTW "HH" at (10, 10), no rectangle, no advances
    Put32(text, U_EMR_EXTTEXTOUTW);
    Put32(text, 64);
    for (int v : {0, 0, 0, 0, 1, 0, 0})
        Put32(text, v);
    for (int v : {10, 10, 2, 60, 0x100, 0})
        Put32(text, v);
    Put16(text, 'H');
    Put16(text, 'H');
    const QImage image =
        DecodeMetafile(Emf().Raw(font).Rec(U_EMR_SELECTOBJECT, {1}).Rec(U_EMR_SETBKMODE, {1}).Raw(text).Done());
    int inside = 0, outside = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                EXPECT_EQ(image.pixel(x, y), 0xff000000u);
                (x >= 10 && x < 70 && y >= 10 && y < 40 ? inside : outside)++;
            }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(Metafile, RecordsTheLibraryCannotSizeOrCheckDoNotEndTheDrawing)
{
    // Each record is followed by a red rectangle, which must still be drawn.
    static const struct {
        const char* name;
        Bytes record;
    } cases[] = {
        {"SETTEXTJUSTIFICATION", Emf().Rec(U_EMR_SETTEXTJUSTIFICATION, {0, 0}).Done()},
        {"SETLINKEDUFIS", Emf().Rec(U_EMR_SETLINKEDUFIS, {0, 0}).Done()},
        {"COLORMATCHTOTARGETW", Emf().Rec(U_EMR_COLORMATCHTOTARGETW, {0, 0, 0, 0}).Done()},
        {"SETICMPROFILEW", Emf().Rec(U_EMR_SETICMPROFILEW, {0, 0, 0}).Done()},
        {"POLYTEXTOUTW", Emf().Rec(U_EMR_POLYTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 0}).Done()},
        {"a type beyond the known ones", Emf().Rec(200, {7}).Done()},
        {"EXTTEXTOUTW shorter than its fixed part", Emf().Rec(U_EMR_EXTTEXTOUTW, {13}).Done()},
        {"POLYLINE16 with more points than it holds",
         Emf().Rec(U_EMR_POLYLINE16, {0, 0, 0, 0, 1000, 0x00050005}).Done()},
    };
    for (const auto& c : cases) {
        Bytes file = c.record;
        file.resize(file.size() - 20);   // the end-of-file record goes after the rectangle
        const Bytes rest = Emf().RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 20, 20}).Done();
        file.insert(file.end(), rest.begin() + 88, rest.end());
        Set32(file, 48, std::int64_t(file.size()));
        const QImage image = DecodeMetafile(file);
        EXPECT_EQ(At(image, 10, 10), kRedPixel) << c.name;
    }
}

TEST(Metafile, TextRecordsArePlayedWhenWhatTheyPointAtLiesInside)
{
    // EXTTEXTOUTA of `count` characters at (4, 4), string at 76, advances at
    // `offDx` (0: none). Thirty characters leave less room after the string
    // than thirty advances would need, which the platform does not ask for.
    const auto text = [](std::uint32_t count, std::uint32_t offDx, std::size_t size) {
        Bytes r;
        Put32(r, U_EMR_EXTTEXTOUTA);
        Put32(r, std::int64_t(size));
        for (int v : {0, 0, 0, 0, 1, 0, 0})
            Put32(r, v);
        for (std::int64_t v : {4, 4})
            Put32(r, v);
        Put32(r, count);
        Put32(r, 76);
        Put32(r, 0);
        for (int v : {0, 0, 0, 0})
            Put32(r, v);
        Put32(r, offDx);
        r.resize(size, 'H');
        return r;
    };
    static const struct {
        const char* name;
        Bytes record;
        bool drawn;
    } cases[] = {
        {"no advances, thirty characters", text(30, 0, 108), true},
        {"advances inside", text(2, 80, 88), true},
        {"advances running past the end", text(30, 104, 108), false},
        {"string running past the end", text(40, 0, 108), false},
    };
    for (const auto& c : cases) {
        const Bytes file = Emf(7620, 2540)
                               .Raw(FontRecord(-12))
                               .Rec(U_EMR_SELECTOBJECT, {1})
                               .Rec(U_EMR_SETBKMODE, {1})
                               .Raw(c.record)
                               .Done();
        const QImage image = DecodeMetafile(file);
        EXPECT_EQ(Ink(image) > 20, c.drawn) << c.name;
    }
}

namespace {

// Inked pixels of the 96 x 96 poly text picture by where they lie: the first
// item's box, then the second item's row cut at x = 30 and x = 40 into its
// first H, the gap before its second H, and that second H; anything else is
// elsewhere.
struct PolyTextInk {
    int first = 0, second = 0, secondFarRight = 0, gap = 0, elsewhere = 0;
};

PolyTextInk CountPolyTextInk(const QImage& image)
{
    PolyTextInk ink;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            if (x >= 10 && x < 70 && y >= 10 && y < 40)
                ++ink.first;
            else if (x >= 10 && y >= 50 && y < 80)
                (x >= 40 ? ink.secondFarRight : x >= 30 ? ink.gap : ink.second)++;
            else
                ++ink.elsewhere;
        }
    return ink;
}

}   // namespace

TEST(Metafile, PolyTextOutDrawsEachItem)
{
    // POLYTEXTOUTW with three items of "HH": at (10, 10), at (10, 50) with
    // advances of 30, and one whose string lies past the record's end.
    Bytes r;
    Put32(r, U_EMR_POLYTEXTOUTW);
    Put32(r, 0);
    for (int v : {0, 0, 0, 0, 1, 0, 0, 3})
        Put32(r, v);
    const std::int64_t strings = 40 + 3 * 40;
    const struct {
        int x, y;
        std::int64_t offString, offDx;
    } items[] = {{10, 10, strings, 0}, {10, 50, strings, strings + 4}, {10, 80, 4000, 0}};
    for (const auto& item : items) {
        Put32(r, item.x);
        Put32(r, item.y);
        Put32(r, 2);
        Put32(r, item.offString);
        Put32(r, 0);
        for (int v : {0, 0, 0, 0})
            Put32(r, v);
        Put32(r, item.offDx);
    }
    Put16(r, 'H');
    Put16(r, 'H');
    Put32(r, U_EMR_INTERSECTCLIPRECT);
    Put32(r, 30);
    Set32(r, 4, std::int64_t(r.size()));
    const QImage image =
        DecodeMetafile(Emf().Raw(FontRecord(-24)).Rec(U_EMR_SELECTOBJECT, {1}).Rec(U_EMR_SETBKMODE, {1}).Raw(r).Done());
    const PolyTextInk ink = CountPolyTextInk(image);
    EXPECT_GT(ink.first, 20);
    EXPECT_GT(ink.second, 20);
    EXPECT_GT(ink.secondFarRight, 20);   // the second H is 30 units on, past where its own advance puts it
    EXPECT_EQ(ink.gap, 0);
    EXPECT_EQ(ink.elsewhere, 0);
}

namespace {

// Columns where each run of inked columns begins.
std::vector<int> RunStarts(const QImage& image)
{
    std::vector<int> starts;
    bool previous = false;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = qAlpha(image.pixel(x, y)) != 0;
        if (ink && !previous)
            starts.push_back(x);
        previous = ink;
    }
    return starts;
}

// EXTTEXTOUTW "H H H" at (10, 10) with the given advances (none when empty).
Bytes SpacedText(std::initializer_list<int> advances)
{
    Bytes r;
    Put32(r, U_EMR_EXTTEXTOUTW);
    Put32(r, 0);
    for (int v : {0, 0, 0, 0, 1, 0, 0})
        Put32(r, v);
    const std::int64_t dxAt = advances.size() ? 60 + 12 : 0;
    for (std::int64_t v :
         {std::int64_t{10}, std::int64_t{10}, std::int64_t{5}, std::int64_t{60}, std::int64_t{0x100}, dxAt})
        Put32(r, v);
    for (char ch : std::string("H H H"))
        Put16(r, ch);
    Put16(r, 0);
    for (int v : advances)
        Put32(r, v);
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

}   // namespace

TEST(Metafile, TextJustificationSpreadsTheExtraOverTheBreaks)
{
    const auto emf = [](std::initializer_list<std::int64_t> justify, bool reset, std::initializer_list<int> advances) {
        Emf e(25400, 2540);
        e.Raw(FontRecord(-24)).Rec(U_EMR_SELECTOBJECT, {1}).Rec(U_EMR_SETBKMODE, {1});
        if (justify.size())
            e.Rec(U_EMR_SETTEXTJUSTIFICATION, justify);
        if (reset)
            e.Rec(U_EMR_SETTEXTJUSTIFICATION, {0, 0});
        return e.Raw(SpacedText(advances)).Done();
    };
    // TEXTOUT "H H H" at (10, 10) in the default font; SETTEXTJUSTIFICATION holds the count first.
    const auto wmf = [](bool justify) {
        Wmf w(1000, 100, 96);
        w.Rec(U_WMR_SETWINDOWEXT, {100, 1000})
            .Rec(U_WMR_SETBKMODE, {1});   // window extent (y, x); transparent background
        if (justify)
            w.Rec(U_WMR_SETTEXTJUSTIFICATION, {2, 30});
        return w.Rec(U_WMR_TEXTOUT, {5, 'H' | ' ' << 8, 'H' | ' ' << 8, 'H', 10, 10}).Done();
    };
    static const struct {
        const char* name;
        Bytes file, plain;
        std::vector<int> shifts;   // of each H against the plain text
    } cases[] = {
        {"30 over two breaks", emf({30, 2}, false, {}), emf({}, false, {}), {0, 15, 30}},
        {"31 over two: the first break takes the odd pixel", emf({31, 2}, false, {}), emf({}, false, {}), {0, 16, 31}},
        {"taken back by 0 over 0", emf({30, 2}, true, {}), emf({}, false, {}), {0, 0, 0}},
        {"text with its own advances is not justified",
         emf({30, 2}, false, {20, 20, 20, 20, 20}),
         emf({}, false, {20, 20, 20, 20, 20}),
         {0, 0, 0}},
        {"placeable metafile", wmf(true), wmf(false), {0, 15, 30}},
    };
    for (const auto& c : cases) {
        const std::vector<int> got = RunStarts(DecodeMetafile(c.file));
        const std::vector<int> plain = RunStarts(DecodeMetafile(c.plain));
        ASSERT_EQ(got.size(), 3u) << c.name;
        ASSERT_EQ(plain.size(), 3u) << c.name;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(got[i] - plain[i], c.shifts[i]) << c.name << " " << i;
    }
}
