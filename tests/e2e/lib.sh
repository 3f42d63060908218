# Helpers for the end-to-end tests: a private X server with a window manager,
# the real program, screenshots. Sourced by each *_e2e.sh; KULORKOLL names the
# program, WORK a scratch folder, KK_E2E_SLOW (optional) a factor for every wait.
set -euo pipefail

: "${KULORKOLL:?path of the kulorkoll program}"
WORK=$(mktemp -d)
SLOW=${KK_E2E_SLOW:-1}
# A scratch home: the program, its dialogs and every helper keep their settings
# here (the file dialog its history and last folder), never in the user's.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache" \
  XDG_DATA_HOME="$WORK/home/.local/share" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
XVFB_PID=""
WM_PID=""
APP_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  stop_x
  rm -rf "$WORK"
}
trap cleanup EXIT

# A private X server on a display number the server picks itself, with openbox
# as its window manager: as on a desktop, the manager gives a new window the
# focus, gives it back when a dialog closes, and lets the program maximise.
# A server that does not take clients, or a manager that cannot reach it, is
# stopped and started again (up to three times) instead of failing the test.
start_x() {
  local attempt
  for attempt in 1 2 3; do
    start_xvfb && start_wm && return 0
    stop_x
    echo "the X server or openbox did not start (attempt $attempt)" >&2
  done
  return 1
}

start_xvfb() {
  exec 5< <(exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp 2>"$WORK/xvfb.log")
  XVFB_PID=$!
  local num
  read -r -t $((10 * SLOW)) num <&5 || { cat "$WORK/xvfb.log" >&2; echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$num"
  for _ in $(seq $((50 * SLOW))); do
    xprop -root >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  cat "$WORK/xvfb.log" >&2
  echo "Xvfb on $DISPLAY does not take clients" >&2; return 1
}

# Stops openbox and the server and waits until the server has gone, so that
# the next test's server never meets this one's sockets or lock file.
stop_x() {
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait_gone_pid "$XVFB_PID"
  fi
  WM_PID=""
  XVFB_PID=""
}

# wait_gone_pid PID: waits up to five seconds for a child to end, then kills it.
wait_gone_pid() {
  local state
  for _ in $(seq 50); do
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    case $state in Z*) return 0 ;; esac
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
}

# openbox with its stock settings (not the user's), ready once it has claimed the screen.
start_wm() {
  mkdir -p "$WORK/wm"
  XDG_CONFIG_HOME="$WORK/wm" openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq $((50 * SLOW))); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$WORK/wm.log" >&2
  echo "openbox did not start" >&2; return 1
}

# The window that has the keyboard focus now.
focused_window() { xdotool getwindowfocus 2>/dev/null || true; }

# start_app DIR [ARGS...]: runs the program in DIR and waits for its window.
start_app() {
  local dir=$1; shift
  (cd "$dir" && exec env -u QT_QPA_PLATFORM "$KULORKOLL" "$@") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  for _ in $(seq $((100 * SLOW))); do
    WIN=$(xdotool search --onlyvisible --name 'Kulörkoll' 2>/dev/null | head -n 1 || true)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  [ -n "${WIN:-}" ] || { echo "no window"; cat "$WORK/app.log"; return 1; }
  # openbox names itself before it is ready: the window is driven once the
  # manager has framed it.
  for _ in $(seq $((100 * SLOW))); do
    xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && return 0
    sleep 0.1
  done
  echo "openbox did not frame the window"; return 1
}

# wait_green PNG: takes screenshots into PNG until the start screen's green
# shows (more than 100000 pixels of it), for up to ten seconds (stretched).
wait_green() {
  for _ in $(seq $((50 * SLOW))); do
    shot "$1"
    [ "$(count_colour "$1" 56 144 13)" -gt 100000 ] && return 0
    sleep 0.2
  done
  fail "the start screen's green is missing"
}

# wait_pixels PNG X,Y=R,G,B ...: takes screenshots into PNG until every given
# screen pixel shows its colour, for up to ten seconds (stretched by
# KK_E2E_SLOW); fails with what the last screenshot showed.
wait_pixels() {
  local png=$1; shift
  local want xy got bad
  for _ in $(seq $((50 * SLOW))); do
    shot "$png"
    bad=""
    for want in "$@"; do
      xy=${want%%=*}
      got=$(pixel "$png" "${xy%,*}" "${xy#*,}" | tr ' ' ',')
      [ "$got" = "${want#*=}" ] || bad="$bad $xy is $got, not ${want#*=};"
    done
    [ -z "$bad" ] && return 0
    sleep 0.2
  done
  fail "in $png:$bad"
}

shot() { import -window root "$1"; }
# grab PNG: the same, by the name the shared journey steps use on X11 and Wayland.
grab() { shot "$1"; }

# count_colour PNG R G B: how many pixels have exactly that colour.
count_colour() {
  convert "$1" -fill black +opaque "rgb($2,$3,$4)" -fill white -opaque "rgb($2,$3,$4)" \
    -format '%[fx:round(mean*w*h)]' info: | xargs printf '%.0f\n'
}

# pixel PNG X Y: "R G B" of one pixel.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# frame_bounds WINDOW: "W x H at (X, Y)", the outer bounds of a top-level
# window, its frame included. xwininfo gives the inside's place on the screen
# (xdotool's counts the frame twice); the frame's widths are the ones the
# window manager reports.
frame_bounds() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
         END { print x, y, w, h }')
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((w + left + right)) x $((h + top + bottom)) at ($((x - left)), $((y - top)))"
}
