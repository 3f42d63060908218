#!/usr/bin/env bash
# In a session with the C locale Qt's own texts stay English: the picture
# dialog and an edit field's context menu.
LOCALE=C.UTF-8
DIALOG=Open
DIALOG_TEXTS=(Open Cancel "File name:" "Files of type:" Name Size "Date Modified")
MENU_ITEMS="Undo|Redo|Cut|Copy|Paste|Delete|Select All"
source "$(dirname "$0")/toolkit_language.sh"
