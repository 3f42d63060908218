#!/usr/bin/env bash
# The error box of a short message on a desktop is wide enough for its whole
# title: the window manager draws "kulorkoll" in its title bar just as it does
# over a wide window with that title, not cut short.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
printf 'BM' >"$WORK/run/cut.bmp"   # ends inside the file header: "Stream read error."

# title_text PNG WINDOW OUT: the title's letters in the window's title bar,
# white on black and cut to their bounds: the bar between the window's icon
# (one bar height from the left) and its buttons (three and a half from the
# right), where the window manager draws the title light on dark.
title_text() {
  local w x y top
  read -r w _ _ _ x y < <(frame_bounds "$2" | tr -d '(),')
  top=$(xprop -id "$2" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g' | cut -d' ' -f3)
  convert "$1" -crop "$((w - top * 9 / 2))x${top}+$((x + top))+${y}" +repage \
    -colorspace gray -threshold 85% -trim +repage "$3"
}

# title_alike SHOT WINDOW: the title's letters over WINDOW in the screenshot
# SHOT are those over the reference window, and both are at least 40 x 6 (the
# nine letters of "kulorkoll"): -trim leaves a crop with no letters 1 x 1, so
# two empty crops would be alike.
title_alike() {
  title_text "$1" "$2" "$WORK/title.png"
  echo "title letters: $(identify -format '%wx%h' "$WORK/title.png"), over a wide window $(identify -format '%wx%h' "$WORK/reference_title.png")"
  a11y same "$WORK/reference_title.png" "$WORK/title.png" 40 6
}
# title_drawn SHOT WINDOW: the title's letters over WINDOW, at least 40 x 6,
# into reference_title.png.
title_drawn() {
  title_text "$1" "$2" "$WORK/reference_title.png"
  a11y same "$WORK/reference_title.png" "$WORK/reference_title.png" 40 6
}

# A wide window with the same title, active, as the window manager draws it.
xmessage -name kulorkoll -title kulorkoll -geometry 600x120+500+100 "reference" 2>/dev/null &
REF=$!
ref_win=$(wait_window kulorkoll)
for _ in $(seq $((50 * SLOW))); do [ "$(focused_window)" = "$ref_win" ] && break; sleep 0.1; done
[ "$(focused_window)" = "$ref_win" ] || fail "the reference window did not get the focus"
snap reference
shown_in reference title_drawn "$WORK/reference.png" "$ref_win" || fail "no title over the reference window"
kill "$REF"
wait "$REF" 2>/dev/null || true

launch "$WORK/run" cut.bmp
keys Return
box=$(wait_window kulorkoll)
a11y named "Stream read error." || fail "no error box for the cut bitmap"
echo "error box: $(frame_bounds "$box")"
snap errorbox
shown_in errorbox title_alike "$WORK/errorbox.png" "$box" || fail "the error box's title bar does not show the whole title"
echo "the error box shows its whole title"
keys Return
wait_gone kulorkoll
journey_done
