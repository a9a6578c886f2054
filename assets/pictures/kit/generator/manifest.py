"""What each picture must show, from the content manifest (the content's own list)."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
PATH = os.path.normpath(os.path.join(HERE, "..", "..", "..", "content_manifest.tsv"))

WHAT = {}
with open(PATH, encoding="utf-8") as f:
    for line in f:
        name, _, what = line.rstrip("\n").partition("\t")
        if name:
            WHAT[name] = what
