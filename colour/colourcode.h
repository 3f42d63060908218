// colour/colourcode.h — the colour code: blue * 65536 + green * 256 + red in a
// signed 32-bit integer (red in the low byte), the layout in which pixel values
// and background colours pass between the program and the screen.
// No range is ever checked; a pixel outside the window reads as -1.
#pragma once

#include <cstdint>

#include "colour/wrap.h"

struct ChannelTriple {
    std::int32_t blue = 0;
    std::int32_t green = 0;
    std::int32_t red = 0;
    bool operator==(const ChannelTriple&) const = default;
};

inline constexpr std::int32_t kBlackCode = 0;
inline constexpr std::int32_t kWhiteCode = 16777215;   // 0xFFFFFF

// blue << 16 + green << 8 + red, wrapped.
std::int32_t ColourCode(std::int32_t blue, std::int32_t green, std::int32_t red);

// blue + green + red, wrapped: the sum shown beside a reading, the marker
// dot's measure and the fourth channel of the sugar estimate.
inline std::int32_t ChannelSum(std::int32_t blue, std::int32_t green, std::int32_t red)
{
    return WrapAdd(WrapAdd(blue, green), red);
}

// blue = code / 65536, green = (code % 65536) / 256, red = code % 256, with C++'s
// truncating division, so -1 splits into (0, 0, -1).
constexpr ChannelTriple SplitColour(std::int32_t code)
{
    return {code / 65536, (code % 65536) / 256, code % 256};
}

// The 24-bit colour a code shows on screen, as 0xRRGGBB for QColor. Codes
// outside 0..16777215 show the colour of their low 24 bits. A metafile's
// COLORREF (0x00bbggrr) has the same layout.
constexpr std::uint32_t CodeToRgb(std::int32_t code)
{
    const auto c = static_cast<std::uint32_t>(code);
    const std::uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

// The code of an on-screen colour given as 0x??RRGGBB.
constexpr std::int32_t RgbToCode(std::uint32_t rgb)
{
    const std::uint32_t red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return static_cast<std::int32_t>((blue << 16) | (green << 8) | red);
}
