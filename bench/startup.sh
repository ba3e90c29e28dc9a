#!/bin/sh
# Start-up time and peak memory of the game beside a bare Qt window, both
# offscreen and quitting after their first frame. Run from the build folder.
set -eu
export QT_QPA_PLATFORM=offscreen
for program in ./bare-qt-window "./mistrada3 --quit-after-first-frame"; do
  for run in 1 2 3; do
    /usr/bin/time -f "$program: %e s elapsed, %M KB peak" $program 2>&1 >/dev/null | grep -E "elapsed|audio|sound" || true
  done
done
