// app/keycharacter.h — the character that a key press hands the reader: the
// whole first character of the key's text. QString holds a character outside
// the Basic Multilingual Plane (an emoji, say) as two UTF-16 units; the reader
// gets the character itself, never one half of it.
#pragma once

#include <QChar>
#include <QStringView>

// The first character of `text` as a code point; U+FFFD for a surrogate
// without its partner, 0 for no text.
inline char32_t KeyCharacter(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const QChar first = text.front();
    if (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[1]);
    if (first.isSurrogate())
        return QChar::ReplacementCharacter;
    return first.unicode();
}
