#!/bin/sh
# check-package-install.sh BUILD_DIR
#
# The Debian package as a new user meets it: installed with apt, the game
# started from / finds its sound module, soundfont and music and plays the
# title music's first sound; then removed, after which dpkg no longer knows
# the package and none of its files is left.
# It installs into the system, so it runs only as root and only where the
# game is not installed already (status 77: skipped), one run at a time on
# the machine.
set -eu
build=$(cd "$1" && pwd)
. "$(dirname "$0")/InstallSupport.sh"

[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package needs root"; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/mistrada3-dpkg.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$tmp/cpack.log")"
set -- "$tmp"/mistrada3_*.deb
deb=$1

# Several builds on one machine test one after the other.
exec 9>/tmp/mistrada3-package-install.lock
flock -w 600 9 || fail "another run held the lock for ten minutes"

if dpkg-query -W -f='${Status}' mistrada3 2>/dev/null | grep -q 'install ok'; then
  echo "skipped: mistrada3 is installed on this machine already, and stays"
  exit 77
fi

# Everything it depends on is installed already (by scripts/setup.sh), so
# apt fetches nothing; it waits for another install on the machine to end.
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "$@"
}
apt_get install "$deb" >"$tmp/install.log" 2>&1 || {
  apt_get remove mistrada3 >/dev/null 2>&1 || true
  fail "apt-get install failed: $(cat "$tmp/install.log")"
}
dpkg-query -L mistrada3 | LC_ALL=C sort >"$tmp/files"

# From /, with a home of its own and ALSA's null device for a sound card:
# the title music's first sound reaches the device, so the module, the
# soundfont and m1.mid were all found, and nothing else was said.
home=$tmp/home
mkdir -p "$home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
status=0
(cd / && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=offscreen \
  timeout 60 /usr/games/mistrada3 --quit-after-first-sound) >"$tmp/out" 2>"$tmp/err" || status=$?
apt_get remove mistrada3 >"$tmp/remove.log" 2>&1 || fail "apt-get remove failed: $(cat "$tmp/remove.log")"
[ "$status" -eq 0 ] || fail "the installed game, started from /, exited with $status: $(cat "$tmp/err")"
[ ! -s "$tmp/err" ] || fail "the installed game, started from /, said: $(cat "$tmp/err")"

# Gone: dpkg lists nothing of it (no "rc" state) and its files are away.
if dpkg-query -W mistrada3 >/dev/null 2>&1; then
  fail "dpkg still lists the package: $(dpkg -l mistrada3 | tail -1)"
fi
left=""
while read -r path; do
  [ -d "$path" ] && continue  # folders shared with other packages stay
  [ -e "$path" ] && left="$left $path"
done <"$tmp/files"
for folder in /usr/share/games/mistrada3 /usr/lib/games/mistrada3 /usr/share/doc/mistrada3; do
  [ -e "$folder" ] && left="$left $folder"
done
[ -z "$left" ] || fail "left behind after apt-get remove:$left"

echo "installed, started from / with its music, removed without a trace"
