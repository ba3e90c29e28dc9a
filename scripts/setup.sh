#!/bin/sh
# Installs whatever Debian packages are missing, then configures and builds.
# Safe to run again and again: it installs nothing that is already there.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev
  libfluidsynth-dev timgm6mb-soundfont abcmidi
  python3-numpy vorbis-tools libvorbis-dev
  libpulse-dev libasound2-dev libfontconfig-dev
  libsdl2-dev
  fonts-ipafont-gothic
  libgtest-dev libbenchmark-dev
  desktop-file-utils dpkg-dev
  clang libclang-rt-14-dev
  xvfb libxcb1-dev openbox x11-utils xdotool
  dbus-daemon at-spi2-core python3-pyatspi
  scdoc man-db lintian appstream
  gettext"

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  as_root=""
  [ "$(id -u)" -eq 0 ] || as_root="sudo"
  $as_root apt-get update -qq
  # Recommends would pull in a 120 MB soundfont and a desktop synthesiser.
  DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
