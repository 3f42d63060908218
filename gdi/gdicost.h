// gdi/gdicost.h — what drawing on a GdiDevice costs, and the budget that
// bounds it, so that no metafile can keep the program busy for long however
// many records it holds, while a busy drawing that takes little still draws
// whole.
//
// Costs are estimates of the time an operation takes, in nanoseconds of a
// two-core x86-64 machine (bench/drawbudget_bench.cpp measures the weights
// below). Each operation is charged for what it paints on the view, not for
// its bounding box: a line its length times its pen width, a fill its area, a
// text run its glyph boxes, a blit the pixels it reads and writes. What lies
// outside the view costs only the fixed part, paid for each point, glyph or
// record, since those are handled whether or not they show.
#pragma once

#include <cstdint>

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include "gdi/gdidevice.h"

// The budget of one drawing of a view: about two seconds.
inline constexpr std::int64_t kGdiDrawBudget = 2'000'000'000;

// The weights, in nanoseconds.
struct GdiCostWeights {
    double record;          // each record read, whether or not it draws
    double point;           // each point of a line or shape, mapped and handed to the rasteriser
    double glyph;           // each character of a text run, laid out and placed
    double strokePixel;     // each pixel of a line's length times its width
    double fillPixel;       // each pixel of a filled area
    double textPixel;       // each pixel of a glyph box
    double blitPixel;       // each pixel a blit reads or writes
    double gradientPixel;   // each pixel a gradient shades
};
inline constexpr GdiCostWeights kGdiCost{
    .record = 150,
    .point = 40,
    .glyph = 300,
    .strokePixel = 4,
    .fillPixel = 0.4,
    .textPixel = 2,
    .blitPixel = 2,
    .gradientPixel = 4,
};

// Pixels of `view` that filling `path` can cover: the smaller of its bounding
// box on the view and the area of the triangles its outline spans.
double GdiVisibleFillArea(const QPainterPath& path, const QRectF& view);
// Pixels of the rectangle `r` on `view`.
double GdiVisibleArea(const QRectF& r, const QRectF& view);

// Cost of stroking `path` with a pen `penWidth` pixels wide (below 1: one
// pixel): the length of its segments on `view` grown by half the pen (a curve
// by its control polygon, which is longer) times the width, a width-square
// for each visible segment's caps and joins, and the points.
double GdiStrokeCost(const QPainterPath& path, double penWidth, const QRectF& view);
// Cost of filling `path`: the visible area it can cover plus the points.
double GdiFillCost(const QPainterPath& path, const QRectF& view);
// Cost of a text run of `glyphs` characters whose glyph boxes together make
// the quadrilateral `box` on the device.
double GdiTextCost(qsizetype glyphs, const QPolygonF& box, const QRectF& view);

// Takes `cost` from the device's budget. False, and nothing taken, when the
// budget is spent already: the caller draws nothing, and the players stop.
bool GdiCharge(GdiDevice& dev, double cost);
