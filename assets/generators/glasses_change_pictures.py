"""Writes pictures/glasses_change/*.svg: the glasses change screen's backdrop, its cards in each
girl's colour and locked, the lock and the clear ribbon.

Run from anywhere: python3 assets/generators/glasses_change_pictures.py. Flat colour with soft
gradients, a 3 px #412A13 outline on props, none on backgrounds; plates are rounded with a 2 px
darker rim; no text in any picture (the text fields draw it).
"""
from kit import GIRL, INK, LINE, PAPER2, darker, radial_gradient, svg, vertical_gradient, write_svg

OUT = "glasses_change"


def save(name, w, h, body, defs=""):
    write_svg(OUT, name, svg(w, h, body, defs))


ROWS = (245, 430, 615, 800)  # the centres of the four girls' rows


def backdrop():
    """A glasses shop's wall: warm stripes, a lamp's light and a shelf under each row."""
    stripes = "".join('<rect x="%d" y="0" width="18" height="960" fill="#F3E1C0" opacity="0.6"/>'
                      % x for x in range(20, 640, 56))
    shelves = ""
    for y in ROWS:
        top = y + 92
        shelves += ('<rect x="0" y="%d" width="640" height="16" fill="#A8714A"/>'
                    '<rect x="0" y="%d" width="640" height="8" fill="#8A5A38"/>'
                    '<rect x="0" y="%d" width="640" height="14" fill="#000000" opacity="0.08"/>'
                    % (top, top + 16, top + 24))
    save("ChangeBG", 640, 960, '<rect width="640" height="960" fill="url(#wall)"/>' + stripes +
         shelves + '<ellipse cx="320" cy="120" rx="380" ry="260" fill="url(#lamp)"/>',
         vertical_gradient("wall", "#FFF3DC", "#EED3A6") +
         radial_gradient("lamp", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)]))


def cards():
    """A girl's card in her colour; the locked card in grey."""
    body = ('<rect x="2" y="2" width="232" height="166" rx="24" fill="%s" stroke="%s" '
            'stroke-width="2"/><rect x="12" y="12" width="212" height="146" rx="18" '
            'fill="url(#panel)"/>')
    for n in range(1, 5):
        save("ChangeCard%d" % n, 236, 170, body % (GIRL[n], darker(GIRL[n], 0.7)),
             vertical_gradient("panel", PAPER2, "#F6E4C6"))
    save("ChangeCardLocked", 236, 170, body % ("#A29B91", "#6D6861"),
         vertical_gradient("panel", "#E4DFD7", "#CFC8BD"))


def marks():
    save("ChangeLock", 56, 66,
         '<path d="M14 30 V22 a14 14 0 0 1 28 0 V30" fill="none" stroke="%s" stroke-width="9" '
         'stroke-linecap="round"/><path d="M14 30 V22 a14 14 0 0 1 28 0 V30" fill="none" '
         'stroke="#D8D2C8" stroke-width="3" stroke-linecap="round"/>'
         '<rect x="5" y="28" width="46" height="34" rx="9" fill="#FFCC33" %s/>'
         '<circle cx="28" cy="42" r="5" fill="%s"/><rect x="26" y="44" width="4" height="10" '
         'rx="2" fill="%s"/>' % (INK, LINE, INK, INK))
    save("ChangeClearRibbon", 96, 40,
         '<path d="M6 4 H90 L80 20 L90 36 H6 L16 20 Z" fill="#E0445A" %s/>'
         '<path d="M20 10 H76 M20 30 H76" stroke="#FFF3DC" stroke-width="2" opacity="0.6"/>'
         % LINE)
    save("ChangeNamePlate", 124, 56,
         '<rect x="2" y="2" width="120" height="52" rx="16" fill="#8A5A38" stroke="#5E3B22" '
         'stroke-width="2"/><rect x="8" y="8" width="108" height="40" rx="12" fill="none" '
         'stroke="#C98A5A" stroke-width="2" opacity="0.8"/>'
         '<circle cx="62" cy="-2" r="4" fill="#5E3B22"/>')
    save("ChangeHeaderPlate", 380, 76,
         '<rect x="2" y="2" width="376" height="72" rx="24" fill="%s" stroke="%s" '
         'stroke-width="2"/><rect x="12" y="12" width="356" height="52" rx="16" fill="none" '
         'stroke="#E3D2AE" stroke-width="2"/>' % (PAPER2, darker(PAPER2, 0.75)))


if __name__ == "__main__":
    backdrop()
    cards()
    marks()
    print("pictures/%s written" % OUT)
