// picture/bmptestfiles.h — test bitmaps built in code for the decoder tests:
// a file described by its header fields, masks, palette and pixel bytes, the
// damage applied to one, and what decoding it gives.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "base/fileerror.h"
#include "picture/testbytes.h"

// Test programs include this once each, so its helpers are local to them.
namespace bmptest {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// What goes into a test bitmap. The masks are written after a 40-byte header
// or into a longer one; the palette holds 0xRRGGBB values.
struct BmpParts {
    std::uint32_t headerSize = 40;
    std::int32_t width = 2, height = 2;
    std::uint16_t bpp = 8;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint32_t> masks;
    Bytes pixels;
};

[[maybe_unused]] Bytes Build(const BmpParts& s)
{
    Bytes info;
    Put32(info, s.headerSize);
    if (s.headerSize == 12) {
        Put16(info, std::uint32_t(s.width));
        Put16(info, std::uint32_t(s.height));
        Put16(info, 1);
        Put16(info, s.bpp);
    } else {
        Put32(info, std::uint32_t(s.width));
        Put32(info, std::uint32_t(s.height));
        Put16(info, 1);
        Put16(info, s.bpp);
        Put32(info, s.compression);
        for (int i = 0; i < 3; ++i)
            Put32(info, 0);
        Put32(info, s.colorsUsed);
        Put32(info, 0);
        if (s.headerSize == 40)
            for (std::uint32_t m : s.masks)
                Put32(info, m);
        else
            for (std::size_t i = 0; info.size() < s.headerSize; ++i)
                Put32(info, i < s.masks.size() ? s.masks[i] : 0);
    }
    for (std::uint32_t c : s.palette) {
        info.push_back(std::uint8_t(c));
        info.push_back(std::uint8_t(c >> 8));
        info.push_back(std::uint8_t(c >> 16));
        if (s.headerSize != 12)
            info.push_back(0);
    }
    Bytes file = {'B', 'M'};
    Put32(file, std::uint32_t(14 + info.size() + s.pixels.size()));
    Put32(file, 0);
    Put32(file, std::uint32_t(14 + info.size()));
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), s.pixels.begin(), s.pixels.end());
    return file;
}

// 2 x 2, 8 bits per pixel, a palette of red and blue. Bottom row: red, blue;
// top row: blue, red. Offsets: planes 26, bpp 28, compression 30, colours used
// 46, palette 54..61, pixels 62..69.
[[maybe_unused]] Bytes Base()
{
    BmpParts s;
    s.colorsUsed = 2;
    s.palette = {0xFF0000, 0x0000FF};
    s.pixels = {0, 1, 0, 0, 1, 0, 0, 0};
    return Build(s);
}

// The image's pixels top row first, left to right.
[[maybe_unused]] std::vector<std::uint32_t> Pixels(const QImage& img)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.push_back(img.pixel(x, y));
    return out;
}

[[maybe_unused]] std::string Outcome(const std::function<QImage()>& decode, QImage* image = nullptr)
{
    try {
        const QImage img = decode();
        if (image)
            *image = img;
        return "loads";
    } catch (const FileError& e) {
        return e.what();
    }
}

}   // namespace
}   // namespace bmptest
