# The game on a real X server of its own (Xvfb), and a window manager when
# a test wants one. Sourced by the tests that need them, which set
# `player` to the game's process id while it runs: whatever was started is
# ended when the test exits, and the scratch folder $tmp goes with it.
# find_window and geometry find the game's window and where it stands.

# Skips the test (77) where one of the tools is not installed.
need_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool is not installed (scripts/setup.sh installs it)"
      exit 77
    fi
  done
}

tmp=$(mktemp -d)
server=""
manager=""
player=""
end_session() {
  [ -z "$player" ] || kill "$player" 2>/dev/null || true
  [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$tmp"
}
trap end_session EXIT

# Fails the test with `message`, showing what the game wrote.
fail() {
  echo "FAIL: $1"
  echo "its stderr:"
  cat "$tmp/err" 2>/dev/null || true
  echo "its stdout:"
  cat "$tmp/out" 2>/dev/null || true
  exit 1
}

# start_xvfb WIDTHxHEIGHT: a screen of that size, the game's display.
start_xvfb() {
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$1x24" 3>"$tmp/display" 2>"$tmp/server.log" &
  server=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  [ -s "$tmp/display" ] || { cat "$tmp/server.log"; echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(cat "$tmp/display")"
  export QT_QPA_PLATFORM=xcb
  # Under the sanitizers: Qt's X plugin keeps a few things until the
  # process ends, and libxkbcommon-x11 hands strndup a counted,
  # unterminated name, which strict string checks take for an overflow.
  # Neither is ours, nor what these tests are about.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0:strict_string_checks=0"
}

# openbox on that display, once it has taken the screen (it names itself
# on the root window then).
start_openbox() {
  HOME="$tmp" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  manager=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
}

# Sets `window` to the game's window once it is shown, else fails.
find_window() {
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$player" 2>/dev/null | head -1) && [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no window shown"
}

# "X Y W H" of the window's inside on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
