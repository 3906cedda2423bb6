#!/usr/bin/python3
"""Makes the page's bundled font: a subset of Debian's IPAGothic holding exactly the
characters the game can show, renamed as its licence asks of a derived font, and the
licence's text to ship beside it.

    make_font.py --out fonts/nuberika-gothic.woff2 --licence fonts/LICENSE-IPA.txt \
                 --contact ADDRESS SOURCE...

The characters are every printable ASCII character (numbers, the contact address), and
every other character of the string literals in the SOURCE files: the game's own texts in
game/*.cpp and the page's in web/src/*.ts and its HTML.
"""

import argparse
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ORIGINAL = pathlib.Path("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf")
COPYRIGHT = pathlib.Path("/usr/share/doc/fonts-ipafont-gothic/copyright")

# The licence forbids the original's name anywhere in a derived font's name or file name.
FAMILY = "Nuberika Gothic"
POSTSCRIPT = "NuberikaGothic"

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)*)\'|`((?:[^`\\]|\\.)*)`')


def characters(sources, contact):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set(contact)
    for source in sources:
        text = pathlib.Path(source).read_text(encoding="utf-8")
        if source.endswith(".html"):
            chars |= {c for c in text if ord(c) >= 0x80}
            continue
        for match in LITERAL.finditer(text):
            literal = next(group for group in match.groups() if group is not None)
            chars |= {c for c in literal if ord(c) >= 0x80}
    # Line breaks are layout, not glyphs.
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u3000"))


def rename(font):
    names = font["name"]
    version = names.getDebugName(5) or ""
    new = {
        1: FAMILY,
        3: f"{FAMILY} {version} subset",
        4: FAMILY,
        6: POSTSCRIPT,
    }
    for record in names.names:
        if record.nameID in new:
            record.string = new[record.nameID]
    # Typographic family names, where the original has them, go the same way.
    names.names = [r for r in names.names if r.nameID not in (16, 17, 18, 21, 22)]
    for record in names.names:
        if record.nameID in (1, 3, 4, 6) and "IPA" in record.toUnicode():
            sys.exit(f"make_font: name {record.nameID} still names the original font")


def licence_text():
    """The IPA Font License Agreement v1.0, as Debian ships it in its copyright file."""
    lines = COPYRIGHT.read_text(encoding="utf-8").splitlines()
    # The stand-alone licence paragraph, not the "License:" field of the files paragraph.
    start = next(i for i, line in enumerate(lines[:-1])
                 if line == "License: IPA-1" and lines[i + 1].startswith(" "))
    body = []
    for line in lines[start + 1:]:
        if line and not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    while body and not body[-1]:
        body.pop()
    return "\n".join(body) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--licence", required=True)
    parser.add_argument("--contact", default="")
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()

    text = characters(args.sources, args.contact)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    font = subset.load_font(str(ORIGINAL), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    rename(font)
    missing = [c for c in text if ord(c) not in font.getBestCmap()]
    if missing:
        sys.exit(f"make_font: the font lacks {''.join(missing)!r}")
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(out), options)
    pathlib.Path(args.licence).write_text(licence_text(), encoding="utf-8")
    print(f"{out.name}: {len(text)} characters, {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
