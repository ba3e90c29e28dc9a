# Sourced by the bench scripts that run under a virtual X server of their
# own: `start_xvfb WIDTHxHEIGHTxDEPTH` starts it and exports DISPLAY. The
# server and the scratch folder $work go when the script exits.
work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill $xvfb; rm -rf "$work"' EXIT
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 2>/dev/null &
  xvfb=$!
  while [ ! -s "$work/display" ]; do sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
}
