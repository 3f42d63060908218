#!/usr/bin/env bash
# On Wayland at output scale 2, the program started as soon as the compositor
# has set that scale: the main window opens maximised (under sway, tiled over
# the output). Its inside lies on the output and fills it but for the frame
# round it (the compositor's or Qt's own), whichever compositor decides.
source "$(dirname "$0")/waylandlib.sh"
start_compositor 2
launch "$WORK/run"

# fills: the main window's inside ("X Y W H" in INSIDE) lies on the output and
# leaves at most 8 layout pixels across and 40 down (borders, a title bar).
fills() {
  INSIDE=$(window_rect '^Kulörkoll ') || return 1
  local x y w h
  read -r x y w h <<<"$INSIDE"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$LAYOUT_W" ] && [ $((y + h)) -le "$LAYOUT_H" ] &&
    [ "$w" -ge $((LAYOUT_W - 8)) ] && [ "$h" -ge $((LAYOUT_H - 40)) ]
}
end=$((SECONDS + KK_E2E_TIMEOUT))
until fills; do
  [ "$SECONDS" -le "$end" ] || fail "the main window is not maximised: its inside ${INSIDE:-unknown} on ${LAYOUT_W}x${LAYOUT_H}"
  sleep 0.1
done
echo "the main window's inside: $INSIDE on ${LAYOUT_W}x${LAYOUT_H}"
a11y showing Start || fail "the start screen is not shown"
journey_done
