// metafile/metafilebusyfiles.h — busy metafiles the size of the picture area
// (1000 x 329 pixels), built in code for the metafile tests and the drawing
// budget benchmark: many long lines, small fills, text runs, blits, records
// that draw nothing, or fills of the whole picture. Every file ends with a red
// square over the top-left corner, so the picture shows whether playing
// reached the last record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include <QImage>
#include <QSize>

#include "picture/testbytes.h"

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

enum class BusyKind {
    Lines,        // one polyline of `count` LINETO records between random points
    WideLines,    // the same with a pen 5 pixels wide
    Polylines,    // `count` POLYLINE16 records of 200 points a few pixels apart, as in a map
    SmallFills,   // `count` 4 x 4 rectangles at random places
    Text,         // `count` runs of 24 characters at random places
    Blits,        // `count` 32 x 32 bitmaps at random places
    Nothing,      // `count` records that only set the background colour
    WholeFills,   // `count` rectangles over the whole picture
};

inline constexpr QSize kBusySize{1000, 329};

namespace busy {

// Points that look random and are the same in every run.
class Points {
public:
    explicit Points(std::uint32_t seed) : state_(seed) { }
    int Next(int below)
    {
        state_ = state_ * 1103515245u + 12345u;
        return int((state_ >> 8) % std::uint32_t(below));
    }

private:
    std::uint32_t state_;
};

inline void Rec(Bytes& b, std::uint32_t type, std::initializer_list<std::int64_t> values)
{
    Put32(b, type);
    Put32(b, 8 + 4 * std::int64_t(values.size()));
    for (std::int64_t v : values)
        Put32(b, v);
}

inline constexpr std::string_view kRun = "Kulorkoll blandar 12 ton";
inline constexpr int kBlitSide = 32;

inline void Text(Bytes& b, int x, int y)
{
    const auto n = std::int64_t(kRun.size());
    Put32(b, U_EMR_EXTTEXTOUTW);
    Put32(b, 60 + 2 * n);
    for (int v : {0, 0, 0, 0, 1, 0, 0})   // bounds, advanced graphics mode, no scale
        Put32(b, v);
    for (std::int64_t v : {std::int64_t(x), std::int64_t(y), n, std::int64_t(60), std::int64_t(U_ETO_NO_RECT), {}})
        Put32(b, v);
    for (std::int64_t i = 0; i < n; ++i)
        Put16(b, kRun[std::size_t(i)]);
}

// POLYLINE16 of 200 points, each a step of up to 4 pixels each way from the last.
inline void Polyline(Bytes& b, Points& random, int x, int y)
{
    constexpr int kPoints = 200;
    Put32(b, U_EMR_POLYLINE16);
    Put32(b, 28 + 4 * kPoints);
    for (int v : {0, 0, 0, 0, kPoints})
        Put32(b, v);
    for (int i = 0; i < kPoints; ++i) {
        x = std::clamp(x + random.Next(9) - 4, 0, kBusySize.width() - 1);
        y = std::clamp(y + random.Next(9) - 4, 0, kBusySize.height() - 1);
        Put16(b, x);
        Put16(b, y);
    }
}

// STRETCHDIBITS of a 32 x 32 24-bit bitmap in grey stripes, unscaled, at (x, y).
inline void Blit(Bytes& b, int x, int y)
{
    constexpr std::int64_t kBits = std::int64_t{3} * kBlitSide * kBlitSide;
    Put32(b, U_EMR_STRETCHDIBITS);
    Put32(b, 120 + kBits);
    for (int v : {0, 0, 0, 0})
        Put32(b, v);
    for (int v : {x, y, 0, 0, kBlitSide, kBlitSide, 80, 40, 120, int(kBits), 0, int(U_SRCCOPY), kBlitSide, kBlitSide})
        Put32(b, v);
    for (int v : {40, kBlitSide, kBlitSide})
        Put32(b, v);
    Put16(b, 1);
    Put16(b, 24);
    for (int v : {0, int(kBits), 0, 0, 0, 0})
        Put32(b, v);
    for (std::int64_t i = 0; i < kBits; ++i)
        b.push_back(std::uint8_t((i / 3) % 2 ? 0x40 : 0xc0));
}

}   // namespace busy

