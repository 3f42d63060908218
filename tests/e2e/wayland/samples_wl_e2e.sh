#!/usr/bin/env bash
# On Wayland, the blood sugar comparison: the table chosen in its dialog, a
# click on a swatch shows its row, and "u" and "d" estimate the sugar level of
# a reading from the first and the second series.
source "$(dirname "$0")/waylandlib.sh"
start_compositor
# The picture has the colour of row 4 of the first series.
bmp "$WORK/run/strip.bmp" 400 300 "0 400 0 300 200 205 180"
sample_table "$WORK/run/prov.tab"
launch "$WORK/run" strip.bmp
find_origin
keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
menu Blodsocker Färgprover
wait_window Open >/dev/null
keys ctrl+a
typetext prov.tab
keys Return
wait_gone Open
a11y showing "Blodsocker, färgprov" || fail "the sample fields are not shown"
snap samples
share samples 169,264,8,14=230,250,240 0.9
click_client 507 270
expect "Blå, färgprov=120" "Grön, färgprov=160" "Röd, färgprov=170" "Summa, färgprov=450" \
  "100xblå/röd, färgprov=71" "Blodsocker, färgprov=7.0"
a11y focused "Läsarens tangentfält" || fail "a swatch click moved the focus"
keys 3 u
expect "Blå avläst=180" "Grön avläst=205" "Röd avläst=200" \
  "Uppskattat blodsocker, blå=4.0" "Uppskattat blodsocker, grön=4.0" \
  "Uppskattat blodsocker, röd=4.0" "Uppskattat blodsocker, summa=4.0"
keys d
expect "Uppskattat blodsocker, blå=8.0" "Uppskattat blodsocker, grön=8.2" \
  "Uppskattat blodsocker, röd=9.8" "Uppskattat blodsocker, summa=8.4"
journey_done
