// picture/bytereader.h — little-endian reads over a byte span. Reading past the
// end yields 0 and sets Truncated(); nothing outside the span is ever touched,
// so a header is read whole and checked once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t pos = 0)
        : bytes_(bytes), pos_(pos <= bytes.size() ? pos : bytes.size()), truncated_(pos > bytes.size())
    { }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Read(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Read(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }   // two's complement

    // Moves on by n bytes; skipping past the end stops at the end and counts as
    // a read past it.
    void Skip(std::size_t n)
    {
        if (n > Remaining()) {
            pos_ = bytes_.size();
            truncated_ = true;
        } else {
            pos_ += n;
        }
    }

    // The next n bytes, or the rest of the span (and Truncated()) when fewer are left.
    std::span<const std::uint8_t> Bytes(std::size_t n)
    {
        const std::size_t take = n <= Remaining() ? n : Remaining();
        const std::span<const std::uint8_t> out = bytes_.subspan(pos_, take);
        Skip(n);
        return out;
    }

    std::size_t Pos() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    bool Truncated() const { return truncated_; }

private:
    // A value of `width` bytes; when fewer are left the whole value is 0 and
    // the reader stands at the end.
    std::uint64_t Read(std::size_t width)
    {
        if (width > Remaining()) {
            pos_ = bytes_.size();
            truncated_ = true;
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < width; ++i)
            v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += width;
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    bool truncated_;
};
