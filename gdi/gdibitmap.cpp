/*
 * Turns device-independent bitmaps (DIBs) and 16-bit Windows bitmaps into images and paints them
 * on a GdiDevice. Blits first decode their source, where possible only the part and scale the
 * device can show, then may fold alpha or a key colour into it, and then draw. Both drawing
 * functions take the destination from BlitDestination, which also charges the device's budget, and
 * mirror the source with Orient. Input that cannot be read gives a null image, which the drawing
 * functions answer by drawing nothing.
 */
#include "gdi/gdibitmap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "base/fileerror.h"
#include "gdi/gdicost.h"
#include "gdi/gdidraw.h"
#include "picture/bmpdecoder.h"
#include "picture/bytereader.h"
#include "picture/dibheader.h"

namespace {

// The byte of a raster operation that says what it does with the source,
// pattern and destination bits; the rest only tells how to compute it.
constexpr unsigned RopCode(std::uint32_t rop)
{
    // Bits 16 to 23 hold it: 0x00b8074a gives 0xb8.
    return (rop >> 16) & 0xff;
}

// The operation that leaves the destination as it is (it has no name of its own).
constexpr unsigned kRopDestination = 0xaa;

// The info part of a DIB (header, bit masks and colour table), when its header
// is one we know, and how many of `info`'s bytes it takes: the colour table
// counts at most 256 entries, and the whole no more than `info` holds.
struct DibInfo {
    DibHeader header;
    // In a packed DIB this is also the offset at which the pixel bits begin.
    std::size_t size = 0;
};

std::optional<DibInfo> ReadInfo(std::span<const std::uint8_t> info)
{
    const std::optional<DibHeader> h = ReadDibHeader(info);
    if (!h)
        return std::nullopt;
    // Summed in 64 bits before the cut to the span's length. A header that claims 1000 entries of
    // 4 bytes counts 1024 bytes of table. The cut keeps size within the span, which the first()
    // and subspan() calls on packed DIBs depend on.
    const std::uint64_t total =
        h->TableStart() + std::min<std::uint64_t>(h->tableEntries, kMaxDibPaletteEntries) * h->entrySize;
    return DibInfo{*h, static_cast<std::size_t>(std::min<std::uint64_t>(total, info.size()))};
}

// A DIB with pixels, and few enough of them to draw.
bool Usable(const std::optional<DibInfo>& d)
{
    if (!d)
        return false;
    // Width and height are signed, so their magnitudes are multiplied. A zero in either is refused
    // here, which lets GdiDibHasAlpha divide by the stride.
    const std::int64_t pixels = std::abs(d->header.width) * std::abs(d->header.height);
    return pixels != 0 && pixels <= kMaxMetafileBitmapPixels;
}

// Mirrors `src` where the destination runs the other way from the source, so
// it can be drawn left to right and top to bottom into the device rectangle
// from `a` to `b`; `sourceRect` follows.
void Orient(QImage* src, QRectF* sourceRect, QPointF a, QPointF b)
{
    // Two reversals cancel out: a destination running leftwards with a negative source width needs
    // no mirroring, while just one of the two does. The signs must be read before normalized()
    // removes them.
    const bool mirrorX = (b.x() < a.x()) != (sourceRect->width() < 0);
    const bool mirrorY = (b.y() < a.y()) != (sourceRect->height() < 0);
    *sourceRect = sourceRect->normalized();
    if (mirrorX || mirrorY) {
        *src = src->mirrored(mirrorX, mirrorY);
        // The rectangle moves to where its pixels went. In an image 10 wide, columns 2 to 4 (left
        // 2, right 5) land on 5 to 7, and the new left is 10 - 5 = 5.
        if (mirrorX)
            sourceRect->moveLeft(src->width() - sourceRect->right());
        if (mirrorY)
            sourceRect->moveTop(src->height() - sourceRect->bottom());
    }
}

// The device rectangle a blit paints, with its corners `a` (at the origin) and
// `b` (at origin + extent) in device space; empty when the corners are not
// finite, the rectangle is empty or the budget refuses it. The blit is charged
// the `sourcePixels` it decoded and reads, and the pixels it writes on the
// view at `perPixel` each.
QRect BlitDestination(GdiDevice& dev, QPointF destOrigin, QPointF destExtent, QPointF* a, QPointF* b,
                      double sourcePixels, double perPixel)
{
    const QTransform t = GdiLogicalToDevice(dev);
    *a = t.map(destOrigin);
    *b = t.map(destOrigin + destExtent);
    // Checked before the corners are turned into an integer rectangle, which infinity or NaN has
    // no place in.
    if (!std::isfinite(a->x()) || !std::isfinite(a->y()) || !std::isfinite(b->x()) || !std::isfinite(b->y()))
        return {};
    const QRect dest = GdiDeviceRect(dev, destOrigin, destOrigin + destExtent);
    if (dest.isEmpty())
        return {};
    // Only the part on the image is charged as written, so a huge destination mostly off the image
    // stays cheap to write. The source pixels are charged in full.
    const double written = GdiVisibleArea(QRectF(dest), QRectF(GdiImageArea(dev)));
    if (!GdiBeginPaint(dev, QRectF(dest), kGdiCost.sourcePixel * sourcePixels + perPixel * written))
        return {};
    return dest;
}

}   // namespace

