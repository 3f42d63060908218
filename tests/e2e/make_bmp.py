#!/usr/bin/env python3
"""Writes a 24-bit bottom-up bitmap: `make_bmp.py OUT WIDTH HEIGHT BOX...`.

Each BOX is "X0 X1 Y0 Y1 R G B" (one argument): that rectangle (X1 and Y1
exclusive, rows counted from the top) in that colour, painted in order over a
white ground."""
import struct
import sys

out, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pixels = [[(255, 255, 255)] * width for _ in range(height)]
for box in sys.argv[4:]:
    x0, x1, y0, y1, r, g, b = (int(v) for v in box.split())
    for y in range(max(0, y0), min(height, y1)):
        for x in range(max(0, x0), min(width, x1)):
            pixels[y][x] = (r, g, b)
stride = (width * 3 + 3) & ~3
rows = b"".join(bytes(c for px in row for c in (px[2], px[1], px[0])).ljust(stride, b"\0") for row in reversed(pixels))
header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
with open(out, "wb") as f:
    f.write(header + info + rows)
