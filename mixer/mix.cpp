/*
 * Turns the typed texts into integers, then codes each row and gathers the weighted sums in one
 * pass, and last divides by the total to get the mixed channels and their code.
 */
#include "mixer/mix.h"

#include "colour/colourcode.h"
#include "colour/numbertext.h"
#include "colour/wrap.h"

MixResult Mix(const MixFields& f)
{
    std::array<std::int32_t, 4> p{}, b{}, g{}, r{};
    for (std::size_t k = 0; k < 4; ++k) {
        p[k] = FieldInt(f.parts[k]);
        b[k] = FieldInt(f.blue[k]);
        g[k] = FieldInt(f.green[k]);
        r[k] = FieldInt(f.red[k]);
    }
    MixResult m;
    std::int32_t total = 0, sumB = 0, sumG = 0, sumR = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        m.codes[k] = ColourCode(b[k], g[k], r[k]);
        total = WrapAdd(total, p[k]);
        sumB = WrapAdd(sumB, WrapMul(b[k], p[k]));
        sumG = WrapAdd(sumG, WrapMul(g[k], p[k]));
        sumR = WrapAdd(sumR, WrapMul(r[k], p[k]));
    }
    // The divisor is thus at least 1: parts 2 and -2 add up to 0, and the sums are then left
    // undivided.
    m.total = total <= 0 ? 1 : total;
    m.blue = RoundHalfEven(sumB, m.total);
    m.green = RoundHalfEven(sumG, m.total);
    m.red = RoundHalfEven(sumR, m.total);
    m.code = ColourCode(m.blue, m.green, m.red);
    return m;
}
