# Helpers for the end-to-end tests on Wayland: the real program under its own
# headless sway, with a virtual keyboard (wtype), a virtual pointer (kk-pointer)
# and screenshots (grim); its fields read over AT-SPI as a screen reader does.
# Sourced by each *_wl_e2e.sh. KULORKOLL names the program, KK_POINTER the test
# pointer, KK_E2E_SLOW (optional) a factor for every wait.
#
# sway does not run as root, so as root (as in CI) the compositor, the program
# and every client run as the unprivileged user kkwayland, made here when it is
# missing. What they need is copied into a scratch folder that user owns.
set -euo pipefail

: "${KULORKOLL:?path of the kulorkoll program}"
: "${KK_POINTER:?path of the kk-pointer test pointer}"
WL_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_DIR=$(dirname "$WL_DIR")
source "$E2E_DIR/journeysteps.sh"
SLOW=${KK_E2E_SLOW:-1}
export KK_E2E_TIMEOUT=$((10 * SLOW))
WL_USER=kkwayland
WORK=$(mktemp -d)
JOURNEY_START=$(date +%s.%N)
SWAY_PID="" KBD_PID="" APP_PID="" BUS_PID="" A11Y_PID="" PTR_PID=""

AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
  id -u "$WL_USER" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$WL_USER" 2>/dev/null ||
    id -u "$WL_USER" >/dev/null
  AS_USER=(runuser -u "$WL_USER" --)
