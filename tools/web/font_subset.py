#!/usr/bin/python3
"""Cuts the game's font down to the characters it can show.

The characters are those of every string literal in the game's sources, every content table and text under
assets/, printable ASCII (digits and Latin), the kana, the CJK and full-width punctuation and the card suits.
The font is Noto Sans CJK JP (SIL Open Font License 1.1, no Reserved Font Name, so a subset may keep its
name); the licence goes beside the subset. Fails when a character the game needs is missing from the font.

usage: font_subset.py SOURCE_ROOT FONT.ttc OUT.otf
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)")
SUITS = "♠♥♦♣"


def unescape(text):
    def one(match):
        e = match.group(1)
        if e[0] in "uU":
            return chr(int(e[1:], 16))
        return {"n": "", "t": "", "r": "", "0": ""}.get(e, e)

    return ESCAPE.sub(one, text)


def game_characters(root):
    chars = set()
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".cpp", ".h") and "web" not in path.parts:
            for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                chars.update(unescape(literal))
    for path in sorted((root / "assets").rglob("*")):
        if path.is_file():
            chars.update(path.read_text(encoding="utf-8-sig"))
    chars.update(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0x3041, 0x3097))  # hiragana
    chars.update(chr(c) for c in range(0x30A1, 0x30FF))  # katakana, the middle dot and the long vowel mark
    chars.update(chr(c) for c in range(0x3000, 0x3020))  # ideographic space and punctuation, brackets
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))  # full-width forms
    chars.update(SUITS + "…‥・〜～→←↑↓×÷±※○●◎△▲▽▼□■◇◆★☆")
    return {c for c in chars if c.isprintable() or c == " "}


def main():
    root, source, out = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
    wanted = game_characters(root)
    font = TTCollection(source).fonts[0] if source.endswith(".ttc") else TTFont(source)
    cmap = font.getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap)
    needed = {c for c in missing if c not in "‥" and not (0xFF01 <= ord(c) <= 0xFF5E)}
    if needed:
        sys.exit("font_subset: the font lacks " + "".join(sorted(needed)))
    options = subset.Options()
    options.font_number = 0
    # No layout tables: the desktop's SDL_ttf shapes with HarfBuzz and the browser's does not, and without
    # them both place every glyph by its advance alone, so the two draw the same.
    options.layout_features = []
    options.drop_tables += ["GPOS", "GSUB", "GDEF", "BASE", "JSTF"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.desubroutinize = True  # larger file, smaller once compressed
    options.hinting = False
    subsetter = subset.Subsetter(options)
    font = TTCollection(source).fonts[0] if source.endswith(".ttc") else TTFont(source)
    subsetter.populate(unicodes={ord(c) for c in wanted if ord(c) in cmap})
    subsetter.subset(font)
    out.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(out))
    kept = TTFont(str(out)).getBestCmap()
    lost = [c for c in sorted(wanted) if ord(c) in cmap and ord(c) not in kept]
    lost += [c for c in SUITS if ord(c) not in kept]
    if lost:
        sys.exit("font_subset: the subset lost " + "".join(lost))
    print(f"font: {len(kept)} characters, {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
