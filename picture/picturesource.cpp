// picture/picturesource.cpp — the view's sample positions and the byte source
// over memory.
#include "picture/picturesource.h"

#include <algorithm>
#include <cstring>

std::vector<std::int32_t> ViewSamples(std::int64_t natural, std::int64_t scaled, std::int64_t start, std::int64_t count)
{
    std::vector<std::int32_t> out;
    if (natural <= 0 || scaled <= 0 || count <= 0)
        return out;
    out.reserve(std::size_t(count));
    // (2i + 1) * natural needs up to 97 bits for 64-bit i and natural.
    __extension__ using Wide = unsigned __int128;
    const Wide den = Wide(std::uint64_t(scaled)) * 2;
    const std::int64_t last = natural - 1;
    for (std::int64_t k = 0; k < count; ++k) {
        // A view pixel left of the picture shows its first column, one right of it the last.
        const std::int64_t i = start > INT64_MAX - k ? INT64_MAX : start + k;
        std::int64_t p = 0;
        if (i >= 0) {
            const Wide num = (Wide(std::uint64_t(i)) * 2 + 1) * Wide(std::uint64_t(natural));
            const Wide q = num / den;
            p = q > Wide(std::uint64_t(last)) ? last : std::int64_t(q);
        }
        out.push_back(std::int32_t(std::min<std::int64_t>(p, INT32_MAX)));
    }
    return out;
}

std::size_t SpanByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    if (offset >= bytes_.size())
        return 0;
    const std::size_t n = std::min<std::uint64_t>(into.size(), bytes_.size() - offset);
    if (n > 0)
        std::memcpy(into.data(), bytes_.data() + offset, n);
    return n;
}
