// form/controltable.h — the window's one table of controls: every field, button,
// help box, label, swatch and menu item once, by its role, with where it lies,
// what it shows at start, its tab order, what a screen reader says for it and
// what it runs. TForm1 builds the window from these lines, and the input
// router connects the handlers; nothing else numbers a control.
#pragma once

#include <span>

class FormPresenter;

// What a button or menu item runs.
using FormHandler = void (*)(FormPresenter& form);

// The child controls, in creation order, which is their stacking order,
// bottom to top.
struct ControlLine {
    enum Kind { kField, kSampleValue, kButton, kHelpBox, kHelpBoxNoScrollBar };
    Kind kind;
    int n;   // Edit n, Button n or Memo n: a role of view/controls.h
    int left, top, width, height;
    const char* text;   // a help box shows its help text instead
    int tabOrder;
    const char* accessibleName;      // a button's is its text
    FormHandler clicked = nullptr;   // a button's
};
std::span<const ControlLine> ControlTable();

// The surface items: the labels and swatches (Label1 .. Label36), drawn in
// their number's order above the picture area.
struct LabelLine {
    enum Font { kSystem, kCalligraphyLarge, kCalligraphySmall, kArial };
    enum Ink { kWindowText, kRed, kBlue, kMagenta, kLime };
    int n;
    int left, top, width, height;
    const char* caption;
    Font font;
    Ink ink;
    bool onStartGreen;   // its own background, the start screen's green
    bool visible;        // at start
    bool fitsText;       // as wide as its caption, at least
};
std::span<const LabelLine> LabelTable();

// The menu bar, in order: an item with a menu lies in that menu, one without
// lies on the bar itself (an empty caption and no handler: a gap).
struct MenuLine {
    const char* menu;          // the menu's object name, or nullptr
    const char* menuCaption;   // the menu's caption, on its first item
    const char* name;          // the item's object name
    const char* caption;
    FormHandler triggered;
};
std::span<const MenuLine> MenuTable();
