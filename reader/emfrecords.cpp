/*
 * Plays one metafile record: PlayEmfRecord chooses a case by the record's type, reads its fields
 * at fixed byte offsets, and either changes the device context or calls a Gdi function to draw.
 * Offsets and counts that come from the record pass through Fits before the points, text, bitmaps
 * or regions behind them are read, and data that lies outside gives an empty result or no drawing.
 * The device carries state from one record to the next (transform, clip, open path, stored
 * objects), so records have to be played in file order. Fixed fields are read in place through As,
 * which leans on the aligned copy made by PlayEmf.
 */
#include "reader/emfrecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

extern "C" {
#include <uemf.h>
}

#include "reader/gdibitmap.h"
#include "reader/gdidraw.h"

namespace {

// Checks neither the type nor the size, so the caller must pick a T that suits r.type. The data
// must be 4-byte aligned and readable for the whole of T; the padded copy in PlayEmf is there for
// this. Some cases below use one struct for several record types whose leading fields lie alike.
template <class T>
const T& As(const EmfRecord& r)
{
    return *reinterpret_cast<const T*>(r.data);
}

std::uint32_t U32(const EmfRecord& r, std::size_t offset)
{
    // A field that is not wholly inside the record reads as 0, so a missing count means no items.
    // In a 28-byte record offset 24 can be read (28 - 24 = 4), while offset 26 gives 0.
    // Subtracting from the size, after testing the offset, avoids a sum that could wrap, and the
    // copy allows unaligned offsets.
    std::uint32_t v = 0;
    if (offset <= r.size && r.size - offset >= 4)
        std::memcpy(&v, r.data + offset, 4);
    return v;
}

// Doubles hold every 32-bit integer exactly, so no coordinate is rounded here. Sizes become points
// too, because the Gdi functions take extents as QPointF.
QPointF P(const U_POINTL& p) { return QPointF(p.x, p.y); }
QPointF P(const U_SIZEL& p) { return QPointF(p.cx, p.cy); }
// qRgb sets the alpha byte to 255, so colours from records are opaque.
QRgb C(const U_COLORREF& c) { return qRgb(c.Red, c.Green, c.Blue); }

// `count` items of `itemSize` bytes at `offset`, when they lie inside the record.
bool Fits(const EmfRecord& r, std::uint64_t offset, std::uint64_t count, std::uint64_t itemSize)
{
    // Dividing the room left, instead of multiplying the count, keeps a huge count from
    // overflowing. With size 100, offset 28 and 8-byte items there is room for 72 / 8 = 9. The
    // first test must come first, or the subtraction would wrap; itemSize must not be 0.
    return offset <= r.size && count <= (r.size - offset) / itemSize;
}

// Gives all the points or none: a count that does not fit returns an empty list, which callers can
// tell by comparing sizes. Wide points are two 32-bit values, the others two signed 16-bit ones.
std::vector<QPointF> Points(const EmfRecord& r, std::size_t offset, std::uint32_t count, bool wide)
{
    std::vector<QPointF> points;
    if (!Fits(r, offset, count, wide ? 8 : 4))
        return points;
    // Reserving only after Fits bounds the memory by the record's size, not by the count it
    // declares.
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (wide) {
            U_POINTL p;
            std::memcpy(&p, r.data + offset + 8 * std::size_t(i), 8);
            points.emplace_back(p.x, p.y);
        } else {
            U_POINT16 p;
            std::memcpy(&p, r.data + offset + 4 * std::size_t(i), 4);
            points.emplace_back(p.x, p.y);
        }
    }
    return points;
}

// Poly-polylines and poly-polygons: nPolys at 24, the point count at 28, the
// counts from 32, the points after them.
std::vector<std::vector<QPointF>> PolyPoints(const EmfRecord& r, bool wide)
{
    const std::uint32_t polys = U32(r, 24), total = U32(r, 28);
    std::vector<std::vector<QPointF>> out;
    // The table of counts must fit before its length is used to find where the points begin.
    if (!Fits(r, 32, polys, 4))
        return out;
    const std::vector<QPointF> all = Points(r, 32 + 4 * std::size_t(polys), total, wide);
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < polys; ++i) {
        const std::uint32_t n = U32(r, 32 + 4 * std::size_t(i));
        // A part that asks for more points than are left ends the list, but the parts before it
        // are kept. With 5 points and counts 3 and 4, the first part takes three, two remain, and
        // only the first part is returned.
        if (n > all.size() - next)
            break;
        out.emplace_back(all.begin() + std::ptrdiff_t(next), all.begin() + std::ptrdiff_t(next + n));
        next += n;
    }
    return out;
}

