// metafile/emfobjects.cpp — enhanced metafile records that make pens, pattern
// brushes and fonts.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "gdi/gdibitmap.h"
#include "gdi/gdidraw.h"
#include "metafile/emfrecordparts.h"
#include "picture/dibheader.h"

namespace emf {

// The record's fixed fields fill a fresh object, which is then stored under the index the record
// itself gives; the other makers here end the same way.
void CreatePen(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRCREATEPEN>(r);
    GdiObject object;
    object.kind = GdiObject::Pen;
    // The style field packs several settings into one number; the mask keeps the dash style alone.
    object.pen.style = int(s.lopn.lopnStyle & U_PS_STYLE_MASK);
    object.pen.width = s.lopn.lopnWidth.x;
    // The width is a point of which only x counts: 0 or less gives a cosmetic pen, 3 a pen 3
    // logical units wide.
    object.pen.cosmetic = s.lopn.lopnWidth.x <= 0;
    object.pen.colour = GdiColour(s.lopn.lopnColor);
    GdiStoreObject(dev, s.ihPen, std::move(object));
}

// ExtPen works out the pen without touching the device, so storing it is left to this function.
void ExtCreatePen(GdiDevice& dev, const EmfRecord& r)
{
    GdiObject object;
    object.kind = GdiObject::Pen;
    object.pen = ExtPen(r);
    GdiStoreObject(dev, As<U_EMREXTCREATEPEN>(r).ihPen, std::move(object));
}

void CreateBrush(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRCREATEBRUSHINDIRECT>(r);
    GdiObject object;
    object.kind = GdiObject::Brush;
    object.brush.colour = GdiColour(s.lb.lbColor);
    object.brush.hatch = int(s.lb.lbHatch);
    // Any style other than null and hatched ends as a solid brush in the colour read above.
    object.brush.style = s.lb.lbStyle == U_BS_NULL      ? GdiBrush::Null
                         : s.lb.lbStyle == U_BS_HATCHED ? GdiBrush::Hatched
                                                        : GdiBrush::Solid;
    GdiStoreObject(dev, s.ihBrush, std::move(object));
}

namespace {

// A monochrome pattern: 0 bits in the text colour, 1 bits in the background
// colour (taken when the brush is made), whatever colour table the record
// carries. Null when the record holds no 40-byte header or not all its bits.
QImage MonoPattern(const GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRCREATEDIBPATTERNBRUSHPT>(r);
    // U32 gives 0 when the offset lies outside the record, so a bad offset fails the header size
    // test below.
    const std::uint32_t headerSize = U32(r, s.offBmi);
    if (headerSize != kDibInfoHeaderSize || !Fits(r, s.offBmi, kDibInfoHeaderSize, 1) ||
        !Fits(r, s.offBits, s.cbBits, 1))
        return QImage();
    // The header is copied because a colour table must follow it directly, and the record's own
    // bytes are read-only here.
    std::vector<std::uint8_t> info(r.data + s.offBmi, r.data + s.offBmi + kDibInfoHeaderSize);
    // Two entries in blue, green, red, reserved order: black for bit 0, white for bit 1.
    for (int v : {0, 0, 0, 0, 255, 255, 255, 0})
        info.push_back(static_cast<std::uint8_t>(v));
    info[offsetof(U_BITMAPINFOHEADER, biClrUsed)] = 2;   // two colour table entries
    const auto* bits = reinterpret_cast<const std::uint8_t*>(r.data + s.offBits);
    QImage mono = GdiDecodeDib(info, std::span(bits, s.cbBits));
    if (mono.isNull())
        return mono;
    // The decoded black and white only mark which bit was set: red 0 takes the text colour, red
    // 255 the background colour. Later changes to either colour do not reach this pattern.
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x)
            mono.setPixel(x, y, qRed(mono.pixel(x, y)) ? dev.dc.bkColour : dev.dc.textColour);
    return mono;
}

}   // namespace

