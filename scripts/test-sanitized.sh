#!/bin/sh
# Builds every test again with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs them all, the offscreen Qt tests included. Any
# memory fault, leak or undefined behaviour fails the test it happens in.
# scripts/test.sh runs it after the normal tests; it expects the packages
# that scripts/setup.sh installs.
set -eu
cd "$(dirname "$0")/.."

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMISTRADA_SANITIZE=ON
cmake --build build-asan

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks inside system libraries that are not ours to mend; see the file.
export LSAN_OPTIONS="suppressions=$(pwd)/tests/fixtures/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
