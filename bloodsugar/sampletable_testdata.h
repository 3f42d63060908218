// bloodsugar/sampletable_testdata.h — the documented example table and a
// "loaded before" table, shared by the table reader's tests.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "bloodsugar/ffetchc.h"

inline void PrintTo(const SampleRow& r, std::ostream* os)
{
    *os << '{' << r.Sugar10 << ' ' << r.Blue << ' ' << r.Green << ' ' << r.Red << '}';
}

// Row k (1-based) of the documented example file.
inline SampleRow Documented(int k)
{
    return {10 * k, 250 - k, 200 + k, k};
}

// The documented file: 20 lines of four three-digit numbers, each line ended by `eol`.
inline std::string DocumentedFile(std::string_view eol, int lines = 20)
{
    std::string text;
    for (int k = 1; k <= lines; ++k) {
        const SampleRow r = Documented(k);
        char line[64];
        std::snprintf(line, sizeof line, "%03d %03d %03d %03d", r.Sugar10, r.Blue, r.Green, r.Red);
        text += line;
        text += eol;
    }
    return text;
}

// A table that "was loaded before": every field of row k is 1000 + k.
inline SampleTable Previous()
{
    SampleTable t;
    for (int k = 1; k <= 20; ++k)
        t[static_cast<std::size_t>(k - 1)] = {1000 + k, 1000 + k, 1000 + k, 1000 + k};
    return t;
}
