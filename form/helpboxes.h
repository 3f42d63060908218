// form/helpboxes.h — the five help boxes Memo1 .. Memo5: a menu item shows
// one, a click on its text hides it. What a click is, and what the second
// press of a double click through a closing box becomes, is HelpBoxRules';
// the window hands them the boxes' mouse events.
#pragma once

#include "form/helpboxrules.h"
#include "view/toolview.h"

class HelpBoxes {
public:
    explicit HelpBoxes(ToolView& view) : view_(view) { }

    // Shows a box where it lies among the fields, without restacking it.
    void ShowHelpBox(int box);
    // A click closed `box`: it hides, what lay under it is drawn anew, the
    // key field takes the focus when `keyField` says so (once started), and
    // the rules watch the next press.
    void MemoClick(int box, bool keyField);

    HelpBoxRules& Rules() { return rules_; }

private:
    ToolView& view_;
    HelpBoxRules rules_;
};
