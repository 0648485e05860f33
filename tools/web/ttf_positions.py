#!/usr/bin/python3
"""Makes SDL_ttf built without HarfBuzz place glyphs as Debian's desktop build (with HarfBuzz) does.

The page's SDL_ttf has no HarfBuzz (a third of the download for a font subset that has no shaping tables),
but its fallback path positions glyphs its own way: it rounds every pen position to a whole pixel with
FreeType's "smart" kerning of hinting deltas, and widens each glyph of a synthetic bold by its overhang.
With HarfBuzz the pen moves by the glyphs' advances only. This edits SDL_ttf.c in place so the fallback
moves the pen as HarfBuzz does; running it again changes nothing.

usage: ttf_positions.py SDL_ttf.c
"""
import sys

BOLD = "            cached->advance  += F26Dot6(font->glyph_overhang);\n"
SMART_START = "        /* FT SUBPIXEL : LCD_MODE_LIGHT_SUBPIXEL  */\n        if (font->render_subpixel) {\n"
SMART_END = "            x = ((x + 32) & -64); /* ROUND() */\n        }\n"
MARK = "/* zartuga: the pen moves as with HarfBuzz */"


def main():
    path = sys.argv[1]
    text = open(path, encoding="utf-8").read()
    if MARK in text:
        return
    if text.count(BOLD) != 1 or text.count(SMART_START) != 1 or text.count(SMART_END) != 1:
        sys.exit("ttf_positions: SDL_ttf.c is not the version this was written for")
    text = text.replace(BOLD, "            " + MARK + "\n")
    start = text.index(SMART_START)
    end = text.index(SMART_END, start) + len(SMART_END)
    text = text[:start] + "        " + MARK + "\n" + text[end:]
    open(path, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()
