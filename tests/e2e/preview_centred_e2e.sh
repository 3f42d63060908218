#!/usr/bin/env bash
# The picture dialog's Preview window of a small picture on a desktop: its
# frame, title bar and border included, lies in the middle of the screen.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
bmp "$WORK/run/red.bmp" 100 60 "0 100 0 60 255 0 0"

launch "$WORK/run" red.bmp
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
menu Hämta Bild
a11y named "Picture: (100x60)" || fail "the dialog does not preview red.bmp"
click_named Preview
PREVIEW=$(wait_window Preview)
wait_framed "$PREVIEW"

# The program centres the window again once the window manager has told it
# the frame's widths, which on a busy machine comes a while after the frame:
# the frame is looked at until it is centred, for up to ten seconds.
centred() {
  read -r w _ h _ x y < <(frame_bounds "$PREVIEW" | tr -d '(),')
  # Twice the centre, to stay in whole numbers: the screen's is (1600, 1200).
  cx=$((2 * x + w)) cy=$((2 * y + h))
  [ "$cx" -ge 1599 ] && [ "$cx" -le 1601 ] && [ "$cy" -ge 1199 ] && [ "$cy" -le 1201 ]
}
for _ in $(seq $((50 * SLOW))); do
  centred && break
  sleep 0.2
done
echo "Preview window frame: ${w} x ${h} at ($x, $y) on 1600 x 1200"
snap preview_centred
centred ||
  fail "the frame's centre is ($((cx / 2)).$((cx % 2 * 5)), $((cy / 2)).$((cy % 2 * 5))), not (800, 600)"
echo "the Preview window's frame is centred"

keys Escape
wait_gone Preview
keys Escape
a11y focused "Läsarens tangentfält" || fail "the focus did not come back"
journey_done
