#!/usr/bin/env python3
"""Writes the part-time job's art: its pictures under assets/pictures/job/ (job_art.py) and the
job scene's symbols in assets/symbols/store.json (job_symbols.py). Run it after changing either;
--check only compares what it would write with the files there and lists the differences."""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
import job_art  # noqa: E402  (puts the kits on the path)
import kitfiles  # noqa: E402  (the figure kit's writer)
from kit import ROOT  # noqa: E402

PICTURES = os.path.join(ROOT, "pictures", "job")


def build():
    import job_symbols
    files, origins = {}, {}
    for part in job_art.pictures():
        text, origin = part.svg()
        files[os.path.join(PICTURES, part.name + ".svg")] = text
        origins[part.name] = origin
    symbols = job_symbols.symbols(origins)
    files[os.path.join(ROOT, "symbols", "store.json")] = (
        json.dumps({"symbols": symbols}, ensure_ascii=False, indent=1) + "\n")
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--check", action="store_true", help="compare only; exit 1 on a difference")
    args = ap.parse_args()
    files = build()
    stale = kitfiles.stale_pictures([PICTURES], files)
    return kitfiles.sync(files, stale, args.check, ROOT)


if __name__ == "__main__":
    sys.exit(main())
