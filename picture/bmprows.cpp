// picture/bmprows.cpp — uncompressed bitmap rows to 0xAARRGGBB pixels, and the
// picture they go into.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "picture/bmpdecoderparts.h"

namespace bmp {

namespace {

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

    explicit Channels(const CheckedDib& h)
        : r(h.masks[0]), g(h.masks[1]), b(h.masks[2]), a(h.masks[3]),
          plain32(h.bpp == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF)
    { }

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
void DecodeRow(const CheckedDib& h, const Palette& pal, const Channels& ch, const std::uint8_t* src, std::size_t avail,
               std::uint32_t* dst, bool keepAlpha)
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
    case 24: Row24(src, dst, n); break;
    case 32:
        for (std::size_t x = 0; x < n; ++x, src += 4) {
            const std::uint32_t px = std::uint32_t{src[0]} | std::uint32_t{src[1]} << 8 | std::uint32_t{src[2]} << 16 |
                                     std::uint32_t{src[3]} << 24;
            std::uint32_t out = ch.plain32 ? (kBlack | (px & 0xFFFFFF)) : ch.Rgb(px);
            if (keepAlpha)
                out = (out & 0xFFFFFF) | ch.a.Get(px) << 24;
            dst[x] = out;
        }
        break;
    }
    std::fill(dst + n, dst + width, kBlack);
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
        return QImage(
            static_cast<uchar*>(mem), width, rows, qsizetype(width) * 4, format, [](void* p) { std::free(p); }, mem);
    }
#endif
    return QImage(width, rows, format);
}

}   // namespace

QImage DecodeWithHeader(const CheckedDib& h, std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                        QImage::Format format, bool keepAlpha)
{
    QImage img = NewImage(std::int32_t(h.width), h.rows, format);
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
        const std::size_t avail =
            off < bits.size() ? std::size_t(std::min<std::uint64_t>(stride, bits.size() - off)) : 0;
        const std::int64_t y = h.topDown ? r : h.rows - 1 - r;
        auto* dst = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * outStride);
        DecodeRow(h, pal, ch, avail ? bits.data() + off : nullptr, avail, dst, keepAlpha);
    }
    return img;
}

}   // namespace bmp
