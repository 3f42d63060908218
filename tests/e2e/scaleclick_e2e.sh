#!/usr/bin/env bash
# At a display scale of 2 (QT_SCALE_FACTOR), where each of the picture's
# pixels is 2 x 2 screen pixels, a click in the lower right quarter of one
# reads and marks that pixel, not the one right and below it.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
places_picture "$WORK/run/places.bmp"
QT_SCALE_FACTOR=2 launch "$WORK/run" places.bmp
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
# Where the enlarged picture lies on the screen, in screen pixels.
shot "$WORK/started.png"
shown_in started picture_corner started || fail "no picture on the screen"
read -r PX PY < <(picture_corner started)
echo "the picture's corner on the screen: $PX,$PY"
xdotool mousemove --sync $((PX + 201)) $((PY + 101)) click 1
read_in_quarter quarter 100 50
# The upper left quarter of another pixel reads that one too.
xdotool mousemove --sync $((PX + 60)) $((PY + 400)) click 1
expect "Blå avläst=7" "Grön avläst=200" "Röd avläst=30"
journey_done
