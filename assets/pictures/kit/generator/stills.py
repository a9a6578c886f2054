"""Every story picture the chapters name, girl by girl, and the four ending backgrounds. Each
composition is written by a function in the girl's own file; the manifest says what each
must show."""

import endings
import stills_koharu
import stills_mayu
import stills_nanako
import stills_reika

ROUTES = [stills_koharu, stills_reika, stills_nanako, stills_mayu, endings]


def compositions():
    out = []
    for route in ROUTES:
        out += route.compositions()
    names = [c.name for c in out]
    assert len(names) == len(set(names)), "a story picture made twice"
    return out
