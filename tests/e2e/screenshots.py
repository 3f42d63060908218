"""Screenshots for the end-to-end checks: read as (width, height, RGB bytes),
each file decoded once however many checks read it, and on X11 taken from the
server directly. The harness's own screenshots are PNGs with unfiltered rows,
which are read here without ImageMagick; any other picture goes through it.
"""
import os
import struct
import subprocess
import sys
import zlib


# Decoded screenshots by path, each with the status of the file it was read
# from (time of change, size, inode): a file written anew is decoded anew.
IMAGES = {}
KEEP_IMAGES = 6


def screenshot_pixels(png):
    """The screenshot as (width, height, bytes) of RGB."""
    st = os.stat(png)
    key = (st.st_mtime_ns, st.st_size, st.st_ino)
    cached = IMAGES.get(png)
    if cached and cached[0] == key:
        return cached[1]
    image = plain_png(png) or ppm_of(png)
    remember(png, key, image)
    return image


def remember(path, key, image):
    IMAGES.pop(path, None)
    while len(IMAGES) >= KEEP_IMAGES:
        IMAGES.pop(next(iter(IMAGES)))
    IMAGES[path] = (key, image)


def plain_png(path):
    """An 8-bit RGB or RGBA PNG without interlacing whose rows are all stored
    unfiltered, as the harness writes its screenshots, read here directly;
    None for any other file, which ImageMagick reads instead."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        return None
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        return None
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error:
        return None
    stride = 1 + width * channels
    if len(raw) < stride * height or any(raw[y * stride] for y in range(height)):
        return None
    rows = b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))
    if channels == 3:
        return width, height, rows
    rgb = bytearray(width * height * 3)
    for i in range(3):
        rgb[i::3] = rows[i::4]
    return width, height, bytes(rgb)


def ppm_of(png):
    """Any picture, through ImageMagick's PPM."""
    return parse_ppm(subprocess.run(["convert", png, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout)


def parse_ppm(data):
    """(width, height, RGB bytes) of a binary PPM of 8-bit channels."""
    fields, pos = [], 0
    while len(fields) < 4:   # P6, width, height, maximum
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"not a PPM of 8-bit channels: {b' '.join(fields)!r}")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + 3 * width * height]


def shoot(png, command):
    """A screenshot that COMMAND writes on its standard output as a PPM, stored
    as the harness's PNG and kept for the checks that read it."""
    run = subprocess.run(command, capture_output=True)
    if run.returncode:
        sys.exit(f"shoot: {command[0]} ended with {run.returncode}: {run.stderr.decode(errors='replace').strip()}")
    write_png(png, *parse_ppm(run.stdout))


def write_png(path, width, height, rgb):
    """RGB rows, unfiltered and lightly compressed: written and read back fast."""
    line = 3 * width
    rows = b"".join(b"\0" + rgb[y * line:(y + 1) * line] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)
    st = os.stat(path)
    remember(path, (st.st_mtime_ns, st.st_size, st.st_ino), (width, height, bytes(rgb)))


def count_colour(png, colour):
    """How many pixels have exactly that colour: each channel's plane turned into
    ones where it matches, the three planes ANDed as big numbers."""
    _, _, rgb = screenshot_pixels(png)
    planes = []
    for channel, value in enumerate(map(int, colour.split(","))):
        table = bytes(1 if v == value else 0 for v in range(256))
        planes.append(int.from_bytes(rgb[channel::3].translate(table), "little"))
    return (planes[0] & planes[1] & planes[2]).bit_count()


class OutsideShot(Exception):
    pass


def rgb_at(image, ox, oy, x, y):
    width, height, rgb = image
    sx, sy = ox + x, oy + y
    if not (0 <= sx < width and 0 <= sy < height):
        raise OutsideShot(f"client ({x},{y}) at origin ({ox},{oy}) is screen ({sx},{sy}), "
                          f"outside the {width} x {height} screenshot")
    i = 3 * (sy * width + sx)
    return tuple(rgb[i:i + 3])


X11 = {}


def x11():
    """libX11 through ctypes, with one display connection kept open."""
    if not X11:
        import ctypes

        lib = ctypes.cdll.LoadLibrary("libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XDisplayWidth.argtypes = lib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]

        class XImage(ctypes.Structure):
            _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]

        lib.XGetImage.restype = ctypes.POINTER(XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        display = lib.XOpenDisplay(None)
        if not display:
            sys.exit("grab: no display")
        X11.update(lib=lib, display=display, ctypes=ctypes)
    return X11


def grab_root(png):
    """The root window as the X server holds it (32 bits a pixel, blue first,
    as Xvfb's depth 24 is), written as a PNG; any other layout through ImageMagick."""
    x = x11()
    lib, display, ctypes = x["lib"], x["display"], x["ctypes"]
    width, height = lib.XDisplayWidth(display, 0), lib.XDisplayHeight(display, 0)
    image = lib.XGetImage(display, lib.XDefaultRootWindow(display), 0, 0, width, height, 0xFFFFFFFF, 2)
    if not image:
        sys.exit("grab: the X server gave no image")
    try:
        im = image.contents
        if (im.bits_per_pixel, im.byte_order, im.red_mask, im.green_mask, im.blue_mask) != \
                (32, 0, 0xFF0000, 0x00FF00, 0x0000FF):
            subprocess.run(["import", "-window", "root", png], check=True)
            return
        data = ctypes.string_at(im.data, im.bytes_per_line * height)
        stride = im.bytes_per_line
    finally:
        lib.XDestroyImage(image)
    rgb = bytearray(width * height * 3)
    if stride == 4 * width:
        for i in range(3):
            rgb[i::3] = data[2 - i::4]
    else:
        for y in range(height):
            row = data[y * stride:y * stride + 4 * width]
            for i in range(3):
                rgb[y * width * 3 + i:(y + 1) * width * 3:3] = row[2 - i::4]
    write_png(png, width, height, bytes(rgb))
