/*
 * Turns lines, curves, polygons and single pixels in logical coordinates into device-pixel paths
 * and paints them through QPainter. The shape calls build a path with PolyPath or BezierPath,
 * which round each point through Dev, and hand it to Emit, or to EmitContinued when the shape
 * starts at the current position. Both append to the open path if there is one; otherwise Emit
 * takes the pen and brush from the device context, estimates the cost and asks GdiBeginPaint for
 * permission. GdiBeginPaint resets the painter each time, so raster modes are applied after it and
 * do not leak into the next operation.
 */
#include "gdi/gdidraw.h"

#include <algorithm>
#include <cmath>

#include "gdi/gdicost.h"
#include "gdi/gdidrawparts.h"

namespace {

// Far-off points are pulled in to this many pixels from the origin, where the
// rasteriser is still exact.
constexpr double kCoordLimit = 1 << 22;

QPointF Clamped(QPointF p)
{
    // NaN or infinity from a degenerate transform becomes the origin, since std::clamp would let
    // NaN through.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return {0, 0};
    return {std::clamp(p.x(), -kCoordLimit, kCoordLimit), std::clamp(p.y(), -kCoordLimit, kCoordLimit)};
}

// Must run after GdiBeginPaint, which puts the composition mode back to source-over. Constant and
// inverted modes are done by changing the colours of the pen and brush; the modes that read the
// destination switch the painter's composition mode. A mode not listed paints as a plain copy.
void SetRop2(GdiDevice& dev, QPen* pen, QBrush* brush)
{
    QPainter& p = dev.painter;
    const auto recolour = [&](QRgb c) {
        if (pen)
            pen->setColor(QColor::fromRgb(c));
        // A null brush stays null, so that black or white mode does not start filling unfilled
        // shapes. Hatches and bitmaps become a solid colour.
        if (brush && brush->style() != Qt::NoBrush)
            *brush = QBrush(QColor::fromRgb(c));
    };
    switch (dev.dc.rop2) {
    case U_R2_BLACK: recolour(0xff000000); break;
    case U_R2_WHITE: recolour(0xffffffff); break;
    case U_R2_NOTCOPYPEN:
        // The complement also flips the alpha byte, so it is set back to opaque: 0xffff0000 gives
        // 0x0000ffff, then 0xff00ffff.
        if (pen)
            pen->setColor(QColor::fromRgb(~pen->color().rgb() | 0xff000000));
        if (brush && brush->style() == Qt::SolidPattern)
            *brush = QBrush(QColor::fromRgb(~brush->color().rgb() | 0xff000000));
        break;
    case U_R2_NOT:
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        dev.usedRasterOps = true;
        break;
    case U_R2_XORPEN:
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        dev.usedRasterOps = true;
        break;
    case U_R2_MASKPEN:
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        dev.usedRasterOps = true;
        break;
    case U_R2_MERGEPEN:
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        dev.usedRasterOps = true;
        break;
    default: break;
    }
}

// An 8x8 hatch in `colour` over the background colour, or over nothing when
// the background mode is transparent.
QBrush HatchBrush(const GdiDevice& dev, QRgb colour, int hatch)
{
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    // Zero is a fully transparent pixel, which lets the picture show between the hatch lines.
    tile.fill(dev.dc.bkMode == U_OPAQUE ? dev.dc.bkColour : 0u);
    for (int i = 0; i < 8; ++i) {
        const auto set = [&](int x, int y) { tile.setPixel(x, y, colour); };
        switch (hatch) {
        case U_HS_HORIZONTAL: set(i, 7); break;
        case U_HS_VERTICAL: set(7, i); break;
        case U_HS_FDIAGONAL: set(i, i); break;       // top left to bottom right
        case U_HS_BDIAGONAL: set(7 - i, i); break;   // bottom left to top right
        case U_HS_CROSS:
            set(i, 7);
            set(7, i);
            break;
        case U_HS_DIAGCROSS:
            set(i, i);
            set(7 - i, i);
            break;
        default: set(i, 7); break;
        }
    }
    return QBrush(tile);
}

}   // namespace

