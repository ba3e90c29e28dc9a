#!/usr/bin/python3
"""The page's font is made only when the face has a glyph for every
character of the texts given; otherwise the build stops naming it.

    glyph_check_test.py SUBSET_FONT_PY FACE
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT, FACE = sys.argv[1], sys.argv[2]

# (name, text, whether the font is made, what the error names)
CASES = [
    ('japanese_and_ascii', '始めから 北 ゾンビが現れた！！ HP 40 yen\n', True, None),
    ('full_width_blanks_and_tabs', '　　名前\t\r\n', True, None),
    ('character_outside_the_face', 'ゾンビ𠮷が現れた', False, 'U+20BB7'),
    ('emoji', 'Dragon 🐉', False, 'U+1F409'),
    ('one_missing_among_many', '宿屋' * 50 + '\u0b85', False, 'U+0B85'),
]


class GlyphCheck(unittest.TestCase):
    def run_case(self, text):
        with tempfile.TemporaryDirectory() as work:
            source = os.path.join(work, 'texts.po')
            with open(source, 'w', encoding='utf-8') as out:
                out.write(text)
            font = os.path.join(work, 'game.woff2')
            done = subprocess.run([sys.executable, SCRIPT, FACE, font, source],
                                  capture_output=True, text=True, check=False)
            return done, os.path.exists(font), source

    def test_cases(self):
        for name, text, made, named in CASES:
            with self.subTest(name):
                done, exists, source = self.run_case(text)
                self.assertEqual(done.returncode == 0, made, done.stderr)
                self.assertEqual(exists, made)
                if named:
                    self.assertIn(named, done.stderr)
                    self.assertIn(source, done.stderr)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
