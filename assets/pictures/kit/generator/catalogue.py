"""What the kit holds: every place with its time of day and variant, the backgrounds the script
files name (each one kit place), and the symbol files."""

import compose
import overlays
import places_dates as pd
import props
import props_paper  # noqa: F401 (registers the paper props)
import rescale
import stills
import places_public as pp
import places_rooms as pr
import places_town as pt
from canvas import Plate

# name -> (drawing, time of day, keyword arguments)
PLACES = {
    "KitPlacePark": (pd.park, "day", {}),
    "KitPlaceParkSpring": (pd.park, "day", {"season": "spring"}),
    "KitPlaceParkAutumn": (pd.park, "day", {"season": "autumn"}),
    "KitPlaceParkPlum": (pd.park, "winter", {"season": "plum"}),
    "KitPlaceShoppingStreet": (pd.shopping_street, "day", {}),
    "KitPlaceZoo": (pd.zoo, "day", {}),
    "KitPlaceAmusementPark": (pd.amusement_park, "day", {}),
    "KitPlaceBeach": (pd.beach, "day", {}),
    "KitPlaceObservationDeck": (pd.observation_deck, "deepnight", {}),
    "KitPlaceCafe": (pr.cafe, "day", {}),
    "KitPlaceAquarium": (pr.aquarium, "day", {}),
    "KitPlaceRoomDay": (pr.player_room, "day", {}),
    "KitPlaceRoomNight": (pr.player_room, "night", {}),
    "KitPlaceDeskNight": (pr.desk_close, "night", {}),
    "KitPlaceDeskDay": (pr.desk_close, "day", {}),
    "KitPlaceBedside": (pr.bedside, "morning", {}),
    "KitPlaceBathroom": (pr.bathroom, "day", {}),
    "KitPlaceKitchen": (pr.kitchen, "day", {}),
    "KitPlaceFrontDoor": (pr.front_door, "morning", {}),
    "KitPlaceShopOutside": (pt.shop_outside, "day", {}),
    "KitPlaceShopOutsideNight": (pt.shop_outside, "night", {}),
    "KitPlaceShopOutsideRain": (pt.shop_outside, "rainnight", {"rain": True, "shutter": 0.7}),
    "KitPlaceShopOutsideSpring": (pt.shop_outside, "day", {"blossom": True}),
    "KitPlaceShopInside": (pt.shop_inside, "day", {}),
    "KitPlaceShopInsideNight": (pt.shop_inside, "night", {}),
    "KitPlaceStation": (pt.station, "noon", {}),
    "KitPlaceStationNight": (pt.station, "night", {"rain": True}),
    "KitPlaceNightStreet": (pt.night_street, "night", {}),
    "KitPlaceNightStreetRain": (pt.night_street, "rainnight", {"rain": True}),
    "KitPlaceRiverStreet": (pt.night_street, "night", {"river": True, "lanterns": True}),
    "KitPlaceFestival": (pt.festival, "dusk", {}),
    "KitPlaceRiverbank": (pt.riverbank, "deepnight", {"festival_lights": True}),
    "KitPlaceTeaShop": (pt.tea_shop, "day", {}),
    "KitPlaceHospitalGate": (pt.hospital_gate, "rain", {}),
    "KitPlaceCherryLane": (pt.cherry_lane, "day", {}),
    "KitPlaceWard": (pp.ward, "day", {}),
    "KitPlaceCorridor": (pp.corridor, "day", {}),
    "KitPlacePlayroom": (pp.playroom, "day", {}),
    "KitPlaceTrain": (pp.train, "day", {"view": "fields"}),
    "KitPlaceLectureRoom": (pp.lecture_room, "day", {}),
    "KitPlaceLectureHall": (pp.lecture_hall, "day", {}),
    "KitPlaceCampusGate": (pp.campus_gate, "morning", {}),
    "KitPlaceRooftop": (pp.rooftop, "day", {}),
    "KitPlaceCampusEntrance": (pp.campus_entrance, "rain", {}),
    "KitPlaceCampusPath": (pp.campus_path, "evening", {}),
    "KitPlaceSeasideHouse": (pp.seaside_house, "day", {}),
    "KitPlaceBoutique": (pp.boutique, "day", {}),
    "KitPlaceTeaCounter": (pp.tea_counter, "evening", {}),
    "KitPlaceDream": (pp.dream, "day", {}),
    "KitPlaceDreamFlakes": (pp.dream, "day", {"flakes": True}),
    "KitPlaceRoomDusk": (pr.player_room, "dusk", {}),
    "KitPlaceDeskMorning": (pr.desk_close, "morning", {}),
    "KitPlaceDeskSnow": (pr.desk_close, "night", {"snow": True}),
    "KitPlaceDeskNightFore": (pr.desk_close, "night", {"layer": "fore"}),
    "KitPlaceWindowChild": (pr.window_close, "night", {"child": True}),
    "KitPlaceWindowRain": (pr.window_close, "rainnight", {"rain": True}),
    "KitPlaceWindowMoon": (pr.window_close, "deepnight", {"moon": True}),
    "KitPlaceNightStreetWet": (pt.night_street, "night", {"puddles": True}),
    "KitPlaceStreetDusk": (pt.night_street, "dusk", {}),
    "KitPlaceShopOutsideNotice": (pt.shop_outside, "day", {"notice": True}),
    "KitPlaceShopOutsideEvening": (pt.shop_outside, "evening", {"lit": True}),
    "KitPlaceShopInsideFore": (pt.shop_inside, "day", {"layer": "fore"}),
    "KitPlaceParkAutumnDusk": (pd.park, "dusk", {"season": "autumn"}),
    "KitPlaceRiverFireworks": (pt.riverbank, "deepnight", {"fireworks": (
        (170, 200, 110, "#FF7F57", 1), (430, 150, 130, "#FFD35C", 2),
        (520, 330, 70, "#9ED6D0", 3))}),
    "KitPlaceLanePlum": (pt.cherry_lane, "winter", {"season": "plum"}),
    "KitPlaceTrainRapeseed": (pp.train, "day", {"view": "rapeseed"}),
    "KitPlaceTrainSunset": (pp.train, "day", {"view": "sunset"}),
    "KitPlaceTrainSea": (pp.train, "morning", {"view": "sea"}),
    "KitPlaceDeskRain": (pr.desk_close, "rainnight", {"rain": True, "lamp": False}),
    "KitPlaceRoomMorning": (pr.player_room, "morning", {}),
    "KitPlaceShoppingStreetGrey": (pd.shopping_street, "rain", {"lit": False}),
    "KitPlaceShoppingStreetRain": (pd.shopping_street, "rain", {"rain": True, "lit": True}),
    "KitPlaceTeaShopGrey": (pt.tea_shop, "rain", {}),
    "KitPlaceTeaShopRain": (pt.tea_shop, "rain", {"rain": True}),
    "KitPlaceFrontDoorMail": (pr.front_door, "morning", {"mail_open": True}),
    "KitPlaceNightStreetSnow": (pt.night_street, "night", {"snow": True}),
    "KitPlaceTeaCounterFore": (pp.tea_counter, "evening", {"layer": "fore"}),
    "KitPlaceWardFore": (pp.ward, "day", {"layer": "fore"}),
    "KitPlaceRoomMessy": (pr.player_room, "morning", {"mess": True}),
    "KitPlaceStationEvening": (pt.station, "evening", {}),
    "KitPlaceStationRain": (pt.station, "rain", {"rain": True}),
    "KitPlaceParkDusk": (pd.park, "dusk", {}),
    "KitPlaceFestivalNight": (pt.festival, "night", {}),
    "KitPlaceRiverPink": (pt.riverbank, "deepnight", {"fireworks": (
        (320, 200, 130, "#FF8FC0", 4), (150, 300, 70, "#FFC4D6", 5))}),
    "KitPlaceWindowFireworks": (pr.window_close, "night", {"fireworks": True, "wall": "ward"}),
    "KitPlaceWindowMorning": (pr.window_close, "morning", {}),
    "KitPlaceShopOutsideWet": (pt.shop_outside, "rain", {"rain": True, "lit": False}),
    "KitPlaceShopOutsideRainDay": (pt.shop_outside, "rain", {"rain": True, "lit": True}),
    "KitPlaceObservationDeckMoon": (pd.observation_deck, "deepnight", {"moon": True}),
    "KitPlaceFrontDoorOpen": (pr.front_door, "day", {"open_": 0.6}),
    "KitPlaceTrainRiverDusk": (pp.train, "day", {"view": "riverdusk"}),
    "KitPlaceParkShelter": (pt.park_shelter, "rain", {}),
    "KitPlaceParkGate": (pt.park_gate, "rain", {}),
    "KitPlacePlayroomSnow": (pp.playroom, "day", {"snow": True}),
    "KitPlaceHospitalSnow": (pt.hospital_gate, "night", {"rain": False, "snow": True}),
    "KitPlaceBedsideNight": (pr.bedside, "night", {"light": "moon"}),
    "KitPlaceShoppingStreetEvening": (pd.shopping_street, "evening", {"lit": True}),
    "KitPlaceTrainWinterRain": (pp.train, "evening", {"view": "winterrain", "lights": True}),
    "KitPlaceLectureRoomSunset": (pp.lecture_room, "sunset", {"sunset": True}),
    "KitPlaceShopOutsideRainOpen": (pt.shop_outside, "rainnight", {"rain": True}),
    "KitPlaceShopOutsideNightEmpty": (pt.shop_outside, "night", {"display": pt.empty_display}),
    "KitPlaceShopOutsideSpringEmpty": (pt.shop_outside, "day", {"blossom": True,
                                                                 "display": pt.empty_display}),
    "KitPlaceRiverGold": (pt.riverbank, "deepnight", {"festival_lights": True, "fireworks": (
        (320, 220, 150, "#FFE14D", 6), (140, 330, 80, "#FFD27A", 7),
        (520, 300, 90, "#FFF3A0", 8))}),
    "KitPlaceRiverDawn": (pt.riverbank, "dawn", {"fireworks": (
        (220, 200, 120, "#FF8FC0", 9, 0.45), (450, 260, 80, "#FFC4D6", 10, 0.35))}),
    "KitPlaceHilltopNight": (pt.hilltop, "deepnight", {}),
    "KitPlaceFloorNight": (pr.floor_close, "night", {}),
}

