#!/bin/sh
# Builds the sound tests with ThreadSanitizer in build-tsan/, only them and
# what they need, and runs them: the window's thread, the sound's maker and
# the audio device's thread share the engine, and any data race fails the
# test it happens in. FluidSynth itself is not instrumented (see
# tests/fixtures/tsan.supp). Not part of scripts/test.sh: on two cores the
# build and the run take longer than the rest of the tests together.
set -eu
cd "$(dirname "$0")/.."

launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMISTRADA_TSAN=ON $launcher >/dev/null
cmake --build build-tsan --target music_tests sound_module_tests

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/tests/fixtures/tsan.supp"
# A test that times the closing in milliseconds cannot hold under the
# sanitizer's slowdown; it says nothing about races.
ctest --test-dir build-tsan -L music -E ClosingDoesNotWaitForABlockedDevice --output-on-failure -j "$(nproc)"
