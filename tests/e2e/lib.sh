# Helpers for the end-to-end tests: a private X server with a window manager,
# the real program, screenshots. Sourced by each *_e2e.sh; KULORKOLL names the
# program, WORK a scratch folder, KK_E2E_SLOW (optional) a factor for every wait.
set -euo pipefail

: "${KULORKOLL:?path of the kulorkoll program}"
WORK=$(mktemp -d)
SLOW=${KK_E2E_SLOW:-1}
XVFB_PID=""
WM_PID=""
APP_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A private X server on a display number the server picks itself, with openbox
# as its window manager: as on a desktop, the manager gives a new window the
# focus, gives it back when a dialog closes, and lets the program maximise.
start_x() {
  exec 5< <(Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp 2>/dev/null)
  XVFB_PID=$!
  local num
  read -r -t $((10 * SLOW)) num <&5 || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$num"
  start_wm
}

# openbox with its stock settings (not the user's), ready once it has claimed the screen.
start_wm() {
  mkdir -p "$WORK/wm"
  XDG_CONFIG_HOME="$WORK/wm" openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq $((50 * SLOW))); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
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
  for _ in $(seq 100); do
    WIN=$(xdotool search --onlyvisible --name 'Kulörkoll' 2>/dev/null | head -n 1 || true)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  [ -n "${WIN:-}" ] || { echo "no window"; cat "$WORK/app.log"; return 1; }
  sleep 0.5
}

shot() { import -window root "$1"; }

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
