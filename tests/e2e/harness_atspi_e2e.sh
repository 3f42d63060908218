#!/usr/bin/env bash
# The harness's checks that ask the real program over AT-SPI, each on a case it
# must fail (a control that is not there, one that shows, a field that did take
# a key, the key-capture field among them), beside one it must pass, so that a
# check that fails always is caught too. harness_checks.sh does the same for
# the checks that need no program.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
launch "$WORK/run"
find_origin
MAIN_NAME=$(xdotool getwindowname "$WIN")
# A case that must fail waits no longer than this for what it will not see.
export KK_E2E_TIMEOUT=$((3 * SLOW))
source "$E2E_DIR/selftest.sh"

want fail "hidden: a control that is not there" a11y hidden "Ingen sådan kontroll"
want fail "hidden: a control that shows" a11y hidden Start
want pass "hidden: a help box not opened" a11y hidden "Hjälp: Läsare"
want fail "gone: a window that is not there" a11y gone "Inget sådant fönster>Start"
want fail "gone: a control that is there" a11y gone "$MAIN_NAME>Start"

keys Return
a11y focused "Läsarens tangentfält" || fail "no focus after Start"
# 6 moves the cursor one pixel right along the window's background and reads
# it: once one has read, a second changes the key-capture field alone, so the
# check must read that field to see it.
keys 6
expect "Läsarens tangentfält=6" "Summa=717"
fields_now "$WORK/fields_before.txt"
want pass "no_field_took: nothing typed" no_field_took "$WORK/fields_before.txt"
keys 6
expect "Läsarens tangentfält=66" "Summa=717"
want fail "no_field_took: the key-capture field took a key" no_field_took "$WORK/fields_before.txt"
fields_now "$WORK/fields_before.txt"
fill "Röd, färg nr 4" 7
expect "Röd, färg nr 4=7"
want fail "no_field_took: a mixer field took a key" no_field_took "$WORK/fields_before.txt"

[ $bad -eq 0 ] || fail "a check of the harness passed where it must fail"
echo "every AT-SPI check of the harness fails where it must"
journey_done
