/*
 * Plays a single enhanced metafile record onto a device by switching on its type. Records that
 * only set state write straight into dev.dc, simple drawing records become one Gdi call, and those
 * with points, bitmaps, regions or text go to a helper that unpacks them first. Pens, modes,
 * colours, origins, clip and path set by one record stay in the device for those after it, so
 * records have to be played in file order. Nothing is returned, and a type the switch does not
 * name leaves the device as it was.
 */
#include "metafile/emfrecords.h"

#include <algorithm>
#include <vector>

#include "gdi/gdidraw.h"
#include "metafile/emfrecordparts.h"

using namespace emf;

namespace {

// SCALEVIEWPORTEXTEX and SCALEWINDOWEXTEX.
void ScaleExt(GdiDevice& dev, const EmfRecord& r)
{
    // Both records hold the same four 32-bit fields in the same places, so one struct reads
    // either; the type alone says which extent is scaled.
    const auto& s = As<U_EMRSCALEVIEWPORTEXTEX>(r);
    GdiScaleExt(dev, r.type == U_EMR_SCALEVIEWPORTEXTEX, s.xNum, s.xDenom, s.yNum, s.yDenom);
}

// EXCLUDECLIPRECT and INTERSECTCLIPRECT.
void ClipRect(GdiDevice& dev, const EmfRecord& r)
{
    // The two records share one layout, a single rectangle after the header.
    const U_RECTL& rc = As<U_EMREXCLUDECLIPRECT>(r).rclClip;
    const QPointF a(rc.left, rc.top), b(rc.right, rc.bottom);
    if (r.type == U_EMR_EXCLUDECLIPRECT)
        GdiExcludeClipRect(dev, a, b);
    else
        GdiIntersectClipRect(dev, a, b);
}

// SETWORLDTRANSFORM and MODIFYWORLDTRANSFORM.
void WorldTransform(GdiDevice& dev, const EmfRecord& r)
{
    // SETWORLDTRANSFORM ends after the six matrix values. Only MODIFYWORLDTRANSFORM has iMode
    // behind them, so iMode is read in that branch alone.
    const U_XFORM& x = As<U_EMRMODIFYWORLDTRANSFORM>(r).xform;
    // QTransform takes its values in the same order as the record, as both multiply row vectors: x
    // becomes eM11 * x + eM21 * y + eDx.
    const QTransform t(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
    if (r.type == U_EMR_SETWORLDTRANSFORM)
        GdiSetWorldTransform(dev, t);
    else
        GdiModifyWorldTransform(dev, t, int(As<U_EMRMODIFYWORLDTRANSFORM>(r).iMode));
}

// The path becomes the outline of its stroke with the selected pen, at least one pixel wide.
void WidenPath(GdiDevice& dev)
{
    // The stroker takes width, caps, joins and dashes from the pen; a width of 0 or 0.4 is raised
    // to 1 below, as so thin a pen would leave an outline with next to no area.
    QPainterPathStroker stroker(GdiQtPen(dev));
    if (stroker.width() < 1)
        stroker.setWidth(1);
    // The stroke is built from the old path before it replaces it. A second WIDENPATH therefore
    // widens the outline, not the first path.
    dev.dc.path = stroker.createStroke(dev.dc.path);
}

// A copy with no region data ends clipping; anything else combines the region with the clip.
void ExtSelectClipRgn(GdiDevice& dev, const EmfRecord& r)
{
    // The byte count is at 8, the combine mode at 12 and the region data from 16.
    const std::uint32_t bytes = U32(r, 8), mode = U32(r, 12);
    // Both conditions are needed: with any other mode, missing data goes to the other branch and
    // takes part as an empty region.
    if (bytes == 0 && mode == U_RGN_COPY) {
        dev.dc.clipped = false;
        dev.dc.clip = QRegion();
    } else {
        // Clip regions are given in reference-device pixels, so they go through dev.base alone.
        // RegionRecord's regions are in logical units and go through the full logical-to-device
        // mapping.
        GdiCombineClip(dev, RegionData(r, 16, bytes, dev.base), int(mode));
    }
}

}   // namespace

void PlayEmfRecord(GdiDevice& dev, const EmfRecord& r)
{
    // A reference, not a copy, so the assignments below change the device's own context.
    GdiDc& dc = dev.dc;
    switch (r.type) {
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYLINETO:
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYLINETO16: Poly(dev, r); break;
    // The flag tells PolyPoints the size of a point: true for two 32-bit coordinates, false for
    // two 16-bit ones.
    case U_EMR_POLYPOLYLINE: GdiPolyPolyline(dev, PolyPoints(r, true)); break;
    case U_EMR_POLYPOLYLINE16: GdiPolyPolyline(dev, PolyPoints(r, false)); break;
    case U_EMR_POLYPOLYGON: GdiPolyPolygon(dev, PolyPoints(r, true)); break;
    case U_EMR_POLYPOLYGON16: GdiPolyPolygon(dev, PolyPoints(r, false)); break;
    case U_EMR_POLYDRAW: PolyDraw(dev, r, true); break;
    case U_EMR_POLYDRAW16: PolyDraw(dev, r, false); break;
    // Extents go through a call because their effect depends on the map mode: in text mode they
    // change nothing. The origins are simply stored.
    case U_EMR_SETWINDOWEXTEX:
        GdiSetWindowExt(dev, As<U_EMRSETWINDOWEXTEX>(r).szlExtent.cx, As<U_EMRSETWINDOWEXTEX>(r).szlExtent.cy);
        break;
    case U_EMR_SETWINDOWORGEX: dc.windowOrg = P(As<U_EMRSETWINDOWORGEX>(r).ptlOrigin); break;
    case U_EMR_SETVIEWPORTEXTEX:
        GdiSetViewportExt(dev, As<U_EMRSETVIEWPORTEXTEX>(r).szlExtent.cx, As<U_EMRSETVIEWPORTEXTEX>(r).szlExtent.cy);
        break;
    case U_EMR_SETVIEWPORTORGEX: dc.viewportOrg = P(As<U_EMRSETVIEWPORTORGEX>(r).ptlOrigin); break;
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX: ScaleExt(dev, r); break;
    case U_EMR_SETPIXELV:
        GdiSetPixel(dev, P(As<U_EMRSETPIXELV>(r).ptlPixel), GdiColour(As<U_EMRSETPIXELV>(r).crColor));
        break;
    case U_EMR_SETMAPMODE: GdiSetMapMode(dev, int(As<U_EMRSETMAPMODE>(r).iMode)); break;
    // Type and size fill the first 8 bytes of a record, so U32(r, 8) is its first own field.
    case U_EMR_SETBKMODE: dc.bkMode = int(U32(r, 8)); break;
    case U_EMR_SETPOLYFILLMODE: dc.polyFillMode = int(U32(r, 8)); break;
    case U_EMR_SETROP2: dc.rop2 = int(U32(r, 8)); break;
    case U_EMR_SETTEXTALIGN: dc.textAlign = U32(r, 8); break;
    case U_EMR_SETTEXTJUSTIFICATION:
        dc.breakExtra = static_cast<std::int32_t>(U32(r, 8));
        // The cast has to come before the max: 0xFFFFFFFF is then -1 and becomes 0, where an
        // unsigned comparison would keep it as a huge count.
        dc.breakCount = std::max(static_cast<std::int32_t>(U32(r, 12)), 0);
        break;
    case U_EMR_SETTEXTCOLOR: dc.textColour = GdiColour(As<U_EMRSETTEXTCOLOR>(r).crColor); break;
    // This record has the layout of SETTEXTCOLOR, one colour after the header, and is read through
    // its struct.
    case U_EMR_SETBKCOLOR: dc.bkColour = GdiColour(As<U_EMRSETTEXTCOLOR>(r).crColor); break;
    case U_EMR_OFFSETCLIPRGN: GdiOffsetClip(dev, P(As<U_EMROFFSETCLIPRGN>(r).ptlOffset)); break;
    case U_EMR_MOVETOEX: GdiMoveTo(dev, P(As<U_EMRMOVETOEX>(r).ptl)); break;
    case U_EMR_EXCLUDECLIPRECT:
    case U_EMR_INTERSECTCLIPRECT: ClipRect(dev, r); break;
    case U_EMR_SAVEDC: GdiSaveDc(dev); break;
    // A negative value counts back from the newest save, a positive one names a level; 0 or a
    // level that is not there changes nothing.
    case U_EMR_RESTOREDC: GdiRestoreDc(dev, As<U_EMRRESTOREDC>(r).iRelative); break;
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: WorldTransform(dev, r); break;
    case U_EMR_SELECTOBJECT: GdiSelectObject(dev, U32(r, 8)); break;
    case U_EMR_DELETEOBJECT: GdiDeleteObject(dev, U32(r, 8)); break;
    case U_EMR_CREATEPEN: CreatePen(dev, r); break;
    case U_EMR_EXTCREATEPEN: ExtCreatePen(dev, r); break;
    case U_EMR_CREATEBRUSHINDIRECT: CreateBrush(dev, r); break;
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT: CreatePattern(dev, r); break;
    case U_EMR_EXTCREATEFONTINDIRECTW: CreateFont(dev, r); break;
    // Only the handle is kept, filled with an object of no drawable kind. A FILLRGN that names it
    // finds no brush and paints nothing.
    case U_EMR_CREATEPALETTE: GdiStoreObject(dev, U32(r, 8), GdiObject{GdiObject::Other, {}, {}, {}, {}}); break;
    // The braces are required: without them the later case labels would jump past the
    // initialisation of s.
    case U_EMR_ANGLEARC: {
        const auto& s = As<U_EMRANGLEARC>(r);
        GdiAngleArc(dev, P(s.ptlCenter), s.nRadius, s.eStartAngle, s.eSweepAngle);
        break;
    }
    case U_EMR_ELLIPSE:
    case U_EMR_RECTANGLE: Box(dev, r); break;
    case U_EMR_ROUNDRECT: {
        const auto& s = As<U_EMRROUNDRECT>(r);
        GdiRoundRect(dev, QPointF(s.rclBox.left, s.rclBox.top), QPointF(s.rclBox.right, s.rclBox.bottom),
                     P(s.szlCorner));
        break;
    }
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE:
    case U_EMR_ARCTO: Arc(dev, r); break;
    case U_EMR_LINETO: GdiLineTo(dev, P(As<U_EMRLINETO>(r).ptl)); break;
    case U_EMR_SETARCDIRECTION: dc.clockwiseArcs = U32(r, 8) == U_AD_CLOCKWISE; break;
    case U_EMR_BEGINPATH: GdiBeginPath(dev); break;
    // The finished path stays in dc.path for the fill, stroke, widen and clip records that follow;
    // ABORTPATH also throws it away.
    case U_EMR_ENDPATH: dc.pathOpen = false; break;
    case U_EMR_ABORTPATH:
        dc.pathOpen = false;
        dc.path = QPainterPath();
        break;
    case U_EMR_CLOSEFIGURE: dc.path.closeSubpath(); break;
    // The first flag fills the path, the second strokes it.
    case U_EMR_FILLPATH: GdiFillPath(dev, true, false); break;
    case U_EMR_STROKEANDFILLPATH: GdiFillPath(dev, true, true); break;
    case U_EMR_STROKEPATH: GdiFillPath(dev, false, true); break;
    case U_EMR_WIDENPATH: WidenPath(dev); break;
    case U_EMR_SELECTCLIPPATH: GdiSelectClipPath(dev, int(U32(r, 8))); break;
    case U_EMR_EXTSELECTCLIPRGN: ExtSelectClipRgn(dev, r); break;
    case U_EMR_FILLRGN:
    case U_EMR_FRAMERGN:
    case U_EMR_PAINTRGN:
    case U_EMR_INVERTRGN: RegionRecord(dev, r); break;
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_MASKBLT:
    case U_EMR_ALPHABLEND:
    case U_EMR_TRANSPARENTBLT: Blit(dev, r); break;
    case U_EMR_PLGBLT: PlgBlit(dev, r); break;
    case U_EMR_STRETCHDIBITS: StretchDib(dev, r); break;
    case U_EMR_SETDIBITSTODEVICE: DibToDevice(dev, r); break;
    // Passing false makes the rectangle depend on the record's own options; the last argument says
    // whether a character takes one byte or two.
    case U_EMR_EXTTEXTOUTA: TextOut(dev, r, LayoutOf(r, kExtTextAt, false), false); break;
    case U_EMR_EXTTEXTOUTW: TextOut(dev, r, LayoutOf(r, kExtTextAt, false), true); break;
    case U_EMR_POLYTEXTOUTA: PolyTextOut(dev, r, false); break;
    case U_EMR_POLYTEXTOUTW: PolyTextOut(dev, r, true); break;
    case U_EMR_GRADIENTFILL: GradientFill(dev, r); break;
    default: break;   // comments (EMF+ included), palettes, colour management and the rest draw nothing
    }
}
