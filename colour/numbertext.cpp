#include "colour/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "colour/colourcode.h"
#include "colour/wrap.h"

std::string IntText(std::int32_t v)
{
    return std::to_string(v);
}

std::string Hex6(std::int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(static_cast<std::uint32_t>(v)));
    return buf;
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}   // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.front() == '$') {
        text.remove_prefix(1);
        if (text.empty())
            return std::nullopt;
        std::uint64_t value = 0;
        for (char c : text) {
            const int d = HexDigit(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + static_cast<unsigned>(d);
            if (value > 0xFFFFFFFFu)   // a ninth significant digit
                return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483647)   // -2147483648 is refused as well
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t FieldInt(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0;
    return ParseInteger(text.substr(start)).value_or(0);
}

std::int32_t RoundHalfEven(std::int32_t a, std::int32_t b)
{
    // In 64 bits the quotient and the correction by one cannot overflow; the
    // result fits 32 bits because |a / b| <= |a| for b >= 1.
    const std::int64_t q = a / std::int64_t{b};
    const std::int64_t r = a % std::int64_t{b};
    const std::int64_t twice = 2 * std::llabs(r);
    const std::int64_t away = a < 0 ? -1 : 1;
    if (twice > b || (twice == b && (q % 2) != 0))
        return static_cast<std::int32_t>(q + away);
    return static_cast<std::int32_t>(q);
}

std::int32_t Ratio(std::int32_t blue, std::int32_t red)
{
    return RoundHalfEven(WrapMul(blue, 100), red);
}

ChannelTexts ChannelDisplay(std::int32_t blue, std::int32_t green, std::int32_t red)
{
    ChannelTexts t{IntText(blue), IntText(green), IntText(red), IntText(ChannelSum(blue, green, red)), {}};
    if (red > 0)
        t.ratio = IntText(Ratio(blue, red));
    return t;
}

namespace {

// The significant digits d1 d2 ... d18 of |x| and E with |x| = 0.d1 d2 ... * 10^E.
// glibc prints the exact binary value correctly rounded (ties to even), so
// "%.17Le" gives the 18 digits and the exponent of d1.
struct DecimalDigits {
    std::string digits;
    int exponent;
};

DecimalDigits ExactDigits(long double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));
    DecimalDigits d;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    d.exponent = std::atoi(p + 1) + 1;
    return d;
}

// The first n digits rounded half up in decimal, trailing zeros dropped; a
// carry out of the first digit gives "1" and raises the exponent.
std::string KeptDigits(DecimalDigits& d, int n)
{
    std::string kept = d.digits.substr(0, static_cast<std::size_t>(n));
    if (d.digits[static_cast<std::size_t>(n)] >= '5') {
        int i = n - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {   // the carry ran out of d1, or no digit was kept
            // assign(1, '1') rather than = "1": GCC 12 at -O2 reports a false
            // overlap inside libstdc++ for the latter (-Wrestrict, GCC bug 105329).
            kept.assign(1, '1');
            ++d.exponent;
        }
    }
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    return kept;
}

// 0.kept * 10^E as text: exponent form from 100 up, else units and one decimal.
std::string SugarText(const std::string& kept, int E, bool negative, std::string_view sep)
{
    std::string text = negative ? "-" : "";
    auto digitAt = [&](int i) { return i < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(i)] : '0'; };
    if (E > 2) {
        text += kept[0];
        if (kept.size() > 1) {
            text += sep;
            text += kept[1];
        }
        text += 'E';
        text += std::to_string(E - 1);
    } else if (E <= 0) {
        text += '0';
        text += sep;
        text += E == 0 ? digitAt(0) : '0';
    } else {
        for (int i = 0; i < E; ++i)
            text += digitAt(i);
        text += sep;
        text += digitAt(E);
    }
    return text;
}

}   // namespace

std::string Fixed1(long double x, std::string_view sep)
{
    std::string zero = "0";
    zero += sep;
    zero += '0';
    if (x == 0 || !std::isfinite(x))
        return zero;
    DecimalDigits d = ExactDigits(x);
    const int n = std::min(d.exponent + 1, 2);   // digits down to the first decimal, at most two
    if (n < 0)
        return zero;
    const std::string kept = KeptDigits(d, n);
    return SugarText(kept, d.exponent, x < 0, sep);
}
