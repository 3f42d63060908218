// metafile/metafilebitmapfiles.h — records with bitmaps and gradients for the
// metafile tests: DIBs built in the test, the blits that carry them, and
// gradient fills.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include <QPoint>
#include <QRgb>

#include "metafile/metafiletestfiles.h"

struct Corner {
    int x, y;
    std::uint16_t red, green, blue;
};

// GRADIENTFILL with the given corners and index groups (two for rectangles,
// three for triangles) in `mode`: 0 horizontal, 1 vertical, 2 triangles.
inline Bytes Gradient(std::initializer_list<Corner> corners, std::initializer_list<std::initializer_list<int>> groups,
                      int mode)
{
    Bytes r;
    Put32(r, U_EMR_GRADIENTFILL);
    Put32(r, 0);
    for (int v : {0, 0, 0, 0})
        Put32(r, v);
    Put32(r, std::int64_t(corners.size()));
    Put32(r, std::int64_t(groups.size()));
    Put32(r, mode);
    for (const Corner& c : corners) {
        Put32(r, c.x);
        Put32(r, c.y);
        Put16(r, c.red);
        Put16(r, c.green);
        Put16(r, c.blue);
        Put16(r, 0);
    }
    for (const auto& g : groups)
        for (int i : g)
            Put32(r, i);
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

// ALPHABLEND (114) or TRANSPARENTBLT (116) of a one-row 32-bit bitmap (BGRA
// words, left to right) stretched onto (10, 10)-(50, 20); `blendOrColour` goes
// where a blit keeps its raster operation.
inline Bytes BlendRecord(std::uint32_t type, std::uint32_t blendOrColour, std::initializer_list<std::uint32_t> pixels)
{
    const auto width = std::int64_t(pixels.size());
    Bytes r;
    Put32(r, type);
    Put32(r, 108 + 40 + 4 * width);
    for (int v : {0, 0, 0, 0, 10, 10, 40, 10})
        Put32(r, v);
    Put32(r, blendOrColour);
    Put32(r, 0);
    Put32(r, 0);
    for (int v : {0x3f800000, 0, 0, 0x3f800000, 0, 0})
        Put32(r, v);   // the source's transform: identity
    Put32(r, 0);
    Put32(r, 0);
    Put32(r, 108);
    Put32(r, 40);
    Put32(r, 148);
    Put32(r, 4 * width);
    Put32(r, width);
    Put32(r, 1);
    Put32(r, 40);
    Put32(r, width);
    Put32(r, 1);
    Put16(r, 1);
    Put16(r, 32);
    for (int v : {0, 0, 0, 0, 0, 0})
        Put32(r, v);
    for (std::uint32_t p : pixels)
        Put32(r, p);
    return r;
}

inline bool Near(QRgb got, QRgb want)
{
    const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    return close(qRed(got), qRed(want)) && close(qGreen(got), qGreen(want)) && close(qBlue(got), qBlue(want)) &&
           qAlpha(got) == qAlpha(want);
}

// A DIB as info (header and colour table) and bits: 32-bit pixels (BGRA words, top row first) ...
inline std::pair<Bytes, Bytes> Dib32(int width, int height, std::initializer_list<std::uint32_t> pixels)
{
    Bytes info, bits;
    Put32(info, 40);
    Put32(info, width);
    Put32(info, -height);
    Put16(info, 1);
    Put16(info, 32);
    for (int v : {0, 0, 0, 0, 0, 0})
        Put32(info, v);
    for (std::uint32_t p : pixels)
        Put32(bits, p);
    return {info, bits};
}

// ... or one bit per pixel, black for 0 and white for 1, each row a 32-bit word (top row first).
inline std::pair<Bytes, Bytes> Mono(int width, std::initializer_list<std::uint32_t> rows)
{
    Bytes info, bits;
    Put32(info, 40);
    Put32(info, width);
    Put32(info, -std::int64_t(rows.size()));
    Put16(info, 1);
    Put16(info, 1);
    for (int v : {0, 0, 0, 0, 2, 0})
        Put32(info, v);
    Put32(info, 0);
    Put32(info, 0x00ffffff);
    for (std::uint32_t row : rows)
        for (int i = 3; i >= 0; --i)
            bits.push_back(std::uint8_t(row >> (8 * i)));
    return {info, bits};
}

// Appends a DIB to a record and writes its four offset and size fields at `fieldsAt`.
inline void AddDib(Bytes& r, std::size_t fieldsAt, const std::pair<Bytes, Bytes>& dib)
{
    Set32(r, fieldsAt, std::int64_t(r.size()));
    Set32(r, fieldsAt + 4, std::int64_t(dib.first.size()));
    r.insert(r.end(), dib.first.begin(), dib.first.end());
    Set32(r, fieldsAt + 8, std::int64_t(r.size()));
    Set32(r, fieldsAt + 12, std::int64_t(dib.second.size()));
    r.insert(r.end(), dib.second.begin(), dib.second.end());
}

constexpr std::uint32_t kBlueBgra = 0x000000ff;

// MASKBLT of a 2x1 blue bitmap onto (10, 10) through a 2x1 mask whose left bit is set.
inline Bytes MaskBlt(std::uint32_t rop)
{
    Bytes r;
    Put32(r, U_EMR_MASKBLT);
    Put32(r, 0);
    for (int v : {0, 0, 0, 0, 10, 10, 2, 1})
        Put32(r, v);
    Put32(r, rop);
    Put32(r, 0);
    Put32(r, 0);
    for (int v : {0x3f800000, 0, 0, 0x3f800000, 0, 0})
        Put32(r, v);
    r.resize(128, 0);
    AddDib(r, 84, Dib32(2, 1, {kBlueBgra, kBlueBgra}));
    AddDib(r, 112, Mono(2, {0x80000000}));
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

// PLGBLT of a 2x2 blue bitmap onto the parallelogram (10, 10), `ur`, `ll`, with an optional mask.
inline Bytes PlgBlt(QPoint ur, QPoint ll, bool leftHalfMask)
{
    Bytes r;
    Put32(r, U_EMR_PLGBLT);
    Put32(r, 0);
    for (int v : {0, 0, 0, 0, 10, 10, ur.x(), ur.y(), ll.x(), ll.y(), 0, 0, 2, 2})
        Put32(r, v);
    for (int v : {0x3f800000, 0, 0, 0x3f800000, 0, 0})
        Put32(r, v);
    r.resize(140, 0);
    AddDib(r, 96, Dib32(2, 2, {kBlueBgra, kBlueBgra, kBlueBgra, kBlueBgra}));
    if (leftHalfMask)
        AddDib(r, 124, Mono(2, {0x80000000, 0x80000000}));
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}
