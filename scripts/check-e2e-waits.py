#!/usr/bin/env python3
"""Fails when an end-to-end script lets a fixed sleep decide a check: a `sleep`
(or the harness's `pause`) followed directly by a check, or by a screenshot
that a check then reads, or by a screenshot that ends the function it is in
(a helper such as "sleep, then take a screenshot", whose callers check what it
took). A sleep that paces a loop waiting for a condition is followed by `done`
or by the loop's next screenshot and then `done`, and passes.

  check-e2e-waits.py [ROOT]          the scripts under ROOT/tests/e2e
  check-e2e-waits.py --files F...    those scripts (the harness's own test)
"""
import pathlib
import re
import sys

SLEEP = re.compile(r"^(?:\w+\(\)\s*)?(?:(?:do|then|else|\{)\s+)*(?:sleep|pause)(?:\s|$)")
# Commands that only take a screenshot.
SCREENSHOT = re.compile(r"^(?:shot|grab|snap|import|grim)(?:\s|$)")
# Commands that decide a check, and the words that start a test of one.
CHECK = re.compile(r"^(?:(?:if|until|while|!)\s+)*(?:\[|\[\[|test|a11y|expect|pixels|share|hides|counted|"
                   r"shown_in|compare|count_colour|diff|cmp|fail|no_field_took)(?:\s|$)")


def statements(text):
    """(line number, statement) for each command of a script, in order: lines
    joined at a trailing backslash, comments dropped, split at ; && || and
    the words that open a loop or branch body."""
    out = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        number, line = i + 1, lines[i]
        while line.endswith("\\") and i + 1 < len(lines):
            i += 1
            line = line[:-1] + " " + lines[i]
        i += 1
        line = strip_comment(line)
        for part in re.split(r";|&&|\|\||(?<![|>])\|(?![|])", line):
            part = part.strip()
            if part:
                out.append((number, part))
    return out


def strip_comment(line):
    """The line without a comment: a # at its start or after a blank, outside quotes."""
    quote = None
    for pos, ch in enumerate(line):
        if quote:
            if ch == quote:
                quote = None
        elif ch in "'\"":
            quote = ch
        elif ch == "#" and (pos == 0 or line[pos - 1].isspace()):
            return line[:pos]
    return line


def findings(path):
    found = []
    cmds = statements(pathlib.Path(path).read_text(encoding="utf-8"))
    for k, (number, cmd) in enumerate(cmds):
        if not SLEEP.match(cmd):
            continue
        j, shots = k + 1, 0
        while j < len(cmds) and SCREENSHOT.match(cmds[j][1]):
            j, shots = j + 1, shots + 1
        after = cmds[j][1] if j < len(cmds) else ""
        if CHECK.match(after):
            found.append(f"{path}:{number}: a fixed sleep decides the check after it: {after}")
        elif shots and (after.startswith("}") or after == ""):
            found.append(f"{path}:{number}: a helper sleeps, then takes a screenshot for its caller to check")
    return found


def main(argv):
    if len(argv) > 1 and argv[1] == "--files":
        paths = argv[2:]
    else:
        root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
        paths = sorted(str(p) for p in (root / "tests" / "e2e").rglob("*.sh"))
    bad = [f for p in paths for f in findings(p)]
    for line in bad:
        print(line)
    if bad:
        print("check-e2e-waits: wait for what the check checks (shown_in, a loop until the condition), not a fixed time")
        return 1
    print(f"check-e2e-waits: no fixed sleep decides a check in {len(paths)} end-to-end scripts")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