QImage GdiDecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    // The pixel count is checked from the header alone, before DecodeDib has to make an image of
    // that size.
    if (!Usable(ReadInfo(info)))
        return QImage();
    try {
        return DecodeDib(info, bits);
    } catch (const FileError&) {
        return QImage();
    }
}

// Picks the size to decode the DIB at, the region of that scaled picture to keep, and the source
// rectangle measured from the region's corner. An empty result means that nothing of the source
// would show.
GdiDibPart GdiDibPartFor(QSize dibSize, QRectF sourceRect, QRect dest, QRect visible, bool turnedX, bool turnedY,
                         std::int64_t floor)
{
    const QRectF source = sourceRect.normalized();
    const QRect inside = source.toAlignedRect() & QRect(QPoint(0, 0), dibSize);
    if (inside.isEmpty() || dest.isEmpty() || visible.isEmpty())
        return {};
    // A source of at most `floor` pixels, or no more than the visible destination has, is kept at
    // full size. The source rectangle is only shifted and keeps its signs, which Orient needs
    // later.
    const std::int64_t insidePixels = std::int64_t{inside.width()} * inside.height();
    if (insidePixels <= std::max<std::int64_t>(floor, std::int64_t{visible.width()} * visible.height()))
        return {{dibSize, inside}, sourceRect.translated(-QPointF(inside.topLeft()))};
    // The source columns and rows whose destination is visible, one pixel
    // more on each side; a blit that mirrors runs the source the other way.
    const auto span = [](double from, double length, bool turned, int destFrom, int destLength, int visFrom,
                         int visLength) {
        // The visible stretch as fractions of the destination. With a destination of 0 to 100, of
        // which 25 to 50 is visible, a is 0.25 and b 0.5; a source 400 long then gives 99 to 201,
        // margins included.
        double a = (visFrom - destFrom) / double(destLength), b = (visFrom + visLength - destFrom) / double(destLength);
        // The same test as in Orient. When mirrored, the fractions count from the other end: 0.25
        // to 0.5 becomes 0.5 to 0.75, and the example gives 199 to 301.
        if (turned != (length < 0)) {
            const double t = a;
            a = 1 - b;
            b = 1 - t;
        }
        const double lo = std::min(from, from + length), l = std::fabs(length);
        return std::pair{std::floor(lo + a * l) - 1, std::ceil(lo + b * l) + 1};
    };
    const auto [x0, x1] =
        span(sourceRect.x(), sourceRect.width(), turnedX, dest.x(), dest.width(), visible.x(), visible.width());
    const auto [y0, y1] =
        span(sourceRect.y(), sourceRect.height(), turnedY, dest.y(), dest.height(), visible.y(), visible.height());
    // The ends from span are exclusive but QRect's second corner is inclusive, hence the - 1. The
    // overlap with `inside` takes off margins that reach past the DIB or the source rectangle.
    const QRect part = QRect(QPoint(int(x0), int(y0)), QPoint(int(x1) - 1, int(y1) - 1)) & inside;
    if (part.isEmpty())
        return {};
    // Shrunk to the visible destination's size where the source is larger.
    const double kx = std::min(1.0, double(visible.width() + 2) / part.width());
    const double ky = std::min(1.0, double(visible.height() + 2) / part.height());
    // This is the size of the whole DIB after shrinking, not of the part. In the example the part
    // is 102 wide and 25 are visible, so kx is 27 / 102 and 400 columns become 106. At least one
    // pixel remains each way.
    const QSize scaled(std::max(1, int(std::lround(dibSize.width() * kx))),
                       std::max(1, int(std::lround(dibSize.height() * ky))));
    // The scale is taken again from the rounded size, 106 / 400 = 0.265 in the example, so that
    // region and source rectangle agree with the picture decoded.
    const double sx = double(scaled.width()) / dibSize.width(), sy = double(scaled.height()) / dibSize.height();
    const QRect region = QRectF(part.x() * sx, part.y() * sy, part.width() * sx, part.height() * sy).toAlignedRect() &
                         QRect(QPoint(0, 0), scaled);
    // The full source rectangle, scaled, not just the visible part. In the example the region
    // starts at column 26, so this one starts at -26 and is 106 wide. It may reach outside the
    // decoded image, which keeps the mapping to the full destination unchanged.
    const QRectF within(sourceRect.x() * sx - region.x(), sourceRect.y() * sy - region.y(), sourceRect.width() * sx,
                        sourceRect.height() * sy);
    return {{scaled, region}, within};
}

