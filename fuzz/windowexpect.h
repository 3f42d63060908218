// What the window should show and do, worked out from what the program is
// meant to do and not from the rules under test: what each point of the window
// surface shows (the window's colour, the picture, the swatches, and the marker
// dots not yet drawn over), what the reader reads there, where the key cursor
// goes, and which item holds the pointer.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include <QPoint>
#include <QPointF>
#include <QRect>

#include "fuzz/windowglue.h"

// The logical pixel that contains a position: the whole parts, rounded down.
inline QPoint PixelOf(QPointF p)
{
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

struct Channels {
    std::int32_t blue, green, red;
};

// A colour code's blue, green and red: div and mod truncated toward zero.
inline Channels Split(std::int32_t code)
{
    return {code / 65536, (code % 65536) / 256, code % 256};
}

// The dot is black above a sum of 400, white up to it.
inline std::int32_t DotFor(std::int32_t code)
{
    const Channels c = Split(code);
    return c.blue + c.green + c.red > 400 ? 0 : 16777215;
}

class Expected {
public:
    // The pixel the screen shows at a content point, children aside.
    std::int32_t Shown(QPoint content) const
    {
        if (const auto dot = dots.find({content.x(), content.y()}); dot != dots.end())
            return dot->second;
        const int item = ItemAtContent(content);
        if (item == kPictureItem)
            return PictureCode(content.x() - itemRect[kPictureItem].left(), content.y() - itemRect[kPictureItem].top());
        if (item >= kFirstSwatchItem && item < kTestSwatchItem) {
            const SampleRow& row = FixtureTable()[static_cast<std::size_t>(item - kFirstSwatchItem)];
            return row.Blue * 65536 + row.Green * 256 + row.Red;
        }
        return started ? kButtonFaceCode : kStartGreenCode;   // the test swatch has the window's colour
    }
    bool UnderChild(QPoint content) const
    {
        for (const Child& c : children)
            if (c.visible && c.rect.contains(content))
                return true;
        return false;
    }
    // What the reader reads at a client point: -1 outside the client area
    // and under a child control.
    std::int32_t Read(QPoint client) const
    {
        if (!QRect(QPoint(), kView).contains(client) || UnderChild(client + scroll))
            return -1;
        return Shown(client + scroll);
    }
    int ItemAtContent(QPoint content) const
    {
        for (int i = kItemCount - 1; i >= 0; --i)
            if (itemVisible[static_cast<std::size_t>(i)] && itemRect[static_cast<std::size_t>(i)].contains(content))
                return i;
        return -1;
    }
    int ItemAt(QPoint client) const { return ItemAtContent(client + scroll); }

    // The reading step and the marker step of the reader.
    void ReadAt(QPoint client) { lastPixel = Read(client); }
    void MarkAt(QPoint client)
    {
        marker = DotFor(lastPixel);
        if (Read(client) != -1)
            dots[{client.x() + scroll.x(), client.y() + scroll.y()}] = marker;
    }

    // One key: move and clamp across, then down; read unless U or D; jump; dot.
    void Key(char32_t k)
    {
        if (k == '4')
            cursor.rx() -= 1;
        if (k == '1')
            cursor.rx() -= 10;
        cursor.setX(std::max(cursor.x(), 1));
        if (k == '6')
            cursor.rx() += 1;
        if (k == '9')
            cursor.rx() += 10;
        cursor.setX(std::min(cursor.x(), 799));
        if (k == '8')
            cursor.ry() -= 1;
        if (k == '7')
            cursor.ry() -= 10;
        cursor.setY(std::max(cursor.y(), 1));
        if (k == '2')
            cursor.ry() += 1;
        if (k == '3')
            cursor.ry() += 10;
        cursor.setY(std::min(cursor.y(), 599));
        if (k != 'U' && k != 'u' && k != 'D' && k != 'd')
            ReadAt(cursor);
        static const std::map<char32_t, QPoint> jumps = {{'q', {1, 205}}, {'w', {300, 205}}, {'e', {600, 205}},
                                                         {'a', {1, 305}}, {'s', {300, 305}}, {'d', {600, 305}},
                                                         {'z', {1, 400}}, {'x', {300, 400}}, {'c', {600, 400}}};
        const char32_t lower = k >= 'A' && k <= 'Z' ? k - 'A' + 'a' : k;
        if (const auto jump = jumps.find(lower); jump != jumps.end())
            cursor = jump->second;
        MarkAt(cursor);
    }

    // Whatever is drawn anew loses its dots.
    void DrawnAnew(QRect content)
    {
        for (auto it = dots.begin(); it != dots.end();)
            it = content.contains(it->first.first, it->first.second) ? dots.erase(it) : std::next(it);
    }
    // Scrolling keeps the dots that stay in view and loses the others.
    void Scrolled(QPoint to)
    {
        scroll = to;
        for (auto it = dots.begin(); it != dots.end();)
            it = QRect(scroll, kView).contains(it->first.first, it->first.second) ? std::next(it) : dots.erase(it);
    }

    bool started = false;
    std::array<QRect, kItemCount> itemRect = kItemRects;
    std::array<bool, kItemCount> itemVisible = {false, false, false, false, false, true};
    std::vector<Child> children = Children();
    QPoint scroll;
    std::map<std::pair<int, int>, std::int32_t> dots;   // content coordinates

    QPoint cursor{1, 205};
    std::int32_t lastPixel = 0, marker = 0;

    // The item holding the pointer (-1 the window itself), and whether the
    // press that began the hold, or one inside it, was a double click's second.
    std::optional<int> held;
    bool heldBySecond = false;
};
