#include "reader/bmpdecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdlib>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "colour/fileerror.h"
#include "colour/messages.h"
#include "reader/bytereader.h"

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiAlphaBitFields = 6;

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;
constexpr std::size_t kFileHeaderSize = 14;

using Palette = std::array<std::uint32_t, 256>;

[[noreturn]] void NotValid()
{
    throw FileError(kBitmapNotValid);
}

bool KnownHeaderSize(std::uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

struct DibHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t rows = 0;
    bool topDown = false;
    std::uint16_t bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t masks[4] = {};      // red, green, blue, alpha
    std::size_t masksAfter = 0;       // bytes of masks between the header and the colour table
    bool masksCut = false;            // the info ends inside those masks
    std::size_t entrySize = 4;
    std::uint64_t tableEntries = 0;   // as declared

    std::uint64_t TableStart() const { return std::uint64_t{size} + masksAfter; }
    std::uint64_t TableEnd() const { return TableStart() + tableEntries * entrySize; }
    std::uint64_t Stride() const { return (std::uint64_t(width) * bpp + 31) / 32 * 4; }
    bool Rle() const { return compression == kBiRle8 || compression == kBiRle4; }
};

// Reads and checks the info header at the start of `info`. For an icon the
// header's height counts the colour image and the mask, so the rows are half of it.
DibHeader ReadDibHeader(std::span<const std::uint8_t> info, bool icon)
{
    DibHeader h;
    ByteReader r(info);
    h.size = r.U32();
    if (!KnownHeaderSize(h.size) || info.size() < h.size)
        NotValid();
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint32_t colorsUsed = 0;
    if (h.size == 12) {
        width = r.U16();
        height = r.U16();
        planes = r.U16();
        h.bpp = r.U16();
        h.entrySize = 3;
    } else {
        width = r.I32();
        height = r.I32();
        planes = r.U16();
        h.bpp = r.U16();
        h.compression = r.U32();
        r.Skip(12);                   // image size and resolution: not needed
        colorsUsed = r.U32();
        r.Skip(4);
        if (h.size >= 52)
            for (int i = 0; i < 3; ++i)
                h.masks[i] = r.U32();
        if (h.size >= 56)
            h.masks[3] = r.U32();
    }
    if (planes != 1)
        NotValid();
    h.topDown = height < 0;
    std::int64_t rows = height < 0 ? -height : height;
    if (icon) {
        if (h.topDown)
            NotValid();
        rows /= 2;
    }
    if (width < 1 || rows < 1 || width > kMaxSide || rows > kMaxSide || width * rows > kMaxPixels)
        NotValid();
    h.width = static_cast<std::int32_t>(width);
    h.rows = static_cast<std::int32_t>(rows);

    const std::uint16_t bpp = h.bpp;
    switch (h.compression) {
    case kBiRgb:
        if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            NotValid();
        if (bpp == 16) {
            h.masks[0] = 0x7C00; h.masks[1] = 0x03E0; h.masks[2] = 0x001F; h.masks[3] = 0;
        } else if (bpp == 32) {
            h.masks[0] = 0xFF0000; h.masks[1] = 0xFF00; h.masks[2] = 0xFF; h.masks[3] = 0xFF000000u;
        }
        break;
    case kBiRle8:
    case kBiRle4:
        // Compressed rows are always stored bottom-up.
        if (bpp != (h.compression == kBiRle8 ? 8 : 4) || h.topDown || icon)
            NotValid();
        break;
    case kBiBitFields:
    case kBiAlphaBitFields:
        if (bpp != 16 && bpp != 32)
            NotValid();
        if (h.size == 40) {
            // The masks follow a 40-byte header; with the other headers they are part of it.
            const int count = h.compression == kBiAlphaBitFields ? 4 : 3;
            h.masksAfter = std::size_t(count) * 4;
            h.masks[3] = 0;
            for (int i = 0; i < count; ++i)
                h.masks[i] = r.U32();
            h.masksCut = r.Truncated();
        }
        break;
    default:
        NotValid();
    }
    if (bpp <= 8) {
        h.tableEntries = colorsUsed == 0 ? std::uint64_t{1} << bpp : colorsUsed;
        if (h.tableEntries > 256)
            NotValid();
    } else {
        h.tableEntries = colorsUsed;  // a palette beside true colour is only advice; skipped
    }
    return h;
}

