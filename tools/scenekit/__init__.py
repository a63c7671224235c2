"""The scene kit: what the scene generators (tools/make_*.py) and the mini-game builders
(tools/scenes/<game>.py) share.

  nodes     objects, components, rectangles, pictures, labels, bindings; parts, instances, overrides
  view      the reference screen and the stage camera's projection onto it
  writing   the JSON layout of generated files and the "generated" marker
  stage     the shared stage as part files, and the instances a level makes of them
  plan      the level plan (tools/level_plan.csv) and the kind of each level
  builders  the mini-game builders, found in tools/scenes
  catalogue the shop's skins, poses and backgrounds and their prices
"""
from .nodes import (REMOVE, STRETCH, WHITE, call, change, click, comp, image, instance, node, part, rect,
                    stretch, text)
from .view import REF_H, REF_W, View
from .writing import ROOT, SCENES, dumps, generated_by, write
from . import catalogue  # noqa: E402,F401
