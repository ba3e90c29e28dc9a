#!/bin/sh
# Full screen as a desktop's window manager (openbox) sees it, in Xvfb:
# F11 and Alt+Enter make the window full screen in the manager's own terms
# (_NET_WM_STATE_FULLSCREEN, the whole screen, no frame, nothing off the
# screen); Esc brings back the same window at the same place; Ctrl+Minus in
# full screen leaves the window's zoom alone.
#   check-full-screen-wm.sh GAME
# FULL_SCREEN_SHOT_HOOK, when set, is run in full screen (to take a picture).
set -eu
game=$1
. "$(dirname "$0")/xvfb-session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo
start_xvfb 1920x1080
# The game's settings and record in here, never the player's.
export XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state"
start_openbox

"$game" --zoom 1.5 --window --no-sound >"$tmp/out" 2>"$tmp/err" &
player=$!
find_window

full() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
# Waits until the window's state and geometry are as wanted, else fails.
await() {
  what=$1 state=$2 wanted=$3
  for _ in $(seq 100); do
    if { [ "$state" = full ] && full; } || { [ "$state" = window ] && ! full; }; then
      [ "$(geometry)" = "$wanted" ] && return 0
    fi
    sleep 0.1
  done
  fail "$what: state $(xprop -id "$window" _NET_WM_STATE), geometry $(geometry), wanted $state at $wanted"
}
key() { xdotool key --window "$window" "$1"; }

# Settled where openbox put it, frame and all, wholly on the screen.
sleep 1
windowed=$(geometry)
set -- $windowed
[ "$3 $4" = "890 579" ] || fail "the window at zoom 1.5 is $3 x $4"
[ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 1920 ] && [ $(($2 + $4)) -le 1080 ] ||
  fail "the window is partly off the screen: $windowed"

for enter in F11 alt+Return; do
  key "$enter"
  await "$enter" full "0 0 1920 1080"
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
  case "$extents" in *"0, 0, 0, 0"*|*"not found"*) ;; *) fail "$enter: a frame in full screen: $extents" ;; esac
  [ -z "${FULL_SCREEN_SHOT_HOOK:-}" ] || $FULL_SCREEN_SHOT_HOOK "$enter"
  if [ "$enter" = F11 ]; then
    # Zooming is the window's: in full screen it waits.
    key ctrl+minus
    sleep 0.3
  fi
  key Escape
  await "Esc after $enter" window "$windowed"
done
grep -q '^fullscreen=false$' "$tmp/config/mistrada3/mistrada3.conf" || fail "full screen remembered as on"
echo "full screen under openbox: entered and left by F11, Alt+Enter and Esc; window $windowed"
