#!/usr/bin/env bash
# Start-up time and memory of kulorkoll beside a plain Qt window of the same
# widget count (bare_window), on a private Xvfb display.
#
#   bench/startup.sh [BUILD_DIR]      (default: build; RUNS=9 by default)
#
# Each run is timed from outside by the firstframe probe: from the exec to the
# first frame of the window on the screen, then VmRSS after a settle. The
# programs are run in turn (one warm-up round first, not counted) and the
# median of each column is printed, then each figure of kulorkoll as a ratio to
# the two bare windows: the median over the rounds of the ratio within a round,
# so the load on the machine falls on both sides of each ratio alike. Last, one
# run of each program with its fontconfig look-ups counted (bench/fontlookups.c).
# See bench/README.md for what is measured.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-build}
[[ $build = /* ]] || build=$root/$build
runs=${RUNS:-9}
settle=${SETTLE_MS:-1000}

probe=$build/bench/firstframe
program=$build/kulorkoll
bare=$build/bench/bare_window
lookups=$build/bench/fontlookups.so
for f in "$probe" "$program" "$bare"; do
    [[ -x $f ]] || { echo "missing $f (build the targets kulorkoll bare_window firstframe)" >&2; exit 2; }
done

# A free display number: no lock file and no socket.
display=
for n in $(seq 90 199); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=$n; break; fi
done
[[ -n $display ]] || { echo "no free display" >&2; exit 2; }

# A black root (-br) and no window manager: a window is black until its program paints it.
Xvfb ":$display" -screen 0 1600x1200x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true' EXIT
export DISPLAY=:$display
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done
unset QT_QPA_PLATFORM

shots=$(mktemp -d)
# Per program and figure, one value per round ("-" for a failed run), in round order.
declare -A frame rss mapped cpu
names=(kulorkoll bare_window bare_start_screen)
failures=0

field() { sed -E "s/.*$1=([0-9.]+).*/\\1/"; }

measure() {   # name shot-file program args...
    local name=$1 shot=$2
    shift 2
    local out
    if ! out=$(cd "$root/demo" && "$probe" --settle "$settle" --shot "$shot" -- "$@"); then
        echo "  $name: FAILED (not counted)"
        failures=$((failures + 1))
        mapped[$name]+="- " frame[$name]+="- " cpu[$name]+="- " rss[$name]+="- "
        return
    fi
    mapped[$name]+="$(field mapped_ms <<<"$out") "
    frame[$name]+="$(field first_frame_ms <<<"$out") "
    cpu[$name]+="$(field cpu_ms <<<"$out") "
    rss[$name]+="$(field rss_kb <<<"$out") "
    echo "  $name: $out"
}

run_round() {
    measure kulorkoll "$shots/kulorkoll.ppm" "$program"
    measure bare_window "$shots/bare_window.ppm" "$bare"
    measure bare_start_screen "$shots/bare_start_screen.ppm" "$bare" --start-screen
}

median() { tr ' ' '\n' | grep -v -e '^$' -e '^-$' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "warm-up round (not counted)"
run_round
for n in "${names[@]}"; do frame[$n]=; rss[$n]=; mapped[$n]=; cpu[$n]=; done
failures=0
for r in $(seq "$runs"); do
    echo "round $r of $runs"
    run_round
done

echo
printf '%-18s %10s %15s %14s %10s\n' program "mapped ms" "first frame ms" "CPU ms to it" "VmRSS MiB"
for n in "${names[@]}"; do
    printf '%-18s %10.1f %15.1f %14.1f %10.1f\n' "$n" "$(median <<<"${mapped[$n]}")" "$(median <<<"${frame[$n]}")" \
        "$(median <<<"${cpu[$n]}")" "$(awk -v k="$(median <<<"${rss[$n]}")" 'BEGIN { print k / 1024 }')"
done

# The median over the rounds of a / b within each round; rounds where either run failed are left out.
ratio() {
    paste -d ' ' <(tr ' ' '\n' <<<"$1" | grep -v '^$') <(tr ' ' '\n' <<<"$2" | grep -v '^$') |
        awk '$1 != "-" && $2 != "-" && $2 > 0 { print $1 / $2 }' | median | awk '{ printf "%.2fx", $1 }'
}
echo
echo "kulorkoll as a ratio, median over the rounds of the ratio within each round:"
printf '%-30s %10s %12s %13s %8s\n' "" mapped "first frame" "CPU to it" VmRSS
for b in bare_window bare_start_screen; do
    printf '%-30s %10s %12s %13s %8s\n' "kulorkoll / $b" "$(ratio "${mapped[kulorkoll]}" "${mapped[$b]}")" \
        "$(ratio "${frame[kulorkoll]}" "${frame[$b]}")" "$(ratio "${cpu[kulorkoll]}" "${cpu[$b]}")" \
        "$(ratio "${rss[kulorkoll]}" "${rss[$b]}")"
done
echo "median of $runs runs, $failures failed runs left out; screenshots of the last detected frames in $shots"

# Font look-ups: counted in a run of their own, since the counting itself costs a little.
if [[ -f $lookups ]]; then
    echo
    echo "fontconfig look-ups (FcFontMatch, FcFontSort, FcFontList) up to the first frame and after the settle:"
    counts=$shots/lookups
    for n in "${names[@]}"; do
        args=("$program")
        [[ $n = kulorkoll ]] || args=("$bare")
        [[ $n = bare_start_screen ]] && args+=(--start-screen)
        head -c 24 /dev/zero >"$counts"
        if out=$(cd "$root/demo" && KK_FONT_LOOKUPS=$counts LD_PRELOAD=$lookups \
            "$probe" --settle "$settle" --lookups "$counts" -- "${args[@]}"); then
            printf '  %-18s at the first frame %-10s settled %s\n' "$n" "$(sed -E 's/.*fc_frame=([0-9,]+).*/\1/' <<<"$out")" \
                "$(sed -E 's/.*fc_settled=([0-9,]+).*/\1/' <<<"$out")"
        else
            echo "  $n: FAILED"
        fi
    done
fi
