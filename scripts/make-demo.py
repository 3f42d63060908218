#!/usr/bin/env python3
"""Writes the demo files that `make run` starts with: demo/burk.tab, the sample
table, and demo/bild.bmp, a picture that looks like a scanned test strip lying
beside a printed colour scale.

Standard library only, and deterministic: the paper's grain comes from an
integer hash of the pixel position, so every run writes the same bytes.

The reader's jump keys land on picture rows 97 and 192 and columns 1, 300 and
600: row 97 runs along the strip (its reaction pad covers column 600), row 192
through the middle of the colour fields (columns 300 and 600 are the centres
of the fields for 4,0 and 8,0)."""

import os
import struct
import sys

# Sugar level times ten, then blue, green and red as the colour reader reads them.
FIRST_SERIES = [
    (10, 240, 250, 230), (20, 220, 235, 220), (30, 200, 220, 210), (40, 180, 205, 200),
    (50, 160, 190, 190), (60, 140, 175, 180), (70, 120, 160, 170), (80, 100, 145, 160),
    (90, 80, 130, 150), (100, 60, 115, 140),
]


def second_series():
    """A scale of 2,0 to 20,0 mmol/l: blue falls from 250 to 40, green from 245
    to 128 and red from 235 to 154, every channel lower on every row."""
    rows = []
    for i in range(10):
        rows.append((20 + 20 * i, round(250 - 210 * i / 9), round(245 - 13 * i), round(235 - 9 * i)))
    return rows


def table_text():
    rows = FIRST_SERIES + second_series()
    return "".join("%03d %03d %03d %03d\r\n" % row for row in rows).encode("ascii")


WIDTH, HEIGHT = 960, 320

PAPER = (236, 233, 225)
CARD = (250, 250, 247)
STRIP = (244, 242, 232)
# The reacted pad lies between the 6,0 and 7,0 fields of the jar scale, so "u"
# over it estimates about 6,5 from every channel.
PAD = (175, 167, 130)
INK = (40, 40, 44)

STRIP_TOP, STRIP_BOTTOM, STRIP_RIGHT = 80, 114, 880
PAD_LEFT, PAD_RIGHT = 565, 635
CARD_TOP, CARD_BOTTOM, CARD_RIGHT = 150, 292, 790
FIELD_TOP, FIELD_BOTTOM = 162, 222
FIELD_LEFT, FIELD_PITCH, FIELD_WIDTH = 45, 75, 60
LABEL_TOP, LABEL_SCALE = 232, 2

# A 3 x 5 pixel font: enough for the scale's labels.
FONT = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", "###", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", "..#", "..#", "..#"],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
    ",": ["...", "...", "...", ".#.", ".#.", "#.."],  # reaches below the digits
}


def grain(x, y, seed, spread):
    """A value in -spread..spread from an integer hash of (x, y, seed)."""
    h = (x * 73856093 ^ y * 19349663 ^ seed * 83492791) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 0x5BD1E995) & 0xFFFFFFFF
    h ^= h >> 15
    return h % (2 * spread + 1) - spread


def clamp(v):
    return max(0, min(255, v))


def make_picture():
    """The picture as rows of (r, g, b) tuples, top row first."""
    px = [[PAPER] * WIDTH for _ in range(HEIGHT)]

    def fill(left, top, right, bottom, colour):
        for y in range(max(0, top), min(HEIGHT, bottom)):
            row = px[y]
            for x in range(max(0, left), min(WIDTH, right)):
                row[x] = colour

    def shade(colour, d):
        return tuple(clamp(c + d) for c in colour)

    # Shadows first, three pixels down and right of what casts them.
    fill(3, STRIP_TOP + 3, STRIP_RIGHT + 3, STRIP_BOTTOM + 3, shade(PAPER, -28))
    fill(3, CARD_TOP + 3, CARD_RIGHT + 3, CARD_BOTTOM + 3, shade(PAPER, -22))

    # The strip runs off the left edge of the scan; its pad sits near the far end.
    fill(0, STRIP_TOP, STRIP_RIGHT, STRIP_BOTTOM, STRIP)
    fill(0, STRIP_TOP, STRIP_RIGHT, STRIP_TOP + 1, shade(STRIP, -30))
    fill(0, STRIP_BOTTOM - 1, STRIP_RIGHT, STRIP_BOTTOM, shade(STRIP, -40))
    fill(STRIP_RIGHT - 1, STRIP_TOP, STRIP_RIGHT, STRIP_BOTTOM, shade(STRIP, -40))
    fill(PAD_LEFT, STRIP_TOP + 5, PAD_RIGHT, STRIP_BOTTOM - 5, PAD)

    # The printed scale, cut off by the scan's left edge as well.
    fill(0, CARD_TOP, CARD_RIGHT, CARD_BOTTOM, CARD)
    fill(CARD_RIGHT - 1, CARD_TOP, CARD_RIGHT, CARD_BOTTOM, shade(CARD, -45))
    fill(0, CARD_BOTTOM - 1, CARD_RIGHT, CARD_BOTTOM, shade(CARD, -45))
    for i, (sugar10, blue, green, red) in enumerate(FIRST_SERIES):
        left = FIELD_LEFT + FIELD_PITCH * i
        fill(left, FIELD_TOP, left + FIELD_WIDTH, FIELD_BOTTOM, (red, green, blue))
        label = "%d,%d" % (sugar10 // 10, sugar10 % 10)
        text_width = (4 * len(label) - 1) * LABEL_SCALE
        x0 = left + (FIELD_WIDTH - text_width) // 2
        for k, ch in enumerate(label):
            for gy, line in enumerate(FONT[ch]):
                for gx, bit in enumerate(line):
                    if bit == "#":
                        gx0 = x0 + (4 * k + gx) * LABEL_SCALE
                        gy0 = LABEL_TOP + gy * LABEL_SCALE
                        fill(gx0, gy0, gx0 + LABEL_SCALE, gy0 + LABEL_SCALE, INK)

    # Scanner grain on the paper, the strip, its pad and the card. The colour
    # fields and the print keep their exact colours, so reading a field gives
    # its row of the table.
    fields = {(red, green, blue) for _, blue, green, red in FIRST_SERIES}
    for y in range(HEIGHT):
        row = px[y]
        for x in range(WIDTH):
            c = row[x]
            if c in fields or c == INK:
                continue
            spread = 4 if c in (PAPER, PAD) else 2
            d = grain(x, y, 1, spread)
            row[x] = (clamp(c[0] + d + grain(x, y, 2, 1)), clamp(c[1] + d), clamp(c[2] + d + grain(x, y, 3, 1)))
    return px


def bmp_bytes(px):
    """A 24-bit bitmap with the 40-byte header, rows stored bottom-up."""
    height, width = len(px), len(px[0])
    stride = (width * 3 + 3) // 4 * 4
    image_size = stride * height
    out = bytearray()
    out += struct.pack("<2sIHHI", b"BM", 14 + 40 + image_size, 0, 0, 14 + 40)
    out += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, image_size, 5906, 5906, 0, 0)
    padding = bytes(stride - width * 3)
    for row in reversed(px):
        for r, g, b in row:
            out += bytes((b, g, r))
        out += padding
    return bytes(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    demo = os.path.join(root, "demo")
    os.makedirs(demo, exist_ok=True)
    with open(os.path.join(demo, "burk.tab"), "wb") as f:
        f.write(table_text())
    with open(os.path.join(demo, "bild.bmp"), "wb") as f:
        f.write(bmp_bytes(make_picture()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
