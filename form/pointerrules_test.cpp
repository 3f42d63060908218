#include "form/pointerrules.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointingDevice>

#include "surface/windowsurface.h"

namespace {

using Kind = PointerEvent::Kind;
constexpr PointerButton L = PointerButton::Left, R = PointerButton::Right, M = PointerButton::Middle;

// A and B side by side, C above A's lower right corner, D hidden; the window
// itself everywhere else.
constexpr int A = 0, B = 1, C = 2, D = 3;
const QRect kRects[] = {QRect(10, 10, 20, 20), QRect(40, 10, 20, 20), QRect(25, 25, 10, 10), QRect(70, 10, 10, 10)};

WindowSurface Surface(QPoint scroll)
{
    std::vector<SurfaceItem> items;
    for (const QRect& r : kRects) {
        SurfaceItem item;
        item.rect = r;
        item.visible = &r != &kRects[D];
        items.push_back(item);
    }
    WindowSurface s;
    s.SetItems(items);
    s.Resize(QSize(100, 60));
    s.SetScroll(scroll);
    return s;
}

// MoveOverControl and ReleaseOverControl come with a child control under the pointer.
enum Op { Press, SecondPress, Move, MoveOverControl, Release, ReleaseOverControl, HoldLost };

struct Want {
    Kind kind;
    int item;
    QPoint at;   // in the item
};

// A step's button matters for presses and releases only; it is left unless
// the step names another.
struct Step {
    Op op;
    QPointF client;   // as the window system gives it, fractions and all
    std::vector<Want> want;
    PointerButton button = PointerButton::Left;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    QPoint scroll = {};
};

// A left press that starts a hold: a hover and a move to its point, then the press.
std::vector<Want> LeftPress(int item, QPoint at)
{
    return {{Kind::Hover, item, at}, {Kind::Move, item, at}, {Kind::Press, item, at}};
}

std::string Describe(const std::vector<PointerEvent>& events)
{
    static const char* const kKinds[] = {"hover", "press", "move", "release", "click"};
    std::string text;
    for (const PointerEvent& e : events)
        text += std::string(kKinds[e.kind]) + " " + std::to_string(e.item) + " at " + std::to_string(e.at.x()) + "," +
                std::to_string(e.at.y()) + " client " + std::to_string(e.client.x()) + "," +
                std::to_string(e.client.y()) + "; ";
    return text;
}

TEST(PointerRules, WhichItemGetsEachEventAndWhenAClickRuns)
{
    const QPoint inA(15, 15), inA2(16, 17), inB(45, 15), inC(27, 27), inD(75, 15), window(90, 50);
    const Case cases[] = {
        {"a left press holds until the left release; a release inside the item clicks before its release",
         {{Press, inA, LeftPress(A, {5, 5})},
          {Move, inB, {{Kind::Hover, B, {5, 5}}, {Kind::Move, A, {35, 5}}}},
          {Move, window, {{Kind::Hover, -1, window}, {Kind::Move, A, {80, 40}}}},
          {Move, inA2, {{Kind::Hover, A, {6, 7}}, {Kind::Move, A, {6, 7}}}},
          {Release, inA2, {{Kind::Click, A, {6, 7}}, {Kind::Release, A, {6, 7}}}},
          {Move, inB, {{Kind::Hover, B, {5, 5}}, {Kind::Move, B, {5, 5}}}}}},
        {"a left release outside the held item gives no click",
         {{Press, inA, LeftPress(A, {5, 5})}, {Release, inB, {{Kind::Release, A, {35, 5}}}}}},
        {"a left release inside the held item but over one above it still clicks it",
         {{Press, inA, LeftPress(A, {5, 5})},
          {Release, inC, {{Kind::Click, A, {17, 17}}, {Kind::Release, A, {17, 17}}}}}},
        {"right and middle presses hold nothing: each move and release goes to what is under the pointer",
         {{Press, inA, {{Kind::Press, A, {5, 5}}}, R},
          {Move, inB, {{Kind::Hover, B, {5, 5}}, {Kind::Move, B, {5, 5}}}},
          {Release, inB, {{Kind::Release, B, {5, 5}}}, R},
          {Press, inB, {{Kind::Press, B, {5, 5}}}, M},
          {Release, window, {}, M},
          {Press, inB, LeftPress(B, {5, 5})},
          {Release, inB, {{Kind::Click, B, {5, 5}}, {Kind::Release, B, {5, 5}}}}}},
        {"during a left hold a right press and release go to the held item, give no click and keep the hold",
         {{Press, inA, LeftPress(A, {5, 5})},
          {Press, inB, {{Kind::Press, A, {35, 5}}}, R},
          {Release, inA, {{Kind::Release, A, {5, 5}}}, R},
          {Move, inB, {{Kind::Hover, B, {5, 5}}, {Kind::Move, A, {35, 5}}}},
          {Release, inA, {{Kind::Click, A, {5, 5}}, {Kind::Release, A, {5, 5}}}}}},
        {"a left press on the window holds for the window: no item gets anything until the release",
         {{Press, window, {{Kind::Hover, -1, window}}},
          {Move, inA, {{Kind::Hover, A, {5, 5}}}},
          {Release, inA, {}},
          {Move, inA, {{Kind::Hover, A, {5, 5}}, {Kind::Move, A, {5, 5}}}}}},
        {"the topmost visible item gets the press; a hidden one gets nothing",
         {{Press, inC, LeftPress(C, {2, 2})},
          {Release, inC, {{Kind::Click, C, {2, 2}}, {Kind::Release, C, {2, 2}}}},
          {Press, inD, {{Kind::Hover, -1, inD}}},
          {Release, inD, {}}}},
        {"the second press of a double click is a press, and its release gives no click",
         {{Press, inA, LeftPress(A, {5, 5})},
          {Release, inA, {{Kind::Click, A, {5, 5}}, {Kind::Release, A, {5, 5}}}},
          {SecondPress, inA, {{Kind::Press, A, {5, 5}}}},
          {Move, inB, {{Kind::Hover, B, {5, 5}}, {Kind::Move, A, {35, 5}}}},
          {Release, inA, {{Kind::Release, A, {5, 5}}}},
          {Press, inA, LeftPress(A, {5, 5})},
          {Release, inA, {{Kind::Click, A, {5, 5}}, {Kind::Release, A, {5, 5}}}}}},
        {"a second press that arrives after its own press starts nothing new",
         {{Press, inA, LeftPress(A, {5, 5})}, {SecondPress, inA, {}}, {Release, inA, {{Kind::Release, A, {5, 5}}}}}},
        {"a right double click's second press is a right press",
         {{SecondPress, inB, {{Kind::Press, B, {5, 5}}}, R},
          {Release, inB, {{Kind::Release, B, {5, 5}}}, R},
          {Press, inB, LeftPress(B, {5, 5})},
          {Release, inB, {{Kind::Click, B, {5, 5}}, {Kind::Release, B, {5, 5}}}}}},
        {"a left press with no move before it is a move to its point first, so its click is told where it is",
         {{Move, inB, {{Kind::Hover, B, {5, 5}}, {Kind::Move, B, {5, 5}}}},
          {Press, inA2, {{Kind::Hover, A, {6, 7}}, {Kind::Move, A, {6, 7}}, {Kind::Press, A, {6, 7}}}},
          {Release, inA2, {{Kind::Click, A, {6, 7}}, {Kind::Release, A, {6, 7}}}},
          {SecondPress, inA, {{Kind::Press, A, {5, 5}}}},
          {Release, inA, {{Kind::Release, A, {5, 5}}}},
          {Press, inA2, {{Kind::Press, A, {6, 7}}}, R},
          {Release, inA2, {{Kind::Release, A, {6, 7}}}, R}}},
        {"a lost hold is a release at (-1, -1) of the held item without a click, and the hold ends",
         {{Press, inA, LeftPress(A, {5, 5})},
          {HoldLost, {}, {{Kind::Release, A, {-1, -1}}}},
          {Move, inB, {{Kind::Hover, B, {5, 5}}, {Kind::Move, B, {5, 5}}}},
          {Release, inB, {{Kind::Release, B, {5, 5}}}},
          {HoldLost, {}, {}}}},
        {"a lost hold of the window or of nothing gives nothing",
         {{HoldLost, {}, {}},
          {Press, window, {{Kind::Hover, -1, window}}},
          {HoldLost, {}, {}},
          {Release, inA, {{Kind::Release, A, {5, 5}}}}}},
        {"over a child control moves and releases belong to it, unless an item holds the pointer",
         {{MoveOverControl, inA, {}},
          {Press, inB, {{Kind::Press, B, {5, 5}}}, R},
          {ReleaseOverControl, inA, {}, R},
          {Press, inA, LeftPress(A, {5, 5})},
          {MoveOverControl, inA2, {{Kind::Hover, A, {6, 7}}, {Kind::Move, A, {6, 7}}}},
          {ReleaseOverControl, inA2, {{Kind::Click, A, {6, 7}}, {Kind::Release, A, {6, 7}}}}}},
        {"scrolled: items are found and points given where the content lies",
         {{Press, {10, 10}, LeftPress(A, {5, 5})},
          {Release, {11, 12}, {{Kind::Click, A, {6, 7}}, {Kind::Release, A, {6, 7}}}},
          {Press, {10, 10}, LeftPress(A, {5, 5})},
          {Release, {25, 12}, {{Kind::Release, A, {20, 7}}}},
          {Press, {10, 10}, LeftPress(A, {5, 5})},
          {HoldLost, {}, {{Kind::Release, A, {-1, -1}}}}},
         {5, 5}},
        // At a display scale of 2 a logical pixel is 2 x 2 screen pixels, and
        // Qt gives the pointer's position in logical pixels with fractions:
        // the screen pixel (31, 31) lies at (15.5, 15.5), inside logical (15, 15).
        {"a position with fractions presses, moves and releases on the pixel that contains it",
         {{Press, {15.5, 15.75}, LeftPress(A, {5, 5})},
          {Move, {29.999, 15.5}, {{Kind::Hover, A, {19, 5}}, {Kind::Move, A, {19, 5}}}},
          {Move, {30.0, 15.25}, {{Kind::Hover, -1, {30, 15}}, {Kind::Move, A, {20, 5}}}},
          {Release, {29.75, 29.5}, {{Kind::Click, A, {19, 19}}, {Kind::Release, A, {19, 19}}}},
          {Press, {10.0, 9.75}, {{Kind::Hover, -1, {10, 9}}}},
          {Release, {10.5, 10.5}, {}},
          {Press, {25.25, 25.0}, LeftPress(C, {0, 0})},
          {Release, {24.75, 25.5}, {{Kind::Release, C, {-1, 0}}}}}},
        // Scrolled by (5, 5), at a scale of 1.5: the screen pixel (16, 16)
        // lies at (10.67, 10.67), in content pixel (15, 15).
        {"scrolled, a position with fractions belongs to the content pixel that contains it",
         {{Press, {16.0 / 1.5, 16.0 / 1.5}, LeftPress(A, {5, 5})},
          {Release, {17.0 / 1.5, 17.0 / 1.5}, {{Kind::Click, A, {6, 6}}, {Kind::Release, A, {6, 6}}}},
          {Press, {-0.25, 4.5}, {{Kind::Hover, -1, {-1, 4}}}},
          {Release, {4.999, 4.999}, {}},
          {Press, {5.0, 5.0}, LeftPress(A, {0, 0})},
          {Release, {4.999, 5.0}, {{Kind::Release, A, {-1, 0}}}}},
         {5, 5}},
    };
    for (const Case& c : cases) {
        const WindowSurface surface = Surface(c.scroll);
        PointerRules rules(surface);
        int n = 0;
        for (const Step& step : c.steps) {
            ++n;
            std::vector<PointerEvent> got;
            switch (step.op) {
            case Press: got = rules.Press(step.button, step.client); break;
            case SecondPress: got = rules.SecondPress(step.button, step.client); break;
            case Move: got = rules.Move(step.client, false); break;
            case MoveOverControl: got = rules.Move(step.client, true); break;
            case Release: got = rules.Release(step.button, step.client, false); break;
            case ReleaseOverControl: got = rules.Release(step.button, step.client, true); break;
            case HoldLost: got = rules.HoldLost(); break;
            }
            std::vector<PointerEvent> want;
            for (const Want& w : step.want) {
                const QPoint origin = w.item >= 0 ? kRects[w.item].topLeft() - c.scroll : QPoint();
                // A position belongs to the whole pixel it lies in.
                const QPoint pixel(int(std::floor(step.client.x())), int(std::floor(step.client.y())));
                want.push_back({w.kind, w.item, w.at, step.op == HoldLost ? origin + w.at : pixel});
            }
            EXPECT_EQ(Describe(got), Describe(want)) << c.what << ", step " << n;
        }
    }
}

// Qt gives the pointer's position in logical pixels: the screen pixel under it
// divided by the display scale. Each row gives that screen position (or a
// logical one, at scale 1) and the logical pixel whose square holds it.
TEST(ClientPixel, APositionBelongsToThePixelThatContainsIt)
{
    struct Row {
        double scale;
        QPointF screen;
        QPoint want;
    };
    const Row rows[] = {
        {1, {10.0, 20.0}, {10, 20}},
        {1, {10.25, 20.25}, {10, 20}},
        {1, {10.5, 20.5}, {10, 20}},
        {1, {10.75, 20.75}, {10, 20}},
        {1, {10.999, 20.999}, {10, 20}},
        {1, {11.0, 21.0}, {11, 21}},
        {1, {0.0, 0.25}, {0, 0}},
        {1, {-0.25, -0.75}, {-1, -1}},
        {1, {-1.0, -1.5}, {-1, -2}},
        {1, {1023.75, 767.5}, {1023, 767}},
        {1, {1024.0, 768.0}, {1024, 768}},
        // Scale 2: both screen pixels of a logical one read it.
        {2, {200, 100}, {100, 50}},
        {2, {201, 101}, {100, 50}},
        {2, {202, 102}, {101, 51}},
        {2, {1, 1}, {0, 0}},
        {2, {1599, 1199}, {799, 599}},
        {2, {201.5, 101.5}, {100, 50}},
        // Scale 1.25: five screen pixels over four logical ones.
        {1.25, {4, 4}, {3, 3}},
        {1.25, {5, 6}, {4, 4}},
        {1.25, {9, 1}, {7, 0}},
        {1.25, {1279, 959}, {1023, 767}},
        // Scale 1.5: three screen pixels over two logical ones.
        {1.5, {1, 2}, {0, 1}},
        {1.5, {3, 4}, {2, 2}},
        {1.5, {5, 7}, {3, 4}},
        {1.5, {1535, 1151}, {1023, 767}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ClientPixel(r.screen / r.scale), r.want)
            << "screen " << r.screen.x() << "," << r.screen.y() << " at scale " << r.scale;
}

// Qt gives a widget the pointer's position rounded to whole pixels, and the
// window's with its fractions; the widget's top left lies at a whole pixel of
// the window. Events a test makes for the widget alone give the widget's
// position as the window's.
TEST(PositionIn, TheWindowsPositionKeepsTheFractionsTheWidgetsLost)
{
    const struct {
        const char* what;
        QPointF position, scene;
        QPoint corner;
        QPointF want;
    } rows[] = {
        {"the lower right quarter of a pixel at scale 2", {101, 259}, {100.5, 278.5}, {0, 20}, {100.5, 258.5}},
        {"three quarters on", {101, 259}, {100.75, 278.75}, {0, 20}, {100.75, 258.75}},
        {"a quarter on", {100, 258}, {100.25, 278.25}, {0, 20}, {100.25, 258.25}},
        {"whole pixels", {100, 258}, {100, 278}, {0, 20}, {100, 258}},
        {"left of and above the widget", {-1, 0}, {9.5, 20.25}, {10, 20}, {-0.5, 0.25}},
        {"a test's event for the widget alone", {40, 238}, {40, 238}, {0, 20}, {40, 238}},
        {"a test's event between pixels", {40.75, 238.75}, {40.75, 238.75}, {0, 20}, {40.75, 238.75}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PositionIn(r.position, r.scene, r.corner), r.want) << r.what;
}

TEST(ClientPixel, AFarPositionStaysAWholeNumber)
{
    const QPoint far = ClientPixel({1e300, -1e300});
    EXPECT_GT(far.x(), 1 << 20);
    EXPECT_LT(far.y(), -(1 << 20));
}

TEST(PointerRules, TheHoldIsTheLeftPressedItemOrTheWindow)
{
    const WindowSurface surface = Surface({});
    PointerRules rules(surface);
    EXPECT_EQ(rules.Held(), PointerRules::kNoHold);
    rules.Press(R, {45, 15});
    EXPECT_EQ(rules.Held(), PointerRules::kNoHold);
    rules.Press(L, {45, 15});
    EXPECT_EQ(rules.Held(), B);
    rules.Release(L, {45, 15}, false);
    rules.Press(L, {90, 50});
    EXPECT_EQ(rules.Held(), -1);
    rules.HoldLost();
    EXPECT_EQ(rules.Held(), PointerRules::kNoHold);
}

}   // namespace

namespace {

TEST(PointerAct, WhatTheWindowDoesWithEachItemsEvent)
{
    using Act = PointerAct;
    constexpr int kWindow = -1, kSample = 3, kLastSample = 22, kTest = 23, kPicture = 0, kLabel = 1, kStartLabel = 24;
    static const struct {
        Kind kind;
        int item;
        PointerAct want;
    } cases[] = {
        {Kind::Hover, kSample, Act::kHand},
        {Kind::Hover, kTest, Act::kHand},
        {Kind::Hover, kPicture, Act::kArrow},
        {Kind::Hover, kWindow, Act::kArrow},
        {Kind::Hover, kStartLabel, Act::kArrow},
        {Kind::Press, kLastSample, Act::kDragDown},
        {Kind::Press, kTest, Act::kDragDown},
        {Kind::Press, kPicture, Act::kNone},
        {Kind::Move, kSample, Act::kDragMove},
        {Kind::Move, kTest, Act::kDragMove},
        {Kind::Move, kPicture, Act::kReaderPointer},
        {Kind::Move, kLabel, Act::kNone},
        {Kind::Release, kTest, Act::kDragUp},
        {Kind::Release, kPicture, Act::kNone},
        {Kind::Click, kSample, Act::kSwatchClick},
        {Kind::Click, kLastSample, Act::kSwatchClick},
        {Kind::Click, kTest, Act::kNone},
        {Kind::Click, kPicture, Act::kReaderClick},
        {Kind::Click, kLabel, Act::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActOf({c.kind, c.item, {}, {}}), c.want) << "kind " << c.kind << ", item " << c.item;
}

// The window's own mouse events: the position with its fractions, and a
// child control under the pointer as the surface knows it.
TEST(PointerRules, AWindowsMouseEventsAreHandledAtThePixelThatHoldsThemAndOverControlsNot)
{
    WindowSurface s = Surface({});
    s.SetControls({QRect(40, 10, 20, 20)});   // a control over B
    PointerRules rules(s);
    const QPoint corner(0, 30);   // the client area's place in its window
    // A mouse of the test's own: without an application, Qt's primary
    // pointing device would be made and never freed.
    const QPointingDevice mouse(QStringLiteral("test mouse"), 1, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
    auto event = [&](QEvent::Type type, QPointF scene) {
        // Qt gives the widget the position rounded, the window's with the fractions.
        const QPointF inWidget = scene - QPointF(corner);
        return QMouseEvent(type, QPointF(inWidget.toPoint()), scene, scene, Qt::LeftButton,
                           type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier, &mouse);
    };
    const QMouseEvent press = event(QEvent::MouseButtonPress, {24.75, 54.75});   // A at (24, 24), beside C
    const std::vector<PointerAction> pressed = rules.Handle(press, corner);
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.back().event, (PointerEvent{Kind::Press, A, QPoint(14, 14), QPoint(24, 24)}));
    const QMouseEvent release = event(QEvent::MouseButtonRelease, {24.75, 54.75});
    const std::vector<PointerAction> released = rules.Handle(release, corner);
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0].event.kind, Kind::Click);

    // Without a hold, a move over the control is the control's: no events.
    const QMouseEvent overControl = event(QEvent::MouseMove, {45.5, 45.5});
    EXPECT_TRUE(rules.Handle(overControl, corner).empty());
    const QMouseEvent beside = event(QEvent::MouseMove, {35.5, 45.5});
    EXPECT_FALSE(rules.Handle(beside, corner).empty());
}

}   // namespace