inline Bytes BusyEmf(BusyKind kind, int count, std::uint32_t seed = 1)
{
    using busy::Rec;
    Bytes b;
    // Header: bounds, a frame of 1000 x 329 pixels in 0.01 mm on a 96-dpi
    // reference device, so a logical unit is a picture pixel.
    Rec(b, U_EMR_HEADER,
        {0, 0, 1000, 329, 0, 0, 26458, 8705, 0x464D4520, 0x10000, 0, 0, 8, 0, 0, 0, 960, 960, 254, 254});
    busy::Points random(seed);
    const auto x = [&] { return random.Next(kBusySize.width()); };
    const auto y = [&] { return random.Next(kBusySize.height()); };
    switch (kind) {
    case BusyKind::WideLines:
        Rec(b, U_EMR_CREATEPEN, {1, 0, 5, 0, 0});
        Rec(b, U_EMR_SELECTOBJECT, {1});
        [[fallthrough]];
    case BusyKind::Lines:
        Rec(b, U_EMR_MOVETOEX, {x(), y()});
        for (int i = 0; i < count; ++i)
            Rec(b, U_EMR_LINETO, {x(), y()});
        break;
    case BusyKind::Polylines:
        for (int i = 0; i < count; ++i)
            busy::Polyline(b, random, x(), y());
        break;
    case BusyKind::SmallFills:
    case BusyKind::WholeFills:
        Rec(b, U_EMR_SELECTOBJECT, {U_BLACK_BRUSH});
        Rec(b, U_EMR_SELECTOBJECT, {U_NULL_PEN});
        for (int i = 0; i < count; ++i) {
            if (kind == BusyKind::WholeFills) {
                Rec(b, U_EMR_RECTANGLE, {0, 0, kBusySize.width(), kBusySize.height()});
            } else {
                const int left = x(), top = y();
                Rec(b, U_EMR_RECTANGLE, {left, top, left + 4, top + 4});
            }
        }
        break;
    case BusyKind::Text:
        Rec(b, U_EMR_SETBKMODE, {U_TRANSPARENT});
        for (int i = 0; i < count; ++i)
            busy::Text(b, x(), y());
        break;
    case BusyKind::Blits:
        for (int i = 0; i < count; ++i)
            busy::Blit(b, x(), y());
        break;
    case BusyKind::Nothing:
        for (int i = 0; i < count; ++i)
            Rec(b, U_EMR_SETBKCOLOR, {x()});
        break;
    }
    Rec(b, U_EMR_CREATEBRUSHINDIRECT, {2, 0, 0x0000ff, 0});
    Rec(b, U_EMR_SELECTOBJECT, {2});
    Rec(b, U_EMR_SELECTOBJECT, {U_NULL_PEN});
    Rec(b, U_EMR_RECTANGLE, {0, 0, 4, 4});
    Rec(b, U_EMR_EOF, {0, 16, 0});
    Set32(b, 48, std::int64_t(b.size()));
    return b;
}

// The placeable form, for the kinds a Windows metafile draws alike: lines,
// fills and records that draw nothing (anything else draws nothing but the
// red square). One unit is one pixel.
inline Bytes BusyWmf(BusyKind kind, int count, std::uint32_t seed = 1)
{
    Bytes b;
    for (int v : {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 329, 96, 0, 0})
        Put16(b, v);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        sum ^= std::uint16_t(b[i] | (b[i + 1] << 8));
    Put16(b, sum);
    for (int v : {1, 9, 0x300, 0, 0, 4, 0, 0, 0})
        Put16(b, v);
    const auto rec = [&b](int type, std::initializer_list<int> params) {
        Put32(b, 3 + std::int64_t(params.size()));
        Put16(b, U_wmr_values(type));
        for (int v : params)
            Put16(b, v);
    };
    rec(U_WMR_SETWINDOWEXT, {kBusySize.height(), kBusySize.width()});   // y, x
    busy::Points random(seed);
    const auto x = [&] { return random.Next(kBusySize.width()); };
    const auto y = [&] { return random.Next(kBusySize.height()); };
    // Slot 0 holds the pen or brush of the drawing, slots 1 and 2 the red square's.
    const bool fills = kind == BusyKind::SmallFills || kind == BusyKind::WholeFills;
    if (fills)
        rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0, 0, 0});   // solid black
    else
        rec(U_WMR_CREATEPENINDIRECT, {0, kind == BusyKind::WideLines ? 5 : 0, 0, 0, 0});
    rec(U_WMR_SELECTOBJECT, {0});
    switch (kind) {
    case BusyKind::WideLines:
    case BusyKind::Lines:
        rec(U_WMR_MOVETO, {y(), x()});
        for (int i = 0; i < count; ++i) {
            const int px = x(), py = y();
            rec(U_WMR_LINETO, {py, px});
        }
        break;
    case BusyKind::SmallFills:
    case BusyKind::WholeFills:
        for (int i = 0; i < count; ++i) {
            const int left = x(), top = y();
            if (kind == BusyKind::WholeFills)
                rec(U_WMR_RECTANGLE,
                    {kBusySize.height() + 1, kBusySize.width() + 1, 0, 0});   // bottom, right, top, left
            else
                rec(U_WMR_RECTANGLE, {top + 4, left + 4, top, left});
        }
        break;
    default:
        for (int i = 0; i < count; ++i)
            rec(U_WMR_SETBKCOLOR, {x(), 0});
        break;
    }
    rec(U_WMR_CREATEBRUSHINDIRECT, {0, 0x00ff, 0, 0});   // solid red
    rec(U_WMR_SELECTOBJECT, {1});
    rec(U_WMR_CREATEPENINDIRECT, {5, 0, 0, 0, 0});   // the null pen
    rec(U_WMR_SELECTOBJECT, {2});
    rec(U_WMR_RECTANGLE, {4, 4, 0, 0});
    rec(U_WMR_EOF, {});
    return b;
}

// Whether the red square of the last records is there.
inline bool BusyFileDrawnToTheEnd(const QImage& image)
{
    return !image.isNull() && image.pixel(1, 1) == 0xffff0000u;
}
