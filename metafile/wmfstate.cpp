// metafile/wmfstate.cpp — Windows metafile records that set the device
// context's state: colours, modes, the mapping, clipping, saved contexts and
// which objects are selected. A record whose fields libUEMF cannot read
// changes nothing.
#include <algorithm>

#include "gdi/gdidraw.h"
#include "metafile/wmfrecordparts.h"

namespace wmf {

namespace {

// Reads the single 16-bit field of a record through libUEMF's accessor `get`.
template <class Get> bool Field(const Rec& r, Get get, std::uint16_t& value)
{
    // The accessors return an int status; nonzero means the field was read.
    return get(r.data, &value) != 0;
}

// The edges are not put in order, so a rectangle whose right is less than its left keeps its
// corners as recorded.
std::pair<QPointF, QPointF> Corners(const U_RECT16& rc)
{
    return {QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom)};
}

}   // namespace

void SetBkColor(GdiDevice& dev, const Rec& r, int)
{
    U_COLORREF colour{};
    if (U_WMRSETBKCOLOR_get(r.data, &colour))
        dev.dc.bkColour = GdiColour(colour);
}

void SetTextColor(GdiDevice& dev, const Rec& r, int)
{
    U_COLORREF colour{};
    if (U_WMRSETTEXTCOLOR_get(r.data, &colour))
        dev.dc.textColour = GdiColour(colour);
}

void SetBkMode(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t mode = 0;
    if (Field(r, U_WMRSETBKMODE_get, mode))
        dev.dc.bkMode = mode;
}

// The mapping mode is handed to the gdi layer, unlike the background, raster and fill modes, which
// are stored straight into dev.dc.
void SetMapMode(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t mode = 0;
    if (Field(r, U_WMRSETMAPMODE_get, mode))
        GdiSetMapMode(dev, mode);
}

void SetRop2(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t mode = 0;
    if (Field(r, U_WMRSETROP2_get, mode))
        dev.dc.rop2 = mode;
}

void SetPolyFillMode(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t mode = 0;
    if (Field(r, U_WMRSETPOLYFILLMODE_get, mode))
        dev.dc.polyFillMode = mode;
}

void SetTextAlign(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t mode = 0;
    if (Field(r, U_WMRSETTEXTALIGN_get, mode))
        dev.dc.textAlign = mode;
}

void SetTextCharExtra(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t extra = 0;
    // The field is read unsigned but holds a signed amount: 0xFFFF becomes -1, a spacing that
    // draws characters closer together.
    if (Field(r, U_WMRSETTEXTCHAREXTRA_get, extra))
        dev.dc.charExtra = static_cast<std::int16_t>(extra);
}

void SetTextJustification(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t count = 0, extra = 0;   // the record holds the count first
    if (U_WMRSETTEXTJUSTIFICATION_get(r.data, &count, &extra)) {
        dev.dc.breakExtra = static_cast<std::int16_t>(extra);
        // A negative count is stored as 0: 0xFFFF reads as -1 and ends up 0. The extra set just
        // before may stay negative.
        dev.dc.breakCount = std::max<int>(static_cast<std::int16_t>(count), 0);
    }
}

void SetWindowOrg(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMRSETWINDOWORG_get(r.data, &p))
        dev.dc.windowOrg = P(p);
}

// The extents go on as two separate numbers with their signs; a negative one reverses that axis in
// GDI.
void SetWindowExt(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMRSETWINDOWEXT_get(r.data, &p))
        GdiSetWindowExt(dev, p.x, p.y);
}

void SetViewportOrg(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMRSETVIEWPORTORG_get(r.data, &p))
        dev.dc.viewportOrg = P(p);
}

void SetViewportExt(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMRSETVIEWPORTEXT_get(r.data, &p))
        GdiSetViewportExt(dev, p.x, p.y);
}

// The move is relative to the origin in force, so the order of records counts: an origin of 10, 10
// moved by 5, -3 becomes 15, 7.
void OffsetWindowOrg(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMROFFSETWINDOWORG_get(r.data, &p))
        dev.dc.windowOrg += P(p);
}

void OffsetViewportOrg(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMROFFSETVIEWPORTORG_get(r.data, &p))
        dev.dc.viewportOrg += P(p);
}

// SCALEWINDOWEXT and SCALEVIEWPORTEXT: the extent times q / p.
void ScaleExt(GdiDevice& dev, const Rec& r, int type)
{
    const bool window = type == U_WMR_SCALEWINDOWEXT;
    U_POINT16 p{}, q{};
    // The flag passed on is true for the viewport, the reverse of `window`. Each axis gives its
    // multiplier and then its divisor: q = (1, 3) with p = (2, 1) halves the horizontal extent and
    // triples the vertical one.
    if (window ? U_WMRSCALEWINDOWEXT_get(r.data, &p, &q) : U_WMRSCALEVIEWPORTEXT_get(r.data, &p, &q))
        GdiScaleExt(dev, !window, q.x, p.x, q.y, p.y);
}

void ExcludeClipRect(GdiDevice& dev, const Rec& r, int)
{
    U_RECT16 rc{};
    if (U_WMREXCLUDECLIPRECT_get(r.data, &rc))
        GdiExcludeClipRect(dev, Corners(rc).first, Corners(rc).second);
}

void IntersectClipRect(GdiDevice& dev, const Rec& r, int)
{
    U_RECT16 rc{};
    if (U_WMRINTERSECTCLIPRECT_get(r.data, &rc))
        GdiIntersectClipRect(dev, Corners(rc).first, Corners(rc).second);
}

void OffsetClipRgn(GdiDevice& dev, const Rec& r, int)
{
    U_POINT16 p{};
    if (U_WMROFFSETCLIPRGN_get(r.data, &p))
        GdiOffsetClip(dev, P(p));
}

// The record has no fields to read. The state saved here is what a later RestoreDc can go back to.
void SaveDc(GdiDevice& dev, const Rec&, int)
{
    GdiSaveDc(dev);
}

void RestoreDc(GdiDevice& dev, const Rec& r, int)
{
    // Signed, because GDI counts a negative number back from the latest save, -1 being that save
    // itself, while a positive one names a saved level.
    std::int16_t which = 0;
    if (U_WMRRESTOREDC_get(r.data, &which))
        GdiRestoreDc(dev, which);
}

// Objects are named by their index in the metafile's object table, counted from 0, and
// DeleteObject uses the same numbering.
void SelectObject(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t index = 0;
    if (Field(r, U_WMRSELECTOBJECT_get, index))
        GdiSelectObject(dev, index);
}

void DeleteObject(GdiDevice& dev, const Rec& r, int)
{
    std::uint16_t index = 0;
    if (Field(r, U_WMRDELETEOBJECT_get, index))
        GdiDeleteObject(dev, index);
}

}   // namespace wmf
