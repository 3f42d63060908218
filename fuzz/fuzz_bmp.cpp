// libFuzzer target for the bitmap decoder, used as the program uses it: the
// file is opened as a source and drawn as the reader's top-left cut and as the
// whole picture fitted into the preview box. Opening may throw FileError;
// anything else (a crash, a sanitizer report, another exception, a render of
// the wrong size) is a finding. The same bytes, less the first, also go to
// DecodeDib's view form, split into info and pixels at a point the first byte
// chooses, as the metafile player hands them over.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/fileerror.h"
#include "fuzz/shownviews.h"
#include "picture/bmpdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const SpanByteSource source(bytes);
    try {
        const auto picture = OpenBmp(source);
        RenderShownViews(*picture);
    } catch (const FileError&) { }
    if (size > 0) {
        const auto rest = bytes.subspan(1);
        const std::size_t split = std::min<std::size_t>(rest.size(), std::size_t{data[0]} + 12);
        const auto info = rest.first(split);
        try {
            RenderShownViews(DibSize(info),
                             [&](const PictureView& v) { return DecodeDib(info, rest.subspan(split), v); });
        } catch (const FileError&) { }
    }
    return 0;
}
