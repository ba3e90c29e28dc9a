#!/bin/sh
# check-install.sh BUILD_DIR
#
# Installs the build into a temporary prefix and checks what a desktop
# expects there: the two programs, the seven pieces in the data folder, a
# valid menu entry and the icon at three sizes. Then starts the installed
# game offscreen from another working folder and sees that it finds its
# music there, and that a piece missing everywhere is named with every place
# searched.
set -eu
build=$(cd "$1" && pwd)
. "$(dirname "$0")/InstallSupport.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/mistrada3-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)  # the game names places by their real paths
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

expected_files >"$tmp/expected"
(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/installed"
diff -u "$tmp/expected" "$tmp/installed" >&2 || fail "the installed files differ from the expected ones (above)"

for program in mistrada3 mistrada3-replay; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
for n in 1 2 3 4 5 6 7; do
  [ "$(head -c 4 "$prefix/share/mistrada3/m$n.mid")" = MThd ] || fail "m$n.mid is not a MIDI file"
done
desktop-file-validate "$prefix/share/applications/mistrada3.desktop" || fail "the menu entry is not valid"
grep -qx 'Exec=mistrada3' "$prefix/share/applications/mistrada3.desktop" || fail "the menu entry does not start mistrada3"
grep -qx 'Icon=mistrada3' "$prefix/share/applications/mistrada3.desktop" || fail "the menu entry has not the game's icon"
icons=$prefix/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/mistrada3.svg" || fail "the scalable icon is no SVG"
for size in 32 256; do
  [ "$(png_size "$icons/${size}x${size}/apps/mistrada3.png")" = "$size $size" ] ||
    fail "the ${size}x${size} icon is $(png_size "$icons/${size}x${size}/apps/mistrada3.png")"
done

# The game, installed, started elsewhere. ALSA's null device stands in for
# a sound card, so the music back-end starts and opens every piece.
home=$tmp/home
mkdir -p "$home" "$tmp/elsewhere"
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
run_installed() {
  (cd "$tmp/elsewhere" &&
    HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen \
      "$prefix/bin/mistrada3" --quit-after-first-frame) 2>"$tmp/stderr" ||
    fail "the installed game exited with $?: $(cat "$tmp/stderr")"
}

run_installed
if grep -q 'playing silently' "$tmp/stderr"; then
  fail "no music back-end, so no music was looked for: $(cat "$tmp/stderr")"
fi
if grep -q 'music file' "$tmp/stderr"; then
  fail "the installed game did not find its music: $(cat "$tmp/stderr")"
fi

mv "$prefix/share/mistrada3/m4.mid" "$tmp/m4.mid"
run_installed
want="mistrada3: cannot find music file m4.mid (looked for $tmp/elsewhere/m4.mid, $prefix/bin/m4.mid or $prefix/share/mistrada3/m4.mid); TownMusic stays silent"
[ "$(grep 'music file' "$tmp/stderr")" = "$want" ] ||
  fail "a missing piece should be told in one line naming where it was looked for:
want: $want
got:  $(cat "$tmp/stderr")"

echo "installed tree, menu entry, icons and music: fine"
