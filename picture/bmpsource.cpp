// picture/bmpsource.cpp — a bitmap file as a source: its headers and colour
// table read and checked when opened, its pixel rows read when a view needs them.
#include <vector>

#include "picture/bmpdecoder.h"
#include "picture/bmpdecoderparts.h"
#include "picture/bytereader.h"

using namespace bmp;

namespace {

class BmpSource final : public PictureSource {
public:
    BmpSource() = default;
    BmpSource(const CheckedDib& h, const Palette& pal, const DibBits& bits) : h_(h), pal_(pal), bits_(bits) { }

    QSize Size() const override { return h_.Empty() ? QSize(0, 0) : QSize(int(h_.width), h_.rows); }
    QImage Render(const PictureView& view) const override
    {
        return RenderDib(h_, pal_, bits_, view, QImage::Format_RGB32, false);
    }

private:
    CheckedDib h_;
    Palette pal_{};
    DibBits bits_;
};

}   // namespace

std::unique_ptr<PictureSource> OpenBmp(const ByteSource& file)
{
    const std::uint64_t fileSize = file.Size();
    if (fileSize == 0)
        return std::make_unique<BmpSource>();   // a zero-byte bitmap is an empty picture
    std::vector<std::uint8_t> head(std::size_t(std::min<std::uint64_t>(fileSize, kFileHeaderSize + kMaxInfo)));
    if (file.ReadAt(0, head) < head.size())
        throw FileError(kStreamReadError);
    ByteReader r(head);
    const std::uint8_t b = r.U8();
    const std::uint8_t m = r.U8();
    r.Skip(8);   // file size and two reserved words: not trusted
    const std::uint32_t offBits = r.U32();
    const std::uint32_t headerSize = r.U32();
    if (fileSize < kFileHeaderSize)
        throw FileError(kStreamReadError);
    if (b != 'B' || m != 'M')
        NotValid();
    if (r.Truncated())
        throw FileError(kStreamReadError);
    if (!KnownDibHeaderSize(headerSize))
        NotValid();
    if (fileSize - kFileHeaderSize < headerSize)
        throw FileError(kStreamReadError);
    // `head` holds the whole info whenever the file does, so the masks are cut
    // in `rest` exactly when they are in the file.
    const std::span<const std::uint8_t> rest = std::span(head).subspan(kFileHeaderSize);
    const CheckedDib h = CheckDibHeader(rest, DibSource::kFile);
    if (h.masksCut)
        throw FileError(kStreamReadError);

    // The pixels start at the header's offset unless it points into the
    // headers; then they are taken to follow the colour table. An offset inside
    // the colour table shortens it (the missing entries are black); an offset
    // past the end of the file means the pixels are all missing. A file that
    // ends inside its colour table is cut short, whatever its depth: the
    // table that a true-colour bitmap declares is not used, but it must be there.
    const std::uint64_t tableStart = kFileHeaderSize + h.TableStart();
    const std::uint64_t tableEnd = kFileHeaderSize + h.TableEnd();
    const bool offsetUsable = offBits >= tableStart;
    const std::uint64_t pixelStart = offsetUsable ? offBits : tableEnd;
    if (std::min(tableEnd, pixelStart) > fileSize)
        throw FileError(kStreamReadError);
    if (h.Empty())
        return std::make_unique<BmpSource>();   // no pixels declared: an empty picture, as a zero-byte file is
    const std::uint64_t bitsStart = std::min(pixelStart, fileSize);
    const std::uint64_t infoEnd = offsetUsable ? bitsStart : fileSize;
    const auto info = rest.first(std::size_t(std::min<std::uint64_t>(rest.size(), infoEnd - kFileHeaderSize)));
    // Pixel rows cut short still load; the missing rows stay black.
    return std::make_unique<BmpSource>(h, ReadPalette(h, info), DibBits{&file, bitsStart, fileSize - bitsStart});
}
