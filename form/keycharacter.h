// form/keycharacter.h — what a key press on the key field is, and the
// character it hands the reader: the whole first character of the key's text.
// QString holds a character outside the Basic Multilingual Plane (an emoji,
// say) as two UTF-16 units; the reader gets the character itself, never one
// half of it.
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

// What a key press on the key-capture field is. Every key that gives a
// character is a reader step with that whole character, and the field then
// takes the character as usual. Tab and Shift+Tab move the focus and give no
// character; neither does a key held with Alt, which the field does not take
// either.
struct KeyFieldPress {
    enum Kind { kPass, kSwallow, kStep };   // to the field as it is; to no one; a step, then to the field
    Kind kind;
    char32_t character = 0;
    bool operator==(const KeyFieldPress&) const = default;
};
inline KeyFieldPress KeyFieldPressOf(QStringView text, bool tabKey, bool alt)
{
    if (text.isEmpty() || tabKey)
        return {KeyFieldPress::kPass};
    if (alt)
        return {KeyFieldPress::kSwallow};
    return {KeyFieldPress::kStep, KeyCharacter(text)};
}
