#include "app/startscreen.h"

#include <QApplication>
#include <QPushButton>

#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "app/windowframe.h"
#include "colour/colourcode.h"

void StartScreen::FormActivate(bool restoredBounds)
{
    rules_.Activate();
    QWidget* window = controls_.Window();
    // A Wayland compositor keeps as the restored size the one the window was
    // first shown at, and may have maximised the window already when Qt tells
    // of the activation before the new state: a resize now would undo that.
    // There the first restore sets the bounds (FirstRestore).
    if (restoredBounds)
        SetRestoredBounds(window);
    if (!(window->windowState() & Qt::WindowMaximized))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    controls_.SetWindowColour(StartGreen());
    controls_.ScrollToOrigin();
    // Start is the only visible control that takes the focus.
    controls_.FocusButton(kStartButton);
}

void StartScreen::Button4Click()
{
    controls_.SetWindowColour(QApplication::palette().color(QPalette::Button));
    rules_.Start();
    controls_.ScrollToOrigin();
    for (int n = 1; n <= kKeyField; ++n)
        controls_.ShowEdit(n);
    for (const int n : {kMixButton, kToNr4Button, kToNr3Button})
        controls_.ShowButton(n);
    controls_.SetLabelVisible(kSumLabel, true);
    controls_.SetLabelVisible(kRatioLabel, true);
    controls_.HideControl(controls_.Button(kStartButton));   // it had the focus, which passes to the window itself
    for (int n = kFirstStartLabel; n <= kStartReminderLabel; ++n)
        controls_.SetLabelVisible(n, false);
    controls_.UpdateExtent();
}

void StartScreen::StartReminder()
{
    controls_.SetLabelVisible(kStartReminderLabel, true);
}

void SetRestoredBounds(QWidget* window)
{
    // The bounds are the frame's, but a window is placed and sized by its
    // inside. An X11 window manager reports the frame once it has framed the
    // window, as it has by the first activation; a Wayland compositor that
    // draws the frame never does, and there room is left for its title bar.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    window->setGeometry(InsideOf(kRestoredBounds, RestoredFrame(KnownFrame(*window), TitleBarHeight(*window))));
}
