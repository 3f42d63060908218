// app/helpboxes.h — the five help boxes Memo1 .. Memo5: a menu item shows one,
// a click on its text (a left press and release inside the text area) hides it.
#pragma once

#include <array>
#include <memory>

#include "app/controlnumbers.h"

class FormControls;
class QEvent;
class QObject;

class HelpBoxes {
public:
    explicit HelpBoxes(FormControls& controls);
    ~HelpBoxes();
    HelpBoxes(const HelpBoxes&) = delete;
    HelpBoxes& operator=(const HelpBoxes&) = delete;

    void ShowHelpBox(int box);
    void ReadClick() { ShowHelpBox(1); }         // "Bruksanvisning" > "Läsare"
    void mixClick() { ShowHelpBox(2); }          // "Bruksanvisning" > "Blandare"
    void blodbrukClick() { ShowHelpBox(3); }     // "Blodsocker" > "Bruksanvisning"
    void Husm1Click() { ShowHelpBox(4); }        // "Bruksanvisning" > "Husmålning"
    void Villkormm1Click() { ShowHelpBox(5); }   // "Villkor mm"
    // Hides the box and re-renders what lay under it; once started, the
    // reader's key field takes the focus.
    void MemoClick(int box, bool started);
    // Watches the mouse on the boxes' text areas; returns the box that was
    // clicked, or 0.
    int ClickedBox(QObject* watched, QEvent* e);

private:
    FormControls& controls_;
    std::array<bool, kHelpBoxCount + 1> pressed_{};   // a left press inside the box's text area is pending
    // Turns the second press of a double click whose first click closed a box
    // into a single press on whatever lay beneath the box.
    std::unique_ptr<QObject> secondPress_;
};
