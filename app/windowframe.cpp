#include "app/windowframe.h"

#include <QGuiApplication>
#include <QWidget>

#include "form/formlook.h"
#include "form/redrawrules.h"
#include "form/startrules.h"

std::optional<QMargins> KnownFrame(const QWidget& window)
{
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    return ReportedFrame(frame, IsWayland(QGuiApplication::platformName()));
}

int TitleBarHeight(const QWidget& window)
{
    for (const QWidget* w = window.window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (const std::optional<QMargins> frame = KnownFrame(*w); frame && frame->top() > 0)
            return frame->top();
    return 2 * window.fontMetrics().height();
}

void SetRestoredBounds(QWidget* window)
{
    // The bounds are the frame's, but a window is placed and sized by its
    // inside. An X11 window manager reports the frame once it has framed the
    // window, as it has by the first activation; a Wayland compositor that
    // draws the frame never does, and there room is left for its title bar.
    if (!TakesRestoredBounds(window->windowState()))
        return;
    window->setGeometry(InsideOf(kRestoredBounds, RestoredFrame(KnownFrame(*window), TitleBarHeight(*window))));
}
