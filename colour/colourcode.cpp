/*
 * Packs three channels into one code, wrapping instead of clamping.
 */
#include "colour/colourcode.h"

#include "colour/wrap.h"

std::int32_t ColourCode(std::int32_t blue, std::int32_t green, std::int32_t red)
{
    return WrapAdd(WrapAdd(WrapMul(blue, 65536), WrapMul(green, 256)), red);
}