void PolyDraw(GdiDevice& dev, const EmfRecord& r, bool wide)
{
    const std::uint32_t count = U32(r, 24);
    const std::vector<QPointF> points = Points(r, 28, count, wide);
    // One type byte per point follows the whole array of points, so its place depends on the point
    // size: 10 wide points put it at 28 + 80 = 108.
    const std::size_t typesAt = 28 + std::size_t(count) * (wide ? 8 : 4);
    if (points.size() != count || !Fits(r, typesAt, count, 1))
        return;
    // Inside an open path the figures are only added to it. Otherwise a path is opened for this
    // record alone and stroked at the end, so the record draws at once.
    const bool ownPath = !dev.dc.pathOpen;
    if (ownPath)
        GdiBeginPath(dev);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t t = static_cast<std::uint8_t>(r.data[typesAt + i]);
        // The lowest bit is the flag that closes the figure, so it is masked off to find the kind:
        // 3 is a line (2) with the flag set.
        switch (t & ~1u) {
        case 6: GdiMoveTo(dev, points[i]); break;
        case 2: GdiLineTo(dev, points[i]); break;
        case 4:
            // A curve uses three points, this one and the next two. With fewer left nothing is
            // drawn for it; otherwise i moves on by 2 here and by 1 in the loop.
            if (i + 2 < count) {
                GdiPolyBezierTo(dev, std::span(points).subspan(i, 3));
                i += 2;
            }
            break;
        default: break;
        }
        if (t & 1)
            GdiCloseFigure(dev);
    }
    if (ownPath) {
        // The path is ended before it is drawn, as ENDPATH would do. The flags then ask for the
        // outline without a fill, the same call as for STROKEPATH.
        dev.dc.pathOpen = false;
        GdiFillPath(dev, false, true);
    }
}

QRegion RegionData(const EmfRecord& r, std::size_t offset, std::uint32_t bytes, const QTransform& t)
{
    QRegion region;
    // The region data opens with a 32-byte header, which holds the rectangle count at byte 8; the
    // rectangles follow, 16 bytes each. The test that bytes is at least 32 also keeps the
    // subtraction below from wrapping.
    if (!Fits(r, offset, bytes, 1) || bytes < 32)
        return region;
    const std::uint32_t count = U32(r, offset + 8);
    // The count has to agree with both the record's size and the size declared for the region
    // data.
    if (!Fits(r, offset + 32, count, 16) || std::uint64_t(count) * 16 > bytes - 32)
        return region;
    QList<QRect> rects;
    for (std::uint32_t i = 0; i < count; ++i) {
        U_RECTL rc;
        std::memcpy(&rc, r.data + offset + 32 + 16 * std::size_t(i), 16);
        // Under a rotation or shear mapRect gives the bounding box of the mapped rectangle, since
        // the region is built from upright rectangles. The limits below keep the rounded corners
        // well within int.
        const QRectF mapped = t.mapRect(QRectF(QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom)));
        if (!mapped.isValid() || mapped.width() > 1e7 || mapped.height() > 1e7 || std::fabs(mapped.x()) > 1e7 ||
            std::fabs(mapped.y()) > 1e7)
            continue;
        // Edges are rounded, not widths, so rectangles that share an edge still meet after
        // mapping. One from 0.6 to 1.4 rounds to 1 and 1, has no width left and is dropped.
        const QPoint tl(int(std::lround(mapped.left())), int(std::lround(mapped.top())));
        const QPoint br(int(std::lround(mapped.right())), int(std::lround(mapped.bottom())));
        // The right and bottom edges are exclusive, but QRect's second corner is inclusive, hence
        // the 1 taken off: 10 to 20 becomes pixels 10 to 19, ten wide.
        if (br.x() > tl.x() && br.y() > tl.y())
            rects.append(QRect(tl, br - QPoint(1, 1)));
    }
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

QImage Dib(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits, std::uint32_t cbBits)
{
    // A record without bitmap info, or with a part outside the record, gives a null image. An
    // empty bits part passes this test. Both offsets count from the start of the record.
    if (cbBmi == 0 || !Fits(r, offBmi, cbBmi, 1) || !Fits(r, offBits, cbBits, 1))
        return QImage();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.data);
    return GdiDecodeDib(std::span(bytes + offBmi, cbBmi), std::span(bytes + offBits, cbBits));
}

QImage DibWithAlpha(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                    std::uint32_t cbBits)
{
    // The same tests as in Dib, with the decoder that ALPHABLEND needs when its blend asks for the
    // source's own alpha.
    if (cbBmi == 0 || !Fits(r, offBmi, cbBmi, 1) || !Fits(r, offBits, cbBits, 1))
        return QImage();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.data);
    return GdiDecodeDibWithAlpha(std::span(bytes + offBmi, cbBmi), std::span(bytes + offBits, cbBits));
}

// Whether the DIB at offBmi stores its rows bottom-up (a positive height).
bool BottomUp(const EmfRecord& r, std::uint32_t offBmi)
{
    const std::uint32_t headerSize = U32(r, offBmi);
    // The 12-byte header has 16-bit unsigned sizes, so its height cannot be negative. In the
    // longer headers the signed height is at byte 8, after the header size and the width.
    if (headerSize == 12)
        return true;
    return static_cast<std::int32_t>(U32(r, offBmi + 8)) > 0;
}