// The rewritten sourceRect belongs to the returned image and to this destination; draw with the
// same origin, extent and transform, or the wrong pixels may have been kept.
QImage GdiDecodeDibForBlit(const GdiDevice& dev, std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                           QRectF* sourceRect, QPointF destOrigin, QPointF destExtent)
{
    // Usable's pixel limit is not applied here: a large DIB is cropped and shrunk through the view
    // instead of being refused.
    if (!ReadInfo(info))
        return QImage();
    try {
        const QTransform t = GdiLogicalToDevice(dev);
        const QPointF a = t.map(destOrigin), b = t.map(destOrigin + destExtent);
        const QRect dest = GdiDeviceRect(dev, destOrigin, destOrigin + destExtent);
        const GdiDibPart part = GdiDibPartFor(DibSize(info), *sourceRect, dest, dest & GdiImageArea(dev), b.x() < a.x(),
                                              b.y() < a.y(), kExactBlitPixels);
        if (part.view.region.isEmpty())
            return QImage();
        *sourceRect = part.sourceRect;
        return DecodeDib(info, bits, part.view);
    } catch (const FileError&) {
        return QImage();
    }
}

QImage GdiDecodePackedDibForBlit(const GdiDevice& dev, std::span<const std::uint8_t> packed, QRectF* sourceRect,
                                 QPointF destOrigin, QPointF destExtent)
{
    const std::optional<DibInfo> d = ReadInfo(packed);
    if (!d)
        return QImage();
    // The bits follow the info part directly, so one offset splits the two.
    return GdiDecodeDibForBlit(dev, packed.first(d->size), packed.subspan(d->size), sourceRect, destOrigin, destExtent);
}

bool GdiDibHasAlpha(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    const std::optional<DibInfo> d = ReadInfo(info);
    if (!Usable(d))
        return false;
    const DibHeader& h = d->header;
    // Only these layouts are taken to have a fourth byte per pixel to read as alpha.
    if (h.bpp != 32 || (h.compression != kBiRgb && h.compression != kBiBitFields))
        return false;
    // Rows of 4-byte pixels are already multiples of four bytes, so there is no padding. Dividing
    // the length by the stride, instead of multiplying stride by height, cannot overflow.
    const std::uint64_t stride = 4 * std::uint64_t(std::abs(h.width));
    return bits.size() / stride >= std::uint64_t(std::abs(h.height));
}

