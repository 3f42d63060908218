// fuzz/shownviews.h — the views the program draws of a picture, for the fuzz
// targets: the top-left cut that Image1 shows and the whole picture fitted
// into the preview box. A render of another size than asked is a finding.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "picture/picturesource.h"

// The whole picture fitted into 200 x 200, keeping its proportions, at least 1 x 1.
inline QSize PreviewSize(QSize n)
{
    if (n.width() >= n.height())
        return QSize(std::min(n.width(), 200),
                     std::max<int>(1, int(std::int64_t{n.height()} * std::min(n.width(), 200) / n.width())));
    return QSize(std::max<int>(1, int(std::int64_t{n.width()} * std::min(n.height(), 200) / n.height())),
                 std::min(n.height(), 200));
}

// Renders both views of a picture of `size` with `render(view)`.
template <class Render> void RenderShownViews(QSize size, Render render)
{
    if (size.isEmpty())
        return;
    for (const PictureView& view :
         {PictureView::TopLeft(size, kPictureAreaSize), PictureView::Whole(PreviewSize(size))})
        if (render(view).size() != view.region.size())
            std::abort();
}

inline void RenderShownViews(const PictureSource& picture)
{
    RenderShownViews(picture.Size(), [&picture](const PictureView& view) { return picture.Render(view); });
}
