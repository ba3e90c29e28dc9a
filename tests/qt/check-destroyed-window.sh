#!/bin/sh
# The game's window destroyed from outside (XDestroyWindow) on a real X
# server: the game ends as with the close button, at once, with status 0
# and without X errors on stderr.
#   check-destroyed-window.sh GAME DESTROY_WINDOW
set -eu
game=$1
destroy=$2
. "$(dirname "$0")/xvfb-session.sh"
need_tools Xvfb
start_xvfb 1024x768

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
