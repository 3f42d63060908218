# The toolkit's own texts in the language of the program's locale: the picture
# dialog's title, buttons, labels and column heads, and an edit field's
# context menu, read over AT-SPI. The program's own texts stay as they are.
# Sourced by toolkit_*_e2e.sh after it has set:
#   LOCALE       the locale the program runs in (LANG and LC_ALL)
#   DIALOG       the dialog's title; then the texts that must show in it
#   DIALOG_TEXTS
#   MENU_ITEMS   the edit field's context menu, item by item, as "a|b|..."
# and, to check that no English word of Qt's shows anywhere (the picture and
# the table dialogs, the error box, the context menus of a field and of the
# dialog's file list):
#   ENGLISH      Qt's English words, as they stand in its texts
#   OWN_TEXTS    the program's own texts there, which are left out
#   FILE_LIST    the name of the dialog's file list
source "$(dirname "${BASH_SOURCE[0]}")/journeylib.sh"
locale -a | grep -qix "$(sed 's/UTF-8/utf-\\?8/I' <<<"$LOCALE")" ||
  fail "the locale $LOCALE is not generated (scripts/install-deps.sh makes it)"
start_x
start_a11y
mkdir -p "$WORK/run"
# Only the program runs in that locale; the helpers keep journeylib's.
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
journey_done
