#!/usr/bin/env bash
# Journey 5, the window on a desktop: what only a real window manager and real
# X events show. The focus stays with the window itself across an error box
# and a switch to another program; a quick double click on a swatch drags it;
# a dialog closing over the reader's trail wipes the trail; the restored
# window has its outer bounds, 808 x 580 at (88, 387).
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
cd "$WORK/run"
printf 'not a picture\n' >bad.bmp
# Mid grey everywhere: the trail's dots (white, as the sum is 384) stand out.
bmp grey.bmp 800 329 "0 800 0 329 128 128 128"
cd - >/dev/null

# KK_STAGE=N runs only part N of this journey.
stage() { [ -z "${KK_STAGE:-}" ] || [ "$KK_STAGE" = "$1" ]; }

# The working screen on the grey picture, unless the program runs already.
working() {
  [ -n "$APP_PID" ] && return 0
  launch "$WORK/run" grey.bmp
  find_origin
  keys Return
  a11y focused "Läsarens tangentfält" || fail "no focus after Start"
}

# 1. A failed Start leaves the focus with the window: after the error box
#    closes, "7" lands in no field.
if stage 1; then
  launch "$WORK/run" bad.bmp
  keys Return
  wait_window Kulorkoll >/dev/null
  a11y named "Bitmap image is not valid." || fail "no error box for the broken picture"
  keys Return
  wait_gone Kulorkoll
  # A key typed while the window itself holds the focus reaches no field:
  # every field, the key-capture field too, reads after it as before.
  fields_now "$WORK/fields_before.txt"
  keys 7
  # The program handles input in order: once a help box opened by a later
  # click shows, the 7 has been handled.
  menu Bruksanvisning Läsare
  a11y showing "Hjälp: Läsare" || fail "box 1 not shown after the 7"
  no_field_took "$WORK/fields_before.txt"
  echo "after the failed Start, 7 reached no field"
  journey_done
fi

# 2. On the start screen a help box opened and closed, then another program
#    taking the focus and giving it back: Start must not have the focus again,
#    so Enter starts nothing.
if stage 2; then
  launch "$WORK/run"
  find_origin
  menu Bruksanvisning Läsare
  a11y showing "Hjälp: Läsare" || fail "box 1 not shown"
  click_client 200 300
  a11y hidden "Hjälp: Läsare" || fail "box 1 not hidden"
  xmessage -name other -geometry 200x100+1300+900 "ett annat program" &
  OTHER=$!
  for _ in $(seq $((50 * SLOW))); do
    [ "$(xdotool getwindowname "$(focused_window)" 2>/dev/null)" = "other" ] && break
    sleep 0.1
  done
  [ "$(xdotool getwindowname "$(focused_window)" 2>/dev/null)" = "other" ] || fail "the other program did not get the focus"
  kill "$OTHER"; wait "$OTHER" 2>/dev/null || true
  for _ in $(seq $((50 * SLOW))); do [ "$(focused_window)" = "$WIN" ] && break; sleep 0.1; done
  [ "$(focused_window)" = "$WIN" ] || fail "the window did not get the focus back"
  keys Return
  # Once a help box opened by a later click shows, Enter has been handled.
  menu "Villkor mm"
  a11y showing "Hjälp: Villkor mm" || fail "box 5 not shown after Enter"
  a11y showing Start || fail "Enter started the program after switching back"
  click_client 200 300
  a11y hidden "Hjälp: Villkor mm" || fail "box 5 not hidden"
  echo "after switching back, Enter did not press Start"
  click_named Start
  a11y focused "Läsarens tangentfält" || fail "no focus after Start"
  journey_done
fi

# 3. A quick double click on the test swatch: the second press starts a drag
#    like any press, so the swatch follows the pointer 50 pixels to the right.
if stage 3; then
  working
  click_named Blanda                  # the test swatch turns black
  snap swatch_before
  share swatch_before 690,138,26,18=0,0,0 1
  xdotool mousemove --sync $((OX + 700)) $((OY + 146)) click 1 sleep 0.08 mousedown 1
  xdotool mousemove --sync $((OX + 725)) $((OY + 146)) sleep 0.05 mousemove --sync $((OX + 750)) $((OY + 146)) sleep 0.05 mouseup 1
  snap swatch_after
  share swatch_after 740,138,26,18=0,0,0 1
  echo "the second press of a double click dragged the swatch"
fi

# 4. A trail at (600, 401 .. 420) under the picture dialog: Esc closes the
#    dialog, and the part it covered shows the picture again, without dots.
if stage 4; then
  working
  keys q                              # back to the keys' first point
  keys c 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2
  expect "Blå avläst=128" "Summa=384"
  snap trail
  pixels trail 600,401=255,255,255 600,420=255,255,255
  menu Hämta Bild
  DIALOG=$(wait_window Open)
  eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
  [ "$X" -le $((OX + 600)) ] && [ $((X + WIDTH)) -gt $((OX + 600)) ] &&
    [ "$Y" -le $((OY + 401)) ] && [ $((Y + HEIGHT)) -gt $((OY + 420)) ] ||
    fail "the dialog ($WIDTH x $HEIGHT at $X, $Y) does not cover the trail"
  keys Escape
  wait_gone Open
  snap uncovered
  pixels uncovered 600,401=128,128,128 600,410=128,128,128 600,420=128,128,128
  keys 5                              # reads at (600, 420): the picture, not a dot
  expect "Blå avläst=128" "Summa=384"
  echo "the dialog closing wiped the trail under it"
fi

# 5. Un-maximised by a double click on the title bar, the window's outer
#    bounds are 808 x 580 with the top-left corner at (88, 387).
if stage 5; then
  working
  xdotool mousemove --sync 800 6 click --repeat 2 --delay 80 1
  for _ in $(seq $((50 * SLOW))); do
    xprop -id "$WIN" _NET_WM_STATE | grep -q MAXIMIZED || break
    sleep 0.1
  done
  # The window manager frames the restored window after the program has sized it.
  for _ in $(seq $((50 * SLOW))); do
    outer=$(frame_bounds "$WIN")
    [ "$outer" = "808 x 580 at (88, 387)" ] && break
    sleep 0.1
  done
  snap restored
  echo "restored outer bounds: $outer"
  [ "$outer" = "808 x 580 at (88, 387)" ] || fail "restored outer bounds $outer"
fi
journey_done
