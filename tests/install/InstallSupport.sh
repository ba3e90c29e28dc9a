# Helpers shared by the install checks. Sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The width and height of a PNG, from its IHDR chunk: "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# The library folder of the build's install (lib, or lib64 and the like
# where GNUInstallDirs says so), relative to the prefix.
libdir() {
  sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt"
}

# The files the game installs, relative to the prefix, one a line, sorted.
expected_files() {
  printf '%s\n' \
    bin/mistrada3 \
    bin/mistrada3-replay \
    "$(libdir)/mistrada3/mistrada3-sound.so" \
    share/applications/mistrada3.desktop \
    share/icons/hicolor/256x256/apps/mistrada3.png \
    share/icons/hicolor/32x32/apps/mistrada3.png \
    share/icons/hicolor/scalable/apps/mistrada3.svg \
    share/mistrada3/m1.mid share/mistrada3/m2.mid share/mistrada3/m3.mid \
    share/mistrada3/m4.mid share/mistrada3/m5.mid share/mistrada3/m6.mid \
    share/mistrada3/m7.mid | LC_ALL=C sort
}
