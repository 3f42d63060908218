// gdi/gdicost.h — what drawing on a GdiDevice costs, and the budget that
// bounds it, so that no metafile can keep the program busy for long however
// many records it holds, while a busy drawing that takes little still draws
// whole.
//
// Costs are estimates of the time an operation takes, in nanoseconds of a
// two-core x86-64 machine (bench/drawbudget_bench.cpp measures how long the
// largest drawing of each kind takes). Each operation is charged for what it
// paints on the view, not for its bounding box: a line its length times its
// pen width, plus a step cost for each pixel of its length that even a
// one-pixel line pays; a fill its area; a text run its glyph boxes; a blit
// the bitmap pixels it decodes and the pixels it writes. What lies outside the
// view costs only the fixed part, paid for each record, operation, point and
// glyph and each segment of a line, since those are handled whether or not
// they show.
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
    double operation;       // each operation painted: pen, brush and painter set up
    double point;           // each point of a line or shape, mapped and handed to the rasteriser
    double segment;         // each straight piece of a line, set up for stroking whether or not it shows
    double glyph;           // each character of a text run, laid out and placed
    double strokePixel;     // each pixel along a line, whatever its width
    double fillPixel;       // each pixel of a filled area, and of a line's length times its width
    double textPixel;       // each pixel of a glyph box
    double sourcePixel;     // each bitmap pixel decoded, converted or masked for a blit
    double blitPixel;       // each pixel a blit writes
    double gradientPixel;   // each pixel a gradient shades
};
inline constexpr GdiCostWeights kGdiCost{
    .record = 60,
    .operation = 1250,
    .point = 50,
    .segment = 220,
    .glyph = 280,
    .strokePixel = 11.4,
    .fillPixel = 0.07,
    .textPixel = 1.4,
    .sourcePixel = 14,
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
// by its control polygon, which is longer), each pixel of it a step and the
// width's worth of fill; a width-square of fill for each visible segment's
// caps and joins; and the points and segments.
double GdiStrokeCost(const QPainterPath& path, double penWidth, const QRectF& view);
// Cost of filling `path`: the visible area it can cover plus the points.
double GdiFillCost(const QPainterPath& path, const QRectF& view);
// Cost of a text run of `glyphs` characters whose glyph boxes together make
// the quadrilateral `box` on the device (its first four corners).
double GdiTextCost(qsizetype glyphs, const QPolygonF& box, const QRectF& view);

// Takes `cost` from the device's budget (GdiBeginPaint adds the operation's own). False, and nothing taken, when the
// budget is spent already: the caller draws nothing, and the players stop.
bool GdiCharge(GdiDevice& dev, double cost);
