#!/usr/bin/env bash
# The real program shows its green start screen; Enter presses Start, and the
# green gives way to the button-face colour.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
launch "$WORK/run"
snap before
counted before 56 144 13 -gt 100000 || fail "the start screen's green is missing"
keys Return
# Start has been handled once no green is left; the same screenshot shows the
# button face in its place.
started_screen() { count_is "$1" 56 144 13 -eq 0 && count_is "$1" 239 239 239 -gt 100000; }
snap after
shown_in after started_screen "$WORK/after.png" || fail "green left after Start, or no button-face colour"
journey_done
