#!/usr/bin/python3
"""Reads the running program's accessibility tree over AT-SPI, the way a screen
reader does, and checks screenshots in the window's client coordinates.

  atspi_tool.py dump                        the tree: role, name, states, text
  atspi_tool.py expect NAME=TEXT ...        wait until each named field shows TEXT
                                            (NAME^=TEXT: the text starts with TEXT)
  atspi_tool.py text NAME                   print a field's text
  atspi_tool.py center [A>]NAME             screen centre of a showing control
                                            (A> : one with an ancestor named A)
  atspi_tool.py origin                      screen position of client point (0, 0)
  atspi_tool.py wcenter [A>]NAME | worigin  as center and origin, in the coordinates of
                                            the control's own window (on Wayland, where
                                            no client knows its window's place)
  atspi_tool.py showing NAME | focused NAME | named TEXT
                                            wait for that state of a control
  atspi_tool.py hidden NAME                 wait until a control of that name is
                                            there and not showing (a name that is
                                            not there at all fails)
  atspi_tool.py gone A>NAME                 wait until the showing window A holds
                                            no control NAME; the journey shows
                                            first that it did
  atspi_tool.py fields                      every text field of the main window,
                                            "NAME=TEXT", one a line
  atspi_tool.py pixels SHOT OX,OY X,Y=R,G,B ...
                                            pixels of a screenshot at client points
  atspi_tool.py corner SHOT R,G,B          "X Y" of the first pixel of that colour in
                                            the screenshot, row by row; fails if none
  atspi_tool.py texts WINDOW                every name, description and text
                                            inside the showing window of that
                                            name, one a line
  atspi_tool.py close WINDOW                 ask a window to close, as a window
                                            manager's close button does
  atspi_tool.py share SHOT OX,OY X,Y,W,H=R,G,B MIN
                                            at least MIN (0..1) of that rectangle
                                            has exactly that colour
  atspi_tool.py differs BEFORE AFTER X,Y,W,H LAYOUT_W
                                            the two screenshots differ somewhere
                                            in that rectangle of the layout
                                            (LAYOUT_W layout pixels wide)
  atspi_tool.py hides SHOT OX,OY X,Y,W,H=R,G,B MAX
                                            less than MAX of that rectangle
                                            has that colour (it is covered)
  atspi_tool.py same A B MIN_W MIN_H        two pictures (such as crops of a title)
                                            are alike, pixel for pixel, and each
                                            is at least MIN_W x MIN_H

  atspi_tool.py count SHOT R,G,B           how many pixels of the screenshot have
                                            exactly that colour
  atspi_tool.py grab PNG                    a screenshot of the X server's root
                                            window (DISPLAY), as a PNG
  atspi_tool.py shoot PNG COMMAND...        a screenshot that COMMAND writes on its
                                            standard output as a PPM, as a PNG
  atspi_tool.py ready                       wait until the accessibility registry
                                            answers
  atspi_tool.py serve REQUESTS ANSWERS      answer the commands above, one a line,
                                            from the FIFO REQUESTS on the FIFO
                                            ANSWERS, until REQUESTS ends (below)

A point of a screenshot check that lies outside the screenshot is an error:
the origin or the rectangle is wrong, and nothing there was checked.

Waits last KK_E2E_TIMEOUT seconds (default 10). Exit status 1 when a wait or
a check fails, with what was seen.

A journey starts the tool once, as "serve", instead of once a question: the
interpreter and the accessibility bindings load once, and a screenshot is
decoded once however many checks read it. A request is one line of fields
separated by tabs: an id of the caller's choosing, the wait in seconds, the
command and its arguments. The answer is lines "ID o TEXT" (what the command
printed), "ID e TEXT" (what it printed as an error) and last "ID = STATUS"
(its exit status), so a caller that finds lines of an earlier question it gave
up on skips them. Each request starts with the accessibility tree read afresh,
as a new process would read it.
"""
import contextlib
import io
import os
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from screenshots import OutsideShot, count_colour, grab_root, rgb_at, screenshot_pixels, shoot  # noqa: E402

