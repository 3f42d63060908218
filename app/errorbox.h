// app/errorbox.h — the error box of a handler that met an unusable file.
#pragma once

#include <QString>

class QWidget;

// The program file's name without its folder, cut at its first ".", every
// character after the first in lower case.
QString ErrorBoxTitle(const QString& programPath);

// Adds a full stop unless the text is empty or already ends in a character
// whose code is at most that of ".".
QString WithFullStop(const QString& message);

// The modal box: an error icon, the text and one OK button, at least as wide
// as its whole title needs.
void ShowModalErrorBox(QWidget* parent, const QString& title, const QString& text);
