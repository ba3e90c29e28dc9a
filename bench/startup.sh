#!/bin/sh
# Start-up time and peak memory of the game beside a bare Qt window, both
# quitting after their first frame, run turn about RUNS times (default 7);
# then how soon the title music starts, where there is a sound device.
# Two times: until the program says its first frame is drawn (what the
# player waits for), and until the process has ended (the game's sound may
# still be starting on its own thread then). Prints each program's medians
# and the game's cost as a ratio of the bare window's. Offscreen unless
# QT_QPA_PLATFORM says otherwise; the game uses whatever sound device it
# finds. Run from the build folder:
#   ../bench/startup.sh [RUNS]
set -eu
runs=${1:-7}
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of a program: milliseconds to its first frame and to its end, and
# its peak resident KB, appended to $work/NAME.ms, NAME.end and NAME.kb; the
# program's own lines go to NAME.err.
measure() {
  name=$1; shift
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/kb" "$@" 2>>"$work/$name.err" |
    { read -r _ && date +%s%N >"$work/first"; cat >/dev/null; }
  end=$(date +%s%N)
  echo $(( ($(cat "$work/first") - start) / 1000000 )) >>"$work/$name.ms"
  echo $(( (end - start) / 1000000 )) >>"$work/$name.end"
  cat "$work/kb" >>"$work/$name.kb"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

i=0
while [ "$i" -lt "$runs" ]; do
  measure bare ./bare-qt-window
  measure game ./mistrada3 --quit-after-first-frame
  i=$((i + 1))
done

bare_ms=$(median "$work/bare.ms"); game_ms=$(median "$work/game.ms")
bare_end=$(median "$work/bare.end"); game_end=$(median "$work/game.end")
bare_kb=$(median "$work/bare.kb"); game_kb=$(median "$work/game.kb")
echo "platform $QT_QPA_PLATFORM, $runs runs each, medians:"
echo "  bare Qt window: $bare_ms ms to the first frame, $bare_end ms to the end, $((bare_kb / 1024)) MB peak"
echo "  mistrada3:      $game_ms ms to the first frame, $game_end ms to the end, $((game_kb / 1024)) MB peak"
awk -v gm="$game_ms" -v bm="$bare_ms" -v ge="$game_end" -v be="$bare_end" -v gk="$game_kb" -v bk="$bare_kb" 'BEGIN {
  printf "  ratio: %.2fx to the first frame, %.2fx to the end, %.2fx peak memory (+%d MB)\n",
         gm / bm, ge / be, gk / bk, (gk - bk) / 1024 }'
sort -u "$work/game.err" | sed 's/^/  game said: /'

# How soon the title music starts: until the game says its first sound has
# gone to the audio device (whose buffer, about 46 ms, still lies ahead).
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  ./mistrada3 --quit-after-first-sound 2>/dev/null |
    { read -r line && [ "$line" = "first sound" ] && echo $(( ($(date +%s%N) - start) / 1000000 )) >>"$work/sound.ms"; cat >/dev/null; }
  i=$((i + 1))
done
if [ -s "$work/sound.ms" ]; then
  echo "  title music: first sound to the device $(median "$work/sound.ms") ms after start"
else
  echo "  title music: not heard (no sound device)"
fi