APP = "kulorkoll"
TIMEOUT = float(os.environ.get("KK_E2E_TIMEOUT", "10"))
# Controls whose client position is fixed, to find where the client area lies.
ANCHORS = (("Läsarens tangentfält", 760, 112), ("Start", 696, 488))


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APP:
            return app
    return None


def walk(node, ancestors=()):
    yield node, ancestors
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, ancestors + (node.get_name(),))


def states(node):
    s = node.get_state_set()
    return {name for name, st in (("showing", Atspi.StateType.SHOWING), ("focused", Atspi.StateType.FOCUSED),
                                  ("visible", Atspi.StateType.VISIBLE)) if s.contains(st)}


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def find(target, showing_only=True):
    """The control named by target ("NAME" or "ANCESTOR>NAME"), preferring a showing one, and
    among those one whose ancestors all show: Qt reports the items of a hidden view (the file
    dialog's list view, while its detail view shows) as showing, with the extents of the view
    that does show, so that a click there would land on something else."""
    app = application()
    if app is None:
        return None
    ancestor, _, name = target.rpartition(">")
    found = showing = None
    hidden_below = set()   # nodes with an ancestor, or themselves, not showing
    for node, ancestors in walk_nodes(app):
        try:
            shows = "showing" in states(node)
            # (The application itself, the root, has no showing state.)
            if ancestors and (not shows or ancestors[-1] in hidden_below):
                hidden_below.add(node)
            if node.get_name() != name or (ancestor and ancestor not in [a.get_name() for a in ancestors]):
                continue
            if node not in hidden_below:
                return node
            if shows:
                showing = showing or node
            found = found or node
        except Exception:  # a control that went away while walking
            continue
    return showing if showing_only else showing or found


def walk_nodes(node, ancestors=()):
    """As walk, with the ancestors themselves instead of their names."""
    yield node, ancestors
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk_nodes(child, ancestors + (node,))


def wait(check, describe):
    """Polls check() until it gives a true value; fails with describe() after the timeout."""
    end = time.monotonic() + TIMEOUT
    while True:
        try:
            result = check()
        except Exception as error:  # the tree changes under us: try again
            result, last_error = None, error
        if result:
            return result
        if time.monotonic() > end:
            sys.exit(f"atspi: timed out: {describe()}")
        time.sleep(0.1)


def expect(pairs):
    wanted = []
    for pair in pairs:
        prefix = "^=" in pair
        name, value = pair.split("^=" if prefix else "=", 1)
        wanted.append((name, value, prefix))
    seen = {}

    def check():
        ok = True
        for name, value, prefix in wanted:
            node = find(name, showing_only=False)
            seen[name] = None if node is None else text_of(node)
            got = seen[name]
            if got is None or (not got.startswith(value) if prefix else got != value):
                ok = False
        return ok

    wait(check, lambda: "; ".join(f"{n}: wanted {v!r}, read {seen.get(n)!r}" for n, v, _ in wanted))
    for name, _, _ in wanted:
        shown = seen[name] if len(seen[name]) <= 80 else seen[name][:80] + "..."
        print(f"{name} = {shown!r}")


def extents(node, coords=Atspi.CoordType.SCREEN):
    e = node.get_extents(coords)
    return e.x, e.y, e.width, e.height


def origin(coords=Atspi.CoordType.SCREEN):
    def check():
        for name, x, y in ANCHORS:
            node = find(name)
            if node is not None:
                ex, ey, _, _ = extents(node, coords)
                return ex - x, ey - y
        return None
    return wait(check, lambda: "no anchor control is showing")


def parse_origin(text):
    ox, oy = text.split(",")
    return int(ox), int(oy)


def close_window(window):
    """Sends WM_DELETE_WINDOW, which is how the close button of a window manager asks."""
    import ctypes

    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("close: no display")
    event = XEvent()
    event.xclient.type = 33   # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def dump():
    app = application()
    if app is None:
        sys.exit("atspi: no application named " + APP)
    for node, ancestors in walk(app):
        text = text_of(node)
        print("  " * len(ancestors) + f"[{node.get_role_name()}] {node.get_name()!r} {sorted(states(node))}"
              + ("" if text is None else f" text={text[:60]!r}"))


