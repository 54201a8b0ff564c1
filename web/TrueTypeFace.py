#!/usr/bin/python3
"""Writes a TrueType copy of an OpenType face with PostScript outlines.

The page's PDF writer embeds only TrueType outlines, while the faces the page
serves have PostScript (CFF) ones. The cubic curves are turned into quadratic
ones within a tenth of a font unit per thousand, finer than any printer shows.

    TrueTypeFace.py SOURCE.otf TARGET.ttf
"""

import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

# Largest distance from a cubic to its quadratic copy, in em units per thousand.
MAX_ERROR_PER_EM = 1.0 / 1000


def to_truetype(source, target):
    font = TTFont(source)
    if "glyf" in font:
        font.save(target)
        return
    glyph_set = font.getGlyphSet()
    max_error = font["head"].unitsPerEm * MAX_ERROR_PER_EM
    glyphs = {}
    for name in font.getGlyphOrder():
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, max_error, reverse_direction=True))
        glyphs[name] = pen.glyph()

    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = font.getGlyphOrder()
    glyf.glyphs = glyphs
    for tag in ("CFF ", "VORG"):
        if tag in font:
            del font[tag]
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = font.getGlyphOrder()
    font["head"].indexToLocFormat = 0
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    to_truetype(sys.argv[1], sys.argv[2])
