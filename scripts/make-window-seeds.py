#!/usr/bin/env python3
"""Writes the hand-made seeds of fuzz_window into fuzz/seeds/fuzz_window.

Each seed is a byte string for fuzz/fuzz_window.cpp: the display scale's index,
then steps of an operation byte, a button byte (0 left, 1 right, 2 middle) and
the operation's arguments. Positions are screen pixels at that scale, with an
added half pixel where a fraction is asked for, so that clicks land between
whole logical pixels."""
import os
import struct

SCALES = [1.0, 1.25, 1.5, 2.0]
LEFT, RIGHT, MIDDLE = 0, 1, 2


class Seed:
    def __init__(self, scale):
        self.scale = SCALES.index(scale)
        self.data = bytearray([self.scale])

    def move(self, sx, sy, fx=0, fy=0):
        """To screen pixel (sx, sy); fx, fy in 0..127 add that many 128ths of a screen pixel."""
        self.data += bytes([0, 0]) + struct.pack(">HH", sx + 12, sy + 12)
        self.data += bytes([128 + fx if fx else 0, 128 + fy if fy else 0])
        return self

    def to(self, x, y, fx=0, fy=0):
        """To the screen pixel that holds logical (x, y)."""
        s = SCALES[self.scale]
        return self.move(int(x * s), int(y * s), fx, fy)

    def press(self, b=LEFT): self.data += bytes([1, b]); return self
    def second(self, b=LEFT): self.data += bytes([2, b]); return self
    def release(self, b=LEFT): self.data += bytes([3, b]); return self
    def lost(self): self.data += bytes([4, 0]); return self
    def start(self): self.data += bytes([7, 0]); return self
    def samples(self): self.data += bytes([9, 0]); return self
    def box(self, n): self.data += bytes([6, 0, n - 1]); return self
    def scroll(self, x, y): self.data += bytes([8, 0]) + struct.pack(">HB", x, y); return self

    def keys(self, text):
        table = "0123456789qweasdzxcQWEASDZXCuUdDk5"
        for ch in text:
            self.data += bytes([5, 0, table.index(ch)])
        return self

    def click(self, b=LEFT): return self.press(b).release(b)


def seeds():
    out = {}
    # Clicks on the picture between whole logical pixels at every scale.
    for scale in SCALES:
        s = Seed(scale).start()
        for (x, y) in [(100, 300), (333, 250), (5, 209), (700, 520), (201, 401)]:
            # One screen pixel further: at scale 2 the pointer is half a logical pixel in.
            s.move(int(x * scale) + 1, int(y * scale) + 1, 64, 100).click().keys("5")
        s.scroll(100, 20)
        for (x, y) in [(100, 300), (250, 260)]:
            s.to(x, y, 90, 90).click().keys("6")
        out["clicks-%s.seed" % str(scale).replace(".", "_")] = s.data
    # A double click reads once, at its first click; a move between press and release.
    s = Seed(1.5).start().to(120, 320, 70, 70).click().second().release()
    s.to(130, 330).press().to(135, 333, 100, 10).release().second().to(140, 340).release()
    s.keys("5").to(150, 350).second().release().keys("5")
    out["double-click.seed"] = s.data
    # A help box clicked away with a double click: the second press goes beneath it.
    s = Seed(2.0).start().box(1).box(5).to(200, 300, 100, 100).click().keys("5")
    s.to(210, 310, 100, 100).click().second().release().keys("5")
    s.box(4).to(100, 250).press(RIGHT).to(300, 420).release(RIGHT).press().to(600, 450).release()
    out["help-boxes.seed"] = s.data
    # The key cursor against its clamps and jumps, with the samples shown.
    s = Seed(1.0).start().samples().keys("q" + "1" * 3 + "4" * 3 + "7" * 25 + "8" * 3)
    s.keys("9" * 85 + "6" * 4 + "3" * 65 + "2" * 4 + "uUdD5").keys("c4x7z1a9s3d2e8w6Q5")
    out["key-clamps.seed"] = s.data
    # A swatch dragged onto the picture, clicked, and a hold taken away.
    s = Seed(1.25).start().samples().to(45, 265, 30, 30).press().to(60, 300, 60, 60).to(90, 330, 120, 5)
    s.release().keys("5").to(95, 335).click().to(300, 300).press().lost().release().keys("5")
    s.to(20, 20).press(MIDDLE).to(400, 400).press().release().release(MIDDLE).keys("5")
    out["drag-and-lost-hold.seed"] = s.data
    return out


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "fuzz", "seeds", "fuzz_window")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds().items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes(data))


if __name__ == "__main__":
    main()
