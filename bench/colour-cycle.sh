#!/bin/sh
# CPU time the game spends while the phantom kingdom's colours cycle: each
# game given (default ./mistrada3) watches the play-through up to the
# kingdom, is taken over by a key (so the window's timers run), settles a
# second and is watched for SECONDS (default 10) through /proc, the colours
# flashing and then softened; then once more with its music, for its peak
# memory in the kingdom (the sound server as sound.sh finds it). The
# yardstick: a bare Qt window as large as the game at ZOOM (default 1)
# changing its colour as often (every 150 ms). Needs an X server in DISPLAY
# and xdotool; on a 1920x1080 screen the game picks 2x (ZOOM=2).
# Run from the build folder:
#   ../bench/colour-cycle.sh [SECONDS] [GAME...]
set -eu
seconds=${1:-10}
[ $# -eq 0 ] || shift
[ $# -gt 0 ] || set -- ./mistrada3
export QT_QPA_PLATFORM=xcb
hz=$(getconf CLK_TCK)
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$here/../tests/replay/scripts/playthrough.replay"
sed "/into the phantom kingdom/q" "$script" >"$work/kingdom.replay"

ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# The sound server's socket and cookie, found before the settings folder moves.
server=$(pactl info 2>/dev/null | sed -n 's/^Server String: //p') || true
[ -z "$server" ] || export PULSE_SERVER="${PULSE_SERVER:-$server}"
cookie="${XDG_CONFIG_HOME:-$HOME/.config}/pulse/cookie"
[ ! -f "$cookie" ] || export PULSE_COOKIE="${PULSE_COOKIE:-$cookie}"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

# cycle GAME [OPTION...]: the CPU in ms/s, or with --sound the peak memory.
cycle() {
  game=$1; shift
  quiet=--no-sound
  [ "${1:-}" != --sound ] || { quiet=""; shift; }
  "$game" $quiet --replay "$work/kingdom.replay" --speed 10000 "$@" 2>/dev/null &
  pid=$!
  sleep 3
  window=$(xdotool search --onlyvisible --pid $pid | head -1)
  xdotool windowfocus "$window"
  sleep 0.3
  # A key that would press a control takes the watched game over (and
  # presses nothing); then the question about flashing, if it is asked,
  # is answered by leaving it as it is.
  for key in Tab space n; do
    xdotool key $key
    sleep 0.3
  done
  sleep 1
  t0=$(ticks $pid)
  sleep "$seconds"
  t1=$(ticks $pid)
  peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  kill $pid
  wait $pid 2>/dev/null || true
  if [ -z "$quiet" ]; then echo "$peak"; return; fi
  awk -v t="$((t1 - t0))" -v s="$seconds" -v hz="$hz" 'BEGIN { printf "%.1f", t * 1000 / hz / s }'
}

zoom=${ZOOM:-1}
./bare-qt-window --size "$((593 * zoom))x$((386 * zoom))" --cycle 150 &
pid=$!
sleep 2
t0=$(ticks $pid)
sleep "$seconds"
t1=$(ticks $pid)
kill $pid
wait $pid 2>/dev/null || true
awk -v t="$((t1 - t0))" -v s="$seconds" -v hz="$hz" 'BEGIN {
  printf "bare Qt window as large, its colour changing every 150 ms: %.1f ms CPU per second\n", t * 1000 / hz / s }'

for game in "$@"; do
  echo "$game: colours cycling $(cycle "$game") ms CPU per second, softened $(cycle "$game" --soften-flashing) ms/s;" \
       "peak memory in the kingdom with music $(cycle "$game" --sound) MB"
done