void CreatePattern(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRCREATEDIBPATTERNBRUSHPT>(r);
    GdiObject object;
    object.kind = GdiObject::Brush;
    // Pattern is set first and taken back below if no bitmap could be decoded. The object is
    // stored either way, so later records that name its index find a brush.
    object.brush.style = GdiBrush::Pattern;
    if (r.type == U_EMR_CREATEMONOBRUSH) {
        // A monochrome pattern: 0 bits in the text colour, 1 bits in the
        // background colour (taken when the brush is made), whatever colour
        // table the record carries.
        const std::uint32_t headerSize = U32(r, s.offBmi);
        if (headerSize == 40 && Fits(r, s.offBmi, 40, 1) && Fits(r, s.offBits, s.cbBits, 1)) {
            // The header is copied and given a colour table of its own, black then white, in blue,
            // green, red, reserved order. The red value of a decoded pixel then tells which bit it
            // came from: 0 or 255.
            std::vector<std::uint8_t> info(r.data + s.offBmi, r.data + s.offBmi + 40);
            for (int v : {0, 0, 0, 0, 255, 255, 255, 0}) info.push_back(static_cast<std::uint8_t>(v));
            info[32] = 2;   // two colour table entries
            const auto* bits = reinterpret_cast<const std::uint8_t*>(r.data + s.offBits);
            QImage mono = GdiDecodeDib(info, std::span(bits, s.cbBits));
            if (!mono.isNull()) {
                // A 1 bit was decoded as white and takes the background colour; a 0 bit takes the
                // text colour. The colours are fixed in the pixels now, so a later SETTEXTCOLOR
                // does not change this brush.
                for (int y = 0; y < mono.height(); ++y)
                    for (int x = 0; x < mono.width(); ++x)
                        mono.setPixel(x, y, qRed(mono.pixel(x, y)) ? dev.dc.bkColour : dev.dc.textColour);
            }
            object.brush.pattern = mono;
        }
    } else {
        object.brush.pattern = Dib(r, s.offBmi, s.cbBmi, s.offBits, s.cbBits);
    }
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
    // The sign of the height is kept, because GDI gives it a meaning: a negative height measures
    // the characters, a positive one the cell. Only the width is made positive.
    f.height = lf.lfHeight;
    f.width = std::abs(lf.lfWidth);
    f.escapement = lf.lfEscapement;
    f.weight = lf.lfWeight;
    f.italic = lf.lfItalic;
    f.underline = lf.lfUnderline;
    f.strikeOut = lf.lfStrikeOut;
    f.charset = lf.lfCharSet;
    int length = 0;
    // A name that fills the whole field has no terminating zero, so the search also stops at the
    // field's length.
    while (length < U_LF_FACESIZE && lf.lfFaceName[length] != 0)
        ++length;
    f.face = QString::fromUtf16(reinterpret_cast<const char16_t*>(lf.lfFaceName), length);
    GdiStoreObject(dev, s.ihFont, std::move(object));
}

// Where the parts of one text output lie: an EMRTEXT at `at` (reference
// point, count, string offset, options), then the rectangle, then the offset
// of the advances. In EXTTEXTOUT the rectangle is there unless the options say
// otherwise; POLYTEXTOUT keeps it in every item. An offset of 0 means no
// advances. Offsets count from the start of the record.
struct TextLayout {
    std::size_t at = 0;
    bool hasRect = false;
    // rectAt is filled in even when there is no rectangle; hasRect decides whether it may be read.
    // Without a rectangle dxOffsetAt is the same place.
    std::size_t rectAt = 0, dxOffsetAt = 0;
    std::uint32_t offDx = 0;
    std::uint32_t dxStep = 1;   // 2 when every character has a vertical advance too
    std::uint32_t nChars = 0, offString = 0, options = 0;
};

// The narrow and wide forms of each text record share one layout, so these offsets serve both.
constexpr std::size_t kExtTextAt = offsetof(U_EMREXTTEXTOUTW, emrtext);
constexpr std::size_t kPolyTextAt = offsetof(U_EMRPOLYTEXTOUTW, emrtext);
// The 20 bytes are four rectangle edges and the advance offset, 4 bytes each.
constexpr std::size_t kPolyTextItem = sizeof(U_EMRTEXT) + 20;   // with its rectangle and advance offset

TextLayout LayoutOf(const EmfRecord& r, std::size_t at, bool rectAlways)
{
    // Nothing is checked here beyond what U32 does, so a layout may point outside the record. It
    // must pass TextItemFits before the string, rectangle or advances are read.
    TextLayout l;
    l.at = at;
    l.nChars = U32(r, at + offsetof(U_EMRTEXT, nChars));
    l.offString = U32(r, at + offsetof(U_EMRTEXT, offString));
    l.options = U32(r, at + offsetof(U_EMRTEXT, fOptions));
    l.rectAt = at + sizeof(U_EMRTEXT);
    l.hasRect = rectAlways || !(l.options & U_ETO_NO_RECT);
    // The advance offset moves up by 16 bytes when the rectangle is absent. For an item at 40 the
    // rectangle is at 60 and the advance offset at 76, which ends the item at 80.
    l.dxOffsetAt = l.rectAt + (l.hasRect ? 16 : 0);
    l.offDx = U32(r, l.dxOffsetAt);
    l.dxStep = (l.options & gdi::kEtoPdy) ? 2 : 1;
    return l;
}

// Whether the item holds everything it points at: its own fields, the string,
// and the advances when it has any.
bool TextItemFits(const EmfRecord& r, const TextLayout& l, bool wide)
{
    // The advance offset is the item's last field, so its test covers the reference point and the
    // rectangle before it. The advance count is multiplied in 64 bits, as twice a large nChars
    // would wrap in 32.
    return Fits(r, l.dxOffsetAt, 1, 4) && Fits(r, l.offString, l.nChars, wide ? 2 : 1) &&
           (l.offDx == 0 || Fits(r, l.offDx, std::uint64_t(l.nChars) * l.dxStep, 4));
}

