#!/usr/bin/env python3
"""The cache of clean clang-tidy results that scripts/lint.sh keeps.

A file's result is reused only when nothing clang-tidy sees of it has changed
since a run that found nothing: the key of a file is a hash of clang-tidy's
version, the check list (.clang-tidy), the file's compile command and the file
as the preprocessor gives it, every header it includes with their comments
(NOLINT among them). Paths inside the clone and the build folder are hashed as
placeholders, so another clone of the same sources finds the same keys. The
cache lies outside the clone (KK_LINT_CACHE, default ~/.cache/kulorkoll-lint);
a machine without it lints everything.

  lintcache.py plan BUILD ROOT REGEX KEYS   writes "key file" lines for the files of the compile
                                            database that match REGEX to KEYS, and prints the
                                            files that have no clean result in the cache
  lintcache.py store KEYS                   records every file of KEYS as clean
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys


def cache_dir():
    default = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "kulorkoll-lint")
    return os.environ.get("KK_LINT_CACHE") or default


def preprocess_args(command):
    """The compile command as a preprocessor run: clang's, as clang-tidy's,
    keeping comments, without line markers or an output file."""
    args = shlex.split(command)[1:]
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        out.append(a)
    return ["clang++", "-E", "-P", "-C", "-Wno-unknown-warning-option"] + out


def key_of(entry, fixed, root, build):
    def normal(text):
        return text.replace(build, "@BUILD@").replace(root, "@ROOT@")

    command = re.sub(r"\s-o\s+\S+", "", entry["command"])
    run = subprocess.run(preprocess_args(entry["command"]), cwd=entry["directory"],
                         capture_output=True, text=True, errors="replace")
    if run.returncode != 0:
        return None   # a file that does not preprocess is linted, never cached
    h = hashlib.sha256()
    for part in (fixed, normal(command), normal(entry["file"]), normal(run.stdout)):
        h.update(part.encode("utf-8", "replace"))
        h.update(b"\0")
    return h.hexdigest()


def plan(build, root, pattern, keys_path):
    build, root = os.path.realpath(build), os.path.realpath(root)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = {e["file"]: e for e in json.load(f) if re.match(pattern, e["file"])}
    # The clang-tidy that lint.sh runs (KK_CLANG_TIDY), so that a result of another version is never reused.
    version = subprocess.run([os.environ["KK_CLANG_TIDY"], "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(root, ".clang-tidy"), encoding="utf-8") as f:
        fixed = version + "\0" + f.read()
    jobs = int(os.environ.get("JOBS") or os.cpu_count() or 1)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        keys = dict(zip(entries, pool.map(lambda e: key_of(e, fixed, root, build), entries.values())))
    cache = cache_dir()
    with open(keys_path, "w", encoding="utf-8") as out:
        for file, key in sorted(keys.items()):
            if key:
                out.write(f"{key} {file}\n")
            if not key or not os.path.exists(os.path.join(cache, key)):
                print(file)


def store(keys_path):
    cache = cache_dir()
    os.makedirs(cache, exist_ok=True)
    with open(keys_path, encoding="utf-8") as f:
        for line in f:
            key = line.split(" ", 1)[0]
            open(os.path.join(cache, key), "w").close()


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "plan":
        plan(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "store":
        store(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
