"""Writes pictures/room_menus/*.svg: the plates, icons and frames of the room's menus (settings,
review prompt, album, a girl's album, story card and the notice of a new story).

Run from anywhere: python3 assets/generators/menu_pictures.py (before menu_symbols.py). Plates are
cream with a 2 px darker rim, icons carry the 3 px outline; no text in any picture.
"""
from kit import GIRL, INK, LINE, MINT, PAPER2, darker, heart_path, lighter, popup_panel, svg, \
    vertical_gradient, write_svg

OUT = "room_menus"


def save(name, w, h, body, defs=""):
    write_svg(OUT, name, svg(w, h, body, defs))


def row_plate(name, w, h, fill=PAPER2):
    save(name, w, h, '<rect x="1" y="1" width="%d" height="%d" rx="%d" fill="%s" stroke="%s" '
                     'stroke-width="2"/>' % (w - 2, h - 2, h // 3, fill, darker(fill, 0.85)))


def icons():
    save("SpeakerOn", 56, 56,
         '<path d="M8 20 H18 L32 8 V48 L18 36 H8 Z" fill="#FFE27A" %s/>'
         '<path d="M38 18 Q46 28 38 38 M43 12 Q56 28 43 44" fill="none" stroke="%s" '
         'stroke-width="4" stroke-linecap="round"/>' % (LINE, INK))
    save("SpeakerOff", 56, 56,
         '<path d="M8 20 H18 L32 8 V48 L18 36 H8 Z" fill="#D9D6CF" %s/>'
         '<path d="M38 20 L52 36 M52 20 L38 36" stroke="#CC0000" stroke-width="5" '
         'stroke-linecap="round"/>' % LINE)
    save("BellIcon", 56, 56,
         '<path d="M28 6 Q42 8 42 26 V36 L48 44 H8 L14 36 V26 Q14 8 28 6 Z" fill="#FFE27A" %s/>'
         '<circle cx="28" cy="48" r="5" fill="#FFB347" %s/>' % (LINE, LINE))
    save("StarIcon", 56, 56,
         '<path d="M28 4 L35 20 L52 21 L39 33 L43 50 L28 41 L13 50 L17 33 L4 21 L21 20 Z" '
         'fill="#FFE27A" %s/>' % LINE)
    save("LockIcon", 64, 72,
         '<path d="M16 32 V22 a16 16 0 0 1 32 0 V32" fill="none" stroke="%s" stroke-width="7"/>'
         '<rect x="8" y="30" width="48" height="38" rx="8" fill="#FFE27A" %s/>'
         '<circle cx="32" cy="46" r="5" fill="%s"/><rect x="30" y="46" width="4" height="12" '
         'fill="%s"/>' % (INK, LINE, INK, INK))
    save("HumanBadge", 60, 60,
         '<circle cx="30" cy="30" r="27" fill="#F29BB4" %s/>'
         '<circle cx="30" cy="22" r="8" fill="#FFFFFF" stroke="%s" stroke-width="2"/>'
         '<path d="M16 46 Q30 26 44 46 Z" fill="#FFFFFF" stroke="%s" stroke-width="2"/>'
         % (LINE, INK, INK))
    save("AlbumBook", 140, 120,
         '<rect x="14" y="10" width="112" height="100" rx="10" fill="#CC6699" %s/>'
         '<rect x="14" y="10" width="22" height="100" rx="6" fill="%s"/>'
         '<rect x="48" y="26" width="64" height="50" rx="6" fill="#FFF3DC" stroke="%s" '
         'stroke-width="2"/><path d="%s" fill="#E0445A"/>'
         % (LINE, darker("#CC6699"), INK, heart_path(80, 50, 30)))


def plates():
    save("SettingPanel", 480, 600, popup_panel(480, 600, hearts=False))
    row_plate("SettingRow", 420, 88)
    for name, fill, rim in [("ToggleOn", "#7CC47A", darker("#7CC47A")),
                            ("ToggleOff", "#D9D6CF", "#8C8780")]:
        knob = 92 if name == "ToggleOn" else 32
        save(name, 124, 56, '<rect x="2" y="2" width="120" height="52" rx="26" fill="%s" '
                            'stroke="%s" stroke-width="2"/><circle cx="%d" cy="28" r="20" '
                            'fill="#FFFFFF" stroke="%s" stroke-width="2"/>'
             % (fill, rim, knob, rim))
    save("ReviewPanel", 480, 460, popup_panel(480, 460))
    save("AlbumPanel", 560, 860, popup_panel(560, 860, hearts=False))
    save("AlbumPanelRose", 560, 860, popup_panel(560, 860, fill="#FCE8EE", hearts=False))
    row_plate("AlbumListBack", 500, 330, "#FFF3DC")
    row_plate("AlbumListBackRose", 500, 330, "#FBE3E8")
    row_plate("AlbumProfileBack", 270, 250, "#FFF3DC")
    row_plate("AlbumProfileBackRose", 270, 250, "#FBE3E8")
    save("AlbumAdPlate", 484, 104,
         '<rect x="1" y="1" width="482" height="102" rx="16" fill="%s" stroke="#E3D2AE" '
         'stroke-width="2"/>' % PAPER2)
    for name, fill in [("StoryButtonPlate", "#FAFDD4"), ("StoryButtonPlateRose", "#FCE1EA")]:
        save(name, 150, 64, '<rect x="2" y="2" width="146" height="60" rx="20" fill="%s" '
                            'stroke="%s" stroke-width="2"/><path d="%s" fill="%s"/>'
             % (fill, darker(fill, 0.7), heart_path(28, 32, 24),
                "#E0445A" if "Rose" in name else "#FF9966"))
    for name, fill in [("TabPlate", "#FAFDD4"), ("TabPlateRose", "#FCE1EA")]:
        save(name, 170, 60, '<path d="M2 58 V22 Q2 2 22 2 H148 Q168 2 168 22 V58 Z" fill="%s" '
                            'stroke="%s" stroke-width="2"/>' % (fill, darker(fill, 0.7)))
    save("StoryPanel", 520, 820, popup_panel(520, 820, hearts=False))
    save("BackStoryPanel", 520, 800, popup_panel(520, 800))
    save("BackStoryAdBack", 436, 366,
         '<rect x="1" y="1" width="434" height="364" rx="14" fill="%s" stroke="#E3D2AE" '
         'stroke-width="2"/>' % PAPER2)


def portraits():
    """The backs of the girls' album pictures: her colour, light; and the locked look."""
    for n in range(1, 5):
        c = GIRL[n]
        for name, top, bottom in [("AlbumCard%d" % n, lighter(c, 0.8), lighter(c, 0.55)),
                                  ("AlbumCardRose%d" % n, "#FFF0F4", lighter(c, 0.6))]:
            save(name, 200, 240,
                 '<rect x="2" y="2" width="196" height="236" rx="24" fill="url(#g)" '
                 'stroke="%s" stroke-width="3"/><circle cx="100" cy="112" r="84" '
                 'fill="#FFFFFF" opacity="0.5"/>' % darker(c, 0.75), vertical_gradient("g", top, bottom))
    save("AlbumCardLocked", 200, 240,
         '<rect x="2" y="2" width="196" height="236" rx="24" fill="url(#g)" stroke="#8C8780" '
         'stroke-width="3"/>', vertical_gradient("g", "#E4E2DC", "#C9C6BF"))
    save("NowGirlRibbon", 110, 40,
         '<path d="M2 4 H108 L98 20 L108 36 H2 L12 20 Z" fill="#E0445A" stroke="%s" '
         'stroke-width="2" stroke-linejoin="round"/>' % INK)
    # The frame an album picture sits in.
    for name, fill in [("AlbumPhotoFrame", "#FFF3DC"), ("AlbumPhotoFrameRose", "#FCE8EE")]:
        corners = "".join('<path d="M%d %d l%d 0 l%d %d Z" fill="%s"/>' % c for c in [
            (8, 8, 44, -44, 44, "#C98A5A"), (452, 8, -44, 44, 44, "#C98A5A"),
            (8, 352, 44, -44, -44, "#C98A5A"), (452, 352, -44, 44, -44, "#C98A5A")])
        save(name, 460, 360, '<rect x="2" y="2" width="456" height="356" rx="10" fill="%s" '
                             'stroke="%s" stroke-width="3"/>' % (fill, darker(fill, 0.7)) + corners)
    save("AlbumNoPicture", 440, 330,
         '<rect x="1" y="1" width="438" height="328" rx="12" fill="url(#g)" stroke="#E3D2AE" '
         'stroke-width="2"/><path d="%s" fill="%s" opacity="0.7"/>'
         % (heart_path(220, 165, 120), MINT), vertical_gradient("g", "#FFF3DC", "#FBE3E8"))


icons()
plates()
portraits()
print("pictures written to pictures/%s" % OUT)
