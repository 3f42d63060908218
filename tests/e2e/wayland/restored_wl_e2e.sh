#!/usr/bin/env bash
# The restored window's frame is 808 x 580, as nearly as the program can know
# it: restored from maximised by a double click on KWin's title bar, and by
# the maximise button of the title bar Qt draws under mutter. sway tiles every
# window and restores none: there the journey is skipped.
source "$(dirname "$0")/waylandlib.sh"
[ "$KK_WL_COMPOSITOR" != sway ] || { echo "sway tiles the window: nothing to restore"; exit 77; }
start_compositor
places_picture "$WORK/run/places.bmp"
launch "$WORK/run" places.bmp
# KWin shows runs of blanks in a title as one.
CAPTION="Kulörkoll   Kulörkoll-gruppen, Exempelgatan 1, 123 45 Exempelstad   2000-12-08"
[ "$KK_WL_COMPOSITOR" != kwin ] || CAPTION=$(tr -s ' ' <<<"$CAPTION")
frame=""
for _ in $(seq $((50 * SLOW))); do
  frame=$(frame_rect "$CAPTION" 2>/dev/null) && [ "${frame%% *}" -le 0 ] && break
  sleep 0.1
done
read -r x y w h tx ty tw th <<<"$frame"
[ "$w" = "$LAYOUT_W" ] || fail "the window opened ${w} wide, not maximised on ${LAYOUT_W}"
if [ "$KK_WL_COMPOSITOR" = mutter ]; then
  # Qt's title bar: close, maximise and minimise from the right; maximise
  # 40 layout pixels in from the right edge.
  ptr move $((x + w - 40)) $((y + th / 2))
  click_here
else
  ptr move $((tx + tw / 2)) $((ty + th / 2))
  click_here
  click_here
fi
for _ in $(seq $((50 * SLOW))); do
  frame=$(frame_rect "$CAPTION") && read -r x y w h _ <<<"$frame" && [ "$w" -lt "$LAYOUT_W" ] && break
  sleep 0.1
done
echo "restored frame: ${w}x${h} at ($x, $y)"
case $KK_WL_COMPOSITOR in
  # Qt draws the title bar and borders and tells the program their size.
  mutter) want="808x580" ;;
  # KWin tells nothing of its frame: the program leaves room for a title bar
  # two lines of its font high (30), where Breeze's is 37.
  kwin) want="808x587" ;;
esac
[ "${w}x${h}" = "$want" ] || fail "the restored frame is ${w}x${h}, not $want"
journey_done
