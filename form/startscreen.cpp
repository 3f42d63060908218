#include "form/startscreen.h"

#include "view/controls.h"

void StartScreen::FormActivate(bool restoredBounds)
{
    rules_.Activate();
    // A Wayland compositor keeps as the restored size the one the window was
    // first shown at, and may have maximised the window already when Qt tells
    // of the activation before the new state: a resize now would undo that.
    // There the first restore sets the bounds (FirstRestore).
    if (restoredBounds)
        view_.SetRestoredBounds();
    view_.Maximise();
    view_.SetWindowColour(WindowColour::kStartGreen);
    view_.ScrollToOrigin();
    // Start is the only visible control that takes the focus.
    view_.Focus(Button(kStartButton));
}

void StartScreen::Button4Click()
{
    view_.SetWindowColour(WindowColour::kButtonFace);
    rules_.Start();
    view_.ScrollToOrigin();
    for (int n = 1; n <= kKeyField; ++n)
        view_.Show(Field(n));
    for (const int n : {kMixButton, kToNr4Button, kToNr3Button})
        view_.Show(Button(n));
    view_.SetItemVisible(kSumLabel, true);
    view_.SetItemVisible(kRatioLabel, true);
    view_.Hide(Button(kStartButton));   // it had the focus, which passes to the window itself
    for (int n = kFirstStartLabel; n <= kStartReminderLabel; ++n)
        view_.SetItemVisible(n, false);
    view_.UpdateExtent();
}

void StartScreen::StartReminder()
{
    view_.SetItemVisible(kStartReminderLabel, true);
}
