# What the X11 journeys and the Wayland ones share: the helper that answers
# their questions, their pictures, their sample table, and the steps both take
# the same way. Sourced by x11lib.sh and wayland/waylandlib.sh, whose helpers
# (click_client, keys, expect, snap, pixels, a11y_alone) the steps call.

# The helper: atspi_tool.py serving one journey's questions (the tree over
# AT-SPI, the screenshots' pixels) from one process, over two FIFOs. The
# harness starts it once its accessibility bus is up (helper_start), then
# `a11y COMMAND ARG...` asks it, with the tool's own output and exit status.
HELPER_PID=""

# helper_fifos: the two FIFOs, opened read-write by this shell, so that
# neither end waits for the other to open, and the helper ends once the last
# shell of the journey holding the requests' end has gone.
helper_fifos() {
  mkfifo -m 600 "$WORK/helper.in" "$WORK/helper.out"
  exec {HELPER_IN}<>"$WORK/helper.in" {HELPER_OUT}<>"$WORK/helper.out"
}
# helper_start CMD...: runs CMD (the tool to run as "serve IN OUT", with IN
# and OUT added) and waits until it answers with the registry up.
helper_start() {
  HELPER_CMD=("$@")
  helper_spawn
  a11y ready || { cat "$WORK/helper.log" >&2; fail "the accessibility helper did not start"; }
}
# helper_spawn: the helper's process; its id also in a file, for the
# subshells that ask it questions and may start it anew.
helper_spawn() {
  "${HELPER_CMD[@]}" serve "$WORK/helper.in" "$WORK/helper.out" 2>>"$WORK/helper.log" &
  HELPER_PID=$!
  echo "$HELPER_PID" >"$WORK/helper.pid"
}
helper_alive() { kill -0 "$(cat "$WORK/helper.pid" 2>/dev/null)" 2>/dev/null; }
# helper_stop: ends the helper and waits for it, so that its processor time
# counts as the journey's.
helper_stop() {
  [ -n "$HELPER_PID" ] || return 0
  local pid
  pid=$(cat "$WORK/helper.pid" 2>/dev/null || echo "$HELPER_PID")
  kill "$pid" "$HELPER_PID" 2>/dev/null || true
  wait "$HELPER_PID" 2>/dev/null || true
  HELPER_PID=""
}

# a11y COMMAND ARG...: one question to the helper: what it prints, it prints
# (on stdout or stderr), and it ends with the tool's exit status. One question
# is asked at a time. An argument with a tab or a line break in it, which a
# request line cannot carry, goes to a process of its own.
a11y() {
  local arg id="$BASHPID.$RANDOM" line="" part buf="" status
  for arg; do
    case $arg in *$'\t'* | *$'\n'*) a11y_alone "$@"; return ;; esac
  done
  local request waited=0 anew=""
  request=$(IFS=$'\t'; printf '%s\t%s\t%s' "$id" "$KK_E2E_TIMEOUT" "$*")
  printf '%s\n' "$request" >&"$HELPER_IN"
  while :; do
    if IFS= read -r -t 1 part <&"$HELPER_OUT"; then
      line=$buf$part buf=""
    else
      status=$?
      buf=$buf$part
      [ "$status" -gt 128 ] || { echo "the accessibility helper's answers ended" >&2; return 1; }
      helper_alive || { cat "$WORK/helper.log" >&2; echo "the accessibility helper ended" >&2; return 1; }
      # A question is answered within its own wait; a helper that has not
      # answered long after that is stuck (seen once on a loaded machine): it
      # is ended and started anew, once, and asked again.
      waited=$((waited + 1))
      [ "$waited" -gt $((KK_E2E_TIMEOUT + 20)) ] || continue
      [ -z "$anew" ] || { echo "the accessibility helper did not answer $*" >&2; return 1; }
      echo "the accessibility helper did not answer $*; it is started anew" >&2
      local stuck
      stuck=$(cat "$WORK/helper.pid")
      pkill -KILL -P "$stuck" 2>/dev/null || true   # the helper itself, under runuser on Wayland
      kill -KILL "$stuck" 2>/dev/null || true
      helper_spawn
      printf '%s\n' "$request" >&"$HELPER_IN"
      anew=1 waited=0
      continue
    fi
    [ "${line%% *}" = "$id" ] || continue
    line=${line#* }
    case $line in
      "o "*) printf '%s\n' "${line:2}" ;;
      "e "*) printf '%s\n' "${line:2}" >&2 ;;
      "= "*) return "${line:2}" ;;
    esac
  done
}

