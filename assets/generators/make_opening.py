#!/usr/bin/env python3
"""Writes the opening's assets: the glasses shop as kit places (pictures/kit/places/), the
opening's pictures (pictures/opening/) and its symbols (symbols/opening.json). Run it after
changing anything it is made from (these scripts, the figure kit's symbols, the opening's talk
lists in the text master, whose rows set where the animation waits); --check only compares what it
would write with the files there and lists the differences."""
import argparse
import json
import os
import sys

from kit import ROOT
import opening_clerk
import opening_parts
import opening_places
import opening_symbols

PLACES = os.path.join(ROOT, "pictures", "kit", "places")
PICTURES = os.path.join(ROOT, "pictures", "opening")
SYMBOLS = os.path.join(ROOT, "symbols", "opening.json")


def build():
    files = {}
    for name, text in opening_places.places().items():
        files[os.path.join(PLACES, name + ".svg")] = text
    pictures = dict(opening_parts.pictures())
    pictures.update(opening_clerk.pictures())
    for name, text in pictures.items():
        files[os.path.join(PICTURES, name + ".svg")] = text
    symbols = opening_symbols.symbols()
    files[SYMBOLS] = json.dumps({"symbols": symbols}, ensure_ascii=False, indent=1) + "\n"
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    files = build()
    # The places folder is shared with other places: only the shop's pictures are ours.
    generated = {os.path.join(d, f) for d, stem in ((PLACES, "GlassesShop"), (PICTURES, ""))
                 if os.path.isdir(d) for f in os.listdir(d)
                 if f.endswith(".svg") and f.startswith(stem)}
    if args.check:
        bad = []
        for path, text in sorted(files.items()):
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        bad.append("differs: " + os.path.relpath(path, ROOT))
            except FileNotFoundError:
                bad.append("missing: " + os.path.relpath(path, ROOT))
        bad += ["not written by the generator: " + os.path.relpath(p, ROOT)
                for p in sorted(generated - set(files))]
        for line in bad:
            print(line)
        if bad:
            print("run python3 assets/generators/make_opening.py to regenerate")
        return 1 if bad else 0
    for path in generated - set(files):
        os.remove(path)
    for path, text in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print("wrote %d files" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
