/*
 * Walks a Windows metafile from the end of its headers and hands each record to the handler that a
 * table, built at compile time, gives for its type. The handlers share one device: state and
 * object records change it and drawing records use what earlier ones left there, so records must
 * be played in file order. Each record is first copied into a zero-filled buffer, which gives the
 * handlers the alignment and the spare bytes they count on.
 */
#include "metafile/wmfplayer.h"

#include <array>
#include <cstring>
#include <vector>

#include "gdi/gdicost.h"
#include "gdi/gdidraw.h"
#include "metafile/wmfrecordparts.h"

namespace {

using namespace wmf;

// The handler of each record type; escapes, palettes, regions and the rest
// have none and draw nothing.
constexpr std::array<Handler, U_WMR_MAX + 1> kHandlers = [] {
    // Types not assigned below stay null, which PlayWmf takes as a record to step over.
    std::array<Handler, U_WMR_MAX + 1> h{};
    h[U_WMR_SETBKCOLOR] = SetBkColor;
    h[U_WMR_SETTEXTCOLOR] = SetTextColor;
    h[U_WMR_SETBKMODE] = SetBkMode;
    h[U_WMR_SETMAPMODE] = SetMapMode;
    h[U_WMR_SETROP2] = SetRop2;
    h[U_WMR_SETPOLYFILLMODE] = SetPolyFillMode;
    h[U_WMR_SETTEXTALIGN] = SetTextAlign;
    h[U_WMR_SETTEXTCHAREXTRA] = SetTextCharExtra;
    h[U_WMR_SETTEXTJUSTIFICATION] = SetTextJustification;
    h[U_WMR_SETWINDOWORG] = SetWindowOrg;
    h[U_WMR_SETWINDOWEXT] = SetWindowExt;
    h[U_WMR_SETVIEWPORTORG] = SetViewportOrg;
    h[U_WMR_SETVIEWPORTEXT] = SetViewportExt;
    h[U_WMR_OFFSETWINDOWORG] = OffsetWindowOrg;
    h[U_WMR_OFFSETVIEWPORTORG] = OffsetViewportOrg;
    h[U_WMR_SCALEWINDOWEXT] = ScaleExt;
    h[U_WMR_SCALEVIEWPORTEXT] = ScaleExt;
    h[U_WMR_LINETO] = LineTo;
    h[U_WMR_MOVETO] = MoveTo;
    h[U_WMR_EXCLUDECLIPRECT] = ExcludeClipRect;
    h[U_WMR_INTERSECTCLIPRECT] = IntersectClipRect;
    h[U_WMR_OFFSETCLIPRGN] = OffsetClipRgn;
    h[U_WMR_ARC] = Arc;
    h[U_WMR_PIE] = Arc;
    h[U_WMR_CHORD] = Arc;
    h[U_WMR_ELLIPSE] = Ellipse;
    h[U_WMR_RECTANGLE] = Rectangle;
    h[U_WMR_ROUNDRECT] = RoundRect;
    h[U_WMR_PATBLT] = PatBlt;
    h[U_WMR_SAVEDC] = SaveDc;
    h[U_WMR_RESTOREDC] = RestoreDc;
    h[U_WMR_SETPIXEL] = SetPixel;
    h[U_WMR_TEXTOUT] = TextOut;
    h[U_WMR_EXTTEXTOUT] = ExtTextOut;
    h[U_WMR_POLYGON] = Poly;
    h[U_WMR_POLYLINE] = Poly;
    h[U_WMR_POLYPOLYGON] = PolyPolygon;
    h[U_WMR_SELECTOBJECT] = SelectObject;
    h[U_WMR_DELETEOBJECT] = DeleteObject;
    h[U_WMR_CREATEPENINDIRECT] = CreatePen;
    h[U_WMR_CREATEBRUSHINDIRECT] = CreateBrush;
    h[U_WMR_DIBCREATEPATTERNBRUSH] = CreateDibPatternBrush;
    h[U_WMR_CREATEFONTINDIRECT] = CreateFont;
    h[U_WMR_CREATEPALETTE] = CreateOther;
    h[U_WMR_CREATEPATTERNBRUSH] = CreateOther;
    h[U_WMR_CREATEBITMAPINDIRECT] = CreateOther;
    h[U_WMR_CREATEBITMAP] = CreateOther;
    h[U_WMR_CREATEREGION] = CreateOther;
    h[U_WMR_DIBBITBLT] = DibBlit;
    h[U_WMR_DIBSTRETCHBLT] = DibBlit;
    h[U_WMR_STRETCHDIB] = DibBlit;
    h[U_WMR_SETDIBTODEV] = DibBlit;
    h[U_WMR_BITBLT] = OldBlit;
    h[U_WMR_STRETCHBLT] = OldBlit;
    return h;
}();

}   // namespace

void PlayWmf(std::span<const std::uint8_t> file, QSize size, GdiDevice& dev)
{
    const char* begin = reinterpret_cast<const char*>(file.data());
    const char* limit = begin + file.size();
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    const int headerBytes = wmfheader_get(begin, limit, &placeable, &header);
    // Nothing is drawn without readable headers. The second check also keeps `offset` within the
    // file, so the subtractions in the loop cannot wrap.
    if (headerBytes <= 0 || std::size_t(headerBytes) > file.size())
        return;
    // The platform's playing of a placeable file: anisotropic, the viewport the
    // whole picture; the window is whatever the records set.
    GdiSetMapMode(dev, U_MM_ANISOTROPIC);
    dev.dc.viewportExt = QPointF(size.width(), size.height());

    std::vector<std::uint16_t> scratch;
    std::size_t offset = std::size_t(headerBytes);
    // Each record is charged a fixed cost for being read, as in an enhanced metafile.
    while (GdiCharge(dev, kGdiCost.record)) {
        // A record starts with a 4-byte size and a 2-byte function number.
        if (file.size() - offset < 6)
            break;
        const std::size_t bytes = U_WMRRECSAFE_get(begin + offset, limit);
        // Sizes below 6 are refused, zero among them, which would keep the walk in place.
        if (bytes < 6 || bytes > file.size() - offset)
            break;
        // The function number's low byte is the type: 0x0922 gives 0x22.
        const int type = static_cast<std::uint8_t>(begin[offset + 4]);
        if (type == U_WMR_EOF)
            break;
        // The buffer is in 2-byte words: a 10-byte record gets 5 + 1 + 128 = 134 words, or 268
        // bytes, of which 258 stay zero. Refilling it each time clears the previous record.
        scratch.assign(bytes / 2 + 1 + 128, 0);
        std::memcpy(scratch.data(), begin + offset, bytes);
        if (const Handler handle = kHandlers[std::size_t(type)])
            handle(dev, Rec{reinterpret_cast<const char*>(scratch.data()), bytes}, type);
        offset += bytes;
    }
}
