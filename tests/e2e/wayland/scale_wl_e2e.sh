#!/usr/bin/env bash
# On Wayland at output scale 1.5, every reading is the picture's own pixel:
# a picture whose every pixel tells its place (red = x, green = y) read by
# clicks at even and odd points and by the keys.
source "$(dirname "$0")/waylandlib.sh"
start_compositor 1.5
/usr/bin/python3 - "$WORK/run/places.bmp" <<'PY'
import struct, sys
w, h = 256, 256
rows = b"".join(bytes(c for x in range(w) for c in (7, y, x)) for y in reversed(range(h)))
header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + rows)
PY
launch "$WORK/run" places.bmp
find_origin
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
# Image1 starts at client (0, 208). No two clicks in a row lie within the
# double-click distance: the second of two quick clicks close together is a
# double click's, which reads nothing.
for point in "100 50" "17 200" "101 51" "250 3"; do
  read -r x y <<<"$point"
  click_client "$x" $((208 + y))
  expect "Blå avläst=7" "Grön avläst=$y" "Röd avläst=$x"
done
# From (250, 211): ten to the left, ten down, one to the left, one down.
keys 1 3 4 2
expect "Blå avläst=7" "Grön avläst=14" "Röd avläst=239"
journey_done
