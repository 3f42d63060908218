#include "app/windowframe.h"

#include <QGuiApplication>
#include <QWidget>

#include "surface/redrawrules.h"

std::optional<QMargins> KnownFrame(const QWidget& window)
{
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (frame.isNull() && IsWayland(QGuiApplication::platformName()))
        return std::nullopt;
    return frame;
}

int TitleBarHeight(const QWidget& window)
{
    for (const QWidget* w = window.window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (const std::optional<QMargins> frame = KnownFrame(*w); frame && frame->top() > 0)
            return frame->top();
    return 2 * window.fontMetrics().height();
}