QImage GdiDecodeDibWithAlpha(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    QImage image = GdiDecodeDib(info, bits);
    if (image.isNull() || !GdiDibHasAlpha(info, bits))
        return image;
    const DibHeader h = ReadInfo(info)->header;   // there is one: the picture decoded
    const std::size_t stride = 4 * std::size_t(image.width());
    // The decoded image gets room for alpha here. The bytes are then put in as stored, without
    // multiplying the colours by them; GdiBlendSource holds colours that exceed their alpha.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool bottomUp = h.BottomUp();
    for (int y = 0; y < image.height(); ++y) {
        // Bottom-up bitmaps store the last row first: with 3 rows, image row 0 reads stored row 2.
        const std::uint8_t* row = bits.data() + stride * std::size_t(bottomUp ? image.height() - 1 - y : y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = (line[x] & 0x00ffffffu) | (std::uint32_t(row[4 * x + 3]) << 24);
    }
    return image;
}

QImage GdiDecodePackedDib(std::span<const std::uint8_t> packed)
{
    const std::optional<DibInfo> d = ReadInfo(packed);
    if (!d)
        return QImage();
    return GdiDecodeDib(packed.first(d->size), packed.subspan(d->size));
}

QImage GdiDecodeBitmap16(std::span<const std::uint8_t> bytes, QRgb zero, QRgb one)
{
    ByteReader r(bytes);
    r.U16();   // type
    // Read as signed, so 0xffff is -1 and is refused below.
    const std::int64_t width = static_cast<std::int16_t>(r.U16()), height = static_cast<std::int16_t>(r.U16());
    const std::size_t widthBytes = r.U16();
    const std::uint8_t planes = r.U8(), bpp = r.U8();
    // The row length must cover the pixels: 10 pixels at 1 bit need (10 + 7) / 8 = 2 bytes. As
    // width is positive, this also rules out a widthBytes of zero before the division below.
    if (r.Truncated() || width <= 0 || height <= 0 || planes != 1 ||
        (bpp != 1 && bpp != 16 && bpp != 24 && bpp != 32) || width * height > kMaxMetafileBitmapPixels ||
        widthBytes < std::size_t((width * bpp + 7) / 8))
        return QImage();
    // The header read above is 10 bytes: four 16-bit fields and two single bytes.
    const std::span<const std::uint8_t> bits = bytes.subspan(10);
    if (bits.size() / widthBytes < std::size_t(height))
        return QImage();
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = bits.data() + widthBytes * std::size_t(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (bpp == 1) {
                // The leftmost pixel is the highest bit: x = 10 reads bit 5 of the second byte.
                line[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? one : zero;
            } else if (bpp == 16) {   // five bits each of red, green and blue
                const int v = row[2 * std::ptrdiff_t{x}] | row[2 * std::ptrdiff_t{x} + 1] << 8;
                // The top bits are repeated at the bottom so the full range is reached: 31 becomes
                // 255 and 16 becomes 132.
                const auto five = [](int c) { return (c << 3) | (c >> 2); };
                line[x] = qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
            } else {
                const std::uint8_t* p = row + std::size_t(x) * (bpp / 8);
                // Stored as blue, green, red; at 32 bits the fourth byte is skipped.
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
    // Scales by k / 255, rounded to nearest: 200 with k = 128 gives 100, and 255 gives k itself.
    const auto scale = [k](std::uint32_t c) { return (c * k + 127) / 255; };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const std::uint32_t a = scale(sourceAlpha ? std::uint32_t(qAlpha(p)) : 255u);
            // A stored colour above its alpha is no premultiplied colour; it is held at the alpha.
            const auto channel = [&](int c) { return int(std::min(scale(std::uint32_t(c)), a)); };
            // With k = 255, a stored red of 200 under alpha 100 comes out as 100.
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), int(a));
        }
    }
    return out;
}

