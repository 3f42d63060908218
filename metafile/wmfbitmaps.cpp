// metafile/wmfbitmaps.cpp — Windows metafile records that copy bitmaps, with
// a device-independent bitmap, a device-dependent one, or none.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "gdi/gdibitmap.h"
#include "gdi/gdidraw.h"
#include "metafile/wmfrecordparts.h"
#include "picture/dibheader.h"

namespace wmf {

// STRETCHDIB and SETDIBTODEV count the source from the bitmap's bottom row.
void DibBlit(GdiDevice& dev, const Rec& r, int type)
{
    U_POINT16 dst{}, cDst{}, src{}, cSrc{};
    std::uint32_t rop = 0;
    std::uint16_t usage = 0, scanCount = 0, startScan = 0;
    const char* dib = nullptr;
    bool fromBottom = false;
    switch (type) {
    case U_WMR_DIBBITBLT:
        if (!U_WMRDIBBITBLT_get(r.data, &dst, &cDst, &src, &rop, &dib))
            return;
        cSrc = cDst;
        break;
    case U_WMR_DIBSTRETCHBLT:
        if (!U_WMRDIBSTRETCHBLT_get(r.data, &dst, &cDst, &src, &cSrc, &rop, &dib))
            return;
        break;
    case U_WMR_STRETCHDIB:
        if (!U_WMRSTRETCHDIB_get(r.data, &dst, &cDst, &src, &cSrc, &usage, &rop, &dib))
            return;
        fromBottom = true;
        break;
    case U_WMR_SETDIBTODEV:
        if (!U_WMRSETDIBTODEV_get(r.data, &dst, &cDst, &src, &usage, &scanCount, &startScan, &dib))
            return;
        cSrc = cDst;
        rop = U_SRCCOPY;
        fromBottom = true;
        break;
    default: return;
    }
    const std::span<const std::uint8_t> packed = Tail(r, dib);
    const double top = fromBottom ? ReadDibRows(packed).Top(src.y, cSrc.y) : src.y;
    QRectF source(src.x, top, cSrc.x, cSrc.y);
    const QImage image = packed.empty() ? QImage() : GdiDecodePackedDibForBlit(dev, packed, &source, P(dst), P(cDst));
    GdiStretchBlt(dev, image, source, P(dst), P(cDst), rop);
}

// BITBLT and STRETCHBLT with a device-dependent bitmap, or without any bitmap
// (then only the raster operation, over the destination). The form without a
// bitmap is exactly as long as the function number's high byte says and has an
// unused word before the destination.
void OldBlit(GdiDevice& dev, const Rec& r, int type)
{
    const bool stretch = type == U_WMR_STRETCHBLT;
    const std::size_t bare = 2 * std::size_t(((stretch ? 0x0B23 : 0x0922) >> 8) + 3);
    if (r.size < bare)
        return;
    const bool withBitmap = r.size > bare;
    const std::uint32_t rop = U16(r, 6) | std::uint32_t(U16(r, 8)) << 16;
    const auto at = [&](std::size_t offset) { return double(static_cast<std::int16_t>(U16(r, offset))); };
    std::size_t next = 10;
    QPointF cSrc;
    if (stretch) {
        cSrc = QPointF(at(12), at(10));
        next = 14;
    }
    const QPointF src(at(next + 2), at(next));
    next += 4;
    if (!withBitmap)
        next += 2;
    const QPointF cDst(at(next + 2), at(next));
    const QPointF dst(at(next + 6), at(next + 4));
    if (!stretch)
        cSrc = cDst;
    QImage image;
    if (withBitmap)
        image = GdiDecodeBitmap16(Tail(r, r.data + next + 8), dev.dc.textColour, dev.dc.bkColour);
    GdiStretchBlt(dev, image, QRectF(src, QSizeF(cSrc.x(), cSrc.y())), dst, cDst, rop);
}

}   // namespace wmf
