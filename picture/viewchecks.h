// picture/viewchecks.h — for the view tests: what a view of a picture must
// show, taken from the picture decoded whole, and a few views of every sort.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

#include "picture/picturesource.h"

// Test programs include this once each, so its helpers are local to them.
namespace viewtest {
namespace {

// The views a picture is drawn in: cuts at its natural size, and the whole
// picture drawn smaller, larger and squeezed, whole or in part.
std::vector<PictureView> ViewsOf(QSize n)
{
    const int w = n.width(), h = n.height();
    return {
        PictureView::TopLeft(n, kPictureAreaSize),
        PictureView::TopLeft(n, QSize((w + 1) / 2, (h + 2) / 3)),
        {n, QRect(w / 3, h / 4, w - w / 3, h / 2 + 1)},
        PictureView::Whole(QSize((w + 2) / 3, (h + 1) / 2)),
        PictureView::Whole(QSize(1, 1)),
        PictureView::Whole(QSize(2 * w + 3, 3 * h + 1)),
        {QSize(3 * w, (h + 3) / 4), QRect(w / 2, 0, 2 * w, (h + 3) / 4)},
    };
}

std::string Describe(const PictureView& v)
{
    return std::to_string(v.scaled.width()) + "x" + std::to_string(v.scaled.height()) + " at (" +
           std::to_string(v.region.x()) + "," + std::to_string(v.region.y()) + ") " + std::to_string(v.region.width()) +
           "x" + std::to_string(v.region.height());
}

// Every pixel of `got` is the pixel of `full` under its centre; at the
// natural size `got` is the cut of `full`.
void ExpectViewOf(const QImage& full, const PictureView& view, const QImage& got, const std::string& what)
{
    const std::string where = what + ", view " + Describe(view);
    ASSERT_EQ(got.size(), view.region.size()) << where;
    ASSERT_EQ(got.format(), full.format()) << where;
    const auto rows = ViewSamples(full.height(), view.scaled.height(), view.region.y(), view.region.height());
    const auto cols = ViewSamples(full.width(), view.scaled.width(), view.region.x(), view.region.width());
    int wrong = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != full.pixel(cols[std::size_t(x)], rows[std::size_t(y)]) && ++wrong <= 3)
                ADD_FAILURE() << where << ": pixel (" << x << ", " << y << ") is " << std::hex << got.pixel(x, y)
                              << ", want " << full.pixel(cols[std::size_t(x)], rows[std::size_t(y)]);
    if (view.scaled == full.size()) {
        EXPECT_EQ(got, full.copy(view.region)) << where;
    }
}

}   // namespace
}   // namespace viewtest
