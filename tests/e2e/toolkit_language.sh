# The toolkit's own texts in the language of the program's locale: the picture
# dialog's title, buttons, labels and column heads, and an edit field's
# context menu, read over AT-SPI. The program's own texts stay as they are.
# Sourced by toolkit_*_e2e.sh after it has set:
#   LOCALE       the locale the program runs in (LANG and LC_ALL)
#   DIALOG       the dialog's title; then the texts that must show in it
#   DIALOG_TEXTS
#   MENU_ITEMS   the edit field's context menu, item by item, as "a|b|..."
#   DELETE_ITEM  the file list's menu item that deletes a file
#   QUESTION_TITLE, QUESTION, NO
#                the title and the text of the question before a file is
#                deleted, and its button that answers no
#   PLACES       the name of the dialog's list of places (on its left)
#   PLACES_MENU  the context menu of a folder there, as "a|b|..."
# and, to check that no English word of Qt's shows anywhere (the picture and
# the table dialogs, the error box, the context menus of a field, of the
# dialog's file list and of its list of places, and the question before a file
# is deleted):
#   ENGLISH      Qt's English words, as they stand in its texts
#   OWN_TEXTS    the program's own texts there, which are left out
#   FILE_LIST    the name of the dialog's file list
source "$(dirname "${BASH_SOURCE[0]}")/x11lib.sh"
locale -a | grep -qix "$(sed 's/UTF-8/utf-\\?8/I' <<<"$LOCALE")" ||
  fail "the locale $LOCALE is not generated (scripts/install-deps.sh makes it)"
start_x
start_a11y
mkdir -p "$WORK/run"
# Only the program runs in that locale; the helpers keep the harness's.
KK_WRAP="env -u LANGUAGE LANG=$LOCALE LC_ALL=$LOCALE ${KK_WRAP:-}"
bmp "$WORK/run/liten.bmp" 2 2

# english_in WHAT: the English words among the texts on stdin, but for the
# program's own texts; fails when there is one.
english_in() {
  local bad
  bad=$(grep -vxF -f <(printf '%s\n' "${OWN_TEXTS[@]}") | tr -d '&' | tr -cs "[:alnum:]'" '\n' |
    grep -ixF -f <(printf '%s\n' "${ENGLISH[@]}") | sort -u | paste -sd' ' || true)
  [ -z "$bad" ] || fail "English in $1: $bad"
  echo "$1: no English word"
}
# context_menu COMMAND...: the items of the context menu that COMMAND opens.
context_menu() { /usr/bin/python3 "$E2E_DIR/atspi_menu.py" "$@" | cut -f1; }
# menu_point NAME ITEMS: the screen point ("X Y") of the enabled item NAME
# among ITEMS, a context menu as atspi_menu.py reads it; fails, naming the
# items, when there is none.
menu_point() {
  local point
  point=$(awk -F '\t' -v name="$1" '$1 == name && $3 == "enabled" { print $2; exit }' <<<"$2")
  [ -n "$point" ] || fail "the context menu has no enabled item \"$1\": $(cut -f1,3 <<<"$2" | tr '\t\n' ' |')"
  echo "$point"
}

launch "$WORK/run"
keys Return
a11y focused "Läsarens tangentfält" || fail "no working screen after Start"

menu Hämta Bild
# (wait_window's own message would go where its output goes.)
dialog_id=$(wait_window "$DIALOG") || fail "no dialog titled \"$DIALOG\" opened"
for text in "${DIALOG_TEXTS[@]}"; do
  a11y named "$DIALOG>$text" || fail "the picture dialog shows no \"$text\""
  echo "picture dialog: $text"
done
# The program's own caption over the preview is not translated.
a11y named "$DIALOG>Picture:" || fail "the preview caption is not \"Picture:\""
snap dialog
keys Escape
wait_gone "$DIALOG"

# The context menu of an edit field, opened with the right button; Down moves
# into it, and its items are read as a screen reader meets them.
read -r x y < <(a11y center "Delar, färg nr 1")
xdotool mousemove --sync "$x" "$y" click 3
seen=$(/usr/bin/python3 "$E2E_DIR/atspi_menu.py" xdotool key Down | cut -f1 | paste -sd '|') ||
  fail "no context menu could be read"
