// picture/picturesource.h — a picture as a source of pixels: its natural size
// is known from its header, and only the pixels a view asks for are ever
// decoded. Nothing shows more than a window's worth of a picture, so what a
// picture costs depends on what is shown, not on the size its file declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSize>

#include "view/controls.h"

// The window's picture area, Image1: it shows this much of a picture's top
// left at the natural size.
inline constexpr QSize kPictureAreaSize(kImage1Box.width, kImage1Box.height);

// Which pixels of a picture to render: the whole picture drawn `scaled` large,
// and of that drawing the rectangle `region` (inside (0, 0, scaled)). The
// rendered image is region.size(). A view at the natural size with region at
// the origin is the picture's top-left cut, pixel for pixel.
struct PictureView {
    QSize scaled;
    QRect region;

    // The top-left min(natural, cut) of the picture at its natural size.
    static PictureView TopLeft(QSize natural, QSize cut)
    {
        const QSize shown = natural.boundedTo(cut).expandedTo(QSize(0, 0));
        return {natural, QRect(QPoint(0, 0), shown)};
    }
    // The whole picture drawn `scaled` large.
    static PictureView Whole(QSize scaled) { return {scaled, QRect(QPoint(0, 0), scaled)}; }
};

// For each of the `count` view pixels from `start` along one axis, the picture
// pixel it shows, when `natural` pixels are drawn `scaled` long: the pixel under
// the view pixel's centre, floor((2i + 1) * natural / (2 * scaled)). At the
// natural size this is start + i. Empty when either length is not positive.
std::vector<std::int32_t> ViewSamples(std::int64_t natural, std::int64_t scaled, std::int64_t start,
                                      std::int64_t count);

// Bytes that are read where they lie (a file, read with pread; or a span in
// memory), so a picture shown in part never has its whole file read.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies up to into.size() bytes from `offset`; returns how many were
    // copied, fewer at the end of the data or when the data cannot be read.
    virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const = 0;
};

// Bytes already in memory; the span must outlive the source.
class SpanByteSource final : public ByteSource {
public:
    explicit SpanByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) { }
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const override;

private:
    std::span<const std::uint8_t> bytes_;
};

// A picture whose header has been read and checked. Render never throws: a
// pixel the data does not hold is opaque black, as a cut file shows. An icon's
// transparency comes from its mask (or its own alpha), so where the mask data
// is missing too there is no mask, and the pixel stays opaque black.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The natural size in pixels; 0 x 0 for an empty picture.
    virtual QSize Size() const = 0;
    // The view's pixels, region.size() large; a null image for an empty
    // picture or an empty region.
    virtual QImage Render(const PictureView& view) const = 0;
};