// The colour table as far as `info` holds it; the entries it lacks are black.
Palette ReadPalette(const DibHeader& h, std::span<const std::uint8_t> info)
{
    Palette pal;
    pal.fill(kBlack);
    if (h.bpp > 8 || info.size() <= h.TableStart())
        return pal;
    const std::uint64_t room = (info.size() - h.TableStart()) / h.entrySize;
    const std::size_t n = static_cast<std::size_t>(std::min(h.tableEntries, room));
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* e = info.data() + h.TableStart() + i * h.entrySize;
        pal[i] = kBlack | std::uint32_t{e[2]} << 16 | std::uint32_t{e[1]} << 8 | e[0];
    }
    return pal;
}

// One channel of a bit-field pixel, scaled exactly to 0..255.
class Channel {
public:
    explicit Channel(std::uint32_t mask) : mask_(mask)
    {
        if (mask == 0)
            return;
        shift_ = static_cast<unsigned>(std::countr_zero(mask));
        max_ = mask >> shift_;
        if (max_ <= 0xFFFF) {
            lut_.resize(std::size_t{max_} + 1);
            for (std::uint32_t v = 0; v <= max_; ++v)
                lut_[v] = static_cast<std::uint8_t>(Scale(v));
        }
    }

    std::uint32_t Get(std::uint32_t px) const
    {
        if (mask_ == 0)
            return 0;
        const std::uint32_t v = (px & mask_) >> shift_;   // never above max_
        return lut_.empty() ? Scale(v) : lut_[v];
    }

private:
    std::uint32_t Scale(std::uint32_t v) const
    {
        return static_cast<std::uint32_t>((std::uint64_t{v} * 510 + max_) / (std::uint64_t{max_} * 2));
    }

    std::uint32_t mask_;
    unsigned shift_ = 0;
    std::uint32_t max_ = 0;
    std::vector<std::uint8_t> lut_;
};

struct Channels {
    Channel r, g, b, a;
    bool plain32;   // 8-bit red, green and blue in their usual places

    explicit Channels(const DibHeader& h)
        : r(h.masks[0]), g(h.masks[1]), b(h.masks[2]), a(h.masks[3]),
          plain32(h.bpp == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF)
    {
    }

    std::uint32_t Rgb(std::uint32_t px) const { return kBlack | r.Get(px) << 16 | g.Get(px) << 8 | b.Get(px); }
};

// n pixels of 24 bits (blue, green, red) to 0xFFRRGGBB. Four pixels are
// twelve bytes, read as three little-endian words; only bytes of those n
// pixels are read.
#if defined(__x86_64__)
// Four pixels per step with one byte shuffle. The 16-byte load reaches four
// bytes past the four pixels, so the loop stops while six whole pixels are
// left. The stores bypass the cache when the row is 16-byte aligned: the new
// picture is not read again soon, and this saves reading it in first.
__attribute__((target("ssse3"))) std::size_t Row24Ssse3(const std::uint8_t* src, std::uint32_t* dst, std::size_t n)
{
    const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(kBlack));
    std::size_t x = 0;
    const bool aligned = (reinterpret_cast<std::uintptr_t>(dst) & 15) == 0;
    for (; x + 6 <= n; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x));
        const __m128i px = _mm_or_si128(_mm_shuffle_epi8(v, order), alpha);
        if (aligned)
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + x), px);
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), px);
    }
    if (aligned)
        _mm_sfence();   // the picture may be handed to another thread
    return x;
}

const bool kHaveSsse3 = __builtin_cpu_supports("ssse3");
#endif

void Row24(const std::uint8_t* src, std::uint32_t* dst, std::size_t n)
{
    std::size_t x = 0;
#if defined(__x86_64__)
    if (kHaveSsse3) {
        x = Row24Ssse3(src, dst, n);
        src += 3 * x;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 4 <= n; x += 4, src += 12) {
            std::uint32_t a, b, c;
            std::memcpy(&a, src, 4);
            std::memcpy(&b, src + 4, 4);
            std::memcpy(&c, src + 8, 4);
            dst[x] = kBlack | a;
            dst[x + 1] = kBlack | a >> 24 | b << 8;
            dst[x + 2] = kBlack | b >> 16 | c << 16;
            dst[x + 3] = kBlack | c >> 8;
        }
    }
    for (; x < n; ++x, src += 3)
        dst[x] = kBlack | std::uint32_t{src[2]} << 16 | std::uint32_t{src[1]} << 8 | src[0];
}

