// Metafiles: which kind a file is, its natural size, and the pixels its
// records draw into a view, however large the picture. The picture is Format_ARGB32_Premultiplied and fully
// transparent wherever the metafile draws nothing, so the picture area shows
// the window's background there, as the platform's metafile drawing leaves
// untouched pixels alone.
#include "metafile/metafile.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include <QPainter>
#include <QRect>
#include <QSize>
#include <QTransform>

#include "base/fileerror.h"
#include "base/messages.h"
#include "colour/wrap.h"
#include "gdi/gdicost.h"
#include "gdi/gdidevice.h"
#include "metafile/emfplayer.h"
#include "metafile/wmfplayer.h"
#include "picture/bytereader.h"

namespace {

enum class MetafileKind { None, Enhanced, Placeable };

MetafileKind MetafileKindOf(std::span<const std::uint8_t> file);

// The platform's MulDiv: a * b / c rounded half away from zero, -1 when c is 0
// or the result does not fit 32 bits.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

struct EmfHeader {
    std::int32_t frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;   // 0.01 mm
    std::uint32_t bytes = 0;                                                     // the size the header announces
    QSize devicePixels, deviceMm;                                                // the reference device, made sane
};
EmfHeader ReadEmfHeader(std::span<const std::uint8_t> file);
QSize EmfNaturalSize(const EmfHeader& h);   // MulDiv(frame width, 96, 2540) and likewise the height
// Reference-device pixels onto the picture, mapping the frame onto (0, 0, size).
QTransform EmfBaseTransform(const EmfHeader& h, QSize size);

struct PlaceableHeader {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint16_t inch = 0;
};
PlaceableHeader ReadPlaceableHeader(std::span<const std::uint8_t> file);
QSize PlaceableNaturalSize(const PlaceableHeader& h);   // MulDiv(|right - left|, 96, Inch), likewise the height

constexpr std::uint32_t kEmfSignature = 0x464D4520;   // " EMF"
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    const std::int64_t num = std::int64_t{a} * b;
    const std::int64_t den = c;
    const bool negative = (num < 0) != (den < 0);
    const std::int64_t q = (std::llabs(num) + std::llabs(den) / 2) / std::llabs(den);
    const std::int64_t result = negative ? -q : q;
    if (result > std::numeric_limits<std::int32_t>::max() || result < std::numeric_limits<std::int32_t>::min())
        return -1;
    return static_cast<std::int32_t>(result);
}

MetafileKind MetafileKindOf(std::span<const std::uint8_t> file)
{
    ByteReader r(file);
    if (file.size() > 100) {
        const std::uint32_t type = r.U32();
        ByteReader sig(file, 40);
        if (type == 1 && sig.U32() == kEmfSignature)
            return MetafileKind::Enhanced;
    }
    if (file.size() >= 22) {
        ByteReader p(file);
        if (p.U32() != kPlaceableKey)
            return MetafileKind::None;
        ByteReader w(file);
        std::uint16_t sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= w.U16();
        if (sum == w.U16())
            return MetafileKind::Placeable;
    }
    return MetafileKind::None;
}

EmfHeader ReadEmfHeader(std::span<const std::uint8_t> file)
{
    ByteReader r(file, 24);
    EmfHeader h;
    h.frameLeft = r.I32();
    h.frameTop = r.I32();
    h.frameRight = r.I32();
    h.frameBottom = r.I32();
    r.Skip(8);
    h.bytes = r.U32();
    ByteReader d(file, 72);
    const std::int32_t px = d.I32(), py = d.I32(), mx = d.I32(), my = d.I32();
    // A reference device without a size is taken as a 96-dpi screen.
    if (px > 0 && py > 0 && mx > 0 && my > 0) {
        h.devicePixels = QSize(px, py);
        h.deviceMm = QSize(mx, my);
    } else {
        h.devicePixels = QSize(1280, 1024);
        h.deviceMm = QSize(339, 271);
    }
    return h;
}

QSize EmfNaturalSize(const EmfHeader& h)
{
    return QSize(MulDiv(WrapSub(h.frameRight, h.frameLeft), 96, 2540),
                 MulDiv(WrapSub(h.frameBottom, h.frameTop), 96, 2540));
}

QTransform EmfBaseTransform(const EmfHeader& h, QSize size)
{
    // Frame (0.01 mm) -> reference pixels: px / (100 * mm). The frame's extent
    // in reference pixels is stretched onto the picture's size.
    const double pxPerUnitX = double(h.devicePixels.width()) / (100.0 * h.deviceMm.width());
    const double pxPerUnitY = double(h.devicePixels.height()) / (100.0 * h.deviceMm.height());
    const double frameW = double(WrapSub(h.frameRight, h.frameLeft)) * pxPerUnitX;
    const double frameH = double(WrapSub(h.frameBottom, h.frameTop)) * pxPerUnitY;
    if (frameW == 0 || frameH == 0)
        return QTransform();
    const double sx = size.width() / frameW, sy = size.height() / frameH;
    return QTransform(sx, 0, 0, sy, -h.frameLeft * pxPerUnitX * sx, -h.frameTop * pxPerUnitY * sy);
}

