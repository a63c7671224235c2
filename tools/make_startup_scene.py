#!/usr/bin/env python3
"""Writes the start-up scene (the persistent spine: scene controller, overlay canvas, fader, sounds,
fireworks, result popup template) and the menu, shop and pose-studio scenes' first versions.

Run from the project root: python3 tools/make_startup_scene.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "scenes")


def rt(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


STRETCH = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))


def image(sprite, color=(1, 1, 1, 1), **extra):
    f = {"sprite": sprite, "color": list(color)}
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(t, size=60, color=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "color": list(color)}}


def node(name, *components, children=None, active=True, **kw):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    o.update(kw)
    return o


def button(name, label, target, component, method, args=None, pos=(0, 0), size=(500, 150), color=(1, 0.8, 0.2, 1)):
    binding = {"target": target, "component": component, "method": method}
    if args is not None:
        binding["args"] = args
    return node(name, rt(pos=pos, size=size), image("button", color),
                {"type": "Button", "fields": {"onClick": [binding]}},
                children=[node("Label", rt(**STRETCH), text(label, 64))])


def popup_template():
    holder = node("Holder", rt(**STRETCH), image("panel", (0.1, 0.05, 0.2, 0.85)), active=False, children=[
        node("ScreenImage", rt(pos=(0, 250), size=(620, 1100)), image("white")),
        node("ProfilePhoto", rt(pos=(-230, -420), size=(140, 140)), image("profile_default")),
        node("Username", rt(pos=(60, -420), size=(460, 90)), text("@username", 52)),
        node("LikedCounter", rt(pos=(0, -520), size=(700, 90)), text("0 Liked", 60)),
        node("FollowerCounter", rt(pos=(0, -610), size=(700, 90)), text("0", 60)),
        node("Heart", rt(pos=(-300, -520), size=(90, 90)), image("heart", (1, 0.25, 0.4, 1)), active=False),
        node("MainButton", rt(pos=(0, -760), size=(560, 160)), image("button", (0.2, 0.8, 0.35, 1)),
             {"type": "Button", "fields": {"onClick": [{"target": "^", "component": "GameStatePopup", "method": "Button"}]}},
             children=[node("Label", rt(**STRETCH), text("Next Level", 64))]),
        node("Liked2xButton", rt(pos=(0, -930), size=(560, 140)), image("button", (1, 0.45, 0.7, 1)),
             {"type": "Button", "fields": {"onClick": [{"target": "^", "component": "GameStatePopup", "method": "Liked2XButton"}]}},
             children=[node("Label", rt(**STRETCH), text("2x Likes", 56))]),
        node("RewardedButton", rt(pos=(0, -930), size=(560, 140)), image("button", (0.3, 0.6, 1, 1)),
             {"type": "Button", "fields": {"onClick": [{"target": "^", "component": "GameStatePopup", "method": "RewardedButton"}]}},
             children=[node("Label", rt(**STRETCH), text("Skip Level", 56))]),
    ])
    return node("GameStatePopup", rt(**STRETCH), {"type": "GameStatePopup", "fields": {
        "holder": "^/Holder", "textButton": "^/Holder/MainButton/Label", "rewardedButton": "^/Holder/RewardedButton",
        "liked2xButton": "^/Holder/Liked2xButton", "heart": "^/Holder/Heart", "ScreenImage": "^/Holder/ScreenImage",
        "likedCounter": "^/Holder/LikedCounter", "profilePhoto": "^/Holder/ProfilePhoto",
        "followerCounter": "^/Holder/FollowerCounter", "username": "^/Holder/Username"}}, children=[holder])


def firework(name, pos):
    return node(name, {"type": "ParticleSystem", "fields": {
        "looping": True, "startLifetime": 1.6, "startSpeed": 9, "startSize": 0.25, "emissionRate": 100,
        "spread": 30, "gravity": 5, "randomColor": True, "sprite": "circle"}}, position=list(pos))


def startup():
    sc = "/SceneControl"
    hearts = [node("Heart%d" % i, rt(pos=(-110 + 110 * (i - 1), 0), size=(96, 96)), image("heart", (1, 0.25, 0.4, 1)))
              for i in (1, 2, 3)]
    root = node("SceneControl", {"type": "SceneControl", "fields": {
        "ModCount": 10, "cityMod": 6, "juryMod": 9, "maxLevelCount": 63,
        "likedFactor": 25.0, "followerFactor": 4.0,
        "healtProperties": sc + "/CanvasUI/Hearts",
        "defaultMusic": "music_stage1", "defaultMusic2": "music_stage2",
        "Fader": sc + "/FaderCanvas/Fader", "CanvasUI": sc + "/CanvasUI",
        "profilePhoto": "profile_default",
        "SoundManager": sc + "/Sounds",
        "AudioSource1": sc + "/Transition1", "AudioSource2": sc + "/Transition2",
        "StartIcon": sc + "/FaderCanvas/StartIcon",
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
        node("CanvasUI", {"type": "Canvas", "fields": {"sortingOrder": 10}}, rt(**STRETCH), active=False, children=[
            node("LevelBarBack", rt(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -120), size=(760, 48)),
                 image("bar_back", (0, 0, 0, 0.35)), children=[
                node("LevelBar", rt(**STRETCH), image("bar_fill", (1, 0.82, 0.2, 1), type="Filled",
                                                      fillMethod="Horizontal", fillAmount=0.0))]),
            node("LevelText", rt(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -200), size=(600, 90)), text("Level 1", 64)),
            node("Hearts", rt(amin=(0.5, 1), amax=(0.5, 1), pos=(0, -300), size=(360, 100)),
                 {"type": "HealtProperties", "fields": {"healts": [sc + "/CanvasUI/Hearts/Heart%d" % i for i in (1, 2, 3)]}},
                 children=hearts),
        ]),
        node("FaderCanvas", {"type": "Canvas", "fields": {"sortingOrder": 100}}, rt(**STRETCH), children=[
            node("Fader", rt(**STRETCH), {"type": "CanvasGroup", "fields": {"alpha": 1.0, "blocksRaycasts": False}},
                 image("white", (0.16, 0.07, 0.3, 1), raycastTarget=False)),
            node("StartIcon", rt(pos=(0, 200), size=(300, 300)), image("star", (1, 0.85, 0.25, 1))),
            node("LoadingText", rt(pos=(0, -150), size=(800, 100)), text("Loading...", 64)),
        ]),
        node("NewLocationCanvas", {"type": "Canvas", "fields": {"sortingOrder": 110}}, rt(**STRETCH), children=[
            node("NewLocation", rt(**STRETCH), active=False, children=[
                node("CurrentLocation", rt(pos=(-300, 200), size=(260, 180)), image("flag_default")),
                node("NextLocation", rt(pos=(300, 200), size=(260, 180)), image("flag_default")),
                node("Plane", rt(pos=(0, 200), size=(160, 160)), image("plane")),
                node("Caption", rt(pos=(0, 420), size=(900, 120)), text("New location!", 80)),
                node("BarBack", rt(pos=(0, -100), size=(700, 48)), image("bar_back", (0, 0, 0, 0.35)), children=[
                    node("Bar", rt(**STRETCH), image("bar_fill", (0.3, 0.9, 0.5, 1), type="Filled",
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
    return {"name": "Startup", "objects": [root], "templates": {
        "GameStatePopup": popup_template(),
        "ParticleBlast": node("ParticleBlast", {"type": "ParticleSystem", "fields": {
            "looping": False, "duration": 1.0, "playOnAwake": True, "burstCount": 120, "emissionRate": 0,
            "startSpeed": 12, "spread": 70, "randomColor": True, "startSize": 0.15, "sprite": "white"}}),
        "Trophy": node("Trophy", {"type": "MeshRenderer", "fields": {"material": {"color": [1, 0.8, 0.2, 1]}}}),
    }}


def main_scene():
    return {"name": "MainScene", "comment": "first version: the level map comes with the menu", "objects": [
        node("Main Camera", {"type": "Camera", "fields": {"backgroundColor": [0.98, 0.55, 0.35, 1]}}, tag="MainCamera"),
        node("Canvas", {"type": "Canvas", "fields": {"sortingOrder": 0}}, rt(**STRETCH), children=[
            node("Title", rt(pos=(0, 500), size=(900, 160)), text("Encore", 120)),
            button("PlayButton", "Play", "/SceneControl", "SceneControl", "GetScene", [True], pos=(0, -200)),
        ]),
    ]}


def back_scene(name):
    return {"name": name, "comment": "first version: a way back to the menu", "objects": [
        node("Main Camera", {"type": "Camera", "fields": {"backgroundColor": [0.3, 0.2, 0.5, 1]}}, tag="MainCamera"),
        node("Canvas", {"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "SceneLink", "fields": {}}, rt(**STRETCH), children=[
            node("Title", rt(pos=(0, 500), size=(900, 160)), text(name, 100)),
            button("BackButton", "Back", "/Canvas", "SceneLink", "Load", [64], pos=(0, -600)),
        ]),
    ]}


def write(name, data):
    with open(os.path.join(ROOT, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("startup.json", startup())
    write("main_scene.json", main_scene())
    write("shop.json", back_scene("Shop"))
    write("pose_studio.json", back_scene("PoseStudio"))
