#!/usr/bin/env bash
# The picture dialog's preview shows the file that "Öppna" opens: the program
# runs in a folder with a green bild.bmp (400 x 250) and a folder bilder/ with a
# blue one (150 x 150). The dialog, sent into bilder/ and cancelled, opens
# there again with bild.bmp preset: its preview shows the blue picture, which
# is the one it then opens.
source "$(dirname "$0")/journeylib.sh"
start_x
start_a11y
mkdir -p "$WORK/run/bilder" "$WORK/hem" "$WORK/xdg"
chmod 700 "$WORK/xdg"
KK_WRAP="env HOME=$WORK/hem XDG_CONFIG_HOME=$WORK/hem/.config XDG_RUNTIME_DIR=$WORK/xdg ${KK_WRAP:-}"
bmp "$WORK/run/bild.bmp" 400 250 "0 400 0 250 0 160 0"
bmp "$WORK/run/bilder/bild.bmp" 150 150 "0 150 0 150 0 0 255"

# open_dialog: "Hämta" > "Bild", and waits until openbox has framed the dialog.
open_dialog() {
  menu Hämta Bild
  local id
  id=$(wait_window Open)
  for _ in $(seq $((100 * SLOW))); do
    xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && return 0
    sleep 0.1
  done
  fail "openbox did not frame the dialog"
}

launch "$WORK/run"
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
open_dialog
a11y named "Picture: (400x250)" || fail "the dialog does not preview the start folder's bild.bmp"
typetext bilder
keys Return
a11y hidden "Open>bilder" || fail "the dialog did not go into bilder/"
keys Escape
wait_gone Open

open_dialog
a11y named "Picture: (150x150)" || fail "the preview is not bilder/bild.bmp, which the dialog opens"
snap preview_follows
blue=$(count_colour "$WORK/preview_follows.png" 0 0 255)
echo "blue pixels in the preview: $blue"
[ "$blue" -ge 10000 ] || fail "the preview box does not show the blue picture"
keys Return
wait_gone Open
snap opened
blue=$(count_colour "$WORK/opened.png" 0 0 255)
[ "$blue" -eq 22500 ] || fail "the picture opened is not the blue 150 x 150 one ($blue blue pixels)"
journey_done
