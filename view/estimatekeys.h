// view/estimatekeys.h — the two keys of the key-capture field that estimate
// the sugar level rather than read: U and D, in either case. The reader's
// step (which then reads nothing) and the samples' estimate (which then
// takes U's or D's series) both ask this. No Qt here.
#pragma once

#include <optional>

// The series of the sample table a key estimates from: U the first ten rows,
// D the last ten.
enum class EstimateSeries { kU, kD };

// The series of an estimate key, or nullopt for any other key.
constexpr std::optional<EstimateSeries> EstimateKey(char32_t key)
{
    switch (key) {
    case 'U':
    case 'u': return EstimateSeries::kU;
    case 'D':
    case 'd': return EstimateSeries::kD;
    default: return std::nullopt;
    }
}
