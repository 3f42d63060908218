// metafile/wmfrecordparts.h — what the Windows metafile record files share:
// bounded reads from a record, and the handler of each record type, one file
// per kind (wmfstate, wmfshapes, wmfobjects, wmfbitmaps). Only those files and
// wmfplayer.cpp, which hands each record to its handler, include this.
//
// A record lies in 2-byte aligned memory followed by at least 256 zero bytes;
// libUEMF's typed accessors read its fields, and counts and offsets inside it
// are checked against its size before anything is read through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

extern "C" {
#include <uwmf.h>
}

#include <QPointF>
#include <QRgb>

#include "gdi/gdidevice.h"

namespace wmf {

struct Rec {
    const char* data;
    std::size_t size;
};

inline std::uint16_t U16(const Rec& r, std::size_t offset)
{
    std::uint16_t v = 0;
    if (offset <= r.size && r.size - offset >= 2)
        std::memcpy(&v, r.data + offset, 2);
    return v;
}

inline QPointF P(const U_POINT16& p)
{
    return QPointF(p.x, p.y);
}

// The bytes of the record from `from` to its end; empty when `from` is not
// inside the record.
inline std::span<const std::uint8_t> Tail(const Rec& r, const char* from)
{
    if (!from || from < r.data || from > r.data + r.size)
        return {};
    return std::span(reinterpret_cast<const std::uint8_t*>(from), std::size_t(r.data + r.size - from));
}

// A metafile's new object takes the lowest free slot of the object table.
inline void Store(GdiDevice& dev, GdiObject object)
{
    GdiStoreObject(dev, GdiFirstFreeSlot(dev), std::move(object));
}

// `count` 16-bit points at `offset`; none when they do not all lie inside the record.
std::vector<QPointF> Points(const Rec& r, std::size_t offset, std::size_t count);

// Every handler takes the record and its type (the function number's low
// byte), so that one handler can serve alike records.
using Handler = void (*)(GdiDevice& dev, const Rec& r, int type);

// The device context's state: colours, modes, mapping, clipping, saved
// contexts, object selection (wmfstate.cpp).
void SetBkColor(GdiDevice& dev, const Rec& r, int type);
void SetTextColor(GdiDevice& dev, const Rec& r, int type);
void SetBkMode(GdiDevice& dev, const Rec& r, int type);
void SetMapMode(GdiDevice& dev, const Rec& r, int type);
void SetRop2(GdiDevice& dev, const Rec& r, int type);
void SetPolyFillMode(GdiDevice& dev, const Rec& r, int type);
void SetTextAlign(GdiDevice& dev, const Rec& r, int type);
void SetTextCharExtra(GdiDevice& dev, const Rec& r, int type);
void SetTextJustification(GdiDevice& dev, const Rec& r, int type);
void SetWindowOrg(GdiDevice& dev, const Rec& r, int type);
void SetWindowExt(GdiDevice& dev, const Rec& r, int type);
void SetViewportOrg(GdiDevice& dev, const Rec& r, int type);
void SetViewportExt(GdiDevice& dev, const Rec& r, int type);
void OffsetWindowOrg(GdiDevice& dev, const Rec& r, int type);
void OffsetViewportOrg(GdiDevice& dev, const Rec& r, int type);
void ScaleExt(GdiDevice& dev, const Rec& r, int type);   // SCALEWINDOWEXT, SCALEVIEWPORTEXT
void ExcludeClipRect(GdiDevice& dev, const Rec& r, int type);
void IntersectClipRect(GdiDevice& dev, const Rec& r, int type);
void OffsetClipRgn(GdiDevice& dev, const Rec& r, int type);
void SaveDc(GdiDevice& dev, const Rec& r, int type);
void RestoreDc(GdiDevice& dev, const Rec& r, int type);
void SelectObject(GdiDevice& dev, const Rec& r, int type);
void DeleteObject(GdiDevice& dev, const Rec& r, int type);

// Lines, shapes, pixels and text (wmfshapes.cpp).
void LineTo(GdiDevice& dev, const Rec& r, int type);
void MoveTo(GdiDevice& dev, const Rec& r, int type);
void Arc(GdiDevice& dev, const Rec& r, int type);   // ARC, PIE, CHORD
void Ellipse(GdiDevice& dev, const Rec& r, int type);
void Rectangle(GdiDevice& dev, const Rec& r, int type);
void RoundRect(GdiDevice& dev, const Rec& r, int type);
void PatBlt(GdiDevice& dev, const Rec& r, int type);
void SetPixel(GdiDevice& dev, const Rec& r, int type);
void Poly(GdiDevice& dev, const Rec& r, int type);   // POLYGON, POLYLINE
void PolyPolygon(GdiDevice& dev, const Rec& r, int type);
void TextOut(GdiDevice& dev, const Rec& r, int type);
void ExtTextOut(GdiDevice& dev, const Rec& r, int type);

// Pens, brushes, fonts and the objects that only hold a slot (wmfobjects.cpp).
void CreatePen(GdiDevice& dev, const Rec& r, int type);
void CreateBrush(GdiDevice& dev, const Rec& r, int type);
void CreateDibPatternBrush(GdiDevice& dev, const Rec& r, int type);
void CreateFont(GdiDevice& dev, const Rec& r, int type);
void CreateOther(GdiDevice& dev, const Rec& r, int type);

// Blits (wmfbitmaps.cpp).
void DibBlit(GdiDevice& dev, const Rec& r, int type);   // DIBBITBLT, DIBSTRETCHBLT, STRETCHDIB, SETDIBTODEV
void OldBlit(GdiDevice& dev, const Rec& r, int type);   // BITBLT, STRETCHBLT

}   // namespace wmf
