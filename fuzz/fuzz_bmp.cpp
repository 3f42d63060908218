// libFuzzer target for the bitmap decoder: any input must decode or throw
// FileError; anything else (a crash, a sanitizer report, another exception)
// is a finding. The same bytes, less the first, also go to DecodeDib, split
// into info and pixels at a point the first byte chooses, as the metafile
// player hands them over.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/fileerror.h"
#include "picture/bmpdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        DecodeBmp(bytes);
    } catch (const FileError&) { }
    if (size > 0) {
        const auto rest = bytes.subspan(1);
        const std::size_t split = std::min<std::size_t>(rest.size(), std::size_t{data[0]} + 12);
        try {
            DecodeDib(rest.first(split), rest.subspan(split));
        } catch (const FileError&) { }
    }
    return 0;
}
