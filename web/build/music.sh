#!/bin/sh
# The page's music: the seven pieces baked by the project's bake step when
# it is there, else short silent pieces, so the page and its tests have
# every file. usage: music.sh SOURCE_DIR OUT_DIR
set -eu
source_dir=$1
out=$2
mkdir -p "$out"
if [ -x "$source_dir/scripts/bake-music.sh" ]; then
  "$source_dir/scripts/bake-music.sh" "$out"
  rm -f "$out/loudness.tsv"  # the bake's own report, not for the page
  exit 0
fi
echo "music.sh: no bake step (scripts/bake-music.sh); the page's music is silent" >&2
for n in 1 2 3 4 5 6 7; do
  head -c 96000 /dev/zero | oggenc --quiet --raw --raw-rate=48000 --raw-chan=1 -o "$out/m$n.ogg" -
done
