#include "metafile/wmfplayer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

extern "C" {
#include <uwmf.h>
}

#include "metafile/emfplayer.h"
#include "gdi/gdibitmap.h"
#include "gdi/gdidraw.h"
#include "picture/dibheader.h"

namespace {

struct Rec {
    const char* data;
    std::size_t size;
};

std::uint16_t U16(const Rec& r, std::size_t offset)
{
    std::uint16_t v = 0;
    if (offset <= r.size && r.size - offset >= 2)
        std::memcpy(&v, r.data + offset, 2);
    return v;
}

QPointF P(const U_POINT16& p) { return QPointF(p.x, p.y); }
QRgb C(const U_COLORREF& c) { return qRgb(c.Red, c.Green, c.Blue); }

std::vector<QPointF> Points(const Rec& r, std::size_t offset, std::size_t count)
{
    std::vector<QPointF> out;
    if (offset > r.size || count > (r.size - offset) / 4)
        return out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        U_POINT16 p;
        std::memcpy(&p, r.data + offset + 4 * i, 4);
        out.push_back(P(p));
    }
    return out;
}

std::span<const std::uint8_t> Tail(const Rec& r, const char* from)
{
    if (!from || from < r.data || from > r.data + r.size)
        return {};
    return std::span(reinterpret_cast<const std::uint8_t*>(from), std::size_t(r.data + r.size - from));
}

// Whether a packed DIB stores its rows bottom-up. Asked only of a DIB that
// decoded, whose header is therefore there.
bool DibBottomUp(std::span<const std::uint8_t> dib)
{
    const std::optional<DibHeader> h = ReadDibHeader(dib);
    return !h || h->BottomUp();
}

void Store(GdiDevice& dev, GdiObject object)
{
    GdiStoreObject(dev, GdiFirstFreeSlot(dev), std::move(object));
}

void CreateFont(GdiDevice& dev, const Rec& r)
{
    GdiObject object;
    object.kind = GdiObject::Font;
    if (r.size >= 6 + U_SIZE_FONT_CORE) {
        U_FONT f;
        std::memcpy(&f, r.data + 6, U_SIZE_FONT_CORE);
        object.font.height = f.Height;
        object.font.width = std::abs(f.Width);
        object.font.escapement = f.Escapement;
        object.font.weight = f.Weight;
        object.font.italic = f.Italic;
        object.font.underline = f.Underline;
        object.font.strikeOut = f.StrikeOut;
        object.font.charset = f.CharSet;
        const std::size_t at = 6 + U_SIZE_FONT_CORE;
        std::size_t n = 0;
        while (n < 32 && at + n < r.size && r.data[at + n] != 0)
            ++n;
        object.font.face = QString::fromLatin1(r.data + at, qsizetype(n));
    }
    Store(dev, std::move(object));
}

void TextOut(GdiDevice& dev, const Rec& r, bool extended)
{
    if (!extended) {
        const std::int16_t length = static_cast<std::int16_t>(U16(r, 6));
        if (length <= 0 || 8 + 2 * std::size_t((length + 1) / 2) + 4 > r.size)
            return;
        U_POINT16 dst;
        std::int16_t n = 0;
        const char* string = nullptr;
        if (!U_WMRTEXTOUT_get(r.data, &dst, &n, &string) || !string)
            return;
        GdiTextOut(dev, P(dst), QString::fromLatin1(string, n), {}, 0, nullptr);
        return;
    }
    const std::int16_t length = static_cast<std::int16_t>(U16(r, 10));
    const std::uint16_t options = U16(r, 12);
    const std::size_t rectBytes = (options & (U_ETO_OPAQUE | U_ETO_CLIPPED)) ? 8 : 0;
    const std::size_t stringAt = 14 + rectBytes;
    const std::size_t stringBytes = 2 * std::size_t((std::max<int>(length, 0) + 1) / 2);
    if (length < 0 || stringAt + stringBytes > r.size)
        return;
    U_POINT16 dst;
    std::int16_t n = 0;
    std::uint16_t opts = 0;
    const char* string = nullptr;
    const std::int16_t* dx = nullptr;
    U_RECT16 rc{};
    if (!U_WMREXTTEXTOUT_get(r.data, &dst, &n, &opts, &string, &dx, &rc))
        return;
    std::vector<double> advances;
    if (stringAt + stringBytes + 2 * std::size_t(length) <= r.size) {
        for (int i = 0; i < length; ++i)
            advances.push_back(static_cast<std::int16_t>(U16(r, stringAt + stringBytes + 2 * std::size_t(i))));
    }
    const QRectF rect(QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom));
    GdiTextOut(dev, P(dst), QString::fromLatin1(r.data + stringAt, length), advances, options,
               rectBytes ? &rect : nullptr);
}

