#!/bin/sh
# The game's window destroyed from outside (XDestroyWindow) on a real X
# server: the game ends as with the close button, at once, with status 0
# and without X errors on stderr.
#   check-destroyed-window.sh GAME DESTROY_WINDOW
set -eu
game=$1
destroy=$2
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed (package xvfb)"
  exit 77
fi
tmp=$(mktemp -d)
server=""
player=""
cleanup() {
  [ -z "$player" ] || kill "$player" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "$1"
  echo "its stderr:"
  cat "$tmp/err"
  echo "its stdout:"
  cat "$tmp/out"
  exit 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$tmp/display" 2>"$tmp/server.log" &
server=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { cat "$tmp/server.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$tmp/display")"
export QT_QPA_PLATFORM=xcb
# Under the sanitizers: Qt's X plugin keeps a few things until the process
# ends, and libxkbcommon-x11 hands strndup a counted, unterminated name,
# which strict string checks take for an overflow. Neither is ours, nor
# what this test is about.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0:strict_string_checks=0"

"$game" >"$tmp/out" 2>"$tmp/err" &
player=$!
"$destroy" mistrada3 || fail "the window could not be destroyed"
# Before, the game ran on for good: ten seconds is plenty on a busy machine.
( sleep 10; kill "$player" ) >/dev/null 2>&1 &
watchdog=$!
status=0
wait "$player" || status=$?
player=""
kill "$watchdog" 2>/dev/null || true
[ "$status" -ne 143 ] || fail "still running 10 s after its window was destroyed"
[ "$status" -eq 0 ] || fail "exit status $status"
# The game's own lines only (and Qt's word on a missing runtime folder).
if grep -v -e '^mistrada3: ' -e '^QStandardPaths: ' "$tmp/err" >/dev/null; then
  fail "lines on stderr that are not the game's"
fi
