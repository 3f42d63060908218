/*
 * Turns an area that stops being covered into content coordinates, each function working from its
 * arguments alone.
 */
#include "form/redrawrules.h"

bool IsWayland(QStringView platformName)
{
    // A prefix test, so "wayland-egl" counts as well as "wayland".
    return platformName.startsWith(u"wayland");
}

bool DialogsUncoverContent(QStringView platformName)
{
    return !IsWayland(platformName);
}

std::optional<QRect> UncoveredByDialog(const QRect& dialogFrame, QPoint clientOnScreen, QSize view, QPoint scroll)
{
    const QRect covered = dialogFrame.translated(-clientOnScreen) & QRect(QPoint(), view);
    // Rectangles that merely touch along an edge share no pixel and end here too.
    if (covered.isEmpty())
        return std::nullopt;
    return covered.translated(scroll);
}

QRect UncoveredByControl(const QRect& controlInClient, QPoint scroll)
{
    return controlInClient.translated(scroll);
}

std::optional<QRect> RenderedOnStateChange(bool wasMinimised, bool isMinimised, QSize view, QPoint scroll)
{
    if (!wasMinimised || isMinimised)
        return std::nullopt;
    return QRect(scroll, view);
}