void PolyPolygon(GdiDevice& dev, const Rec& r)
{
    const std::size_t polys = U16(r, 6);
    if (8 + 2 * polys > r.size)
        return;
    std::size_t total = 0;
    for (std::size_t i = 0; i < polys; ++i)
        total += U16(r, 8 + 2 * i);
    const std::vector<QPointF> all = Points(r, 8 + 2 * polys, total);
    if (all.size() != total)
        return;
    std::vector<std::vector<QPointF>> out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < polys; ++i) {
        const std::size_t n = U16(r, 8 + 2 * i);
        out.emplace_back(all.begin() + std::ptrdiff_t(next), all.begin() + std::ptrdiff_t(next + n));
        next += n;
    }
    GdiPolyPolygon(dev, out);
}

}  // namespace

namespace {

void Blit(GdiDevice& dev, const Rec& r, int type)
{
    U_POINT16 dst{}, cDst{}, src{}, cSrc{};
    std::uint32_t rop = 0;
    std::uint16_t usage = 0, scanCount = 0, startScan = 0;
    const char* dib = nullptr;
    bool fromBottom = false;
    switch (type) {
    case U_WMR_DIBBITBLT:
        if (!U_WMRDIBBITBLT_get(r.data, &dst, &cDst, &src, &rop, &dib)) return;
        cSrc = cDst;
        break;
    case U_WMR_DIBSTRETCHBLT:
        if (!U_WMRDIBSTRETCHBLT_get(r.data, &dst, &cDst, &src, &cSrc, &rop, &dib)) return;
        break;
    case U_WMR_STRETCHDIB:
        if (!U_WMRSTRETCHDIB_get(r.data, &dst, &cDst, &src, &cSrc, &usage, &rop, &dib)) return;
        fromBottom = true;
        break;
    case U_WMR_SETDIBTODEV:
        if (!U_WMRSETDIBTODEV_get(r.data, &dst, &cDst, &src, &usage, &scanCount, &startScan, &dib)) return;
        cSrc = cDst;
        rop = U_SRCCOPY;
        fromBottom = true;
        break;
    default: return;
    }
    const std::span<const std::uint8_t> packed = Tail(r, dib);
    const QImage image = packed.empty() ? QImage() : GdiDecodePackedDib(packed);
    double top = src.y;
    if (fromBottom && !image.isNull() && DibBottomUp(packed))
        top = image.height() - src.y - cSrc.y;
    GdiStretchBlt(dev, image, QRectF(src.x, top, cSrc.x, cSrc.y), P(dst), P(cDst), rop);
}

// BITBLT and STRETCHBLT with a device-dependent bitmap, or without any bitmap
// (then only the raster operation, over the destination). The form without a
// bitmap is exactly as long as the function number's high byte says and has an
// unused word before the destination.
void OldBlit(GdiDevice& dev, const Rec& r, int function)
{
    const bool stretch = function == U_WMR_STRETCHBLT;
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

void PlayRecord(GdiDevice& dev, const Rec& r, int type)
{
    GdiDc& dc = dev.dc;
    U_POINT16 p{}, q{};
    U_RECT16 rc{};
    U_COLORREF colour{};
    std::uint16_t mode = 0;
    const auto box = [&] { return std::pair(QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom)); };
    switch (type) {
    case U_WMR_SETBKCOLOR: if (U_WMRSETBKCOLOR_get(r.data, &colour)) dc.bkColour = C(colour); break;
    case U_WMR_SETTEXTCOLOR: if (U_WMRSETTEXTCOLOR_get(r.data, &colour)) dc.textColour = C(colour); break;
    case U_WMR_SETBKMODE: if (U_WMRSETBKMODE_get(r.data, &mode)) dc.bkMode = mode; break;
    case U_WMR_SETMAPMODE: if (U_WMRSETMAPMODE_get(r.data, &mode)) GdiSetMapMode(dev, mode); break;
    case U_WMR_SETROP2: if (U_WMRSETROP2_get(r.data, &mode)) dc.rop2 = mode; break;
    case U_WMR_SETPOLYFILLMODE: if (U_WMRSETPOLYFILLMODE_get(r.data, &mode)) dc.polyFillMode = mode; break;
    case U_WMR_SETTEXTALIGN: if (U_WMRSETTEXTALIGN_get(r.data, &mode)) dc.textAlign = mode; break;
    case U_WMR_SETTEXTCHAREXTRA: if (U_WMRSETTEXTCHAREXTRA_get(r.data, &mode)) dc.charExtra = static_cast<std::int16_t>(mode); break;
    case U_WMR_SETTEXTJUSTIFICATION: {
        std::uint16_t count = 0, extra = 0;   // the record holds the count first
        if (U_WMRSETTEXTJUSTIFICATION_get(r.data, &count, &extra)) {
            dc.breakExtra = static_cast<std::int16_t>(extra);
            dc.breakCount = std::max<int>(static_cast<std::int16_t>(count), 0);
        }
        break;
    }
    case U_WMR_SETWINDOWORG: if (U_WMRSETWINDOWORG_get(r.data, &p)) dc.windowOrg = P(p); break;
    case U_WMR_SETWINDOWEXT: if (U_WMRSETWINDOWEXT_get(r.data, &p)) GdiSetWindowExt(dev, p.x, p.y); break;
    case U_WMR_SETVIEWPORTORG: if (U_WMRSETVIEWPORTORG_get(r.data, &p)) dc.viewportOrg = P(p); break;
    case U_WMR_SETVIEWPORTEXT: if (U_WMRSETVIEWPORTEXT_get(r.data, &p)) GdiSetViewportExt(dev, p.x, p.y); break;
    case U_WMR_OFFSETWINDOWORG: if (U_WMROFFSETWINDOWORG_get(r.data, &p)) dc.windowOrg += P(p); break;
    case U_WMR_OFFSETVIEWPORTORG: if (U_WMROFFSETVIEWPORTORG_get(r.data, &p)) dc.viewportOrg += P(p); break;
    case U_WMR_SCALEWINDOWEXT: case U_WMR_SCALEVIEWPORTEXT: {
        const bool window = type == U_WMR_SCALEWINDOWEXT;
        if (!(window ? U_WMRSCALEWINDOWEXT_get(r.data, &p, &q) : U_WMRSCALEVIEWPORTEXT_get(r.data, &p, &q)) ||
            p.x == 0 || p.y == 0)
            break;
        const QPointF ext = window ? dc.windowExt : dc.viewportExt;
        const double x = ext.x() * q.x / p.x, y = ext.y() * q.y / p.y;
        if (window) GdiSetWindowExt(dev, x, y); else GdiSetViewportExt(dev, x, y);
        break;
    }
    case U_WMR_LINETO: if (U_WMRLINETO_get(r.data, &p)) GdiLineTo(dev, P(p)); break;
    case U_WMR_MOVETO: if (U_WMRMOVETO_get(r.data, &p)) GdiMoveTo(dev, P(p)); break;
    case U_WMR_EXCLUDECLIPRECT: if (U_WMREXCLUDECLIPRECT_get(r.data, &rc)) GdiExcludeClipRect(dev, box().first, box().second); break;
    case U_WMR_INTERSECTCLIPRECT: if (U_WMRINTERSECTCLIPRECT_get(r.data, &rc)) GdiIntersectClipRect(dev, box().first, box().second); break;
    case U_WMR_OFFSETCLIPRGN: if (U_WMROFFSETCLIPRGN_get(r.data, &p)) GdiOffsetClip(dev, P(p)); break;
    case U_WMR_ARC: case U_WMR_PIE: case U_WMR_CHORD: {
        const int ok = type == U_WMR_ARC ? U_WMRARC_get(r.data, &p, &q, &rc)
                       : type == U_WMR_PIE ? U_WMRPIE_get(r.data, &p, &q, &rc) : U_WMRCHORD_get(r.data, &p, &q, &rc);
        const GdiArcKind kind = type == U_WMR_ARC ? GdiArcKind::Arc : type == U_WMR_PIE ? GdiArcKind::Pie : GdiArcKind::Chord;
        if (ok) GdiArc(dev, box().first, box().second, P(p), P(q), kind);
        break;
    }
    case U_WMR_ELLIPSE: if (U_WMRELLIPSE_get(r.data, &rc)) GdiEllipse(dev, box().first, box().second); break;
    case U_WMR_RECTANGLE: if (U_WMRRECTANGLE_get(r.data, &rc)) GdiRectangle(dev, box().first, box().second); break;
    case U_WMR_ROUNDRECT: {
        std::int16_t w = 0, h = 0;
        if (U_WMRROUNDRECT_get(r.data, &w, &h, &rc)) GdiRoundRect(dev, box().first, box().second, QPointF(w, h));
        break;
    }
    case U_WMR_PATBLT: {
        std::uint32_t rop = 0;
        if (U_WMRPATBLT_get(r.data, &p, &q, &rop)) GdiStretchBlt(dev, QImage(), QRectF(), P(p), P(q), rop);
        break;
    }
    case U_WMR_SAVEDC: GdiSaveDc(dev); break;
    case U_WMR_RESTOREDC: {
        std::int16_t which = 0;
        if (U_WMRRESTOREDC_get(r.data, &which)) GdiRestoreDc(dev, which);
        break;
    }
    case U_WMR_SETPIXEL: if (U_WMRSETPIXEL_get(r.data, &colour, &p)) GdiSetPixel(dev, P(p), C(colour)); break;
    case U_WMR_TEXTOUT: TextOut(dev, r, false); break;
    case U_WMR_EXTTEXTOUT: TextOut(dev, r, true); break;
    case U_WMR_POLYGON: case U_WMR_POLYLINE: {
        const std::vector<QPointF> pts = Points(r, 8, U16(r, 6));
        if (type == U_WMR_POLYGON) { if (pts.size() >= 2) GdiPolyPolygon(dev, {pts}); }
        else GdiPolyline(dev, pts);
        break;
    }
    case U_WMR_POLYPOLYGON: PolyPolygon(dev, r); break;
    case U_WMR_SELECTOBJECT: if (U_WMRSELECTOBJECT_get(r.data, &mode)) GdiSelectObject(dev, mode); break;
    case U_WMR_DELETEOBJECT: if (U_WMRDELETEOBJECT_get(r.data, &mode)) GdiDeleteObject(dev, mode); break;
    case U_WMR_CREATEPENINDIRECT: {
        U_PEN pen{};
        GdiObject object;
        object.kind = GdiObject::Pen;
        if (U_WMRCREATEPENINDIRECT_get(r.data, &pen)) {
            object.pen.style = pen.Style & U_PS_STYLE_MASK;
            object.pen.width = static_cast<std::int16_t>(pen.Widthw[0]);
            object.pen.cosmetic = object.pen.width <= 0;
            object.pen.colour = C(pen.Color);
            const unsigned cap = pen.Style & U_PS_ENDCAP_MASK, join = pen.Style & U_PS_JOIN_MASK;
            object.pen.cap = cap == U_PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == U_PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap;
            object.pen.join = join == U_PS_JOIN_BEVEL ? Qt::BevelJoin : join == U_PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin;
        }
        Store(dev, std::move(object));
        break;
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
        GdiObject object;
        object.kind = GdiObject::Brush;
        const char* raw = nullptr;
        if (U_WMRCREATEBRUSHINDIRECT_get(r.data, &raw) && raw && r.size >= 6 + U_SIZE_WLOGBRUSH) {
            U_WLOGBRUSH b;
            std::memcpy(&b, raw, U_SIZE_WLOGBRUSH);
            object.brush.colour = C(b.Color);
            object.brush.hatch = b.Hatch;
            object.brush.style = b.Style == U_BS_NULL ? GdiBrush::Null : b.Style == U_BS_HATCHED ? GdiBrush::Hatched : GdiBrush::Solid;
        }
        Store(dev, std::move(object));
        break;
    }
    case U_WMR_DIBCREATEPATTERNBRUSH: {
        GdiObject object;
        object.kind = GdiObject::Brush;
        std::uint16_t style = 0, usage = 0;
        const char* bm16 = nullptr;
        const char* dib = nullptr;
        if (r.size > 10 && U_WMRDIBCREATEPATTERNBRUSH_get(r.data, &style, &usage, &bm16, &dib) && dib) {
            object.brush.pattern = GdiDecodePackedDib(Tail(r, dib));
            if (!object.brush.pattern.isNull())
                object.brush.style = GdiBrush::Pattern;
        }
        Store(dev, std::move(object));
        break;
    }
    case U_WMR_CREATEFONTINDIRECT: CreateFont(dev, r); break;
    case U_WMR_CREATEPALETTE: case U_WMR_CREATEPATTERNBRUSH: case U_WMR_CREATEBITMAPINDIRECT:
    case U_WMR_CREATEBITMAP: case U_WMR_CREATEREGION:
        Store(dev, GdiObject{GdiObject::Other, {}, {}, {}, {}});   // holds its slot; draws nothing
        break;
    case U_WMR_DIBBITBLT: case U_WMR_DIBSTRETCHBLT: case U_WMR_STRETCHDIB: case U_WMR_SETDIBTODEV:
        Blit(dev, r, type);
        break;
    case U_WMR_BITBLT: case U_WMR_STRETCHBLT: OldBlit(dev, r, type); break;
    default: break;   // escapes, palettes, regions and the rest draw nothing
    }
}

}  // namespace

