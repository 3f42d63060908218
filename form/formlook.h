// form/formlook.h — the window's look: its fonts, its start colour and its
// restored bounds; the roles of its controls are in view/controls.h.
#pragma once

#include <cstdint>

#include <QColor>
#include <QFont>
#include <QRect>

#include "view/controls.h"

// The start screen's green, colour code 888888, which the window shows from
// the start, and the colour it shows on the screen.
inline constexpr std::int32_t kStartGreenCode = 888888;
QColor StartGreen();

// The OpenType file of the calligraphic face, registered before the first
// font is used (see CalligraphyFont).
inline constexpr const char* kCalligraphyFontFile = "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf";

// The window's outer bounds, frame included, when it is not maximized.
inline constexpr QRect kRestoredBounds(88, 387, 808, 580);

// The window's fonts (the system face, a calligraphic face and Arial), drawn
// with the installed free faces that stand in for them.
QFont SystemFont(int pixelSize = 13);
QFont CalligraphyFont(int pixelSize);
QFont ArialFont(int pixelSize);
