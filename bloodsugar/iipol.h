// bloodsugar/iipol.h — the sugar estimate: a linear interpolation in one series
// of the sample table (rows 1..10 or 11..20) for one colour channel.
//
// The numbers are 6-byte reals: 40 significant bits, rounded on every store
// (when the first dropped bit is 1 away from zero, otherwise towards zero).
// Within one expression the arithmetic runs in long double, which has a 64-bit
// significand on x86-64. No Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "bloodsugar/ffetchc.h"
#include "view/estimatekeys.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the estimate needs long double with a 64-bit significand (x86 extended precision)");

// `x` rounded to 40 significant bits: up in magnitude when the first dropped
// bit is 1, else cut. 0 stays 0; every 32-bit integer is kept exactly. The
// exponent range of the stored type is not modelled: no value of the estimate
// comes anywhere near it.
long double RoundTo40Bits(long double x);

// A 6-byte real. Every assignment rounds to 40 bits; reading it gives a long
// double, so an expression of several of them is worked out in long double.
class Real48 {
public:
    Real48() = default;
    Real48(long double x) : value_(RoundTo40Bits(x)) { }   // NOLINT: stores round implicitly
    operator long double() const { return value_; }        // NOLINT

private:
    long double value_ = 0;
};

// A U or D key estimates four levels: from blue, green, red and their sum.
inline constexpr std::size_t kEstimateCount = 4;
using Estimates = std::array<long double, kEstimateCount>;

// The series an estimate key works on, as the row offset ipol takes: U's
// the first ten rows (0), D's the last ten (10).
constexpr std::int32_t SeriesOffset(EstimateSeries series)
{
    return series == EstimateSeries::kD ? 10 : 0;
}

// The sugar estimate of one window. The estimate it keeps, in tenths of
// mmol/l, is 0 at start and written only by ipol, kept from call to call: a
// walk that never falls repeats the last estimate.
class Iipol {
public:
    // The estimated sugar level in mmol/l for `measured` in `channel` (1 blue,
    // 2 green, 3 red, anything else their sum) over the series that starts
    // behind `rowOffset` (0 for rows 1..10, 10 for rows 11..20) of `table`.
    // Walks from an imagined sample (full channel value 255, or 765 for the
    // sum, at sugar 0) through the ten rows of the series; each falling step
    // sets the estimate to the line through the previous point and the row
    // taken at `measured`, and the walk ends after the first row below
    // `measured`. Rows outside the table read as 0.
    Real48 ipol(const SampleTable& table, std::int32_t channel, std::int32_t rowOffset, Real48 measured);

    // The four estimates of a U (rowOffset 0) or D (rowOffset 10) key for a
    // reading: blue, green, red and their wrapped sum, in that order, each
    // through ipol.
    Estimates EstimateSugar(const SampleTable& table, std::int32_t readBlue, std::int32_t readGreen,
                            std::int32_t readRed, std::int32_t rowOffset);

    // The estimate kept, in tenths of mmol/l.
    Real48 Estimate() const { return estimate_; }

private:
    Real48 estimate_;
};

// A table row's sugar level in mmol/l: sugar10 * 0.1 worked out in long double
// and not rounded further. Its Fixed1 text is that of the exact tenth.
long double SugarTenth(std::int32_t sugar10);
