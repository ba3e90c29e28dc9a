#!/bin/sh
# Sets up what is missing, builds, and starts the game.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "mistrada3: no display found; see README.md for running it headless" >&2
  exit 1
fi
cd build
exec ./mistrada3
