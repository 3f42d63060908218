# What the X11 journeys and the Wayland ones share: their pictures, their sample
# table, and the steps both take the same way. Sourced by journeylib.sh and
# wayland/waylandlib.sh, whose helpers (click_client, keys, expect, snap,
# pixels, a11y) the steps call.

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
