#!/usr/bin/env python3
"""Writes the start-up scene (the persistent spine: scene controller, overlay canvas, fader, sounds,
fireworks, result popup template, the wardrobe and the photo service) and the shop and pose-studio scenes' first versions. The menu
scene has its own generator (tools/make_menu_scene.py).

Run from the project root: python3 tools/make_startup_scene.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenekit import SCENES, STRETCH, click, image, node, plan, rect, text, write  # noqa: E402


def button(name, label, target, component, method, args=None, pos=(0, 0), size=(500, 150), color=(1, 0.8, 0.2, 1)):
    return node(name, rect(pos=pos, size=size), image("button", color),
                click(target, component, method, args),
                children=[node("Label", rect(**STRETCH), text(label, 64))])


def popup_template():
    # The card over a dimmed stage: the photo in a gold frame, the player's row, the likes and
    # followers counting up, and the way on. Laid out on the 1080x1920 reference screen.
    ink = (0.27, 0.12, 0.38, 1)

    def label(t, size, color=(1, 1, 1, 1), align="MiddleCenter", outline=0.0):
        f = {"alignment": align, "raycastTarget": False}
        if outline:
            f.update(outlineColor=[0.15, 0.05, 0.2, 0.9], outlineWidth=outline)
        return text(t, size, color, **f)

    def picture(sprite, color=(1, 1, 1, 1), **extra):
        return image(sprite, color, raycast=False, **extra)

    def on_click(method):
        return click("^", "GameStatePopup", method)

    def wide_button(name, sprite, method, caption, icon, y, height):
        return node(name, rect(pos=(0, y), size=(640, height)), image(sprite, type="Sliced"), on_click(method), children=[
            node("Icon", rect(pos=(-230, 0), size=(86, 86)), picture(icon)),
            node("Label", rect(pos=(40, 0), size=(480, height)), label(caption, 60, outline=3))])

    # Raised a little so the buttons stay clear of the banner advert at the bottom.
    card = node("Card", rect(pos=(0, 60), size=(960, 1660)), picture("panel_round", type="Sliced"), children=[
        node("PhotoFrame", rect(pos=(0, 365), size=(620, 860)), picture("panel_round", (1, 0.78, 0.25, 1), type="Sliced"), children=[
            node("ScreenImage", rect(amin=(0, 0), amax=(1, 1), size=(-28, -28)), picture("white", preserveAspect=True))]),
        node("ProfilePhoto", rect(pos=(-300, -150), size=(150, 150)), picture("profile_default", preserveAspect=True)),
        node("Username", rect(pos=(90, -150), size=(600, 100)), label("@username", 58, ink, "MiddleLeft")),
        node("LikeIcon", rect(pos=(-300, -275), size=(96, 96)), picture("like")),
        node("LikedCounter", rect(pos=(90, -275), size=(600, 100)), label("0 Liked", 62, ink, "MiddleLeft")),
        node("Heart", rect(pos=(340, -275), size=(110, 110)), picture("heart"), active=False),
        node("FollowerIcon", rect(pos=(-300, -385), size=(96, 96)), picture("follower")),
        node("FollowerCounter", rect(pos=(90, -385), size=(600, 100)), label("0", 62, ink, "MiddleLeft")),
        node("MainButton", rect(pos=(0, -535), size=(640, 150)), image("button_green", type="Sliced"), on_click("Button"), children=[
            node("Label", rect(**STRETCH), label("Next Level", 70, outline=3))]),
        wide_button("Liked2xButton", "button_pink", "Liked2XButton", "2x Likes", "like", -695, 130),
        wide_button("RewardedButton", "button_blue", "RewardedButton", "Skip Level", "arrow_right", -695, 130),
    ])
    holder = node("Holder", rect(**STRETCH), active=False, children=[
        node("Dim", rect(**STRETCH), {"type": "Image", "fields": {"color": [0.08, 0.02, 0.14, 0.72]}}),
        card])
    c = "^/Holder/Card/"
    return node("GameStatePopup", rect(**STRETCH), {"type": "GameStatePopup", "fields": {
        "holder": "^/Holder", "textButton": c + "MainButton/Label", "rewardedButton": c + "RewardedButton",
        "liked2xButton": c + "Liked2xButton", "heart": c + "Heart", "ScreenImage": c + "PhotoFrame/ScreenImage",
        "likedCounter": c + "LikedCounter", "profilePhoto": c + "ProfilePhoto",
        "followerCounter": c + "FollowerCounter", "username": c + "Username"}}, children=[holder])


def firework(name, pos):
    return node(name, {"type": "ParticleSystem", "fields": {
        "looping": True, "startLifetime": 1.6, "startSpeed": 9, "startSize": 0.25, "emissionRate": 100,
        "spread": 30, "gravity": 5, "randomColor": True, "sprite": "circle"}}, position=list(pos))


def wardrobe():
    # The skin catalogue: code "n" wears the texture "skin_n" (drawn in art/skins.cpp).
    skins = [{"itemType": "texture", "texture": "skin_%d" % n, "ItemCode": str(n)} for n in range(1, 7)]
    return node("Wardrobe", {"type": "CharacterControl", "fields": {"marketItems": skins}}, persistent=True)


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
        "StartIcon": sc + "/FaderCanvas/Fader/StartIcon",
        "loadingText": sc + "/FaderCanvas/LoadingText",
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
            node("LevelBarBack", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -120), size=(760, 48)),
                 image("bar_back", (0, 0, 0, 0.35)), children=[
                node("LevelBar", rect(**STRETCH), image("bar_fill", (1, 0.82, 0.2, 1), type="Filled",
                                                      fillMethod="Horizontal", fillAmount=0.0))]),
            node("LevelText", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -200), size=(600, 90)), text("Level 1", 64)),
            node("Hearts", rect(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -300), size=(360, 100)),
                 {"type": "HealtProperties", "fields": {"healts": [sc + "/CanvasUI/Hearts/Heart%d" % i for i in (1, 2, 3)]}},
                 children=hearts),
        ]),
        node("FaderCanvas", {"type": "Canvas", "fields": {"sortingOrder": 100}}, rect(**STRETCH), children=[
            # The start icon is part of the fader: it shows while the screen is covered and fades with it.
            node("Fader", rect(**STRETCH), {"type": "CanvasGroup", "fields": {"alpha": 1.0, "blocksRaycasts": False}},
                 image("white", (0.16, 0.07, 0.3, 1), raycastTarget=False), children=[
                node("StartIcon", rect(pos=(0, 200), size=(300, 300)),
                     image("star", (1, 0.85, 0.25, 1), raycastTarget=False))]),
            node("LoadingText", rect(pos=(0, -150), size=(800, 100)), text("Loading...", 64)),
        ]),
        node("NewLocationCanvas", {"type": "Canvas", "fields": {"sortingOrder": 110}}, rect(**STRETCH), children=[
            # The card takes every press while it plays: the map behind the opaque fader is live.
            node("NewLocation", rect(**STRETCH), image("white", (0, 0, 0, 0)), active=False, children=[
                node("CurrentLocation", rect(pos=(-300, 200), size=(260, 180)), image("flag_default")),
                node("NextLocation", rect(pos=(300, 200), size=(260, 180)), image("flag_default")),
                node("Plane", rect(pos=(0, 200), size=(160, 160)), image("plane")),
                node("Caption", rect(pos=(0, 420), size=(900, 120)), text("New location!", 80)),
                node("BarBack", rect(pos=(0, -100), size=(700, 48)), image("bar_back", (0, 0, 0, 0.35)), children=[
                    node("Bar", rect(**STRETCH), image("bar_fill", (0.3, 0.9, 0.5, 1), type="Filled",
                                                     fillMethod="Horizontal", fillAmount=0.0))]),
            ]),
        ]),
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


def back_scene(name):
    return {"name": name, "comment": "first version: a way back to the menu", "objects": [
        node("Main Camera", {"type": "Camera", "fields": {"backgroundColor": [0.3, 0.2, 0.5, 1]}}, tag="MainCamera"),
        node("Canvas", {"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "SceneLink", "fields": {}}, rect(**STRETCH), children=[
            node("Title", rect(pos=(0, 500), size=(900, 160)), text(name, 100)),
            button("BackButton", "Back", "/Canvas", "SceneLink", "Load", [64], pos=(0, -600)),
        ]),
    ]}


def main(out=SCENES):
    for name, scene in (("startup.json", startup()), ("shop.json", back_scene("Shop")),
                        ("pose_studio.json", back_scene("PoseStudio"))):
        write(os.path.join(out, name), scene, vectors_on_one_line=False)


if __name__ == "__main__":
    main()