def texts(window):
    top = wait(lambda: find(window), lambda: f"{window!r} is not showing")
    for node, _ in walk(top):
        try:
            for text in (node.get_name(), node.get_description(), text_of(node)):
                if text:
                    print(text.replace("\n", " "))
        except Exception:  # a control that went away while walking
            continue


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "dump":
        dump()
    elif command == "expect":
        expect(args)
    elif command == "text":
        node = wait(lambda: find(args[0], showing_only=False), lambda: f"no control {args[0]!r}")
        print(text_of(node))
    elif command == "center":
        node = wait(lambda: find(args[0]), lambda: f"{args[0]!r} is not showing")
        x, y, w, h = extents(node)
        print(x + w // 2, y + h // 2)
    elif command == "wcenter":
        node = wait(lambda: find(args[0]), lambda: f"{args[0]!r} is not showing")
        x, y, w, h = extents(node, Atspi.CoordType.WINDOW)
        print(x + w // 2, y + h // 2)
    elif command == "origin":
        print(*origin())
    elif command == "worigin":
        print(*origin(Atspi.CoordType.WINDOW))
    elif command == "texts":
        texts(args[0])
    elif command == "close":
        close_window(int(args[0]))
    elif command == "showing":
        wait(lambda: find(args[0]), lambda: f"{args[0]!r} is not showing")
    elif command == "hidden":
        seen = {}

        def hidden():
            seen["there"] = find(args[0], showing_only=False) is not None
            return seen["there"] and find(args[0]) is None
        wait(hidden, lambda: f"{args[0]!r} still showing" if seen.get("there") else f"no control {args[0]!r}")
    elif command == "gone":
        window, _, name = args[0].partition(">")
        seen = {}

        def gone():
            top = find(window)
            seen["window"] = top is not None
            return top is not None and not any(node.get_name() == name for node, _ in walk(top))
        wait(gone, lambda: f"{name!r} still in {window!r}" if seen.get("window") else f"{window!r} is not showing")
    elif command == "fields":
        for name, text in fields():
            print(f"{name}={text}")
    elif command == "focused":
        wait(lambda: "focused" in states(find(args[0], showing_only=False)), lambda: f"{args[0]!r} has no focus")
    elif command == "named":
        wait(lambda: find(args[0]), lambda: f"nothing named {args[0]!r} is showing")
    elif command == "corner":
        width, _, rgb = screenshot_pixels(args[0])
        want = bytes(map(int, args[1].split(",")))
        at = rgb.find(want)
        while at >= 0 and at % 3:
            at = rgb.find(want, at + 1)
        if at < 0:
            sys.exit(f"corner: no pixel of {args[1]} in {args[0]}")
        print(at // 3 % width, at // 3 // width)
    elif command == "pixels":
        image = screenshot_pixels(args[0])
        ox, oy = parse_origin(args[1])
        bad = []
        for check in args[2:]:
            point, colour = check.split("=")
            x, y = map(int, point.split(","))
            want = tuple(map(int, colour.split(",")))
            got = rgb_at(image, ox, oy, x, y)
            print(f"client ({x},{y}): {got}")
            if got != want:
                bad.append(f"({x},{y}) wanted {want}, saw {got}")
        if bad:
            sys.exit("pixels: " + "; ".join(bad))
    elif command == "differs":
        before, after = screenshot_pixels(args[0]), screenshot_pixels(args[1])
        x0, y0, w, h = map(int, args[2].split(","))
        scale = after[0] / int(args[3])
        box = [round(v * scale) for v in (x0, y0, x0 + w, y0 + h)]
        if not any(rgb_at(before, 0, 0, x, y) != rgb_at(after, 0, 0, x, y)
                   for y in range(box[1], box[3]) for x in range(box[0], box[2])):
            sys.exit(f"differs: {args[2]} is the same in both")
    elif command == "same":
        same(*args)
    elif command == "count":
        print(count_colour(args[0], args[1]))
    elif command == "grab":
        grab_root(args[0])
    elif command == "shoot":
        shoot(args[0], args[1:])
    elif command == "ready":
        wait(lambda: Atspi.get_desktop(0).get_child_count() >= 0, lambda: "the accessibility registry does not answer")
    elif command == "serve":
        serve(args[0], args[1])
    elif command in ("share", "hides"):
        image = screenshot_pixels(args[0])
        ox, oy = parse_origin(args[1])
        rect, colour = args[2].split("=")
        x0, y0, w, h = map(int, rect.split(","))
        want = tuple(map(int, colour.split(",")))
        hits = sum(rgb_at(image, ox, oy, x, y) == want for y in range(y0, y0 + h) for x in range(x0, x0 + w))
        share = hits / (w * h)
        print(f"client rectangle {rect}: {share:.3f} of it is {want}")
        if command == "share" and share < float(args[3]):
            sys.exit(f"share: only {share:.3f} of {rect} is {want}, wanted {args[3]}")
        if command == "hides" and share >= float(args[3]):
            sys.exit(f"hides: {share:.3f} of {rect} is {want}, wanted less than {args[3]}")
    else:
        sys.exit("atspi: unknown command " + command)


def fields():
    """(name, text) of every one-line text field of the program, in the tree's order: the
    text controls without children (a help box, a text control too, holds its scroll bars)."""
    app = wait(application, lambda: "no application named " + APP)
    return [(node.get_name(), text_of(node)) for node, _ in walk(app)
            if node.get_role_name() == "text" and node.get_child_count() == 0 and text_of(node) is not None]


def same(a, b, min_w, min_h):
    """Fails unless both pictures are at least min_w x min_h and alike pixel for pixel.
    A crop that -trim left empty is 1 x 1, so two empty crops are alike: the size
    check is what makes the comparison mean anything."""
    images = {a: screenshot_pixels(a), b: screenshot_pixels(b)}
    small = [f"{p} is {w} x {h}" for p, (w, h, _) in images.items() if w < int(min_w) or h < int(min_h)]
    if small:
        sys.exit(f"same: {'; '.join(small)}, smaller than {min_w} x {min_h}")
    (wa, ha, pa), (wb, hb, pb) = images[a], images[b]
    if (wa, ha) != (wb, hb):
        sys.exit(f"same: {a} is {wa} x {ha}, {b} is {wb} x {hb}")
    differ = sum(pa[i:i + 3] != pb[i:i + 3] for i in range(0, len(pa), 3))
    if differ:
        sys.exit(f"same: {differ} pixels differ")


# Commands that read no accessibility tree: the screenshot's, and the wait for
# the registry, which comes before any tree.
NO_TREE = {"ready", "grab", "shoot", "count", "pixels", "share", "hides", "corner", "same", "differs"}


def fresh_tree():
    """Takes in what the bus has brought since the last request, then drops what
    the bindings keep of the tree, so that each request reads it as a new process
    would (and as that one, keeps what it reads up to date while it runs)."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()


def answer(argv):
    """Runs one command as main() would in a process of its own: (exit status,
    what it printed, what it printed as an error)."""
    out, err = io.StringIO(), io.StringIO()
    status = 0
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        try:
            if argv[1] not in NO_TREE:
                fresh_tree()
            main(argv)
        except SystemExit as end:
            if isinstance(end.code, str):
                print(end.code, file=sys.stderr)
                status = 1
            else:
                status = end.code or 0
        except OutsideShot as error:
            print(f"{argv[1]}: {error}", file=sys.stderr)
            status = 1
        except Exception:  # as the interpreter reports an uncaught error, and ends with 1
            traceback.print_exc()
            status = 1
    return status, out.getvalue(), err.getvalue()


def lines_of(text):
    """The lines of text as the shell reads them: split at line feeds alone."""
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    return lines


def serve(requests, answers):
    global TIMEOUT
    with open(requests, encoding="utf-8") as inbox, open(answers, "w", encoding="utf-8") as outbox:
        for request in inbox:
            fields = request.rstrip("\n").split("\t")
            if len(fields) < 3:
                continue
            rid, TIMEOUT = fields[0], float(fields[1])
            status, out, err = answer(["atspi_tool.py"] + fields[2:])
            lines = [f"{rid} o {line}" for line in lines_of(out)]
            lines += [f"{rid} e {line}" for line in lines_of(err)]
            lines.append(f"{rid} = {status}")
            outbox.write("\n".join(lines) + "\n")
            outbox.flush()


if __name__ == "__main__":
    try:
        main(sys.argv)
    except OutsideShot as error:
        sys.exit(f"{sys.argv[1]}: {error}")