# The backgrounds the script files name, each served by one kit place.
BACKGROUNDS = {
    "ParkBG": "KitPlacePark",
    "CityBG": "KitPlaceShoppingStreet",
    "ZooBG": "KitPlaceZoo",
    "AmusementParkBG": "KitPlaceAmusementPark",
    "BeachBG": "KitPlaceBeach",
    "NightViewBG": "KitPlaceObservationDeck",
    "CafeBG": "KitPlaceCafe",
    "AquariumBG": "KitPlaceAquarium",
}


def place_picture(name):
    fn, tod, kw = PLACES[name]
    p = Plate(name, tod=tod)
    fn(p, **kw)
    return p


def background_symbols():
    return [{"name": bg, "comment": f"the background {bg}: the kit place {place}, 640 x 960 from "
                                    "the top-left corner, horizon about y 560",
             "layers": [{"name": "place", "instances": [{"name": "place", "picture": place}]}]}
            for bg, place in BACKGROUNDS.items()]


def build():
    """Every picture of the kit as (folder, picture) and every symbol file's symbols."""
    pictures = [("places", place_picture(name)) for name in PLACES]
    for part in props.pictures():
        compose.ORIGINS[part.name] = part.svg()[1]
        pictures.append(("props", part))
    pictures += [("overlays", part) for part in overlays.pictures()]
    compose.SIZER = rescale.Sizer(compose.KIT)
    compositions = stills.compositions()
    pictures += [("people", f[0]) for f in compose.FIGURES.values()]
    pictures += [("props", part) for part in compose.SIZED_PROPS.values()]
    pictures += [("sized", part) for part in compose.SIZER.pictures.values()]
    pictures += [("stills", part) for part in compose.STILL_ART]
    still_symbols = [s for c in compositions for s in c.symbols()]
    files = {"kit_places.json": background_symbols() + overlays.falling_symbols()
             + list(compose.SIZER.symbols.values()),
             "kit_stills.json": still_symbols}
    return pictures, files
