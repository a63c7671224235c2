#!/usr/bin/env python3
"""Writes the main menu scene (data/scenes/main_scene.json): the level map of the current location,
the next-location preview, the like and follower totals, the sound switch, the shop and pose
buttons, and the user-name popup template.

Laid out on the 1080x1920 reference screen (canvas units, y up, positions from the screen centre);
the bottom 150 units are left to the banner advert.

Run from the project root: python3 tools/make_menu_scene.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenekit import ROOT, SCENES, WHITE, click, comp, node, rect, stretch, text, write  # noqa: E402

INK = (0.27, 0.12, 0.38, 1)
GOLD = (1, 0.82, 0.25, 1)
GREY = (0.55, 0.55, 0.62, 1)  # a locked button; the menu tints it white once it opens
NEUTRAL_FRAME = (0.55, 0.45, 0.7, 0.3)  # the name field's frame before anything is typed

MARKET_LOCK_LEVEL = 3  # the shop opens at level index 3 ("Level 4")
POSE_LOCK_LEVEL = 5    # the pose studio opens at level index 5 ("Level 6")
MIN_NAME_SIZE = 3
MAX_NAME_LENGTH = 16   # the popup enforces the same cap in code


def picture(sprite=None, color=WHITE, hit=False, **extra):
    """The menu's pictures take no presses unless `hit`."""
    sprite = {"sprite": sprite} if sprite else {}
    return comp("Image", color=list(color), raycastTarget=hit, **sprite, **extra)


def label(t, size, color=WHITE, align="MiddleCenter", outline=0.0, icon=None, shrink=False):
    """The menu's labels: one line, not a target for presses, an outline to read over the map;
    `shrink` lets a long number shrink to fit its box."""
    f = {"alignment": align, "raycastTarget": False, "wrap": False}
    if shrink:
        f["shrinkToFit"] = True
    if outline:
        f.update(outlineColor=[0.18, 0.06, 0.25, 0.95], outlineWidth=outline)
    if icon:
        f["icon"] = icon
    return text(t, size, color, **f)


# ---- the level map ----

def level_spots():
    """The nine places where each map's road passes a level, from the art's location table
    (art/locations.cpp), in reference pixels with y down; first level at the bottom."""
    src = os.path.join(ROOT, "art", "locations.cpp")
    with open(src) as f:
        body = re.search(r"kSpots\[\]\s*=\s*\{(.*?)\};", f.read(), re.S)
    if not body:
        sys.exit("make_menu_scene: no kSpots table in %s" % src)
    spots = [(float(x), float(y)) for x, y in re.findall(r"\{\s*([-\d.]+)\s*,\s*([-\d.]+)\s*\}", body.group(1))]
    if len(spots) != 9:
        sys.exit("make_menu_scene: %s lists %d level spots, the map has 9" % (src, len(spots)))
    return spots


def at(x, y):
    """Reference pixels (y down, origin top-left) to a position from the screen centre (y up)."""
    return (x - 540, 960 - y)


def level_icon(i, spot):
    # The glow goes first so it is drawn behind the badge; taps on the badge reach the button.
    path = "/Canvas/Level%d" % (i + 1)
    return node("Level%d" % (i + 1), rect(pos=at(*spot), size=(170, 170)),
                click(path, "LevelButton", "GoScene"),
                {"type": "LevelButton", "fields": {"Image": path + "/Icon", "label": path + "/Label",
                                                   "glow": path + "/Glow"}},
                children=[
                    node("Glow", rect(size=(280, 280)), picture("star", (1, 0.92, 0.4, 0.75)), active=False),
                    node("Icon", stretch(), picture("level_locked", hit=True)),
                    node("Label", rect(pos=(0, -100), size=(240, 56)), label(str(i + 1), 44, WHITE, outline=4)),
                ])