echo "context menu: $seen"
snap context_menu
[ "$seen" = "$MENU_ITEMS" ] || fail "the context menu reads \"$seen\", wanted \"$MENU_ITEMS\""
[ -z "${ENGLISH:-}" ] || tr '|' '\n' <<<"$seen" | english_in "a field's context menu"
keys Escape
a11y focused "Delar, färg nr 1" || fail "the edit field lost the focus to its menu"
if [ -n "${ENGLISH:-}" ]; then
  menu Hämta Bild
  wait_window "$DIALOG" >/dev/null
  a11y texts "$DIALOG" | english_in "the picture dialog"
  read -r x y < <(a11y center "$DIALOG>${FILE_LIST:?}")
  xdotool mousemove --sync "$x" "$y" click 3
  context_menu xdotool key Down | english_in "the file list's context menu"
  keys Escape
  a11y showing "$DIALOG>Picture:" || fail "the picture dialog closed with the menu"
  keys Escape
  wait_gone "$DIALOG"
  # A name of no picture kind, typed into the name field, which has the focus
  # when the dialog opens (and names no file, so nothing completes it): the
  # error box.
  menu Hämta Bild
  wait_window "$DIALOG" >/dev/null
  keys ctrl+a
  typetext x.gif
  keys Return
  wait_window kulorkoll >/dev/null
  a11y named "Unknown picture file extension (.gif)" || fail "no error box for x.gif"
  a11y texts kulorkoll | english_in "the error box"
  snap error_box
  keys Return
  wait_gone kulorkoll
  # The table dialog.
  menu Blodsocker Färgprover
  wait_window "$DIALOG" >/dev/null
  a11y texts "$DIALOG" | english_in "the table dialog"
  snap table_dialog
  keys Escape
  wait_gone "$DIALOG"
  # Cancelled, the dialog leaves the preset burk.tab, which is not there.
  wait_window kulorkoll >/dev/null
  keys Return
  wait_gone kulorkoll
fi
# The question before a file is deleted: a right click on liten.bmp in the
# file list, a click on the delete item of its menu, then the answer no.
menu Hämta Bild
dialog_id=$(wait_window "$DIALOG") || fail "no dialog titled \"$DIALOG\" opened"
wait_framed "$dialog_id"
read -r x y < <(a11y center "$DIALOG>liten.bmp")
xdotool mousemove --sync "$x" "$y" click 3
items=$(/usr/bin/python3 "$E2E_DIR/atspi_menu.py" xdotool key Down) || fail "the file list's menu could not be read"
echo "the file list's menu on a file: $(cut -f1 <<<"$items" | paste -sd '|')"
[ -z "${ENGLISH:-}" ] || cut -f1 <<<"$items" | english_in "the file list's context menu on a file"
point=$(menu_point "$DELETE_ITEM" "$items")
xdotool mousemove --sync $point click 1
# (The title is the window's, which wait_window matches exactly.)
question=$(wait_window "$QUESTION_TITLE") || fail "no question titled \"$QUESTION_TITLE\" before deleting liten.bmp"
wait_framed "$question"
a11y named "$QUESTION_TITLE>$QUESTION" || fail "the question does not read \"$QUESTION\""
echo "the question: $QUESTION_TITLE: $QUESTION"
[ -z "${ENGLISH:-}" ] || a11y texts "$QUESTION_TITLE" | english_in "the question before deleting"
snap delete_question
click_named "$QUESTION_TITLE>$NO"
wait_gone "$QUESTION_TITLE"
# The context menu of a folder in the list of places: the scratch home, which
# it shows as "home" (the first place, the computer, has its item disabled, so
# that Down would not move into its menu). The right click also opens home.
read -r x y < <(a11y center "$PLACES>home")
xdotool mousemove --sync "$x" "$y" click 3
seen=$(context_menu xdotool key Down | paste -sd '|') || fail "the list of places' menu could not be read"
echo "the list of places' context menu: $seen"
snap places_menu
[ "$seen" = "$PLACES_MENU" ] || fail "the list of places' menu reads \"$seen\", wanted \"$PLACES_MENU\""
[ -z "${ENGLISH:-}" ] || tr '|' '\n' <<<"$seen" | english_in "the list of places' context menu"
keys Escape
a11y showing "$DIALOG>Picture:" || fail "the picture dialog closed with the places' menu"
# Since then the menu has opened and closed: the file the answer no kept is there.
[ -f "$WORK/run/liten.bmp" ] || fail "the answer no deleted liten.bmp"
keys Escape
wait_gone "$DIALOG"
# The dialogs kept their settings (history, last folder) in the test's scratch
# home, not in the home of the user who runs the tests.
[ -s "$XDG_CONFIG_HOME/QtProject.conf" ] || fail "no dialog settings in the scratch home $XDG_CONFIG_HOME"
journey_done