PlaceableHeader ReadPlaceableHeader(std::span<const std::uint8_t> file)
{
    ByteReader r(file, 6);
    PlaceableHeader h;
    h.left = static_cast<std::int16_t>(r.U16());
    h.top = static_cast<std::int16_t>(r.U16());
    h.right = static_cast<std::int16_t>(r.U16());
    h.bottom = static_cast<std::int16_t>(r.U16());
    h.inch = r.U16();
    return h;
}

QSize PlaceableNaturalSize(const PlaceableHeader& h)
{
    return QSize(MulDiv(std::abs(h.right - h.left), 96, h.inch), MulDiv(std::abs(h.bottom - h.top), 96, h.inch));
}

// Raster operations on untouched (transparent) pixels leave colour without
// coverage; such pixels count as drawn.
void SettleRasterOps(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255 && (line[x] & 0x00ffffffu) != 0)
                line[x] |= 0xff000000u;
    }
}

// A metafile kept whole, its kind and header read once; each view plays all
// its records again onto a device the size of the view's region.
class MetafileSource final : public PictureSource {
public:
    MetafileSource(std::vector<std::uint8_t> bytes, MetafileKind kind) : bytes_(std::move(bytes)), kind_(kind)
    {
        if (kind_ == MetafileKind::Enhanced) {
            emf_ = ReadEmfHeader(bytes_);
            if (emf_.bytes > bytes_.size())
                throw FileError(kStreamReadError);   // the file ends inside its records
            size_ = EmfNaturalSize(emf_);
        } else {
            size_ = PlaceableNaturalSize(ReadPlaceableHeader(bytes_));
        }
        // A size that is not positive, MulDiv's -1 among them, is an empty
        // picture, as the platform draws nothing of it.
        if (size_.width() <= 0 || size_.height() <= 0)
            size_ = QSize(0, 0);
    }

    QSize Size() const override { return size_; }

    QImage Render(const PictureView& view) const override
    {
        if (size_.isEmpty() || view.scaled.isEmpty() || view.region.isEmpty())
            return QImage();
        QImage image(view.region.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return image;
        image.fill(Qt::transparent);
        QPainter painter(&image);
        GdiDevice dev(image, painter);
        dev.picture = view.scaled;
        dev.origin = view.region.topLeft();
        // Playing stops when drawing has cost about two seconds, whatever the view.
        dev.drawBudget = kGdiDrawBudget;
        QTransform scale;
        if (view.scaled != size_) {
            dev.viewScale =
                QPointF(double(view.scaled.width()) / size_.width(), double(view.scaled.height()) / size_.height());
            scale = QTransform::fromScale(dev.viewScale.x(), dev.viewScale.y());
        }
        if (kind_ == MetafileKind::Enhanced) {
            dev.referencePixels = QSizeF(emf_.devicePixels);
            dev.referenceMm = QSizeF(emf_.deviceMm);
            dev.base = EmfBaseTransform(emf_, size_) * scale;
            PlayEmf(std::span(bytes_).first(emf_.bytes), dev);
        } else {
            dev.referencePixels = QSizeF(96, 96);
            dev.referenceMm = QSizeF(25.4, 25.4);
            dev.base = scale;
            PlayWmf(bytes_, size_, dev);
        }
        painter.end();
        if (dev.usedRasterOps)
            SettleRasterOps(image);
        return image;
    }

private:
    std::vector<std::uint8_t> bytes_;
    MetafileKind kind_;
    EmfHeader emf_;
    QSize size_;
};

}   // namespace

std::unique_ptr<PictureSource> OpenMetafile(std::vector<std::uint8_t> bytes)
{
    const MetafileKind kind = MetafileKindOf(bytes);
    if (kind == MetafileKind::None)
        throw FileError(kMetafileNotValid);
    return std::make_unique<MetafileSource>(std::move(bytes), kind);
}

QImage DecodeMetafile(std::span<const std::uint8_t> file)
{
    const std::unique_ptr<PictureSource> source = OpenMetafile({file.begin(), file.end()});
    const QSize size = source->Size();
    if (size.isEmpty())
        return QImage();
    QImage image = source->Render(PictureView::Whole(size));
    if (image.isNull())
        throw FileError(kMetafileNotValid);   // too large to hold whole
    return image;
}
