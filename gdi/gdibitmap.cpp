#include "gdi/gdibitmap.h"

#include <algorithm>
#include <cmath>

#include "base/fileerror.h"
#include "picture/bmpdecoder.h"
#include "picture/bytereader.h"
#include "gdi/gdidraw.h"

namespace {

// What the info part of a DIB says: its size (header, bit masks and colour
// table; 0 when the header is not one we know), pixels, depth and compression.
struct DibInfo {
    std::size_t size = 0;
    std::int64_t width = 0, height = 0;
    std::uint32_t bpp = 0, compression = 0;
};

DibInfo ReadInfo(std::span<const std::uint8_t> info)
{
    ByteReader r(info);
    const std::uint32_t size = r.U32();
    DibInfo d;
    std::uint32_t used = 0;
    std::size_t entry = 4;
    if (size == 12) {
        d.width = r.U16();
        d.height = r.U16();
        r.U16();
        d.bpp = r.U16();
        entry = 3;
    } else if (size == 40 || size == 52 || size == 56 || size == 108 || size == 124) {
        d.width = r.I32();
        d.height = r.I32();
        r.U16();
        d.bpp = r.U16();
        d.compression = r.U32();
        r.Skip(12);
        used = r.U32();
    } else {
        return {};
    }
    if (r.Truncated())
        return {};
    std::uint64_t total = size;
    if (size == 40 && d.compression == 3)
        total += 12;
    else if (size == 40 && d.compression == 6)
        total += 16;
    std::uint64_t entries = used;
    if (entries == 0 && d.bpp <= 8)
        entries = std::uint64_t{1} << d.bpp;
    total += std::min<std::uint64_t>(entries, 256) * entry;
    d.size = static_cast<std::size_t>(std::min<std::uint64_t>(total, info.size()));
    return d;
}

bool Usable(const DibInfo& d)
{
    const std::int64_t pixels = std::abs(d.width) * std::abs(d.height);
    return d.size != 0 && pixels != 0 && pixels <= kMaxMetafileBitmapPixels;
}

// Mirrors `src` where the destination runs the other way from the source, so
// it can be drawn left to right and top to bottom into the device rectangle
// from `a` to `b`; `sourceRect` follows.
void Orient(QImage* src, QRectF* sourceRect, QPointF a, QPointF b)
{
    const bool mirrorX = (b.x() < a.x()) != (sourceRect->width() < 0);
    const bool mirrorY = (b.y() < a.y()) != (sourceRect->height() < 0);
    *sourceRect = sourceRect->normalized();
    if (mirrorX || mirrorY) {
        *src = src->mirrored(mirrorX, mirrorY);
        if (mirrorX)
            sourceRect->moveLeft(src->width() - sourceRect->right());
        if (mirrorY)
            sourceRect->moveTop(src->height() - sourceRect->bottom());
    }
}

// The device rectangle a blit paints, with its corners `a` (at the origin) and
// `b` (at origin + extent) in device space; empty when the corners are not
// finite, the rectangle is empty or the painting budget refuses it.
QRect BlitDestination(GdiDevice& dev, QPointF destOrigin, QPointF destExtent, QPointF* a, QPointF* b)
{
    const QTransform t = GdiLogicalToDevice(dev);
    *a = t.map(destOrigin);
    *b = t.map(destOrigin + destExtent);
    if (!std::isfinite(a->x()) || !std::isfinite(a->y()) || !std::isfinite(b->x()) || !std::isfinite(b->y()))
        return {};
    const QRect dest = GdiDeviceRect(dev, destOrigin, destOrigin + destExtent);
    if (dest.isEmpty() || !GdiBeginPaint(dev, QRectF(dest)))
        return {};
    return dest;
}

}  // namespace

QImage GdiDecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    if (!Usable(ReadInfo(info)))
        return QImage();
    try {
        return DecodeDib(info, bits);
    } catch (const FileError&) {
        return QImage();
    }
}

QImage GdiDecodeDibWithAlpha(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    QImage image = GdiDecodeDib(info, bits);
    const DibInfo d = ReadInfo(info);
    if (image.isNull() || d.bpp != 32 || (d.compression != 0 && d.compression != 3))
        return image;
    const std::size_t stride = 4 * std::size_t(image.width());
    if (bits.size() / stride < std::size_t(image.height()))
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool bottomUp = d.height > 0;
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = bits.data() + stride * std::size_t(bottomUp ? image.height() - 1 - y : y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = (line[x] & 0x00ffffffu) | (std::uint32_t(row[4 * x + 3]) << 24);
    }
    return image;
}

QImage GdiDecodePackedDib(std::span<const std::uint8_t> packed)
{
    const DibInfo d = ReadInfo(packed);
    if (d.size == 0)
        return QImage();
    return GdiDecodeDib(packed.first(d.size), packed.subspan(d.size));
}

