// form/helptexts.h — the fixed texts of the five help boxes, Memo1 to Memo5.
//
// Each text is a list of hand-broken lines of at most 80 characters, joined by
// "\n" and encoded in UTF-8, with no "\n" after the last line. A text whose last
// line is empty therefore ends in "\n": box 1 has 32 lines, the last one empty,
// and its text ends in "\n". A box shows the text as it stands, e.g. through
// QPlainTextEdit::setPlainText(QString::fromUtf8(...)), which makes one line per
// "\n"-separated piece, so the box holds exactly HelpLineCount(box) lines.
#pragma once

#include <string_view>

#include "view/controls.h"

// The text of box 1 to 5; an empty view for any other number.
std::string_view HelpText(int box);

// The number of lines of HelpText(box): its "\n"s plus one; 0 for a box
// number outside 1 to 5.
int HelpLineCount(int box);
