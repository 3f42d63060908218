// picture/bmpdecoder.cpp — the whole-picture decodes and the DIBs handed over
// by the metafile player, all drawn through the same view rendering.
#include "picture/bmpdecoder.h"

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/bmpdecoderparts.h"

using namespace bmp;

namespace {

CheckedDib CheckEmbedded(std::span<const std::uint8_t> info)
{
    const CheckedDib h = CheckDibHeader(info, DibSource::kEmbedded);
    if (h.masksCut)
        NotValid();
    return h;
}

// The whole picture at its natural size; a picture too large for memory is not valid.
QImage Whole(const PictureSource& source)
{
    const QSize size = source.Size();
    if (size.isEmpty())
        return QImage();
    QImage img = source.Render(PictureView::Whole(size));
    if (img.isNull())
        NotValid();
    return img;
}

}   // namespace

QImage DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits, const PictureView& view)
{
    const CheckedDib h = CheckEmbedded(info);
    const SpanByteSource source(bits);
    return RenderDib(h, ReadPalette(h, info), DibBits{&source, 0, bits.size()}, view, QImage::Format_RGB32, false);
}

QSize DibSize(std::span<const std::uint8_t> info)
{
    const CheckedDib h = CheckEmbedded(info);
    return QSize(int(h.width), h.rows);
}

QImage DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits)
{
    QImage img = DecodeDib(info, bits, PictureView::Whole(DibSize(info)));
    if (img.isNull())
        NotValid();   // no memory for a picture this size
    return img;
}

QImage DecodeBmp(std::span<const std::uint8_t> file)
{
    const SpanByteSource source(file);
    return Whole(*OpenBmp(source));
}

QImage DecodeIconDib(std::span<const std::uint8_t> entry)
{
    const SpanByteSource source(entry);
    return Whole(*OpenIconDib(source, 0, entry.size()));
}