void TextOut(GdiDevice& dev, const EmfRecord& r, const TextLayout& l, bool wide)
{
    if (!TextItemFits(r, l, wide))
        return;
    const std::uint32_t n = l.nChars;
    QString string;
    if (wide) {
        // The string need not be 2-byte aligned inside the record.
        std::u16string units(n, u'\0');
        std::memcpy(units.data(), r.data + l.offString, 2 * std::size_t(n));
        string = QString::fromStdU16String(units);
    } else {
        string = QString::fromLatin1(r.data + l.offString, n);
    }
    std::vector<double> dx;
    // An empty dx tells GdiTextOut that the record gives no advances. With a step of 2 the values
    // are read 8 bytes apart, at 0, 8, 16, which passes over the vertical ones.
    if (l.offDx != 0) {
        dx.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i)
            dx.push_back(static_cast<std::int32_t>(U32(r, l.offDx + 4 * std::size_t(i) * l.dxStep)));
    }
    QRectF rect;
    if (l.hasRect) {
        U_RECTL rc;
        std::memcpy(&rc, r.data + l.rectAt, 16);
        rect = QRectF(QPointF(rc.left, rc.top), QPointF(rc.right, rc.bottom));
    }
    // U32 returns unsigned values, so the casts are needed to bring back negative coordinates.
    const QPointF reference(static_cast<std::int32_t>(U32(r, l.at)), static_cast<std::int32_t>(U32(r, l.at + 4)));
    GdiTextOut(dev, reference, string, dx, l.options, l.hasRect ? &rect : nullptr);
}

// POLYTEXTOUTA and POLYTEXTOUTW: a count at 36, then that many items, each
// drawn as one text output. An item that points outside the record is skipped.
void PolyTextOut(GdiDevice& dev, const EmfRecord& r, bool wide)
{
    const std::uint32_t count = U32(r, kPolyTextAt - 4);
    // This tests the table of items only. The string and advances of each item are tested in
    // TextOut, so one bad item does not stop the others.
    if (!Fits(r, kPolyTextAt, count, kPolyTextItem))
        return;
    for (std::uint32_t i = 0; i < count; ++i)
        TextOut(dev, r, LayoutOf(r, kPolyTextAt + kPolyTextItem * i, true), wide);
}

void GradientFill(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRGRADIENTFILL>(r);
    const std::size_t vertAt = sizeof(U_EMRGRADIENTFILL);
    if (!Fits(r, vertAt, s.nTriVert, 16))
        return;
    std::vector<GdiVertex> v;
    for (std::uint32_t i = 0; i < s.nTriVert; ++i) {
        U_TRIVERTEX t;
        std::memcpy(&t, r.data + vertAt + 16 * std::size_t(i), 16);
        v.push_back({QPointF(t.x, t.y), t.Red, t.Green, t.Blue});
    }
    // The index lists start right after the vertices: four vertices take 64 bytes. A triangle has
    // three 4-byte indices, a rectangle two.
    const std::size_t objAt = vertAt + 16 * std::size_t(s.nTriVert);
    const bool triangles = s.ulMode == U_GRADIENT_FILL_TRIANGLE;
    const std::size_t objSize = triangles ? 12 : 8;
    if (!Fits(r, objAt, s.nGradObj, objSize))
        return;
    for (std::uint32_t i = 0; i < s.nGradObj; ++i) {
        const std::uint32_t a = U32(r, objAt + objSize * i), b = U32(r, objAt + objSize * i + 4);
        // For rectangles c stays 0, so the range test below can treat both shapes alike. An index
        // past the last vertex skips that shape only.
        const std::uint32_t c = triangles ? U32(r, objAt + objSize * i + 8) : 0;
        if (a >= v.size() || b >= v.size() || c >= v.size())
            continue;
        if (triangles)
            GdiGradientTriangle(dev, v[a], v[b], v[c]);
        else
            GdiGradientRect(dev, v[a], v[b], s.ulMode == U_GRADIENT_FILL_RECT_V);
    }
}

// Source rectangle of a blit record, in the decoded (top row first) bitmap.
QRectF SourceRect(const QImage& image, bool bottomUp, QPointF src, QPointF size)
{
    // In a bottom-up DIB y counts from the lowest row, so the rectangle is turned over within the
    // image. With height 100, y 10 and 30 rows, the top is 100 - 10 - 30 = 60.
    const double top = bottomUp ? image.height() - src.y() - size.y() : src.y();
    return QRectF(src.x(), top, size.x(), size.y());
}

