#!/usr/bin/env bash
# On Wayland at output scale 1.5, every reading is the picture's own pixel:
# a picture whose every pixel tells its place (red = x, green = y) read by
# clicks at even and odd points, between whole pixels, and by the keys.
source "$(dirname "$0")/waylandlib.sh"
start_compositor 1.5
places_picture "$WORK/run/places.bmp"
launch "$WORK/run" places.bmp
find_origin
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
# Image1 starts at client (0, 208). No two clicks in a row lie within the
# double-click distance: the second of two quick clicks close together is a
# double click's, which reads nothing.
for point in "100 50" "17 200" "101 51" "250 3"; do
  read -r x y <<<"$point"
  click_client "$x" $((208 + y))
  expect "Blå avläst=7" "Grön avläst=$y" "Röd avläst=$x"
done
# Between whole pixels, from a quarter to nearly the next one: the pixel that
# holds the point (KWin tells its clients whole pixels only: there a quarter,
# which it rounds to the pixel's corner).
for point in "60 120 8" "200 90 12" "120 30 15"; do
  [ -z "${POINTER_WHOLE:-}" ] || point="${point% *} 4"
  read -r x y q <<<"$point"
  click_between "$x" $((208 + y)) "$q"
  expect "Blå avläst=7" "Grön avläst=$y" "Röd avläst=$x"
done
# From (120, 30): ten to the left, ten down, one to the left, one down.
keys 1 3 4 2
expect "Blå avläst=7" "Grön avläst=41" "Röd avläst=109"
journey_done
