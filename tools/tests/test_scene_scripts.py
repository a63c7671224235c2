"""The scene generators: the files in data/scenes are what the scripts write today, the level plan
is checked as it is read, and a mini-game's builder is found by its file alone."""
import filecmp
import json
import os
import sys
import tempfile
import textwrap
import unittest

TOOLS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, TOOLS)

from scenekit import SCENES, builders, plan, rates  # noqa: E402


def script(name):
    return builders.load_file(name, os.path.join(TOOLS, name + ".py"))


def differing(expected, actual):
    """Files under `actual` whose bytes differ from (or are missing in) `expected`."""
    out = []
    for folder, _, files in os.walk(actual):
        for name in files:
            got = os.path.join(folder, name)
            want = os.path.join(expected, os.path.relpath(got, actual))
            if not os.path.exists(want) or not filecmp.cmp(want, got, shallow=False):
                out.append(os.path.relpath(got, actual))
    return sorted(out)


class GeneratedFilesTest(unittest.TestCase):
    def test_the_scripts_write_the_scenes_and_docs_as_committed(self):
        with tempfile.TemporaryDirectory() as out:
            docs = os.path.join(out, "levels.md")
            script("make_scenes").main(out=os.path.join(out, "scenes"), docs=docs)
            script("make_menu_scene").main(out=os.path.join(out, "scenes"))
            script("make_startup_scene").main(out=os.path.join(out, "scenes"))
            self.assertEqual(differing(SCENES, os.path.join(out, "scenes")), [],
                             "data/scenes is not what the scripts write: run tools/make_*.py")
            self.assertTrue(filecmp.cmp(docs, os.path.join(TOOLS, "..", "docs", "levels.md"), shallow=False),
                            "docs/levels.md is not what tools/make_scenes.py writes")
            # Every part in data/scenes/parts is one the scripts write.
            self.assertEqual(sorted(os.listdir(os.path.join(out, "scenes", "parts"))),
                             sorted(os.listdir(os.path.join(SCENES, "parts"))))


