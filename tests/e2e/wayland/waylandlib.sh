# Helpers for the end-to-end tests on Wayland: the real program under its own
# headless compositor, with a keyboard, a pointer and screenshots of the
# compositor's own; its fields read over AT-SPI as a screen reader does.
# Sourced by each *_wl_e2e.sh. KULORKOLL names the program, KK_POINTER the test
# pointer, KK_WL_COMPOSITOR the compositor (sway unless given; its side of the
# harness is compositor_<name>.sh), KK_E2E_SLOW (optional) a factor for every wait.
#
# The compositors do not run as root, so as root (as in CI) the compositor, the
# program and every client run as the unprivileged user kkwayland, made here
# when it is missing. What they need is copied into a scratch folder that user owns.
set -euo pipefail

: "${KULORKOLL:?path of the kulorkoll program}"
: "${KK_POINTER:?path of the kk-pointer test pointer}"
WL_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_DIR=$(dirname "$WL_DIR")
source "$E2E_DIR/journeysteps.sh"
SLOW=${KK_E2E_SLOW:-1}
# The system's Python for the harness's own small scripts, whatever python3
# comes first on the caller's PATH (a version manager's shim there starts a
# dozen shells for each call).
PYTHON=/usr/bin/python3
export KK_E2E_TIMEOUT=$((10 * SLOW))
WL_USER=kkwayland
WORK=$(mktemp -d)
JOURNEY_START=$(date +%s.%N)
KK_WL_COMPOSITOR=${KK_WL_COMPOSITOR:-sway}
APP_PID="" BUS_PID="" A11Y_PID=""
COMP_ENV=()   # what the compositor's own clients need in their environment
source "$WL_DIR/compositor_$KK_WL_COMPOSITOR.sh"

AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
  # Two tests may start at once: the one that loses the race for the user
  # database tries again, and finds the user the other made.
  for _ in 1 2 3 4 5; do
    id -u "$WL_USER" >/dev/null 2>&1 && break
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$WL_USER" 2>/dev/null ||
      sleep 0.5
  done
  id -u "$WL_USER" >/dev/null
  AS_USER=(runuser -u "$WL_USER" --)
