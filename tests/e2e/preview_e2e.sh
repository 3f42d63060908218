#!/usr/bin/env bash
# The picture dialog's Preview window on a desktop, for a picture larger than
# the screen: it opens no larger than the screen, frame and all, and shows the
# whole picture stretched into it, its far corner included.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
# 2400 x 1800, white, a red block at the top left and a blue one in the far
# corner: both show only when the whole picture is scaled into the window.
/usr/bin/python3 - "$WORK/run/big.bmp" <<'PY'
import struct, sys
w, h = 2400, 1800
stride = w * 3
def row(y):
    r = bytearray(b"\xff" * stride)
    if y < 300:
        r[0:300 * 3] = b"\x00\x00\xff" * 300            # red, stored blue-green-red
    if y >= 1500:
        r[2100 * 3:] = b"\xff\x00\x00" * 300            # blue
    return bytes(r)
rows = b"".join(row(y) for y in reversed(range(h)))
header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + rows)
PY

launch "$WORK/run" big.bmp
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
menu Hämta Bild
click_named Preview
PREVIEW=$(wait_window Preview)
wait_framed "$PREVIEW"

# Where the window manager put it: the inside, and the frame round it.
# (xwininfo gives the inside's place on the screen; xdotool counts the frame twice.)
measure() {
  read -r X Y WIDTH HEIGHT < <(xwininfo -id "$PREVIEW" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
         END { print x, y, w, h }')
  read -r left right top bottom < <(xprop -id "$PREVIEW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] && [ $((X + WIDTH + right)) -le 1600 ] &&
    [ $((Y + HEIGHT + bottom)) -le 1200 ] && [ "$WIDTH" -ge 1200 ]
}
# The program fits the window to the screen again once the window manager has
# told it the frame's widths, which on a busy machine comes a while after the
# frame: it is looked at until it fits, for up to ten seconds.
for _ in $(seq $((50 * SLOW))); do
  measure && break
  sleep 0.2
done
echo "Preview window: inside ${WIDTH}x${HEIGHT} at ($X, $Y), frame $left $right $top $bottom"
[ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] || fail "the frame starts off the screen"
[ $((X + WIDTH + right)) -le 1600 ] && [ $((Y + HEIGHT + bottom)) -le 1200 ] || fail "the frame ends off the screen"
[ "$WIDTH" -ge 1200 ] || fail "the window did not open as large as the screen allows"

# The picture fills the inside less its 5-pixel margin: red at the top left,
# blue at the bottom right.
snap preview
shown_in preview a11y pixels "$WORK/preview.png" "$X,$Y" "7,7=255,0,0" "$((WIDTH - 7)),$((HEIGHT - 7))=0,0,255" \
  "$((WIDTH / 2)),$((HEIGHT / 2))=255,255,255" || fail "the picture is not stretched into the window"
echo "the whole picture shows, stretched into a window that fits the screen"

keys Escape
wait_gone Preview
keys Escape
a11y focused "Läsarens tangentfält" || fail "the focus did not come back"
journey_done
