// form/startscreen.h — the start screen: what the window's first activation
// shows, what Start shows and hides, and the reminder that the picture and
// table menus show before Start.
#pragma once

#include "form/startrules.h"
#include "view/toolview.h"

class StartScreen {
public:
    explicit StartScreen(ToolView& view) : view_(view) { }

    // Maximises the window on its start green, scrolled to the origin, with
    // Start holding the focus; first sets the restored bounds when
    // `restoredBounds` (FirstRestore::AtActivation).
    void FormActivate(bool restoredBounds);
    // Start: the tools' fields and buttons and the reading's labels replace
    // the start screen, on the system's button face.
    void Button4Click();
    void StartReminder();

    const StartRules& Rules() const { return rules_; }

private:
    ToolView& view_;
    StartRules rules_;
};
