#include "picture/bmpdecoder.h"

#include <algorithm>

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/bmpdecoderparts.h"
#include "picture/bytereader.h"

using namespace bmp;

QImage DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    const CheckedDib h = CheckDibHeader(info, DibSource::kEmbedded);
    if (h.masksCut)
        NotValid();
    return DecodeWithHeader(h, info, bits, QImage::Format_RGB32, false);
}

QImage DecodeBmp(std::span<const std::uint8_t> file)
{
    if (file.empty())
        return QImage();   // a zero-byte bitmap is an empty picture
    ByteReader r(file);
    const std::uint8_t b = r.U8();
    const std::uint8_t m = r.U8();
    r.Skip(8);   // file size and two reserved words: not trusted
    const std::uint32_t offBits = r.U32();
    const std::uint32_t headerSize = r.U32();
    if (file.size() < kFileHeaderSize)
        throw FileError(kStreamReadError);
    if (b != 'B' || m != 'M')
        NotValid();
    if (r.Truncated())
        throw FileError(kStreamReadError);
    if (!KnownDibHeaderSize(headerSize))
        NotValid();
    if (file.size() - kFileHeaderSize < headerSize)
        throw FileError(kStreamReadError);
    const std::span<const std::uint8_t> rest = file.subspan(kFileHeaderSize);
    const CheckedDib h = CheckDibHeader(rest, DibSource::kFile);
    if (h.masksCut)
        throw FileError(kStreamReadError);

    // The pixels start at the header's offset unless it points into the
    // headers; then they are taken to follow the colour table. An offset inside
    // the colour table shortens it (the missing entries are black); an offset
    // past the end of the file means the pixels are all missing. A file that
    // ends inside its colour table is cut short, whatever its depth: the
    // table that a true-colour bitmap declares is not used, but it must be there.
    const std::uint64_t tableStart = kFileHeaderSize + h.TableStart();
    const std::uint64_t tableEnd = kFileHeaderSize + h.TableEnd();
    const bool offsetUsable = offBits >= tableStart;
    const std::uint64_t pixelStart = offsetUsable ? offBits : tableEnd;
    if (std::min(tableEnd, pixelStart) > file.size())
        throw FileError(kStreamReadError);
    if (h.Empty())
        return QImage();   // no pixels declared: an empty picture, as a zero-byte file is
    const std::uint64_t bitsStart = std::min<std::uint64_t>(pixelStart, file.size());
    const std::uint64_t infoEnd = offsetUsable ? bitsStart : file.size();
    const auto info = rest.first(std::size_t(infoEnd - kFileHeaderSize));
    // Pixel rows cut short still load; the missing rows stay black.
    return DecodeWithHeader(h, info, file.subspan(std::size_t(bitsStart)), QImage::Format_RGB32, false);
}

QImage DecodeIconDib(std::span<const std::uint8_t> entry)
{
    const CheckedDib h = CheckDibHeader(entry, DibSource::kIcon);
    if (h.masksCut)
        NotValid();
    const std::uint64_t bitsStart = std::min<std::uint64_t>(h.TableEnd(), entry.size());
    const auto bits = entry.subspan(std::size_t(bitsStart));
    const bool alpha32 = h.bpp == 32;
    QImage img = DecodeWithHeader(h, entry, bits, QImage::Format_ARGB32, alpha32);

    auto* px = reinterpret_cast<std::uint32_t*>(img.bits());
    const std::size_t count = std::size_t(img.width()) * std::size_t(img.height());   // ARGB32 rows have no padding
    if (alpha32) {
        if (std::any_of(px, px + count, [](std::uint32_t p) { return (p >> 24) != 0; }))
            return img;   // the image's own alpha decides; the mask is not used
        for (std::size_t i = 0; i < count; ++i)
            px[i] |= kBlack;
    }
    // The AND mask: one bit per pixel, rows of whole 32-bit words, bottom-up.
    // A set bit makes the pixel transparent; where the mask is cut short the
    // pixels stay opaque.
    const std::uint64_t maskStart = bitsStart + h.Stride() * std::uint64_t(h.rows);
    if (maskStart >= entry.size())
        return img;
    const auto mask = entry.subspan(std::size_t(maskStart));
    const std::uint64_t maskStride = (std::uint64_t(h.width) + 31) / 32 * 4;
    for (std::int64_t r = 0; r < h.rows; ++r) {
        const std::uint64_t off = std::uint64_t(r) * maskStride;
        auto* line = reinterpret_cast<std::uint32_t*>(img.scanLine(int(h.rows - 1 - r)));
        for (std::int32_t x = 0; x < h.width; ++x) {
            const std::uint64_t byte = off + std::uint64_t(x) / 8;
            if (byte >= mask.size())
                return img;
            if ((mask[std::size_t(byte)] >> (7 - x % 8)) & 1)
                line[x] = 0;
        }
    }
    return img;
}
