#!/usr/bin/env python3
"""Holds the source tree to the layer graph in the file `layers`.

`layers` lists the folders top to bottom, each with the Qt it may use and the
folders it uses. Each check below reads the tree and yields what disagrees:

- every #include of a folder's files names its own folder or one it uses, and
  every folder it uses is included somewhere (so the graph says what is true);
- a folder of Qt "none" includes no Qt header, and only "widgets" folders
  include a Qt Widgets header;
- the link line of each folder's library (kk_<folder>) names only libraries
  of folders it uses, and reaches all of them, itself or through the
  libraries it links; it links Qt no further than the folder may;
- the top CMakeLists.txt adds each folder after the folders it uses;
- README.md's layout table lists the same folders, and each folder's row names
  every file group of its library (`stem.*`, `stem.h` or `stem.cpp`): each
  header that a library source includes and each library source; the test
  helpers, which only tests include, are left out;
- no source outside base/ includes a header of the operating system (POSIX,
  Linux or Windows: SYSTEM_HEADERS below), so that a port to another system
  changes base/ alone; the sources of tests and their helpers (a name holding
  "test" or "fixture") may, to make their fixtures;
- each unit of a "widgets" folder (a file and its header, tests left out)
  includes a Qt Widgets header: what needs no widgets lives below it;
- inside app/, a file and its header count as one unit (clientarea.h and
  clientarea.cpp are "clientarea"); no unit includes another that, through its
  own includes, comes back to it.

tests/, bench/ and fuzz/ may include anything. A new check is a function that
takes the tree and yields problems, added to CHECKS.

Usage: scripts/check-layers.py [source root]   (default: the checkout this script is in)
"""
import os
import re
import sys
from dataclasses import dataclass

FREE = {"tests", "bench", "fuzz"}
QT_KINDS = ("none", "gui", "widgets")
WIDGETS = re.compile(
    r"<(QtWidgets/.*|Q(Widget|Application|MainWindow|Dialog|LineEdit|Label|PushButton|ScrollArea|"
    r"AbstractScrollArea|MessageBox|FileDialog|Menu|MenuBar|Action|Frame|TextEdit|PlainTextEdit|"
    r"ToolTip|Style|StyleOption.*|Layout|BoxLayout|GridLayout|ScrollBar|AccessibleWidget))>")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".c")
# The headers of the operating system that only base/ may include: these
# names, and any header under these folders.
SYSTEM_HEADERS = {
    "unistd.h", "fcntl.h", "errno.h", "cerrno", "dirent.h", "pthread.h", "poll.h", "signal.h", "csignal",
    "termios.h", "dlfcn.h", "pwd.h", "grp.h", "spawn.h", "glob.h", "fnmatch.h", "syslog.h", "semaphore.h",
    "netdb.h", "windows.h", "io.h", "direct.h",
}
SYSTEM_FOLDERS = ("sys/", "linux/", "netinet/", "arpa/")
SYSTEM_HOME = "base"
TEST_SOURCE = re.compile(r"test|fixture", re.I)


@dataclass
class Layer:
    name: str
    qt: str
    uses: list
    line: int


@dataclass
class Tree:
    root: str
    layers: dict   # folder -> Layer, in the file's order (top first)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def reach(self, folders):
        """The folders given and every folder they use, directly or through others."""
        seen, todo = set(), list(folders)
        while todo:
            f = todo.pop()
            if f in tree_names(self) and f not in seen:
                seen.add(f)
                todo += self.layers[f].uses
        return seen

    def below(self, folder):
        """The folders listed after `folder`."""
        names = list(self.layers)
        return names[names.index(folder) + 1:]


def tree_names(tree):
    return tree.layers.keys()


