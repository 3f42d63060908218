#!/usr/bin/env bash
# In a Swedish session Qt's own texts are Swedish: the picture dialog and an
# edit field's context menu; and no English word of Qt's shows in the picture
# or the table dialog, the error box, the question before deleting a file or a
# context menu.
LOCALE=sv_SE.UTF-8
DIALOG=Öppna
DIALOG_TEXTS=(Öppna Avbryt Filnamn: "Filer av typen:" Namn Storlek Ändringsdatum "Leta i:" Dator)
MENU_ITEMS="Ångra|Gör om|Klipp ut|Kopiera|Klistra in|Ta bort|Markera alla"
DELETE_ITEM="Ta bort"
QUESTION_TITLE="Ta bort"
QUESTION="Är du säker på att du vill ta bort ”liten.bmp”?"
NO=Nej
PLACES=Sidopanel
PLACES_MENU="Ta bort"
FILE_LIST=Filer
ENGLISH=(Look Computer Back Forward Parent Directory Create New Folder List View Detail Details File Files Name
  Type Kind Size Date Modified Open Cancel Sidebar Places Bookmarks Recent Go Change Mode Drive Unknown Shortcut
  Bytes Undo Redo Cut Copy Paste Delete Remove Select All Rename Show Hidden Save Close Yes No Link Location
  Are You Sure Want To)
OWN_TEXTS=("Picture:" Preview "(None)" "All (*.bmp;*.ico;*.emf;*.wmf)" "Bitmaps (*.bmp)"
  "Icons (*.ico)" "Enhanced Metafiles (*.emf)" "Metafiles (*.wmf)" "Unknown picture file extension (.gif)" kulorkoll)
source "$(dirname "$0")/toolkit_language.sh"
