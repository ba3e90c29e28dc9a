#!/usr/bin/python3
"""Makes the page's font: the game's face cut down to the characters the
game and the page can show, as WOFF2.

Every character of the given text files is kept (the game's sources, its
catalogues, the page's own words), and printable ASCII. A character the face
has no glyph for stops the build, naming it and where it was found, so no
text ever shows a missing-glyph box in the browser.

    subset_font.py FONT OUT.woff2 TEXTFILE...
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Line breaks, tabs and the like are never drawn.
def drawn(character):
    return ord(character) >= 0x20 and ord(character) != 0x7f and character not in '\ufeff\u200b'


def characters_of(paths):
    """Each drawn character with the first file it was found in."""
    found = {chr(c): '(printable ASCII)' for c in range(0x20, 0x7f)}
    for path in paths:
        with open(path, encoding='utf-8') as text:
            for character in text.read():
                if drawn(character) and character not in found:
                    found[character] = path
    return found


def missing(font, found):
    cmap = font.getBestCmap()
    return {c: where for c, where in found.items() if ord(c) not in cmap}


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    face, out, texts = argv[1], argv[2], argv[3:]
    font = TTFont(face)
    found = characters_of(texts)
    lacking = missing(font, found)
    if lacking:
        for character, where in sorted(lacking.items()):
            print(f'error: {face} has no glyph for {character!r} (U+{ord(character):04X}), found in {where}',
                  file=sys.stderr)
        return 1
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ['*']
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in found])
    subsetter.subset(font)
    font.flavor = 'woff2'
    font.save(out)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
