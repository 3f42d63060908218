// Rectangles, rounded rectangles, ellipses and arcs on a GdiDevice: drawn in
// device pixels from the mapped box, with the right and bottom edges left out
// as the platform does, or as mapped paths when the transform rotates.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gdi/gdidraw.h"
#include "gdi/gdidrawparts.h"

using namespace gdi;

namespace {

// The box of a rectangle-based shape on the device: the fill box and the pen's
// box, whose right and bottom edges are one pixel in.
struct Boxes {
    QRectF fill, line;
};

Boxes DeviceBoxes(const GdiDevice& dev, QPointF a, QPointF b)
{
    const QRect r = GdiDeviceRect(dev, a, b);
    const QRectF fill(r.x(), r.y(), r.width(), r.height());
    // A device box 10 wide at x 5 fills 5 to 15, but its pen line runs from 5 to 14. The floor of
    // 0 keeps an empty box from getting a negative size.
    const QRectF line(r.x(), r.y(), std::max(0, r.width() - 1), std::max(0, r.height() - 1));
    return {fill, line};
}

// Gives the angle in the form arcTo expects: each offset is divided by its own radius, as if the
// ellipse were a circle, and y is negated because device y grows downwards. In a 200 by 100 box, a
// point 100 right of and 50 below the centre gives -45 degrees, not the -26.6 seen on screen.
double ParametricAngle(const QRectF& box, QPointF p)
{
    const QPointF c = box.center();
    // The tiny minimum avoids dividing by zero for a flat box.
    const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / std::numbers::pi;
}

}   // namespace

void GdiRectangle(GdiDevice& dev, QPointF a, QPointF b)
{
    const QTransform t = GdiLogicalToDevice(dev);
    // A turned or sheared box no longer lies along the pixel axes, so its corners are mapped one
    // by one and a single path serves both fill and pen.
    if (t.isRotating()) {
        const QPointF pts[4] = {a, {b.x(), a.y()}, b, {a.x(), b.y()}};
        Emit(dev, PolyPath(t, pts, true), true, true);
        return;
    }
    const Boxes box = DeviceBoxes(dev, a, b);
    QPainterPath fill, line;
    fill.addRect(box.fill);
    line.addRect(box.line);
    Emit(dev, fill, true, true, &line);
}

void GdiRoundRect(GdiDevice& dev, QPointF a, QPointF b, QPointF corner)
{
    const Boxes box = DeviceBoxes(dev, a, b);
    // The corner is the full size of the rounding ellipse while Qt takes radii, hence the half: 20
    // device pixels give a radius of 10.
    const double rx = std::fabs(GdiDeviceLength(dev, corner.x(), 0)) / 2;
    const double ry = std::fabs(GdiDeviceLength(dev, 0, corner.y())) / 2;
    QPainterPath fill, line;
    fill.addRoundedRect(box.fill, rx, ry);
    line.addRoundedRect(box.line, rx, ry);
    Emit(dev, fill, true, true, &line);
}

void GdiEllipse(GdiDevice& dev, QPointF a, QPointF b)
{
    const QTransform t = GdiLogicalToDevice(dev);
    if (t.isRotating()) {
        QPainterPath logical;
        // Normalizing lets the two corners come in any order.
        logical.addEllipse(QRectF(a, b).normalized());
        Emit(dev, MapPath(t, logical), true, true);
        return;
    }
    const Boxes box = DeviceBoxes(dev, a, b);
    QPainterPath fill, line;
    fill.addEllipse(box.fill);
    line.addEllipse(box.line);
    Emit(dev, fill, true, true, &line);
}

void GdiArc(GdiDevice& dev, QPointF a, QPointF b, QPointF start, QPointF end, GdiArcKind kind)
{
    const QTransform t = GdiLogicalToDevice(dev);
    const QRectF box = DeviceBoxes(dev, a, b).line;
    const double a1 = ParametricAngle(box, Dev(t, start));
    const double a2 = ParametricAngle(box, Dev(t, end));
    // Counter-clockwise as seen in logical space; a mirroring transform turns it round.
    const bool counterClockwise = (t.determinant() < 0) != dev.dc.clockwiseArcs;
    // Adding 720 keeps the value given to fmod positive, as the angles differ by at most 360. From
    // 0 to 90 degrees the sweep is 90 counter-clockwise, or -(630 mod 360) = -270 clockwise.
    double sweep = counterClockwise ? std::fmod(a2 - a1 + 720, 360) : -std::fmod(a1 - a2 + 720, 360);
    // Start and end in the same direction mean the whole ellipse, not nothing.
    if (sweep == 0)
        sweep = counterClockwise ? 360 : -360;
    QPainterPath path;
    if (kind == GdiArcKind::Pie) {
        path.moveTo(box.center());
        // arcTo first draws a line from the centre to the start of the arc; closing the figure
        // adds the other side.
        path.arcTo(box, a1, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a1);
        if (kind == GdiArcKind::ArcTo) {
            // Here the first path only served to find the arc's starting point; the real one
            // begins at the current position and leads there by a line.
            QPainterPath lead;
            lead.moveTo(Dev(t, dev.dc.position));
            lead.lineTo(path.currentPosition());
            lead.arcTo(box, a1, sweep);
            path = lead;
        } else {
            path.arcTo(box, a1, sweep);
        }
        if (kind == GdiArcKind::Chord)
            path.closeSubpath();
    }
    if (kind == GdiArcKind::ArcTo) {
        // The path is in device pixels but the position is kept in logical units, so its end is
        // mapped back.
        dev.dc.position = t.inverted().map(path.currentPosition());
        EmitContinued(dev, path);
    } else {
        Emit(dev, path, kind != GdiArcKind::Arc, true);
    }
}

void GdiAngleArc(GdiDevice& dev, QPointF centre, double radius, double startDegrees, double sweepDegrees)
{
    // A NaN would pass through the clamp below unchanged. Returning here also leaves the current
    // position alone.
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees))
        return;
    sweepDegrees = std::clamp(sweepDegrees, -3600.0, 3600.0);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath logical;
    logical.moveTo(dev.dc.position);
    QPainterPath arc;
    arc.arcMoveTo(box, startDegrees);
    logical.lineTo(arc.currentPosition());
    logical.arcTo(box, startDegrees, sweepDegrees);
    // The path is still in logical units here, so its end can be stored without the inverse
    // mapping GdiArc needs.
    dev.dc.position = logical.currentPosition();
    EmitContinued(dev, MapPath(GdiLogicalToDevice(dev), logical));
}
