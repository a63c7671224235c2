"""The measured win rates: docs/level_rates.csv, written by tools/level_rates.py and read by
tools/make_scenes.py into docs/levels.md.

A row per level and skill: level (index), game (planned), played_by (the builder whose scene plays
it), mode, skill, won, played, tuning (the tuning cell of docs/levels.md it was measured with).
"""
import csv
import os

from .writing import ROOT

RATES = os.path.join(ROOT, "docs", "level_rates.csv")
COLUMNS = ["level", "game", "played_by", "mode", "skill", "won", "played", "tuning"]


class RatesError(ValueError):
    pass


def read(path=RATES):
    """{level index: {"played_by", "tuning", "won": {skill: n}, "played": {skill: n}}}; {} when
    nothing was measured yet."""
    if not os.path.exists(path):
        return {}
    out = {}
    with open(path, newline="") as f:
        rows = csv.DictReader(f)
        if rows.fieldnames != COLUMNS:
            raise RatesError("%s: the columns must be %s" % (path, ",".join(COLUMNS)))
        for line, row in enumerate(rows, start=2):
            try:
                level, skill = int(row["level"]), float(row["skill"])
                won, played = int(row["won"]), int(row["played"])
            except (TypeError, ValueError):
                raise RatesError("%s:%d: level, skill, won and played are numbers: %r" % (path, line, row)) from None
            if not 0 <= won <= played or played <= 0:
                raise RatesError("%s:%d: won %d of %d" % (path, line, won, played))
            entry = out.setdefault(level, {"played_by": row["played_by"], "tuning": row["tuning"],
                                           "won": {}, "played": {}})
            entry["won"][skill] = won
            entry["played"][skill] = played
    return out


def write(rows, path=RATES):
    """rows: dicts with COLUMNS, in level then skill order."""
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=COLUMNS, lineterminator="\n")
        w.writeheader()
        for row in rows:
            w.writerow(row)
