"""The four girls: colour keys and what sets each apart (frame shape, eyes, hair, clothes)."""

from dataclasses import dataclass, field


@dataclass
class Girl:
    n: int
    name: str
    key: str            # the colour of her name, frames, plates and accents
    key_dark: str       # the same hue, darker, for shading on the frame
    key_light: str      # a pale tint for cushions, ribbons and glass
    frame: str          # round | wellington | cateye | octagon
    rim: float          # frame thickness
    eyes: str           # round | almond | sparkle | lidded
    iris: str
    iris_light: str
    glass: str          # lens tint at the rim
    hair: str
    hair_dark: str
    dress: str
    dress_dark: str
    trim: str           # collar and cuffs
    skin: str = "#FFE3CF"
    cheek: str = "#FF9A8A"
    default_mouth: str = "smile"


GIRLS = [
    # 小春: shy, slow, waited for years in the glasses shop; round soft frames, droopy round eyes,
    # soft brown hair with a red-orange clip, a coral dress.
    Girl(1, "Koharu", "#FF3300", "#B82400", "#FFC9B3", "round", 11, "round",
         "#8A4B2A", "#D9925E", "#FFE9DE", "#A8734E", "#7A4E33", "#FF7F57", "#D9542E", "#FFF3DC",
         default_mouth="shy"),
    # 丽华: polite and proper, tea and manners; a lemon Wellington frame with a brow bar, calm
    # almond eyes, long straight dark hair with blunt bangs, a pale dress with lemon ribbons.
    Girl(2, "Reika", "#FFFF66", "#C9B82E", "#FFFFC8", "wellington", 10, "almond",
         "#9A6A1E", "#E0B455", "#FFFCE0", "#3E3442", "#2A222E", "#FFFBEA", "#E6DDB8", "#FFFF66",
         default_mouth="smile"),
    # 奈奈子: cheerful and never stops talking, a rose world; cat-eye rose frames, big sparkling
    # eyes, honey twin tails with rose bobbles, a pink dress.
    Girl(3, "Nanako", "#CC6699", "#93406A", "#F6CFE2", "cateye", 10, "sparkle",
         "#B8457E", "#F08CBE", "#FFC6DE", "#D9A35B", "#A8773B", "#F29CC6", "#CC6699", "#FFF3DC",
         default_mouth="grin"),
    # 真由: gentle, devoted, watches too closely; thin silver octagon frames with a double bridge,
    # half-lidded eyes, long silver hair, a navy dress with silver ribbon.
    Girl(4, "Mayu", "#CCCCCC", "#8C8C96", "#EEEEF4", "octagon", 6, "lidded",
         "#6E6A9A", "#A9A4D6", "#EEF4FA", "#DCDDE8", "#A3A5B8", "#44507A", "#2F3859", "#CCCCCC",
         default_mouth="small"),
]
