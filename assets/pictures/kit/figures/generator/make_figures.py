#!/usr/bin/env python3
"""Writes the figure kit of the four girls: the SVG parts under assets/pictures/kit/figures/
and their symbols in assets/symbols/kit_figures.json (and the character sheets CharaRoot1..4
in assets/symbols/chara_sheets.json). Run it after changing anything here; --check only
compares what it would write with the files there and lists the differences."""

import argparse
import json
import os
import sys

import glasses as gl
import kitfiles
from girls import GIRLS
from glasses_rig import GlassesKit, sparkle_symbols
from human_rig import HumanKit
from story import StoryKit, player_hands

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
PICTURES = os.path.join(ASSETS, "pictures", "kit", "figures")
KIT_JSON = os.path.join(ASSETS, "symbols", "kit_figures.json")
SHEETS_JSON = os.path.join(ASSETS, "symbols", "chara_sheets.json")

# The room answers the reaction clips' cue; the sheets ship once it does.
WITH_SHEETS = True
FINISH = ["stop", {"cue": "finishCharaMotion"}]

SHEET_NOTE = ("the girl in {form} form; frames 1..9 are the poses normal, flap, shine, back, "
              "eyes closed, eyes open, jump, one flap, walk, each holding its motion clip "
              "'charaMotion'; origin at the figure's top centre; {size}")


def build():
    files = {}   # path -> text
    kit, sheets = [], []
    extras = [gl.sparkle_part("KitSparkle"), gl.sparkle_part("KitSparkleSmall", r=10)]
    origins = {}
    for part in extras:
        text, origin = part.svg()
        files[os.path.join(PICTURES, "effects", part.name + ".svg")] = text
        origins[part.name] = origin
    kit += sparkle_symbols(origins)
    hands, hand_symbols = player_hands()
    for part in hands:
        files[os.path.join(PICTURES, "hands", part.name + ".svg")] = part.svg()[0]
    kit += hand_symbols
    for girl in GIRLS:
        gk = GlassesKit(girl).build()
        for part in gk.parts:
            text, _ = part.svg()
            files[os.path.join(PICTURES, "glasses", part.name + ".svg")] = text
        kit += gk.symbols
        reaction_end = FINISH if WITH_SHEETS else ["stop"]
        motions = gk.motions(reaction_end)
        if WITH_SHEETS:
            sheets += motions
            sheets.append(sheet(f"CharaRoot{girl.n}", motions, "glasses",
                                "about 300 wide and 240 tall, standing on her stand"))
        else:
            kit += motions
    for girl in GIRLS:
        hk = HumanKit(girl).build()
        for part in hk.parts:
            text, _ = part.svg()
            files[os.path.join(PICTURES, "human", part.name + ".svg")] = text
        kit += hk.symbols
        sk = StoryKit(girl, hk).build()
        for part in sk.parts:
            text, _ = part.svg()
            files[os.path.join(PICTURES, "story", part.name + ".svg")] = text
        kit += sk.symbols
        motions = hk.motions(FINISH if WITH_SHEETS else ["stop"])
        if WITH_SHEETS:
            sheets += motions
            sheets.append(sheet(f"CharaHRoot{girl.n}", motions, "human",
                                "about 260 tall, feet at y 258, drawn facing left"))
        else:
            kit += motions
    files[KIT_JSON] = dump(kit)
    if WITH_SHEETS:
        files[SHEETS_JSON] = dump(sheets)
    return files


def sheet(name, motions, form, size):
    layers = [("pose", [{"name": "charaMotion", "symbol": m["name"], "from": i + 1, "to": i + 1}
                        for i, m in enumerate(motions)])]
    return {"name": name, "comment": SHEET_NOTE.format(form=form, size=size), "frames": 9,
            "layers": [{"name": ln, "instances": insts} for ln, insts in layers],
            "scripts": {str(f): ["stop"] for f in range(1, 10)}}


def dump(symbols):
    return json.dumps({"symbols": symbols}, ensure_ascii=False, indent=1) + "\n"


def generated_dirs():
    return [os.path.join(PICTURES, d) for d in ("glasses", "human", "story", "hands", "effects")]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--check", action="store_true", help="compare only; exit 1 on a difference")
    args = ap.parse_args()
    files = build()
    stale = kitfiles.stale_pictures(generated_dirs(), files)
    if not WITH_SHEETS and os.path.exists(SHEETS_JSON):
        stale.append(SHEETS_JSON)
    return kitfiles.sync(files, stale, args.check, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
