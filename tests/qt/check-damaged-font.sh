#!/bin/sh
# A Japanese font whose file is damaged while fontconfig's cache still lists
# it (an update cut short, a disk error): every kana and kanji would show as
# an empty box. The check must say so in one line naming the font and the
# package that holds it.
#   check-damaged-font.sh FONT_CHECK FONT_FILE
set -eu
check=$1
font=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/fonts"
cat >"$tmp/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$tmp/fonts</dir>
  <cachedir>$tmp/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$tmp/fonts.conf"
want="mistrada3: the Japanese font IPAPGothic cannot be drawn (its file may be damaged); text shows as boxes - reinstall the package fonts-ipafont-gothic"

for size in 4096 0; do
  rm -rf "$tmp/cache"
  cp "$font" "$tmp/fonts/ipagp.ttf"
  # Sound, the face draws and nothing is said; the cache is written.
  if ! said=$("$check" 2>&1); then
    echo "the intact font was refused: $said"
    exit 1
  fi
  # Damaged in place: the folder is unchanged, so the cache still lists it.
  truncate -s "$size" "$tmp/fonts/ipagp.ttf"
  status=0
  said=$("$check" 2>&1 | grep -v '^QStandardPaths:') || status=$?
  if [ "$said" != "$want" ]; then
    echo "cut to $size bytes, it said:"
    echo "$said"
    echo "expected exactly:"
    echo "$want"
    exit 1
  fi
done