namespace gdi {

// A logical point on the device, rounded to whole pixels as the platform does.
QPointF Dev(const QTransform& t, QPointF p)
{
    const QPointF d = Clamped(t.map(p));
    return {std::round(d.x()), std::round(d.y())};
}

// Curve control points are elements too, so they are clamped as well. Unlike Dev, this keeps
// fractions of a pixel.
QPainterPath MapPath(const QTransform& t, const QPainterPath& logical)
{
    QPainterPath d = t.map(logical);
    for (int i = 0; i < d.elementCount(); ++i) {
        const QPointF p = Clamped(d.elementAt(i));
        d.setElementPositionAt(i, p.x(), p.y());
    }
    return d;
}

Qt::FillRule FillRule(const GdiDevice& dev)
{
    return dev.dc.polyFillMode == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

// Paints a device-space shape with the selected brush and pen, or adds it to the open path.
void Emit(GdiDevice& dev, QPainterPath shape, bool fill, bool stroke, const QPainterPath* outline)
{
    // The path stores device pixels, so a later change of transform does not move what is already
    // in it. Nothing is charged or painted here.
    if (dev.dc.pathOpen) {
        dev.dc.path.addPath(outline ? *outline : shape);
        return;
    }
    if (dev.dc.rop2 == U_R2_NOP)
        return;
    QPen pen = GdiQtPen(dev);
    QBrush brush = GdiQtBrush(dev, dev.dc.brush);
    // From here on the flags say what will really be painted, so a null brush or pen adds no cost.
    fill = fill && brush.style() != Qt::NoBrush;
    stroke = stroke && pen.style() != Qt::NoPen;
    if (!fill && !stroke)
        return;
    const QPainterPath& line = outline ? *outline : shape;
    // The margin covers the stroke's width and rounding. It also gives a horizontal or vertical
    // line, whose bounds have no height or width, an area that GdiBeginPaint does not reject as
    // empty.
    const double margin = pen.widthF() + 2;
    QRectF bounds = (fill ? shape.controlPointRect() : QRectF()) | (stroke ? line.controlPointRect() : QRectF());
    const QRectF view(GdiImageArea(dev));
    const double cost = (fill ? GdiFillCost(shape, view) : 0) + (stroke ? GdiStrokeCost(line, pen.widthF(), view) : 0);
    if (!GdiBeginPaint(dev, bounds.adjusted(-margin, -margin, margin, margin), cost))
        return;
    SetRop2(dev, &pen, &brush);
    if (fill) {
        shape.setFillRule(FillRule(dev));
        dev.painter.fillPath(shape, brush);
    }
    if (stroke)
        dev.painter.strokePath(line, pen);
}

// Continues the current figure: a line from the current position into `segments`.
void EmitContinued(GdiDevice& dev, const QPainterPath& segments)
{
    if (dev.dc.pathOpen) {
        QPainterPath& path = dev.dc.path;
        // Both points were rounded by Dev, so they can be compared directly. When they match,
        // connecting keeps one unbroken figure with a join at the corner; adding the path would
        // start a new subpath there.
        if (path.elementCount() > 0 && path.currentPosition() == segments.elementAt(0))
            path.connectPath(segments);
        else
            path.addPath(segments);
        return;
    }
    Emit(dev, segments, false, true);
}

QPainterPath PolyPath(const QTransform& t, std::span<const QPointF> points, bool close)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(Dev(t, points[0]));
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(Dev(t, points[i]));
    if (close)
        path.closeSubpath();
    return path;
}

}   // namespace gdi

using namespace gdi;

// The budget is charged before the visibility test, so drawing outside the image still uses it up.
// Null bounds skip that test.
bool GdiBeginPaint(GdiDevice& dev, QRectF deviceBounds, double cost)
{
    QPainter& p = dev.painter;
    if (!GdiCharge(dev, kGdiCost.operation + cost))
        return false;
    const QRectF visible = deviceBounds & QRectF(GdiImageArea(dev));
    if (visible.isEmpty() && !deviceBounds.isNull())
        return false;
    // The transform comes before the clip because QPainter reads a clip region in its current
    // coordinates. With the origin at (100, 50), device pixel (120, 60) lands on image pixel (20,
    // 10).
    p.setTransform(GdiImageTransform(dev));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform, false);
    if (dev.dc.clipped)
        p.setClipRegion(dev.dc.clip);
    else
        p.setClipping(false);
    return true;
}

QPen GdiQtPen(const GdiDevice& dev)
{
    const GdiPen& gp = dev.dc.pen;
    const int style = gp.style & U_PS_STYLE_MASK;
    if (style == U_PS_NULL)
        return QPen(Qt::NoPen);
    double width = 1;
    // The width is measured along the logical x axis and applied in both directions, so unequal
    // scaling does not give an uneven stroke.
    if (!gp.cosmetic && gp.width > 0)
        width = std::max(1.0, std::round(GdiDeviceLength(dev, gp.width, 0)));
    // Bounds the work of stroking: an 800 by 600 picture allows at most 3216 pixels.
    width = std::min({width, 4.0 * std::max(dev.picture.width(), dev.picture.height()) + 16, kCoordLimit});
    QPen pen(QColor::fromRgb(gp.colour));
    // A geometric pen paints its stroke with its brush: a hatch or a bitmap.
    if (!gp.cosmetic && !gp.pattern.isNull())
        pen.setBrush(QBrush(gp.pattern));
    else if (!gp.cosmetic && gp.hatch >= 0)
        pen.setBrush(HatchBrush(dev, gp.colour, gp.hatch));
    pen.setWidthF(width <= 1 ? 0 : width);   // width 0: Qt's one-pixel cosmetic line
    pen.setCapStyle(width <= 1 ? Qt::FlatCap : gp.cap);
    pen.setJoinStyle(gp.join);
    QList<qreal> dashes;
    switch (style) {
    case U_PS_DASH: dashes = {18, 6}; break;
    case U_PS_DOT: dashes = {3, 3}; break;
    case U_PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
    case U_PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
    case U_PS_ALTERNATE: dashes = {1, 1}; break;
    default: break;
    }
    if (!dashes.isEmpty()) {
        // Qt counts dashes in pen widths, so pixel lengths are divided by the width: at width 3,
        // {18, 6} becomes {6, 2}. The floor of 0.5 keeps dashes of very wide pens from vanishing.
        if (width > 1)
            for (qreal& d : dashes)
                d = std::max<qreal>(d / width, 0.5);
        pen.setDashPattern(dashes);
    }
    return pen;
}

