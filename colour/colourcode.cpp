#include "colour/colourcode.h"

#include "colour/wrap.h"

std::int32_t ColourCode(std::int32_t blue, std::int32_t green, std::int32_t red)
{
    return WrapAdd(WrapAdd(WrapMul(blue, 65536), WrapMul(green, 256)), red);
}

ChannelTriple SplitColour(std::int32_t code)
{
    return {code / 65536, (code % 65536) / 256, code % 256};
}

std::uint32_t CodeToRgb(std::int32_t code)
{
    const auto c = static_cast<std::uint32_t>(code);
    const std::uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

std::int32_t RgbToCode(std::uint32_t rgb)
{
    const std::uint32_t red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return static_cast<std::int32_t>((blue << 16) | (green << 8) | red);
}