fi
mkdir -p "$WORK/xdg" "$WORK/home" "$WORK/run" "$WORK/bin"
cp "$KULORKOLL" "$WORK/bin/kulorkoll"
cp "$KK_POINTER" "$WORK/bin/kk-pointer"
cp "$E2E_DIR/atspi_tool.py" "$WORK/bin/"
chmod 700 "$WORK/xdg"
[ ${#AS_USER[@]} -eq 0 ] || chown -R "$WL_USER:" "$WORK"
chmod 755 "$WORK"

# as_user CMD...: runs CMD as the compositor's user, in the session's
# environment only (nothing of the caller's, such as QT_QPA_PLATFORM).
# spawn CMD...: the same in the background, its process id in $!.
user_command() {
  USER_COMMAND=("${AS_USER[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$WORK/home"
    XDG_RUNTIME_DIR="$WORK/xdg" WAYLAND_DISPLAY=wayland-1 LC_ALL=C.UTF-8 KK_E2E_TIMEOUT="$KK_E2E_TIMEOUT")
  [ -z "${SWAYSOCK:-}" ] || USER_COMMAND+=(SWAYSOCK="$SWAYSOCK")
  [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || USER_COMMAND+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
  USER_COMMAND+=("$@")
}
as_user() { user_command "$@"; "${USER_COMMAND[@]}"; }
spawn() { user_command "$@"; "${USER_COMMAND[@]}" & }

fail() { echo "FAIL: $*" >&2; exit 1; }

wl_cleanup() {
  local pid
  for pid in $APP_PID $PTR_PID $KBD_PID; do kill "$pid" 2>/dev/null || true; done
  [ -n "$A11Y_PID" ] && kill -- "-$A11Y_PID" 2>/dev/null || true
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
  if [ -n "$SWAY_PID" ]; then
    kill "$SWAY_PID" 2>/dev/null || true
    wait "$SWAY_PID" 2>/dev/null || true
  fi
  if [ -n "${KEEP_SHOTS:-}" ]; then mkdir -p "$KEEP_SHOTS" && cp "$WORK"/*.png "$KEEP_SHOTS"/ 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap wl_cleanup EXIT
trap "exit 143" TERM INT HUP   # a stopped test still stops its compositor

# start_sway [SCALE]: sway on one headless output of 1600 x 1200 pixels at
# SCALE (default 1), without XWayland and without window borders, its pointer
# hidden when still (so that no screenshot shows it), with one
# keyboard for the whole run (a seat without one never activates a window, and
# each wtype call adds and removes one), the test pointer and the AT-SPI bus.
start_sway() {
  cat >"$WORK/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 resolution 1600x1200 scale ${1:-1}
default_border none
default_floating_border none
focus_follows_mouse no
seat * hide_cursor 100
EOF
  spawn env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
    sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1
  SWAY_PID=$!
  local sock=""
  for _ in $(seq $((100 * SLOW))); do
    sock=$(ls "$WORK"/xdg/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
    [ -n "$sock" ] && [ -S "$WORK/xdg/wayland-1" ] && SWAYSOCK=$sock as_user swaymsg -t get_outputs >/dev/null 2>&1 && break
    sock=""
    kill -0 "$SWAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$sock" ] || { cat "$WORK/sway.log" >&2; fail "sway did not start"; }
  export SWAYSOCK=$sock WAYLAND_DISPLAY=wayland-1
  read -r LAYOUT_W LAYOUT_H < <(as_user swaymsg -t get_outputs -r |
    python3 -c 'import json,sys; r = json.load(sys.stdin)[0]["rect"]; print(r["width"], r["height"])')
  spawn wtype -s 3600000 >/dev/null 2>&1
  KBD_PID=$!
  # Pointer positions go in sixteenths of a pixel, a quarter pixel past the
  # point, so that no rounding on the way can land on the next pixel.
  user_command "$WORK/bin/kk-pointer" $((16 * LAYOUT_W)) $((16 * LAYOUT_H))
  coproc PTR { exec "${USER_COMMAND[@]}"; }
  ptr_reply
  start_a11y
}

ptr_reply() {
  local reply=""
  read -r -t $((10 * SLOW)) reply <&"${PTR[0]}" || true
  [ "$reply" = ok ] || fail "the test pointer did not answer"
}
# ptr move X Y | ptr press BUTTON | ptr release BUTTON, in layout pixels.
ptr() {
  if [ "$1" = move ]; then
    echo "move $((16 * $2 + 4)) $((16 * $3 + 4))" >&"${PTR[1]}"
  else
    echo "$1 $2" >&"${PTR[1]}"
  fi
  ptr_reply
}

start_a11y() {
  DBUS_SESSION_BUS_ADDRESS=$(as_user dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$WORK/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS
  BUS_PID=$(cat "$WORK/bus.pid")
  user_command /usr/libexec/at-spi-bus-launcher --launch-immediately
  setsid "${USER_COMMAND[@]}" >/dev/null 2>&1 &
  A11Y_PID=$!
  for _ in $(seq $((50 * SLOW))); do
    as_user python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi; Atspi.get_desktop(0).get_child_count()' \
      >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the accessibility bus did not start"
}

a11y() { as_user python3 "$WORK/bin/atspi_tool.py" "$@"; }

# sway_rect TITLE-REGEX: "X Y W H" of the first window whose title matches.
sway_rect() {
  as_user swaymsg -t get_tree -r | python3 -c '
import json, re, sys
want = re.compile(sys.argv[1])
def walk(n):
    if n.get("pid") and n.get("name") and want.search(n["name"]) and n.get("visible", True):
        r = n["rect"]; print(r["x"], r["y"], r["width"], r["height"]); sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))
sys.exit(1)' "$1"
}

# wait_window TITLE: waits for a window titled exactly TITLE; prints "X Y W H".
wait_window() {
  local r="" end=$((SECONDS + 10 * SLOW))
  while [ "$SECONDS" -le "$end" ]; do
    r=$(sway_rect "^$1\$" 2>/dev/null) && break
    sleep 0.1
  done
  [ -n "$r" ] || fail "no window titled $1"
  echo "$r"
}
wait_gone() {
  local end=$((SECONDS + 10 * SLOW))
  while [ "$SECONDS" -le "$end" ]; do
    sway_rect "^$1\$" >/dev/null 2>&1 || return 0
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
    sway_rect '^Kulörkoll ' >/dev/null 2>&1 && break
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  sway_rect '^Kulörkoll ' >/dev/null 2>&1 || { cat "$WORK/app.log"; fail "no window"; }
  a11y showing Start
}

# find_origin: where client point (0, 0) of the main window lies in the layout
# (OX, OY), and where the program itself believes it lies (QX, QY).
find_origin() {
  local wx wy cx cy
  read -r wx wy _ < <(sway_rect '^Kulörkoll ')
  read -r cx cy < <(a11y worigin)
  read -r QX QY < <(a11y origin)
  OX=$((wx + cx)) OY=$((wy + cy))
  echo "client origin in the layout: $OX,$OY"
}
# click_client X Y [BUTTON]: a click at a client point of the main window.
click_client() { ptr move $((OX + $1)) $((OY + $2)); ptr press "${3:-left}"; ptr release "${3:-left}"; }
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
menu() { click_named "$1"; [ $# -gt 1 ] && click_named "$1>$2"; return 0; }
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

# keys KEY...: each key pressed and released (xkb names: Return, Escape, 9, u).
keys() {
  local args=() k
  for k in "$@"; do
    case $k in
      ctrl+*) args+=(-M ctrl -k "${k#ctrl+}" -m ctrl -s 40) ;;
      *) args+=(-k "$k" -s 40) ;;
    esac
  done
  as_user wtype "${args[@]}"
}
typetext() { as_user wtype -d 40 -- "$1"; }

# snap NAME: a screenshot of the whole layout in $WORK/NAME.png, once drawn.
snap() { pause 0.3; as_user grim "$WORK/$1.png"; }
pixels() { local png=$1; shift; a11y pixels "$WORK/$png.png" "$OX,$OY" "$@" || fail "pixels in $png"; }
share() { a11y share "$WORK/$1.png" "$OX,$OY" "$2" "$3" || fail "colours in $1"; }
expect() { a11y expect "$@" || fail "field texts"; }

# Closes the main window as the compositor's close does (journey_done).
close_main_window() { as_user swaymsg '[title="^Kulörkoll "] kill' >/dev/null; }