# bmp FILE WIDTH HEIGHT "X0 X1 Y0 Y1 R G B" ...: a 24-bit bitmap, white, with
# the given rectangles (X1 and Y1 exclusive, top-down rows) filled.
bmp() { /usr/bin/python3 "$E2E_DIR/make_bmp.py" "$@"; }

# strip_picture FILE: three bands of 100 x 200: orange-brown (sum 350), dark
# blue (sum 120) and, 200 wide, near white (sum 720).
strip_picture() {
  bmp "$1" 400 200 "0 100 0 200 200 100 50" "100 200 0 200 20 40 60" "200 400 0 200 250 240 230"
}

# sample_table FILE: two series of ten rows (sugar x 10, blue, green, red),
# rising sugar levels, in lines that end with a carriage return and a line
# feed, as the reader wants.
sample_table() {
  sed 's/$/\r/' >"$1" <<'TABLE'
010 240 250 230
020 220 235 220
030 200 220 210
040 180 205 200
050 160 190 190
060 140 175 180
070 120 160 170
080 100 145 160
090 080 130 150
100 060 115 140
020 250 245 235
040 227 232 226
060 203 219 217
080 180 206 208
100 157 193 199
120 133 180 190
140 110 167 181
160 087 154 172
180 063 141 163
200 040 128 154
TABLE
}

# places_picture FILE: 256 x 256, each pixel telling its place: red = x,
# green = y, blue 7 (every sum under the threshold: the dots are white).
places_picture() {
  /usr/bin/python3 - "$1" <<'PY'
import struct, sys
w, h = 256, 256
rows = b"".join(bytes(c for x in range(w) for c in (7, y, x)) for y in reversed(range(h)))
header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + rows)
PY
}

# picture_corner NAME: "X Y", where the places picture's pixel (0, 0) begins
# in the screenshot NAME, in the screenshot's own pixels.
picture_corner() { a11y corner "$WORK/$1.png" 0,0,7; }

# read_in_quarter NAME X Y: at a display scale of 2, after a click in the
# lower right quarter of the places picture's pixel (X, Y): the fields read
# that pixel, and its dot covers its 2 x 2 screen pixels in the screenshot
# NAME; the pixel right and below it, where a position rounded to the nearest
# whole pixel lands, keeps its colour, as does the one left and above.
read_in_quarter() {
  local x=$2 y=$3 px py
  expect "Blå avläst=7" "Grön avläst=$y" "Röd avläst=$x" "Summa=$((x + y + 7))"
  snap "$1"
  shown_in "$1" picture_corner "$1" || fail "no picture in $1"
  read -r px py < <(picture_corner "$1")
  shown_in "$1" a11y pixels "$WORK/$1.png" "$px,$py" "$((2 * x)),$((2 * y))=255,255,255" \
    "$((2 * x + 1)),$((2 * y + 1))=255,255,255" "$((2 * x + 2)),$((2 * y + 2))=$((x + 1)),$((y + 1)),7" \
    "$((2 * x - 1)),$((2 * y - 1))=$((x - 1)),$((y - 1)),7" || fail "the dot in $1"
}

# walk_the_strip: on the strip picture after Start, a click on the dark blue
# band reads it and leaves a white dot (sum 120); five steps right stay in the
# blue band (white dots), the fifth reaches the light band at x 200 (black dots
# from there, sum 720), then one right and one down. The screenshot "walked"
# shows the dots.
walk_the_strip() {
  click_client 150 300
  expect "Blå avläst=60" "Grön avläst=40" "Röd avläst=20" "Summa=120" "100xblå/röd=300"
  a11y focused "Läsarens tangentfält" || fail "focus not back in the key-capture field after the click"
  keys 9 9 9 9 9 9 3
  expect "Blå avläst=230" "Grön avläst=240" "Röd avläst=250" "Summa=720" "100xblå/röd=92"
  snap walked
  pixels walked 150,300=255,255,255 160,300=255,255,255 190,300=255,255,255 155,300=20,40,60 \
    200,300=0,0,0 210,300=0,0,0 210,310=0,0,0 205,300=250,240,230 210,305=250,240,230
}