def read_layers(root):
    """The layers file as a Tree, or a list of problems with the file itself."""
    layers, problems = {}, []
    with open(os.path.join(root, "layers"), encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            words = raw.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) < 2 or words[1] not in QT_KINDS:
                problems.append(f"layers:{n}: expected 'folder qt uses...', qt one of {', '.join(QT_KINDS)}")
                continue
            layers[words[0]] = Layer(words[0], words[1], words[2:], n)
    tree = Tree(root, layers)
    for layer in layers.values():
        if not os.path.isdir(tree.path(layer.name)):
            problems.append(f"layers:{layer.line}: no folder {layer.name}/")
        for used in layer.uses:
            if used not in tree.below(layer.name):
                problems.append(f"layers:{layer.line}: {layer.name} uses {used}, which is not listed below it")
    return tree, problems


def sources(tree, top):
    for folder, dirs, files in os.walk(tree.path(top)):
        dirs[:] = sorted(d for d in dirs if not d.endswith("_autogen"))
        for f in sorted(files):
            if f.endswith(SOURCE):
                yield os.path.join(folder, f)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as src:
        for n, line in enumerate(src, 1):
            m = INCLUDE.match(line)
            if m:
                yield n, m.group(1), m.group(2)


def check_includes(tree):
    for top in sorted(set(tree.layers) | FREE):
        if not os.path.isdir(tree.path(top)):
            continue
        layer = tree.layers.get(top)
        included = set()
        for path in sources(tree, top):
            rel = os.path.relpath(path, tree.root)
            for n, quote, target in includes(path):
                where = f"{rel}:{n}: "
                if quote == '"' and "/" in target:
                    used = target.split("/", 1)[0]
                    included.add(used)
                    if layer and used != top and used in tree.layers and used not in layer.uses:
                        yield where + f"{top}/ may not include {target} ({used}/ is not among the layers it uses)"
                elif quote == "<" and layer:
                    if layer.qt == "none" and target.startswith("Q"):
                        yield where + f"{top}/ uses no Qt and may not include <{target}>"
                    elif layer.qt != "widgets" and WIDGETS.match("<" + target + ">"):
                        yield where + f"{top}/ may not include the widgets header <{target}>"
        if layer:
            for used in layer.uses:
                if used not in included:
                    yield f"layers:{layer.line}: {top} uses {used}, but no file of {top}/ includes it"


LINK = re.compile(r"target_link_libraries\(\s*(\S+)\s+([^)]*)\)", re.S)


