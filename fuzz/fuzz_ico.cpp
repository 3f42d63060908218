// libFuzzer target for the icon decoder, used as the program uses it: the file
// is opened as a source and drawn as the reader's top-left cut and as the whole
// picture fitted into the preview box. Opening may throw FileError; anything
// else (a crash, a sanitizer report, another exception, a render of the wrong
// size) is a finding. The bitmap form of one icon image is also fed on its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/fileerror.h"
#include "picture/bmpdecoder.h"
#include "picture/icodecoder.h"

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

void Views(const PictureSource& picture)
{
    const QSize size = picture.Size();
    if (size.isEmpty())
        return;
    for (const PictureView& view :
         {PictureView::TopLeft(size, QSize(1000, 329)), PictureView::Whole(PreviewSize(size))})
        if (picture.Render(view).size() != view.region.size())
            std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SpanByteSource source(std::span<const std::uint8_t>(data, size));
    try {
        Views(*OpenIco(source));
    } catch (const FileError&) { }
    try {
        Views(*OpenIconDib(source, 0, size));
    } catch (const FileError&) { }
    return 0;
}
