// metafile/emfbitmaps.cpp — enhanced metafile records that carry a bitmap: the
// blits, STRETCHDIBITS and SETDIBITSTODEVICE.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

#include "gdi/gdibitmap.h"
#include "gdi/gdidraw.h"
#include "metafile/emfrecordparts.h"
#include "picture/dibheader.h"

namespace emf {

QImage Dib(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits, std::uint32_t cbBits)
{
    if (cbBmi == 0 || !Fits(r, offBmi, cbBmi, 1) || !Fits(r, offBits, cbBits, 1))
        return QImage();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.data);
    return GdiDecodeDib(std::span(bytes + offBmi, cbBmi), std::span(bytes + offBits, cbBits));
}

QImage DibWithAlpha(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                    std::uint32_t cbBits)
{
    if (cbBmi == 0 || !Fits(r, offBmi, cbBmi, 1) || !Fits(r, offBits, cbBits, 1))
        return QImage();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.data);
    return GdiDecodeDibWithAlpha(std::span(bytes + offBmi, cbBmi), std::span(bytes + offBits, cbBits));
}

namespace {

// The source of a blit: the DIB decoded as far as the blit from `*source`
// onto the logical rectangle at `dest`, `extent` shows it on the device;
// `*source` becomes the rectangle within the decoded pixels.
QImage BlitDib(GdiDevice& dev, const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
               std::uint32_t cbBits, QRectF* source, QPointF dest, QPointF extent)
{
    if (cbBmi == 0 || !Fits(r, offBmi, cbBmi, 1) || !Fits(r, offBits, cbBits, 1))
        return QImage();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.data);
    return GdiDecodeDibForBlit(dev, std::span(bytes + offBmi, cbBmi), std::span(bytes + offBits, cbBits), source, dest,
                               extent);
}

// Whether the record's DIB carries alpha a blend can use.
bool HasAlpha(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
              std::uint32_t cbBits)
{
    if (cbBmi == 0 || !Fits(r, offBmi, cbBmi, 1) || !Fits(r, offBits, cbBits, 1))
        return false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.data);
    return GdiDibHasAlpha(std::span(bytes + offBmi, cbBmi), std::span(bytes + offBits, cbBits));
}

// The rows of the DIB whose info lies at offBmi; 0 rows when the info is not
// inside the record or its header is not one we know.
DibRows Rows(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi)
{
    if (cbBmi == 0 || !Fits(r, offBmi, cbBmi, 1))
        return {};
    return ReadDibRows(std::span(reinterpret_cast<const std::uint8_t*>(r.data) + offBmi, cbBmi));
}

// Source rectangle of a blit record, whose rows count from the bitmap's bottom
// row, in the decoded (top row first) bitmap.
QRectF SourceRect(DibRows rows, QPointF src, QPointF size)
{
    return QRectF(src.x(), rows.Top(src.y(), size.y()), size.x(), size.y());
}

}   // namespace

void Blit(GdiDevice& dev, const EmfRecord& r)
{
    // BITBLT, STRETCHBLT, MASKBLT, ALPHABLEND and TRANSPARENTBLT share their first fields.
    const auto& s = As<U_EMRSTRETCHBLT>(r);
    QPointF cSrc = P(s.cDest);
    if (r.type == U_EMR_STRETCHBLT || r.type == U_EMR_ALPHABLEND || r.type == U_EMR_TRANSPARENTBLT)
        cSrc = P(s.cSrc);
    const QRectF source(QPointF(s.Src.x, s.Src.y), QSizeF(cSrc.x(), cSrc.y()));
    if (r.type == U_EMR_ALPHABLEND) {
        // The raster operation's place holds the blend: its constant alpha in
        // the third byte, and in the fourth whether the source's own
        // (premultiplied) alpha applies.
        // A source with alpha is all there in the record and decoded whole;
        // any other is decoded only as far as the blend shows it.
        const std::uint32_t blend = s.dwRop;
        const bool sourceAlpha = (blend >> 24) & 1;
        QRectF within = source;
        const QImage image =
            sourceAlpha && HasAlpha(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc)
                ? DibWithAlpha(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc)
                : BlitDib(dev, r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc, &within, P(s.Dest), P(s.cDest));
        if (!image.isNull())
            GdiBlendBlt(dev, GdiBlendSource(image, int((blend >> 16) & 0xff), sourceAlpha), within, P(s.Dest),
                        P(s.cDest));
        return;
    }
    if (r.type == U_EMR_MASKBLT) {
        const QImage image = Dib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
        // Without a mask, the foreground operation alone, as a BITBLT.
        const auto& m = As<U_EMRMASKBLT>(r);
        const QImage mask = Dib(r, m.offBmiMask, m.cbBmiMask, m.offBitsMask, m.cbBitsMask);
        if (mask.isNull())
            GdiStretchBlt(dev, image, source, P(s.Dest), P(s.cDest), s.dwRop & 0x00ffffffu);
        else
            GdiMaskBlt(dev, image, source, mask, P(m.Mask), P(s.Dest), P(s.cDest), s.dwRop);
        return;
    }
    QRectF within = source;
    const QImage image =
        BlitDib(dev, r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc, &within, P(s.Dest), P(s.cDest));
    if (r.type == U_EMR_TRANSPARENTBLT) {
        // The raster operation's place holds the colour left out.
        if (!image.isNull())
            GdiBlendBlt(dev, GdiKeyedSource(image, GdiColour(s.dwRop)), within, P(s.Dest), P(s.cDest));
        return;
    }
    GdiStretchBlt(dev, image, within, P(s.Dest), P(s.cDest), s.dwRop);
}

void PlgBlit(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRPLGBLT>(r);
    const QImage image = Dib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
    const QImage mask = Dib(r, s.offBmiMask, s.cbBmiMask, s.offBitsMask, s.cbBitsMask);
    const QPointF corners[3] = {P(s.aptlDst[0]), P(s.aptlDst[1]), P(s.aptlDst[2])};
    GdiPlgBlt(dev, image, QRectF(P(s.Src), QSizeF(s.cSrc.x, s.cSrc.y)), corners, mask, P(s.Mask));
}

void StretchDib(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRSTRETCHDIBITS>(r);
    const DibRows rows = Rows(r, s.offBmiSrc, s.cbBmiSrc);
    if (rows.height == 0)
        return;
    QRectF source = SourceRect(rows, P(s.Src), P(s.cSrc));
    const QImage image =
        BlitDib(dev, r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc, &source, P(s.Dest), P(s.cDest));
    if (image.isNull())
        return;
    GdiStretchBlt(dev, image, source, P(s.Dest), P(s.cDest), s.dwRop);
}

void DibToDevice(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRSETDIBITSTODEVICE>(r);
    const DibRows rows = Rows(r, s.offBmiSrc, s.cbBmiSrc);
    if (rows.height == 0)
        return;
    // The picture keeps its pixel size on the device at the picture's natural
    // size, and shrinks or grows with a view drawn at another size.
    const QTransform t = GdiLogicalToDevice(dev);
    const double sx = t.m11(), sy = t.m22();
    if (sx == 0 || sy == 0)
        return;
    QRectF source = SourceRect(rows, P(s.Src), P(s.cSrc));
    const QPointF extent(s.cSrc.x * dev.viewScale.x() / sx, s.cSrc.y * dev.viewScale.y() / sy);
    const QImage image =
        BlitDib(dev, r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc, &source, P(s.Dest), extent);
    if (image.isNull())
        return;
    GdiStretchBlt(dev, image, source, P(s.Dest), extent, U_SRCCOPY);
}

}   // namespace emf
