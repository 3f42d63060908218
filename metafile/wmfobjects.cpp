// metafile/wmfobjects.cpp — Windows metafile records that make pens, brushes
// and fonts. Each new object takes the lowest free slot, even when its record
// is too short to describe it: then it keeps the defaults of its kind.
#include <cstdlib>

#include "gdi/gdibitmap.h"
#include "metafile/wmfrecordparts.h"

namespace wmf {

// One style word carries the line style, the cap and the join, which masks take apart. If the
// record cannot be read, the pen is stored with its defaults.
void CreatePen(GdiDevice& dev, const Rec& r, int)
{
    U_PEN pen{};
    GdiObject object;
    object.kind = GdiObject::Pen;
    if (U_WMRCREATEPENINDIRECT_get(r.data, &pen)) {
        object.pen.style = pen.Style & U_PS_STYLE_MASK;
        object.pen.width = static_cast<std::int16_t>(pen.Widthw[0]);
        // The width is read as signed, so 0 and negative values both give a cosmetic pen: 0xFFFF
        // becomes -1.
        object.pen.cosmetic = object.pen.width <= 0;
        object.pen.colour = GdiColour(pen.Color);
        // Any cap or join not named below, including no bits set, turns out round.
        const unsigned cap = pen.Style & U_PS_ENDCAP_MASK, join = pen.Style & U_PS_JOIN_MASK;
        object.pen.cap = cap == U_PS_ENDCAP_SQUARE ? Qt::SquareCap
                         : cap == U_PS_ENDCAP_FLAT ? Qt::FlatCap
                                                   : Qt::RoundCap;
        object.pen.join = join == U_PS_JOIN_BEVEL   ? Qt::BevelJoin
                          : join == U_PS_JOIN_MITER ? Qt::MiterJoin
                                                    : Qt::RoundJoin;
    }
    // Storing stays outside the check because later records select objects by slot number: a
    // skipped pen would give its slot to the next object and shift those after it.
    Store(dev, std::move(object));
}

void CreateBrush(GdiDevice& dev, const Rec& r, int)
{
    GdiObject object;
    object.kind = GdiObject::Brush;
    const char* raw = nullptr;
    // The 6 bytes are the record's size and function number; the whole brush must follow them
    // before it is copied out.
    if (U_WMRCREATEBRUSHINDIRECT_get(r.data, &raw) && raw && r.size >= 6 + U_SIZE_WLOGBRUSH) {
        U_WLOGBRUSH b;
        std::memcpy(&b, raw, U_SIZE_WLOGBRUSH);
        object.brush.colour = GdiColour(b.Color);
        object.brush.hatch = b.Hatch;
        // Styles other than null and hatched are drawn as solid.
        object.brush.style = b.Style == U_BS_NULL      ? GdiBrush::Null
                             : b.Style == U_BS_HATCHED ? GdiBrush::Hatched
                                                       : GdiBrush::Solid;
    }
    Store(dev, std::move(object));
}

// A pattern that does not decode leaves a solid white brush.
void CreateDibPatternBrush(GdiDevice& dev, const Rec& r, int)
{
    GdiObject object;
    object.kind = GdiObject::Brush;
    std::uint16_t style = 0, usage = 0;
    const char* bm16 = nullptr;
    const char* dib = nullptr;
    // Ten bytes hold the record's start, the style and the usage, so a longer record has at least
    // one byte of bitmap. Tail then keeps the decoder within the record.
    if (r.size > 10 && U_WMRDIBCREATEPATTERNBRUSH_get(r.data, &style, &usage, &bm16, &dib) && dib) {
        object.brush.pattern = GdiDecodePackedDib(Tail(r, dib));
        if (!object.brush.pattern.isNull())
            object.brush.style = GdiBrush::Pattern;
    }
    Store(dev, std::move(object));
}

void CreateFont(GdiDevice& dev, const Rec& r, int)
{
    GdiObject object;
    object.kind = GdiObject::Font;
    if (r.size >= 6 + U_SIZE_FONT_CORE) {
        U_FONT f;
        // Only the fixed part of the font is copied; the face name after it varies in length and
        // is read separately.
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
        // The name ends at a zero byte, after 32 bytes or at the record's end, so it needs no
        // terminator.
        while (n < 32 && at + n < r.size && r.data[at + n] != 0)
            ++n;
        object.font.face = QString::fromLatin1(r.data + at, qsizetype(n));
    }
    Store(dev, std::move(object));
}

// Palettes, old-style pattern brushes, bitmaps and regions hold their slot and draw nothing.
void CreateOther(GdiDevice& dev, const Rec&, int)
{
    Store(dev, GdiObject{GdiObject::Other, {}, {}, {}, {}});
}

}   // namespace wmf
