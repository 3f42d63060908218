#!/usr/bin/env bash
# On Wayland: Enter presses Start, a click on the picture reads a pixel, the
# keys walk the cursor and leave their dots, read back from the screen.
source "$(dirname "$0")/waylandlib.sh"
start_compositor
strip_picture "$WORK/run/strip.bmp"
launch "$WORK/run" strip.bmp
find_origin
snap start
shown_in start a11y share "$WORK/start.png" "$OX,$OY" 0,100,600,300=56,144,13 0.9 || fail "no green start screen"
keys Return
a11y focused "Läsarens tangentfält" || fail "the key-capture field has no focus after Start"
snap started
pixels started 50,258=200,100,50 150,258=20,40,60 300,400=250,240,230 399,407=250,240,230 500,300=239,239,239

walk_the_strip
# One pixel off the dot on each side is the picture.
pixels walked 149,300=20,40,60 151,300=20,40,60 150,299=20,40,60 150,301=20,40,60
journey_done
