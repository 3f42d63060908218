#!/usr/bin/env bash
# Journey 3, the help boxes: each of the five is opened from the menu and
# closed again by a click on its text, one on the start screen and all five on
# the working screen. A box covers the picture beneath it while open, and the
# picture shows again when it closes; the box's text is read over AT-SPI.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
# A magenta picture under the boxes' place, to see them cover it.
bmp "$WORK/run/magenta.bmp" 560 329 "0 560 0 329 255 0 255"
launch "$WORK/run" magenta.bmp
find_origin
first_line="Denna ruta försvinner om du klickar på den"
blanks() { printf '%*s' "$1" ''; }

# On the start screen: "Villkor mm" covers the green, a click hides it again.
menu "Villkor mm"
a11y showing "Hjälp: Villkor mm" || fail "box 5 not shown on the start screen"
expect "Hjälp: Villkor mm^=$(blanks 16)$first_line"$'\n\n'
snap start_box
hides start_box 10,120,500,80=56,144,13 0.01 || fail "the green shows through box 5"
click_client 200 300
a11y hidden "Hjälp: Villkor mm" || fail "box 5 not hidden on the start screen"
snap start_closed
share start_closed 10,120,500,80=56,144,13 1
# The click gave the box the focus, and hiding it left the focus with the
# window, so Start is clicked rather than pressed with Enter.
click_named Start
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
snap working
share working 10,220,500,280=255,0,255 1

# Box, menu path and the leading blanks of its first line.
boxes=(
  "Läsare|Bruksanvisning|Läsare|16"
  "Blandare|Bruksanvisning|Blandare|16"
  "Blodsocker|Blodsocker|Bruksanvisning|21"
  "Husmålning|Bruksanvisning|Husmålning|21"
  "Villkor mm|Villkor mm||16"
)
n=0
for entry in "${boxes[@]}"; do
  IFS='|' read -r box top item lead <<<"$entry"
  n=$((n + 1))
  if [ -n "$item" ]; then menu "$top" "$item"; else menu "$top"; fi
  a11y showing "Hjälp: $box" || fail "box $box not shown"
  expect "Hjälp: $box^=$(blanks "$lead")$first_line"$'\n\n'
  snap "box$n"
  # The box hides the picture beneath it.
  hides "box$n" 10,220,500,280=255,0,255 0.01 || fail "the picture shows through box $box"
  click_client 200 300
  a11y hidden "Hjälp: $box" || fail "box $box not hidden by a click"
  a11y focused "Läsarens tangentfält" || fail "no focus in the key-capture field after closing box $box"
  snap "closed$n"
  share "closed$n" 10,220,500,280=255,0,255 1
done

# A double click on box 2 over the "Blå" field of colour 1: its first click
# closes the box, and its second press is a single press in the field, which
# takes the focus and puts the caret there without selecting a word, so "x"
# goes in beside the digits instead of replacing them.
fill "Blå, färg nr 1" 1234
menu Bruksanvisning Blandare
a11y showing "Hjälp: Blandare" || fail "box 2 not shown"
xdotool mousemove --sync $((OX + 140)) $((OY + 20)) click --repeat 2 --delay 80 1
a11y hidden "Hjälp: Blandare" || fail "the double click did not close box 2"
a11y focused "Blå, färg nr 1" || fail "the second press did not give the field beneath the focus"
typetext x
for _ in $(seq $((50 * SLOW))); do
  got=$(a11y text "Blå, färg nr 1")
  [ "$got" != 1234 ] && break
  sleep 0.1
done
echo "after the double click and x, the field reads \"$got\""
[ "${#got}" -eq 5 ] && [ "${got/x/}" = 1234 ] || fail "the field reads \"$got\", not 1234 with an x at the caret"
journey_done
