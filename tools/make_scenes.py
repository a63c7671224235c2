#!/usr/bin/env python3
"""Writes the scene list and the level scenes that are still placeholders.

Run from the project root: python3 tools/make_scenes.py. Hand-made scenes (start-up, menu) are not
touched; a level scene is rewritten only while it is still a placeholder.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "scenes")


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


def placeholder_level(n):
    return {
        "name": "Level%02d" % n,
        "comment": "placeholder stage until its mini-game is placed here",
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -12], "rotation": [19, 0, 0],
             "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "backgroundColor": [0.36, 0.2, 0.55, 1]}}]},
            {"name": "Stage", "components": []},
        ],
    }


def main():
    scenes = [{"name": "Startup", "file": "startup.json"}]
    for n in range(1, 64):
        name = "level_%02d.json" % n
        scenes.append({"name": "Level%02d" % n, "file": name})
        path = os.path.join(ROOT, name)
        keep = False
        if os.path.exists(path):
            with open(path) as f:
                keep = "placeholder" not in json.load(f).get("comment", "")
        if not keep:
            with open(path, "w") as f:
                json.dump(placeholder_level(n), f, indent=1)
                f.write("\n")
    scenes += [{"name": "MainScene", "file": "main_scene.json"},
               {"name": "Shop", "file": "shop.json"},
               {"name": "PoseStudio", "file": "pose_studio.json"}]
    with open(os.path.join(ROOT, "index.json"), "w") as f:
        json.dump({"scenes": scenes}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
