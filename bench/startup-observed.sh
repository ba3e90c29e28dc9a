#!/bin/sh
# Start-up as the player sees it: under a virtual X server of its own, an
# outside observer (startup-observer) starts each program, finds its window
# by _NET_WM_PID and times until known pixels of its first picture are on
# the screen: the bare Qt window's colour, the title picture's. The bare
# window and each game given (default ./mistrada3) run turn about RUNS
# times (default 15). Needs xvfb. Run from the build folder:
#   ../bench/startup-observed.sh [RUNS] [GAME...]
# SCREEN is the virtual screen (default 1024x768x24, where the game stays
# at 1x); ZOOM is the zoom the game picks on it (default 1; 2 on
# 1920x1080x24), by which the bare window is made as large as the game's
# and the title's known pixels are looked for. Each game starts with no
# settings of its own, as on a player's first start.
set -eu
runs=${1:-15}
# dash ends the script on a shift past the last argument.
[ $# -eq 0 ] || shift
[ $# -gt 0 ] || set -- ./mistrada3
screen=${SCREEN:-1024x768x24}
zoom=${ZOOM:-1}
unset QT_QPA_PLATFORM
. "$(dirname "$0")/xvfb.sh"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
start_xvfb "$screen"

# Two points of the title picture, and the bare window's colour.
at() { echo "$((${1} * zoom)),$((${2} * zoom))"; }
title="--pixel $(at 100 100),201349 --pixel $(at 296 193),e78569"
bare="--pixel 10,10,204060"
bare_size="$((593 * zoom))x$((386 * zoom))"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }

i=0
while [ "$i" -lt "$runs" ]; do
  ./startup-observer $bare -- ./bare-qt-window --stay --size "$bare_size" 2>/dev/null | awk '{ print $4 }' >>"$work/bare"
  n=1
  for game in "$@"; do
    ./startup-observer $title -- "$game" 2>/dev/null | awk '{ print $4 }' >>"$work/game$n"
    n=$((n + 1))
  done
  i=$((i + 1))
done
b=$(median <"$work/bare")
echo "first picture on screen ($screen, zoom $zoom), median of $runs (min-max): bare Qt window ($bare_size) $b ms ($(range <"$work/bare"))"
n=1
for game in "$@"; do
  awk -v g="$(median <"$work/game$n")" -v b="$b" -v name="$game" -v r="$(range <"$work/game$n")" 'BEGIN {
    printf "  %s: %s ms (%s), %.2fx the bare window\n", name, g, r, g / b }'
  n=$((n + 1))
done
