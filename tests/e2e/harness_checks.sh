#!/usr/bin/env bash
# The end-to-end harness's own checks, on pictures and scripts made here, with
# no display: each case is one the check must fail (a rectangle or point off the
# screenshot, title crops with no letters, a fixed sleep before a check), beside
# one it must pass, so that a check that fails always is caught too.
# atspi_tool.py's screenshot checks need no accessibility bus.
set -uo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_CACHE_HOME="$WORK/home/.cache" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME"
tool() { /usr/bin/python3 "$E2E_DIR/atspi_tool.py" "$@"; }
waits() { /usr/bin/python3 "$E2E_DIR/../../scripts/check-e2e-waits.py" --files "$@"; }

# 100 x 100, magenta, with a white 40 x 40 square at (20, 20).
convert -size 100x100 xc:'rgb(255,0,255)' -fill white -draw 'rectangle 20,20 59,59' "$WORK/shot.png"
# Title crops as errorbox_title_e2e.sh makes them: white letters on black cut
# to their bounds. A crop with no letters is what -trim leaves of black: 1 x 1.
title() { convert -size 200x20 xc:black -fill white -pointsize 14 -draw "text 5,15 '$1'" -trim +repage "$2"; }
title kulorkoll "$WORK/whole.png"
title kulorkoll "$WORK/whole2.png"
convert "$WORK/whole.png" -fill black -draw 'point 10,5' -fill white -draw 'point 11,5' "$WORK/blemish.png"
convert -size 200x20 xc:black -trim +repage "$WORK/empty1.png" 2>/dev/null
convert -size 200x20 xc:black -trim +repage "$WORK/empty2.png" 2>/dev/null
# Scripts for the sleep check.
printf '%s\n' 'snap x' 'sleep 0.3' '[ "$(count_colour x.png 0 0 0)" -eq 0 ] || fail "black"' >"$WORK/sleep_check.sh"
printf '%s\n' 'snap() { sleep 0.3; shot "$WORK/$1.png"; }' >"$WORK/sleep_snap.sh"
printf '%s\n' 'sleep 1; shot a.png' 'a11y pixels a.png 0,0 1,1=0,0,0' >"$WORK/sleep_shot_check.sh"
printf '%s\n' 'for _ in 1 2; do' '  [ -f x ] && break' '  sleep 0.1' 'done' 'until ok; do' '  sleep 0.2' '  grab x.png' 'done' \
  'pause 0.6' 'click_here' >"$WORK/sleep_paces.sh"

source "$E2E_DIR/selftest.sh"

want pass "hides: the white square hides magenta" tool hides "$WORK/shot.png" 0,0 20,20,40,40=255,0,255 0.01
want fail "hides: magenta shows" tool hides "$WORK/shot.png" 0,0 0,0,10,10=255,0,255 0.01
want fail "hides: the origin off the screenshot" tool hides "$WORK/shot.png" 500,500 0,0,10,10=255,0,255 0.01
want fail "hides: the rectangle half off the screenshot" tool hides "$WORK/shot.png" 0,0 80,80,40,40=255,0,255 0.5
want fail "share: the rectangle off the screenshot" tool share "$WORK/shot.png" -200,0 0,0,10,10=255,0,255 0
want pass "share: a rectangle up to the last column and row" tool share "$WORK/shot.png" 0,0 60,60,40,40=255,0,255 1

# count: the bits of three colour planes ANDed must count each pixel once.
count_is() { [ "$(tool count "$1" "$2")" -eq "$3" ]; }
want pass "count: the magenta round the square" count_is "$WORK/shot.png" 255,0,255 8400
want pass "count: the white square" count_is "$WORK/shot.png" 255,255,255 1600
want pass "count: no pixel of a colour that is not there" count_is "$WORK/shot.png" 255,0,254 0
# The harness's own unfiltered PNG, read without ImageMagick, is the picture
# ImageMagick reads from the file it wrote.
plain() {
  (cd "$E2E_DIR" && /usr/bin/python3 -c 'import sys, screenshots as s
s.write_png(sys.argv[2], *s.ppm_of(sys.argv[1]))
assert s.plain_png(sys.argv[2]) == s.ppm_of(sys.argv[1]), "decoded otherwise"' "$@")
}
want pass "screenshots: an unfiltered PNG reads as ImageMagick reads it" plain "$WORK/shot.png" "$WORK/plain.png"
want pass "same: a screenshot and its unfiltered copy" tool same "$WORK/shot.png" "$WORK/plain.png" 100 100

want pass "same: the whole title twice" tool same "$WORK/whole.png" "$WORK/whole2.png" 40 6
want fail "same: two crops with no letters" tool same "$WORK/empty1.png" "$WORK/empty2.png" 40 6
want fail "same: one pixel differs" tool same "$WORK/whole.png" "$WORK/blemish.png" 40 6

want fail "sleep check: a sleep, then a check" waits "$WORK/sleep_check.sh"
want fail "sleep check: a helper that sleeps, then takes a screenshot" waits "$WORK/sleep_snap.sh"
want fail "sleep check: a sleep, a screenshot, then a check" waits "$WORK/sleep_shot_check.sh"
want pass "sleep check: sleeps that pace loops and input" waits "$WORK/sleep_paces.sh"

[ $bad -eq 0 ] || exit 1
echo "every check of the harness fails where it must"
