// picture/icotestfiles.h — test icons built in code: the bitmap form of an
// icon image, a PNG image, and the file that holds them.
#pragma once

#include <cstdint>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "picture/testbytes.h"

// Test programs include this once each, so its helpers are local to them.
namespace icotest {
namespace {

// The bitmap form of one icon image: a 40-byte header whose height counts the
// colour image and the mask, the palette (0xRRGGBB), the colour rows and the mask rows.
[[maybe_unused]] Bytes IconDib(int w, int h, std::uint16_t bpp, const std::vector<std::uint32_t>& palette,
                               const Bytes& colour, const Bytes& mask)
{
    Bytes b;
    Put32(b, 40);
    Put32(b, std::uint32_t(w));
    Put32(b, std::uint32_t(2 * h));
    Put16(b, 1);
    Put16(b, bpp);
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    Put32(b, std::uint32_t(palette.size()));   // colours used
    Put32(b, 0);
    for (std::uint32_t c : palette)
        Put32(b, c);
    b.insert(b.end(), colour.begin(), colour.end());
    b.insert(b.end(), mask.begin(), mask.end());
    return b;
}

struct Image {
    std::uint8_t width, height;
    std::uint16_t bpp;
    Bytes data;
};

[[maybe_unused]] Bytes Ico(std::uint16_t type, const std::vector<Image>& images)
{
    Bytes b;
    Put16(b, 0);
    Put16(b, type);
    Put16(b, std::uint16_t(images.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (const Image& im : images) {
        b.push_back(im.width);
        b.push_back(im.height);
        b.push_back(0);
        b.push_back(0);
        Put16(b, 1);
        Put16(b, im.bpp);
        Put32(b, std::uint32_t(im.data.size()));
        Put32(b, offset);
        offset += std::uint32_t(im.data.size());
    }
    for (const Image& im : images)
        b.insert(b.end(), im.data.begin(), im.data.end());
    return b;
}

// A 3 x 2 PNG image: all 0x8040C020 but the bottom right pixel, 0xFF102030.
[[maybe_unused]] Image PngImage()
{
    QImage src(3, 2, QImage::Format_ARGB32);
    src.fill(0x8040C020);
    src.setPixel(2, 1, 0xFF102030);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    src.save(&buffer, "PNG");
    return {3, 2, 32, Bytes(png.begin(), png.end())};
}

}   // namespace
}   // namespace icotest
