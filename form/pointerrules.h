// form/pointerrules.h — which item of the surface gets each mouse event, and
// when a click runs.
//
// A left press makes the pressed item (or the window itself, where no item
// lies) hold the pointer until the left release: every press, move and release
// meanwhile goes to it. Right and middle presses hold nothing; without a hold
// each event goes to the topmost visible item under the pointer, and a move or
// release over a child control belongs to that control. A click runs on the
// left release that ends a hold, when the release lies inside the held item,
// before the item's release. A left press that starts a hold is first a move to
// its point (a hover and a move to the item under it): a pointer that stood
// still while what lay under it changed (a button, a help box or a dialog went
// away) was told no move, and a click must read where the pointer is. The
// second press of a double click is a press like any other, without that move,
// and the release that ends its hold gives no click. A hold the window system
// takes away ends like a release at (-1, -1) of the held item, with no click.
//
// Positions come as the window system gives them, in logical pixels with
// fractions (at a display scale of 2 a logical pixel is 2 x 2 screen pixels,
// at 1.5 the pointer lies between whole logical pixels most of the time). A
// position belongs to the logical pixel that contains it: its whole part,
// rounded down, never to the nearest.
#pragma once

#include <vector>

#include <QPoint>
#include <QPointF>

#include "surface/windowsurface.h"

class QMouseEvent;

// Buttons beyond these three count as the middle one.
enum class PointerButton { Left, Right, Middle };
PointerButton ButtonOf(Qt::MouseButton button);

// The client pixel that contains a pointer position.
QPoint ClientPixel(QPointF position);

// Where the pointer lies in a widget whose top left is at `corner` in its
// window, with the fractions of a pixel. Qt gives a widget the position
// rounded to whole pixels (`position`), and its place in the window with the
// fractions (`scenePosition`). An event whose two do not agree to within a
// pixel was made by hand for the widget alone (a test's, which gives the
// widget's position as the window's), and its own position is taken.
QPointF PositionIn(QPointF position, QPointF scenePosition, QPoint corner);
// The same for a mouse event of that widget.
QPointF PositionIn(const QMouseEvent& event, QPoint corner);

struct PointerEvent {
    enum Kind { Hover, Press, Move, Release, Click };
    Kind kind;
    int item;        // the item that gets it; for Hover the item under the pointer, or -1
    QPoint at;       // in the item's own coordinates (its top left is 0, 0)
    QPoint client;   // the same point in client coordinates
    bool operator==(const PointerEvent&) const = default;
};

// What the window does with an item's event: the pointer's shape over the
// item under it (a pointing hand over the swatches, which can be dragged),
// the swatch drag's press, move and release, the reader's pointer over the
// picture area and its click there, and a sample swatch's click.
enum class PointerAct {
    kNone,
    kArrow,
    kHand,
    kDragDown,
    kDragMove,
    kDragUp,
    kReaderPointer,
    kReaderClick,
    kSwatchClick
};
PointerAct ActOf(const PointerEvent& event);

struct PointerAction {
    PointerAct act;
    PointerEvent event;
    bool operator==(const PointerAction&) const = default;
};

class PointerRules {
public:
    explicit PointerRules(const WindowSurface& surface) : surface_(surface) { }

    // Each returns the events in the order they are to be handled. `position`
    // is the pointer's in the client area; `overControl` tells that a child
    // control lies under it.
    std::vector<PointerEvent> Press(PointerButton button, QPointF position);
    // The second press of a double click.
    std::vector<PointerEvent> SecondPress(PointerButton button, QPointF position);
    std::vector<PointerEvent> Move(QPointF position, bool overControl);
    std::vector<PointerEvent> Release(PointerButton button, QPointF position, bool overControl);
    std::vector<PointerEvent> HoldLost();

    // A mouse event of the client area, whose top left is at `corner` in its
    // window: its position with the fractions, a press, second press, move or
    // release by the rules above (a child control under the pointer as the
    // surface's controls say), and what the window does with each event.
    std::vector<PointerAction> Handle(const QMouseEvent& event, QPoint corner);
    // The window lost the pointer: HoldLost's events and their acts.
    std::vector<PointerAction> Lost();

    // The item holding the pointer: -1 the window itself, kNoHold nothing.
    static constexpr int kNoHold = -2;
    int Held() const { return held_; }

private:
    std::vector<PointerEvent> PressOnly(PointerButton button, QPoint client);
    PointerEvent To(PointerEvent::Kind kind, int item, QPoint client) const;

    const WindowSurface& surface_;
    int held_ = kNoHold;
    bool heldBySecondPress_ = false;
};
