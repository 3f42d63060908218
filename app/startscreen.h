// app/startscreen.h — the start screen: what the window's first activation
// sets, Start, and the reminder that the picture and table menus show before it.
#pragma once

#include "surface/startrules.h"

class FormControls;

class StartScreen {
public:
    explicit StartScreen(FormControls& controls) : controls_(controls) { }

    // Maximizes the window on its start green with Start holding the focus;
    // first sets the restored bounds when `restoredBounds` (FirstRestore).
    void FormActivate(bool restoredBounds);
    // Start: the tools' fields and buttons replace the start screen. The
    // window then loads the start picture.
    void Button4Click();
    void StartReminder();

    const StartRules& Rules() const { return rules_; }

private:
    FormControls& controls_;
    StartRules rules_;
};

class QWidget;

// Gives `window` the bounds it takes when it is restored (kRestoredBounds),
// frame included.
void SetRestoredBounds(QWidget* window);
