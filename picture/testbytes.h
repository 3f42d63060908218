// picture/testbytes.h — building little-endian test files byte by byte, shared
// by the decoders' and the metafile player's tests. Values are taken as 64-bit
// integers and cut to the field's width, so a negative height or offset is
// written as the field's two's complement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// n bytes that look random and are the same in every run.
inline Bytes Noise(std::size_t n, std::uint32_t seed)
{
    Bytes out(n);
    for (auto& b : out) {
        seed = seed * 1103515245u + 12345u;
        b = std::uint8_t(seed >> 16);
    }
    return out;
}

inline void Put16(Bytes& b, std::int64_t v)
{
    b.push_back(std::uint8_t(v & 0xff));
    b.push_back(std::uint8_t((v >> 8) & 0xff));
}

inline void Put32(Bytes& b, std::int64_t v)
{
    Put16(b, v & 0xffff);
    Put16(b, (v >> 16) & 0xffff);
}

// Overwrites the 32-bit field at `at`, which must lie inside `b`.
inline void Set32(Bytes& b, std::size_t at, std::int64_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t((v >> (8 * i)) & 0xff);
}

// One change to a valid test file, for tables of damaged files.
using Damage = std::function<void(Bytes&)>;
inline Damage KeepFirst(std::size_t n)
{
    return [n](Bytes& b) { b.resize(n); };
}
inline Damage SetU8(std::size_t at, std::uint8_t v)
{
    return [=](Bytes& b) { b[at] = v; };
}
inline Damage SetU16(std::size_t at, std::uint16_t v)
{
    return [=](Bytes& b) {
        b[at] = std::uint8_t(v);
        b[at + 1] = std::uint8_t(v >> 8);
    };
}
inline Damage SetU32(std::size_t at, std::uint32_t v)
{
    return [=](Bytes& b) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = std::uint8_t(v >> (8 * i));
    };
}
inline Damage Both(const Damage& a, const Damage& b)
{
    return [=](Bytes& x) {
        a(x);
        b(x);
    };
}
