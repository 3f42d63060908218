#include "bloodsugar/iipol.h"

#include <cmath>

#include "bloodsugar/ffetchc.h"
#include "colour/colourcode.h"
#include "colour/wrap.h"

long double RoundTo40Bits(long double x)
{
    if (x == 0 || !std::isfinite(x))
        return x;
    int exponent = 0;
    const long double m = std::frexp(std::fabs(x), &exponent);   // |x| = m * 2^exponent, 0.5 <= m < 1
    // m * 2^40 lies in [2^39, 2^40) and has at most 64 significant bits, so the
    // scaling and the added half are exact. Adding a half and cutting rounds
    // away from zero exactly when the first dropped bit is 1.
    const long double kept = std::floor(std::ldexp(m, 40) + 0.5L);
    const long double rounded = std::ldexp(kept, exponent - 40);
    return x < 0 ? -rounded : rounded;
}

namespace {

SampleRow RowAt(const SampleTable& table, std::int32_t row)
{
    if (row < 1 || row > static_cast<std::int32_t>(table.size()))
        return SampleRow{};
    return table[static_cast<std::size_t>(row - 1)];
}

std::int32_t ChannelValue(const SampleRow& row, std::int32_t channel)
{
    switch (channel) {
    case 1: return row.Blue;
    case 2: return row.Green;
    case 3: return row.Red;
    default: return ChannelSum(row.Blue, row.Green, row.Red);
    }
}

}   // namespace

Real48 Iipol::ipol(const SampleTable& table, std::int32_t channel, std::int32_t rowOffset, Real48 measured)
{
    // The walk's points are 6-byte reals like the estimate: each store rounds.
    Real48 prevX = channel < 4 ? 255 : 765;
    Real48 prevSugar = 0;
    for (std::int32_t i = 1; i <= 10; ++i) {
        const SampleRow row = RowAt(table, WrapAdd(rowOffset, i));
        const Real48 curX = ChannelValue(row, channel);
        const Real48 curSugar = row.Sugar10;
        // With integer table values this holds exactly when the step falls, and
        // it keeps the division away from zero.
        if (prevX - curX > 0.01L) {
            const long double sugarStep = curSugar - prevSugar;
            const long double distance = prevX - measured;
            const long double product = sugarStep * distance;
            const long double quotient = product / (prevX - curX);
            estimate_ = prevSugar + quotient;
        }
        prevX = curX;
        prevSugar = curSugar;
        if (curX < measured)
            break;
    }
    return estimate_ * 0.1L;
}

Estimates Iipol::EstimateSugar(const SampleTable& table, std::int32_t readBlue, std::int32_t readGreen,
                               std::int32_t readRed, std::int32_t rowOffset)
{
    const std::array<std::int32_t, 4> measured = {readBlue, readGreen, readRed,
                                                  ChannelSum(readBlue, readGreen, readRed)};
    Estimates result{};
    for (std::int32_t c = 1; c <= 4; ++c)
        result[static_cast<std::size_t>(c - 1)] = ipol(table, c, rowOffset, measured[static_cast<std::size_t>(c - 1)]);
    return result;
}

long double SugarTenth(std::int32_t sugar10)
{
    return sugar10 * 0.1L;
}
