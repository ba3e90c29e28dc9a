#!/bin/sh
# check-sound-module.sh GAME MODULE
#
# The game must start without FluidSynth's libraries: neither the game nor
# its sound module needs libfluidsynth (the module loads it only to
# synthesise a player's own MIDI file), and the module shows the game only
# its factory. Nor does the module need ALSA, loaded only where no sound
# server answers.
set -eu
game=$1
module=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }

needed "$game" >/dev/null || fail "cannot read $game"
if needed "$game" | grep -q '^libfluidsynth'; then
  fail "$game needs $(needed "$game" | grep '^libfluidsynth')"
fi
if needed "$module" | grep -q '^libfluidsynth'; then
  fail "$module needs $(needed "$module" | grep '^libfluidsynth'): with the pieces baked it is never used"
fi

# ALSA is the way out only where no sound server answers: loaded then.
if needed "$module" | grep -q '^libasound'; then
  fail "$module needs $(needed "$module" | grep '^libasound'): with a sound server it is never used"
fi

# Defined dynamic symbols other than the factory (the version script's
# name for the module's version node aside).
exported=$(readelf --dyn-syms -W "$module" |
  awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $4 != "SECTION" && $4 != "FILE" && $8 != "" { print $8 }' | sed 's/@.*//' | LC_ALL=C sort -u)
[ "$exported" = mistrada_make_sound_backend ] ||
  fail "$module exports more than its factory: $(echo "$exported" | tr '\n' ' ')"

echo "neither mistrada3 nor its sound module needs libfluidsynth or libasound; the module exports only its factory"
