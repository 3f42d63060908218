// picture/icondib.cpp — the bitmap form of one icon image as a source: the
// colour image, then the AND mask that makes pixels transparent.
#include <cstring>

#include "picture/bmpdecoder.h"
#include "picture/bmpdecoderparts.h"

using namespace bmp;

namespace {

class IconDibSource final : public PictureSource {
public:
    IconDibSource(const CheckedDib& h, const Palette& pal, const DibBits& colour, const DibBits& mask, bool ownAlpha)
        : h_(h), pal_(pal), colour_(colour), mask_(mask), ownAlpha_(ownAlpha)
    { }

    QSize Size() const override { return QSize(int(h_.width), h_.rows); }

    // 32-bit images use their own alpha unless it is zero everywhere; then, as
    // for the other depths, the mask decides.
    QImage Render(const PictureView& view) const override
    {
        const bool alpha32 = h_.bpp == 32;
        QImage img = RenderDib(h_, pal_, colour_, view, QImage::Format_ARGB32, alpha32);
        if (img.isNull() || ownAlpha_)
            return img;
        const ViewGrid grid = GridFor(Size(), view);
        const std::size_t width = grid.cols.size();
        std::vector<std::uint8_t> buffer;
        for (std::size_t j = 0; j < grid.rows.size(); ++j) {
            auto* line = reinterpret_cast<std::uint32_t*>(img.scanLine(int(j)));
            if (alpha32)
                for (std::size_t x = 0; x < width; ++x)
                    line[x] |= kBlack;
            if (j > 0 && grid.rows[j] == grid.rows[j - 1]) {
                std::memcpy(line, img.constScanLine(int(j - 1)), width * 4);
                continue;
            }
            ApplyMaskRow(grid, grid.rows[j], line, buffer);
        }
        return img;
    }

private:
    // The AND mask: one bit per pixel, rows of whole 32-bit words, bottom-up.
    // A set bit makes the pixel transparent; where the mask is cut short the
    // pixels stay opaque.
    void ApplyMaskRow(const ViewGrid& grid, std::int64_t y, std::uint32_t* line,
                      std::vector<std::uint8_t>& buffer) const
    {
        const std::uint64_t maskStride = (std::uint64_t(h_.width) + 31) / 32 * 4;
        const std::uint64_t offset = std::uint64_t(h_.rows - 1 - y) * maskStride;
        ReadRowGroups(mask_, offset, 1, grid.cols, buffer,
                      [&](std::span<const std::uint8_t> bytes, std::uint64_t firstByte, std::size_t i, std::size_t n) {
                          for (std::size_t k = i; k < i + n; ++k) {
                              const std::uint64_t x = std::uint64_t(grid.cols[k]);
                              const std::uint64_t byte = x / 8 - firstByte;
                              if (byte < bytes.size() && (bytes[std::size_t(byte)] >> (7 - x % 8)) & 1)
                                  line[k] = 0;
                          }
                      });
    }

    CheckedDib h_;
    Palette pal_;
    DibBits colour_, mask_;
    bool ownAlpha_;
};

}   // namespace

std::unique_ptr<PictureSource> OpenIconDib(const ByteSource& file, std::uint64_t offset, std::uint64_t size)
{
    std::vector<std::uint8_t> head(std::size_t(std::min<std::uint64_t>(size, kMaxInfo)));
    if (file.ReadAt(offset, head) < head.size())
        NotValid();
    const CheckedDib h = CheckDibHeader(head, DibSource::kIcon);
    if (h.masksCut)
        NotValid();
    const std::uint64_t bitsStart = std::min(h.TableEnd(), size);
    // The colour rows may run on into the mask's bytes when the entry is short: as they lie.
    const DibBits colour{&file, offset + bitsStart, size - bitsStart};
    const std::uint64_t maskStart = bitsStart + h.Stride() * std::uint64_t(h.rows);
    const DibBits mask{&file, offset + std::min(maskStart, size), size - std::min(maskStart, size)};
    return std::make_unique<IconDibSource>(h, ReadPalette(h, head), colour, mask, AnyAlpha(h, colour));
}
