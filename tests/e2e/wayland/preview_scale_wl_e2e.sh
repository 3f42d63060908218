#!/usr/bin/env bash
# On Wayland at output scale 2 (800 x 600 logical pixels), with the title bars
# and borders the compositor draws round floating windows (sway's stock settings): the
# Preview window of a picture larger than the screen has its frame, title bar
# included, on the screen, so that the pointer can reach its title bar.
source "$(dirname "$0")/waylandlib.sh"
start_compositor 2
title_bars_on
bmp "$WORK/run/stor.bmp" 1200 900 "0 1200 0 900 40 90 160"
launch "$WORK/run" stor.bmp
find_origin
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
menu Hämta Bild
wait_window Open >/dev/null
a11y named "Picture: (1200x900)" || fail "the dialog does not preview stor.bmp"
click_in Open Preview
wait_window Preview >/dev/null

# The Preview window with its borders, and its title bar, in layout pixels.
read -r x y w h tx ty tw th < <(wait_frame Preview)
echo "the Preview window: ${w}x${h} at ($x, $y), its title bar ${tw}x${th} at ($tx, $ty), on ${LAYOUT_W}x${LAYOUT_H}"
snap preview_scale2
[ "$th" -gt 0 ] || fail "the compositor drew no title bar over the Preview window"
[ "$tx" -ge 0 ] && [ "$ty" -ge 0 ] && [ $((tx + tw)) -le "$LAYOUT_W" ] && [ $((ty + th)) -le "$LAYOUT_H" ] ||
  fail "the title bar lies off the screen"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$LAYOUT_W" ] && [ $((y + h)) -le "$LAYOUT_H" ] ||
  fail "the Preview window's frame lies off the screen"
# The picture fills the window: a square in its middle, in the screenshot's
# pixels, two to a layout pixel.
shown_in preview_scale2 a11y share "$WORK/preview_scale2.png" "0,0" "$((x + w - 100)),$((y + h - 100)),200,200=40,90,160" 0.99 ||
  fail "the Preview window does not show the picture"
keys Escape
wait_gone Preview
keys Escape
wait_gone Open
journey_done
