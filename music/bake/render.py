"""Renders one MIDI piece exactly as the game's live mixer plays it.

The same library (libfluidsynth, through ctypes), the same synthesizer
settings, reverb and chorus mixed into the two channels the same way, the
same blocks, and the same rule for where a piece ends: its end is when the
player's tick reaches the last event's, its sound runs on until no voice is
left and then for the tail, as the mixer lets a run die away.
"""
import ctypes
import ctypes.util

import numpy as np

# These mirror the live mixer (src/music/fluidsynth): change them together.
SAMPLE_RATE = 44100
POLYPHONY = 128
CHUNK_FRAMES = 512
TAIL_SECONDS = 1.5
PLAYER_DONE = 3  # FLUID_PLAYER_DONE
FLUID_OK = 0

_lib = None


def _fluidsynth():
    global _lib
    if _lib is None:
        name = ctypes.util.find_library("fluidsynth") or "libfluidsynth.so.3"
        lib = ctypes.CDLL(name)
        p = ctypes.c_void_p
        for fn, res, args in [
            ("new_fluid_settings", p, []),
            ("delete_fluid_settings", None, [p]),
            ("fluid_settings_setnum", ctypes.c_int, [p, ctypes.c_char_p, ctypes.c_double]),
            ("fluid_settings_setint", ctypes.c_int, [p, ctypes.c_char_p, ctypes.c_int]),
            ("fluid_settings_setstr", ctypes.c_int, [p, ctypes.c_char_p, ctypes.c_char_p]),
            ("new_fluid_synth", p, [p]),
            ("delete_fluid_synth", None, [p]),
            ("fluid_synth_sfload", ctypes.c_int, [p, ctypes.c_char_p, ctypes.c_int]),
            ("new_fluid_player", p, [p]),
            ("delete_fluid_player", None, [p]),
            ("fluid_player_add_mem", ctypes.c_int, [p, ctypes.c_void_p, ctypes.c_size_t]),
            ("fluid_player_play", ctypes.c_int, [p]),
            ("fluid_player_get_status", ctypes.c_int, [p]),
            ("fluid_player_get_total_ticks", ctypes.c_int, [p]),
            ("fluid_player_get_current_tick", ctypes.c_int, [p]),
            ("fluid_synth_get_active_voice_count", ctypes.c_int, [p]),
            ("fluid_synth_process", ctypes.c_int,
             [p, ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_void_p),
              ctypes.c_int, ctypes.POINTER(ctypes.c_void_p)]),
            ("fluid_set_log_function", p, [ctypes.c_int, p, p]),
        ]:
            f = getattr(lib, fn)
            f.restype = res
            f.argtypes = args
        # Its warnings (unused presets and the like) are not ours to print.
        for level in range(5):
            lib.fluid_set_log_function(level, None, None)
        _lib = lib
    return _lib


class Rendered:
    def __init__(self, audio, end_frame, quiet_frame):
        self.audio = audio          # float32, shape (frames, 2)
        self.end_frame = end_frame  # where the game hears the piece's end
        # Where no voice sounds any more and only the tail is left.
        self.quiet_frame = quiet_frame


def render(midi_bytes, soundfont):
    """The piece from its first frame to where the mixer lets it rest."""
    lib = _fluidsynth()
    settings = lib.new_fluid_settings()
    lib.fluid_settings_setnum(settings, b"synth.sample-rate", float(SAMPLE_RATE))
    lib.fluid_settings_setint(settings, b"synth.polyphony", POLYPHONY)
    lib.fluid_settings_setstr(settings, b"player.timing-source", b"sample")
    lib.fluid_settings_setint(settings, b"player.reset-synth", 0)
    synth = lib.new_fluid_synth(settings)
    player = None
    try:
        if lib.fluid_synth_sfload(synth, str(soundfont).encode(), 1) < 0:
            raise RuntimeError(f"cannot load soundfont {soundfont}")
        player = lib.new_fluid_player(synth)
        data = ctypes.create_string_buffer(midi_bytes, len(midi_bytes))
        if lib.fluid_player_add_mem(player, data, len(midi_bytes)) != FLUID_OK or \
                lib.fluid_player_play(player) != FLUID_OK:
            raise RuntimeError("not a playable MIDI file")
        return _run(lib, synth, player)
    finally:
        if player:
            lib.delete_fluid_player(player)
        lib.delete_fluid_synth(synth)
        lib.delete_fluid_settings(settings)


def _finished(lib, player):
    if lib.fluid_player_get_status(player) == PLAYER_DONE:
        return True
    total = lib.fluid_player_get_total_ticks(player)
    return total > 0 and lib.fluid_player_get_current_tick(player) >= total


def _run(lib, synth, player):
    tail = int(SAMPLE_RATE * TAIL_SECONDS)
    # Rendered straight into one growing buffer per channel, block by block.
    capacity = SAMPLE_RATE * 64
    left = np.zeros(capacity, dtype=np.float32)
    right = np.zeros(capacity, dtype=np.float32)
    rendered = 0
    end_frame = None
    quiet = 0
    quiet_frame = None
    # A piece that never ends still stops: an hour is far past any of ours.
    while rendered < SAMPLE_RATE * 3600:
        if rendered + CHUNK_FRAMES > capacity:
            capacity *= 2
            left = np.concatenate([left, np.zeros_like(left)])
            right = np.concatenate([right, np.zeros_like(right)])
        lp = ctypes.c_void_p(left.ctypes.data + rendered * 4)
        rp = ctypes.c_void_p(right.ctypes.data + rendered * 4)
        out = (ctypes.c_void_p * 2)(lp, rp)
        fx = (ctypes.c_void_p * 4)(lp, rp, lp, rp)  # reverb and chorus, mixed in
        lib.fluid_synth_process(synth, CHUNK_FRAMES, 4, fx, 2, out)
        rendered += CHUNK_FRAMES
        if not _finished(lib, player):
            continue
        if end_frame is None:
            end_frame = rendered
        if lib.fluid_synth_get_active_voice_count(synth) > 0:
            quiet = 0
            continue
        if quiet == 0:
            quiet_frame = rendered
        quiet += CHUNK_FRAMES
        if quiet >= tail:
            break
    audio = np.stack([left[:rendered], right[:rendered]], axis=1)
    end_frame = end_frame if end_frame is not None else rendered
    return Rendered(audio, end_frame, quiet_frame if quiet_frame is not None else rendered)
