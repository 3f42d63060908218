#!/usr/bin/env bash
# In a session with the C locale Qt's own texts stay English: the picture
# dialog, an edit field's context menu, the question before deleting a file and
# the context menu of the dialog's list of places.
LOCALE=C.UTF-8
DIALOG=Open
DIALOG_TEXTS=(Open Cancel "File name:" "Files of type:" Name Size "Date Modified")
MENU_ITEMS="Undo|Redo|Cut|Copy|Paste|Delete|Select All"
DELETE_ITEM=Delete
QUESTION_TITLE=Delete
QUESTION="Are you sure you want to delete 'liten.bmp'?"
NO=No
PLACES=Sidebar
PLACES_MENU=Remove
source "$(dirname "$0")/toolkit_language.sh"
