// form/redrawrules.h — what the window draws anew from its own content when
// something that is no item of the surface goes away or the window comes back:
// a dialog closing over it, a help box hidden, a restore from minimised. What
// is drawn anew loses its marker dots; everything else keeps them. Each answer
// is a rectangle in content coordinates (client coordinates at scroll 0) for
// WindowSurface::RenderContent, or nothing.
#pragma once

#include <optional>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringView>

// Whether the platform Qt names is Wayland, where the compositor keeps what a
// window shows and draws (or places) its frame, and tells the program neither.
bool IsWayland(QStringView platformName);

// Whether a dialog that closes over the window uncovers anything drawn anew on
// the platform Qt names. On Wayland the compositor keeps the window's content
// under a dialog and tells no client where a dialog lay, so nothing is: the
// dots stay there, on the screen and in the readings alike.
bool DialogsUncoverContent(QStringView platformName);

// The part of the content that a dialog uncovers which lay at `dialogFrame` on
// the screen, over a client area of `view` whose top left lies at
// `clientOnScreen`, scrolled by `scroll`; nothing where it lay beside it.
std::optional<QRect> UncoveredByDialog(const QRect& dialogFrame, QPoint clientOnScreen, QSize view, QPoint scroll);

// The part of the content under a child control (a help box) at
// `controlInClient` that hiding it uncovers.
QRect UncoveredByControl(const QRect& controlInClient, QPoint scroll);

// A restore from minimised draws the whole visible client area anew;
// minimising, and any other change of the window's state, draws nothing.
std::optional<QRect> RenderedOnStateChange(bool wasMinimised, bool isMinimised, QSize view, QPoint scroll);
