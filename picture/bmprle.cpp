// picture/bmprle.cpp — RLE8 and RLE4 compressed bitmaps.
#include <algorithm>

#include "picture/bmpdecoderparts.h"

namespace bmp {

namespace {

// The walk over the codes: the position (y counted from the bottom row) and
// the next code's offset in `bits`.
class RleWalk {
public:
    RleWalk(const CheckedDib& h, const Palette& pal, std::span<const std::uint8_t> bits, QImage& img)
        : rle8_(h.compression == kBiRle8), width_(h.width), rows_(h.rows), pal_(pal), bits_(bits), img_(img)
    { }

    // Plays one code; false at the end of the bitmap or of the data.
    bool Step()
    {
        if (i_ + 1 >= bits_.size() || y_ >= rows_)
            return false;
        const std::uint8_t a = bits_[i_];
        const std::uint8_t b = bits_[i_ + 1];
        i_ += 2;
        if (a > 0) {
            Put(a, [&](std::int64_t k) { return rle8_ ? b : (k % 2 == 0 ? b >> 4 : b & 15); });
            return true;
        }
        return Escape(b);
    }

private:
    // Writes `count` pixels starting at x; index(k) gives the k-th pixel's palette index.
    template <class Index> void Put(std::int64_t count, Index index)
    {
        if (y_ < rows_ && x_ < width_) {
            auto* line = reinterpret_cast<std::uint32_t*>(img_.scanLine(int(rows_ - 1 - y_)));
            const std::int64_t n = std::min(count, width_ - x_);
            for (std::int64_t k = 0; k < n; ++k)
                line[x_ + k] = pal_[index(k)];
        }
        x_ += count;
    }

    // The codes after a zero byte: end of line, end of bitmap, a jump, or a literal run.
    bool Escape(std::uint8_t b)
    {
        if (b == 0) {
            x_ = 0;
            ++y_;
        } else if (b == 1) {
            return false;
        } else if (b == 2) {
            if (i_ + 1 >= bits_.size())
                return false;
            x_ += bits_[i_];
            y_ += bits_[i_ + 1];
            i_ += 2;
        } else {
            Literal(b);
        }
        return true;
    }

    // `b` pixels given one by one, padded to a whole number of words; a run
    // cut short by the data's end draws what there is.
    void Literal(std::uint8_t b)
    {
        const std::size_t size = bits_.size();
        const std::size_t dataBytes = rle8_ ? b : (std::size_t{b} + 1) / 2;
        const std::size_t have = std::min(dataBytes, size - i_);
        const std::int64_t count = rle8_ ? std::int64_t(have) : std::min<std::int64_t>(b, std::int64_t(have) * 2);
        const std::uint8_t* data = bits_.data() + i_;
        if (rle8_)
            Put(count, [&](std::int64_t k) { return data[k]; });
        else
            Put(count, [&](std::int64_t k) { return k % 2 == 0 ? data[k / 2] >> 4 : data[k / 2] & 15; });
        i_ += std::min(size - i_, dataBytes + (dataBytes & 1));
    }

    const bool rle8_;
    const std::int64_t width_;
    const std::int64_t rows_;
    const Palette& pal_;
    const std::span<const std::uint8_t> bits_;
    QImage& img_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
    std::size_t i_ = 0;
};

}   // namespace

// RLE8 and RLE4. Pixels that no code reaches (skipped by a jump, an early end
// of line or of the bitmap, or data that runs out) stay black. Runs are clipped
// to the image, so the work is bounded by the image and the data sizes.
void DecodeRle(const CheckedDib& h, const Palette& pal, std::span<const std::uint8_t> bits, QImage& img)
{
    RleWalk walk(h, pal, bits, img);
    while (walk.Step()) { }
}

}   // namespace bmp
