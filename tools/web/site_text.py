"""The characters the game can show, for the web build's font subset.

Every character of the stage's texts (the string values of the scene and
template files, the shipped tables) and of the game's own texts (the string
literals of src/), plus printable ASCII and the ideographic space.

    site_text.py ROOT            prints the characters, one line
    site_text.py ROOT FONT       checks FONT covers them all; exit 1 naming
                                 each missing character and where it is used
"""

import json
import pathlib
import re
import sys

ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "\u3000\u30fb\u2026"
LITERAL = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield from strings_of(k)
            yield from strings_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)


def texts(root):
    """(text, where) pairs for every text the game may draw."""
    root = pathlib.Path(root)
    assets = root / "assets"
    for path in sorted(assets.rglob("*.json")):
        for text in strings_of(json.loads(path.read_text(encoding="utf-8"))):
            yield text, path.relative_to(root)
    for path in sorted((assets / "Data").iterdir()):
        if path.is_file():
            yield path.read_text(encoding="utf-8"), path.relative_to(root)
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                yield literal, path.relative_to(root)


def characters(root):
    chars = set(ALWAYS)
    for text, _ in texts(root):
        chars.update(c for c in text if c >= " " and c != "\x7f")
    return "".join(sorted(chars))


def missing(root, font_file):
    from fontTools.ttLib import TTFont

    cmap = TTFont(font_file, fontNumber=0).getBestCmap()
    found = {}
    for text, where in texts(root):
        for c in text:
            if c >= " " and c != "\x7f" and ord(c) not in cmap and c not in found:
                found[c] = where
    return found


def main(argv):
    if len(argv) == 2:
        print(characters(argv[1]))
        return 0
    gaps = missing(argv[1], argv[2])
    for c, where in sorted(gaps.items()):
        print(f"{argv[2]}: U+{ord(c):04X} {c!r} used in {where} is not in the font", file=sys.stderr)
    return 1 if gaps else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
