#!/usr/bin/env bash
# A click on the picture with no pointer move before it reads and marks the
# pixel under the pointer: after Start was clicked away from under it, and
# after a help box over the picture was closed by a click there.
source "$(dirname "$0")/x11lib.sh"
start_x
start_a11y
mkdir -p "$WORK/run"
still_click_journey
