#include "bloodsugar/iipol.h"

#include <cmath>

#include "bloodsugar/ffetchc.h"
#include "colour/wrap.h"

Real48 MeasuredValue;
std::int32_t Channel = 0;
std::int32_t RowOffset = 0;
Real48 Estimate;
Real48 PrevX, PrevSugar, CurX, CurSugar;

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

SampleRow RowAt(std::int32_t row)
{
    if (row < 1 || row > static_cast<std::int32_t>(SampleTable.size()))
        return SampleRow{};
    return SampleTable[static_cast<std::size_t>(row - 1)];
}

std::int32_t ChannelValue(const SampleRow& row, std::int32_t channel)
{
    switch (channel) {
    case 1: return row.Blue;
    case 2: return row.Green;
    case 3: return row.Red;
    default: return WrapAdd(WrapAdd(row.Blue, row.Green), row.Red);
    }
}

}  // namespace

Real48 ipol()
{
    PrevX = Channel < 4 ? 255 : 765;
    PrevSugar = 0;
    for (std::int32_t i = 1; i <= 10; ++i) {
        const SampleRow row = RowAt(WrapAdd(RowOffset, i));
        CurX = ChannelValue(row, Channel);
        CurSugar = row.Sugar10;
        // With integer table values this holds exactly when the step falls, and
        // it keeps the division away from zero.
        if (PrevX - CurX > 0.01L) {
            const long double sugarStep = CurSugar - PrevSugar;
            const long double distance = PrevX - MeasuredValue;
            const long double product = sugarStep * distance;
            const long double quotient = product / (PrevX - CurX);
            Estimate = PrevSugar + quotient;
        }
        PrevX = CurX;
        PrevSugar = CurSugar;
        if (CurX < MeasuredValue)
            break;
    }
    return Estimate * 0.1L;
}

std::array<long double, 4> EstimateSugar(std::int32_t readBlue, std::int32_t readGreen, std::int32_t readRed,
                                         std::int32_t rowOffset)
{
    const std::array<std::int32_t, 4> measured = {readBlue, readGreen, readRed,
                                                  WrapAdd(WrapAdd(readBlue, readGreen), readRed)};
    std::array<long double, 4> result{};
    RowOffset = rowOffset;
    for (std::int32_t c = 1; c <= 4; ++c) {
        MeasuredValue = measured[static_cast<std::size_t>(c - 1)];
        Channel = c;
        result[static_cast<std::size_t>(c - 1)] = ipol();
    }
    return result;
}

long double SugarTenth(std::int32_t sugar10)
{
    return sugar10 * 0.1L;
}
