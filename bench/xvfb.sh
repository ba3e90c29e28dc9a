# Sourced by the bench scripts that run under a virtual X server of their
# own: `start_xvfb WIDTHxHEIGHTxDEPTH` starts it, with a session bus where
# there is none, and exports DISPLAY. Both go, and the scratch folder
# $work, when the script exits.
work=$(mktemp -d)
xvfb=""
bus=""
trap '[ -z "$xvfb" ] || kill $xvfb; [ -z "$bus" ] || kill $bus; rm -rf "$work"' EXIT
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 2>/dev/null &
  xvfb=$!
  while [ ! -s "$work/display" ]; do sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  # A desktop has a session bus. Without one, Qt's accessibility bridge
  # starts one (dbus-launch) at a window's first label, and every program
  # timed would wait for it, some 30 ms that no player waits.
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$work/bus" 5>"$work/bus.pid"
    bus=$(cat "$work/bus.pid")
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
  fi
}