class LevelPlanTest(unittest.TestCase):
    def read(self, rows):
        with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
            f.write(rows)
        try:
            return plan.read(f.name)
        finally:
            os.remove(f.name)

    def test_the_plan_gives_every_mini_game_practices_and_shows(self):
        levels = plan.read()
        games = {lv.game for lv in levels.values()}
        self.assertEqual(len(games), 9)
        for game in sorted(games):
            modes = {lv.mode for lv in levels.values() if lv.game == game}
            self.assertIn("practice", modes, game)
            self.assertTrue(modes & {"show", "final show"}, game)
        # One order in every location, but for the swap in location 5.
        first = [levels[p].game for p in range(1, 10)]
        for k in range(7):
            order = [levels[9 * k + s + 1].game for s in range(9)]
            expected = list(first)
            if k == 5:
                expected[4], expected[6] = expected[6], expected[4]
            self.assertEqual(order, expected, "location %d" % k)

    def test_a_faulty_plan_is_refused_with_its_line(self):
        good = ["%d,balance,%d" % (p, (p - 1) // 9) for p in plan.POSITIONS]
        cases = [
            (["position,game,place"] + good, "first row"),
            (["position,game,location"] + good[:-1], "position 63"),
            (["position,game,location"] + good + ["5,balance,0"], "position 5 is planned twice"),
            (["position,game,location"] + good[:9] + ["10,balance,0"] + good[10:], "lies in location 1"),
            (["position,game,location"] + good[:1] + ["2,Bounce!,0"] + good[2:], "'Bounce!'"),
            (["position,game,location"] + good[:2] + ["three,guitar,0"] + good[3:], ":4:"),
            (["position,game,location"] + good + ["64,knife,7"], "position 64"),
        ]
        for rows, message in cases:
            with self.subTest(message):
                with self.assertRaises(plan.PlanError) as caught:
                    self.read("\n".join(rows) + "\n")
                self.assertIn(message, str(caught.exception))


class BuilderDiscoveryTest(unittest.TestCase):
    def test_a_new_mini_game_is_one_file_in_the_builder_folder(self):
        make_scenes = script("make_scenes")
        with tempfile.TemporaryDirectory() as folder:
            for name in ("balance.py",):
                with open(os.path.join(TOOLS, "scenes", name)) as src, open(os.path.join(folder, name), "w") as dst:
                    dst.write(src.read())
            with open(os.path.join(folder, "bounce.py"), "w") as f:
                f.write(textwrap.dedent('''
                    from scenekit import comp, node, stage

                    def tuning(location):
                        return {"playSecond": 20 + location, "startDelay": 1.5, "musicDelay": 0.2}

                    def build(level, t):
                        manager = node("GameManager", comp("AudioSource", loop=True))
                        return {"objects": [stage.camera(level.location), manager, stage.stage(level.location),
                                            stage.jury("Balance.Jury")],
                                "templates": {"Tutorial": stage.tutorial("Bounce!")}}
                '''))
            found = builders.discover(folder)
            self.assertEqual(sorted(found), ["balance", "bounce"])
            out = os.path.join(folder, "out")
            make_scenes.main(out=out, docs=os.path.join(folder, "levels.md"), builder_folder=folder)
            with open(os.path.join(out, "level_11.json")) as f:
                bounce = json.load(f)
            self.assertIn("Bounce, location 1", bounce["comment"])
            self.assertEqual(bounce["templates"]["Tutorial"]["overrides"]["/Tutorial/Hint/Text"]["fields"]
                             ["Text"]["text"], "Bounce!")
            with open(os.path.join(out, "level_12.json")) as f:
                self.assertIn("Guitar is planned here; Balance stands in", json.load(f)["comment"])
            with open(os.path.join(folder, "levels.md")) as f:
                self.assertIn("| 11 | 10 | 1 | 0.17 | bounce | practice | bounce |", f.read())

    def test_a_builder_without_its_functions_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "knife.py"), "w") as f:
                f.write("def tuning(location):\n    return {}\n")
            with self.assertRaises(TypeError) as caught:
                builders.discover(folder)
            self.assertIn("knife.py", str(caught.exception))
            self.assertIn("build()", str(caught.exception))


class WinRatesTest(unittest.TestCase):
    def write(self, text):
        f = tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False)
        f.write(text)
        f.close()
        self.addCleanup(os.remove, f.name)
        return f.name

    def test_a_rate_shows_only_while_the_level_plays_as_it_was_measured(self):
        levels = plan.read()
        found = {"balance": None}
        tuning = {p: {"playSecond": 20} for p in levels}
        measured = 'playSecond 20'
        path = self.write("\n".join([",".join(rates.COLUMNS),
                                     "0,balance,balance,practice,1,20,20,%s" % measured,
                                     "0,balance,balance,practice,0,15,20,%s" % measured,
                                     "1,bounce,balance,practice,1,20,20,playSecond 21",  # tuned since
                                     "2,guitar,guitar,practice,1,20,20,%s" % measured]) + "\n")
        rows = {line.split(" | ")[0]: line for line in plan.markdown(levels, found, tuning, rates.read(path)).splitlines()
                if line.startswith("| ")}
        self.assertTrue(rows["| 1"].endswith("| 100 | 75 |"), rows["| 1"])
        self.assertTrue(rows["| 2"].endswith("| — | — |"), rows["| 2"])
        self.assertTrue(rows["| 3"].endswith("| — | — |"), "played by guitar no more: " + rows["| 3"])

    def test_a_faulty_rates_file_is_refused_with_its_line(self):
        head = ",".join(rates.COLUMNS)
        for text, message in [("level,won\n", "columns"),
                              (head + "\nzero,balance,balance,practice,1,1,2,x\n", ":2:"),
                              (head + "\n0,balance,balance,practice,1,3,2,x\n", "won 3 of 2")]:
            with self.assertRaises(rates.RatesError) as caught:
                rates.read(self.write(text))
            self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
