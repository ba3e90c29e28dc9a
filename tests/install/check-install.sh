#!/bin/sh
# check-install.sh BUILD_DIR APP_ID
#
# Installs the build into a temporary prefix and checks what a desktop and a
# packager expect there: the two programs, the sound module in the game's
# library folder, the seven pieces in the data folder, a valid menu entry
# and AppStream metadata, the icon at every size, the manual pages, the
# copyright file and the changelog. Then starts the installed game offscreen
# from another working folder: it draws its first frame and quits, and it
# finds its music from there, naming every place searched for a piece found
# nowhere.
set -eu
build=$(cd "$1" && pwd)
app_id=$2
. "$(dirname "$0")/InstallSupport.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/mistrada3-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)  # the game names places by their real paths
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

expected_files >"$tmp/expected"
(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/installed"
diff -u "$tmp/expected" "$tmp/installed" >&2 || fail "the installed files differ from the expected ones (above)"

games=$prefix/$(cached MISTRADA_INSTALL_GAMESDIR)
data=$prefix/$(cached MISTRADA_INSTALL_DATADIR)
for program in mistrada3 mistrada3-replay; do
  [ -x "$games/$program" ] || fail "$games/$program is not executable"
done
for n in 1 2 3 4 5 6 7; do
  [ "$(head -c 4 "$data/m$n.mid")" = MThd ] || fail "m$n.mid is not a MIDI file"
  [ "$(head -c 4 "$data/m$n.ogg")" = OggS ] || fail "m$n.ogg is not an Ogg file"
done
entry=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Exec=mistrada3' "$entry" || fail "the menu entry does not start mistrada3"
grep -qx 'Icon=mistrada3' "$entry" || fail "the menu entry has not the game's icon"
grep -qx 'Name\[ja\]=ミストラーダ3' "$entry" || fail "the menu entry has no Japanese name"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$tmp/appstream" 2>&1 ||
  fail "the AppStream metadata is not valid: $(cat "$tmp/appstream")"
icons=$prefix/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/mistrada3.svg" || fail "the scalable icon is no SVG"
for size in $icon_sizes; do
  [ "$(png_size "$icons/${size}x${size}/apps/mistrada3.png")" = "$size $size" ] ||
    fail "the ${size}x${size} icon is $(png_size "$icons/${size}x${size}/apps/mistrada3.png")"
done
check_manual_pages "$prefix/share/man/man6" "$games"
grep -q '^License: Expat$' "$prefix/share/doc/mistrada3/copyright" || fail "the copyright file names no Expat licence"
# The newest release, in the changelog and the metadata, is the version the
# programs tell.
version=$("$games/mistrada3" --version | cut -d' ' -f2)
[ "$("$games/mistrada3-replay" --version)" = "mistrada3-replay $version" ] ||
  fail "the two programs tell different versions: $version and $("$games/mistrada3-replay" --version)"
[ "$(gzip -dc "$prefix/share/doc/mistrada3/changelog.gz" | head -1)" = "mistrada3 ($version) unstable; urgency=medium" ] ||
  fail "the changelog does not start with version $version: $(gzip -dc "$prefix/share/doc/mistrada3/changelog.gz" | head -1)"
[ "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$prefix/share/metainfo/$app_id.metainfo.xml" | head -1)" = "$version" ] ||
  fail "the AppStream metadata's newest release is not $version"

# The English texts, installed with the game, are found by it.
printf 'dump\n' | "$games/mistrada3-replay" --language en >"$tmp/english" 2>"$tmp/stderr" ||
  fail "the installed replay program refused English: $(cat "$tmp/stderr")"
grep -q '"text":"New Game"' "$tmp/english" || fail "the installed replay program does not speak English"

# The game, installed, started elsewhere, quits after its first frame.
home=$tmp/home
mkdir -p "$home" "$tmp/elsewhere"
(cd "$tmp/elsewhere" && QT_QPA_PLATFORM=offscreen "$games/mistrada3" --quit-after-first-frame) 2>"$tmp/stderr" ||
  fail "the installed game exited with $?: $(cat "$tmp/stderr")"

# Its music, found from elsewhere, by the sound module loaded from the
# game's library folder (without it the game plays silently, and says so).
# The sound starts on a thread of its own after the first frame, so the
# game runs until it has looked for every piece: the last one it opens,
# m7.mid, is taken away, and once it says so the six before it were looked
# for, and found, since it names no other.
# ALSA's null device stands in for a sound card, so the music back-end
# starts and opens every piece.
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
mv "$data/m7.mid" "$tmp/m7.mid"
cd "$tmp/elsewhere"
HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen "$games/mistrada3" 2>"$tmp/stderr" &
game=$!
cd "$tmp"
waited=0
while ! grep -q 'm7\.mid' "$tmp/stderr" && ! grep -q 'playing silently' "$tmp/stderr" && [ "$waited" -lt 300 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true

if grep -q 'playing silently' "$tmp/stderr"; then
  fail "no music back-end, so no music was looked for: $(cat "$tmp/stderr")"
fi
want="mistrada3: cannot find music file m7.mid (looked for $tmp/elsewhere/m7.mid, $games/m7.mid or $data/m7.mid); EndingMusic stays silent"
[ "$(grep 'music file' "$tmp/stderr")" = "$want" ] ||
  fail "only m7.mid should be missing, told in one line naming where it was looked for:
want: $want
got:  $(cat "$tmp/stderr")"

echo "installed tree, menu entry, metadata, icons, manual pages and music: fine"
