"""Mini-game builders, found by folder: every tools/scenes/<game>.py is the builder of <game>.

A builder module provides:
  tuning(location) -> dict   the mini-game's tuning at location 0..6 (the difficulty rises with it);
                             the controller's playSecond, startDelay and musicDelay among it
  build(level, tuning) -> dict
                             the level scene's "objects" and "templates", for a plan row `level`
                             (position, game, location, index, mode, difficulty) and a tuning
"""
import os
import types

from .writing import ROOT

FOLDER = os.path.join(ROOT, "tools", "scenes")


def load_file(name, path):
    """The Python file at `path` run as a fresh module called `name`."""
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path, encoding="utf-8") as f:
        exec(compile(f.read(), path, "exec"), module.__dict__)
    return module


def discover(folder=FOLDER):
    """{game name: builder module} for every builder file in `folder`."""
    out = {}
    for entry in sorted(os.listdir(folder)):
        name, ext = os.path.splitext(entry)
        if ext != ".py" or name.startswith("_"):
            continue
        module = load_file("scenes." + name, os.path.join(folder, entry))
        for needed in ("tuning", "build"):
            if not callable(getattr(module, needed, None)):
                raise TypeError("%s: a mini-game builder defines %s()" % (os.path.join(folder, entry), needed))
        out[name] = module
    return out
