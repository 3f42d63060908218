// app/picturedialog.h — OpenPictureDialog1: the file-open dialog for pictures.
#pragma once

#include <optional>

#include <QString>

class QWidget;

// The dialog's filter, as the program has always written it: pairs of a shown
// text and ";"-separated patterns, all joined by "|".
inline constexpr const char* kPictureFilter =
    "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// Runs the dialog with the file name preset; the chosen full path, or nothing on Cancel.
std::optional<QString> RunPictureDialog(QWidget* parent, const QString& preset);
