/*
 * Picks a path from a folder, typed text and a selection, splits a filter string into choices, and
 * places a preview window and the picture inside it. For the window, the frame, known or assumed,
 * comes off the area first; what remains caps the size, and the framed whole is then centred.
 * Every function works from its arguments alone.
 */
#include "form/previewrules.h"

#include <algorithm>

#include <QDir>

namespace {

// The border taken on the sides of a window whose frame is not known: wider
// than the borders window managers and compositors commonly draw.
constexpr int kAssumedBorder = 4;

}   // namespace

QString ChosenFile(const QString& folder, const QString& typed, const QString& selected)
{
    // A selection beats typed text and is returned as it stands; only typed paths are cleaned.
    if (!selected.isEmpty())
        return selected;
    if (typed.isEmpty())
        return folder;
    if (QDir::isAbsolutePath(typed))
        return QDir::cleanPath(typed);
    return QDir::cleanPath(folder + QLatin1Char('/') + typed);
}

QSize PreviewWindowSize(QSize picture, QSize room)
{
    const qint64 w = qint64(picture.width()) + 2 * qint64{kPreviewMargin};
    const qint64 h = qint64(picture.height()) + 2 * qint64{kPreviewMargin};
    return QSize(int(std::min<qint64>(w, room.width())), int(std::min<qint64>(h, room.height())));
}

QMargins AssumedFrame(int titleBar)
{
    return QMargins(kAssumedBorder, titleBar, kAssumedBorder, titleBar);
}

QRect CentredInside(QSize size, const QRect& area, const QMargins& frame)
{
    const QSize outer = size.grownBy(frame);
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    // The frame is centred but the rectangle excludes it: 40 wide with borders of 4, in an area
    // 100 wide from 0, starts at 26 + 4 = 30.
    return QRect(corner + QPoint(frame.left(), frame.top()), size);
}

QRect PreviewWindowGeometry(QSize picture, const QRect& area, const std::optional<QMargins>& frame, int titleBar)
{
    const QMargins outer = frame.value_or(AssumedFrame(titleBar));
    const QSize room = area.size().shrunkBy(outer).expandedTo(QSize(1, 1));
    return CentredInside(PreviewWindowSize(picture, room), area, outer);
}

QRect PreviewRect(QSize picture, QSize box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return QRect(QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2), picture);
    // The 64-bit products cannot overflow, and a 1000 by 2 picture in a 100 by 100 box keeps
    // height 1, not 0.
    const qint64 w = picture.width(), h = picture.height();
    if (w > h)
        return QRect(0, 0, box.width(), static_cast<int>(std::max<qint64>(1, h * box.width() / w)));
    return QRect(0, 0, static_cast<int>(std::max<qint64>(1, w * box.height() / h)), box.height());
}

QList<FilterChoice> ParseFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<FilterChoice> choices;
    // A last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        choices.append({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    return choices;
}