void PlayWmf(std::span<const std::uint8_t> file, QSize size, GdiDevice& dev)
{
    const char* begin = reinterpret_cast<const char*>(file.data());
    const char* limit = begin + file.size();
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    const int headerBytes = wmfheader_get(begin, limit, &placeable, &header);
    if (headerBytes <= 0 || std::size_t(headerBytes) > file.size())
        return;
    // The platform's playing of a placeable file: anisotropic, the viewport the
    // whole picture; the window is whatever the records set.
    GdiSetMapMode(dev, U_MM_ANISOTROPIC);
    dev.dc.viewportExt = QPointF(size.width(), size.height());

    std::vector<std::uint16_t> scratch;
    std::size_t offset = std::size_t(headerBytes);
    for (std::size_t played = 0; played < kMaxMetafileRecords && dev.pixelBudget > 0; ++played) {
        if (file.size() - offset < 6)
            break;
        const std::size_t bytes = U_WMRRECSAFE_get(begin + offset, limit);
        if (bytes < 6 || bytes > file.size() - offset)
            break;
        const int type = static_cast<std::uint8_t>(begin[offset + 4]);
        if (type == U_WMR_EOF)
            break;
        scratch.assign(bytes / 2 + 1 + 128, 0);
        std::memcpy(scratch.data(), begin + offset, bytes);
        PlayRecord(dev, Rec{reinterpret_cast<const char*>(scratch.data()), bytes}, type);
        offset += bytes;
    }
}
