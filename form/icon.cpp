// form/icon.cpp — the paint tin drawn pixel by pixel, one character per pixel.
#include "form/icon.h"

#include <array>
#include <string_view>

namespace {

struct LegendEntry {
    char key;
    QRgb colour;
};

// The 16 colours of the classic VGA palette, in their usual order; the order is
// the icon's colour table.
constexpr std::array<LegendEntry, 16> kLegend = {{
    {'k', 0xFF000000},   // black
    {'n', 0xFF000080},   // navy
    {'g', 0xFF008000},   // green
    {'t', 0xFF008080},   // teal
    {'m', 0xFF800000},   // maroon
    {'p', 0xFF800080},   // purple: the drop
    {'o', 0xFF808000},   // olive: the tin's shaded side
    {'s', 0xFFC0C0C0},   // silver: the rim
    {'a', 0xFF808080},   // grey: the handle
    {'b', 0xFF0000FF},   // blue paint
    {'l', 0xFF00FF00},   // lime
    {'.', 0xFF00FFFF},   // cyan: the ground
    {'r', 0xFFFF0000},   // red paint
    {'M', 0xFFFF00FF},   // magenta: the light on the drop
    {'y', 0xFFFFFF00},   // yellow: the tin
    {'w', 0xFFFFFFFF},   // white: the tin's highlight
}};

constexpr std::array<std::string_view, kIconSize> kArt = {{
    "................................", "...........aaaaaaaaaa...........", ".........aaa........aaa.........",
    ".......aaa............aaa.......", "......aa................aa......", ".....aa..................aa.....",
    ".....a...kkkkkkkkkkkkkk...a.....", ".....a.kksrrrrrrbbbbbbskk.a.....", ".....aksrrrrrrrrbbbbbbbbska.....",
    ".....kssrrrrrrrrbbbbbbbbssk.....", ".....kysssrrrrrrbbbbbbsssok.....", ".....kyrysrrsrsssbbsbsboook.....",
    ".....kyryyrryryyybbbbbboook.....", ".....krrryrryryyybbbbbboook.....", ".....krrryrryryyybbybyboook.....",
    ".....kyrwyrrrrryybbyyyboook.....", ".....kyywyrrrrrybbbbyyboook.....", ".....kyywyrryryybbbbyyboook.....",
    ".....kyywyrryyyyybbyyyboook.....", ".....kyywrrrryyyyyyyyyboook.....", ".....kyywrrrryyyyyyyyyboook.....",
    ".....kyywyrryyyyyyyyybbbook.....", ".....kyywyyyyyyyyyyyybbbook.....", ".....kyywyyyyyyyyyyyyyboook.p...",
    ".....kyywyyyyyyyyyyyyyyoook.p...", ".....kyywyyyyyyyyyyyyyyoookppp..", ".....kyywyyyyyyyyyyyyyyooopMppp.",
    "......kkyyyyyyyyyyyyyyyokkpMppp.", "........kkkkyyyyyyyykkkk..ppppp.", "............kkkkkkkk.......ppp..",
    "................................", "................................",
}};

constexpr int LegendIndex(char key)
{
    for (std::size_t i = 0; i < kLegend.size(); ++i)
        if (kLegend[i].key == key)
            return static_cast<int>(i);
    return -1;
}

constexpr bool ArtIsWellFormed()
{
    for (std::string_view row : kArt) {
        if (row.size() != kIconSize)
            return false;
        for (char key : row)
            if (LegendIndex(key) < 0)
                return false;
    }
    return true;
}
static_assert(ArtIsWellFormed(), "every row has 32 pixels, each a key of the legend");

// The palette index of every key, looked up once instead of per pixel.
constexpr std::array<uchar, 256> IndexTable()
{
    std::array<uchar, 256> table{};
    for (std::size_t i = 0; i < kLegend.size(); ++i)
        table[static_cast<unsigned char>(kLegend[i].key)] = static_cast<uchar>(i);
    return table;
}
constexpr std::array<uchar, 256> kIndexOf = IndexTable();

QImage IndexedImage(int size)
{
    QImage image(size, size, QImage::Format_Indexed8);
    if (image.isNull())
        return image;
    QList<QRgb> table;
    for (const LegendEntry& entry : kLegend)
        table.append(entry.colour);
    image.setColorTable(table);
    return image;
}

}   // namespace

QImage PaintTinIcon()
{
    return PaintTinIconLarge(kIconSize);
}

QImage PaintTinIconLarge(int size)
{
    if (size < 1 || size > kIconMaxLargeSize)
        return QImage();
    QImage image = IndexedImage(size);
    if (image.isNull())
        return image;
    for (int y = 0; y < size; ++y) {
        const std::string_view row = kArt[static_cast<std::size_t>(y * kIconSize / size)];
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size; ++x)
            line[x] = kIndexOf[static_cast<unsigned char>(row[static_cast<std::size_t>(x * kIconSize / size)])];
    }
    return image;
}