// A pattern that does not decode leaves a solid brush.
void CreatePattern(GdiDevice& dev, const EmfRecord& r)
{
    // Both pattern brush records are read through this one struct; the type decides only how the
    // bitmap is decoded.
    const auto& s = As<U_EMRCREATEDIBPATTERNBRUSHPT>(r);
    GdiObject object;
    object.kind = GdiObject::Brush;
    object.brush.style = GdiBrush::Pattern;
    if (r.type == U_EMR_CREATEMONOBRUSH)
        object.brush.pattern = MonoPattern(dev, r);
    else
        object.brush.pattern = Dib(r, s.offBmi, s.cbBmi, s.offBits, s.cbBits);
    if (object.brush.pattern.isNull())
        object.brush.style = GdiBrush::Solid;
    GdiStoreObject(dev, s.ihBrush, std::move(object));
}

void CreateFont(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMREXTCREATEFONTINDIRECTW>(r);
    const U_LOGFONT& lf = s.elfw.elfLogFont;
    GdiObject object;
    object.kind = GdiObject::Font;
    GdiFont& f = object.font;
    // The height keeps its sign, while the width below loses it.
    f.height = lf.lfHeight;
    f.width = std::abs(lf.lfWidth);
    f.escapement = lf.lfEscapement;
    f.weight = lf.lfWeight;
    f.italic = lf.lfItalic;
    f.underline = lf.lfUnderline;
    f.strikeOut = lf.lfStrikeOut;
    f.charset = lf.lfCharSet;
    int length = 0;
    // A name that fills the whole array has no terminating zero, so the array's size bounds the
    // scan as well.
    while (length < U_LF_FACESIZE && lf.lfFaceName[length] != 0)
        ++length;
    f.face = QString::fromUtf16(reinterpret_cast<const char16_t*>(lf.lfFaceName), length);
    GdiStoreObject(dev, s.ihFont, std::move(object));
}

// Needs an EXTCREATEPEN record, whose bitmap offsets count from the record's start.
GdiPen ExtPen(const EmfRecord& r)
{
    const auto& s = As<U_EMREXTCREATEPEN>(r);
    const U_EXTLOGPEN& elp = s.elp;
    GdiPen pen;
    pen.style = int(elp.elpPenStyle & U_PS_STYLE_MASK);
    // This must follow the line that sets the style, since a null brush hides the pen whatever its
    // dash style.
    if (elp.elpBrushStyle == U_BS_NULL)
        pen.style = U_PS_NULL;
    // Here the type bits decide, not the width as in CreatePen.
    pen.cosmetic = (elp.elpPenStyle & U_PS_TYPE_MASK) != U_PS_GEOMETRIC;
    pen.width = elp.elpWidth;
    pen.colour = GdiColour(elp.elpColor);
    // A geometric pen may paint with a hatch or with the bitmap the record
    // carries; for a bitmap the colour field holds how the bitmap's colours
    // are given, not a colour.
    if (elp.elpBrushStyle == U_BS_HATCHED) {
        pen.hatch = int(elp.elpHatch);
    } else if (elp.elpBrushStyle == U_BS_PATTERN || elp.elpBrushStyle == U_BS_DIBPATTERN ||
               elp.elpBrushStyle == U_BS_DIBPATTERNPT) {
        // Dib returns a null image when the bitmap lies outside the record; the pen then has no
        // pattern and keeps the opaque black set next.
        pen.pattern = Dib(r, s.offBmi, s.cbBmi, s.offBits, s.cbBits);
        pen.colour = 0xff000000;
    }
    // Round is the zero value of the cap bits, so a pen that names no cap gets round ends; joins
    // work alike.
    switch (elp.elpPenStyle & U_PS_ENDCAP_MASK) {
    case U_PS_ENDCAP_SQUARE: pen.cap = Qt::SquareCap; break;
    case U_PS_ENDCAP_FLAT: pen.cap = Qt::FlatCap; break;
    default: pen.cap = Qt::RoundCap; break;
    }
    switch (elp.elpPenStyle & U_PS_JOIN_MASK) {
    case U_PS_JOIN_BEVEL: pen.join = Qt::BevelJoin; break;
    case U_PS_JOIN_MITER: pen.join = Qt::MiterJoin; break;
    default: pen.join = Qt::RoundJoin; break;
    }
    return pen;
}

}   // namespace emf
