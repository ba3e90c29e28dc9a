"""The bake step's meter on signals whose loudness is known, and the table
of the seven pieces the build baked.

    /usr/bin/python3 tests/music/bake_test.py SOURCE_DIR BUILD_DIR
"""
import math
import pathlib
import sys
import unittest

import numpy as np

SOURCE, BUILD = (pathlib.Path(p) for p in sys.argv[1:3])
sys.path.insert(0, str(SOURCE / "music" / "bake"))
import loudness  # noqa: E402

RATE = 44100


def sine(freq, amplitude, seconds, channels=2):
    t = np.arange(int(RATE * seconds)) / RATE
    wave = amplitude * np.sin(2 * np.pi * freq * t)
    return np.stack([wave] * channels, axis=1)


class MeterTest(unittest.TestCase):
    def test_a_sine_at_1_khz_reads_its_level_in_both_channels(self):
        # BS.1770's own check: at 997 Hz the K-weighting gains 0.691 dB,
        # which its offset takes back, so stereo A reads 20 log10 A.
        for db in (-10.0, -20.0, -30.0):
            with self.subTest(db=db):
                level = loudness.integrated(sine(997, 10 ** (db / 20), 10), RATE)
                self.assertAlmostEqual(level, db, delta=0.05)

    def test_one_channel_reads_three_db_lower(self):
        audio = sine(997, 0.1, 10)
        audio[:, 1] = 0
        self.assertAlmostEqual(loudness.integrated(audio, RATE), -23.01, delta=0.05)

    def test_the_gates_leave_out_silence(self):
        # Ten seconds of tone and twenty of silence read as the tone alone.
        tone = sine(997, 0.1, 10)
        audio = np.concatenate([tone, np.zeros((RATE * 20, 2))])
        self.assertAlmostEqual(loudness.integrated(audio, RATE), -20.0, delta=0.1)

    def test_low_rumble_counts_for_little(self):
        # The high pass: 20 Hz at the same amplitude reads far quieter.
        self.assertLess(loudness.integrated(sine(20, 0.1, 10), RATE), -30.0)

    def test_true_peak_finds_the_peak_between_samples(self):
        # A quarter of the sample rate, a phase of 45 degrees: every sample
        # is at 0.707 of the wave's true peak.
        t = np.arange(RATE) / RATE
        wave = np.sin(2 * np.pi * RATE / 4 * t + np.pi / 4)
        audio = np.stack([wave, wave], axis=1) * 0.5
        self.assertAlmostEqual(20 * math.log10(np.abs(audio).max()), -9.03, delta=0.05)
        self.assertAlmostEqual(loudness.true_peak(audio, RATE), -6.02, delta=0.1)


class BakedPiecesTest(unittest.TestCase):
    def test_the_seven_pieces_are_at_one_loudness_and_below_the_ceiling(self):
        table = (BUILD / "loudness.tsv").read_text().splitlines()
        rows = [dict(zip(table[0].split("\t"), line.split("\t"))) for line in table[1:]]
        print("\n" + "\n".join(table), file=sys.stderr)
        self.assertEqual(sorted(r["file"] for r in rows), [f"m{n}.ogg" for n in range(1, 8)])
        levels = [float(r["lufs"]) for r in rows]
        for row in rows:
            with self.subTest(piece=row["file"]):
                self.assertAlmostEqual(float(row["lufs"]), -18.0, delta=1.0)
                self.assertLessEqual(float(row["true_peak_dbtp"]), -1.0)
                self.assertTrue((BUILD / row["file"]).read_bytes().startswith(b"OggS"))
        self.assertLessEqual(max(levels) - min(levels), 2.0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
