#!/bin/sh
# Bakes the game's seven pieces into OUTDIR as Ogg Vorbis (m1.ogg ... m7.ogg,
# and loudness.tsv), for the desktop build and the browser edition alike.
#
#   scripts/bake-music.sh [--keep-level] OUTDIR [m1.mid ...]
#
# Without MIDI files it makes them from music/*.abc first, as the build
# does. --keep-level leaves the pieces at the level rendered instead of
# bringing them to the game's loudness (the tests' own pieces). Needs only Debian packages: abcmidi, libfluidsynth3,
# timgm6mb-soundfont, python3-numpy and vorbis-tools (see scripts/setup.sh).
#
# A bake takes some 40 s of CPU, so its result is kept in a cache keyed by
# everything it is made from; MISTRADA_BAKE_CACHE names the cache folder
# (default ~/.cache/mistrada3-bake; empty: no cache). MISTRADA_SOUNDFONT
# names another soundfont.
set -eu
level=""
if [ "${1-}" = --keep-level ]; then level=--keep-level; shift; fi
[ $# -ge 1 ] || { echo "usage: $0 [--keep-level] OUTDIR [m1.mid ...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1
shift
soundfont=${MISTRADA_SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}
[ -f "$soundfont" ] || { echo "bake-music: no soundfont at $soundfont" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/mistrada3-bake.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
if [ $# -eq 0 ]; then
  for score in "$here"/music/m*.abc; do
    name=$(basename "$score" .abc)
    abc2midi "$score" -o "$work/$name.mid" -silent >/dev/null
    set -- "$@" "$work/$name.mid"
  done
fi

# The cache key: the pieces, the soundfont, the baking code and the tools.
key=$( {
  echo "$level"
  for midi in "$@"; do basename "$midi"; cat "$midi"; done
  cat "$soundfont" "$here"/music/bake/*.py
  oggenc --version
  /usr/bin/python3 -c 'import ctypes.util, numpy; print(ctypes.util.find_library("fluidsynth"), numpy.__version__)'
  dpkg-query -W -f='${Version}' libfluidsynth3 2>/dev/null || true
} | sha256sum | cut -c1-32)
cache=${MISTRADA_BAKE_CACHE-${HOME:+$HOME/.cache/mistrada3-bake}}

mkdir -p "$out"
if [ -n "$cache" ] && [ -f "$cache/$key/loudness.tsv" ]; then
  cp "$cache/$key"/* "$out"/
  echo "bake-music: the pieces as baked before (cache $cache/$key)"
  exit 0
fi
/usr/bin/python3 "$here/music/bake/bake.py" $level --soundfont "$soundfont" --out "$work/out" "$@"
cp "$work"/out/* "$out"/
# A cache that cannot be written is no fault: the next bake just takes longer.
if [ -n "$cache" ] && mkdir -p "$cache/$key.part" 2>/dev/null; then
  if cp "$work"/out/* "$cache/$key.part"/ 2>/dev/null && mv "$cache/$key.part" "$cache/$key" 2>/dev/null; then :; else
    rm -rf "$cache/$key.part"
  fi
fi
