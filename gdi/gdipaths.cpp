// Paths and regions on a GdiDevice: the open path that shapes go into, its
// filling, stroking and use as a clip, and regions in device pixels.
#include <algorithm>

#include "gdi/gdicost.h"
#include "gdi/gdidraw.h"
#include "gdi/gdidrawparts.h"

using namespace gdi;

// Starting a path throws away one still being built. GdiFillPath and GdiSelectClipPath both take
// the path out and leave the context with pathOpen off and an empty path, so each path is used
// once.
void GdiBeginPath(GdiDevice& dev)
{
    dev.dc.pathOpen = true;
    dev.dc.path = QPainterPath();
}

void GdiCloseFigure(GdiDevice& dev)
{
    if (dev.dc.pathOpen)
        dev.dc.path.closeSubpath();
}

void GdiFillPath(GdiDevice& dev, bool fill, bool stroke)
{
    QPainterPath path = dev.dc.path;
    // The state is cleared before Emit runs, so Emit sees no open path.
    dev.dc.pathOpen = false;
    dev.dc.path = QPainterPath();
    // Only the last figure is closed here, and with stroke also set its closing edge is drawn too.
    // Without fill it stays open.
    if (fill)
        path.closeSubpath();
    Emit(dev, path, fill, stroke);
}

void GdiSelectClipPath(GdiDevice& dev, int mode)
{
    QPainterPath path = dev.dc.path;
    dev.dc.pathOpen = false;
    dev.dc.path = QPainterPath();
    path.setFillRule(FillRule(dev));
    GdiCombineClip(dev, QRegion(path.toFillPolygon().toPolygon(), path.fillRule()), mode);
}

namespace {

// Filling a region paints each of its rectangles that shows.
double RegionCost(const GdiDevice& dev, const QRegion& region)
{
    const QRectF view(GdiImageArea(dev));
    double area = 0;
    // The rectangles of a QRegion never overlap, so no pixel is charged twice.
    for (const QRect& r : region)
        area += GdiVisibleArea(QRectF(r), view);
    return kGdiCost.point * double(region.rectCount()) + kGdiCost.fillPixel * area;
}

}   // namespace

void GdiFillRegion(GdiDevice& dev, const QRegion& region, const GdiBrush& brush)
{
    const QBrush qb = GdiQtBrush(dev, brush);
    if (qb.style() == Qt::NoBrush || !GdiBeginPaint(dev, region.boundingRect(), RegionCost(dev, region)))
        return;
    for (const QRect& r : region)
        dev.painter.fillRect(r, qb);
}

void GdiFrameRegion(GdiDevice& dev, const QRegion& region, const GdiBrush& brush, int width, int height)
{
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    // A pixel is inner when its neighbours width to the left and right and height above and below
    // all lie in the region. With columns 0 to 9 and width 2, the shifts leave 2 to 7, so the
    // frame takes 0, 1, 8 and 9. A region too thin for this has no inner part and is filled whole.
    const QRegion inner = region.translated(width, 0) & region.translated(-width, 0) & region.translated(0, height) &
                          region.translated(0, -height);
    GdiFillRegion(dev, region - inner, brush);
}

void GdiInvertRegion(GdiDevice& dev, const QRegion& region)
{
    if (!GdiBeginPaint(dev, region.boundingRect(), RegionCost(dev, region)))
        return;
    dev.painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    dev.usedRasterOps = true;
    // The mode ignores the colour, so black is only a filler.
    for (const QRect& r : region)
        dev.painter.fillRect(r, Qt::black);
}
