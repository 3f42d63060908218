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

// Checks that a blit decodes just the part of a bitmap it needs, first as arithmetic and then
// through real records. The first test feeds sizes and rectangles to GdiDibPartFor and compares
// the planned view and the source rectangle within it. The second renders hand-built records
// declaring up to 30000 x 30000 pixels, then reads the peak memory of the process. Its records
// come from HugeBitmapRecord, which writes the fixed fields first, then attaches the bitmap, and
// sets the record size last.
TEST(MetafileBlit, TheDecodedPartFollowsWhatIsShown)
{
    // A source this small is kept whole even when partly hidden: 40 x 2 is 80 pixels, so showing
    // 10 columns still decodes all 40.
    constexpr std::int64_t kFloor = 100;
    const QSize huge(30000, 30000);
    static const struct {
        const char* name;
        QSize dib;
        QRectF source;
        QRect dest, visible;
        bool turnedX;
        // The size the whole bitmap is decoded at, and the region wanted of it. Mirrored, box
        // columns 0 to 99 show bitmap columns 29999 down to 29900; one spare column makes the
        // region start at 29899, 101 wide.
        PictureView want;
        // Relative to the region's corner, so it may start below zero: source x 0 less region x
        // 29899 gives -29899.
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
         QRect(QPoint(0, 0), kPictureAreaSize),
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

// A record drawing a bitmap that declares `side` x `side` pixels and holds
// only an RLE8 end code: all black.
Bytes HugeBitmapRecord(std::uint32_t type, int side, std::uint32_t blend)
{
    Bytes info, bits{0, 1};
    Put32(info, 40);
    Put32(info, side);
    Put32(info, side);
    Put16(info, 1);
    Put16(info, 8);
    // Compression 1 is RLE8, followed by the two bytes of data, no resolution, and one palette
    // colour used.
    for (int v : {1, 2, 0, 0, 1, 0})
        Put32(info, v);
    Put32(info, 0);   // one colour: black
    Bytes r;
    Put32(r, type);
    Put32(r, 0);
    if (type == U_EMR_STRETCHDIBITS) {
        // Dest (10, 10), the whole source, drawn 60 x 60.
        for (int v : {0, 0, 0, 0, 10, 10, 0, 0, side, side})
            Put32(r, v);
        // The zeros leave room for the bitmap's offsets and sizes at 48, which AddDib is pointed
        // at.
        r.resize(80, 0);
        Set32(r, 68, 0xCC0020);   // SRCCOPY
        Set32(r, 72, 60);
        Set32(r, 76, 60);
        AddDib(r, 48, {info, bits});
    } else {
        // ALPHABLEND: dest (10, 10) 60 x 60, the whole source, the blend in the raster operation's place.
        for (int v : {0, 0, 0, 0, 10, 10, 60, 60})
            Put32(r, v);
        Put32(r, std::int64_t(blend));
        Put32(r, 0);
        Put32(r, 0);
        // The identity transform, with 0x3f800000 being 1.0 as a float.
        for (int v : {0x3f800000, 0, 0, 0x3f800000, 0, 0})
            Put32(r, v);
        r.resize(100, 0);
        Put32(r, side);
        Put32(r, side);
        AddDib(r, 84, {info, bits});
    }
    // The size can be written only now, as the bitmap data has lengthened the record.
    Set32(r, 4, std::int64_t(r.size()));
    return r;
}

TEST(MetafileBlit, AHugeDeclaredBitmapCostsWhatIsShown)
{
    const struct {
        const char* name;
        Bytes record;
    } cases[] = {
        {"STRETCHDIBITS, RLE8 30000 x 30000", HugeBitmapRecord(U_EMR_STRETCHDIBITS, 30000, 0)},
        {"ALPHABLEND, RLE8 30000 x 30000", HugeBitmapRecord(U_EMR_ALPHABLEND, 30000, 0x00ff0000)},
        {"ALPHABLEND asking for source alpha, RLE8 4000 x 4000", HugeBitmapRecord(U_EMR_ALPHABLEND, 4000, 0x01ff0000)},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<PictureSource> source = OpenMetafile(Emf().Raw(c.record).Done());
        for (const PictureView& view : {PictureView::Whole({96, 96}), PictureView{{96, 96}, {20, 20, 30, 30}}}) {
            // Picture pixel (40, 40) lies inside the 60 x 60 box at (10, 10); in the cropped view
            // it is read at (20, 20).
            const QImage image = source->Render(view);
            EXPECT_EQ(At(image, 40 - view.region.x(), 40 - view.region.y()), 0xff000000u) << c.name;
        }
    }
    // The peak covers the whole life of the process, so memory used by earlier tests in the same
    // run counts too. At one byte a pixel, 30000 x 30000 alone would take 900 million bytes.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss, 100 * 1024);   // kilobytes
}
