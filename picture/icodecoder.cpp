// picture/icodecoder.cpp — icon files: the directory, the choice of image, and
// the image as a source of pixels.
#include "picture/icodecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/bmpdecoder.h"
#include "picture/bytereader.h"

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

[[noreturn]] void NotValid()
{
    throw FileError(kIconNotValid);
}

struct IconEntry {
    std::uint32_t width, height;   // 0 in the directory stands for 256
    std::uint16_t bitCount;
    std::uint32_t size, offset;
};

IconEntry ReadEntry(ByteReader& r)
{
    IconEntry e{};
    e.width = r.U8();
    e.height = r.U8();
    r.Skip(4);   // colour count, reserved, planes: not used
    e.bitCount = r.U16();
    e.size = r.U32();
    e.offset = r.U32();
    if (e.width == 0)
        e.width = 256;
    if (e.height == 0)
        e.height = 256;
    return e;
}

// True when a beats b: more pixels, then more bits per pixel.
bool Better(const IconEntry& a, const IconEntry& b)
{
    const std::uint64_t pa = std::uint64_t{a.width} * a.height;
    const std::uint64_t pb = std::uint64_t{b.width} * b.height;
    return pa != pb ? pa > pb : a.bitCount > b.bitCount;
}

// Qt may use no more memory than this for an icon's PNG image: a 256 x 256
// image needs a quarter of a megabyte, so only a damaged or hostile one is refused.
constexpr int kPngAllocationLimitMb = 64;

// An icon's PNG image, decoded whole when opened; views are sampled from it.
class PngSource final : public PictureSource {
public:
    explicit PngSource(QImage image) : image_(std::move(image)) { }
    QSize Size() const override { return image_.size(); }
    QImage Render(const PictureView& view) const override
    {
        QImage out = view.region.isEmpty() ? QImage() : QImage(view.region.size(), QImage::Format_ARGB32);
        if (out.isNull())
            return out;
        const QRect& r = view.region;
        const auto rows = ViewSamples(image_.height(), view.scaled.height(), r.y(), r.height());
        const auto cols = ViewSamples(image_.width(), view.scaled.width(), r.x(), r.width());
        if (rows.empty() || cols.empty())
            return QImage();
        for (int y = 0; y < out.height(); ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(rows[std::size_t(y)]));
            auto* dst = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                dst[x] = src[cols[std::size_t(x)]];
        }
        return out;
    }

private:
    QImage image_;
};

std::unique_ptr<PictureSource> OpenPng(const ByteSource& file, const IconEntry& e)
{
    QByteArray bytes(qsizetype(e.size), Qt::Uninitialized);
    if (file.ReadAt(e.offset, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), e.size)) < e.size)
        NotValid();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    reader.setAllocationLimit(kPngAllocationLimitMb);
    const QImage png = reader.read();
    if (png.isNull())
        NotValid();
    return std::make_unique<PngSource>(png.convertToFormat(QImage::Format_ARGB32));
}

std::unique_ptr<PictureSource> OpenEntry(const ByteSource& file, const IconEntry& e)
{
    std::uint8_t signature[sizeof kPngSignature] = {};
    const std::size_t got = file.ReadAt(e.offset, std::span(signature).first(std::min<std::size_t>(e.size, 8)));
    if (got == sizeof kPngSignature && std::memcmp(signature, kPngSignature, sizeof kPngSignature) == 0)
        return OpenPng(file, e);
    try {
        return OpenIconDib(file, e.offset, e.size);
    } catch (const FileError&) {
        NotValid();
    }
}

}   // namespace

std::unique_ptr<PictureSource> OpenIco(const ByteSource& file)
{
    const std::uint64_t fileSize = file.Size();
    std::uint8_t header[kHeaderSize] = {};
    if (fileSize < kHeaderSize || file.ReadAt(0, header) < kHeaderSize)
        throw FileError(kStreamReadError);
    ByteReader h(header);
    h.Skip(2);   // reserved word: not checked
    const std::uint16_t type = h.U16();
    const std::uint16_t count = h.U16();
    if (type > 1 || count == 0)
        NotValid();
    if (fileSize - kHeaderSize < std::size_t{count} * kEntrySize)
        NotValid();
    std::vector<std::uint8_t> directory(std::size_t{count} * kEntrySize);   // at most 1 MB
    if (file.ReadAt(kHeaderSize, directory) < directory.size())
        throw FileError(kStreamReadError);

    // Every entry must lie inside the file, or the file is refused; the shown
    // image is chosen from the directory's sizes before anything is decoded.
    ByteReader r(directory);
    IconEntry best{};
    for (std::uint16_t i = 0; i < count; ++i) {
        const IconEntry e = ReadEntry(r);
        if (e.size == 0 || e.offset < kHeaderSize || e.offset > fileSize || e.size > fileSize - e.offset)
            NotValid();
        if (i == 0 || Better(e, best))
            best = e;
    }
    return OpenEntry(file, best);
}

QImage DecodeIco(std::span<const std::uint8_t> file)
{
    const SpanByteSource source(file);
    const auto picture = OpenIco(source);
    const QSize size = picture->Size();
    QImage img = picture->Render(PictureView::Whole(size));
    if (img.isNull())
        NotValid();   // no memory for a picture this size
    return img;
}
