#!/bin/sh
# CPU time the game spends while the player does nothing: it starts on the
# title screen, settles for SETTLE seconds (default 2), and is then watched
# for SECONDS (default 5) through /proc, with its peak memory. Measured
# twice: with whatever sound device the machine offers, and with every
# device hidden from the libraries; then with no game controller support
# at all (SDL never loaded), and with a virtual game controller plugged in
# and left alone (SDL polled on the window's timer).
# Offscreen unless QT_QPA_PLATFORM says otherwise. Run from the build folder:
#   ../bench/idle-cpu.sh [SECONDS] [SETTLE]
# On a machine without sound, a PulseAudio null sink stands in for a card:
#   pulseaudio -D -n --exit-idle-time=-1 -L module-null-sink -L module-native-protocol-unix
set -eu
seconds=${1:-5}
settle=${2:-2}
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
hz=$(getconf CLK_TCK)
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# User plus system time of the process, in clock ticks.
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# Context switches of all its threads.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'; }

# The game's options for the next watch.
options=""
watch() {
  label=$1; shift
  # shellcheck disable=SC2086 # the options are words
  env "$@" ./mistrada3 $options 2>"$err" &
  pid=$!
  sleep "$settle"
  t0=$(ticks $pid); c0=$(switches $pid)
  sleep "$seconds"
  t1=$(ticks $pid); c1=$(switches $pid)
  peak=$(awk '/VmHWM/ { print int($2 / 1024) }' /proc/$pid/status)
  kill $pid
  wait $pid 2>/dev/null || true
  awk -v t="$((t1 - t0))" -v c="$((c1 - c0))" -v s="$seconds" -v hz="$hz" -v l="$label" 'BEGIN {
    printf "%s: %.1f ms CPU per second, %d context switches per second", l, t * 1000 / hz / s, c / s }'
  echo ", $peak MB peak memory"
  sed 's/^/  game said: /' "$err"
}

watch "with sound   "
# No PulseAudio server and an ALSA configuration that defines no device.
watch "without sound" PULSE_SERVER=unix:/nonexistent ALSA_CONFIG_PATH=/dev/null
options=--no-gamepad
watch "no gamepads   "
options=--virtual-gamepad
watch "a pad, idle   "
