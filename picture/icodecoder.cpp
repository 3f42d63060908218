#include "picture/icodecoder.h"

#include <algorithm>
#include <cstring>

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/bmpdecoder.h"
#include "picture/bytereader.h"

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

[[noreturn]] void NotValid()
{
    throw FileError(kIconNotValid);
}

struct IconEntry {
    std::uint32_t width, height;   // 0 in the directory stands for 256
    std::uint16_t bitCount;
    std::uint32_t size, offset;
};

IconEntry ReadEntry(ByteReader& r)
{
    IconEntry e{};
    e.width = r.U8();
    e.height = r.U8();
    r.Skip(4);   // colour count, reserved, planes: not used
    e.bitCount = r.U16();
    e.size = r.U32();
    e.offset = r.U32();
    if (e.width == 0)
        e.width = 256;
    if (e.height == 0)
        e.height = 256;
    return e;
}

// True when a beats b: more pixels, then more bits per pixel.
bool Better(const IconEntry& a, const IconEntry& b)
{
    const std::uint64_t pa = std::uint64_t{a.width} * a.height;
    const std::uint64_t pb = std::uint64_t{b.width} * b.height;
    return pa != pb ? pa > pb : a.bitCount > b.bitCount;
}

QImage DecodeEntry(std::span<const std::uint8_t> data)
{
    if (data.size() >= sizeof kPngSignature && std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0) {
        const QImage png = QImage::fromData(data.data(), int(data.size()), "PNG");
        if (png.isNull())
            NotValid();
        return png.convertToFormat(QImage::Format_ARGB32);
    }
    try {
        return DecodeIconDib(data);
    } catch (const FileError&) {
        NotValid();
    }
}

}   // namespace

QImage DecodeIco(std::span<const std::uint8_t> file)
{
    if (file.size() < kHeaderSize)
        throw FileError(kStreamReadError);
    ByteReader r(file);
    r.Skip(2);   // reserved word: not checked
    const std::uint16_t type = r.U16();
    const std::uint16_t count = r.U16();
    if (type > 1 || count == 0)
        NotValid();
    if (file.size() - kHeaderSize < std::size_t{count} * kEntrySize)
        NotValid();

    // Every entry must lie inside the file, or the file is refused; the shown
    // image is chosen from the directory's sizes before anything is decoded.
    IconEntry best{};
    for (std::uint16_t i = 0; i < count; ++i) {
        const IconEntry e = ReadEntry(r);
        if (e.size == 0 || e.offset < kHeaderSize || e.offset > file.size() || e.size > file.size() - e.offset)
            NotValid();
        if (i == 0 || Better(e, best))
            best = e;
    }
    return DecodeEntry(file.subspan(best.offset, best.size));
}
