#!/usr/bin/python3
"""Talks to the harness's mutter plugin (kk-mutter-plugin.c) on its socket,
$XDG_RUNTIME_DIR/kk-mutter, and to mutter's display settings on the session bus.

  kk_mutter_ctl.py wait                  wait until the plugin listens
  kk_mutter_ctl.py relay                 one command a line from stdin, each
                                         answered "ok" (or "error: ...") on stdout
                                         once done, as kk-pointer answers
  kk_mutter_ctl.py COMMAND [ARG...]      one command; prints what comes before its "ok"
  kk_mutter_ctl.py layout                "W H" of the layout (the one monitor's)
  kk_mutter_ctl.py scale S               the monitor at the supported scale nearest S

Exit status 1 when the plugin answers with an error or does not answer.
"""
import os
import socket
import sys
import time

PATH = os.path.join(os.environ["XDG_RUNTIME_DIR"], "kk-mutter")
TIMEOUT = float(os.environ.get("KK_E2E_TIMEOUT", "10"))


def connect():
    end = time.monotonic() + TIMEOUT
    while True:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            s.connect(PATH)
            return s
        except OSError:
            s.close()
            if time.monotonic() > end:
                sys.exit("kk_mutter_ctl: the mutter plugin does not listen")
            time.sleep(0.05)


def ask(sock, reader, line):
    """Sends one command; returns (lines before the last, the last line)."""
    sock.sendall(line.encode() + b"\n")
    lines = []
    while True:
        got = reader.readline()
        if not got:
            return lines, "error: mutter went away"
        got = got.decode().rstrip("\n")
        if got == "ok" or got.startswith("error"):
            return lines, got
        lines.append(got)


def display_config():
    import gi
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    proxy = Gio.DBusProxy.new_sync(bus, 0, None, "org.gnome.Mutter.DisplayConfig",
                                   "/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig")
    end = time.monotonic() + TIMEOUT
    while True:
        try:
            return GLib, proxy, proxy.call_sync("GetCurrentState", None, 0, -1, None).unpack()
        except GLib.Error:
            if time.monotonic() > end:
                raise
            time.sleep(0.05)


def main(argv):
    command = argv[1]
    if command == "layout":
        _, _, (serial, monitors, logical, props) = display_config()
        x, y, scale, _, _, _, _ = logical[0]
        (connector, _, _, _), modes, _ = monitors[0]
        mode = next(m for m in modes if m[6].get("is-current"))
        print(round(mode[1] / scale), round(mode[2] / scale))
        return 0
    if command == "scale":
        GLib, proxy, (serial, monitors, logical, props) = display_config()
        (connector, _, _, _), modes, _ = monitors[0]
        mode = next(m for m in modes if m[6].get("is-current"))
        want = float(argv[2])
        scale = min(mode[5], key=lambda s: abs(s - want))
        print(f"kk_mutter_ctl: scale {scale} of {list(mode[5])} for {want}", file=sys.stderr)
        config = GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})",
                              (serial, 1, [(0, 0, scale, 0, True, [(connector, mode[0], {})])], {}))
        proxy.call_sync("ApplyMonitorsConfig", config, 0, -1, None)
        return 0
    sock = connect()
    reader = sock.makefile("rb")
    if command == "wait":
        return 0
    if command == "relay":
        for line in sys.stdin:
            _, last = ask(sock, reader, line.rstrip("\n"))
            print(last, flush=True)
        return 0
    lines, last = ask(sock, reader, " ".join(argv[1:]))
    for line in lines:
        print(line)
    if last != "ok":
        print(f"kk_mutter_ctl: {last}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