# journey_done: closing the main window (close_main_window, as the window
# manager or compositor closes it) ends the program at once, asking nothing,
# with status 0 and nothing printed; then the journey passes.
journey_done() {
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
  close_main_window
  local status=""
  for _ in $(seq $((100 * SLOW))); do
    kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID" && status=0 || status=$?; break; }
    sleep 0.1
  done
  [ -n "$status" ] || fail "the program did not end when its window was closed"
  APP_PID=""
  [ "$status" -eq 0 ] || { cat "$WORK/app.log"; fail "the program ended with status $status"; }
  # Qt's accessibility bridge warns when a screen reader (here the test's own
  # reads over AT-SPI) asks an empty file list for its cells; that is the
  # test's doing, not the program's, and no user sees it.
  if grep -qv '^QAccessibleTable::child: Invalid index at: ' "$WORK/app.log"; then
    cat "$WORK/app.log"
    fail "the program printed warnings"
  fi
  awk -v a="$JOURNEY_START" -v b="$(date +%s.%N)" 'BEGIN { printf "journey time: %.1f s\n", b - a }'
  echo "1 passed, 0 failed"
}

# shown_in NAME CHECK...: runs CHECK, which reads the screenshot NAME; while it
# fails, takes that screenshot again and retries, for up to ten seconds
# (stretched), so that a redraw that comes late is waited for rather than
# missed. The last failing run's words are shown.
shown_in() {
  local png=$1 end=$((SECONDS + 10 * SLOW))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || { "$@"; return 1; }
    sleep 0.2
    grab "$WORK/$png.png"
  done
}
# pause SECONDS: a user's pause, stretched by KK_E2E_SLOW; it paces input and
# decides no check.
pause() { sleep "$(awk -v s="$SLOW" -v t="$1" 'BEGIN { print t * s }')"; }
# A user's second click comes later than a double click's would (Qt's interval
# is 400 ms), so that it is a click of its own.
past_double_click() { pause 0.6; }

# still_picture FILE: 800 x 329, orange-brown (sum 350) but for a dark blue
# patch (sum 120) where Start stands on the start screen, so that the picture
# covers Start's place once Start has shown it, and a green patch (sum 290)
# under the help boxes.
still_picture() {
  bmp "$1" 800 329 "0 800 0 329 200 100 50" "690 780 275 315 20 40 60" "250 300 92 132 40 160 90"
}

# still_click_journey: the program on the still picture, Start clicked with the
# pointer, then clicks_without_a_move, then the window closed.
still_click_journey() {
  still_picture "$WORK/run/big.bmp"
  launch "$WORK/run" big.bmp
  find_origin
  read -r START_X START_Y < <(client_center Start)
  click_named Start
  a11y focused "Läsarens tangentfält" || fail "no focus after Start"
  clicks_without_a_move
  journey_done
}

# clicks_without_a_move: on the still picture after Start was clicked, a click
# with no pointer move before it reads and marks the pixel under the pointer:
# where Start was, and where a help box lay that a click over the picture
# closed; and a double click on a help box over the picture reads where it
# was made. START_X, START_Y give Start's middle in client coordinates.
clicks_without_a_move() {
  past_double_click
  click_here
  expect "Blå avläst=60" "Grön avläst=40" "Röd avläst=20" "Summa=120" "100xblå/röd=300"
  a11y focused "Läsarens tangentfält" || fail "focus not in the key-capture field after the click"
  snap still_start
  pixels still_start "$START_X,$START_Y=255,255,255" "$((START_X + 1)),$START_Y=20,40,60" 0,0=239,239,239

  menu Bruksanvisning Läsare
  a11y showing "Hjälp: Läsare" || fail "box 1 not shown"
  click_client 270 320
  a11y hidden "Hjälp: Läsare" || fail "box 1 not hidden by a click"
  past_double_click
  click_here
  expect "Blå avläst=90" "Grön avläst=160" "Röd avläst=40" "Summa=290" "100xblå/röd=225"
  snap still_box
  pixels still_box 270,320=255,255,255 271,320=40,160,90 "$START_X,$START_Y=255,255,255"

  menu Bruksanvisning Läsare
  a11y showing "Hjälp: Läsare" || fail "box 1 not shown again"
  double_click_client 200 300
  a11y hidden "Hjälp: Läsare" || fail "box 1 not hidden by a double click"
  expect "Blå avläst=50" "Grön avläst=100" "Röd avläst=200" "Summa=350" "100xblå/röd=25"
  snap double_box
  # The box, closed, took the dot at (270, 320) with it; the one at Start stays.
  pixels double_box 200,300=255,255,255 201,300=200,100,50 270,320=40,160,90 "$START_X,$START_Y=255,255,255"
}
