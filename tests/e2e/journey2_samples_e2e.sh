#!/usr/bin/env bash
# Journey 2, the blood sugar comparison: "Blodsocker" > "Färgprover", the table
# picked in the dialog by typing its name, a click on a swatch shows its row, a
# swatch dragged onto the picture is read by the key cursor, and "u" and "d"
# estimate the sugar level from the first and the second series.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
bmp "$WORK/run/grey.bmp" 400 300 "0 400 0 300 200 200 200"
sample_table "$WORK/run/prov.tab"
launch "$WORK/run" grey.bmp
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
find_origin

menu Blodsocker Färgprover
wait_window Open >/dev/null
keys ctrl+a
typetext prov.tab
keys Return
wait_gone Open
a11y showing "Blodsocker, färgprov" || fail "the sample fields are not shown"
# The swatches are drawn, not widgets; a screen reader still finds their captions.
a11y named "u1.0" || fail "the first swatch caption is not readable"
a11y named "d14.0" || fail "a second-series caption is not readable"
snap samples
# Swatches of rows 1, 4 and 11 in their table colours, left of their captions.
share samples 169,264,8,14=230,250,240 0.9
share samples 337,265,8,14=200,205,180 0.9
share samples 169,289,8,14=235,245,250 0.9

# A click on row 7's swatch shows its row; the focus stays where it was.
click_client 507 270
expect "Blå, färgprov=120" "Grön, färgprov=160" "Röd, färgprov=170" "Summa, färgprov=450" \
  "100xblå/röd, färgprov=71" "Blodsocker, färgprov=7.0"
a11y focused "Läsarens tangentfält" || fail "a swatch click moved the focus"

# Row 4's swatch, held 4 pixels from its left and 6 from its top, dragged so
# that its corner lands at (295, 312) on the picture, below the other swatches; the drag ends with its click.
xdotool mousemove --sync $((OX + 340)) $((OY + 270)) mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove --sync $((OX + 340 - 41 * step / 4)) $((OY + 270 + 48 * step / 4))
  sleep 0.05
done
xdotool mouseup 1
expect "Blå, färgprov=180" "Grön, färgprov=205" "Röd, färgprov=200" "Blodsocker, färgprov=4.0"
snap dragged
share dragged 296,313,8,14=200,205,180 0.9
share dragged 337,265,8,14=200,200,200 1
a11y focused "Läsarens tangentfält" || fail "dragging moved the focus"

# "s" jumps to (300, 305); "3" steps down onto the swatch and reads it.
keys s 3
expect "Blå avläst=180" "Grön avläst=205" "Röd avläst=200" "Summa=585" "100xblå/röd=90"
# "u": the reading equals row 4 of the first series in every channel.
keys u
expect "Uppskattat blodsocker, blå=4.0" "Uppskattat blodsocker, grön=4.0" \
  "Uppskattat blodsocker, röd=4.0" "Uppskattat blodsocker, summa=4.0"
# "d": interpolated in the second series.
keys d
expect "Uppskattat blodsocker, blå=8.0" "Uppskattat blodsocker, grön=8.2" \
  "Uppskattat blodsocker, röd=9.8" "Uppskattat blodsocker, summa=8.4"
snap estimated
# The swatch's reading (sum 585, over 400) left black dots: "3" on the swatch,
# "d" at (600, 305), where it jumped to.
pixels estimated 300,315=0,0,0 600,305=0,0,0 302,315=200,205,180
journey_done