QBrush GdiQtBrush(const GdiDevice& dev, const GdiBrush& brush)
{
    switch (brush.style) {
    case GdiBrush::Null: return QBrush(Qt::NoBrush);
    case GdiBrush::Solid: return QBrush(QColor::fromRgb(brush.colour));
    case GdiBrush::Pattern:
        if (brush.pattern.isNull())
            return QBrush(QColor::fromRgb(brush.colour));
        return QBrush(brush.pattern);
    case GdiBrush::Hatched: break;
    }
    return HatchBrush(dev, brush.colour, brush.hatch);
}

// An open path is not touched; the next continued line notices the new position and starts its own
// subpath.
void GdiMoveTo(GdiDevice& dev, QPointF p)
{
    dev.dc.position = p;
}

void GdiLineTo(GdiDevice& dev, QPointF p)
{
    const QPointF from = dev.dc.position;
    // The position moves on even if the line is then not painted.
    dev.dc.position = p;
    const QPointF pts[2] = {from, p};
    EmitContinued(dev, PolyPath(GdiLogicalToDevice(dev), pts, false));
}

void GdiPolyline(GdiDevice& dev, std::span<const QPointF> points)
{
    if (points.size() >= 2)
        Emit(dev, PolyPath(GdiLogicalToDevice(dev), points, false), false, true);
}

void GdiPolylineTo(GdiDevice& dev, std::span<const QPointF> points)
{
    if (points.empty())
        return;
    std::vector<QPointF> all;
    all.reserve(points.size() + 1);
    all.push_back(dev.dc.position);
    all.insert(all.end(), points.begin(), points.end());
    dev.dc.position = points.back();
    EmitContinued(dev, PolyPath(GdiLogicalToDevice(dev), all, false));
}

namespace {

QPainterPath BezierPath(const QTransform& t, QPointF start, std::span<const QPointF> controls)
{
    QPainterPath path;
    path.moveTo(Dev(t, start));
    // Takes whole groups of three controls and ignores one or two left over.
    for (std::size_t i = 0; i + 2 < controls.size(); i += 3)
        path.cubicTo(Dev(t, controls[i]), Dev(t, controls[i + 1]), Dev(t, controls[i + 2]));
    return path;
}

}   // namespace

void GdiPolyBezier(GdiDevice& dev, std::span<const QPointF> points)
{
    if (points.size() >= 4)
        Emit(dev, BezierPath(GdiLogicalToDevice(dev), points[0], points.subspan(1)), false, true);
}

void GdiPolyBezierTo(GdiDevice& dev, std::span<const QPointF> points)
{
    if (points.size() < 3)
        return;
    const QPainterPath path = BezierPath(GdiLogicalToDevice(dev), dev.dc.position, points);
    // The end of the last whole curve, matching BezierPath: 7 points give 7 / 3 * 3 - 1 = 5, the
    // sixth point.
    dev.dc.position = points[points.size() / 3 * 3 - 1];
    EmitContinued(dev, path);
}

// All polygons share one path, so the fill rule works across them: in alternate mode a polygon
// inside another leaves a hole.
void GdiPolyPolygon(GdiDevice& dev, const std::vector<std::vector<QPointF>>& polygons)
{
    const QTransform t = GdiLogicalToDevice(dev);
    QPainterPath path;
    for (const auto& polygon : polygons)
        if (polygon.size() >= 2)
            path.addPath(PolyPath(t, polygon, true));
    if (!path.isEmpty())
        Emit(dev, path, true, true);
}

void GdiPolyPolyline(GdiDevice& dev, const std::vector<std::vector<QPointF>>& lines)
{
    const QTransform t = GdiLogicalToDevice(dev);
    QPainterPath path;
    for (const auto& line : lines)
        if (line.size() >= 2)
            path.addPath(PolyPath(t, line, false));
    if (!path.isEmpty())
        Emit(dev, path, false, true);
}

// Goes straight to the painter, whatever the open path, pen or raster mode. A pixel outside the
// image or the clip region returns before any charge.
void GdiSetPixel(GdiDevice& dev, QPointF p, QRgb colour)
{
    const QPointF d = Dev(GdiLogicalToDevice(dev), p);
    const QPoint q(int(d.x()), int(d.y()));
    if (!GdiImageArea(dev).contains(q) || (dev.dc.clipped && !dev.dc.clip.contains(q)))
        return;
    if (GdiBeginPaint(dev, QRectF(q, QSizeF(1, 1)), kGdiCost.fillPixel))
        dev.painter.fillRect(QRect(q, QSize(1, 1)), QColor::fromRgb(colour));
}
