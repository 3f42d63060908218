// surface/surfacetest_fixture.h — a small surface for the surface's tests: a
// picture whose pixels tell their place, a red label, a hidden blue one, and a
// dot on every pixel to see what a change renders anew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "colour/colourcode.h"
#include "surface/windowsurface.h"

// Captions need the application's font database.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "surface_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};
[[maybe_unused]] inline ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

inline constexpr QSize kClient(40, 30);
inline const QColor kWindow(10, 20, 30);

inline std::int32_t Code(QColor c)
{
    return RgbToCode(c.rgb());
}

// Every content pixel of the picture tells where it lies: red = x, green = y.
inline QImage CoordinatePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

// A picture wider and taller than the client area (so scrolling always shows
// picture), a red label above it and a hidden blue one.
inline std::vector<SurfaceItem> Items()
{
    SurfaceItem picture;
    picture.rect = QRect(0, 0, 200, 150);
    picture.visible = true;
    picture.isPicture = true;
    picture.picture = CoordinatePicture(picture.rect.size());

    SurfaceItem red;
    red.rect = QRect(5, 6, 4, 3);
    red.visible = true;
    red.colour = QColor(255, 0, 0);

    SurfaceItem hidden;
    hidden.rect = QRect(20, 20, 5, 5);
    hidden.colour = QColor(0, 0, 255);
    return {picture, red, hidden};
}

// Those items and any more above them.
inline WindowSurface MakeSurface(QPoint scroll = {}, const std::vector<SurfaceItem>& more = {})
{
    WindowSurface s;
    s.SetWindowColour(kWindow);
    std::vector<SurfaceItem> items = Items();
    items.insert(items.end(), more.begin(), more.end());
    s.SetItems(items);
    s.Resize(kClient);
    s.SetScroll(scroll);
    s.RenderAll();
    return s;
}

// The dot every client pixel gets: blue 200 never occurs in the items above.
inline std::int32_t Dot(int x, int y)
{
    return ColourCode(200, y, x);
}

inline void DotEverywhere(WindowSurface& s)
{
    for (int y = 0; y < s.Size().height(); ++y)
        for (int x = 0; x < s.Size().width(); ++x)
            ASSERT_TRUE(s.SetPixel(x, y, Dot(x, y)));
}

// The first client pixel where two surfaces differ, as text; empty when none.
inline std::string FirstDifference(const WindowSurface& got, const WindowSurface& want)
{
    if (got.Size() != want.Size())
        return "sizes differ";
    for (int y = 0; y < want.Size().height(); ++y)
        for (int x = 0; x < want.Size().width(); ++x)
            if (got.Pixel(x, y) != want.Pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(got.Pixel(x, y)) +
                       " instead of " + std::to_string(want.Pixel(x, y));
    return {};
}