def next_preview():
    """The card of the location after this one: a window on its map, its flag and name, and its
    nine levels, all locked."""
    icons = [node("Next%d" % (i + 1), rect(pos=(-128 + 32 * i, -128), size=(30, 30)), picture("level_locked"))
             for i in range(9)]
    return node("NextPreview", rect(pos=at(890, 340), size=(320, 340)), picture("panel_round", (0.12, 0.04, 0.22, 0.6), type="Sliced"), children=[
        node("Caption", rect(pos=(0, 140), size=(300, 44)), label("Next stop", 34, WHITE, outline=2)),
        node("Window", rect(pos=(0, 20), size=(290, 180)), picture("white", (1, 1, 1, 1)),
             {"type": "Mask", "fields": {"showMaskGraphic": False}}, children=[
            # The top of the next map (its sky and landmark), greyed: not there yet.
            node("Map", rect(pos=(0, 0), size=(290, 516), amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1)),
                 picture("map_2", (0.75, 0.72, 0.82, 1)))]),
        node("Flag", rect(pos=(-105, 75), size=(72, 48)), picture("flag_2", preserveAspect=True)),
        node("Lock", rect(pos=(110, 70), size=(56, 56)), picture("lock")),
        node("CountryName", rect(pos=(0, -90), size=(300, 48)), label("", 38, WHITE, outline=3)),
    ] + icons)


# ---- top and bottom bars ----

def total_pill(name, x, icon):
    # A ten-digit total ("1.999.999.999") shrinks to stay inside its pill.
    return node(name, rect(pos=at(x, 80), size=(370, 100)), picture("panel_round", (0.12, 0.04, 0.22, 0.55), type="Sliced"), children=[
        node("Value", stretch(14), label("<sprite=0>0", 52, WHITE, outline=2, icon=icon, shrink=True))])


def locked_button(name, x, sprite, icon, caption, method, open_level):
    # The lock is a badge on the button's top corner, clear of the caption; the level that opens
    # it sits under the caption, inside the button.
    path = "/Canvas/" + name
    return node(name, rect(pos=at(x, 1680), size=(320, 140)), picture(sprite, GREY, hit=True, type="Sliced"),
                click("/Menu", "MainManager", method), children=[
        node("Icon", rect(pos=(-100, 2), size=(96, 96)), picture(icon)),
        node("Caption", rect(pos=(40, 2), size=(190, 80)), label(caption, 54, WHITE, outline=3, shrink=True)),
        node("Lock", rect(pos=(126, 60), size=(70, 70)), picture("lock"), children=[
            node("Opens", rect(pos=(-86, -104), size=(190, 34)),
                 label("opens at Level %d" % (open_level + 1), 24, WHITE, outline=2, shrink=True))]),
    ]), path


def username_popup():
    holder = "^/Holder"
    field = holder + "/Frame/Field"
    return node("UsernamePopup", stretch(),
                {"type": "UsernamePopup", "fields": {"holder": holder, "InputField": field,
                                                     "frameText": holder + "/Frame", "minSize": MIN_NAME_SIZE}},
                children=[
        node("Dim", stretch(), picture(None, (0.05, 0.01, 0.1, 0.7), hit=True)),
        # Below the map's header, so the next-stop card keeps its caption in view.
        node("Holder", rect(pos=(0, -60), size=(860, 620)), picture("panel_round", type="Sliced"), children=[
            node("Title", rect(pos=(0, 212), size=(620, 96)), label("Choose your name", 68, INK, shrink=True)),
            node("Hint", rect(pos=(0, 135), size=(760, 60)),
                 label("It shows on every result, at least %d letters" % MIN_NAME_SIZE, 38, (0.45, 0.3, 0.55, 1), shrink=True)),
            # Neutral until something is typed; then red while too short and green once long enough.
            node("Frame", rect(pos=(0, 10), size=(720, 160)), picture("panel_round", NEUTRAL_FRAME, type="Sliced"), children=[
                node("Field", rect(size=(680, 120)), picture("panel_round", (1, 1, 1, 0.95), hit=True, type="Sliced"),
                     {"type": "InputField", "fields": {
                         "characterLimit": MAX_NAME_LENGTH, "textComponent": field + "/Text",
                         "placeholder": field + "/Placeholder",
                         "onValueChanged": [{"target": "^", "component": "UsernamePopup", "method": "ControlUsername"}]}},
                     children=[
                         node("Placeholder", stretch(24), label("your name", 58, (0.6, 0.5, 0.68, 0.8), "MiddleLeft")),
                         node("Text", stretch(24), label("", 58, INK, "MiddleLeft")),
                     ]),
            ]),
            node("ConfirmButton", rect(pos=(0, -180), size=(460, 140)), picture("button_green", hit=True, type="Sliced"),
                 click("^", "UsernamePopup", "UpdateUsername"), children=[
                node("Label", stretch(), label("OK", 70, WHITE, outline=3))]),
            # On the panel's corner, off the title.
            node("CloseButton", rect(pos=(405, 285), size=(110, 110)), picture("button_pink", hit=True, type="Sliced"),
                 click("^", "UsernamePopup", "ClosePopup"), children=[
                node("Label", stretch(), label("X", 60, WHITE, outline=3))]),
        ]),
    ])


