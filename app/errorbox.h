// app/errorbox.h — the error box of a handler that met an unusable file.
#pragma once

#include <QString>

class QWidget;

// The modal box: an error icon, the text and one OK button, at least as wide
// as its whole title needs.
void ShowModalErrorBox(QWidget* parent, const QString& title, const QString& text);
