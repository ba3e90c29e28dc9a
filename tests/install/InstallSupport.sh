# Helpers shared by the install checks. Sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The width and height of a PNG, from its IHDR chunk: "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# A cache variable of the build (the install folders), by name.
cached() {
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

# The files the game installs, relative to the prefix, one a line, sorted.
expected_files() {
  games=$(cached MISTRADA_INSTALL_GAMESDIR)
  data=$(cached MISTRADA_INSTALL_DATADIR)
  id=$(app_id)
  {
    printf '%s\n' "$games/mistrada3" "$games/mistrada3-replay" \
      "$(cached MISTRADA_INSTALL_LIBDIR)/mistrada3-sound.so" \
      "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
      share/icons/hicolor/scalable/apps/mistrada3.svg \
      share/doc/mistrada3/copyright share/doc/mistrada3/changelog.gz \
      share/man/man6/mistrada3.6.gz share/man/man6/mistrada3-replay.6.gz \
      share/locale/en/LC_MESSAGES/mistrada3.mo
    for size in $icon_sizes; do
      echo "share/icons/hicolor/${size}x${size}/apps/mistrada3.png"
    done
    for n in 1 2 3 4 5 6 7; do
      echo "$data/m$n.mid"
      echo "$data/m$n.ogg"
    done
  } | LC_ALL=C sort
}

icon_sizes="16 24 32 48 64 128 256"

# The id desktops know the game by, which names its menu entry: the checks'
# second argument.
app_id() {
  echo "$app_id"
}

# Both manual pages render without a warning from man or groff, even in the
# plain C locale (so they hold nothing but ASCII), and each
# names every option its program's --help lists. $1: the folder of the
# pages; $2: the folder of the programs.
check_manual_pages() {
  for page in mistrada3 mistrada3-replay; do
    file=$1/$page.6.gz
    [ -f "$file" ] || fail "no manual page $file"
    rendered=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$file" 2>"$tmp/man-warnings") ||
      fail "man could not render $page(6): $(cat "$tmp/man-warnings")"
    [ ! -s "$tmp/man-warnings" ] || fail "man warns about $page(6): $(cat "$tmp/man-warnings")"
    for option in $("$2/$page" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
      echo "$rendered" | grep -q -- "^ *$option\b" || fail "$page(6) does not list $option, which --help lists"
    done
  done
}
