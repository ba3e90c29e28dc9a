#!/bin/sh
# What the player meets on a 1920x1080 screen, where the game picks 2x:
# first picture on screen against a bare window as large, first audible
# sample, peak memory and CPU while the title plays, drop-outs under
# stress-ng --cpu 4 --io 2 (three rounds of SECONDS, default 60), and the
# colour cycle's CPU. Each game given (default ./mistrada3) runs turn about
# with the others in one run. Needs what startup-observed.sh, sound.sh and
# colour-cycle.sh need. Run from the build folder:
#   ../bench/full-hd.sh [SECONDS] [GAME...]
set -eu
seconds=${1:-60}
[ $# -eq 0 ] || shift
[ $# -gt 0 ] || set -- ./mistrada3
here=$(dirname "$0")
export ZOOM=2

SCREEN=1920x1080x24 sh "$here/startup-observed.sh" 15 "$@"

. "$here/xvfb.sh"
start_xvfb 1920x1080x24
export QT_QPA_PLATFORM=xcb

STRESS="--cpu 4 --io 2" ROUNDS=3 sh "$here/sound.sh" "$seconds" 7 "$@"
sh "$here/colour-cycle.sh" 10 "$@"
