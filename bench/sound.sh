#!/bin/sh
# The music as the sound server receives it, for one or more builds of the
# game run turn about in one run (default: ./mistrada3), each beside the
# same references:
#   - CPU while the title music plays, against the same mixer rendering the
#     same piece offline (sound-bench render), paplay playing the same
#     baked piece, and that piece decoded alone in real time (the floor);
#   - drop-outs: the default sink's monitor recorded for SECONDS (default 30)
#     of title music while stress-ng keeps the machine busy (STRESS, default
#     "--cpu 2"), silent gaps over 50 ms counted against the offline
#     render's own, ROUNDS times (default 1);
#   - first audible sample at the monitor, against FluidSynth's command-line
#     player started the same way (RUNS times, default 7; medians);
#   - peak memory with the music playing, against the bare window's (as
#     large as the game at ZOOM, default 1).
# Offscreen unless QT_QPA_PLATFORM says otherwise (xcb, with DISPLAY, for a
# real X server). Each game starts with no settings of its own.
# Needs a sound server whose default sink is a null sink, e.g.
#   pulseaudio -D -n --exit-idle-time=-1 -L module-null-sink -L module-native-protocol-unix
# and stress-ng, pulseaudio-utils and fluidsynth. Run from the build folder:
#   ../bench/sound.sh [SECONDS] [RUNS] [GAME...]
set -eu
seconds=${1:-30}
runs=${2:-7}
# dash ends the script on a shift past the last argument.
if [ $# -ge 2 ]; then shift 2; else shift $#; fi
[ $# -gt 0 ] || set -- ./mistrada3
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
stress=${STRESS:---cpu 2}
rounds=${ROUNDS:-1}
zoom=${ZOOM:-1}
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
# The sound server's client library finds its socket and cookie through
# the settings folder, which moves for the games: found first.
server=$(pactl info 2>/dev/null | sed -n 's/^Server String: //p')
[ -z "$server" ] || export PULSE_SERVER="${PULSE_SERVER:-$server}"
cookie="${XDG_CONFIG_HOME:-$HOME/.config}/pulse/cookie"
[ ! -f "$cookie" ] || export PULSE_COOKIE="${PULSE_COOKIE:-$cookie}"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
trap 'rm -rf "$work"' EXIT

ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }

./sound-bench render m1.mid "$seconds" "$work/reference.raw" >/dev/null

# Left to itself a null sink mixes in blocks of up to two seconds; a silent
# stream asking for 10 ms keeps it working in small blocks, as a sound
# card's sink does. It takes up the short blocks once its long one is done.
pacat --raw --latency-msec=10 /dev/zero &
pacer=$!
trap 'kill $pacer; rm -rf "$work"' EXIT
sleep 2.1

# The yardstick for CPU while playing: the sound server's own player on
# the same baked piece (libsndfile's Vorbis decoder), settled, over 10 s.
if [ -f m1.ogg ]; then
  paplay m1.ogg &
  pid=$!
  sleep 2
  t0=$(ticks $pid)
  sleep 10
  t1=$(ticks $pid)
  kill $pid; wait $pid 2>/dev/null || true
  awk -v t="$((t1 - t0))" -v hz="$hz" 'BEGIN { printf "paplay m1.ogg: %.1f ms CPU per second\n", t * 1000 / hz / 10 }'
  # The floor under any player of the piece: decoding it alone, paced.
  ./sound-bench decode m1.ogg 10 | sed 's/^/m1.ogg /'
fi

for game in "$@"; do
  echo "== $game"
  # CPU while playing, settled, over 10 s, three times, each beside the
  # offline render of the piece's first 12 s; peak memory by then.
  : >"$work/ratios"
  play=0; offline=0; round=0
  while [ "$round" -lt 3 ]; do
    "$game" 2>"$work/err" &
    pid=$!
    sleep 2
    t0=$(ticks $pid)
    sleep 10
    t1=$(ticks $pid)
    kb=$(awk '/VmHWM/ { print $2 }' /proc/$pid/status)
    kill $pid; wait $pid 2>/dev/null || true
    ms=$(awk -v t="$((t1 - t0))" -v hz="$hz" 'BEGIN { print t * 1000 / hz / 10 }')
    r=$(./sound-bench render m1.mid 12 | awk '{ print $2 }')
    echo "$ms $r" | awk '{ printf "%.2f\n", $1 / $2 }' >>"$work/ratios"
    play=$(echo "$play $ms" | awk '{ print $1 + $2 }'); offline=$(echo "$offline $r" | awk '{ print $1 + $2 }')
    round=$((round + 1))
  done
  awk -v p="$play" -v o="$offline" -v kb="$kb" -v r="$(range <"$work/ratios")" 'BEGIN {
    printf "  CPU while playing: %.1f ms/s against %.1f ms/s offline: %.2fx (%s); peak memory %.1f MB\n",
           p / 3, o / 3, p / o, r, kb / 1024 }'
  sed 's/^/  game said: /' "$work/err"

  # Drop-outs under load.
  round=0
  while [ "$round" -lt "$rounds" ]; do
    # shellcheck disable=SC2086 # the options are words
    stress-ng $stress --quiet &
    stresser=$!
    sleep 1
    parec -d @DEFAULT_MONITOR@ --format=s16le --rate=44100 --channels=2 --raw "$work/recording.raw" &
    rec=$!
    "$game" 2>/dev/null &
    pid=$!
    sleep "$seconds"
    kill $pid $rec; wait $pid $rec 2>/dev/null || true
    kill $stresser; wait $stresser 2>/dev/null || true
    ./sound-bench gaps "$work/recording.raw" "$work/reference.raw" | sed "s/^/  under stress-ng $stress: /"
    round=$((round + 1))
  done
done

# The bare window's peak memory, staying open as long.
./bare-qt-window --stay --size "$((593 * zoom))x$((386 * zoom))" 2>/dev/null &
pid=$!
sleep 4
echo "bare window: peak memory $(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/$pid/status) MB"
kill $pid; wait $pid 2>/dev/null || true

# First audible sample, turn about with the command-line player.
i=0
while [ "$i" -lt "$runs" ]; do
  ./sound-bench first-sound fluidsynth -q -n -i -a pulseaudio "$soundfont" m1.mid 2>/dev/null | awk '{ print $2 }' >>"$work/cli.ms"
  n=1
  for game in "$@"; do
    ./sound-bench first-sound "$game" 2>/dev/null | awk '{ print $2 }' >>"$work/game$n.ms"
    n=$((n + 1))
  done
  i=$((i + 1))
done
cli=$(median <"$work/cli.ms")
echo "first audible sample, median of $runs (min-max): command-line player $cli ms ($(range <"$work/cli.ms"))"
n=1
for game in "$@"; do
  ms=$(median <"$work/game$n.ms")
  awk -v g="$ms" -v c="$cli" -v name="$game" -v r="$(range <"$work/game$n.ms")" 'BEGIN {
    printf "  %s: %s ms (%s), %.2fx the command-line player\n", name, g, r, g / c }'
  n=$((n + 1))
done
