#!/bin/sh
# Full screen on an X server with no window manager (a kiosk, a bare
# `startx`): nobody answers the window's full-screen state there, so the
# window must take the whole screen itself, started full screen as well as
# entered with F11; Esc brings back the window, wholly on the screen and
# at the same place each time.
#   check-full-screen-bare-x.sh GAME
set -eu
game=$1
. "$(dirname "$0")/xvfb-session.sh"
need_tools Xvfb xdotool xwininfo
start_xvfb 1280x720
# The game's settings and record in here, never the player's.
export XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state"

"$game" --fullscreen --zoom 1 --no-sound >"$tmp/out" 2>"$tmp/err" &
player=$!
find_window

# Waits until the window stands at `wanted`, else fails.
await() {
  what=$1 wanted=$2
  for _ in $(seq 100); do
    [ "$(geometry)" = "$wanted" ] && return 0
    sleep 0.1
  done
  fail "$what: the window at $(geometry), wanted at $wanted"
}
key() {
  xdotool windowfocus --sync "$window"
  xdotool key "$1"
}

screen="0 0 1280 720"
await "started full screen" "$screen"
key Escape
for _ in $(seq 100); do [ "$(geometry)" != "$screen" ] && break; sleep 0.1; done
sleep 0.5
windowed=$(geometry)
set -- $windowed
[ "$3 $4" = "593 386" ] || fail "Esc: the window at zoom 1 is $3 x $4"
[ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 1280 ] && [ $(($2 + $4)) -le 720 ] ||
  fail "Esc: the window is partly off the screen: $windowed"
key F11
await "F11" "$screen"
key Escape
await "Esc after F11" "$windowed"
echo "full screen with no window manager: started and entered by F11, the whole screen; Esc, the window at its place"
