// metafile/wmfshapes.cpp — Windows metafile records that draw lines, shapes,
// pixels and text.
#include <algorithm>
#include <vector>

#include "gdi/gdidraw.h"
#include "metafile/wmfrecordparts.h"

namespace wmf {

// Reads `count` points of 4 bytes each from byte `offset`. A list that does not fit gives an empty
// result, not a shortened one. In a 20-byte record with offset 8, (20 - 8) / 4 = 3 points fit, so
// a count of 4 yields none.
std::vector<QPointF> Points(const Rec& r, std::size_t offset, std::size_t count)
{
    std::vector<QPointF> out;
    // The offset is tested first because r.size - offset would wrap around if it were larger;
    // dividing keeps 4 * count from overflowing.
    if (offset > r.size || count > (r.size - offset) / 4)
        return out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        U_POINT16 p;
        // Copied bytewise, as the record's bytes need not be aligned for a U_POINT16.
        std::memcpy(&p, r.data + offset + 4 * i, 4);
        out.push_back(P(p));
    }
    return out;
}

void LineTo(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMRLINETO_get(r.data, &p))
        GdiLineTo(dev, P(p));
}

void MoveTo(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMRMOVETO_get(r.data, &p))
        GdiMoveTo(dev, P(p));
}

// Arc, pie and chord records carry the same fields, so `type` picks both the accessor and the
// kind; a type that is neither arc nor pie is read as a chord.
void Arc(GdiDevice& dev, const Rec& r, int type)
{
    U_POINT16 p{}, q{};
    U_RECT16 rc{};
    const int ok = type == U_WMR_ARC   ? U_WMRARC_get(r.data, &p, &q, &rc)
                   : type == U_WMR_PIE ? U_WMRPIE_get(r.data, &p, &q, &rc)
                                       : U_WMRCHORD_get(r.data, &p, &q, &rc);
    const GdiArcKind kind = type == U_WMR_ARC   ? GdiArcKind::Arc
                            : type == U_WMR_PIE ? GdiArcKind::Pie
                                                : GdiArcKind::Chord;
    if (ok)
        GdiArc(dev, QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom), P(p), P(q), kind);
}

void Ellipse(GdiDevice& dev, const Rec& r, int)
{
    U_RECT16 rc{};
    if (U_WMRELLIPSE_get(r.data, &rc))
        GdiEllipse(dev, QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom));
}

void Rectangle(GdiDevice& dev, const Rec& r, int)
{
    U_RECT16 rc{};
    if (U_WMRRECTANGLE_get(r.data, &rc))
        GdiRectangle(dev, QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom));
}

void RoundRect(GdiDevice& dev, const Rec& r, int)
{
    U_RECT16 rc{};
    std::int16_t w = 0, h = 0;
    if (U_WMRROUNDRECT_get(r.data, &w, &h, &rc))
        GdiRoundRect(dev, QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom), QPointF(w, h));
}

void PatBlt(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{}, q{};
    std::uint32_t rop = 0;
    // A pattern blit has no source bitmap, hence the null image and the empty source rectangle.
    if (U_WMRPATBLT_get(r.data, &p, &q, &rop))
        GdiStretchBlt(dev, QImage(), QRectF(), P(p), P(q), rop);
}

void SetPixel(GdiDevice& dev, const Rec& r, int)
{
    U_COLORREF colour{};
    U_POINT16 p{};
    if (U_WMRSETPIXEL_get(r.data, &colour, &p))
        GdiSetPixel(dev, P(p), GdiColour(colour));
}

// A polygon needs two points to be drawn; a polyline is handed on as it is.
void Poly(GdiDevice& dev, const Rec& r, int type)
{
    // The count is at byte 6 and the points follow at 8. A count the record cannot hold leaves pts
    // empty, which draws no polygon.
    const std::vector<QPointF> pts = Points(r, 8, U16(r, 6));
    if (type != U_WMR_POLYGON)
        GdiPolyline(dev, pts);
    else if (pts.size() >= 2)
        GdiPolyPolygon(dev, {pts});
}

void PolyPolygon(GdiDevice& dev, const Rec& r, int)
{
    const std::size_t polys = U16(r, 6);
    if (8 + 2 * polys > r.size)
        return;
    std::size_t total = 0;
    for (std::size_t i = 0; i < polys; ++i)
        total += U16(r, 8 + 2 * i);
    // With counts 3 and 4 the points start at byte 12 and total is 7, so the record needs 40
    // bytes.
    const std::vector<QPointF> all = Points(r, 8 + 2 * polys, total);
    if (all.size() != total)
        return;
    std::vector<std::vector<QPointF>> out;
    std::size_t next = 0;
    // The same counts were summed above, so next + n stays within `all`; 3 and 4 give the slices 0
    // to 3 and 3 to 7, ends excluded.
    for (std::size_t i = 0; i < polys; ++i) {
        const std::size_t n = U16(r, 8 + 2 * i);
        out.emplace_back(all.begin() + std::ptrdiff_t(next), all.begin() + std::ptrdiff_t(next + n));
        next += n;
    }
    GdiPolyPolygon(dev, out);
}

void TextOut(GdiDevice& dev, const Rec& r, int)
{
    const std::int16_t length = static_cast<std::int16_t>(U16(r, 6));
    // The string is padded to an even length and followed by 4 bytes of position: 5 characters
    // need 8 + 6 + 4 = 18 bytes.
    if (length <= 0 || 8 + 2 * std::size_t((length + 1) / 2) + 4 > r.size)
        return;
    U_POINT16 dst;
    std::int16_t n = 0;
    const char* string = nullptr;
    if (!U_WMRTEXTOUT_get(r.data, &dst, &n, &string) || !string)
        return;
    GdiTextOut(dev, P(dst), QString::fromLatin1(string, n), {}, 0, nullptr);
}

void ExtTextOut(GdiDevice& dev, const Rec& r, int)
{
    const std::int16_t length = static_cast<std::int16_t>(U16(r, 10));
    const std::uint16_t options = U16(r, 12);
    // The 8-byte rectangle is there only when one of these options is set, and it moves the string
    // from byte 14 to 22.
    const std::size_t rectBytes = (options & (U_ETO_OPAQUE | U_ETO_CLIPPED)) ? 8 : 0;
    const std::size_t stringAt = 14 + rectBytes;
    // A negative length counts as 0 here, since converting it to size_t would give a huge number;
    // the next test then rejects it.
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
    // The advances are optional: unless all of them fit, the list stays empty and the text is
    // still handed on. For 5 characters after a rectangle they occupy bytes 28 to 37.
    if (stringAt + stringBytes + 2 * std::size_t(length) <= r.size) {
        for (int i = 0; i < length; ++i)
            advances.push_back(static_cast<std::int16_t>(U16(r, stringAt + stringBytes + 2 * std::size_t(i))));
    }
    const QRectF rect(QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom));
    GdiTextOut(dev, P(dst), QString::fromLatin1(r.data + stringAt, length), advances, options,
               rectBytes ? &rect : nullptr);
}

}   // namespace wmf
