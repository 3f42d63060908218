// form/previewrules.h — the picture dialog's rules that need no window: which
// file the preview shows, and the size and place of the Preview window.
#pragma once

#include <optional>

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The Preview window's margin in the window colour, on every side.
inline constexpr int kPreviewMargin = 5;

// The picture dialog's filter: pairs of a shown text and ";"-separated
// patterns, all joined by "|".
inline constexpr const char* kPictureFilter =
    "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// One choice of such a filter: the text the dialog shows and its patterns.
struct FilterChoice {
    QString text;
    QStringList patterns;
    bool operator==(const FilterChoice&) const = default;
};
// The choices of a filter, in order; a text without patterns after it is no
// choice, and empty patterns are left out.
QList<FilterChoice> ParseFilter(const QString& filter);

// The file that "Öppna" opens, and so the one the preview shows: the entry
// selected in the list when there is one; otherwise the typed name, taken as
// it stands when it is absolute and else inside `folder`, the folder the
// dialog shows (not the program's current folder); the folder itself, which
// "Öppna" enters, when nothing is selected or typed.
QString ChosenFile(const QString& folder, const QString& typed, const QString& selected);

// Where the preview box draws a picture: at its natural size and centred when
// it fits; otherwise scaled down, proportions kept, to the box's width when the
// picture is wider than tall and to its height otherwise, at the top left.
QRect PreviewRect(QSize picture, QSize box);

// The client size at which the Preview window opens: the picture's natural
// size and the 5-pixel margin around it, but no more than `room`.
QSize PreviewWindowSize(QSize picture, QSize room);

// The frame taken for a window whose frame is not known: a title bar
// `titleBar` high above it, as much room below it, and a thin border on its
// sides. A compositor that draws the frames itself places a window by its
// inside, centred on the screen, with the title bar above: the room below
// keeps that title bar on the screen too.
QMargins AssumedFrame(int titleBar);

// The inside of a window of `size` placed so that it and `frame` around it lie
// in the middle of `area`.
QRect CentredInside(QSize size, const QRect& area, const QMargins& frame);

// Where the Preview window's inside lies when it opens on a screen whose
// available area is `area`: the size that shows `picture` at its natural size,
// no larger than leaves the frame on the area, centred with its frame. A
// frame that is not known (nullopt) is taken to be AssumedFrame(titleBar).
QRect PreviewWindowGeometry(QSize picture, const QRect& area, const std::optional<QMargins>& frame, int titleBar);