def check_link_lines(tree):
    for layer in tree.layers.values():
        cmake = tree.path(layer.name, "CMakeLists.txt")
        if not os.path.exists(cmake):
            yield f"{layer.name}/: no CMakeLists.txt"
            continue
        with open(cmake, encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        lib = "kk_" + layer.name
        if not re.search(rf"add_library\(\s*{lib}\b", text):
            yield f"{layer.name}/CMakeLists.txt: no library {lib}"
            continue
        linked = []
        for m in LINK.finditer(text):
            if m.group(1) == lib:
                linked += [w for w in m.group(2).split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
        libs = {w[3:] for w in linked if w.startswith("kk_")}
        for extra in sorted(libs - set(layer.uses)):
            yield f"{layer.name}/CMakeLists.txt: {lib} links kk_{extra}, but {layer.name} does not use {extra}"
        # Public links pass on, so what a library links through another counts.
        for missing in sorted(tree.reach(layer.uses) - tree.reach(libs & set(layer.uses))):
            yield f"{layer.name}/CMakeLists.txt: {lib} does not link kk_{missing}, which {layer.name} uses"
        qt = {w for w in linked if w.startswith("Qt6::")}
        if layer.qt == "none" and qt:
            yield f"{layer.name}/CMakeLists.txt: {lib} uses no Qt but links {', '.join(sorted(qt))}"
        if layer.qt == "gui" and "Qt6::Widgets" in qt:
            yield f"{layer.name}/CMakeLists.txt: {lib} may not link Qt6::Widgets"


def check_build_order(tree):
    with open(tree.path("CMakeLists.txt"), encoding="utf-8") as f:
        added = re.findall(r"^\s*add_subdirectory\((\w+)\)", f.read(), re.M)
    for layer in tree.layers.values():
        if layer.name not in added:
            yield f"CMakeLists.txt: does not add {layer.name}/"
            continue
        for used in layer.uses:
            if used in added and added.index(used) > added.index(layer.name):
                yield f"CMakeLists.txt: adds {layer.name}/ before {used}/, which it uses"


def check_readme(tree):
    with open(tree.path("README.md"), encoding="utf-8") as f:
        listed = re.findall(r"^\|\s*`(\w+)/`\s*\|", f.read(), re.M)
    if listed != list(tree.layers):
        yield f"README.md: the layout table lists {' '.join(listed)}; layers lists {' '.join(tree.layers)}"


def library_files(tree):
    """Every file the libraries are made of: the layer folders' sources but
    the tests (`*_test.cpp`, `*_wintest.cpp`), and every header they include,
    directly or through other headers. Test helpers are left out."""
    todo = [os.path.relpath(p, tree.root) for top in tree.layers for p in sources(tree, top)
            if p.endswith(".cpp") and not p.endswith(("_test.cpp", "_wintest.cpp"))]
    seen = set()
    while todo:
        rel = todo.pop()
        if rel in seen or not os.path.isfile(tree.path(rel)):
            continue
        seen.add(rel)
        todo += [inc for _, kind, inc in includes(tree.path(rel)) if kind == '"']
    return seen


def library_groups(tree, layer, files):
    """The file groups (stems) of a folder's library."""
    return {os.path.splitext(os.path.basename(f))[0] for f in files if os.path.dirname(f) == layer}


def check_readme_groups(tree):
    with open(tree.path("README.md"), encoding="utf-8") as f:
        rows = dict(re.findall(r"^\|\s*`(\w+)/`\s*\|(.*)$", f.read(), re.M))
    files = library_files(tree)
    for layer in tree.layers:
        row = rows.get(layer, "")
        for group in sorted(library_groups(tree, layer, files)):
            if not re.search(r"`" + re.escape(group) + r"\.(\*|h|cpp)`", row):
                yield f"README.md: the layout table's {layer}/ row does not name {group} (`{group}.*`)"


def check_system_headers(tree):
    for top in tree.layers:
        if top == SYSTEM_HOME or not os.path.isdir(tree.path(top)):
            continue
        for path in sources(tree, top):
            if TEST_SOURCE.search(os.path.basename(path)):
                continue
            rel = os.path.relpath(path, tree.root)
            for n, quote, target in includes(path):
                if quote == "<" and (target in SYSTEM_HEADERS or target.startswith(SYSTEM_FOLDERS)):
                    yield (f"{rel}:{n}: <{target}> is the operating system's; only {SYSTEM_HOME}/ calls the "
                           f"system (add what is needed there)")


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


def check_app_acyclic(tree):
    yield from app_cycles(tree.root)


def check_app_needs_widgets(tree):
    """Each unit of the widgets folder includes a Qt Widgets header, itself or in
    its header: code that needs no widgets belongs in a folder below it."""
    for top, layer in tree.layers.items():
        if layer.qt != "widgets" or not os.path.isdir(tree.path(top)):
            continue
        units = {}
        for path in sources(tree, top):
            name = os.path.basename(path)
            if TEST_SOURCE.search(name) or name == "main.cpp":
                continue
            unit = os.path.join(top, os.path.splitext(name)[0])
            widgets = any(quote == "<" and WIDGETS.match("<" + target + ">") for _, quote, target in includes(path))
            units[unit] = units.get(unit, False) or widgets
        for unit, widgets in sorted(units.items()):
            if not widgets:
                yield f"{unit}.*: includes no Qt Widgets header; code without widgets belongs below {top}/"


CHECKS = [check_app_needs_widgets, check_includes, check_system_headers, check_link_lines, check_build_order,
          check_readme, check_readme_groups, check_app_acyclic]


def problems(root):
    tree, found = read_layers(root)
    yield from found
    for check in CHECKS:
        yield from check(tree)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = list(problems(root))
    for p in found:
        print(p)
    if found:
        print(f"check-layers: {len(found)} disagreement(s) with the layers file")
        return 1
    print("check-layers: every include, link line and list agrees with the layers file, only base/ includes the "
          "system's headers, and app/ includes no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