// One row of uncompressed pixels. `avail` bytes of the row are in the file;
// pixels they do not reach in full are black. With keepAlpha a 32-bit pixel's
// alpha channel goes into the output's alpha byte.
void DecodeRow(const DibHeader& h, const Palette& pal, const Channels& ch, const std::uint8_t* src,
               std::size_t avail, std::uint32_t* dst, bool keepAlpha)
{
    const std::size_t width = std::size_t(h.width);
    const std::size_t n = std::min(width, avail * 8 / h.bpp);
    switch (h.bpp) {
    case 1:
    case 2:
    case 4: {
        const unsigned bpp = h.bpp;
        const unsigned valueMask = (1u << bpp) - 1;
        for (std::size_t x = 0; x < n; ++x) {
            const std::size_t bit = x * bpp;
            dst[x] = pal[(src[bit >> 3] >> (8 - bpp - (bit & 7))) & valueMask];
        }
        break;
    }
    case 8:
        for (std::size_t x = 0; x < n; ++x)
            dst[x] = pal[src[x]];
        break;
    case 16:
        for (std::size_t x = 0; x < n; ++x)
            dst[x] = ch.Rgb(std::uint32_t{src[2 * x]} | std::uint32_t{src[2 * x + 1]} << 8);
        break;
    case 24:
        Row24(src, dst, n);
        break;
    case 32:
        for (std::size_t x = 0; x < n; ++x, src += 4) {
            const std::uint32_t px = std::uint32_t{src[0]} | std::uint32_t{src[1]} << 8 |
                                     std::uint32_t{src[2]} << 16 | std::uint32_t{src[3]} << 24;
            std::uint32_t out = ch.plain32 ? (kBlack | (px & 0xFFFFFF)) : ch.Rgb(px);
            if (keepAlpha)
                out = (out & 0xFFFFFF) | ch.a.Get(px) << 24;
            dst[x] = out;
        }
        break;
    }
    std::fill(dst + n, dst + width, kBlack);
}

// RLE8 and RLE4. Pixels that no code reaches (skipped by a jump, an early end
// of line or of the bitmap, or data that runs out) stay black. Runs are clipped
// to the image, so the work is bounded by the image and the data sizes.
void DecodeRle(const DibHeader& h, const Palette& pal, std::span<const std::uint8_t> bits, QImage& img)
{
    const bool rle8 = h.compression == kBiRle8;
    const std::int64_t width = h.width;
    const std::int64_t rows = h.rows;
    std::int64_t x = 0;
    std::int64_t y = 0;   // counted from the bottom row
    const std::size_t size = bits.size();
    std::size_t i = 0;
    // Writes `count` pixels starting at x; nibble(k) gives the k-th pixel's index.
    auto put = [&](std::int64_t count, auto index) {
        if (y < rows && x < width) {
            auto* line = reinterpret_cast<std::uint32_t*>(img.scanLine(int(rows - 1 - y)));
            const std::int64_t n = std::min(count, width - x);
            for (std::int64_t k = 0; k < n; ++k)
                line[x + k] = pal[index(k)];
        }
        x += count;
    };
    while (i + 1 < size && y < rows) {
        const std::uint8_t a = bits[i];
        const std::uint8_t b = bits[i + 1];
        i += 2;
        if (a > 0) {
            put(a, [&](std::int64_t k) { return rle8 ? b : (k % 2 == 0 ? b >> 4 : b & 15); });
        } else if (b == 0) {
            x = 0;
            ++y;
        } else if (b == 1) {
            break;
        } else if (b == 2) {
            if (i + 1 >= size)
                break;
            x += bits[i];
            y += bits[i + 1];
            i += 2;
        } else {
            const std::size_t dataBytes = rle8 ? b : (std::size_t{b} + 1) / 2;
            const std::size_t have = std::min(dataBytes, size - i);
            const std::int64_t count = rle8 ? std::int64_t(have) : std::min<std::int64_t>(b, std::int64_t(have) * 2);
            const std::uint8_t* data = bits.data() + i;
            put(count, [&](std::int64_t k) { return rle8 ? data[k] : (k % 2 == 0 ? data[k / 2] >> 4 : data[k / 2] & 15); });
            i += std::min(size - i, dataBytes + (dataBytes & 1));
        }
    }
}

