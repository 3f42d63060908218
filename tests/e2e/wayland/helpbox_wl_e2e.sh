#!/usr/bin/env bash
# On Wayland, the help boxes: opened from the menu and closed by a click on
# the text, on the start screen (the focus then stays with the window, so
# Start is clicked) and after Start (the focus goes back to the key-capture
# field, and the reader's keys work while a box is shown).
source "$(dirname "$0")/waylandlib.sh"
start_compositor
bmp "$WORK/run/magenta.bmp" 560 329 "0 560 0 329 255 0 255"
launch "$WORK/run" magenta.bmp
find_origin
menu "Villkor mm"
a11y showing "Hjälp: Villkor mm" || fail "box 5 not shown on the start screen"
click_client 200 300
a11y hidden "Hjälp: Villkor mm" || fail "box 5 not hidden on the start screen"
click_named Start
a11y focused "Läsarens tangentfält" || fail "no focus after Start"

menu Bruksanvisning Läsare
a11y showing "Hjälp: Läsare" || fail "box 1 not shown"
a11y focused "Läsarens tangentfält" || fail "opening a box moved the focus"
keys 3                                # steps down from (1, 205) under the box: -1
expect "Blå avläst=0" "Grön avläst=0" "Röd avläst=-1"
snap help_box
hides help_box 10,220,500,280=255,0,255 0.01 || fail "the picture shows through the box"
click_client 200 300
a11y hidden "Hjälp: Läsare" || fail "box 1 not hidden by a click"
a11y focused "Läsarens tangentfält" || fail "no focus in the key-capture field after closing the box"
snap closed
share closed 10,220,500,280=255,0,255 1
journey_done
