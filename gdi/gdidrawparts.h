// gdi/gdidrawparts.h — what the drawing files share (gdidraw, gdishapes,
// gdipaths): logical points and paths mapped to device pixels, and the one
// place where a shape is painted or added to the open path. Only those files
// include this.
#pragma once

#include <span>

#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include "gdi/gdidevice.h"

namespace gdi {

// A logical point on the device, rounded to whole pixels as the platform does.
QPointF Dev(const QTransform& t, QPointF p);
QPainterPath MapPath(const QTransform& t, const QPainterPath& logical);
Qt::FillRule FillRule(const GdiDevice& dev);

// Paints a device-space shape with the selected brush and pen, or adds it to
// the open path; `outline`, when given, is what the pen strokes and the path gets.
void Emit(GdiDevice& dev, QPainterPath shape, bool fill, bool stroke, const QPainterPath* outline = nullptr);
// Continues the current figure: a line from the current position into `segments`.
void EmitContinued(GdiDevice& dev, const QPainterPath& segments);
QPainterPath PolyPath(const QTransform& t, std::span<const QPointF> points, bool close);

}   // namespace gdi
