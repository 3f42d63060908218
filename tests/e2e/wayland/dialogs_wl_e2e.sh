#!/usr/bin/env bash
# On Wayland: the error box of a broken picture at Start; "Hämta" > "Bild"
# with the dialog's preview box and its Preview window, a picture loaded and
# read; the dialog opened over the reader's trail and cancelled. The
# compositor keeps the window's content under a dialog and tells no client
# where a dialog lay, so the trail stays, on the screen and in the readings.
source "$(dirname "$0")/waylandlib.sh"
start_compositor
cd "$WORK/run"
printf 'not a picture\n' >broken.bmp
bmp grey.bmp 800 329 "0 800 0 329 128 128 128"
cd - >/dev/null
launch "$WORK/run" broken.bmp
find_origin
keys Return
wait_window kulorkoll >/dev/null
a11y named "Bitmap image is not valid." || fail "no error box for the broken picture"
snap error_box
keys Return
wait_gone kulorkoll

# The picture dialog: the file clicked in its list, its preview box shows the
# picture, and the Preview window shows it whole.
menu Hämta Bild
read -r DX DY DW DH < <(wait_window Open)
echo "the picture dialog: ${DW}x${DH} at ($DX, $DY)"
click_in Open grey.bmp
snap dialog
shown_in dialog a11y share "$WORK/dialog.png" "$DX,$DY" "0,0,$DW,$DH=128,128,128" 0.02 || fail "no preview in the dialog"
click_in Open Preview
read -r PX PY PW PH < <(wait_window Preview)
echo "the Preview window: ${PW}x${PH} at ($PX, $PY)"
snap preview
shown_in preview a11y share "$WORK/preview.png" "$PX,$PY" "10,10,$((PW - 20)),$((PH - 20))=128,128,128" 0.99 || fail "the Preview window does not show the picture"
keys Escape
wait_gone Preview
keys Return
wait_gone Open
keys 3
expect "Blå avläst=128" "Grön avläst=128" "Röd avläst=128" "Summa=384"

# A trail at (600, 401 .. 420), under where the dialog opens.
keys q c 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2
expect "Blå avläst=128" "Summa=384"
snap trail
pixels trail 600,401=255,255,255 600,420=255,255,255 600,421=128,128,128
menu Hämta Bild
read -r DX DY DW DH < <(wait_window Open)
[ "$DX" -le $((OX + 600)) ] && [ $((DX + DW)) -gt $((OX + 600)) ] &&
  [ "$DY" -le $((OY + 401)) ] && [ $((DY + DH)) -gt $((OY + 420)) ] ||
  fail "the dialog ($DW x $DH at $DX, $DY) does not cover the trail"
keys Escape
wait_gone Open
a11y focused "Läsarens tangentfält" || fail "the focus did not come back after the dialog"
snap uncovered
pixels uncovered 600,401=255,255,255 600,410=255,255,255 600,420=255,255,255
keys 5                                # reads at (600, 420): the dot
expect "Blå avläst=255" "Summa=765"
journey_done
