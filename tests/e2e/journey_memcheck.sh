#!/usr/bin/env bash
# Runs journey 1 (picture, reader keys and clicks, "Till Nr 4", the mixer) with
# the program under valgrind's memcheck, then closes the window so that the
# program ends normally and memcheck can look for leaks. Slow (a few minutes),
# so not part of `make test`: run it by hand.
#   tests/e2e/journey_memcheck.sh [PROGRAM]      (default build/kulorkoll)
# Passes when memcheck finds no errors and no definitely lost blocks.
# valgrind.supp beside this script holds the known noise of the system's
# libraries (see the comments there).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-build/kulorkoll}")
logs=$(mktemp -d)
export KULORKOLL=$program KK_E2E_SLOW=${KK_E2E_SLOW:-20}
export KK_WRAP="valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite
  --errors-for-leak-kinds=definite --num-callers=40 --gen-suppressions=all
  --suppressions=$here/valgrind.supp --log-file=$logs/memcheck.%p.log"
start=$(date +%s)
bash "$here/journey1_reader_mixer_e2e.sh"
echo "journey under memcheck: $(($(date +%s) - start)) s"
log=$(ls "$logs"/memcheck.*.log)
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|suppressed" "$log"
cp "$log" "${MEMCHECK_LOG:-/tmp/kulorkoll-memcheck.log}"
echo "full log: ${MEMCHECK_LOG:-/tmp/kulorkoll-memcheck.log}"
grep -q "ERROR SUMMARY: 0 errors" "$log" || { echo "FAIL: memcheck found errors"; exit 1; }
if grep -q "definitely lost: [1-9]" "$log"; then echo "FAIL: definitely lost blocks"; exit 1; fi
echo "memcheck clean"
