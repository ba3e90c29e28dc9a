#!/bin/sh
# check-package.sh BUILD_DIR APP_ID
#
# Builds the Debian package with CPack into a temporary folder and reads it
# back: its control fields, the runtime packages it depends on, the files it
# puts under /usr and the lack of maintainer scripts; its manual pages as
# man shows them; and what lintian, Debian's package checker, says of it
# (nothing but the tags allowed below, each with its reason).
set -eu
build=$(cd "$1" && pwd)
app_id=$2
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
  timgm6mb-soundfont fonts-ipafont-gothic libsdl2-2.0-0; do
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
  grep " \./usr/games/$program\$" "$tmp/listing" | grep -q '^-rwxr-xr-x' ||
    fail "/usr/games/$program is not an executable everyone may run"
done

# No maintainer scripts: nothing to run on install, and nothing left for
# dpkg to keep once the package is removed.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "the control archive holds more than control and md5sums: $control"

dpkg-deb -x "$deb" "$tmp/root"
check_manual_pages "$tmp/root/usr/share/man/man6" "$tmp/root/usr/games"

# What lintian may say, as "TAG FIRST-WORD" (* for any) and why it stays.
allowed='
spelling-error-in-binary akS  bytes inside the compressed pictures, not a word
spelling-error-in-binary nam  bytes of machine code that happen to read so, not a word
hardening-no-fortify-functions [usr/lib/games/mistrada3/mistrada3-sound.so]  built with _FORTIFY_SOURCE=2, but its copies and reads (of the soundfont, pread) take sizes known only while it runs, which have no checked form
'
status=0
lintian --no-cfg -EvI --pedantic --color never --fail-on none "$deb" >"$tmp/lintian" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "lintian could not check the package ($status): $(cat "$tmp/lintian")"
grep -E '^[EWIPX]: ' "$tmp/lintian" | while read -r line; do
  tag=$(echo "$line" | cut -d' ' -f3)
  word=$(echo "$line" | cut -d' ' -f4)
  # Compared as words: a path in brackets is no pattern.
  echo "$allowed" | awk -v t="$tag" -v w="$word" '$1 == t && ($2 == w || $2 == "*") { found = 1 } END { exit !found }' ||
    echo "$line"
done >"$tmp/refused"
[ ! -s "$tmp/refused" ] || fail "lintian says (refused: $(cat "$tmp/refused")): $(cat "$tmp/lintian")"

echo "$(basename "$deb"): $(field Depends)"
echo "lintian -EvI --pedantic:"
cat "$tmp/lintian"
