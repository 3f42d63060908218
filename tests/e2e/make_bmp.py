#!/usr/bin/env python3
"""Writes a 24-bit bottom-up bitmap: `make_bmp.py OUT WIDTH HEIGHT RECT...`.

Each RECT is "x0,y0,x1,y1,r,g,b": that rectangle (x1, y1 exclusive) in that
colour, painted in order over a black ground."""
import struct
import sys

out, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pixels = [[(0, 0, 0)] * width for _ in range(height)]
for rect in sys.argv[4:]:
    x0, y0, x1, y1, r, g, b = (int(v) for v in rect.split(","))
    for y in range(max(0, y0), min(height, y1)):
        for x in range(max(0, x0), min(width, x1)):
            pixels[y][x] = (r, g, b)
stride = (width * 3 + 3) & ~3
data = bytearray()
for y in reversed(range(height)):
    row = bytearray()
    for r, g, b in pixels[y]:
        row += bytes((b, g, r))
    data += row + bytes(stride - len(row))
header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
with open(out, "wb") as f:
    f.write(header + info + data)
