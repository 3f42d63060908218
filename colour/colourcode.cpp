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

std::int32_t RgbToCode(std::uint32_t rgb)
{
    const std::uint32_t red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return static_cast<std::int32_t>((blue << 16) | (green << 8) | red);
}
