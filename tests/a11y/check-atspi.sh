#!/bin/sh
# Runs play_through_atspi.py on its own X server (Xvfb), D-Bus session and
# accessibility bus. Skips (77) where one of them is not installed.
# usage: check-atspi.sh HARNESS REPLAY SCRIPT [ARGS...]
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "$tool" ] || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
here=$(dirname "$0")
# A runtime folder of its own: the accessibility bus puts its socket there,
# and two runs at once must not share it.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
exec dbus-run-session -- sh -c '
  # Xvfb picks a free display and names it, so two runs never meet on one.
  dir=$XDG_RUNTIME_DIR
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
  xvfb=$!
  trap "kill $xvfb 2>/dev/null; rm -rf $dir" EXIT
  for i in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(cat "$dir/display")" QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
  /usr/bin/python3 "$0" "$@"
' "$here/play_through_atspi.py" "$@"
