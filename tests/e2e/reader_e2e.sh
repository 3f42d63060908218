#!/usr/bin/env bash
# The real program with a picture as argument: Enter starts it, reader keys walk
# the cursor, and the marker dots stand at the expected screen pixels.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
# Left half dark (sum 150: white dots), right half light (sum 600: black dots).
bmp "$WORK/run/strip.bmp" 200 100 "0 100 0 100 50 50 50" "100 200 0 100 200 200 200"
launch "$WORK/run" strip.bmp
snap start
counted start 56 144 13 -gt 100000 || fail "the start screen's green is missing"
# The client area begins at the first pixel of the start screen's green.
read -r left top < <(a11y corner "$WORK/start.png" 56,144,13)
ORIGIN="$left,$top"
echo "client area at $ORIGIN"
keys Return
# Started: the background is the button face where the green was.
snap started
pixels started 500,100=239,239,239
# (1,205) on the background: black dot. Then down 3 to (1,208), the picture's
# dark top-left: white dot. Then right 10 and ten times right 10 to (111,208),
# on the light half: black dot.
typetext "5222"
typetext "9999999999"
typetext "9"
# Every key has been handled once the last one's dot shows; next to the trail
# the picture is untouched.
snap walk
pixels walk 1,205=0,0,0 1,208=255,255,255 11,208=255,255,255 101,208=0,0,0 111,208=0,0,0 \
  2,209=50,50,50 150,250=200,200,200
journey_done
