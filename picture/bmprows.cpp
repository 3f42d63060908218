// picture/bmprows.cpp — the sampled pixels of uncompressed bitmap rows to
// 0xAARRGGBB, and whether a 32-bit image has any alpha.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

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

// The pixels at `cols` of one row, into dst: `bytes` are the row's bytes from
// `firstByte` on, as far as the data holds them. A pixel whose bytes are not
// all there is black. With keepAlpha a 32-bit pixel's alpha channel goes into
// the output's alpha byte.
void DecodeSamples(const CheckedDib& h, const Palette& pal, const Channels& ch, std::span<const std::uint8_t> bytes,
                   std::uint64_t firstByte, std::span<const std::int32_t> cols, std::uint32_t* dst, bool keepAlpha)
{
    const unsigned bpp = h.bpp;
    const std::uint64_t haveBits = std::uint64_t(bytes.size()) * 8;
    const std::uint8_t* src = bytes.data();
    // The bit of the sampled pixel inside `bytes`, or nothing when its bits are not all there.
    const auto bitOf = [&](std::int32_t x, std::uint64_t& bit) {
        bit = std::uint64_t(x) * bpp - firstByte * 8;
        return bit + bpp <= haveBits;
    };
    const std::size_t n = cols.size();
    const bool contiguous = n > 0 && std::uint64_t(cols[n - 1]) - std::uint64_t(cols[0]) == n - 1;
    if (bpp == 24 && contiguous) {
        const std::size_t have = std::min<std::size_t>(n, bytes.size() / 3);   // firstByte is cols[0]'s first byte
        Row24(src, dst, have);
        std::fill(dst + have, dst + n, kBlack);
        return;
    }
    std::uint64_t bit = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!bitOf(cols[i], bit)) {
            dst[i] = kBlack;
            continue;
        }
        const std::uint8_t* p = src + bit / 8;
        switch (bpp) {
        case 1:
        case 2:
        case 4: dst[i] = pal[(*p >> (8 - bpp - (bit & 7))) & ((1u << bpp) - 1)]; break;
        case 8: dst[i] = pal[*p]; break;
        case 16: dst[i] = ch.Rgb(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8); break;
        case 24: dst[i] = kBlack | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]; break;
        default: {
            const std::uint32_t px =
                std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
            std::uint32_t out = ch.plain32 ? (kBlack | (px & 0xFFFFFF)) : ch.Rgb(px);
            if (keepAlpha)
                out = (out & 0xFFFFFF) | ch.a.Get(px) << 24;
            dst[i] = out;
        }
        }
    }
}

}   // namespace

// Each shown row reads only the bytes of its sampled pixels; a row that the
// data does not reach reads nothing and is black. Rows shown twice (a picture
// drawn larger) are decoded once.
void RenderRows(const CheckedDib& h, const Palette& pal, const DibBits& bits, const ViewGrid& grid, QImage& img,
                bool keepAlpha)
{
    const Channels ch(h);
    const std::uint64_t stride = h.Stride();
    const std::size_t lineBytes = grid.cols.size() * 4;
    std::vector<std::uint8_t> buffer;
    for (std::size_t j = 0; j < grid.rows.size(); ++j) {
        auto* dst = reinterpret_cast<std::uint32_t*>(img.scanLine(int(j)));
        if (j > 0 && grid.rows[j] == grid.rows[j - 1]) {
            std::memcpy(dst, img.constScanLine(int(j - 1)), lineBytes);
            continue;
        }
        const std::int64_t y = grid.rows[j];
        const std::uint64_t stored = std::uint64_t(h.topDown ? y : h.rows - 1 - y);
        ReadRowGroups(bits, stored * stride, h.bpp, grid.cols, buffer,
                      [&](std::span<const std::uint8_t> bytes, std::uint64_t firstByte, std::size_t i, std::size_t n) {
                          DecodeSamples(h, pal, ch, bytes, firstByte, std::span(grid.cols).subspan(i, n), dst + i,
                                        keepAlpha);
                      });
    }
}

bool AnyAlpha(const CheckedDib& h, const DibBits& bits)
{
    if (h.bpp != 32)
        return false;
    const std::uint64_t pixelBytes =
        std::uint64_t(h.width) * 4 * std::uint64_t(h.rows);   // 32-bit rows have no padding
    if (bits.size < pixelBytes)
        return true;   // the missing pixels are opaque black
    if (h.masks[3] == 0)
        return false;
    const Channel alpha(h.masks[3]);
    std::vector<std::uint8_t> chunk(kReadWindow);
    for (std::uint64_t off = 0; off < pixelBytes; off += kReadWindow) {
        const std::size_t want = std::size_t(std::min(kReadWindow, pixelBytes - off));
        const std::size_t got = bits.Read(off, std::span(chunk).first(want));
        if (got < want)
            return true;   // unreadable pixels are black, as missing ones
        for (std::size_t i = 0; i + 4 <= got; i += 4) {
            const std::uint32_t px = std::uint32_t{chunk[i]} | std::uint32_t{chunk[i + 1]} << 8 |
                                     std::uint32_t{chunk[i + 2]} << 16 | std::uint32_t{chunk[i + 3]} << 24;
            if (alpha.Get(px) != 0)
                return true;
        }
    }
    return false;
}

}   // namespace bmp
