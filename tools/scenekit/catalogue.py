"""The shop's catalogue: the performer's skins, the poses and the photo backgrounds, with the
level index at which each should open for a careless player (one who wins every level with two
mistakes), and the prices that make it so.

Prices come from what the game pays: tools/shop_totals.json, written by `shop_prices totals`
from the scene controller's own formulas (likes and followers banked by each level index for a
flawless and a careless player). A skin opens when the follower total reaches its price; a pose is
bought with likes, so its price is what the careless player has banked by its level less what the
cheaper poses cost; a background opens at its level index. Prices are rounded down to two figures.

The shop opens at level index 3 and the pose studio at 5 (tools/make_menu_scene.py); from there
something new opens every few levels, up to the last level index of the tour, 62.
"""
import json
import math
import os

from .writing import ROOT

TOTALS = os.path.join(ROOT, "tools", "shop_totals.json")

# Skin code -> the level index it opens at ("1" is worn from the start).
SKIN_OPENS = {1: 0, 2: 4, 3: 8, 4: 12, 5: 16, 6: 20, 7: 24, 8: 29, 9: 34, 10: 39, 11: 44, 12: 48,
              13: 52, 14: 60}
# Pose code -> the level index it can be bought at ("1" is owned from the start).
POSE_OPENS = {1: 0, 2: 6, 3: 10, 4: 15, 5: 21, 6: 27, 7: 33, 8: 40, 9: 50, 10: 58}
# Background code -> the level index it opens at: "0" the studio's curtain, then one per tour stop,
# opening as the tour arrives there (the first with the pose studio itself).
BACKGROUND_OPENS = {0: 0, 1: 5, 2: 9, 3: 18, 4: 27, 5: 36, 6: 45, 7: 54}
BACKGROUND_NAMES = {0: "Studio", 1: "Coralia", 2: "Frostpeak", 3: "Dunehaven", 4: "Blossomvale",
                    5: "Neonport", 6: "Junglara", 7: "Windmere"}


def totals(path=TOTALS):
    """{"flawless"|"careless": {"likes": [...], "followers": [...]}}, entry N for level index N."""
    if not os.path.exists(path):
        raise SystemExit("%s is missing: build the game and run `build/release/shop/shop_prices totals > %s`"
                         % (path, os.path.relpath(path, ROOT)))
    with open(path) as f:
        return json.load(f)


def round_down(value):
    """`value` rounded down to two significant figures (at least 10)."""
    if value < 100:
        return max(10, int(value) // 10 * 10)
    step = 10 ** (int(math.log10(value)) - 1)
    return int(value) // step * step


def _priced(opens, banked, bought_with_likes):
    out, spent = {}, 0
    for code in sorted(opens, key=lambda c: opens[c]):
        level = opens[code]
        if level == 0:
            out[code] = 0
            continue
        price = round_down(banked[level] - (spent if bought_with_likes else 0))
        out[code] = price
        spent += price
    return out


def skins(t=None):
    """[(code, follower price)] in code order."""
    t = t or totals()
    prices = _priced(SKIN_OPENS, t["careless"]["followers"], False)
    return [(code, prices[code]) for code in sorted(SKIN_OPENS)]


def poses(t=None):
    """[(code, like price)] in code order."""
    t = t or totals()
    prices = _priced(POSE_OPENS, t["careless"]["likes"], True)
    return [(code, prices[code]) for code in sorted(POSE_OPENS)]


def backgrounds():
    """[(code, level index)] in code order."""
    return [(code, BACKGROUND_OPENS[code]) for code in sorted(BACKGROUND_OPENS)]


def skin_texture(code):
    return "skin_%d" % code


def wardrobe_records(t=None):
    """The wardrobe's skin catalogue: code "n" wears the texture "skin_n" (drawn in code)."""
    return [{"itemType": "texture", "texture": skin_texture(code), "ItemCode": str(code)}
            for code, _ in skins(t)]