fi
mkdir -p "$WORK/xdg" "$WORK/home" "$WORK/run" "$WORK/bin"
cp "$KULORKOLL" "$WORK/bin/kulorkoll"
cp "$KK_POINTER" "$WORK/bin/kk-pointer"
cp "$E2E_DIR/atspi_tool.py" "$E2E_DIR/screenshots.py" "$WORK/bin/"
chmod 700 "$WORK/xdg"
[ ${#AS_USER[@]} -eq 0 ] || chown -R "$WL_USER:" "$WORK"
chmod 755 "$WORK"

# as_user CMD...: runs CMD as the compositor's user, in the session's
# environment only (nothing of the caller's, such as QT_QPA_PLATFORM).
# spawn CMD...: the same in the background, its process id in $!.
user_command() {
  USER_COMMAND=("${AS_USER[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$WORK/home"
    XDG_RUNTIME_DIR="$WORK/xdg" WAYLAND_DISPLAY=wayland-1 LC_ALL=C.UTF-8 KK_E2E_TIMEOUT="$KK_E2E_TIMEOUT")
  USER_COMMAND+=("${COMP_ENV[@]}")
  [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || USER_COMMAND+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
  USER_COMMAND+=("$@")
}
as_user() { user_command "$@"; "${USER_COMMAND[@]}"; }
spawn() { user_command "$@"; "${USER_COMMAND[@]}" & }

fail() { echo "FAIL: $*" >&2; exit 1; }

# Ends only the processes this run started, by their ids: the program, the
# helper, the compositor with its helpers, the accessibility bus and the session bus.
wl_cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  helper_stop
  comp_stop
  [ -n "$A11Y_PID" ] && kill -- "-$A11Y_PID" 2>/dev/null || true
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
  if [ -n "${KEEP_SHOTS:-}" ]; then mkdir -p "$KEEP_SHOTS" && cp "$WORK"/*.png "$KEEP_SHOTS"/ 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap wl_cleanup EXIT
trap "exit 143" TERM INT HUP   # a stopped test still stops its compositor

# start_compositor [SCALE]: a session bus of the run's own, the compositor on
# one output of 1600 x 1200 pixels at SCALE (default 1) with its keyboard and
# pointer, and the AT-SPI bus. The program runs on wayland-1.
start_compositor() {
  DBUS_SESSION_BUS_ADDRESS=$(as_user dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$WORK/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS
  BUS_PID=$(cat "$WORK/bus.pid")
  comp_start "${1:-1}"
  export WAYLAND_DISPLAY=wayland-1
  start_a11y
}

# start_a11y: the accessibility bus, and the helper that answers the journey's
# questions (journeysteps.sh), as the compositor's user.
start_a11y() {
  user_command /usr/libexec/at-spi-bus-launcher --launch-immediately
  setsid "${USER_COMMAND[@]}" >/dev/null 2>&1 &
  A11Y_PID=$!
  local up=""
  for _ in $(seq $((50 * SLOW))); do
    as_user dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && up=1 && break
    sleep 0.1
  done
  [ -n "$up" ] || fail "the accessibility bus did not start"
  helper_fifos
  [ ${#AS_USER[@]} -eq 0 ] || chown "$WL_USER:" "$WORK/helper.in" "$WORK/helper.out"
  user_command python3 "$WORK/bin/atspi_tool.py"
  helper_start "${USER_COMMAND[@]}"
}

# a11y_alone COMMAND ARG...: the tool in a process of its own (a11y).
a11y_alone() { as_user python3 "$WORK/bin/atspi_tool.py" "$@"; }

# wait_window TITLE: waits for a window titled exactly TITLE; prints "X Y W H".
wait_window() {
  local r="" end=$((SECONDS + 10 * SLOW))
  while [ "$SECONDS" -le "$end" ]; do
    r=$(window_rect "^$1\$" 2>/dev/null) && break
    sleep 0.1
  done
  [ -n "$r" ] || fail "no window titled $1"
  echo "$r"
}
# wait_frame TITLE: frame_rect of the window titled TITLE once the compositor
# has drawn its title bar (a compositor decorates a window a moment after it
# maps it); after the wait, as it then is.
wait_frame() {
  local r="" end=$((SECONDS + 10 * SLOW))
  while [ "$SECONDS" -le "$end" ]; do
    r=$(frame_rect "$1" 2>/dev/null) && [ "$(echo "$r" | awk '{ print $8 }')" -gt 0 ] && break
    sleep 0.1
  done
  echo "$r"
}
wait_gone() {
  local end=$((SECONDS + 10 * SLOW))
  while [ "$SECONDS" -le "$end" ]; do
    window_rect "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window $1 did not close"
}

# launch DIR [ARGS...]: the program in DIR, natively on Wayland (no fall-back
# to X11 can hide a failure); waits for its window and accessibility tree.
launch() {
  local dir=$1; shift
  [ ${#AS_USER[@]} -eq 0 ] || chown -R "$WL_USER:" "$dir"
  user_command QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$WORK/bin/kulorkoll" "$@"
  (cd "$dir" && exec "${USER_COMMAND[@]}") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  for _ in $(seq $((100 * SLOW))); do
    window_rect '^Kulörkoll ' >/dev/null 2>&1 && break
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  window_rect '^Kulörkoll ' >/dev/null 2>&1 || { cat "$WORK/app.log"; fail "no window"; }
  a11y showing Start
}

# find_origin: where client point (0, 0) of the main window lies in the layout
# (OX, OY), and where the program itself believes it lies (QX, QY).
find_origin() {
  local wx wy cx cy
  read -r wx wy _ < <(window_rect '^Kulörkoll ')
  read -r cx cy < <(a11y worigin)
  read -r QX QY < <(a11y origin)
  OX=$((wx + cx)) OY=$((wy + cy))
  echo "client origin in the layout: $OX,$OY"
}
# past V SIXTEENTHS: V and that many sixteenths, as a decimal number.
past() { awk -v v="$1" -v q="$2" 'BEGIN { printf "%.4f", v + q / 16 }'; }
# click_client X Y [BUTTON]: a click at a client point of the main window.
click_client() { ptr move $((OX + $1)) $((OY + $2)); ptr press "${3:-left}"; ptr release "${3:-left}"; }
# click_between X Y SIXTEENTHS: a left click that many sixteenths of a pixel
# right of and below the client point X, Y.
click_between() { ptr move $((OX + $1)) $((OY + $2)) "$3"; ptr press left; ptr release left; }
# click_named [ANCESTOR>]NAME: a click in the middle of a showing control of the
# main window or of one of its menus.
click_named() {
  local x y
  read -r x y < <(a11y center "$1")
  ptr move $((x - QX + OX)) $((y - QY + OY)); ptr press left; ptr release left
}
# click_in TITLE NAME: a click in the middle of a control of the window TITLE.
click_in() {
  local wx wy x y
  read -r wx wy _ < <(wait_window "$1")
  read -r x y < <(a11y wcenter "$2")
  ptr move $((wx + x)) $((wy + y)); ptr press left; ptr release left
}
# menu TOP [ITEM]: a click on a menu of the main window, then on one of its
# items once the menu is on the screen: the program shows the menu, and tells
# a screen reader so, before the compositor has put it up, and a click before
# that would land on the window beneath and close the menu. Waiting ends when
# the screen round the item has changed (or after five seconds, stretched).
menu() {
  [ $# -gt 1 ] || { click_named "$1"; return 0; }
  grab "$WORK/menu_before.png"
  click_named "$1"
  local x y
  read -r x y < <(a11y center "$1>$2")
  x=$((x - QX + OX)) y=$((y - QY + OY))
  for _ in $(seq $((25 * SLOW))); do
    grab "$WORK/menu_open.png"
    a11y differs "$WORK/menu_before.png" "$WORK/menu_open.png" "$((x - 30)),$((y - 6)),60,12" "$LAYOUT_W" >/dev/null 2>&1 && break
    sleep 0.1
  done
  click_named "$1>$2"
}
# click_here: a left click where the pointer stands, with no move before it.
click_here() { ptr press left; ptr release left; }
# double_click_client X Y: a fast left double click at a client point.
double_click_client() { ptr move $((OX + $1)) $((OY + $2)); click_here; click_here; }
# client_center NAME: the middle of a showing control, in client coordinates.
client_center() {
  local x y
  read -r x y < <(a11y center "$1")
  echo $((x - QX)) $((y - QY))
}

# snap NAME: a screenshot of the whole layout in $WORK/NAME.png. It waits for
# nothing: every check of it takes it again until it shows what it checks (shown_in).
snap() { grab "$WORK/$1.png"; }
# pixels NAME X,Y=R,G,B ... and share NAME X,Y,W,H=R,G,B FRACTION (at least
# that share of the rectangle has that colour): the screenshot NAME shows that (shown_in, journeysteps.sh).
pixels() { local png=$1; shift; shown_in "$png" a11y pixels "$WORK/$png.png" "$OX,$OY" "$@" || fail "pixels in $png"; }
share() { shown_in "$1" a11y share "$WORK/$1.png" "$OX,$OY" "$2" "$3" || fail "colours in $1"; }
# hides NAME X,Y,W,H=R,G,B MAX: less than MAX of that rectangle has that
# colour in the screenshot NAME, once the program has drawn what covers it.
hides() { shown_in "$1" a11y hides "$WORK/$1.png" "$OX,$OY" "$2" "$3"; }
expect() { a11y expect "$@" || fail "field texts"; }

# Closes the main window as the compositor's close does (journey_done).
close_main_window() { close_window '^Kulörkoll '; }
