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
#include <cstdlib>
#include <span>

#include "base/fileerror.h"
#include "picture/bmpdecoder.h"

namespace {

// The whole picture fitted into 200 x 200, keeping its proportions, at least 1 x 1.
QSize PreviewSize(QSize n)
{
    if (n.width() >= n.height())
        return QSize(std::min(n.width(), 200),
                     std::max<int>(1, int(std::int64_t{n.height()} * std::min(n.width(), 200) / n.width())));
    return QSize(std::max<int>(1, int(std::int64_t{n.width()} * std::min(n.height(), 200) / n.height())),
                 std::min(n.height(), 200));
}

template <class Render> void Views(QSize size, Render render)
{
    if (size.isEmpty())
        return;
    for (const PictureView& view :
         {PictureView::TopLeft(size, QSize(1000, 329)), PictureView::Whole(PreviewSize(size))})
        if (render(view).size() != view.region.size())
            std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const SpanByteSource source(bytes);
    try {
        const auto picture = OpenBmp(source);
        Views(picture->Size(), [&](const PictureView& v) { return picture->Render(v); });
    } catch (const FileError&) { }
    if (size > 0) {
        const auto rest = bytes.subspan(1);
        const std::size_t split = std::min<std::size_t>(rest.size(), std::size_t{data[0]} + 12);
        const auto info = rest.first(split);
        try {
            Views(DibSize(info), [&](const PictureView& v) { return DecodeDib(info, rest.subspan(split), v); });
        } catch (const FileError&) { }
    }
    return 0;
}
