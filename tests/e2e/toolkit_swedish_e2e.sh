#!/usr/bin/env bash
# In a Swedish session Qt's own texts are Swedish: the picture dialog and an
# edit field's context menu.
LOCALE=sv_SE.UTF-8
DIALOG=Öppna
DIALOG_TEXTS=(Öppna Avbryt Filnamn: "Filer av typen:" Namn Storlek Ändringsdatum)
MENU_ITEMS="Ångra|Gör om|Klipp ut|Kopiera|Klistra in|Ta bort|Markera alla"
source "$(dirname "$0")/toolkit_language.sh"
