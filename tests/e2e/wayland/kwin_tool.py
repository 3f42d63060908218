#!/usr/bin/env python3
"""KWin's side of the Wayland end-to-end tests, over KWin's D-Bus interfaces
on the session bus of the test run.

  kwin_tool.py windows           every window KWin manages, one a line as JSON:
                                 caption, pid, inside (the client's surface) and
                                 frame (with KWin's borders and title bar), each
                                 [x, y, w, h] in layout pixels
  kwin_tool.py close REGEX       closes the first window whose caption matches,
                                 as KWin's close button does
  kwin_tool.py grab PNG          a screenshot of the output, in its own
                                 (physical) pixels, without the pointer
  kwin_tool.py output            "W H" of the output, in layout pixels

KWin tells the window list only to its scripts: a small script is loaded for
each question, and it calls back this process over D-Bus with the answer.
Screenshots need KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 in KWin's environment.
"""
import json
import os
import struct
import sys
import tempfile
import threading
import zlib

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

IFACE = "org.kulorkoll.E2E.KWinTool"
TIMEOUT_S = 10 * int(os.environ.get("KK_E2E_SLOW", "1") or 1)


class Answer(dbus.service.Object):
    def __init__(self, bus, loop):
        super().__init__(bus, "/KWinTool")
        self.loop = loop
        self.text = None

    @dbus.service.method(IFACE, in_signature="s", out_signature="")
    def report(self, text):
        self.text = text
        self.loop.quit()


def run_script(bus, body):
    """Runs BODY as a KWin script whose `report(text)` comes back here."""
    loop = GLib.MainLoop()
    answer = Answer(bus, loop)
    me = bus.get_unique_name()
    source = (
        "function report(text) {"
        f" callDBus({json.dumps(me)}, '/KWinTool', {json.dumps(IFACE)}, 'report', text); }}\n"
        f"try {{\n{body}\n}} catch (e) {{ report('!' + e); }}\n"
    )
    fd, path = tempfile.mkstemp(suffix=".js", dir=os.environ.get("XDG_RUNTIME_DIR"))
    with os.fdopen(fd, "w") as f:
        f.write(source)
    plugin = "kk_e2e_" + me.replace(":", "").replace(".", "_")
    scripting = dbus.Interface(bus.get_object("org.kde.KWin", "/Scripting"), "org.kde.kwin.Scripting")
    try:
        number = int(scripting.loadScript(path, plugin, signature="ss"))
        if number < 0:
            sys.exit("kwin_tool: KWin did not load the script")
        # KWin 5 puts a loaded script at /NUMBER, KWin 6 at /Scripting/ScriptNUMBER.
        for script in (f"/{number}", f"/Scripting/Script{number}"):
            try:
                bus.call_blocking("org.kde.KWin", script, "org.kde.kwin.Script", "run", "", [])
                break
            except dbus.exceptions.DBusException as e:
                if e.get_dbus_name() != "org.freedesktop.DBus.Error.UnknownObject":
                    raise
        else:
            sys.exit("kwin_tool: KWin did not show the loaded script")
        GLib.timeout_add_seconds(TIMEOUT_S, loop.quit)
        loop.run()
    finally:
        scripting.unloadScript(plugin, signature="s")
        os.unlink(path)
    if answer.text is None:
        sys.exit("kwin_tool: the KWin script did not answer")
    if answer.text.startswith("!"):
        sys.exit(f"kwin_tool: the KWin script failed: {answer.text[1:]}")
    return answer.text


WINDOWS = """
var out = [];
var list = workspace.clientList();
for (var i = 0; i < list.length; ++i) {
    var c = list[i];
    if (c.minimized)
        continue;
    var g = c.bufferGeometry, f = c.frameGeometry;
    out.push({caption: c.caption, pid: c.pid,
              inside: [g.x, g.y, g.width, g.height], frame: [f.x, f.y, f.width, f.height]});
}
report(JSON.stringify(out));
"""

CLOSE = """
var want = new RegExp(%s);
var list = workspace.clientList(), done = "none";
for (var i = 0; i < list.length; ++i) {
    if (!list[i].minimized && want.test(list[i].caption)) {
        list[i].closeWindow();
        done = "closed";
        break;
    }
}
report(done);
"""


def write_png(path, width, height, rgb):
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 1)))
        f.write(chunk(b"IEND", b""))


# QImage formats KWin hands out: 32 bits a pixel, in memory either B G R A
# (RGB32, ARGB32 and its premultiplied form) or R G B A (the RGBA8888 ones).
BGRA_FORMATS = {4, 5, 6}
RGBA_FORMATS = {16, 17, 18}


def grab(bus, png):
    shot = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"), "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    # The pipe is read while KWin answers: a whole screen is more than a pipe holds.
    chunks = []
    reader = threading.Thread(target=lambda: chunks.append(os.fdopen(read_end, "rb").read()))
    reader.start()
    try:
        options = dbus.Dictionary({"include-cursor": False, "native-resolution": True}, signature="sv")
        meta = shot.CaptureActiveScreen(options, dbus.types.UnixFd(write_end), timeout=TIMEOUT_S)
    finally:
        os.close(write_end)
    reader.join(TIMEOUT_S)
    data = chunks[0] if chunks else b""
    width, height, stride, fmt = (int(meta[k]) for k in ("width", "height", "stride", "format"))
    if len(data) < stride * height:
        sys.exit(f"kwin_tool: short screenshot ({len(data)} of {stride * height} bytes)")
    if fmt in BGRA_FORMATS:
        order = (2, 1, 0)
    elif fmt in RGBA_FORMATS:
        order = (0, 1, 2)
    else:
        sys.exit(f"kwin_tool: screenshot in an unknown format {fmt}")
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        for i, o in enumerate(order):
            rgb[y * width * 3 + i:(y + 1) * width * 3:3] = row[o::4]
    write_png(png, width, height, bytes(rgb))


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    command, args = sys.argv[1], sys.argv[2:]
    if command == "windows":
        for w in json.loads(run_script(bus, WINDOWS)):
            print(json.dumps(w, ensure_ascii=False))
    elif command == "close":
        if run_script(bus, CLOSE % json.dumps(args[0])) != "closed":
            sys.exit(f"kwin_tool: no window matches {args[0]}")
    elif command == "grab":
        grab(bus, args[0])
    elif command == "output":
        print(run_script(bus, "var s = workspace.virtualScreenSize; report(s.width + ' ' + s.height);"))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
