#!/bin/sh
# check-package.sh BUILD_DIR
#
# Builds the Debian package with CPack into a temporary folder and reads it
# back with dpkg-deb: its control fields, the runtime packages it depends
# on, and the files it puts under /usr.
set -eu
build=$(cd "$1" && pwd)
. "$(dirname "$0")/InstallSupport.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/mistrada3-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$tmp/cpack.log")"
set -- "$tmp"/mistrada3_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single mistrada3_*.deb in $(ls "$tmp")"
deb=$1

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mistrada3 ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"

# Each dependency's package name, one a line, without versions.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libfluidsynth3 libstdc++6 libc6 \
  timgm6mb-soundfont fonts-ipafont-gothic; do
  echo "$depends" | grep -qx "$needed" || fail "Depends lacks $needed: $(field Depends)"
done

# The desktop's event sounds for the beep, where the user wants them.
for wanted in libcanberra0 sound-theme-freedesktop; do
  field Recommends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -qx "$wanted" ||
    fail "Recommends lacks $wanted: $(field Recommends)"
done

# The same files as an install, under /usr, and nothing else.
expected_files >"$tmp/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -tv >"$tmp/listing"
awk '$1 !~ /^d/ { print $NF }' "$tmp/listing" | sed 's|^\./usr/||' | LC_ALL=C sort >"$tmp/packaged"
diff -u "$tmp/expected" "$tmp/packaged" >&2 || fail "the packaged files differ from the expected ones (above)"
for program in mistrada3 mistrada3-replay; do
  grep " \./usr/bin/$program\$" "$tmp/listing" | grep -q '^-rwxr-xr-x' ||
    fail "/usr/bin/$program is not an executable everyone may run"
done

echo "$(basename "$deb"): $(field Depends)"
