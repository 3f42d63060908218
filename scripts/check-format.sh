#!/usr/bin/env bash
# Fails when a C or C++ source of the checkout is not as clang-format
# (.clang-format) lays it out, and names each such file. Files git ignores
# (build folders) are left out. `clang-format -i FILE` lays a file out.
#
# Usage: scripts/check-format.sh   JOBS=n sets the parallel runs.
set -uo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: no clang-format; run scripts/install-deps.sh" >&2; exit 2; }
files=$(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.c' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ -n "$files" ] || { echo "check-format: no sources found" >&2; exit 2; }
out=$(printf '%s\n' "$files" | xargs -P "${JOBS:-$(nproc)}" -n 25 clang-format --dry-run --Werror 2>&1)
rc=$?
unformatted=$(printf '%s\n' "$out" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ $rc -ne 0 ] && [ -z "$unformatted" ]; then
  printf '%s\n' "$out"
  echo "check-format: clang-format failed (above)"
  exit 1
fi
if [ -n "$unformatted" ]; then
  echo "check-format: not as clang-format lays them out (clang-format -i FILE):"
  printf '%s\n' "$unformatted" | sed 's/^/  /'
  exit 1
fi
echo "check-format: $(printf '%s\n' "$files" | wc -l) sources as clang-format lays them out"
