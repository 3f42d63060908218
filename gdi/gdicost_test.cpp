// The cost rule: each shape is charged for what it paints on the view, not
// for its bounding box, and never less than the pixels it can cover.
#include "gdi/gdicost.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

namespace {

const QRectF kView(0, 0, 1000, 329);

// Needs at least one point, since the first is read before the loop. Closing adds a line back to
// the start as an element of its own, so four corners make five elements and a fill of them is
// charged 5 * p.
QPainterPath Poly(std::initializer_list<QPointF> points, bool close = false)
{
    QPainterPath path(*points.begin());
    for (auto p = points.begin() + 1; p != points.end(); ++p)
        path.lineTo(*p);
    if (close)
        path.closeSubpath();
    return path;
}

QPainterPath Ellipse(QRectF box)
{
    // An ellipse is one move and four curves of three elements, which is where the 13 * p of its
    // case comes from.
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

// Four corners in order round the box, the first not repeated; GdiTextCost needs four to work out
// an area.
QPolygonF Box(double x, double y, double w, double h)
{
    return QPolygonF({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

}   // namespace

TEST(GdiCost, ShapesCostWhatTheyPaintOnTheView)
{
    const double diagonal = std::hypot(1000.0, 329.0);   // 1052.7 pixels
    const double f = kGdiCost.fillPixel, t = kGdiCost.textPixel, p = kGdiCost.point;
    const double g = kGdiCost.segment;
    // What each pixel of a line's length costs with a pen 1 and 5 pixels wide.
    const double thin = kGdiCost.strokePixel + f, wide = kGdiCost.strokePixel + 5 * f;
    // A range rather than one value, because the estimate may exceed what is painted but must not
    // fall below it.
    static const struct {
        const char* name;
        std::function<double()> cost;
        double atLeast, atMost;   // nanoseconds
    } cases[] = {
        {"a thin line across the picture: its length, not its box",
         [] {
             // A pen of width 0 is charged as 1 pixel wide. The + 1 leaves room for the single
             // width-square of fill, 0.07, charged for the caps.
             return GdiStrokeCost(Poly({{0, 0}, {1000, 329}}), 0, kView);
         },
         thin * diagonal, thin * diagonal + 2 * p + g + 1},
        {"the same line 5 pixels wide: the steps along it and five times the fill",
         [] {
             // The 25 * f is that width-square for this pen: 5 * 5 pixels of fill.
             return GdiStrokeCost(Poly({{0, 0}, {1000, 329}}), 5, kView);
         },
         wide * diagonal, wide * diagonal + 2 * p + g + 25 * f},
        {"half of it outside the view costs half",
         [] {
             // The view is grown by half the pen plus one, 1.5 pixels here, so the line counts
             // from 500 to 1001.5: 501.5 pixels, between the two bounds.
             return GdiStrokeCost(Poly({{500, 0}, {1500, 0}}), 0, kView);
         },
         thin * 500, thin * 502 + 2 * p + g + 1},
        {"a line far off the view costs only its points and its segment",
         [] {
             return GdiStrokeCost(Poly({{-9000, -9000}, {-5000, 9000}}), 0, kView);
         },
         2 * p + g, 2 * p + g},
        {"a polyline of ten thousand points off the view still pays for each point and segment",
         [] {
             // x stays between -5000 and -4999, so no segment reaches the view, yet 10001 elements
             // and 10000 segments are paid for.
             QPainterPath path;
             path.moveTo(-5000, 0);
             for (int i = 0; i < 10000; ++i)
                 path.lineTo(-5000 + i % 2, i + 1);
             return GdiStrokeCost(path, 0, kView);
         },
         10001 * p + 10000 * g, 10001 * p + 10000 * g},
        {"a fill of the whole view: its area",
         [] {
             return GdiFillCost(Poly({{0, 0}, {1000, 0}, {1000, 329}, {0, 329}}, true), kView);
         },
         f * 329000, f * 331400 + 5 * p},
        {"a fill far beyond the view: the view's area",
         [] {
             // The fan's triangles add up to 4e12 pixels; the box clipped to the view, 329000, is
             // the smaller and decides.
             return GdiFillCost(Poly({{-1e6, -1e6}, {1e6, -1e6}, {1e6, 1e6}, {-1e6, 1e6}}, true), kView);
         },
         f * 329000, f * 331400 + 5 * p},
        {"a thin sliver across the picture: its area, not its box",
         [] {
             // The triangle is 1000 * (335 - 329) / 2 = 3000 pixels, against a clipped box of
             // 329000.
             return GdiFillCost(Poly({{0, 0}, {1000, 329}, {1000, 335}}, true), kView);
         },
         f * 3000, f * 3000 + 4 * p},
        {"a figure eight whose signed area is zero still pays for both halves",
         [] {
             // The fan from the first corner gives two triangles of 164500 with opposite signs.
             // Summed as absolute values they make 329000, above the 164500 really filled; summed
             // with signs they would cancel to nothing.
             return GdiFillCost(Poly({{0, 0}, {1000, 329}, {1000, 0}, {0, 329}}, true), kView);
         },
         f * 164500, f * 331400 + 5 * p},
        {"an ellipse pays at least its area",
         [] {
             return GdiFillCost(Ellipse({0, 0, 1000, 329}), kView);
         },
         f * std::numbers::pi * 500 * 164.5, f * 331400 + 13 * p},
        {"text: its glyph boxes", [] { return GdiTextCost(24, Box(10, 10, 200, 19), kView); },
         24 * kGdiCost.glyph + t * 3800, 24 * kGdiCost.glyph + t * 3800},
        {"text turned along the diagonal: its boxes, not their bounding box",
         [] {
             // Turned, the box still holds 19000 pixels, while its bounding box covers about
             // 311000 of the view.
             QTransform turn;
             turn.rotate(18);
             return GdiTextCost(100, turn.map(Box(0, 0, 1000, 19)), kView);
         },
         100 * kGdiCost.glyph + t * 10000, 100 * kGdiCost.glyph + t * 19000},
        {"text off the view pays for its glyphs only", [] { return GdiTextCost(24, Box(-900, 10, 200, 19), kView); },
         24 * kGdiCost.glyph, 24 * kGdiCost.glyph},
    };
    for (const auto& c : cases) {
        const double got = c.cost();
        EXPECT_GE(got, c.atLeast) << c.name;
        EXPECT_LE(got, c.atMost) << c.name;
    }
}

// The budget is tested before a charge is taken, not after, so the balance may end below zero.
TEST(GdiCost, ChargingStopsOnceTheBudgetIsSpent)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    GdiDevice dev(image, painter);
    dev.drawBudget = 100;
    EXPECT_TRUE(GdiCharge(dev, 60));
    EXPECT_TRUE(GdiCharge(dev, 60));   // the charge that crosses the line is still drawn ...
    EXPECT_EQ(dev.drawBudget, -20);
    EXPECT_FALSE(GdiCharge(dev, 1));   // ... and nothing after it
    EXPECT_EQ(dev.drawBudget, -20);
    dev.drawBudget = 100;
    // The charge becomes 1e15, far more than a whole drawing's budget, so the balance falls below
    // minus that budget.
    EXPECT_TRUE(GdiCharge(dev, std::nan("")));   // a cost that is not a number is the largest there is
    EXPECT_LT(dev.drawBudget, -kGdiDrawBudget);
}
