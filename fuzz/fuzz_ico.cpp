// libFuzzer target for the icon decoder, used as the program uses it: the file
// is opened as a source and drawn as the reader's top-left cut and as the whole
// picture fitted into the preview box. Opening may throw FileError; anything
// else (a crash, a sanitizer report, another exception, a render of the wrong
// size) is a finding. The bitmap form of one icon image is also fed on its own.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/fileerror.h"
#include "fuzz/shownviews.h"
#include "picture/bmpdecoder.h"
#include "picture/icodecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SpanByteSource source(std::span<const std::uint8_t>(data, size));
    try {
        RenderShownViews(*OpenIco(source));
    } catch (const FileError&) { }
    try {
        RenderShownViews(*OpenIconDib(source, 0, size));
    } catch (const FileError&) { }
    return 0;
}
