#!/usr/bin/env bash
# Journey 4, broken files: a broken picture given as the argument gives its
# error box at Start, a broken table gives its error box at "Färgprover", and
# after each the program goes on: a good picture loads through "Hämta" >
# "Bild", the keys read it, the table's rows before the broken one show.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
cd "$WORK/run"
# A bitmap with two colour planes, which no bitmap may have.
bmp broken.bmp 40 40 "0 40 0 40 10 20 30"
printf '\002' | dd of=broken.bmp bs=1 seek=26 conv=notrunc status=none
bmp good.bmp 300 200 "0 300 0 200 40 160 220"
# Row 3 holds a decimal comma, which is no integer; rows 1 and 2 are fine.
printf '010 240 250 230\r\n020 220 235 220\r\n6,5 200 220 210\r\n040 180 205 200\r\n' >broken.tab
cd - >/dev/null

# error_box MESSAGE: the error box shows MESSAGE; OK (Enter) closes it.
error_box() {
  wait_window Kulorkoll >/dev/null
  a11y named "$1" || fail "the error box does not say: $1"
  echo "error box: $1"
  snap "error$((++boxes))"
  keys Return
  wait_gone Kulorkoll
}
boxes=0

launch "$WORK/run" broken.bmp
find_origin
keys Return
error_box "Bitmap image is not valid."
# The working screen is there without a picture.
a11y showing "Läsarens tangentfält" || fail "no working screen after the broken picture"
snap no_picture
share no_picture 10,220,500,280=239,239,239 1

# A good picture through the picture dialog, typed by name.
menu Hämta Bild
wait_window Open >/dev/null
keys ctrl+a
typetext good.bmp
keys Return
wait_gone Open
# The key-capture field has the focus again: the first key reads the picture.
keys 3
expect "Blå avläst=220" "Grön avläst=160" "Röd avläst=40" "Summa=420" "100xblå/röd=550"
snap good_picture
share good_picture 10,220,280,180=40,160,220 0.99

# The broken table: its error box ends "Färgprover" before the swatches get
# their captions and colours, but rows 1 and 2 are read into the table.
menu Blodsocker Färgprover
wait_window Open >/dev/null
keys ctrl+a
typetext broken.tab
keys Return
wait_gone Open
error_box "Invalid numeric input."
snap table
a11y showing "Blodsocker, färgprov" || fail "no sample fields after the broken table"
share table 168,264,4,14=239,239,239 1
# The program goes on: the still empty swatch of row 1 shows that row.
click_client 169 270
expect "Blå, färgprov=240" "Grön, färgprov=250" "Röd, färgprov=230" "Blodsocker, färgprov=1.0"
# A reading and an estimate.
keys 3 u
expect "Blå avläst=220" "Summa=420"
a11y showing "Uppskattat blodsocker, blå" || fail "no estimate after the broken table"
journey_done
