/*
 * Turns the DIBs of metafile records into QImages and paints them on a device under a Windows
 * raster operation. Both decoders measure the header first, so an unknown header, an empty picture
 * or one over the pixel cap gives a null image before the project's decoder runs. The stretch maps
 * its destination to device pixels, flips the source where needed and picks a Qt composition mode
 * from the operation's code. A null image paints nothing when the operation needs a source.
 */
#include "reader/gdibitmap.h"

#include <algorithm>
#include <cmath>

#include "colour/fileerror.h"
#include "reader/bmpdecoder.h"
#include "reader/bytereader.h"
#include "reader/gdidraw.h"

namespace {

// Size of the info part of a DIB: header, bit masks and colour table. 0 when
// the header is not one we know.
std::size_t InfoSize(std::span<const std::uint8_t> info, std::int64_t* pixels)
{
    ByteReader r(info);
    const std::uint32_t size = r.U32();
    std::int64_t width = 0, height = 0;
    std::uint32_t bpp = 0, compression = 0, used = 0;
    std::size_t entry = 4;
    if (size == 12) {
        width = r.U16();
        height = r.U16();
        r.U16();
        bpp = r.U16();
        entry = 3;
    } else if (size == 40 || size == 52 || size == 56 || size == 108 || size == 124) {
        width = r.I32();
        height = r.I32();
        r.U16();
        bpp = r.U16();
        compression = r.U32();
        r.Skip(12);
        used = r.U32();
    } else {
        return 0;
    }
    if (r.Truncated())
        return 0;
    *pixels = std::abs(width) * std::abs(height);
    // Only the 40-byte header has its masks after it, three or four of 4 bytes each; the longer
    // headers hold them inside their own size.
    std::uint64_t total = size;
    if (size == 40 && compression == 3)
        total += 12;
    else if (size == 40 && compression == 6)
        total += 16;
    // A count of zero means a full table at 8 bits or fewer and no table above that. An 8-bit
    // picture with a 40-byte header gives 40 + 256 * 4 = 1064 bytes.
    std::uint64_t entries = used;
    if (entries == 0 && bpp <= 8)
        entries = std::uint64_t{1} << bpp;
    total += std::min<std::uint64_t>(entries, 256) * entry;
    // The cap at the span's length keeps the packed decoder's two cuts in bounds even when the
    // table is cut short.
    return static_cast<std::size_t>(std::min<std::uint64_t>(total, info.size()));
}

}  // namespace

QImage GdiDecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    std::int64_t pixels = 0;
    if (InfoSize(info, &pixels) == 0 || pixels == 0 || pixels > kMaxMetafileBitmapPixels)
        return QImage();
    try {
        return DecodeDib(info, bits);
    } catch (const FileError&) {
        return QImage();
    }
}

QImage GdiDecodePackedDib(std::span<const std::uint8_t> packed)
{
    std::int64_t pixels = 0;
    const std::size_t infoSize = InfoSize(packed, &pixels);
    if (infoSize == 0)
        return QImage();
    return GdiDecodeDib(packed.first(infoSize), packed.subspan(infoSize));
}

void GdiStretchBlt(GdiDevice& dev, const QImage& source, QRectF sourceRect, QPointF destOrigin,
                   QPointF destExtent, std::uint32_t rop)
{
    const QTransform t = GdiLogicalToDevice(dev);
    const QPointF a = t.map(destOrigin), b = t.map(destOrigin + destExtent);
    // Checked before the corners become an integer rectangle, which cannot hold an infinity or a
    // NaN.
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return;
    const QRect dest = GdiDeviceRect(dev, destOrigin, destOrigin + destExtent);
    if (dest.isEmpty() || !GdiBeginPaint(dev, QRectF(dest)))
        return;
    QPainter& p = dev.painter;
    const unsigned code = (rop >> 16) & 0xff;
    // The code is a truth table whose bit index is pattern 4, source 2, destination 1. Bits two
    // apart under the mask differ only in the source, so any difference means the source matters:
    // 0xcc gives 0x33, 0xf0 gives 0.
    const bool usesSource = ((code >> 2) ^ code) & 0x33;
    QImage src;
    if (usesSource) {
        if (source.isNull())
            return;
        src = source.convertToFormat(QImage::Format_RGB32);
        // Two reversals cancel out: the image is flipped only when exactly one of the mapped
        // destination and the source rectangle runs backwards.
        const bool mirrorX = (b.x() < a.x()) != (sourceRect.width() < 0);
        const bool mirrorY = (b.y() < a.y()) != (sourceRect.height() < 0);
        sourceRect = sourceRect.normalized();
        if (mirrorX || mirrorY) {
            src = src.mirrored(mirrorX, mirrorY);
            // The rectangle has to follow its pixels to the other side: in an image 100 wide,
            // 10..30 becomes 70..90.
            if (mirrorX)
                sourceRect.moveLeft(src.width() - sourceRect.right());
            if (mirrorY)
                sourceRect.moveTop(src.height() - sourceRect.bottom());
        }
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
    // The brush colour has no effect here, since this mode looks at the destination alone.
    case 0x55: fill(Qt::black, QPainter::RasterOp_NotDestination); break;       // DSTINVERT
    case 0xaa: break;                                                           // the destination as it is
    case 0xf0:                                                                  // PATCOPY
        if (pattern.style() != Qt::NoBrush) fill(pattern, QPainter::CompositionMode_SourceOver);
        break;
    case 0x5a:                                                                  // PATINVERT
        if (pattern.style() != Qt::NoBrush) fill(pattern, QPainter::RasterOp_SourceXorDestination);
        break;
    // Any other code is approximated by a plain copy of the source if it depends on one, otherwise
    // by a plain pattern fill.
    default:
        if (usesSource)
            blit(QPainter::CompositionMode_SourceOver);
        else if (pattern.style() != Qt::NoBrush)
            fill(pattern, QPainter::CompositionMode_SourceOver);
        break;
    }
}
