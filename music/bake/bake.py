"""Bakes the game's pieces: each MIDI file rendered as the live mixer plays
it, brought to one loudness, and encoded as Ogg Vorbis beside a table of
what was measured.

    /usr/bin/python3 music/bake/bake.py --soundfont SF2 --out DIR m1.mid ...

Writes DIR/mN.ogg for every mN.mid and DIR/loudness.tsv. Each .ogg says in
its comments where the game hears the piece's end (MISTRADA_END_FRAME), where
only the tail is left (MISTRADA_QUIET_FRAME), the gain it was baked with
(MISTRADA_GAIN_DB) and which MIDI file it was made from
(MISTRADA_MIDI_FNV1A64), so the game plays it only for that very file.
--keep-level bakes at the level rendered (the tests' own pieces).
"""
import argparse
import multiprocessing
import os
import pathlib
import struct
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import loudness  # noqa: E402
import render  # noqa: E402

TARGET_LUFS = -18.0
# Kept below the ceiling of -1 dBTP before encoding: the encoder's own
# ringing adds a few tenths, checked again on the decoded file.
PEAK_BEFORE_ENCODING = -1.5
PEAK_CEILING = -1.0
VORBIS_QUALITY = "2"  # about 96 kbit/s: nothing audible lost, 3.8 MB for all seven


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001b3) & 0xffffffffffffffff
    return f"{h:016x}"


def write_float_wav(path, audio, rate):
    data = np.ascontiguousarray(audio, dtype="<f4").tobytes()
    channels = audio.shape[1]
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 3, channels, rate, rate * 4 * channels, 4 * channels, 32))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def read_pcm16_wav(path):
    raw = pathlib.Path(path).read_bytes()
    at = 12
    channels = 2
    while at < len(raw):
        kind, size = raw[at:at + 4], struct.unpack("<I", raw[at + 4:at + 8])[0]
        if kind == b"fmt ":
            channels = struct.unpack("<H", raw[at + 10:at + 12])[0]
        if kind == b"data":
            pcm = np.frombuffer(raw[at + 8:at + 8 + size], dtype="<i2")
            return pcm.reshape(-1, channels).astype(np.float64) / 32768.0
        at += 8 + size + (size & 1)
    raise RuntimeError(f"{path}: no audio")


def encode(audio, gain_db, tags, out, work):
    wav = work / (out.stem + ".wav")
    write_float_wav(wav, audio * 10 ** (gain_db / 20), render.SAMPLE_RATE)
    command = ["oggenc", "--quiet", "-q", VORBIS_QUALITY, "-o", str(out)]
    for key, value in tags.items():
        command += ["-c", f"{key}={value}"]
    subprocess.run(command + [str(wav)], check=True)
    decoded = work / (out.stem + ".decoded.wav")
    subprocess.run(["oggdec", "--quiet", "-o", str(decoded), str(out)], check=True)
    heard = read_pcm16_wav(decoded)
    return loudness.integrated(heard, render.SAMPLE_RATE), loudness.true_peak(heard, render.SAMPLE_RATE)


def bake_one(job):
    midi_path, soundfont, out_dir, work, keep_level = job
    midi = pathlib.Path(midi_path).read_bytes()
    rendered = render.render(midi, soundfont)
    rate = render.SAMPLE_RATE
    measured = loudness.integrated(rendered.audio, rate)
    peak = loudness.true_peak(rendered.audio, rate)
    gain = 0.0 if keep_level else min(TARGET_LUFS - measured, PEAK_BEFORE_ENCODING - peak)
    out = pathlib.Path(out_dir) / (pathlib.Path(midi_path).stem + ".ogg")
    tags = {"MISTRADA_MIDI_FNV1A64": fnv1a64(midi), "MISTRADA_END_FRAME": rendered.end_frame,
            "MISTRADA_QUIET_FRAME": rendered.quiet_frame}
    while True:
        tags["MISTRADA_GAIN_DB"] = f"{gain:.3f}"
        heard_lufs, heard_peak = encode(rendered.audio, gain, tags, out, pathlib.Path(work))
        if heard_peak <= PEAK_CEILING or keep_level:
            break
        gain -= heard_peak - PEAK_CEILING + 0.1
    seconds = len(rendered.audio) / rate
    return [out.name, f"{seconds:.2f}", f"{rendered.end_frame / rate:.2f}", f"{measured:.2f}", f"{gain:.2f}",
            f"{heard_lufs:.2f}", f"{heard_peak:.2f}", str(out.stat().st_size)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--soundfont", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=min(2, os.cpu_count() or 1))
    parser.add_argument("--keep-level", action="store_true")
    parser.add_argument("midi", nargs="+")
    args = parser.parse_args()
    out_dir = pathlib.Path(args.out)
    out_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="mistrada3-bake-") as work:
        jobs = [(m, args.soundfont, str(out_dir), work, args.keep_level) for m in args.midi]
        # The longest first, so two workers finish together.
        jobs.sort(key=lambda job: -os.path.getsize(job[0]))
        with multiprocessing.Pool(max(1, args.jobs)) as pool:
            rows = pool.map(bake_one, jobs)
    rows.sort()
    header = ["file", "seconds", "end_seconds", "rendered_lufs", "gain_db", "lufs", "true_peak_dbtp", "bytes"]
    table = "\n".join("\t".join(row) for row in [header] + rows) + "\n"
    (out_dir / "loudness.tsv").write_text(table)
    sys.stdout.write(table)
    levels = [float(row[5]) for row in rows]
    if args.keep_level:
        return
    if max(levels) - min(levels) > 4.0 or any(abs(level - TARGET_LUFS) > 2.0 for level in levels):
        sys.exit("bake: the pieces' loudness strays from the target; see loudness.tsv")


if __name__ == "__main__":
    main()
