"""The level plan: which mini-game plays at each level scene, at which location, and what kind of
level the game makes of it.

tools/level_plan.csv has a row per level scene: its position in the scene list (1..63), the
mini-game planned there (the name of its builder, tools/scenes/<game>.py) and the location (0..6).
Level L = position - 1 is the player's level index; location k = L div 9, and the difficulty rises
with k. The kind of a level is its place in the level-kind cycle: L mod 10 up to 6 is a practice
(hearts), 7 and 8 a show (the jury), 9 the final show.
"""
import csv
import os
import re
from collections import namedtuple

from .writing import ROOT

PLAN = os.path.join(ROOT, "tools", "level_plan.csv")
POSITIONS = range(1, 64)
LEVELS_PER_LOCATION = 9
LOCATION_COUNT = 7
# The level-kind cycle, as the start-up scene gives it to the scene controller (ModCount, cityMod,
# juryMod).
CYCLE, LAST_PRACTICE, FINAL_SHOW = 10, 6, 9


def mode(index):
    """"practice", "show" or "final show" for level index L."""
    r = index % CYCLE
    return "practice" if r <= LAST_PRACTICE else "final show" if r == FINAL_SHOW else "show"


class Level(namedtuple("Level", "position game location")):
    """One row of the plan."""

    @property
    def index(self):
        return self.position - 1

    @property
    def mode(self):
        return mode(self.index)

    @property
    def difficulty(self):
        """0 at the first location .. 1 at the last."""
        return self.location / (LOCATION_COUNT - 1)


class PlanError(ValueError):
    pass


def read(path=PLAN):
    """The plan's rows by position; a plan with a missing, repeated or misplaced level is refused."""
    levels = {}
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    if not rows or rows[0] != ["position", "game", "location"]:
        raise PlanError("%s: the first row must be: position,game,location" % path)
    for line, row in enumerate(rows[1:], start=2):
        where = "%s:%d" % (path, line)
        if len(row) != 3:
            raise PlanError("%s: expected position,game,location, got %r" % (where, row))
        try:
            position, location = int(row[0]), int(row[2])
        except ValueError:
            raise PlanError("%s: position and location are whole numbers, got %r" % (where, row)) from None
        game = row[1].strip()
        if position not in POSITIONS:
            raise PlanError("%s: position %d is not a level scene (1..%d)" % (where, position, POSITIONS[-1]))
        if position in levels:
            raise PlanError("%s: position %d is planned twice" % (where, position))
        if not re.fullmatch(r"[a-z][a-z0-9_]*", game):
            raise PlanError("%s: %r is not a mini-game name (lower case, as its builder's file)" % (where, game))
        if location != (position - 1) // LEVELS_PER_LOCATION:
            raise PlanError("%s: position %d lies in location %d, not %d"
                            % (where, position, (position - 1) // LEVELS_PER_LOCATION, location))
        levels[position] = Level(position, game, location)
    missing = [p for p in POSITIONS if p not in levels]
    if missing:
        raise PlanError("%s: no mini-game planned at position %s" % (path, ", ".join(map(str, missing))))
    return levels


def tuning_text(tuning):
    """A level's tuning as one table cell: its numbers, by name."""
    return ", ".join("%s %s" % (k, v) for k, v in tuning.items()
                     if isinstance(v, (int, float)) and not isinstance(v, bool))


def _percent(won, played):
    return "%d" % round(100.0 * won / played)


def markdown(levels, built, tunings=None, rates=None):
    """The plan as docs/levels.md; `built` names the mini-games that have a builder.

    tunings: {position: the tuning dict its scene was built with}; rates: what
    tools/level_rates.py measured (scenekit.rates.read), shown for a level only while its tuning
    and the mini-game playing it are still the ones measured."""
    tunings = tunings or {}
    rates = rates or {}
    skills = sorted({s for r in rates.values() for s in r["won"]}, reverse=True)
    lines = ["# Levels", "",
             "Written by `tools/make_scenes.py` from `tools/level_plan.csv` and the win rates in "
             "`docs/level_rates.csv`; do not edit by hand.", "",
             "Level L (the player's level index) is scene-list position L + 1, at location L div 9 "
             "(0 .. 6); the difficulty rises with the location from 0 to 1. The mode is the level's "
             "place in the level-kind cycle: L mod 10 up to 6 is a practice, 7 and 8 a show, 9 the final "
             "show. Each location plays the nine mini-games in the same order, except that location 5 "
             "swaps the fifth and seventh, so that every mini-game has practices and shows. A mini-game "
             "without a builder yet is played by Balance at that location's difficulty.", ""]
    if skills:
        seeds = max(p for r in rates.values() for p in r["played"].values())
        lines += ["The win columns are how often the automatic player won the level, in percent of %d "
                  "performances (seeds), at each skill: 1 is full skill, 0 a slow, careless player "
                  "(a reaction of 0.25 .. 0.6 s, taps off by 45 reference pixels), in between the "
                  "reaction and the miss shrink in proportion (`stage::BotSkill`). "
                  "`python3 tools/level_rates.py` measures them again (a minute or two on four "
                  "cores) and draws [levels.png](levels.png); a level whose tuning changed since shows "
                  "\"—\" until then. The tuning (tools/scenes/<game>.py) aims at a slow, careless "
                  "player winning nearly every level of the first locations, and at a last location "
                  "that needs an attentive one." % seeds, "",
                  "![Win rate per level and skill](levels.png)", ""]
    head = "| Position | Level | Location | Difficulty | Mini-game | Mode | Built by | Tuning |"
    rule = "|---:|---:|---:|---:|---|---|---|---|"
    for s in skills:
        head += " Win %% at %g |" % s
        rule += "---:|"
    lines += [head, rule]
    by_location = {}
    for p in sorted(levels):
        lv = levels[p]
        played_by = lv.game if lv.game in built else "balance"
        by = lv.game if lv.game in built else "balance (stands in)"
        tuning = tuning_text(tunings.get(p, {}))
        row = "| %d | %d | %d | %.2f | %s | %s | %s | %s |" % (p, lv.index, lv.location, lv.difficulty,
                                                             lv.game, lv.mode, by, tuning)
        r = rates.get(lv.index)
        current = r is not None and r["played_by"] == played_by and r["tuning"] == tuning
        for s in skills:
            if current and s in r["won"]:
                row += " %s |" % _percent(r["won"][s], r["played"][s])
                totals = by_location.setdefault(lv.location, {}).setdefault(s, [0, 0])
                totals[0] += r["won"][s]
                totals[1] += r["played"][s]
            else:
                row += " — |"
        lines.append(row)
    if skills:
        lines += ["", "Won per location (measured levels only), in percent:", "",
                  "| Location |" + "".join(" Skill %g |" % s for s in skills),
                  "|---:|" + "---:|" * len(skills)]
        for k in sorted(by_location):
            lines.append("| %d |" % k + "".join(
                " %s |" % (_percent(*by_location[k][s]) if s in by_location[k] else "—") for s in skills))
    lines += ["", "| Mini-game | Practices | Shows | Final shows |", "|---|---:|---:|---:|"]
    for game in dict.fromkeys(lv.game for _, lv in sorted(levels.items())):
        modes = [lv.mode for lv in levels.values() if lv.game == game]
        lines.append("| %s | %d | %d | %d |" % (game, modes.count("practice"), modes.count("show"),
                                                modes.count("final show")))
    return "\n".join(lines) + "\n"
