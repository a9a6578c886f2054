#!/usr/bin/env python3
"""Writes the opening's assets: its pictures (pictures/opening/) and its symbols
(symbols/opening.json). Run it after
changing anything it is made from (these scripts, the figure and place kits, the opening's talk
lists in the text master, whose rows set where the animation waits); --check only compares what it
would write with the files there and lists the differences."""
import argparse
import json
import os
import sys

from kit import ROOT
import opening_clerk
import opening_parts
import opening_shop
import opening_symbols

PICTURES = os.path.join(ROOT, "pictures", "opening")
SYMBOLS = os.path.join(ROOT, "symbols", "opening.json")


def build():
    files = {}
    pictures = dict(opening_parts.pictures())
    pictures.update(opening_clerk.pictures())
    pictures.update(opening_shop.pictures()[0])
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
    generated = {os.path.join(PICTURES, f) for f in os.listdir(PICTURES)
                 if f.endswith(".svg")} if os.path.isdir(PICTURES) else set()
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
