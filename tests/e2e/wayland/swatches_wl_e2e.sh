#!/usr/bin/env bash
# On Wayland, the test swatch dragged with each button by real pointer events:
# the left button holds the pointer, so the swatch follows a jump far off it;
# right and middle do not, so the swatch stays when the pointer leaves it and
# the drag stays on until a release over a swatch; the second press of a
# double click drags like any press; the key-capture field keeps the focus.
source "$(dirname "$0")/waylandlib.sh"
start_compositor
launch "$WORK/run"
find_origin
click_named Start
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
click_named Blanda                    # the test swatch turns black
a11y focused "Läsarens tangentfält" || fail "no focus after Blanda"

# swatch_at NAME X Y: the 30 x 22 swatch's corner lies at client (X, Y): its
# edges are there, away from the pointer (shown while a button is held).
swatch_at() {
  local x=$2 y=$3 grey=239,239,239 black=0,0,0
  snap "$1"
  share "$1" "$((x + 1)),$((y + 1)),9,8=$black" 1
  [ "$x" -ne 688 ] || return 0        # where it starts, a field's frame borders it
  pixels "$1" "$((x - 1)),$((y + 2))=$grey" "$((x + 29)),$((y + 2))=$black" "$((x + 30)),$((y + 2))=$grey" \
    "$((x + 2)),$((y - 1))=$grey" "$((x + 2)),$((y + 21))=$black" "$((x + 2)),$((y + 22))=$grey"
  echo "$1: the swatch is at ($x, $y)"
}
to() { ptr move $((OX + $1)) $((OY + $2)); }
swatch_at mixed 688 136

# Left: pressed at (12, 10) of the swatch; the pointer jumps far off it, and
# the swatch follows; the release inside it ends the drag.
to 700 146; ptr press left; to 900 400; to 950 400; ptr release left
swatch_at left 938 390
share left 690,138,26,18=239,239,239 1

# Right: a move within the swatch moves it; a jump off it leaves it behind.
to 950 400; ptr press right; to 954 400
swatch_at right_inside 942 390
to 1200 600
swatch_at right_left_behind 942 390
# Released away from every swatch: the drag stays on, so the pointer crossing
# the swatch again makes it jump to put its pressed point (12, 10) under the
# pointer; the release over it ends the drag.
ptr release right
to 960 400
swatch_at right_jumped 948 390
ptr release right
to 1000 500
swatch_at right_ended 948 390

# Middle: the same.
to 960 400; ptr press middle; to 965 405
swatch_at middle_inside 953 395
to 100 600
swatch_at middle_left_behind 953 395
# Released away from it, the drag stays on: back over the swatch, it jumps by
# (5, 5) to put its pressed point under the pointer; a left click ends the drag.
ptr release middle
to 970 410; ptr press left; ptr release left
swatch_at middle_ended 958 400

# A double click: the first click gives no move; the second press drags.
to 970 410; ptr press left; ptr release left; ptr press left; to 1010 410; ptr release left
swatch_at double 998 400
a11y focused "Läsarens tangentfält" || fail "dragging moved the focus"
journey_done
