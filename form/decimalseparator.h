// form/decimalseparator.h — the decimal separator the sugar levels are
// written with: the user's locale's, read at start and on every change of it.
#pragma once

#include <string>

#include <QString>

// The first character of the locale's decimal point, or "." where the locale
// names none.
inline std::string DecimalSeparatorOf(const QString& localePoint)
{
    return localePoint.isEmpty() ? std::string(".") : QString(localePoint.at(0)).toStdString();
}