QImage GdiDecodeBitmap16(std::span<const std::uint8_t> bytes, QRgb zero, QRgb one)
{
    ByteReader r(bytes);
    r.U16();   // type
    const std::int64_t width = static_cast<std::int16_t>(r.U16()), height = static_cast<std::int16_t>(r.U16());
    const std::size_t widthBytes = r.U16();
    const std::uint8_t planes = r.U8(), bpp = r.U8();
    if (r.Truncated() || width <= 0 || height <= 0 || planes != 1 || (bpp != 1 && bpp != 16 && bpp != 24 && bpp != 32) ||
        width * height > kMaxMetafileBitmapPixels || widthBytes < std::size_t((width * bpp + 7) / 8))
        return QImage();
    const std::span<const std::uint8_t> bits = bytes.subspan(10);
    if (bits.size() / widthBytes < std::size_t(height))
        return QImage();
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = bits.data() + widthBytes * std::size_t(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (bpp == 1) {
                line[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? one : zero;
            } else if (bpp == 16) {   // five bits each of red, green and blue
                const int v = row[2 * x] | row[2 * x + 1] << 8;
                const auto five = [](int c) { return (c << 3) | (c >> 2); };
                line[x] = qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
            } else {
                const std::uint8_t* p = row + std::size_t(x) * (bpp / 8);
                line[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    return image;
}

QImage GdiBlendSource(const QImage& source, int constantAlpha, bool sourceAlpha)
{
    QImage out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::uint32_t k = std::uint32_t(std::clamp(constantAlpha, 0, 255));
    const auto scale = [k](std::uint32_t c) { return (c * k + 127) / 255; };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const std::uint32_t a = scale(sourceAlpha ? std::uint32_t(qAlpha(p)) : 255u);
            // A stored colour above its alpha is no premultiplied colour; it is held at the alpha.
            const auto channel = [&](int c) { return int(std::min(scale(std::uint32_t(c)), a)); };
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), int(a));
        }
    }
    return out;
}

QImage GdiKeyedSource(const QImage& source, QRgb transparent)
{
    QImage out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (((line[x] ^ transparent) & 0x00ffffffu) == 0 && qAlpha(line[x]) == 255)
                line[x] = 0;
            else
                line[x] |= 0xff000000u;
    }
    return out;
}

void GdiStretchBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, QPointF destOrigin,
                   QPointF destExtent, std::uint32_t rop)
{
    QPointF a, b;
    const QRect dest = BlitDestination(dev, destOrigin, destExtent, &a, &b);
    if (dest.isEmpty())
        return;
    QPainter& p = dev.painter;
    const unsigned code = (rop >> 16) & 0xff;
    const bool usesSource = ((code >> 2) ^ code) & 0x33;
    QImage src;
    if (usesSource) {
        if (source.isNull())
            return;
        src = source.convertToFormat(QImage::Format_RGB32);
        Orient(&src, &sourceRect, a, b);
    }
    const auto fill = [&](const QBrush& brush, QPainter::CompositionMode mode) {
        p.setCompositionMode(mode);
        p.fillRect(dest, brush);
    };
    const auto blit = [&](QPainter::CompositionMode mode) {
        p.setCompositionMode(mode);
        p.drawImage(QRectF(dest), src, sourceRect);
    };
    const QBrush pattern = GdiQtBrush(dev, dev.dc.brush);
    if (code != 0xcc && code != 0xf0)
        dev.usedRasterOps = true;
    switch (code) {
    case 0xcc: blit(QPainter::CompositionMode_SourceOver); break;               // SRCCOPY
    case 0x88: blit(QPainter::RasterOp_SourceAndDestination); break;            // SRCAND
    case 0xee: blit(QPainter::RasterOp_SourceOrDestination); break;             // SRCPAINT
    case 0x66: blit(QPainter::RasterOp_SourceXorDestination); break;            // SRCINVERT
    case 0x33: blit(QPainter::RasterOp_NotSource); break;                       // NOTSRCCOPY
    case 0x11: blit(QPainter::RasterOp_NotSourceAndNotDestination); break;      // NOTSRCERASE
    case 0x44: blit(QPainter::RasterOp_SourceAndNotDestination); break;         // SRCERASE
    case 0xbb: blit(QPainter::RasterOp_NotSourceOrDestination); break;          // MERGEPAINT
    case 0x00: fill(Qt::black, QPainter::CompositionMode_SourceOver); break;    // BLACKNESS
    case 0xff: fill(Qt::white, QPainter::CompositionMode_SourceOver); break;    // WHITENESS
    case 0x55: fill(Qt::black, QPainter::RasterOp_NotDestination); break;       // DSTINVERT
    case 0xaa: break;                                                           // the destination as it is
    case 0xf0:                                                                  // PATCOPY
        if (pattern.style() != Qt::NoBrush) fill(pattern, QPainter::CompositionMode_SourceOver);
        break;
    case 0x5a:                                                                  // PATINVERT
        if (pattern.style() != Qt::NoBrush) fill(pattern, QPainter::RasterOp_SourceXorDestination);
        break;
    default:
        if (usesSource)
            blit(QPainter::CompositionMode_SourceOver);
        else if (pattern.style() != Qt::NoBrush)
            fill(pattern, QPainter::CompositionMode_SourceOver);
        break;
    }
}

void GdiBlendBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, QPointF destOrigin, QPointF destExtent)
{
    if (source.isNull())
        return;
    QPointF a, b;
    const QRect dest = BlitDestination(dev, destOrigin, destExtent, &a, &b);
    if (dest.isEmpty())
        return;
    QImage src = source;
    Orient(&src, &sourceRect, a, b);
    dev.painter.drawImage(QRectF(dest), src, sourceRect);
}
