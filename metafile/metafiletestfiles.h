// metafile/metafiletestfiles.h — small enhanced and placeable metafiles built
// record by record in the metafile tests, and what those tests read back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "gdi/guitestenvironment.h"   // text needs the application's font database
#include "picture/testbytes.h"

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

constexpr std::uint32_t kRed = 0x0000ff, kBlue = 0xff0000;

// An enhanced metafile whose frame is 0.01 mm units on a 96-dpi reference
// device, so one logical unit is one picture pixel in the default mapping.
class Emf {
public:
    explicit Emf(int frameRight = 2540, int frameBottom = 2540)
    {
        Put32(b_, U_EMR_HEADER);
        Put32(b_, 88);
        for (int v : {0, 0, 100, 100, 0, 0, frameRight, frameBottom})
            Put32(b_, v);
        Put32(b_, 0x464D4520);
        Put32(b_, 0x10000);
        Put32(b_, 0);
        Put32(b_, 0);
        Put16(b_, 8);
        Put16(b_, 0);
        Put32(b_, 0);
        Put32(b_, 0);
        Put32(b_, 0);
        for (int v : {960, 960, 254, 254})
            Put32(b_, v);
    }
    Emf& Rec(std::uint32_t type, std::initializer_list<std::int64_t> values)
    {
        Put32(b_, type);
        Put32(b_, 8 + 4 * std::int64_t(values.size()));
        for (std::int64_t v : values)
            Put32(b_, v);
        return *this;
    }
    Emf& Raw(const Bytes& record)
    {
        b_.insert(b_.end(), record.begin(), record.end());
        return *this;
    }
    Bytes Done()
    {
        Rec(U_EMR_EOF, {0, 16, 0});
        Set32(b_, 48, std::int64_t(b_.size()));
        return b_;
    }
    // The red brush selected and the pen taken away.
    Emf& RedBrushNoPen()
    {
        return Rec(U_EMR_CREATEBRUSHINDIRECT, {1, 0, kRed, 0})
            .Rec(U_EMR_SELECTOBJECT, {1})
            .Rec(U_EMR_SELECTOBJECT, {U_NULL_PEN});
    }

private:
    Bytes b_;
};

inline Bytes Polyline16(std::initializer_list<std::pair<int, int>> points)
{
    Bytes r;
    Put32(r, U_EMR_POLYLINE16);
    Put32(r, 28 + 4 * std::int64_t(points.size()));
    for (int v : {0, 0, 0, 0})
        Put32(r, v);
    Put32(r, std::int64_t(points.size()));
    for (auto [x, y] : points) {
        Put16(r, x);
        Put16(r, y);
    }
    return r;
}

// EXTCREATEFONTINDIRECTW: a bold DejaVu Sans of `height` logical units into slot 1.
inline Bytes FontRecord(int height)
{
    Bytes font;
    Put32(font, U_EMR_EXTCREATEFONTINDIRECTW);
    Put32(font, 12 + 92);
    Put32(font, 1);
    Put32(font, height);
    for (int i = 0; i < 3; ++i)
        Put32(font, 0);
    Put32(font, 700);
    Put32(font, 0);
    Put32(font, 0);
    for (char ch : std::string("DejaVu Sans"))
        Put16(font, ch);
    font.resize(12 + 92, 0);
    return font;
}

// Pixels drawn anywhere in the picture.
inline int Ink(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) != 0;
    return ink;
}

// A placeable Windows metafile of `right` x `bottom` units at `inch` units per inch.
class Wmf {
public:
    Wmf(int right, int bottom, int inch)
    {
        Put32(b_, 0x9AC6CDD7);
        Put16(b_, 0);
        Put16(b_, 0);
        Put16(b_, 0);
        Put16(b_, right);
        Put16(b_, bottom);
        Put16(b_, inch);
        Put32(b_, 0);
        std::uint16_t sum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            sum ^= std::uint16_t(b_[i] | (b_[i + 1] << 8));
        Put16(b_, sum);
        Put16(b_, 1);
        Put16(b_, 9);
        Put16(b_, 0x300);
        Put32(b_, 0);
        Put16(b_, 4);
        Put32(b_, 0);
        Put16(b_, 0);
    }
    // A record of type `type` (a U_WMR_* name), whose function number libUEMF knows.
    Wmf& Rec(int type, std::initializer_list<int> params)
    {
        Put32(b_, 3 + std::int64_t(params.size()));
        Put16(b_, U_wmr_values(type));
        for (int v : params)
            Put16(b_, v);
        return *this;
    }
    Bytes Done()
    {
        Rec(U_WMR_EOF, {});
        return b_;
    }

private:
    Bytes b_;
};

inline QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}
constexpr QRgb kRedPixel = 0xffff0000, kBluePixel = 0xff0000ff, kNothing = 0x00000000;
