/*
 * Two string rules that keep no state: each returns its result as a new value and leaves its
 * argument unchanged.
 */
#include "form/errorboxrules.h"

QString ErrorBoxTitle(const QString& programPath)
{
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and is the whole string.
    QString name = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString WithFullStop(const QString& message)
{
    // The empty test comes first because back() needs a character.
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + QLatin1Char('.');
}
