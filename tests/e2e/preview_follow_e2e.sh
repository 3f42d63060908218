#!/usr/bin/env bash
# The picture dialog's preview shows the file that "Öppna" opens: the program
# runs in a folder with a green bild.bmp (400 x 250) and a folder bilder/ with a
# blue one (150 x 150). The dialog, sent into bilder/ by its name typed and
# Enter, and cancelled, opens there again with bild.bmp preset: its caption
# and its preview are those of the blue picture, which is the one it opens.
# The program runs in Swedish, as its users do.
LOCALE=sv_SE.UTF-8
source "$(dirname "$0")/x11lib.sh"
locale -a | grep -qix "$(sed 's/UTF-8/utf-\\?8/I' <<<"$LOCALE")" ||
  fail "the locale $LOCALE is not generated (scripts/install-deps.sh makes it)"
start_x
start_a11y
mkdir -p "$WORK/run/bilder"
KK_WRAP="env -u LANGUAGE LANG=$LOCALE LC_ALL=$LOCALE ${KK_WRAP:-}"
bmp "$WORK/run/bild.bmp" 400 250 "0 400 0 250 0 160 0"
bmp "$WORK/run/bilder/bild.bmp" 150 150 "0 150 0 150 0 0 255"

# open_dialog: "Hämta" > "Bild", and waits until openbox has framed the dialog.
open_dialog() {
  menu Hämta Bild
  local id
  id=$(wait_window Öppna) || fail "no picture dialog opened"
  wait_framed "$id"
}
# popup_shown: whether a popup of the program shows, a window that openbox
# does not manage (such as the list of completions under the file name).
popup_shown() {
  local w
  for w in $(xdotool search --onlyvisible --class kulorkoll 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
# wait_no_popup: waits until no popup of the program shows.
wait_no_popup() {
  for _ in $(seq $((100 * SLOW))); do
    popup_shown || return 0
    sleep 0.1
  done
  fail "a popup of the program stays open"
}

launch "$WORK/run"
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
open_dialog
a11y named "Picture: (400x250)" || fail "the dialog does not preview the start folder's bild.bmp"
a11y showing "Öppna>bilder" || fail "the file list of the start folder does not show the folder bilder"
# The name field has the focus; "bilder" and Enter take the dialog into that
# folder. The field's list of completions opens while typing and may open
# again once the folder's files are known, so the dialog waits until the file
# list shows bilder/bild.bmp: by then it has settled.
typetext bilder
keys Return
a11y named "$WORK/run/bilder" || fail "the dialog did not go into bilder/ (its \"Leta i:\" does not name it)"
a11y showing "Öppna>bild.bmp" || fail "the file list does not show bilder/bild.bmp"
a11y gone "Öppna>bilder" || fail "the file list still shows the folder bilder"
# Escape closes the list of completions, if it is open; then "Avbryt".
if popup_shown; then
  echo "the list of completions is open: Escape"
  keys Escape
  wait_no_popup
  a11y showing "Öppna>Avbryt" || fail "Escape on the list of completions closed the dialog"
fi
click_named "Öppna>Avbryt"
wait_gone Öppna

open_dialog
a11y named "Öppna>$WORK/run/bilder" || fail "the dialog did not open in bilder/ again"
a11y named "Picture: (150x150)" || fail "the caption is not that of bilder/bild.bmp, which the dialog opens"
snap preview_follows
counted preview_follows 0 0 255 -ge 10000 || fail "the preview box does not show the blue picture"
keys Return
wait_gone Öppna
snap opened
counted opened 0 0 255 -eq 22500 || fail "the picture opened is not the blue 150 x 150 one"
journey_done
