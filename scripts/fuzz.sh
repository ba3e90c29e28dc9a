#!/bin/sh
# Fuzzes the replay reader, the MIDI check and the soundfont's cut for a
# short fixed time each
# (FUZZ_SECONDS, 60 by default), side by side, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Any finding fails the run; the input that
# found it is left in build-fuzz/findings/, to be copied into
# tests/fuzz/found/<fuzzer>/ where it becomes a test of every build.
# Needs clang and its runtime (libclang-rt-14-dev); without them it says so
# and does nothing. scripts/test.sh runs it after the other tests.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is not installed; the fuzzers are skipped"
  exit 0
fi

# Only the fuzzers and what they link, in a build folder of their own.
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMISTRADA_FUZZ=ON $launcher >/dev/null
cmake --build build-fuzz --target replay_fuzzer midi_check_fuzzer soundfont_cut_fuzzer

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/findings
run() {
  name=$1
  shift
  # New inputs go to the first folder, kept between runs; the seeds and the
  # inputs found before are read only.
  mkdir -p "build-fuzz/corpus/$name"
  "build-fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -dict="tests/fuzz/$name.dict" -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=1 \
    "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" "$@" >"build-fuzz/$name.log" 2>&1
}
found=""
for dir in tests/fuzz/found/replay tests/fuzz/found/midi_check tests/fuzz/found/soundfont_cut; do mkdir -p "$dir"; done
# The short scenes the replay tests play are seeds too; the play-through
# is left out, as a few long inputs would slow every step of the search.
mkdir -p build-fuzz/corpus/replay
for scene in encounter-death encounter-victory quest; do
  cp "tests/replay/scripts/$scene.replay" build-fuzz/corpus/replay/
done
run replay tests/fuzz/found/replay &
replay=$!
run midi_check tests/fuzz/found/midi_check &
midi=$!
run soundfont_cut tests/fuzz/found/soundfont_cut &
soundfont=$!
wait $replay || found="$found replay"
wait $midi || found="$found midi_check"
wait $soundfont || found="$found soundfont_cut"

for name in replay midi_check soundfont_cut; do
  echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "build-fuzz/$name.log" | awk '{print $2}') inputs" \
       "in ${seconds} s"
done
if [ -n "$found" ]; then
  for name in $found; do
    echo "fuzz $name found a fault; its log:"
    tail -n 60 "build-fuzz/$name.log"
  done
  echo "The inputs are in build-fuzz/findings/; copy each into tests/fuzz/found/<fuzzer>/ as a test."
  exit 1
fi
