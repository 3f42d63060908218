#!/usr/bin/env bash
# On Wayland at output scale 2, where each of the picture's pixels is 2 x 2
# screen pixels, a click in the lower right quarter of one reads and marks
# that pixel, not the one right and below it.
source "$(dirname "$0")/waylandlib.sh"
start_compositor 2
places_picture "$WORK/run/places.bmp"
launch "$WORK/run" places.bmp
find_origin
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
# Image1 starts at client (0, 208); twelve sixteenths of a layout pixel past
# the pixel's corner is its lower right quarter on the screen. KWin tells its
# clients whole pixels only (compositor_kwin.sh): there the click goes a
# quarter past the corner, which KWin rounds to the corner itself.
q=12
[ -z "${POINTER_WHOLE:-}" ] || q=4
click_between 100 $((208 + 50)) "$q"
read_in_quarter quarter 100 50
click_between 30 $((208 + 200)) 2
expect "Blå avläst=7" "Grön avläst=200" "Röd avläst=30"
journey_done
