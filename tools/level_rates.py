#!/usr/bin/env python3
"""Measures how often the automatic player wins every level at several skills, and writes
docs/level_rates.csv, docs/levels.md (through tools/make_scenes.py's writer) and the chart
docs/levels.png.

    python3 tools/level_rates.py [--bin build/release/tools/level_rates/level_rates] [--jobs 4]
                                 [--seeds 20] [--skills 1,0.75,0.5,0.25,0] [--levels 0-62]

Each level is played by a `level_rates play` process of its own (up to --jobs at once), once per
skill and seed, headless. With --levels the other levels keep what was measured before. The
binary is built with the Release build (cmake --build build/release --target level_rates).
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenekit import ROOT, builders, plan, rates  # noqa: E402
import make_scenes  # noqa: E402

DEFAULT_BIN = os.path.join(ROOT, "build", "release", "tools", "level_rates", "level_rates")
CHART = os.path.join(ROOT, "docs", "levels.png")


def level_list(text):
    out = []
    for item in text.split(","):
        a, _, b = item.partition("-")
        try:
            out += range(int(a), int(b or a) + 1)
        except ValueError:
            raise argparse.ArgumentTypeError("%r: levels are indices or ranges, as 0-8,12" % item) from None
    if not out or min(out) < 0 or max(out) >= len(plan.POSITIONS):
        raise argparse.ArgumentTypeError("levels are indices 0..%d" % (len(plan.POSITIONS) - 1))
    return sorted(set(out))


def play(binary, level, skills, seeds):
    """{skill: [won, played]} of one level; raises on a performance that never ended."""
    cmd = [binary, "play", "--levels", str(level), "--skills", skills, "--seeds", str(seeds)]
    done = subprocess.run(cmd, capture_output=True, text=True)
    out = {}
    for line in done.stdout.splitlines():
        _, skill, seed, won, _ = line.split("\t")
        if won == "-1":
            raise RuntimeError("level %d at skill %s, seed %s never came to its result" % (level, skill, seed))
        tally = out.setdefault(float(skill), [0, 0])
        tally[0] += won == "1"
        tally[1] += 1
    if done.returncode != 0 or not out:
        raise RuntimeError("level %d: %s failed (%d): %s" % (level, " ".join(cmd), done.returncode, done.stderr.strip()))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", default=DEFAULT_BIN)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--skills", default="1,0.75,0.5,0.25,0")
    ap.add_argument("--levels", type=level_list, default=list(range(len(plan.POSITIONS))))
    args = ap.parse_args()
    if not os.access(args.bin, os.X_OK):
        sys.exit("level_rates: no %s (cmake --build build/release --target level_rates)" % args.bin)

    levels = plan.read()
    found = builders.discover()
    start = time.time()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {lv: pool.submit(play, args.bin, lv, args.skills, args.seeds) for lv in args.levels}
        measured = {lv: job.result() for lv, job in jobs.items()}
    print("played %d levels in %.0f s" % (len(measured), time.time() - start))

    old = rates.read()
    rows = []
    for p in plan.POSITIONS:
        lv = levels[p]
        if lv.index in measured:
            tuning = plan.tuning_text(make_scenes.level_tuning(lv, found))
            for skill, (won, played) in sorted(measured[lv.index].items(), reverse=True):
                rows.append({"level": lv.index, "game": lv.game, "played_by": make_scenes.played_by(lv, found),
                             "mode": lv.mode, "skill": "%g" % skill, "won": won, "played": played,
                             "tuning": tuning})
        elif lv.index in old:
            kept = old[lv.index]
            for skill in sorted(kept["won"], reverse=True):
                rows.append({"level": lv.index, "game": lv.game, "played_by": kept["played_by"], "mode": lv.mode,
                             "skill": "%g" % skill, "won": kept["won"][skill], "played": kept["played"][skill],
                             "tuning": kept["tuning"]})
    rates.write(rows)
    make_scenes.write_docs(levels, found)
    chart = subprocess.run([args.bin, "chart", rates.RATES, CHART], capture_output=True, text=True)
    if chart.returncode != 0:
        sys.exit("level_rates: the chart failed: " + chart.stderr.strip())
    print("wrote %s, docs/levels.md and %s" % (os.path.relpath(rates.RATES, ROOT), os.path.relpath(CHART, ROOT)))


if __name__ == "__main__":
    main()
