// picture/bmpview.cpp — a view of a DIB's pixels: which picture rows and
// columns it shows, the image it goes into, and the choice between rows and RLE.
#include "base/osmemory.h"
#include "picture/bmpdecoderparts.h"

namespace bmp {

std::size_t DibBits::Read(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    if (offset >= size)
        return 0;
    const std::size_t n = std::size_t(std::min<std::uint64_t>(into.size(), size - offset));
    return source->ReadAt(start + offset, into.first(n));
}

ViewGrid GridFor(QSize natural, const PictureView& view)
{
    const QRect& r = view.region;
    return {ViewSamples(natural.height(), view.scaled.height(), r.y(), r.height()),
            ViewSamples(natural.width(), view.scaled.width(), r.x(), r.width())};
}

// Large images get memory that the system may back with huge pages: a fresh
// 100 MB picture otherwise spends more time in page faults than in decoding.
QImage NewViewImage(const PictureView& view, QImage::Format format)
{
    const int width = view.region.width();
    const int rows = view.region.height();
    if (width <= 0 || rows <= 0)
        return QImage();
    const std::size_t bytes = std::size_t(width) * std::size_t(rows) * 4;
    if (os::WantsHugePages(bytes)) {
        void* mem = os::AllocateHugePageBlock(bytes);
        if (!mem)
            return QImage();
        return QImage(
            static_cast<uchar*>(mem), width, rows, qsizetype(width) * 4, format,
            [](void* p) { os::FreeHugePageBlock(p); }, mem);
    }
    return QImage(width, rows, format);
}

QImage RenderDib(const CheckedDib& h, const Palette& pal, const DibBits& bits, const PictureView& view,
                 QImage::Format format, bool keepAlpha)
{
    if (h.Empty() || view.scaled.isEmpty())
        return QImage();
    QImage img = NewViewImage(view, format);
    if (img.isNull())
        return img;
    const ViewGrid grid = GridFor(QSize(int(h.width), h.rows), view);
    if (h.Rle()) {
        img.fill(kBlack);
        RenderRle(h, pal, bits, grid, img);
    } else {
        RenderRows(h, pal, bits, grid, img, keepAlpha);
    }
    return img;
}

}   // namespace bmp
