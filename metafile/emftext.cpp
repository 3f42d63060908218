// metafile/emftext.cpp — enhanced metafile records that draw text.
#include <cstring>
#include <string>
#include <vector>

#include "gdi/gdidraw.h"
#include "metafile/emfrecordparts.h"

namespace emf {

TextLayout LayoutOf(const EmfRecord& r, std::size_t at, bool rectAlways)
{
    TextLayout l;
    l.at = at;
    l.nChars = U32(r, at + offsetof(U_EMRTEXT, nChars));
    l.offString = U32(r, at + offsetof(U_EMRTEXT, offString));
    l.options = U32(r, at + offsetof(U_EMRTEXT, fOptions));
    l.rectAt = at + sizeof(U_EMRTEXT);
    l.hasRect = rectAlways || !(l.options & U_ETO_NO_RECT);
    l.dxOffsetAt = l.rectAt + (l.hasRect ? 16 : 0);
    l.offDx = U32(r, l.dxOffsetAt);
    l.dxStep = (l.options & U_ETO_PDY) ? 2 : 1;
    return l;
}

namespace {

// Whether the item holds everything it points at: its own fields, the string,
// and the advances when it has any.
bool TextItemFits(const EmfRecord& r, const TextLayout& l, bool wide)
{
    return Fits(r, l.dxOffsetAt, 1, 4) && Fits(r, l.offString, l.nChars, wide ? 2 : 1) &&
           (l.offDx == 0 || Fits(r, l.offDx, std::uint64_t(l.nChars) * l.dxStep, 4));
}

}   // namespace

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
    const QPointF reference(static_cast<std::int32_t>(U32(r, l.at)), static_cast<std::int32_t>(U32(r, l.at + 4)));
    GdiTextOut(dev, reference, string, dx, l.options, l.hasRect ? &rect : nullptr);
}

// POLYTEXTOUTA and POLYTEXTOUTW: a count at 36, then that many items, each
// drawn as one text output. An item that points outside the record is skipped.
void PolyTextOut(GdiDevice& dev, const EmfRecord& r, bool wide)
{
    const std::uint32_t count = U32(r, kPolyTextAt - 4);
    if (!Fits(r, kPolyTextAt, count, kPolyTextItem))
        return;
    for (std::uint32_t i = 0; i < count; ++i)
        TextOut(dev, r, LayoutOf(r, kPolyTextAt + kPolyTextItem * i, true), wide);
}

}   // namespace emf

using namespace emf;

bool EmfTextFits(const EmfRecord& r)
{
    switch (r.type) {
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW: return TextItemFits(r, LayoutOf(r, kExtTextAt, false), r.type == U_EMR_EXTTEXTOUTW);
    case U_EMR_POLYTEXTOUTA:
    case U_EMR_POLYTEXTOUTW: return Fits(r, kPolyTextAt, U32(r, kPolyTextAt - 4), kPolyTextItem);
    case U_EMR_SETTEXTJUSTIFICATION: return r.size >= 16;
    default: return false;
    }
}
