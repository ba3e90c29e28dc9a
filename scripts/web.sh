#!/bin/sh
# The browser edition in one command: installs what is missing, builds the
# site (build-web/site/) and serves it on http://127.0.0.1:8000/.
#   scripts/web.sh            build and serve
#   scripts/web.sh --build    build only
#   scripts/web.sh --test     build, then run the web edition's tests (the
#                             desktop build's mistrada3-replay must be built)
# Any static web server can serve build-web/site/ instead.
set -eu
cd "$(dirname "$0")/.."

# The music is baked from the scores in Ogg Vorbis as the desktop plays
# them (abcmidi, libfluidsynth3, the soundfont, numpy, vorbis-tools);
# docs/web.md says why not Opus.
PACKAGES="cmake ninja-build emscripten nodejs gettext
  python3-fonttools python3-brotli fonts-ipafont-gothic
  abcmidi libfluidsynth3 timgm6mb-soundfont python3-numpy vorbis-tools"
missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
# The tests drive Debian's Chromium with puppeteer-core from npm.
if [ "${1:-}" = "--test" ]; then
  dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing="$missing chromium"
  command -v npm >/dev/null || missing="$missing npm"
fi
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  as_root=""
  [ "$(id -u)" -eq 0 ] || as_root="sudo"
  $as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
fi

# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
[ -f build-web/build.ninja ] || emcmake cmake -S . -B build-web -G Ninja -DMISTRADA_WEB=ON
cmake --build build-web

case "${1:-}" in
  --build) exit 0 ;;
  --test)
    # Exactly the versions the lockfile pins.
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
    exec ctest --test-dir build-web --output-on-failure ;;
esac
echo "ミストラーダ3 in the browser: http://127.0.0.1:8000/ (Ctrl-C stops it)"
exec /usr/bin/python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
