# The mutter side of the Wayland harness (waylandlib.sh): a headless mutter
# with the harness's own plugin (kk-mutter-plugin.c, KK_MUTTER_PLUGIN names it)
# in place of mutter's default one. The plugin gives the keys and the pointer
# through mutter's virtual input devices, the screenshots, the window list and
# the close; kk_mutter_ctl.py talks to it and sets the output's scale over
# mutter's display settings (org.gnome.Mutter.DisplayConfig).
#
# mutter draws no frames round Wayland windows: Qt draws its own title bar and
# borders inside the window's surface.

: "${KK_MUTTER_PLUGIN:?path of the harness plugin for mutter, libkk-mutter-plugin.so}"

ctl() { as_user python3 "$WORK/bin/kk_mutter_ctl.py" "$@"; }

# comp_start SCALE: mutter on one virtual monitor of 1600 x 1200 pixels at
# SCALE (the scale mutter supports nearest to it, for which the layout is whole
# pixels), without XWayland, with settings of its own in memory (none of the
# user's). Sets LAYOUT_W and LAYOUT_H, the output's size in layout pixels.
comp_start() {
  cp "$KK_MUTTER_PLUGIN" "$WORK/bin/libkk-mutter-plugin.so"
  cp "$WL_DIR/kk_mutter_ctl.py" "$WORK/bin/"
  [ ${#AS_USER[@]} -eq 0 ] || chown "$WL_USER:" "$WORK/bin/libkk-mutter-plugin.so" "$WORK/bin/kk_mutter_ctl.py"
  spawn env GSETTINGS_BACKEND=memory mutter --headless --wayland --no-x11 --virtual-monitor 1600x1200 \
    --wayland-display=wayland-1 --mutter-plugin="$WORK/bin/libkk-mutter-plugin.so" >"$WORK/mutter.log" 2>&1
  MUTTER_PID=$!
  ctl wait || { cat "$WORK/mutter.log" >&2; fail "mutter did not start"; }
  [ -S "$WORK/xdg/wayland-1" ] || { cat "$WORK/mutter.log" >&2; fail "mutter has no wayland-1"; }
  if [ "$1" != 1 ]; then
    ctl scale "$1" || fail "mutter did not scale its output by $1"
  fi
  read -r LAYOUT_W LAYOUT_H < <(ctl layout)
  user_command python3 "$WORK/bin/kk_mutter_ctl.py" relay
  coproc PTR { exec "${USER_COMMAND[@]}"; }
  # mutter takes the first events of a new input device only once the
  # device has settled in: a Shift key, pressed and released until mutter has
  # taken it, before the journey's own events.
  local end=$((SECONDS + 10 * SLOW))
  until send keydown Shift_L 2>/dev/null; do
    [ "$SECONDS" -le "$end" ] || fail "mutter took no key"
  done
  send keyup Shift_L
}

# comp_stop: ends what comp_start started, mutter last; mutter (or the runuser
# before it) gets five seconds to end, and is then killed.
comp_stop() {
  [ -z "${PTR_PID:-}" ] || kill "$PTR_PID" 2>/dev/null || true
  [ -n "${MUTTER_PID:-}" ] || return 0
  local pid children
  children=$(pgrep -P "$MUTTER_PID" || true)
  kill "$MUTTER_PID" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$MUTTER_PID" 2>/dev/null || break
    sleep 0.1
  done
  for pid in $children $MUTTER_PID; do kill -9 "$pid" 2>/dev/null || true; done
  wait "$MUTTER_PID" 2>/dev/null || true
}

# send COMMAND ARG...: one command to the plugin through the relay, answered
# once mutter has handled it.
send() {
  local reply=""
  echo "$*" >&"${PTR[1]}"
  read -r -t $((10 * SLOW)) reply <&"${PTR[0]}" || true
  [ "$reply" = ok ] || { echo "mutter: $* answered ${reply:-nothing}" >&2; return 1; }
}

# ptr move X Y [PAST] | ptr press BUTTON | ptr release BUTTON, in layout
# pixels. A point goes PAST sixteenths of a pixel past the one meant (default
# 4, a quarter, so that no rounding on the way lands on the next pixel).
ptr() {
  if [ "$1" = move ]; then
    send move "$(past "$2" "${4:-4}")" "$(past "$3" "${4:-4}")" || fail "the pointer did not move"
  else
    send "$1" "$2" || fail "no $1 of the $2 button"
  fi
}

# keys KEY...: each key pressed and released (xkb names: Return, Escape, 9, u).
keys() {
  local k
  for k in "$@"; do
    case $k in
      ctrl+*) send keydown Control_L && send keydown "${k#ctrl+}" && send keyup "${k#ctrl+}" &&
                send keyup Control_L ;;
      *) send keydown "$k" && send keyup "$k" ;;
    esac || fail "mutter did not take the key $k"
  done
}
# typetext TEXT: each character as its key (keysym: Latin-1 as it is, the rest
# as Unicode keysyms).
typetext() {
  local i c code
  for ((i = 0; i < ${#1}; i++)); do
    c=${1:i:1}
    printf -v code '%d' "'$c"
    [ "$code" -lt 256 ] || code=$((code + 0x1000000))
    send keydown "$code" && send keyup "$code" || fail "mutter did not take the character $c"
  done
}

# grab PNG: a screenshot of the whole output, in its own (physical) pixels.
grab() { send grab "$1" || fail "no screenshot"; }

# Qt's own title bar and borders (its "bradient" decoration) lie inside the
# window's surface: 30 layout pixels above the window's content, 3 on each
# other side. mutter knows only the surface; the program's client point (0, 0)
# lies where its accessibility tree says within the content.
DECO_TOP=30 DECO_SIDE=3

# window_rect TITLE-REGEX: "X Y W H" of the topmost window shown whose title
# matches: its content, without Qt's title bar and borders, in layout pixels.
window_rect() {
  ctl windows | "$PYTHON" -c '
import re, sys
want, top, side = re.compile(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
for line in sys.stdin:
    title, surface, frame = line.rstrip("\n").split("\t")
    if want.search(title):
        x, y, w, h = map(int, surface.split())
        print(x + side, y + top, w - 2 * side, h - top - side); sys.exit(0)
sys.exit(1)' "$1" "$DECO_TOP" "$DECO_SIDE"
}

# title_bars_on: nothing to do: under mutter the program always draws its own.
title_bars_on() { :; }

# frame_rect TITLE: "X Y W H TX TY TW TH", the window with its borders and its
# title bar (its surface), and the title bar (the top of it), in layout pixels.
frame_rect() {
  ctl windows | "$PYTHON" -c '
import sys
for line in sys.stdin:
    title, surface, frame = line.rstrip("\n").split("\t")
    if title == sys.argv[1]:
        x, y, w, h = map(int, surface.split())
        print(x, y, w, h, x, y, w, int(sys.argv[2])); sys.exit(0)
sys.exit(1)' "$1" "$DECO_TOP"
}

# close_window TITLE-REGEX: closes a window as mutter's own close button does
# (it asks the client to close the window, xdg_toplevel.close).
close_window() { ctl close "$1" >/dev/null; }
