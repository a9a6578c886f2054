#!/usr/bin/env python3
"""Writes the place kit: the places under assets/pictures/kit/places/, the props, overlays and
people beside them, the backgrounds the script files name and the story pictures, as symbols in
assets/symbols/kit_places.json and kit_stills.json. Run it after changing anything here;
--check only compares what it would write with the files there and lists the differences."""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
import canvas  # noqa: E402,F401 (puts the figure kit on the path)
import catalogue  # noqa: E402
import kitfiles  # noqa: E402 (the figure kit's)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
KIT = os.path.join(ASSETS, "pictures", "kit")
FOLDERS = ("places", "props", "overlays", "people", "sized", "stills")


def dump(symbols):
    return json.dumps({"symbols": symbols}, ensure_ascii=False, indent=1) + "\n"


def build():
    files = {}
    pictures, symbol_files = catalogue.build()
    for folder, part in pictures:
        path = os.path.join(KIT, folder, part.name + ".svg")
        assert path not in files, "two pictures named " + part.name
        files[path] = part.svg()[0]
    for filename, symbols in symbol_files.items():
        files[os.path.join(ASSETS, "symbols", filename)] = dump(symbols)
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--check", action="store_true", help="compare only; exit 1 on a difference")
    args = ap.parse_args()
    files = build()
    stale = kitfiles.stale_pictures([os.path.join(KIT, d) for d in FOLDERS], files)
    return kitfiles.sync(files, stale, args.check, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
