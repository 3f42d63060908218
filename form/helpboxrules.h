// form/helpboxrules.h — when a help box closes, and what becomes of the
// second press of a double click whose first click closed one. No widgets:
// the window tells these rules each press and release on a box's text area and
// each press anywhere after a box closed, and does what they answer.
//
// A click on a box is a left press on its text area and the left release that
// follows, inside that area; other buttons change nothing, and a release
// outside (on the scroll bar, past the border) closes nothing. When a click
// closed a box, the next press is watched: if it is the second press of a
// double click, it belongs to whatever lay beneath the box and is a single
// press there (a field takes the focus and its caret, selecting no word); any
// other press ends the watch as it is.
#pragma once

#include <array>

#include "form/pointerrules.h"
#include "view/controls.h"

class HelpBoxRules {
public:
    // A press on box `box` (1 .. kHelpBoxCount)'s text area.
    void Press(int box, PointerButton button);
    // A release on box `box`'s text area, `inside` it or not: true when it
    // ends a click, which closes the box.
    bool Release(int box, PointerButton button, bool inside);

    // A click closed a box: the next press is watched.
    void Closed() { watching_ = true; }
    bool Watching() const { return watching_; }
    // A press anywhere, the second of a double click or not: true when it is
    // to be a single press beneath the box that the first click closed. Every
    // press ends the watch.
    bool AsSinglePress(bool secondOfDouble);

private:
    std::array<bool, kHelpBoxCount + 1> pressed_{};   // a left press on the box's text area is pending
    bool watching_ = false;
};
