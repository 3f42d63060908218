#!/usr/bin/env bash
# Journey 1, the colour reader and the mixer: the program starts with a picture
# as its argument, Enter presses Start, a click on the picture reads a pixel,
# the keys walk the cursor and leave their dots, "Till Nr 4" copies the reading
# into colour 4, parts typed into the mixer are mixed with "Blanda". The screen
# is checked by pixels, the fields are read over AT-SPI as a screen reader does.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
strip_picture "$WORK/run/strip.bmp"
launch "$WORK/run" strip.bmp

snap start
counted start 56 144 13 -gt 100000 || fail "no green start screen"
keys Return
a11y focused "Läsarens tangentfält" || fail "the key-capture field has no focus after Start"
find_origin
snap started
counted started 56 144 13 -eq 0 || fail "green left after Start"
# The picture from the area's top-left corner (client 0, 208), the window colour beyond it.
pixels started 50,258=200,100,50 150,258=20,40,60 300,400=250,240,230 399,407=250,240,230 500,300=239,239,239

walk_the_strip

# "Till Nr 4" copies the reading into colour 4.
click_named "Till Nr 4"
expect "Blå, färg nr 4=230" "Grön, färg nr 4=240" "Röd, färg nr 4=250"
a11y focused "Läsarens tangentfält" || fail "focus not back after Till Nr 4"

# Three parts of (blue 30, green 40, red 50) with one part of colour 4.
fill "Delar, färg nr 1" 3
fill "Blå, färg nr 1" 30
fill "Grön, färg nr 1" 40
fill "Röd, färg nr 1" 50
fill "Delar, färg nr 4" 1
click_named Blanda
expect "Blandad blå=80" "Blandad grön=90" "Blandad röd=100" "Resultat=5266020" "Resultat hex=505A64" \
  "Färgkod, färg nr 1=1976370" "Färgkod, färg nr 4=15134970" "Färg hex, färg nr 4=E6F0FA"
a11y focused "Läsarens tangentfält" || fail "focus not back after Blanda"
snap mixed
# The test swatch and the result field show the mixed colour (red 100, green 90, blue 80).
share mixed 691,139,24,16=100,90,80 0.95
share mixed 400,140,250,14=100,90,80 0.95
# The dots are still there.
pixels mixed 150,300=255,255,255 210,310=0,0,0
journey_done