// Pixels of the key colour become fully transparent and the others fully opaque. The key's own
// alpha is ignored, but a pixel must be opaque to match.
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

void GdiStretchBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, QPointF destOrigin, QPointF destExtent,
                   std::uint32_t rop)
{
    const unsigned code = RopCode(rop);
    // A raster operation code is a truth table indexed by pattern (4), source (2) and destination
    // (1). Shifting by two compares the entries that differ only in the source bit. 0xcc leaves
    // 0x33, so the source matters; 0xf0 leaves 0, so it does not.
    const bool usesSource = ((code >> 2) ^ code) & 0x33;
    // Without a source the blit is a fill of the destination.
    const double sourcePixels = usesSource ? double(source.width()) * source.height() : 0;
    QPointF a, b;
    const QRect dest = BlitDestination(dev, destOrigin, destExtent, &a, &b, sourcePixels,
                                       usesSource ? kGdiCost.blitPixel : kGdiCost.fillPixel);
    if (dest.isEmpty())
        return;
    QPainter& p = dev.painter;
    QImage src;
    if (usesSource) {
        if (source.isNull())
            return;
        // RGB32 has no alpha, so SourceOver replaces the destination completely. Orient needs the
        // corners that BlitDestination has just filled in.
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
    // Set for every code but the plain copy and the plain pattern fill, even for those drawn below
    // with SourceOver.
    if (code != RopCode(U_SRCCOPY) && code != RopCode(U_PATCOPY))
        dev.usedRasterOps = true;
    switch (code) {
    case RopCode(U_SRCCOPY): blit(QPainter::CompositionMode_SourceOver); break;
    case RopCode(U_SRCAND): blit(QPainter::RasterOp_SourceAndDestination); break;
    case RopCode(U_SRCPAINT): blit(QPainter::RasterOp_SourceOrDestination); break;
    case RopCode(U_SRCINVERT): blit(QPainter::RasterOp_SourceXorDestination); break;
    case RopCode(U_NOTSRCCOPY): blit(QPainter::RasterOp_NotSource); break;
    case RopCode(U_NOTSRCERASE): blit(QPainter::RasterOp_NotSourceAndNotDestination); break;
    case RopCode(U_SRCERASE): blit(QPainter::RasterOp_SourceAndNotDestination); break;
    case RopCode(U_MERGEPAINT): blit(QPainter::RasterOp_NotSourceOrDestination); break;
    case RopCode(U_BLACKNESS): fill(Qt::black, QPainter::CompositionMode_SourceOver); break;
    case RopCode(U_WHITENESS): fill(Qt::white, QPainter::CompositionMode_SourceOver); break;
    // The operation inverts what is there and takes nothing from the brush; black is just a colour
    // to fill with.
    case RopCode(U_DSTINVERT): fill(Qt::black, QPainter::RasterOp_NotDestination); break;
    case kRopDestination: break;
    case RopCode(U_PATCOPY):
        if (pattern.style() != Qt::NoBrush)
            fill(pattern, QPainter::CompositionMode_SourceOver);
        break;
    case RopCode(U_PATINVERT):
        // The brush takes the source's place in the painter's operation: 0xf0 over 0xcc gives
        // 0x3c.
        if (pattern.style() != Qt::NoBrush)
            fill(pattern, QPainter::RasterOp_SourceXorDestination);
        break;
    // Other codes are approximated: 0xb8 depends on the source and copies it, 0x0a does not and
    // paints the pattern.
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
    const QRect dest = BlitDestination(dev, destOrigin, destExtent, &a, &b, double(source.width()) * source.height(),
                                       kGdiCost.blitPixel);
    if (dest.isEmpty())
        return;
    // Orient replaces this local image when it mirrors, so the caller's stays as it was. The
    // format is kept, unlike in GdiStretchBlt, because the alpha has to reach the painter.
    QImage src = source;
    Orient(&src, &sourceRect, a, b);
    dev.painter.drawImage(QRectF(dest), src, sourceRect);
}
