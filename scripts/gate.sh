#!/usr/bin/env bash
# make test: every test of the normal build (BUILD), then the unit, window and
# seed-replay tests of the sanitizer build (ASAN_BUILD). The sanitizer build
# compiles meanwhile at the lowest priority, in a process group of its own:
# the end-to-end tests spend most of their time waiting for the screen, and
# the tests, run at normal priority, get a core whenever they want one. Its
# output is kept in ASAN_BUILD/compile.log and shown when it fails.
set -uo pipefail
BUILD=${BUILD:-build}
ASAN_BUILD=${ASAN_BUILD:-build-asan}
JOBS=${JOBS:-$(nproc)}
make=${MAKE:-make}
mkdir -p "$ASAN_BUILD"
log=$ASAN_BUILD/compile.log
start=$SECONDS
setsid nice -n 19 "$make" --no-print-directory asan-build ASAN_BUILD="$ASAN_BUILD" JOBS="$JOBS" >"$log" 2>&1 &
asan=$!
stop_asan() { kill -- "-$asan" 2>/dev/null; wait "$asan" 2>/dev/null; }
trap 'stop_asan; exit 130' INT TERM HUP

(cd "$BUILD" && ctest --output-on-failure -j "$JOBS")
rc=$?
echo "gate: the tests of $BUILD took $((SECONDS - start)) s"
if [ "$rc" -ne 0 ]; then
  stop_asan
  exit "$rc"
fi
wait "$asan"
rc=$?
echo "gate: the sanitizer build ($ASAN_BUILD) was done $((SECONDS - start)) s after the tests began"
if [ "$rc" -ne 0 ]; then
  cat "$log"
  echo "gate: the sanitizer build failed (above)"
  exit "$rc"
fi
"$make" --no-print-directory asan-tests ASAN_BUILD="$ASAN_BUILD" JOBS="$JOBS"
