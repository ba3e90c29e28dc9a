#!/bin/sh
# Runs play_through_atspi.py on its own X server (Xvfb), D-Bus session and
# accessibility bus. Skips (77) where one of them is not installed.
# usage: check-atspi.sh HARNESS REPLAY SCRIPT [ARGS...]
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "$tool" ] || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
here=$(dirname "$0")
exec dbus-run-session -- sh -c '
  display=:$(( ($$ % 400) + 200 ))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap "kill $xvfb 2>/dev/null" EXIT
  for i in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
  /usr/bin/python3 "$0" "$@"
' "$here/play_through_atspi.py" "$@"
