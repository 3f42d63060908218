// form/errorboxrules.h — the error box's two rules: its title, made from the
// program file's name, and the full stop its message ends with.
#pragma once

#include <QString>

// The program file's name without its folder, cut at its first ".", every
// character after the first in lower case.
QString ErrorBoxTitle(const QString& programPath);

// Adds a full stop unless the text is empty or already ends in a character
// whose code is at most that of ".".
QString WithFullStop(const QString& message);
