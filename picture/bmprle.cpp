// picture/bmprle.cpp — RLE8 and RLE4 compressed bitmaps, for a view.
#include <algorithm>
#include <cstring>

#include "picture/bmpdecoderparts.h"

namespace bmp {

namespace {

// The compressed data, read from the start in fixed chunks.
class ChunkReader {
public:
    explicit ChunkReader(const DibBits& bits) : bits_(bits), buffer_(kReadWindow) { }

    // Makes at least n bytes from the current position available when the
    // data holds them (n is at most a few hundred); returns how many are.
    std::size_t Ensure(std::size_t n)
    {
        if (end_ - pos_ >= n || done_)
            return end_ - pos_;
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        offset_ += pos_;
        end_ -= pos_;
        pos_ = 0;
        const std::size_t got = bits_.Read(offset_ + end_, std::span(buffer_).subspan(end_));
        done_ = got < buffer_.size() - end_;   // the end of the data, or a read that failed
        end_ += got;
        return end_ - pos_;
    }
    const std::uint8_t* Data() const { return buffer_.data() + pos_; }
    void Advance(std::size_t n) { pos_ += n; }

private:
    const DibBits& bits_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t offset_ = 0;   // of buffer_[0] in the data
    std::size_t pos_ = 0, end_ = 0;
    bool done_ = false;
};

// The walk over the codes: the position (y counted from the bottom row). Runs
// are drawn as intervals: only the view's columns inside a run are written,
// so the work follows the data's length and the view, not the declared width.
class RleWalk {
public:
    RleWalk(const CheckedDib& h, const Palette& pal, const DibBits& bits, const ViewGrid& grid, QImage& img)
        : rle8_(h.compression == kBiRle8), width_(h.width), rows_(h.rows), pal_(pal), in_(bits), grid_(grid), img_(img),
          lastY_(h.rows - 1 - std::int64_t(grid.rows.front()))
    { }

    // Plays one code; false at the end of the bitmap or of the data, or once
    // the walk has passed the top row the view shows.
    bool Step()
    {
        if (y_ > lastY_ || in_.Ensure(2) < 2)
            return false;
        const std::uint8_t a = in_.Data()[0];
        const std::uint8_t b = in_.Data()[1];
        in_.Advance(2);
        if (a > 0) {
            Put(a, [&](std::int64_t k) { return rle8_ ? b : (k % 2 == 0 ? b >> 4 : b & 15); });
            return true;
        }
        return Escape(b);
    }

private:
    // Writes `count` pixels starting at x; index(k) gives the k-th pixel's
    // palette index. Only the first image row showing this picture row is
    // written; its copies are made at the end.
    template <class Index> void Put(std::int64_t count, Index index)
    {
        const std::int64_t from = x_;
        x_ += count;
        if (from >= width_)
            return;
        const auto row = std::lower_bound(grid_.rows.begin(), grid_.rows.end(), std::int32_t(rows_ - 1 - y_));
        if (row == grid_.rows.end() || *row != rows_ - 1 - y_)
            return;
        const std::int64_t to = std::min(x_, width_);
        const auto& cols = grid_.cols;
        auto* line = reinterpret_cast<std::uint32_t*>(img_.scanLine(int(row - grid_.rows.begin())));
        for (auto c = std::lower_bound(cols.begin(), cols.end(), from); c != cols.end() && *c < to; ++c)
            line[c - cols.begin()] = pal_[index(*c - from)];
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
            if (in_.Ensure(2) < 2)
                return false;
            x_ += in_.Data()[0];
            y_ += in_.Data()[1];
            in_.Advance(2);
        } else {
            Literal(b);
        }
        return true;
    }

    // `b` pixels given one by one, padded to a whole number of words; a run
    // cut short by the data's end draws what there is.
    void Literal(std::uint8_t b)
    {
        const std::size_t dataBytes = rle8_ ? b : (std::size_t{b} + 1) / 2;
        const std::size_t padded = dataBytes + (dataBytes & 1);
        const std::size_t size = in_.Ensure(padded);
        const std::size_t have = std::min(dataBytes, size);
        const std::int64_t count = rle8_ ? std::int64_t(have) : std::min<std::int64_t>(b, std::int64_t(have) * 2);
        const std::uint8_t* data = in_.Data();
        if (rle8_)
            Put(count, [&](std::int64_t k) { return data[k]; });
        else
            Put(count, [&](std::int64_t k) { return k % 2 == 0 ? data[k / 2] >> 4 : data[k / 2] & 15; });
        in_.Advance(std::min(size, padded));
    }

    const bool rle8_;
    const std::int64_t width_;
    const std::int64_t rows_;
    const Palette& pal_;
    ChunkReader in_;
    const ViewGrid& grid_;
    QImage& img_;
    const std::int64_t lastY_;   // the top shown row, counted from the bottom
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

}   // namespace

// Pixels that no code reaches (skipped by a jump, an early end of line or of
// the bitmap, or data that runs out) stay black; the image comes in filled black.
void RenderRle(const CheckedDib& h, const Palette& pal, const DibBits& bits, const ViewGrid& grid, QImage& img)
{
    if (grid.rows.empty() || grid.cols.empty())
        return;
    RleWalk walk(h, pal, bits, grid, img);
    while (walk.Step()) { }
    const std::size_t lineBytes = grid.cols.size() * 4;
    for (std::size_t j = 1; j < grid.rows.size(); ++j)
        if (grid.rows[j] == grid.rows[j - 1])
            std::memcpy(img.scanLine(int(j)), img.constScanLine(int(j - 1)), lineBytes);
}

}   // namespace bmp
