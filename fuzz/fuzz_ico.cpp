// libFuzzer target for the icon decoder: any input must decode or throw
// FileError. The bitmap form of one icon image is also fed on its own.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/fileerror.h"
#include "picture/bmpdecoder.h"
#include "picture/icodecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        DecodeIco(bytes);
    } catch (const FileError&) { }
    try {
        DecodeIconDib(bytes);
    } catch (const FileError&) { }
    return 0;
}
