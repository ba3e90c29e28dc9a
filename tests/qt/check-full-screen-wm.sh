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
for tool in Xvfb openbox xdotool xprop xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done
tmp=$(mktemp -d)
server=""
manager=""
player=""
cleanup() {
  [ -z "$player" ] || kill "$player" 2>/dev/null || true
  [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1"
  echo "its stderr:"
  cat "$tmp/err"
  exit 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$tmp/display" 2>"$tmp/server.log" &
server=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { cat "$tmp/server.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$tmp/display")"
export QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0:strict_string_checks=0"
# The game's settings and record in here, never the player's.
export XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state"
HOME="$tmp" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
manager=$!
# The manager has taken the screen once it names itself on the root window.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

"$game" --zoom 1.5 --window --no-sound >"$tmp/out" 2>"$tmp/err" &
player=$!
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --pid "$player" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window shown"

# "X Y W H" of the window's client area on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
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
