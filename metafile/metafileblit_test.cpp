// Bitmaps in blit records decoded only as far as the blit shows them: which
// part of the bitmap is decoded at which size, and a bitmap that declares far
// more pixels than its record holds.
#include <sys/resource.h>

#include <memory>

#include <gtest/gtest.h>

#include "gdi/gdibitmap.h"
#include "metafile/metafile.h"
#include "metafile/metafilebitmapfiles.h"
#include "metafile/metafiletestfiles.h"

TEST(MetafileBlit, TheDecodedPartFollowsWhatIsShown)
{
    constexpr std::int64_t kFloor = 100;
    const QSize huge(30000, 30000);
    static const struct {
        const char* name;
        QSize dib;
        QRectF source;
        QRect dest, visible;
        bool turnedX;
        PictureView want;
        QRectF wantSource;
    } cases[] = {
        {"whole bitmap stretched on the image",
         {3, 2},
         {0, 0, 3, 2},
         {10, 10, 40, 30},
         {10, 10, 40, 30},
         false,
         {{3, 2}, {0, 0, 3, 2}},
         {0, 0, 3, 2}},
        {"source reaching outside the bitmap",
         {4, 4},
         {-2, 1, 4, 2},
         {0, 0, 8, 8},
         {0, 0, 8, 8},
         false,
         {{4, 4}, {0, 1, 2, 2}},
         {-2, 0, 4, 2}},
        {"small source partly shown, below the floor",
         {40, 2},
         {0, 0, 40, 2},
         {0, 0, 40, 2},
         {30, 0, 10, 2},
         false,
         {{40, 2}, {0, 0, 40, 2}},
         {0, 0, 40, 2}},
        {"huge bitmap into a small box",
         huge,
         {0, 0, 30000, 30000},
         {0, 0, 100, 100},
         {0, 0, 100, 100},
         false,
         {{102, 102}, {0, 0, 102, 102}},
         {0, 0, 102, 102}},
        {"huge bitmap pixel for pixel, top-left cut shown",
         huge,
         {0, 0, 30000, 30000},
         {0, 0, 30000, 30000},
         {0, 0, 1000, 329},
         false,
         {huge, {0, 0, 1001, 330}},
         {0, 0, 30000, 30000}},
        {"huge bitmap mirrored: the left of the box shows the bitmap's right",
         {30000, 10},
         {0, 0, 30000, 10},
         {0, 0, 30000, 10},
         {0, 0, 100, 10},
         true,
         {{30000, 10}, {29899, 0, 101, 10}},
         {-29899, 0, 30000, 10}},
    };
    for (const auto& c : cases) {
        const GdiDibPart got = GdiDibPartFor(c.dib, c.source, c.dest, c.visible, c.turnedX, false, kFloor);
        EXPECT_EQ(got.view.scaled, c.want.scaled) << c.name;
        EXPECT_EQ(got.view.region, c.want.region) << c.name;
        EXPECT_EQ(got.sourceRect, c.wantSource) << c.name;
    }
}

TEST(MetafileBlit, AHugeDeclaredBitmapCostsWhatIsShown)
{
    // STRETCHDIBITS of a 30000 x 30000 RLE8 bitmap whose record holds only
    // its end code: every pixel is black.
    Bytes r;
    Put32(r, U_EMR_STRETCHDIBITS);
    Put32(r, 0);
    for (int v : {0, 0, 0, 0, 10, 10, 0, 0, 30000, 30000})
        Put32(r, v);
    r.resize(80, 0);
    Set32(r, 68, 0xCC0020);   // SRCCOPY
    Set32(r, 72, 60);
    Set32(r, 76, 60);
    Bytes info, bits{0, 1};
    Put32(info, 40);
    Put32(info, 30000);
    Put32(info, 30000);
    Put16(info, 1);
    Put16(info, 8);
    for (int v : {1, 2, 0, 0, 1, 0, 0})
        Put32(info, v);   // RLE8, two bytes, one colour: black
    AddDib(r, 48, {info, bits});
    Set32(r, 4, std::int64_t(r.size()));
    const std::unique_ptr<PictureSource> source = OpenMetafile(Emf().Raw(r).Done());
    for (const PictureView& view : {PictureView::Whole({96, 96}), PictureView{{96, 96}, {20, 20, 30, 30}}}) {
        const QImage image = source->Render(view);
        EXPECT_EQ(At(image, 40 - view.region.x(), 40 - view.region.y()), 0xff000000u);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss, 256 * 1024);   // kilobytes
}
