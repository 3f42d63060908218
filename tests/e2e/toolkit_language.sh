# The toolkit's own texts in the language of the program's locale: the picture
# dialog's title, buttons, labels and column heads, and an edit field's
# context menu, read over AT-SPI. The program's own texts stay as they are.
# Sourced by toolkit_*_e2e.sh after it has set:
#   LOCALE       the locale the program runs in (LANG and LC_ALL)
#   DIALOG       the dialog's title; then the texts that must show in it
#   DIALOG_TEXTS
#   MENU_ITEMS   the edit field's context menu, item by item, as "a|b|..."
source "$(dirname "${BASH_SOURCE[0]}")/journeylib.sh"
locale -a | grep -qix "$(sed 's/UTF-8/utf-\\?8/I' <<<"$LOCALE")" ||
  fail "the locale $LOCALE is not generated (scripts/install-deps.sh makes it)"
start_x
start_a11y
mkdir -p "$WORK/run"
# Only the program runs in that locale; the helpers keep journeylib's.
KK_WRAP="env -u LANGUAGE LANG=$LOCALE LC_ALL=$LOCALE ${KK_WRAP:-}"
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
keys Escape
a11y focused "Delar, färg nr 1" || fail "the edit field lost the focus to its menu"
journey_done