def menu():
    spots = level_spots()
    shop, shop_path = locked_button("ShopButton", 175, "button_blue", "shop_icon", "Shop", "GoSceneMarket", MARKET_LOCK_LEVEL)
    pose, pose_path = locked_button("PoseButton", 905, "button_pink", "pose_icon", "Pose", "GoScenePose", POSE_LOCK_LEVEL)
    canvas = node("Canvas", {"type": "Canvas", "fields": {"sortingOrder": 0}}, stretch(), children=[
        # The current location's map covers the screen; its road passes the nine level icons.
        node("Map", stretch(), picture("map_1")),
        total_pill("LikeTotal", 205, "like"),
        total_pill("FollowerTotal", 600, "follower"),
        node("SoundButton", rect(pos=at(990, 80), size=(110, 110)), picture("sound_on", hit=True),
             click("/Canvas/SoundButton", "GameSound", "ChangeMusic"),
             {"type": "GameSound", "fields": {"music": "/Canvas/SoundButton",
                                              "musicOnSprite": "sound_on", "musicOffSprite": "sound_off"}}),
        node("Title", rect(pos=at(360, 215), size=(640, 130)), label("Encore", 110, GOLD, outline=6)),
        node("Location", rect(pos=at(360, 325), size=(640, 84)), children=[
            node("Flag", rect(pos=(-250, 0), size=(108, 72)), picture("flag_1", preserveAspect=True)),
            node("CountryName", rect(pos=(60, 0), size=(500, 80)), label("", 56, WHITE, "MiddleLeft", outline=4)),
        ]),
        node("Hint", rect(pos=at(360, 410), size=(660, 60)), label("Tap the glowing level to play", 40, WHITE, outline=3)),
        next_preview(),
    ] + [level_icon(i, spot) for i, spot in enumerate(spots)] + [shop, pose])
    manager = node("Menu", {"type": "MainManager", "fields": {
        "LockParts": ["lock"],
        "nextLevelsImage": ["/Canvas/NextPreview/Next%d" % (i + 1) for i in range(9)],
        "currentLevelsImage": ["/Canvas/Level%d" % (i + 1) for i in range(9)],
        "nextBackground": "/Canvas/NextPreview/Window/Map",
        "currentBackground": "/Canvas/Map",
        "canvas": "/Canvas",
        "UsernamePopup": "UsernamePopup",
        "NextCountryImage": "/Canvas/NextPreview/Flag",
        # Left empty: the seven locations come from the game's location table, with these icons.
        "countrySettings": [],
        "openSprite": "level_open", "lockSprite": "level_locked", "completedSprite": "level_done",
        "LikePoint": "/Canvas/LikeTotal/Value",
        "FollowerPoint": "/Canvas/FollowerTotal/Value",
        "poseShop": pose_path, "poseShopLock": pose_path + "/Lock", "poseShopButton": pose_path,
        "poseLockLevel": POSE_LOCK_LEVEL,
        "marketShop": shop_path, "marketShopLock": shop_path + "/Lock", "marketShopButton": shop_path,
        "marketLockLevel": MARKET_LOCK_LEVEL,
        "currentCountryImage": "/Canvas/Location/Flag",
        "currentCountryName": "/Canvas/Location/CountryName",
        "nextCountryName": "/Canvas/NextPreview/CountryName"}})
    # The frame-time readout, above everything; it stays hidden unless ENCORE_SHOW_FPS=1.
    debug = node("DebugCanvas", {"type": "Canvas", "fields": {"sortingOrder": 50}}, stretch(), {"type": "FPS", "fields": {}})
    camera = node("Main Camera", {"type": "Camera", "fields": {"backgroundColor": [0.36, 0.16, 0.52, 1]}}, tag="MainCamera")
    return {"name": "MainScene", "objects": [camera, manager, canvas, debug],
            "templates": {"UsernamePopup": username_popup()}}


def main(out=SCENES):
    write(os.path.join(out, "main_scene.json"), menu(), vectors_on_one_line=False)


if __name__ == "__main__":
    main()
