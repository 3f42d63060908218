// metafile/emfrecordparts.h — what the enhanced metafile record files share:
// bounded reads from a record, and the drawing of each kind of record, one
// file per kind (emfshapes, emfbitmaps, emfobjects, emftext). Only those files
// and emfrecords.cpp, which hands each record to them, include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" {
#include <uemf.h>
}

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QTransform>

#include "gdi/gdidevice.h"
#include "metafile/emfrecords.h"

namespace emf {

template <class T> inline const T& As(const EmfRecord& r)
{
    return *reinterpret_cast<const T*>(r.data);
}

inline std::uint32_t U32(const EmfRecord& r, std::size_t offset)
{
    std::uint32_t v = 0;
    if (offset <= r.size && r.size - offset >= 4)
        std::memcpy(&v, r.data + offset, 4);
    return v;
}

inline QPointF P(const U_POINTL& p)
{
    return QPointF(p.x, p.y);
}
inline QPointF P(const U_SIZEL& p)
{
    return QPointF(p.cx, p.cy);
}

// `count` items of `itemSize` bytes at `offset`, when they lie inside the record.
inline bool Fits(const EmfRecord& r, std::uint64_t offset, std::uint64_t count, std::uint64_t itemSize)
{
    return offset <= r.size && count <= (r.size - offset) / itemSize;
}

// Lines, polygons, Béziers, arcs, boxes, regions and gradients (emfshapes.cpp).
void Poly(GdiDevice& dev, const EmfRecord& r);
void Box(GdiDevice& dev, const EmfRecord& r);            // ELLIPSE, RECTANGLE
void Arc(GdiDevice& dev, const EmfRecord& r);            // ARC, CHORD, PIE, ARCTO
void RegionRecord(GdiDevice& dev, const EmfRecord& r);   // FILLRGN, FRAMERGN, PAINTRGN, INVERTRGN
std::vector<QPointF> Points(const EmfRecord& r, std::size_t offset, std::uint32_t count, bool wide);
std::vector<std::vector<QPointF>> PolyPoints(const EmfRecord& r, bool wide);
void PolyDraw(GdiDevice& dev, const EmfRecord& r, bool wide);
QRegion RegionData(const EmfRecord& r, std::size_t offset, std::uint32_t bytes, const QTransform& t);
void GradientFill(GdiDevice& dev, const EmfRecord& r);

// Bitmaps and blits (emfbitmaps.cpp).
QImage Dib(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits, std::uint32_t cbBits);
QImage DibWithAlpha(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                    std::uint32_t cbBits);
void Blit(GdiDevice& dev, const EmfRecord& r);
void PlgBlit(GdiDevice& dev, const EmfRecord& r);
void StretchDib(GdiDevice& dev, const EmfRecord& r);
void DibToDevice(GdiDevice& dev, const EmfRecord& r);

// Pens, brushes and fonts (emfobjects.cpp).
void CreatePen(GdiDevice& dev, const EmfRecord& r);
void ExtCreatePen(GdiDevice& dev, const EmfRecord& r);
void CreateBrush(GdiDevice& dev, const EmfRecord& r);
void CreatePattern(GdiDevice& dev, const EmfRecord& r);
void CreateFont(GdiDevice& dev, const EmfRecord& r);
GdiPen ExtPen(const EmfRecord& r);

// Text (emftext.cpp).

// Where the parts of one text output lie: an EMRTEXT at `at` (reference
// point, count, string offset, options), then the rectangle, then the offset
// of the advances. In EXTTEXTOUT the rectangle is there unless the options say
// otherwise; POLYTEXTOUT keeps it in every item. An offset of 0 means no
// advances. Offsets count from the start of the record.
struct TextLayout {
    std::size_t at = 0;
    bool hasRect = false;
    std::size_t rectAt = 0, dxOffsetAt = 0;
    std::uint32_t offDx = 0;
    std::uint32_t dxStep = 1;   // 2 when every character has a vertical advance too
    std::uint32_t nChars = 0, offString = 0, options = 0;
};

constexpr std::size_t kExtTextAt = offsetof(U_EMREXTTEXTOUTW, emrtext);
constexpr std::size_t kPolyTextAt = offsetof(U_EMRPOLYTEXTOUTW, emrtext);
constexpr std::size_t kPolyTextItem = sizeof(U_EMRTEXT) + 20;   // with its rectangle and advance offset

TextLayout LayoutOf(const EmfRecord& r, std::size_t at, bool rectAlways);
void TextOut(GdiDevice& dev, const EmfRecord& r, const TextLayout& l, bool wide);
void PolyTextOut(GdiDevice& dev, const EmfRecord& r, bool wide);

}   // namespace emf
