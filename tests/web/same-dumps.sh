#!/bin/sh
# The wasm replay driver under node dumps what the native one dumps, byte
# for byte, and ends with the same status.
# usage: same-dumps.sh NODE WASM_REPLAY_JS NATIVE_REPLAY SCRIPT LANGUAGE
set -u
node=$1 wasm=$2 native=$3 script=$4 language=$5
if [ ! -x "$native" ]; then
  echo "no native mistrada3-replay at $native: build the desktop edition first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" --language "$language" "$script" >"$work/native" 2>"$work/native.err"
native_status=$?
"$node" --no-experimental-fetch "$wasm" --language "$language" "$script" >"$work/wasm" 2>"$work/wasm.err"
wasm_status=$?
if [ "$native_status" != "$wasm_status" ]; then
  echo "status: native $native_status, wasm $wasm_status" >&2
  cat "$work/wasm.err" >&2
  exit 1
fi
if ! cmp "$work/native" "$work/wasm"; then
  diff "$work/native" "$work/wasm" | head -c 2000 >&2
  exit 1
fi
echo "$(wc -l <"$work/wasm") dumps alike"
