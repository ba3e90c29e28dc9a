#!/bin/sh
# The game started with its standard error on a pipe whose reader has gone
# still draws its first frame and ends normally.
#   check-closed-stderr.sh GAME [OPTION...]
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkfifo "$tmp/pipe"
# Opened for reading and writing first, so the writer's open does not wait;
# then the only reader is closed.
exec 4<>"$tmp/pipe"
exec 5>"$tmp/pipe"
exec 4<&-
status=0
out=$("$@" 2>&5) || status=$?
exec 5>&-
if [ "$status" -ne 0 ]; then
  echo "exit status $status with standard error on a closed pipe (141: killed by SIGPIPE)"
  exit 1
fi
if [ "$out" != "first frame" ]; then
  echo "standard output: '$out', expected 'first frame'"
  exit 1
fi
