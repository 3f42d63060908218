// app/helpboxes.h — the five help boxes Memo1 .. Memo5: a menu item shows one,
// a click on its text hides it. What a click is, and what the second press of
// a double click through a closing box becomes, is HelpBoxRules'; this class
// hands it the boxes' mouse events and does what it answers.
#pragma once

#include <memory>

#include "app/controlnumbers.h"
#include "surface/helpboxrules.h"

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
    // Hides the box and re-renders what lay under it; the reader's key field
    // takes the focus when `keyField` says so (once started).
    void MemoClick(int box, bool keyField);
    // Watches the mouse on the boxes' text areas; returns the box that was
    // clicked, or 0.
    int ClickedBox(QObject* watched, QEvent* e);

private:
    FormControls& controls_;
    HelpBoxRules rules_;
    // Hands every press after a closing click to the rules, and turns the
    // second press of a double click into a single press where they say so.
    std::unique_ptr<QObject> secondPress_;
};
