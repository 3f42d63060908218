# The sway side of the Wayland harness (waylandlib.sh): a headless sway, keys
# through wtype, the pointer through kk-pointer (a virtual pointer of our own),
# screenshots with grim, the window list from swaymsg.

# comp_start SCALE: sway on one headless output of 1600 x 1200 pixels at
# SCALE, without XWayland and without window borders, its pointer hidden when
# still (so that no screenshot shows it), with one keyboard for the whole run
# (a seat without one never activates a window, and each wtype call adds and
# removes one) and the test pointer. Sets LAYOUT_W and LAYOUT_H, the output's
# size in layout (logical) pixels.
comp_start() {
  cat >"$WORK/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution 1600x1200 scale $1
default_border none
default_floating_border none
focus_follows_mouse no
seat * hide_cursor 100
CONF
  spawn env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
    sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1
  SWAY_PID=$!
  local sock=""
  for _ in $(seq $((100 * SLOW))); do
    sock=$(ls "$WORK"/xdg/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
    COMP_ENV=(SWAYSOCK="$sock")
    [ -n "$sock" ] && [ -S "$WORK/xdg/wayland-1" ] && as_user swaymsg -t get_outputs >/dev/null 2>&1 && break
    sock=""
    kill -0 "$SWAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$sock" ] || { cat "$WORK/sway.log" >&2; fail "sway did not start"; }
  read -r LAYOUT_W LAYOUT_H < <(as_user swaymsg -t get_outputs -r |
    "$PYTHON" -c 'import json,sys; r = json.load(sys.stdin)[0]["rect"]; print(r["width"], r["height"])')
  spawn wtype -s 3600000 >/dev/null 2>&1
  KBD_PID=$!
  # Pointer positions go in sixteenths of a pixel, a quarter pixel past the
  # point, so that no rounding on the way can land on the next pixel.
  user_command "$WORK/bin/kk-pointer" $((16 * LAYOUT_W)) $((16 * LAYOUT_H))
  coproc PTR { exec "${USER_COMMAND[@]}"; }
  ptr_reply
}

# comp_stop: ends what comp_start started, the compositor last.
comp_stop() {
  local pid
  for pid in ${PTR_PID:-} ${KBD_PID:-}; do kill "$pid" 2>/dev/null || true; done
  if [ -n "${SWAY_PID:-}" ]; then
    kill "$SWAY_PID" 2>/dev/null || true
    wait "$SWAY_PID" 2>/dev/null || true
  fi
}

ptr_reply() {
  local reply=""
  read -r -t $((10 * SLOW)) reply <&"${PTR[0]}" || true
  [ "$reply" = ok ] || fail "the test pointer did not answer"
}
# ptr move X Y [PAST] | ptr press BUTTON | ptr release BUTTON, in layout
# pixels. A move goes PAST sixteenths of a pixel past the point (default 4, a
# quarter).
ptr() {
  if [ "$1" = move ]; then
    echo "move $((16 * $2 + ${4:-4})) $((16 * $3 + ${4:-4}))" >&"${PTR[1]}"
  else
    echo "$1 $2" >&"${PTR[1]}"
  fi
  ptr_reply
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

# grab PNG: a screenshot of the whole output, in its own (physical) pixels,
# taken by the helper (journeysteps.sh), which keeps its pixels for the checks.
grab() { a11y shoot "$1" grim -t ppm -; }

# window_rect TITLE-REGEX: "X Y W H" of the first visible window whose title
# matches, its inside (the program's surface), in layout pixels.
window_rect() {
  as_user swaymsg -t get_tree -r | "$PYTHON" -c '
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

# title_bars_on: the compositor draws its title bars and borders round floating
# windows (dialogs), as sway's stock settings do.
title_bars_on() { as_user swaymsg 'default_floating_border normal' >/dev/null; }

# frame_rect TITLE: "X Y W H TX TY TW TH", the window with its borders and its
# title bar, in layout pixels: sway gives the window with its borders but
# without its title bar (rect), and the title bar (deco_rect) relative to its
# workspace, which covers the output.
frame_rect() {
  as_user swaymsg -t get_tree -r | "$PYTHON" -c '
import json, sys
def walk(n):
    if n.get("pid") and n.get("name") == sys.argv[1]:
        r, d = n["rect"], n["deco_rect"]
        print(r["x"], r["y"], r["width"], r["height"], d["x"], d["y"], d["width"], d["height"])
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))
sys.exit(1)' "$1"
}

# close_window TITLE-REGEX: closes a window as the compositor's close does.
close_window() { as_user swaymsg "[title=\"$1\"] kill" >/dev/null; }
