#!/usr/bin/env bash
# On Wayland: Enter presses Start, a click on the picture reads a pixel, the
# keys walk the cursor and leave their dots, read back from the screen.
source "$(dirname "$0")/waylandlib.sh"
start_sway
# Three bands: orange-brown (sum 350), dark blue (sum 120), near white (sum 720).
bmp "$WORK/run/strip.bmp" 400 200 "0 100 0 200 200 100 50" "100 200 0 200 20 40 60" "200 400 0 200 250 240 230"
launch "$WORK/run" strip.bmp
find_origin
snap start
a11y share "$WORK/start.png" "$OX,$OY" 0,100,600,300=56,144,13 0.9 || fail "no green start screen"
keys Return
a11y focused "Läsarens tangentfält" || fail "the key-capture field has no focus after Start"
snap started
pixels started 50,258=200,100,50 150,258=20,40,60 300,400=250,240,230 399,407=250,240,230 500,300=239,239,239

# A click on the dark blue band reads it and leaves a white dot (sum 120).
click_client 150 300
expect "Blå avläst=60" "Grön avläst=40" "Röd avläst=20" "Summa=120" "100xblå/röd=300"
a11y focused "Läsarens tangentfält" || fail "focus not back in the key-capture field after the click"

# Five steps right stay in the blue band (white dots); the fifth reaches the
# light band at x 200 (black dots from there), then one right and one down.
keys 9 9 9 9 9 9 3
expect "Blå avläst=230" "Grön avläst=240" "Röd avläst=250" "Summa=720" "100xblå/röd=92"
snap walked
pixels walked 150,300=255,255,255 160,300=255,255,255 190,300=255,255,255 155,300=20,40,60 \
  200,300=0,0,0 210,300=0,0,0 210,310=0,0,0 205,300=250,240,230 210,305=250,240,230
# One pixel off the dot on each side is the picture.
pixels walked 149,300=20,40,60 151,300=20,40,60 150,299=20,40,60 150,301=20,40,60
journey_done
