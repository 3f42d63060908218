#!/usr/bin/env bash
# The real program with a picture as argument: Enter starts it, reader keys walk
# the cursor, and the marker dots stand at the expected screen pixels.
source "$(dirname "$0")/lib.sh"
start_x
mkdir -p "$WORK/run"
# Left half dark (sum 150: white dots), right half light (sum 600: black dots).
python3 "$(dirname "$0")/make_bmp.py" "$WORK/run/strip.bmp" 200 100 "0 100 0 100 50 50 50" "100 200 0 100 200 200 200"
start_app "$WORK/run" strip.bmp
wait_green "$WORK/start.png"
# The client area begins at the first row of the start screen's green.
read -r left top <<<"$(convert "$WORK/start.png" -fill black +opaque "rgb(56,144,13)" -trim -format '%X %Y' info: | tr -d '+')"
echo "client area at $left,$top"
xdotool key --clearmodifiers Return
# Started: the background is the button face where the green was.
wait_pixels "$WORK/started.png" "$((left + 500)),$((top + 100))=239,239,239"
# (1,205) on the background: black dot. Then down 3 to (1,208), the picture's
# dark top-left: white dot. Then right 10 and ten times right 10 to (111,208),
# on the light half: black dot.
xdotool type --delay 40 "5222"
xdotool type --delay 40 "9999999999"
xdotool type --delay 40 "9"
# Every key has been handled once the last one's dot shows.
wait_pixels "$WORK/walk.png" "$((left + 111)),$((top + 208))=0,0,0"
expect() {
  local got; got=$(pixel "$WORK/walk.png" $((left + $1)) $((top + $2)))
  [ "$got" = "$3" ] || fail "pixel at client ($1,$2) is '$got', expected '$3'"
}
expect 1 205 "0 0 0"
expect 1 208 "255 255 255"
expect 11 208 "255 255 255"
expect 101 208 "0 0 0"
expect 111 208 "0 0 0"
expect 2 209 "50 50 50"      # next to the trail the picture is untouched
expect 150 250 "200 200 200"
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK"/*.png "$KEEP_SHOTS"/
echo "1 passed, 0 failed"
