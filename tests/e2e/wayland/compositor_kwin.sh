# The KWin side of the Wayland harness (waylandlib.sh): KWin 5.27 on a virtual
# output, keys and the pointer through kk-fakeinput (KWin's fake input
# protocol), screenshots, the window list and closing through kwin_tool.py
# (KWin's D-Bus interfaces and a script of ours run inside KWin).
: "${KK_FAKEINPUT:?path of the kk-fakeinput test input}"

# comp_start SCALE: KWin on one virtual output of 1600 x 1200 pixels at SCALE,
# with its stock window decorations (Breeze: a title bar and borders on every
# window), no animations (a screenshot shows a window where it ends up), no
# lock screen and no XWayland, and the test's keys and pointer. Sets LAYOUT_W
# and LAYOUT_H, the output's size in layout (logical) pixels.
#
# The installed kwin_wayland carries a file capability that an unprivileged
# user started from root may not take up ("Operation not permitted"); a plain
# copy of it, without the capability, runs.
comp_start() {
  cp /usr/bin/kwin_wayland "$KK_FAKEINPUT" "$WL_DIR/kwin_tool.py" "$WORK/bin/"
  mkdir -p "$WORK/home/.config"
  cat >"$WORK/home/.config/kdeglobals" <<CONF
[KDE]
AnimationDurationFactor=0
CONF
  [ ${#AS_USER[@]} -eq 0 ] || chown -R "$WL_USER:" "$WORK/home"
  # KWin takes the virtual output's size in whole layout pixels, and makes it
  # that times the scale in its own pixels: at scale 1.5 the nearest is
  # 1067 x 800, so 1601 x 1200 pixels (sway's layout there is 1067 x 800 too).
  local lw lh
  read -r lw lh < <("$PYTHON" -c 'import sys; s = float(sys.argv[1]); print(round(1600 / s), round(1200 / s))' "$1")
  spawn env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 LIBGL_ALWAYS_SOFTWARE=1 \
    "$WORK/bin/kwin_wayland" --virtual --width "$lw" --height "$lh" --scale "$1" \
    --no-lockscreen --no-kactivities --no-global-shortcuts --socket wayland-1 >"$WORK/kwin.log" 2>&1
  KWIN_PID=$!
  local size=""
  for _ in $(seq $((100 * SLOW))); do
    [ -S "$WORK/xdg/wayland-1" ] && size=$(kwin_tool output 2>/dev/null) && break
    kill -0 "$KWIN_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$size" ] || { cat "$WORK/kwin.log" >&2; fail "KWin did not start"; }
  read -r LAYOUT_W LAYOUT_H <<<"$size"
  user_command "$WORK/bin/kk-fakeinput"
  coproc INPUT { exec "${USER_COMMAND[@]}"; }
  input_reply
}

# comp_stop: ends what comp_start started, KWin last.
comp_stop() {
  [ -n "${INPUT_PID:-}" ] && kill "$INPUT_PID" 2>/dev/null || true
  if [ -n "${KWIN_PID:-}" ]; then
    kill "$KWIN_PID" 2>/dev/null || true
    wait "$KWIN_PID" 2>/dev/null || true
  fi
}

kwin_tool() { as_user python3 "$WORK/bin/kwin_tool.py" "$@"; }

input_reply() {
  local reply=""
  read -r -t $((10 * SLOW)) reply <&"${INPUT[0]}" || true
  [ "$reply" = ok ] || fail "the test input did not answer"
}
input() { echo "$*" >&"${INPUT[1]}"; input_reply; }

# KWin hands its clients the pointer's position in whole layout pixels,
# rounded, wherever the pointer lies (absolute moves to fractions and relative
# moves of a tenth to three quarters of a pixel alike): no client is told a
# point between whole pixels.
POINTER_WHOLE=1

# ptr move X Y [PAST] | ptr press BUTTON | ptr release BUTTON, in layout
# pixels. A move goes PAST sixteenths of a pixel past the point (default 4, a
# quarter, so that no rounding on the way can land on the next pixel).
ptr() {
  if [ "$1" = move ]; then input "move $(past "$2" "${4:-4}") $(past "$3" "${4:-4}")"; else input "$1 $2"; fi
}

# keys KEY...: each key pressed and released (xkb names: Return, Escape, 9, u).
keys() { input keys "$@"; }
typetext() { input type "$1"; }

# grab PNG: a screenshot of the whole output, in its own (physical) pixels.
grab() { kwin_tool grab "$1"; }

# window_rect TITLE-REGEX: "X Y W H" of the first window whose title matches,
# its inside (the program's surface), in layout pixels.
window_rect() {
  kwin_tool windows | "$PYTHON" -c '
import json, re, sys
want = re.compile(sys.argv[1])
for line in sys.stdin:
    w = json.loads(line)
    if want.search(w["caption"]):
        print(*(round(v) for v in w["inside"])); sys.exit(0)
sys.exit(1)' "$1"
}

# title_bars_on: KWin's stock settings already draw title bars and borders
# round every window (Breeze), dialogs and the Preview window included.
title_bars_on() { :; }

# frame_rect TITLE: "X Y W H TX TY TW TH", the window with its borders and its
# title bar, and the title bar alone, in layout pixels: KWin's decoration lies
# between the frame and the inside, the title bar being all of it above the
# inside.
frame_rect() {
  kwin_tool windows | "$PYTHON" -c '
import json, sys
for line in sys.stdin:
    w = json.loads(line)
    if w["caption"] == sys.argv[1]:
        x, y, fw, fh = (round(v) for v in w["frame"])
        iy = round(w["inside"][1])
        print(x, y, fw, fh, x, y, fw, iy - y); sys.exit(0)
sys.exit(1)' "$1"
}

# close_window TITLE-REGEX: closes a window as KWin's close button does.
close_window() { kwin_tool close "$1"; }
