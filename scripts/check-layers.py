#!/usr/bin/env python3
"""Fails when a source file includes a folder that is not below its own.

The layers and their arrows are README.md's layout table: a folder includes
itself and the folders it names, nothing above it or beside it. tests/, bench/
and fuzz/ may include anything. Pure folders include no Qt header at all, and
nothing but app/ includes a Qt Widgets header.

Inside app/, a file and its header count as one unit (clientarea.h and
clientarea.cpp are "clientarea"); no unit includes another that, through its
own includes, comes back to it.

Usage: scripts/check-layers.py [source root]   (default: the checkout this script is in)
"""
import os
import re
import sys

# folder -> the folders its files may include besides itself
USES = {
    "app": None,  # everything
    "surface": {"colour"},
    "loader": {"picture", "metafile", "gdi", "base"},
    "metafile": {"gdi", "picture", "colour", "base"},
    "gdi": {"picture", "colour", "base"},
    "picture": {"base"},
    "bloodsugar": {"colour", "base"},
    "mixer": {"colour"},
    "reader": {"colour"},
    "colour": set(),
    "base": set(),
}
FREE = {"tests", "bench", "fuzz"}
PURE = {"bloodsugar", "mixer", "reader", "colour", "base"}  # no Qt
WIDGETS = re.compile(
    r"<(QtWidgets/.*|Q(Widget|Application|MainWindow|Dialog|LineEdit|Label|PushButton|ScrollArea|"
    r"AbstractScrollArea|MessageBox|FileDialog|Menu|MenuBar|Action|Frame|TextEdit|PlainTextEdit|"
    r"ToolTip|Style|StyleOption.*|Layout|BoxLayout|GridLayout|ScrollBar))>")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".c")


def problems(root):
    known = set(USES) | FREE
    for top in sorted(os.listdir(root)):
        if top not in known:
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if not d.endswith("_autogen")]
            for f in sorted(files):
                if f.endswith(SOURCE):
                    yield from check_file(root, top, os.path.join(folder, f))


def check_file(root, top, path):
    rel = os.path.relpath(path, root)
    with open(path, encoding="utf-8", errors="replace") as src:
        for n, line in enumerate(src, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, target = m.groups()
            where = f"{rel}:{n}: "
            if quote == '"' and "/" in target:
                used = target.split("/", 1)[0]
                if top in FREE or top == "app" or used == top:
                    continue
                if used in USES and used not in USES[top]:
                    yield where + f"{top}/ may not include {target} ({used}/ is not below it)"
            elif quote == "<":
                if top in PURE and target.startswith("Q"):
                    yield where + f"{top}/ is pure and may not include <{target}>"
                elif top not in FREE and top != "app" and WIDGETS.match("<" + target + ">"):
                    yield where + f"only app/ may include the widgets header <{target}>"


def app_units(root):
    """app/'s units and the units each includes."""
    folder = os.path.join(root, "app")
    units = {}
    for f in sorted(os.listdir(folder)):
        if not f.endswith(SOURCE):
            continue
        unit = os.path.splitext(f)[0]
        used = units.setdefault(unit, set())
        with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as src:
            for line in src:
                m = INCLUDE.match(line)
                if m and m.group(1) == '"' and m.group(2).startswith("app/"):
                    target = os.path.splitext(m.group(2)[len("app/"):])[0]
                    if target != unit:
                        used.add(target)
    return units


def app_cycles(root):
    """One message per include cycle found among app/'s units."""
    units = app_units(root)
    state = {}  # unit -> "open" while on the path, "done" after
    path = []

    def visit(unit):
        state[unit] = "open"
        path.append(unit)
        for target in sorted(units.get(unit, ())):
            if state.get(target) == "open":
                cycle = path[path.index(target):] + [target]
                yield "app/ includes in a circle: " + " -> ".join(cycle)
            elif target not in state:
                yield from visit(target)
        path.pop()
        state[unit] = "done"

    for unit in sorted(units):
        if unit not in state:
            yield from visit(unit)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = list(problems(root)) + list(app_cycles(root))
    for p in found:
        print(p)
    if found:
        print(f"check-layers: {len(found)} include(s) against the layers")
        return 1
    print("check-layers: every include points down, and app/ includes no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
