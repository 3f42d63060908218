// colour/numbertext.h — the texts in which the program shows numbers, and the
// value of a typed number. Nothing here fails: text that spells no number
// counts as 0, and integer arithmetic wraps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal digits with a leading "-" for negatives; no plus, no blanks, no grouping.
std::string IntText(std::int32_t v);

// The value as unsigned 32 bits in upper-case hexadecimal, at least six digits.
std::string Hex6(std::int32_t v);

// The integer that the whole text spells: an optional sign and decimal digits
// within -2147483647..2147483647, or "$" and hexadecimal digits with at most
// eight significant ones (taken as 32 bits). Nothing may stand before or after.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// The value of a field's text: leading blanks (spaces only) are skipped, then
// the rest must be a ParseInteger number; anything else gives 0.
std::int32_t FieldInt(std::string_view text);

// The integer nearest to a / b with halves to even. Needs b >= 1.
std::int32_t RoundHalfEven(std::int32_t a, std::int32_t b);

// 100 * blue (wrapped) / red, rounded half to even. Needs red >= 1.
std::int32_t Ratio(std::int32_t blue, std::int32_t red);

// The five texts of a channel display. `ratio` is empty when red <= 0, and the
// ratio field then keeps whatever it showed before.
struct ChannelTexts {
    std::string blue, green, red, sum;
    std::optional<std::string> ratio;

    // The five in the order of their fields; nullopt for a field that keeps its text.
    std::array<std::optional<std::string>, 5> InFieldOrder() const { return {blue, green, red, sum, ratio}; }
};
ChannelTexts ChannelDisplay(std::int32_t blue, std::int32_t green, std::int32_t red);

// A sugar level as text: at most two significant digits and one decimal, in
// exponent form from 99.5 up ("1,2E2"); below 0.01 in magnitude "0,0" without
// sign. Works on the exact value of x: its 18 significant digits rounded half to
// even, then the kept digits rounded half up.
std::string Fixed1(long double x, std::string_view decimalSeparator);