// A new picture of the given size. Large pictures get memory that the system
// may back with huge pages: a fresh 100 MB picture otherwise spends more time
// in page faults than in decoding. Returns a null image when memory runs out.
QImage NewImage(std::int32_t width, std::int32_t rows, QImage::Format format)
{
#ifdef __linux__
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t bytes = std::size_t(width) * std::size_t(rows) * 4;
    if (bytes >= 4 * kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* mem = std::aligned_alloc(kHugePage, rounded);
        if (!mem)
            return QImage();
        ::madvise(mem, rounded, MADV_HUGEPAGE);   // only advice; failure is harmless
        return QImage(static_cast<uchar*>(mem), width, rows, qsizetype(width) * 4, format,
                      [](void* p) { std::free(p); }, mem);
    }
#endif
    return QImage(width, rows, format);
}

QImage DecodeWithHeader(const DibHeader& h, std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                        QImage::Format format, bool keepAlpha)
{
    QImage img = NewImage(h.width, h.rows, format);
    if (img.isNull())
        NotValid();   // no memory for a picture this size
    const Palette pal = ReadPalette(h, info);
    if (h.Rle()) {
        img.fill(kBlack);
        DecodeRle(h, pal, bits, img);
        return img;
    }
    const Channels ch(h);
    const std::uint64_t stride = h.Stride();
    std::uint8_t* out = img.bits();
    const std::size_t outStride = std::size_t(img.bytesPerLine());
    for (std::int64_t r = 0; r < h.rows; ++r) {
        const std::uint64_t off = std::uint64_t(r) * stride;
        const std::size_t avail = off < bits.size() ? std::size_t(std::min<std::uint64_t>(stride, bits.size() - off)) : 0;
        const std::int64_t y = h.topDown ? r : h.rows - 1 - r;
        auto* dst = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * outStride);
        DecodeRow(h, pal, ch, avail ? bits.data() + off : nullptr, avail, dst, keepAlpha);
    }
    return img;
}

} // namespace

QImage DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    const DibHeader h = ReadDibHeader(info, false);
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
    r.Skip(8);                                  // file size and two reserved words: not trusted
    const std::uint32_t offBits = r.U32();
    const std::uint32_t headerSize = r.U32();
    if (file.size() < kFileHeaderSize)
        throw FileError(kStreamReadError);
    if (b != 'B' || m != 'M')
        NotValid();
    if (r.Truncated())
        throw FileError(kStreamReadError);
    if (!KnownHeaderSize(headerSize))
        NotValid();
    if (file.size() - kFileHeaderSize < headerSize)
        throw FileError(kStreamReadError);
    const std::span<const std::uint8_t> rest = file.subspan(kFileHeaderSize);
    const DibHeader h = ReadDibHeader(rest, false);
    if (h.masksCut)
        throw FileError(kStreamReadError);

    // The pixels start at the header's offset unless it points into the
    // headers; then they are taken to follow the colour table. An offset inside
    // the colour table shortens it (the missing entries are black); an offset
    // past the end of the file means the pixels are all missing.
    const std::uint64_t tableStart = kFileHeaderSize + h.TableStart();
    const std::uint64_t tableEnd = kFileHeaderSize + h.TableEnd();
    const bool offsetUsable = offBits >= tableStart;
    const std::uint64_t pixelStart = offsetUsable ? offBits : tableEnd;
    if (h.bpp <= 8 && std::min(tableEnd, pixelStart) > file.size())
        throw FileError(kStreamReadError);
    const std::uint64_t bitsStart = std::min<std::uint64_t>(pixelStart, file.size());
    const std::uint64_t infoEnd = offsetUsable ? bitsStart : file.size();
    const auto info = rest.first(std::size_t(infoEnd - kFileHeaderSize));
    // Pixel rows cut short still load; the missing rows stay black.
    return DecodeWithHeader(h, info, file.subspan(std::size_t(bitsStart)), QImage::Format_RGB32, false);
}

QImage DecodeIconDib(std::span<const std::uint8_t> entry)
{
    const DibHeader h = ReadDibHeader(entry, true);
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
