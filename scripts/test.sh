#!/bin/sh
# Sets up what is missing, builds, and runs every test without a display
# or a sound card.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The browser edition: built beside the desktop one, its replay driver held
# to the desktop's dumps, its page played in Chromium.
scripts/web.sh --test
# The same tests again, built with the address and undefined-behaviour
# sanitizers.
scripts/test-sanitized.sh
# The replay reader, the MIDI check and the soundfont's cut fuzzed for a
# minute each, side by side (when clang is installed).
scripts/fuzz.sh
