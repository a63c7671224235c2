#!/usr/bin/env python3
"""Writes the start-up scene (the persistent spine: scene controller, overlay canvas, fader, sounds,
fireworks, result popup template, the wardrobe and the photo service). The menu, the shop and the
pose studio have their own generators (tools/make_menu_scene.py, tools/make_shop_scenes.py).

Run from the project root: python3 tools/make_startup_scene.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenekit import SCENES, STRETCH, WHITE, catalogue, image, node, plan, rect, write  # noqa: E402
from scenekit import text as kit_text  # noqa: E402


def text(t, size=60, color=WHITE, align=None, outline=0.0, **extra):
    """A label, with an alignment and an outline where asked."""
    f = {}
    if align:
        f["alignment"] = align
    if outline:
        f.update(outlineColor=[0.15, 0.05, 0.2, 0.95], outlineWidth=outline)
    f.update(extra)
    return kit_text(t, size, color, **f)


GOLD = (1, 0.82, 0.25, 1)
DARK = (0.12, 0.04, 0.22, 1)



def popup_template():
    # The card over a dimmed stage: a headline that says at once how it went, the photo in a gold
    # frame (cut to the frame's shape by the popup), the player's row, the likes and followers
    # counting up in labelled boxes, and the way on. Laid out on the 1080x1920 reference screen.
    ink = (0.27, 0.12, 0.38, 1)
    soft_ink = (0.45, 0.3, 0.55, 1)

    def label(t, size, color=(1, 1, 1, 1), align="MiddleCenter", outline=0.0, **extra):
        f = {"text": t, "fontSize": size, "color": list(color), "alignment": align, "raycastTarget": False,
             "wrap": False}
        if outline:
            f.update(outlineColor=[0.15, 0.05, 0.2, 0.9], outlineWidth=outline)
        f.update(extra)
        return {"type": "Text", "fields": f}

    def picture(sprite, color=(1, 1, 1, 1), **extra):
        return image(sprite, color, raycastTarget=False, **extra)

    def on_click(method):
        return {"type": "Button", "fields": {"onClick": [{"target": "^", "component": "GameStatePopup", "method": method}]}}

    def wide_button(name, sprite, method, caption, y, height):
        # The rewarded ways on: the little screen says a video plays first.
        return node(name, rect(pos=(0, y), size=(640, height)), image(sprite, type="Sliced"), on_click(method), children=[
            node("Icon", rect(pos=(-235, 2), size=(92, 92)), picture("video")),
            node("Label", rect(pos=(40, 0), size=(470, height)), label(caption, 58, outline=3))])

    def headline(name, caption, colour, mark, active):
        return node(name, rect(pos=(0, 812), size=(700, 150)), picture("panel_round", colour, type="Sliced"), active=active, children=[
            node("MarkLeft", rect(pos=(-275, 6), size=(108, 108)), picture(mark)),
            node("MarkRight", rect(pos=(275, 6), size=(108, 108)), picture(mark)),
            node("Label", rect(size=(440, 130)), label(caption, 86, outline=5, shrinkToFit=True))])

    def stat_box(name, y):
        return node(name, rect(pos=(0, y), size=(820, 132)), picture("panel_round", (0.93, 0.88, 0.98, 1), type="Sliced"))

    def caption(name, t, y):
        return node(name, rect(pos=(70, y + 36), size=(560, 44)), label(t, 32, soft_ink, "MiddleLeft"))

    # Raised a little so the buttons stay clear of the banner advert at the bottom.
    card = node("Card", rect(pos=(0, 60), size=(960, 1660)), picture("panel_round", type="Sliced"), children=[
        headline("WonTitle", "You won!", (1, 0.74, 0.2, 1), "star", True),
        headline("LostTitle", "You lost", (0.82, 0.3, 0.42, 1), "heart_empty", False),
        node("PhotoFrame", rect(pos=(0, 335), size=(600, 720)), picture("panel_round", (1, 0.78, 0.25, 1), type="Sliced"), children=[
            node("ScreenImage", rect(amin=(0, 0), amax=(1, 1), size=(-40, -40)), picture("white", preserveAspect=True))]),
        node("ProfilePhoto", rect(pos=(-330, -110), size=(120, 120)), picture("profile_default", preserveAspect=True)),
        node("Username", rect(pos=(70, -110), size=(640, 90)), label("@username", 54, ink, "MiddleLeft", shrinkToFit=True)),
        stat_box("LikesBox", -270),
        caption("LikesCaption", "Likes for this show", -270),
        node("LikeIcon", rect(pos=(-335, -270), size=(86, 86)), picture("like")),
        node("LikedCounter", rect(pos=(70, -286), size=(560, 76)), label("0 Liked", 58, ink, "MiddleLeft", shrinkToFit=True)),
        node("Heart", rect(pos=(340, -270), size=(100, 100)), picture("heart"), active=False),
        stat_box("FollowersBox", -415),
        caption("FollowersCaption", "Followers", -415),
        node("FollowerIcon", rect(pos=(-335, -415), size=(86, 86)), picture("follower")),
        node("FollowerCounter", rect(pos=(70, -431), size=(560, 76)), label("0", 58, ink, "MiddleLeft", shrinkToFit=True)),
        node("MainButton", rect(pos=(0, -585), size=(640, 140)), image("button_green", type="Sliced"), on_click("Button"), children=[
            node("Label", rect(**STRETCH), label("Next Level", 68, outline=3))]),
        wide_button("Liked2xButton", "button_pink", "Liked2XButton", "2x Likes", -740, 124),
        wide_button("RewardedButton", "button_blue", "RewardedButton", "Skip Level", -740, 124),
    ])
    holder = node("Holder", rect(**STRETCH), active=False, children=[
        node("Dim", rect(**STRETCH), {"type": "Image", "fields": {"color": [0.08, 0.02, 0.14, 0.72]}}),
        card])
    c = "^/Holder/Card/"
    return node("GameStatePopup", rect(**STRETCH), {"type": "GameStatePopup", "fields": {
        "holder": "^/Holder", "textButton": c + "MainButton/Label", "rewardedButton": c + "RewardedButton",
        "liked2xButton": c + "Liked2xButton", "heart": c + "Heart", "ScreenImage": c + "PhotoFrame/ScreenImage",
        "likedCounter": c + "LikedCounter", "profilePhoto": c + "ProfilePhoto",
        "followerCounter": c + "FollowerCounter", "username": c + "Username",
        "wonTitle": c + "WonTitle", "lostTitle": c + "LostTitle"}}, children=[holder])


def new_location():
    """The card that plays over the covered menu when a location is done: the new location's map
    fills the screen, its flag flies in with its name, and the plane flies from the flag of the
    place left to the destination pin while the bar fills. It takes every press while it plays:
    the map behind the opaque fader is live."""
    trail = [node("Dot%d" % i, rect(pos=(-330 + 660 * t, -300 + 150 * 4 * t * (1 - t)), size=(22, 22)),
                  image("circle", (1, 1, 1, 0.75), raycastTarget=False))
             for i, t in enumerate([k / 10 for k in range(1, 10)])]
    return node("NewLocation", rect(**STRETCH), image("white", (0, 0, 0, 0)), active=False, children=[
        node("Backdrop", rect(**STRETCH), image("map_1", raycastTarget=False)),
        node("Dim", rect(**STRETCH), image("white", (0.1, 0.03, 0.18, 0.62), raycastTarget=False)),
        node("Caption", rect(pos=(0, 690), size=(1000, 140)),
             text("New location!", 104, GOLD, "MiddleCenter", outline=7, wrap=False, raycastTarget=False)),
        node("NextLocation", rect(pos=(0, 300), size=(480, 360)), image("flag_default", raycastTarget=False), children=[
            node("Name", rect(pos=(0, -270), size=(1000, 150)),
                 text("", 120, (1, 1, 1, 1), "MiddleCenter", outline=7, wrap=False, shrinkToFit=True, raycastTarget=False))]),
    ] + trail + [
        node("CurrentLocation", rect(pos=(-330, -300), size=(200, 150)), image("flag_default", raycastTarget=False)),
        node("Pin", rect(pos=(330, -290), size=(150, 150)), image("star", GOLD, raycastTarget=False)),
        # Flies from the flag left behind to the pin while the bar fills (SceneControl).
        node("Plane", rect(pos=(-330, -300), size=(200, 125)), image("plane", raycastTarget=False)),
        node("BarRim", rect(pos=(0, -560), size=(716, 64)), image("bar_back", (1, 1, 1, 0.35), raycastTarget=False, type="Sliced")),
        node("BarBack", rect(pos=(0, -560), size=(700, 48)), image("bar_back", DARK, raycastTarget=False, type="Sliced"), children=[
            node("Bar", rect(**STRETCH), image("bar_fill", (0.3, 0.9, 0.5, 1), type="Filled",
                                             fillMethod="Horizontal", fillAmount=0.0))]),
    ])


def firework(name, pos):
    return node(name, {"type": "ParticleSystem", "fields": {
        "looping": True, "startLifetime": 1.6, "startSpeed": 9, "startSize": 0.25, "emissionRate": 100,
        "spread": 30, "gravity": 5, "randomColor": True, "sprite": "circle"}}, position=list(pos))


def wardrobe():
    # The skin catalogue the shop sells: code "n" wears the texture "skin_n" (drawn in art/skins.cpp).
    return node("Wardrobe", {"type": "CharacterControl", "fields": {"marketItems": catalogue.wardrobe_records()}},
                persistent=True)


def photo_service():
    # Two black bars that grow from the top and bottom edges over the whole screen: the shutter.
    p = "/PhotoService"
    bar_top = node("Up", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 0)),
                   image("white", (0, 0, 0, 1), raycastTarget=False))
    bar_bottom = node("Down", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), size=(0, 0)),
                      image("white", (0, 0, 0, 1), raycastTarget=False))
    return node("PhotoService",
                {"type": "ScreenShotManager", "fields": {
                    "up": p + "/ShutterCanvas/Up", "down": p + "/ShutterCanvas/Down", "screenShotSpeed": 0.5,
                    "screenRecorder": p, "audioSource": p}},
                {"type": "ScreenRecorder", "fields": {"captureWidth": 1080, "captureHeight": 1920}},
                {"type": "ScrenShot", "fields": {}},
                {"type": "AudioSource", "fields": {"clip": "shutter"}},
                persistent=True, children=[
                    node("ShutterCanvas", {"type": "Canvas", "fields": {"sortingOrder": 200}}, rect(**STRETCH),
                         children=[bar_top, bar_bottom])])



def ad_manager():
    # The SDK key and unit identifiers are not scene data: they come from data/config/ads.json.
    return node("AdManager", {"type": "AdManager", "fields": {"ad_delay": 30, "noAds": False, "debug": False}},
                persistent=True)


def cloud():
    # Persistent, so that a fetch still answering when the menu loads finds its component.
    return node("Cloud", {"type": "CloudRemoteConfig", "fields": {}}, {"type": "CloudNotification", "fields": {}},
                persistent=True)

def startup():
    sc = "/SceneControl"
    hearts = [node("Heart%d" % i, rect(pos=(-110 + 110 * (i - 1), 0), size=(96, 96)), image("heart", (1, 0.25, 0.4, 1)))
              for i in (1, 2, 3)]
    root = node("SceneControl", {"type": "SceneControl", "fields": {
        "ModCount": plan.CYCLE, "cityMod": plan.LAST_PRACTICE, "juryMod": plan.FINAL_SHOW,
        "maxLevelCount": len(plan.POSITIONS),
        "likedFactor": 25.0, "followerFactor": 4.0,
        "healtProperties": sc + "/CanvasUI/Hearts",
        "defaultMusic": "music_stage1", "defaultMusic2": "music_stage2",
        "Fader": sc + "/FaderCanvas/Fader", "CanvasUI": sc + "/CanvasUI",
        "profilePhoto": "profile_default",
        "SoundManager": sc + "/Sounds",
        "AudioSource1": sc + "/Transition1", "AudioSource2": sc + "/Transition2",
        "StartIcon": sc + "/FaderCanvas/Loading/StartIcon",
        "loadingText": sc + "/FaderCanvas/LoadingText",
        "loadingScreen": sc + "/FaderCanvas/Loading",
        "loadingBar": sc + "/FaderCanvas/Loading/BarBack/Bar",
        "nextLocationName": sc + "/NewLocationCanvas/NewLocation/NextLocation/Name",
        "nextLocationMap": sc + "/NewLocationCanvas/NewLocation/Backdrop",
        "newLocationBar": sc + "/NewLocationCanvas/NewLocation/BarBack/Bar",
        "newLocationParent": sc + "/NewLocationCanvas/NewLocation",
        "nextLocationImage": sc + "/NewLocationCanvas/NewLocation/NextLocation",
        "currentLocationImage": sc + "/NewLocationCanvas/NewLocation/CurrentLocation",
        "plane": sc + "/NewLocationCanvas/NewLocation/Plane",
        "levelBar": sc + "/CanvasUI/LevelBarBack/LevelBar",
        "FireworkEffect1": sc + "/Firework1", "FireworkEffect2": sc + "/Firework2",
        "particleBlast": "ParticleBlast", "GameStatePopup": "GameStatePopup", "trophy": "Trophy",
        "levelText": sc + "/CanvasUI/LevelText"}}, persistent=True, children=[
        node("CanvasUI", {"type": "Canvas", "fields": {"sortingOrder": 10}}, rect(**STRETCH), active=False, children=[
            # The bar's track reads on a bright stage and a dark one: a pale rim round a deep
            # groove, so the empty bar still shows where it will fill.
            node("LevelBarRim", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -120), size=(776, 64)),
                 image("bar_back", (1, 1, 1, 0.85), raycastTarget=False, type="Sliced")),
            node("LevelBarBack", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -120), size=(760, 48)),
                 image("bar_back", (0.2, 0.08, 0.34, 0.92), raycastTarget=False, type="Sliced"), children=[
                node("LevelBar", rect(**STRETCH), image("bar_fill", (1, 0.82, 0.2, 1), type="Filled",
                                                      fillMethod="Horizontal", fillAmount=0.0))]),
            # Centred on a dark pill, so the label holds its contrast when a spotlight sweeps it.
            node("LevelPill", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -200), size=(300, 84)),
                 image("panel_round", (0.12, 0.04, 0.22, 0.6), raycastTarget=False, type="Sliced")),
            node("LevelText", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -200), size=(600, 90)),
                 text("Level 1", 60, align="MiddleCenter", outline=4, wrap=False, raycastTarget=False)),
            node("Hearts", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -300), size=(360, 100)),
                 {"type": "HealtProperties", "fields": {"healts": [sc + "/CanvasUI/Hearts/Heart%d" % i for i in (1, 2, 3)]}},
                 children=hearts),
        ]),
        node("FaderCanvas", {"type": "Canvas", "fields": {"sortingOrder": 100}}, rect(**STRETCH), children=[
            node("Fader", rect(**STRETCH), {"type": "CanvasGroup", "fields": {"alpha": 1.0, "blocksRaycasts": False}},
                 image("white", (0.16, 0.07, 0.3, 1), raycastTarget=False)),
            # The start-up screen over the covered screen: the game's name and the bar that fills
            # while the pictures and sounds are made. It fades away before the menu shows.
            node("Loading", rect(**STRETCH), {"type": "CanvasGroup", "fields": {"alpha": 1.0, "blocksRaycasts": False}}, children=[
                node("StartIcon", rect(pos=(0, 330), size=(300, 300)),
                     image("star", (1, 0.85, 0.25, 1), raycastTarget=False)),
                node("Title", rect(pos=(0, 60), size=(1000, 190)),
                     text("Encore", 170, GOLD, "MiddleCenter", outline=8, wrap=False, raycastTarget=False)),
                node("Tagline", rect(pos=(0, -60), size=(1000, 70)),
                     text("be the star of the show", 48, (1, 1, 1, 0.85), "MiddleCenter", wrap=False, raycastTarget=False)),
                node("BarRim", rect(pos=(0, -300), size=(656, 60)), image("bar_back", (1, 1, 1, 0.3), raycastTarget=False, type="Sliced")),
                node("BarBack", rect(pos=(0, -300), size=(640, 44)), image("bar_back", DARK, raycastTarget=False, type="Sliced"), children=[
                    node("Bar", rect(**STRETCH), image("bar_fill", GOLD, raycastTarget=False, type="Filled",
                                                     fillMethod="Horizontal", fillAmount=0.0))]),
            ]),
            node("LoadingText", rect(pos=(0, -380), size=(800, 80)),
                 text("Loading...", 44, (1, 1, 1, 0.8), "MiddleCenter", wrap=False, raycastTarget=False)),
        ]),
        node("NewLocationCanvas", {"type": "Canvas", "fields": {"sortingOrder": 110}}, rect(**STRETCH), children=[
            new_location()]),
        node("Sounds", {"type": "SoundManager", "fields": {
            "audioSource": sc + "/Sounds/Crowd", "audioSourceBuzzer": sc + "/Sounds/Buzzer",
            "boo": ["boo1", "boo2"], "clap": ["clap1", "clap2"], "whistle": ["whistle1", "whistle2"],
            "buzzer": "buzzer"}}, children=[
            node("Crowd", {"type": "AudioSource", "fields": {}}),
            node("Buzzer", {"type": "AudioSource", "fields": {}}),
        ]),
        node("Transition1", {"type": "AudioSource", "fields": {"clip": "transition_jingle"}}),
        node("Transition2", {"type": "AudioSource", "fields": {"clip": "swoosh"}}),
        firework("Firework1", (-3, 6, 4)),
        firework("Firework2", (3, 6, 4)),
    ])
    return {"name": "Startup", "objects": [root, wardrobe(), photo_service(), ad_manager(), cloud()], "templates": {
        "GameStatePopup": popup_template(),
        "ParticleBlast": node("ParticleBlast", {"type": "ParticleSystem", "fields": {
            "looping": False, "duration": 1.0, "playOnAwake": True, "burstCount": 120, "emissionRate": 0,
            "startSpeed": 12, "spread": 70, "randomColor": True, "startSize": 0.15, "sprite": "white",
            "destroyWhenDone": True}}),
        # Held up over the head: the final show's winner lifts it in both hands.
        "Trophy": node("Trophy", {"type": "MeshRenderer", "fields": {
            "mesh": "trophy", "material": {"color": [1, 0.8, 0.2, 1]}}}, position=[0, 2.0, 0.15]),
    }}


def main(out=SCENES):
    write(os.path.join(out, "startup.json"), startup(), vectors_on_one_line=False)


if __name__ == "__main__":
    main()