void Blit(GdiDevice& dev, const EmfRecord& r)
{
    // BITBLT, STRETCHBLT, MASKBLT, ALPHABLEND and TRANSPARENTBLT share their first fields.
    const auto& s = As<U_EMRSTRETCHBLT>(r);
    // BITBLT and MASKBLT do not stretch, so their source is as large as the destination. Only the
    // three types below have a source size at cSrc; in the others that place must not be read as
    // one.
    QPointF cSrc = P(s.cDest);
    if (r.type == U_EMR_STRETCHBLT || r.type == U_EMR_ALPHABLEND || r.type == U_EMR_TRANSPARENTBLT)
        cSrc = P(s.cSrc);
    // These coordinates already count from the top row, so SourceRect is not used here as it is in
    // StretchDib.
    const QRectF source(QPointF(s.Src.x, s.Src.y), QSizeF(cSrc.x(), cSrc.y()));
    if (r.type == U_EMR_ALPHABLEND) {
        // The raster operation's place holds the blend: its constant alpha in
        // the third byte, and in the fourth whether the source's own
        // (premultiplied) alpha applies.
        const std::uint32_t blend = s.dwRop;
        // A blend of 0x01800000 has bit 24 set, so the source's alpha applies, with a constant
        // alpha of 0x80, or 128.
        const bool sourceAlpha = (blend >> 24) & 1;
        const QImage image = sourceAlpha ? DibWithAlpha(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc)
                                         : Dib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
        if (!image.isNull())
            GdiBlendBlt(dev, GdiBlendSource(image, int((blend >> 16) & 0xff), sourceAlpha), source, P(s.Dest),
                        P(s.cDest));
        return;
    }
    // The image may be null here: some raster operations, such as a plain pattern fill, need no
    // source.
    const QImage image = Dib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
    if (r.type == U_EMR_MASKBLT) {
        // Without a mask, the foreground operation alone, as a BITBLT.
        const auto& m = As<U_EMRMASKBLT>(r);
        // MASKBLT keeps its mask fields after the shared ones, so the same bytes are read again
        // through its own struct. The top byte of the operation is for the background; it is cut
        // off when there is no mask and passed on when there is one.
        const QImage mask = Dib(r, m.offBmiMask, m.cbBmiMask, m.offBitsMask, m.cbBitsMask);
        if (mask.isNull())
            GdiStretchBlt(dev, image, source, P(s.Dest), P(s.cDest), s.dwRop & 0x00ffffffu);
        else
            GdiMaskBlt(dev, image, source, mask, P(m.Mask), P(s.Dest), P(s.cDest), s.dwRop);
        return;
    }
    if (r.type == U_EMR_TRANSPARENTBLT) {
        // The raster operation's place holds the colour left out.
        if (!image.isNull())
            GdiBlendBlt(dev, GdiKeyedSource(image, GdiColour(s.dwRop)), source, P(s.Dest), P(s.cDest));
        return;
    }
    GdiStretchBlt(dev, image, source, P(s.Dest), P(s.cDest), s.dwRop);
}

void PlgBlit(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRPLGBLT>(r);
    const QImage image = Dib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
    const QImage mask = Dib(r, s.offBmiMask, s.cbBmiMask, s.offBitsMask, s.cbBitsMask);
    // Three corners fix the parallelogram: upper left, upper right and lower left in GDI's order.
    // The fourth follows from them.
    const QPointF corners[3] = {P(s.aptlDst[0]), P(s.aptlDst[1]), P(s.aptlDst[2])};
    GdiPlgBlt(dev, image, QRectF(P(s.Src), QSizeF(s.cSrc.x, s.cSrc.y)), corners, mask, P(s.Mask));
}

void StretchDib(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRSTRETCHDIBITS>(r);
    const QImage image = Dib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
    if (image.isNull())
        return;
    // The source y counts in the DIB's stored row order, so the header's height sign decides
    // whether it is turned over.
    const QRectF source = SourceRect(image, BottomUp(r, s.offBmiSrc), P(s.Src), P(s.cSrc));
    GdiStretchBlt(dev, image, source, P(s.Dest), P(s.cDest), s.dwRop);
}

