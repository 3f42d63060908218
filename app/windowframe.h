// app/windowframe.h — the frame round a top-level window, as far as the
// program can know it before the window is shown.
#pragma once

#include <optional>

#include <QMargins>

class QWidget;

// The frame the window manager puts round `window`, once it has reported it.
// A Wayland compositor that draws the frames itself reports none: there a
// frame of no width means one that is not known.
std::optional<QMargins> KnownFrame(const QWidget& window);

// The height of the title bar over the windows that open `window`: the first
// of them whose frame is known; when none is, two lines of the window's font,
// more than the title bar a compositor draws in its stock settings (a line of
// its own font and some padding).
int TitleBarHeight(const QWidget& window);
