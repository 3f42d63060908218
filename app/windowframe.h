// app/windowframe.h — what the program knows of the frame round a window: the
// one the window system reports, or none where a Wayland compositor draws it
// and tells nothing of it.
#pragma once

#include <optional>

#include <QMargins>

class QWidget;

// The frame round `window`, once the window system has reported it. A
// Wayland compositor that draws the frames itself reports none: there a frame
// of no width means one that is not known.
std::optional<QMargins> KnownFrame(const QWidget& window);

// The height of the title bar over `window` and the windows that open it: the
// first of them whose frame is known; when none is, two lines of the window's
// font, more than the title bar a compositor draws in its stock settings (a
// line of its own font and some padding).
int TitleBarHeight(const QWidget& window);

// Gives `window` the bounds it takes when it is restored (kRestoredBounds),
// frame included; nothing while it is maximised, minimised or full screen.
void SetRestoredBounds(QWidget* window);