void DibToDevice(GdiDevice& dev, const EmfRecord& r)
{
    const auto& s = As<U_EMRSETDIBITSTODEVICE>(r);
    const QImage image = Dib(r, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
    if (image.isNull())
        return;
    // The picture keeps its pixel size on the device: the logical extent is one device pixel per pixel.
    const QTransform t = GdiLogicalToDevice(dev);
    // Dividing by the scale undoes what GdiStretchBlt's mapping will apply. At 2 device pixels per
    // logical unit, 100 source pixels become 50 units and end up as 100 pixels again. A zero scale
    // cannot be divided by, so nothing is drawn.
    const double sx = t.m11(), sy = t.m22();
    if (sx == 0 || sy == 0)
        return;
    const QRectF source = SourceRect(image, BottomUp(r, s.offBmiSrc), P(s.Src), P(s.cSrc));
    GdiStretchBlt(dev, image, source, P(s.Dest), QPointF(s.cSrc.x / sx, s.cSrc.y / sy), U_SRCCOPY);
}

GdiPen ExtPen(const EmfRecord& r)
{
    const auto& s = As<U_EMREXTCREATEPEN>(r);
    const U_EXTLOGPEN& elp = s.elp;
    GdiPen pen;
    // One word packs the line style, pen type, end cap and join in separate bits, so each is
    // masked out on its own. A null brush overrides the style, since such a pen paints nothing.
    pen.style = int(elp.elpPenStyle & U_PS_STYLE_MASK);
    if (elp.elpBrushStyle == U_BS_NULL)
        pen.style = U_PS_NULL;
    pen.cosmetic = (elp.elpPenStyle & U_PS_TYPE_MASK) != U_PS_GEOMETRIC;
    pen.width = elp.elpWidth;
    pen.colour = C(elp.elpColor);
    // A geometric pen may paint with a hatch or with the bitmap the record
    // carries; for a bitmap the colour field holds how the bitmap's colours
    // are given, not a colour.
    if (elp.elpBrushStyle == U_BS_HATCHED) {
        pen.hatch = int(elp.elpHatch);
    } else if (elp.elpBrushStyle == U_BS_PATTERN || elp.elpBrushStyle == U_BS_DIBPATTERN ||
               elp.elpBrushStyle == U_BS_DIBPATTERNPT) {
        pen.pattern = Dib(r, s.offBmi, s.cbBmi, s.offBits, s.cbBits);
        pen.colour = 0xff000000;
    }
    // Round caps and joins are the default, and values not listed also end up there.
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

}  // namespace

// Tells whether a text record holds the data it declares. For POLYTEXTOUT only the item table
// counts, because PolyTextOut skips bad items one by one. Types not listed give false, whatever
// their size.
bool EmfTextFits(const EmfRecord& r)
{
    switch (r.type) {
    case U_EMR_EXTTEXTOUTA: case U_EMR_EXTTEXTOUTW:
        return TextItemFits(r, LayoutOf(r, kExtTextAt, false), r.type == U_EMR_EXTTEXTOUTW);
    case U_EMR_POLYTEXTOUTA: case U_EMR_POLYTEXTOUTW:
        return Fits(r, kPolyTextAt, U32(r, kPolyTextAt - 4), kPolyTextItem);
    case U_EMR_SETTEXTJUSTIFICATION:
        // Two 4-byte values follow the 8 bytes of type and size.
        return r.size >= 16;
    default:
        return false;
    }
}

void PlayEmfRecord(GdiDevice& dev, const EmfRecord& r)
{
    GdiDc& dc = dev.dc;
    switch (r.type) {
    case U_EMR_POLYBEZIER: case U_EMR_POLYGON: case U_EMR_POLYLINE: case U_EMR_POLYBEZIERTO: case U_EMR_POLYLINETO:
    case U_EMR_POLYBEZIER16: case U_EMR_POLYGON16: case U_EMR_POLYLINE16: case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYLINETO16: {
        // The 16-bit types are numbered in the same order as the 32-bit ones, so a shift maps one
        // set to the other: POLYLINE16 is 87, and 87 - 85 + 2 = 4, which is POLYLINE.
        const bool wide = r.type < U_EMR_POLYBEZIER16;
        const std::uint32_t kind = wide ? r.type : r.type - U_EMR_POLYBEZIER16 + U_EMR_POLYBEZIER;
        const std::vector<QPointF> pts = Points(r, 28, U32(r, 24), wide);
        switch (kind) {
        case U_EMR_POLYBEZIER: GdiPolyBezier(dev, pts); break;
        case U_EMR_POLYGON: if (pts.size() >= 2) GdiPolyPolygon(dev, {pts}); break;
        case U_EMR_POLYLINE: GdiPolyline(dev, pts); break;
        case U_EMR_POLYBEZIERTO: GdiPolyBezierTo(dev, pts); break;
        default: GdiPolylineTo(dev, pts); break;
        }
        break;
    }
    case U_EMR_POLYPOLYLINE: GdiPolyPolyline(dev, PolyPoints(r, true)); break;
    case U_EMR_POLYPOLYLINE16: GdiPolyPolyline(dev, PolyPoints(r, false)); break;
    case U_EMR_POLYPOLYGON: GdiPolyPolygon(dev, PolyPoints(r, true)); break;
    case U_EMR_POLYPOLYGON16: GdiPolyPolygon(dev, PolyPoints(r, false)); break;
    case U_EMR_POLYDRAW: PolyDraw(dev, r, true); break;
    case U_EMR_POLYDRAW16: PolyDraw(dev, r, false); break;
    case U_EMR_SETWINDOWEXTEX: GdiSetWindowExt(dev, As<U_EMRSETWINDOWEXTEX>(r).szlExtent.cx, As<U_EMRSETWINDOWEXTEX>(r).szlExtent.cy); break;
    case U_EMR_SETWINDOWORGEX: dc.windowOrg = P(As<U_EMRSETWINDOWORGEX>(r).ptlOrigin); break;
    case U_EMR_SETVIEWPORTEXTEX: GdiSetViewportExt(dev, As<U_EMRSETVIEWPORTEXTEX>(r).szlExtent.cx, As<U_EMRSETVIEWPORTEXTEX>(r).szlExtent.cy); break;
    case U_EMR_SETVIEWPORTORGEX: dc.viewportOrg = P(As<U_EMRSETVIEWPORTORGEX>(r).ptlOrigin); break;
    case U_EMR_SCALEVIEWPORTEXTEX: case U_EMR_SCALEWINDOWEXTEX: {
        const auto& s = As<U_EMRSCALEVIEWPORTEXTEX>(r);
        // A zero denominator leaves the extents as they are. Otherwise the new extents go through
        // the same functions as the records that set them outright, not straight into the context.
        if (s.xDenom == 0 || s.yDenom == 0)
            break;
        const QPointF ext = r.type == U_EMR_SCALEVIEWPORTEXTEX ? dc.viewportExt : dc.windowExt;
        const double x = ext.x() * s.xNum / s.xDenom, y = ext.y() * s.yNum / s.yDenom;
        if (r.type == U_EMR_SCALEVIEWPORTEXTEX) GdiSetViewportExt(dev, x, y); else GdiSetWindowExt(dev, x, y);
        break;
    }
    case U_EMR_SETPIXELV: GdiSetPixel(dev, P(As<U_EMRSETPIXELV>(r).ptlPixel), C(As<U_EMRSETPIXELV>(r).crColor)); break;
    case U_EMR_SETMAPMODE: GdiSetMapMode(dev, int(As<U_EMRSETMAPMODE>(r).iMode)); break;
    case U_EMR_SETBKMODE: dc.bkMode = int(U32(r, 8)); break;
    case U_EMR_SETPOLYFILLMODE: dc.polyFillMode = int(U32(r, 8)); break;
    case U_EMR_SETROP2: dc.rop2 = int(U32(r, 8)); break;
    case U_EMR_SETTEXTALIGN: dc.textAlign = U32(r, 8); break;
    case U_EMR_SETTEXTJUSTIFICATION:
        dc.breakExtra = static_cast<std::int32_t>(U32(r, 8));
        // A negative break count is taken as none, while the extra space may be negative and keeps
        // its sign.
        dc.breakCount = std::max(static_cast<std::int32_t>(U32(r, 12)), 0);
        break;
    case U_EMR_SETTEXTCOLOR: dc.textColour = C(As<U_EMRSETTEXTCOLOR>(r).crColor); break;
    case U_EMR_SETBKCOLOR: dc.bkColour = C(As<U_EMRSETTEXTCOLOR>(r).crColor); break;
    case U_EMR_OFFSETCLIPRGN: GdiOffsetClip(dev, P(As<U_EMROFFSETCLIPRGN>(r).ptlOffset)); break;
    case U_EMR_MOVETOEX: GdiMoveTo(dev, P(As<U_EMRMOVETOEX>(r).ptl)); break;
    case U_EMR_EXCLUDECLIPRECT: case U_EMR_INTERSECTCLIPRECT: {
        const U_RECTL& rc = As<U_EMREXCLUDECLIPRECT>(r).rclClip;
        const QPointF a(rc.left, rc.top), b(rc.right, rc.bottom);
        if (r.type == U_EMR_EXCLUDECLIPRECT) GdiExcludeClipRect(dev, a, b); else GdiIntersectClipRect(dev, a, b);
        break;
    }
    case U_EMR_SAVEDC: GdiSaveDc(dev); break;
    case U_EMR_RESTOREDC: GdiRestoreDc(dev, As<U_EMRRESTOREDC>(r).iRelative); break;
    case U_EMR_SETWORLDTRANSFORM: case U_EMR_MODIFYWORLDTRANSFORM: {
        // Both records begin with the matrix, so one struct serves. The mode exists only in
        // MODIFYWORLDTRANSFORM and is read only there.
        const U_XFORM& x = As<U_EMRMODIFYWORLDTRANSFORM>(r).xform;
        const QTransform t(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
        if (r.type == U_EMR_SETWORLDTRANSFORM) GdiSetWorldTransform(dev, t);
        else GdiModifyWorldTransform(dev, t, int(As<U_EMRMODIFYWORLDTRANSFORM>(r).iMode));
        break;
    }
    case U_EMR_SELECTOBJECT: GdiSelectObject(dev, U32(r, 8)); break;
    case U_EMR_DELETEOBJECT: GdiDeleteObject(dev, U32(r, 8)); break;
    case U_EMR_CREATEPEN: {
        const auto& s = As<U_EMRCREATEPEN>(r);
        GdiObject object;
        object.kind = GdiObject::Pen;
        object.pen.style = int(s.lopn.lopnStyle & U_PS_STYLE_MASK);
        object.pen.width = s.lopn.lopnWidth.x;
        // A width of 0 is GDI's thinnest pen, one device pixel at any scale, so it is marked
        // cosmetic. Only x of the width is used.
        object.pen.cosmetic = s.lopn.lopnWidth.x <= 0;
        object.pen.colour = C(s.lopn.lopnColor);
        GdiStoreObject(dev, s.ihPen, std::move(object));
        break;
    }
    case U_EMR_EXTCREATEPEN: {
        GdiObject object;
        object.kind = GdiObject::Pen;
        object.pen = ExtPen(r);
        GdiStoreObject(dev, As<U_EMREXTCREATEPEN>(r).ihPen, std::move(object));
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        const auto& s = As<U_EMRCREATEBRUSHINDIRECT>(r);
        GdiObject object;
        object.kind = GdiObject::Brush;
        object.brush.colour = C(s.lb.lbColor);
        object.brush.hatch = int(s.lb.lbHatch);
        // Styles other than null and hatched become solid. Bitmap brushes come in records of their
        // own, handled by CreatePattern.
        object.brush.style = s.lb.lbStyle == U_BS_NULL      ? GdiBrush::Null
                             : s.lb.lbStyle == U_BS_HATCHED ? GdiBrush::Hatched
                                                            : GdiBrush::Solid;
        GdiStoreObject(dev, s.ihBrush, std::move(object));
        break;
    }
    case U_EMR_CREATEMONOBRUSH: case U_EMR_CREATEDIBPATTERNBRUSHPT: CreatePattern(dev, r); break;
    case U_EMR_EXTCREATEFONTINDIRECTW: CreateFont(dev, r); break;
    // A palette draws nothing, but it is stored so that its index in the object table is taken.
    case U_EMR_CREATEPALETTE: GdiStoreObject(dev, U32(r, 8), GdiObject{GdiObject::Other, {}, {}, {}, {}}); break;
    case U_EMR_ANGLEARC: {
        const auto& s = As<U_EMRANGLEARC>(r);
        GdiAngleArc(dev, P(s.ptlCenter), s.nRadius, s.eStartAngle, s.eSweepAngle);
        break;
    }
    case U_EMR_ELLIPSE: case U_EMR_RECTANGLE: {
        const U_RECTL& b = As<U_EMRELLIPSE>(r).rclBox;
        const QPointF a(b.left, b.top), c(b.right, b.bottom);
        if (r.type == U_EMR_ELLIPSE) GdiEllipse(dev, a, c); else GdiRectangle(dev, a, c);
        break;
    }
    case U_EMR_ROUNDRECT: {
        const auto& s = As<U_EMRROUNDRECT>(r);
        GdiRoundRect(dev, QPointF(s.rclBox.left, s.rclBox.top), QPointF(s.rclBox.right, s.rclBox.bottom), P(s.szlCorner));
        break;
    }
    case U_EMR_ARC: case U_EMR_CHORD: case U_EMR_PIE: case U_EMR_ARCTO: {
        const auto& s = As<U_EMRARC>(r);
        const GdiArcKind kind = r.type == U_EMR_ARC ? GdiArcKind::Arc : r.type == U_EMR_CHORD ? GdiArcKind::Chord
                                : r.type == U_EMR_PIE ? GdiArcKind::Pie : GdiArcKind::ArcTo;
        GdiArc(dev, QPointF(s.rclBox.left, s.rclBox.top), QPointF(s.rclBox.right, s.rclBox.bottom), P(s.ptlStart),
               P(s.ptlEnd), kind);
        break;
    }
    case U_EMR_LINETO: GdiLineTo(dev, P(As<U_EMRLINETO>(r).ptl)); break;
    case U_EMR_SETARCDIRECTION: dc.clockwiseArcs = U32(r, 8) == U_AD_CLOCKWISE; break;
    case U_EMR_BEGINPATH: GdiBeginPath(dev); break;
    // Ending a path keeps its figures for a later fill, stroke or clip record; aborting also
    // throws them away.
    case U_EMR_ENDPATH: dc.pathOpen = false; break;
    case U_EMR_ABORTPATH: dc.pathOpen = false; dc.path = QPainterPath(); break;
    case U_EMR_CLOSEFIGURE: dc.path.closeSubpath(); break;
    // The two flags are fill and stroke, in that order, as the three cases here show.
    case U_EMR_FILLPATH: GdiFillPath(dev, true, false); break;
    case U_EMR_STROKEANDFILLPATH: GdiFillPath(dev, true, true); break;
    case U_EMR_STROKEPATH: GdiFillPath(dev, false, true); break;
    case U_EMR_WIDENPATH: {
        QPainterPathStroker stroker(GdiQtPen(dev));
        // A pen thinner than one unit is widened to 1, so that the outline which replaces the path
        // encloses some area.
        if (stroker.width() < 1) stroker.setWidth(1);
        dc.path = stroker.createStroke(dc.path);
        break;
    }
    case U_EMR_SELECTCLIPPATH: GdiSelectClipPath(dev, int(U32(r, 8))); break;
    case U_EMR_EXTSELECTCLIPRGN: {
        const std::uint32_t bytes = U32(r, 8), mode = U32(r, 12);
        // Copy mode without data removes the clip altogether. Clearing the flag matters: a clip
        // that is on but empty would hide everything.
        if (bytes == 0 && mode == gdi::kRgnCopy) {
            dc.clipped = false;
            dc.clip = QRegion();
        } else {
            // Clip regions are mapped by dev.base alone, whereas the regions painted below also
            // follow the logical mapping.
            GdiCombineClip(dev, RegionData(r, 16, bytes, dev.base), int(mode));
        }
        break;
    }
    case U_EMR_FILLRGN: case U_EMR_FRAMERGN: case U_EMR_PAINTRGN: case U_EMR_INVERTRGN: {
        const bool withBrush = r.type == U_EMR_FILLRGN || r.type == U_EMR_FRAMERGN;
        // The data size is at 24 in all four. PAINTRGN and INVERTRGN have their data next, at 28;
        // FILLRGN puts a brush index there and starts at 32; FRAMERGN adds the frame's width and
        // height at 32 and 36 and starts at 40.
        const std::size_t dataAt = r.type == U_EMR_FRAMERGN ? 40 : withBrush ? 32 : 28;
        const QRegion region = RegionData(r, dataAt, U32(r, 24), GdiLogicalToDevice(dev));
        // An index that finds no object, or one that is not a brush, draws nothing.
        const GdiObject* brush = withBrush ? GdiObjectAt(dev, U32(r, 28)) : nullptr;
        if (r.type == U_EMR_INVERTRGN)
            GdiInvertRegion(dev, region);
        else if (r.type == U_EMR_PAINTRGN)
            GdiFillRegion(dev, region, dc.brush);
        else if (brush && brush->kind == GdiObject::Brush && r.type == U_EMR_FILLRGN)
            GdiFillRegion(dev, region, brush->brush);
        else if (brush && brush->kind == GdiObject::Brush)
            GdiFrameRegion(dev, region, brush->brush, int(U32(r, 32)), int(U32(r, 36)));
        break;
    }
    case U_EMR_BITBLT: case U_EMR_STRETCHBLT: case U_EMR_MASKBLT: case U_EMR_ALPHABLEND: case U_EMR_TRANSPARENTBLT:
        Blit(dev, r);
        break;
    case U_EMR_PLGBLT: PlgBlit(dev, r); break;
    case U_EMR_STRETCHDIBITS: StretchDib(dev, r); break;
    case U_EMR_SETDIBITSTODEVICE: DibToDevice(dev, r); break;
    case U_EMR_EXTTEXTOUTA: TextOut(dev, r, LayoutOf(r, kExtTextAt, false), false); break;
    case U_EMR_EXTTEXTOUTW: TextOut(dev, r, LayoutOf(r, kExtTextAt, false), true); break;
    case U_EMR_POLYTEXTOUTA: PolyTextOut(dev, r, false); break;
    case U_EMR_POLYTEXTOUTW: PolyTextOut(dev, r, true); break;
    case U_EMR_GRADIENTFILL: GradientFill(dev, r); break;
    default: break;   // comments (EMF+ included), palettes, colour management and the rest draw nothing
    }
}
