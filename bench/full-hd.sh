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

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
while [ ! -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

STRESS="--cpu 4 --io 2" ROUNDS=3 sh "$here/sound.sh" "$seconds" 7 "$@"
sh "$here/colour-cycle.sh" 10 "$@"
