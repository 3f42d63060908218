#!/usr/bin/env bash
# The real program shows its green start screen; Enter presses Start, and the
# green gives way to the button-face colour.
source "$(dirname "$0")/lib.sh"
start_x
mkdir -p "$WORK/run"
start_app "$WORK/run"
wait_green "$WORK/before.png"
echo "green pixels before Start: $(count_colour "$WORK/before.png" 56 144 13)"
xdotool key --clearmodifiers Return
# Start has been handled once no green is left.
for _ in $(seq $((50 * SLOW))); do
  shot "$WORK/after.png"
  green=$(count_colour "$WORK/after.png" 56 144 13)
  [ "$green" -eq 0 ] && break
  sleep 0.2
done
face=$(count_colour "$WORK/after.png" 239 239 239)
echo "green pixels after Start: $green, button-face pixels: $face"
[ "$green" -eq 0 ] || fail "green left after Start"
[ "$face" -gt 100000 ] || fail "no button-face colour after Start"
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK"/*.png "$KEEP_SHOTS"/
echo "1 passed, 0 failed"
