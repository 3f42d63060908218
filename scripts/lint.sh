#!/usr/bin/env bash
# clang-tidy (.clang-tidy) over every source of the program in the compile
# database of a build folder, then the layer and file-size checks and the check
# that no fixed sleep decides an end-to-end check. Exits non-zero on any finding.
#
# A file whose preprocessed text (its headers and comments included), compile
# command and check list are as they were in a run that found nothing is not
# linted again: scripts/lintcache.py keeps those results outside the clone
# (KK_LINT_CACHE, default ~/.cache/kulorkoll-lint). Without the cache every
# file is linted.
#
# clang-tidy 22 runs the checks: it leaves the system's and Qt's headers out
# of its search, where clang-tidy 14 matched every check against them too, and
# lints a file in under half the time. .clang-tidy names each check, so the
# set stays the same whichever version runs it.
#
# Usage: scripts/lint.sh [build folder, default build]   JOBS=n sets the parallel runs.
set -uo pipefail
export KK_CLANG_TIDY=${KK_CLANG_TIDY:-clang-tidy-22}
command -v "$KK_CLANG_TIDY" >/dev/null || { echo "lint: $KK_CLANG_TIDY is missing (make deps installs it)" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json; build first" >&2; exit 2; }
status=0
# The program's own sources only: not moc's generated files, not other builds.
folders='app|surface|loader|metafile|gdi|picture|bloodsugar|mixer|reader|colour|base|tests|bench|fuzz'
files="^$root/($folders)/[^/]+\.cpp\$"
total=$(python3 -c 'import json, re, sys
print(len({e["file"] for e in json.load(open(sys.argv[1])) if re.match(sys.argv[2], e["file"])}))' \
  "$build/compile_commands.json" "$files")
keys=$(mktemp)
list=$(mktemp)
trap 'rm -f "$keys" "$list"' EXIT
cached=0
if python3 "$root/scripts/lintcache.py" plan "$build" "$root" "$files" "$keys" >"$list"; then
  todo=$(grep -c . "$list" || true)
  cached=$((total - todo))
  # The files left, each path as an exact pattern.
  files="^($(sed 's/[][\.^$*+?(){}|]/\\&/g' "$list" | paste -sd'|' -))\$"
  total=$todo
  echo "lint: $cached files as they were in a clean run (cache ${KK_LINT_CACHE:-~/.cache/kulorkoll-lint}), left out"
else
  echo "lint: the cache could not be read; every file is linted"
  : >"$keys"
fi
echo "lint: clang-tidy over $total files (JOBS=${JOBS:-$(nproc)})"
# run-clang-tidy prints each file's command line when that file is done, then
# its findings: the command line becomes a progress line, the findings pass
# through as they come, and the noise is dropped. The build's GCC-only warning
# options mean nothing to clang; they are not findings. Nor is Google
# Benchmark's use of __COUNTER__ in its macros, which clang 22 calls an
# extension under -Wpedantic.
log=$(mktemp)
trap 'rm -f "$log" "$keys" "$list"' EXIT
[ "$total" -gt 0 ] && PYTHONUNBUFFERED=1 "run-$KK_CLANG_TIDY" -quiet -clang-tidy-binary "$KK_CLANG_TIDY" -p "$build" -j "${JOBS:-$(nproc)}" \
  -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-c2y-extensions \
  "$files" 2>&1 | tee "$log" | {
  done_count=0
  while IFS= read -r line; do
    case $line in
    '['*'] clang-tidy-'*' '*)
      done_count=$((done_count + 1))
      echo "lint: [$done_count/$total] ${line##* $root/}" ;;
    *) printf '%s\n' "$line" |
         grep -v -E '^(Running|\[1/1\] \([0-9]+/[0-9]+\) Processing file|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|.*Error while processing)' ||
         true ;;
    esac
  done
}
rc=${PIPESTATUS[0]}
[ "$total" -gt 0 ] || rc=0
# run-clang-tidy does not always pass a finding on in its exit status, so the
# findings themselves decide.
if [ "$rc" -ne 0 ] || sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -q -E ':[0-9]+:[0-9]+: (error|warning): '; then
  echo "lint: clang-tidy found something (above)"
  status=1
else
  python3 "$root/scripts/lintcache.py" store "$keys" || true
fi
python3 "$root/scripts/check-layers.py" "$root" || status=1
bash "$root/scripts/check-file-size.sh" || status=1
python3 "$root/scripts/check-e2e-waits.py" "$root" || status=1
exit $status
