// mixer/mix.h — the four-colour mix as a pure function of the sixteen typed
// texts. Each mixed channel is the parts-weighted mean of that channel, rounded
// half to even; every product and sum wraps in 32 bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct MixFields {   // one entry per colour row 1..4
    std::array<std::string, 4> parts, blue, green, red;
};

struct MixResult {
    std::array<std::int32_t, 4> codes{};   // C1..C4
    std::int32_t total = 1;                // P1+..+P4, or 1 when that is 0 or less
    std::int32_t blue = 0, green = 0, red = 0;
    std::int32_t code = 0;   // MixCode
};

MixResult Mix(const MixFields& fields);
