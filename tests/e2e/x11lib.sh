# The one harness of the end-to-end tests on X11: a private X server with a
# window manager, a private D-Bus session with the AT-SPI registry, the real
# program, screenshots, and the checks, which read the program's fields the
# way a screen reader does. Sourced by each *_e2e.sh; the steps the X11 and
# Wayland journeys take alike are in journeysteps.sh. KULORKOLL names the
# program; KK_WRAP (optional) a command that runs it, such as valgrind;
# KK_E2E_SLOW (optional, a whole number) a factor for every wait.
set -euo pipefail

: "${KULORKOLL:?path of the kulorkoll program}"
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d)
SLOW=${KK_E2E_SLOW:-1}
# A scratch home: the program, its dialogs and every helper keep their settings
# here (the file dialog its history and last folder), never in the user's.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache" \
  XDG_DATA_HOME="$WORK/home/.local/share" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export KK_E2E_TIMEOUT=$((10 * SLOW))
export LC_ALL=C.UTF-8               # the decimal separator is "."
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM QT_ACCESSIBILITY
source "$E2E_DIR/journeysteps.sh"
ATSPI=(/usr/bin/python3 "$E2E_DIR/atspi_tool.py")
XVFB_PID="" WM_PID="" APP_PID="" BUS_PID="" A11Y_PID=""
JOURNEY_START=$(date +%s.%N)

