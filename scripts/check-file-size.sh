#!/usr/bin/env bash
# Lists the C++ sources of the checkout longer than LIMIT lines (default 400)
# and fails when there is one. Files git ignores (build folders) are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${LIMIT:-400}
over=$(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.c' |
       while read -r f; do [ -f "$f" ] && n=$(wc -l < "$f") && [ "$n" -gt "$limit" ] && echo "$n $f"; done | sort -rn || true)
if [ -n "$over" ]; then
  echo "check-file-size: over $limit lines:"
  echo "$over" | sed 's/^/  /'
  exit 1
fi
echo "check-file-size: every source file has at most $limit lines"