# Ends only what this run started, by process id: the program, the helper, the
# accessibility bus, the session bus, openbox and the X server.
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  helper_stop
  [ -n "$A11Y_PID" ] && kill -- "-$A11Y_PID" 2>/dev/null || true
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
  stop_x
  if [ -n "${KEEP_SHOTS:-}" ]; then mkdir -p "$KEEP_SHOTS" && cp "$WORK"/*.png "$KEEP_SHOTS"/ 2>/dev/null || true; fi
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

# A private session bus and the accessibility bus with its registry, and the
# helper that answers the journey's questions about them (journeysteps.sh).
start_a11y() {
  BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$WORK/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS
  BUS_PID=$(cat "$WORK/bus.pid")
  setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  A11Y_PID=$!
  local up=""
  for _ in $(seq $((50 * SLOW))); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && up=1 && break
    sleep 0.1
  done
  [ -n "$up" ] || { echo "the accessibility bus did not start" >&2; return 1; }
  helper_fifos
  helper_start "${ATSPI[@]}"
}
# a11y_alone COMMAND ARG...: the tool in a process of its own (a11y).
a11y_alone() { "${ATSPI[@]}" "$@"; }

# launch DIR [ARGS...]: the program in DIR; waits for its window, for openbox
# to frame it (openbox names itself before it is ready: the window is driven
# once the manager has framed it) and for its accessibility tree.
launch() {
  local dir=$1; shift
  (cd "$dir" && exec ${KK_WRAP:-} "$KULORKOLL" "$@") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WIN=""
  for _ in $(seq $((100 * SLOW))); do
    WIN=$(xdotool search --onlyvisible --name '^Kulörkoll ' 2>/dev/null | head -n 1 || true)
    [ -n "$WIN" ] && break
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$WIN" ] || { cat "$WORK/app.log"; fail "no window"; }
  wait_framed "$WIN"
  a11y showing Start
}

# shot PNG: a screenshot of the whole screen, taken by the helper, which keeps
# its pixels for the checks that read it.
shot() { a11y grab "$1"; }
# grab PNG: the same, by the name the shared journey steps use on X11 and Wayland.
grab() { shot "$1"; }

# count_colour PNG R G B: how many pixels have exactly that colour.
count_colour() { a11y count "$1" "$2,$3,$4"; }

fail() { echo "FAIL: $*" >&2; exit 1; }

# Screen point of a client point, once ORIGIN is known (after Start the window does not move).
find_origin() { read -r OX OY < <(a11y origin); ORIGIN="$OX,$OY"; echo "client origin on screen: $ORIGIN"; }
click_client() { xdotool mousemove --sync $((OX + $1)) $((OY + $2)) click 1; }
click_named() {   # click_named [ANCESTOR>]NAME: clicks the middle of a showing control
  local x y
  read -r x y < <(a11y center "$1")
  xdotool mousemove --sync "$x" "$y" click 1
}
click_here() { xdotool click 1; }   # a left click with no move before it
double_click_client() { xdotool mousemove --sync $((OX + $1)) $((OY + $2)) click --repeat 2 --delay 80 1; }
client_center() { # client_center NAME: the middle of a showing control, in client coordinates
  local x y
  read -r x y < <(a11y center "$1")
  echo $((x - OX)) $((y - OY))
}
menu() {          # menu TOP [ITEM]: opens TOP on the menu bar and clicks ITEM in it
  click_named "$1"
  [ $# -gt 1 ] && click_named "$1>$2"
  return 0
}
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
typetext() { xdotool type --delay 40 "$1"; }
# fill [ANCESTOR>]NAME TEXT: clicks into an edit field and replaces its text.
fill() { click_named "$1"; keys ctrl+a; typetext "$2"; }

# snap NAME: a screenshot in $WORK/NAME.png. It waits for nothing: every check
# of it (pixels, share, hides, counted) takes it again until it shows what it
# checks (shown_in, journeysteps.sh).
snap() { shot "$WORK/$1.png"; }
# pixels NAME X,Y=R,G,B ... and share NAME X,Y,W,H=R,G,B FRACTION (at least
# that share of the rectangle has that colour): the screenshot NAME shows that (shown_in, journeysteps.sh).
pixels() { local png=$1; shift; shown_in "$png" a11y pixels "$WORK/$png.png" "$ORIGIN" "$@" || fail "pixels in $png"; }
share() { shown_in "$1" a11y share "$WORK/$1.png" "$ORIGIN" "$2" "$3" || fail "colours in $1"; }
# hides NAME X,Y,W,H=R,G,B MAX: less than MAX of that rectangle has that
# colour in the screenshot NAME, once the program has drawn what covers it.
hides() { shown_in "$1" a11y hides "$WORK/$1.png" "$ORIGIN" "$2" "$3"; }
expect() { a11y expect "$@" || fail "field texts"; }
# counted NAME R G B TEST N: the number of pixels of that colour in the
# screenshot NAME passes [ COUNT TEST N ] (TEST is -gt, -eq, ...) (shown_in).
counted() { local png=$1; shift; shown_in "$png" count_is "$WORK/$png.png" "$@"; }
count_is() {
  local n
  n=$(count_colour "$1" "$2" "$3" "$4")
  echo "$n pixels of ($2, $3, $4) in $1, wanted $5 $6"
  [ "$n" "$5" "$6" ]
}
# fields_now FILE: every text field of the main window with its text, one
# "NAME=TEXT" a line; no_field_took FILE: the fields read as they did in FILE.
# Both fail unless all 55 are there, the key-capture field among them.
fields_now() {
  a11y fields >"$1" || fail "the fields could not be read"
  [ "$(grep -c '=' "$1")" -eq 55 ] && grep -q '^Läsarens tangentfält=' "$1" ||
    { cat "$1"; fail "not every field was read ($(grep -c '=' "$1") of 55)"; }
}
no_field_took() {
  fields_now "$WORK/fields_after.txt"
  diff "$1" "$WORK/fields_after.txt" || fail "a field took the key"
}

# wait_window TITLE: the id of a new visible top-level window with exactly that title.
wait_window() {
  local id=""
  for _ in $(seq $((100 * SLOW))); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window titled $1"
  echo "$id"
}
# wait_framed ID: waits until openbox reports the frame of that window
# (_NET_FRAME_EXTENTS), which it does once it has placed and framed it; a
# window is driven only from then on.
wait_framed() {
  for _ in $(seq $((100 * SLOW))); do
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && return 0
    sleep 0.1
  done
  fail "openbox did not frame the window $1 ($(xdotool getwindowname "$1" 2>/dev/null || true))"
}
# wait_gone TITLE: waits until that window has closed and the window manager
# has given the keyboard focus to another window (the main window, or a box
# that opened in its place).
wait_gone() {
  local f
  for _ in $(seq $((100 * SLOW))); do
    if ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
      f=$(focused_window)
      [ -n "$f" ] && [ "$(xdotool getwindowname "$f" 2>/dev/null || echo "$1")" != "$1" ] && return 0
    fi
    sleep 0.1
  done
  fail "window $1 did not close, or no window got the focus after it (focus: $(focused_window))"
}

# Closes the main window as the window manager's close does (journey_done).
close_main_window() { a11y close "$WIN"; }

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
