#!/usr/bin/env bash
# Start-up beside the floor: the game (launch, 3 frames, quit) and bench/startup/startup_floor (the
# same window and GL ES 3 context, three clears, quit) run in turns on a virtual screen (Xvfb, on
# Mesa's software rasterizer), or on SDL's off-screen driver where Xvfb cannot start. Prints the
# wall time and peak resident memory of every run, the medians, game / floor for both, and the
# median and quartiles of the ratio within each round.
#
#   bash tools/startup_bench.sh            # 9 rounds
#   ROUNDS=15 bash tools/startup_bench.sh
#
# ROUNDS=N runs of each (alternating which goes first), after a warm-up not counted: the game
# plays WARMUP_FRAMES frames (1200 unless given), long enough for its start-up screen to fill the
# player folder's cache of pictures, sounds, shader programs and glyphs as a first launch does; each
# measured launch then reads them back.
# JOBS=N sets the parallel build jobs (default: every core).
# BUILD=DIR picks the build folder (default build/release). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
JOBS=${JOBS:-$(nproc)}
ROUNDS=${ROUNDS:-9}
BUILD=${BUILD:-build/release}
# A build folder that exists keeps its own options (benchmarks, warnings); a new one is a plain
# Release build.
if [ -f "$BUILD/CMakeCache.txt" ]; then
  cmake "$BUILD" > /dev/null
else
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENCORE_BUILD_BENCH=OFF > /dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target encore startup_floor

tmp=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

floor="$BUILD/bench/startup_floor"
game="$BUILD/app/encore"
# Both on Mesa's software rasterizer, whatever GPU the machine has.
export LIBGL_ALWAYS_SOFTWARE=1
unset WAYLAND_DISPLAY

screen=""
if command -v Xvfb > /dev/null; then
  # -displayfd: Xvfb picks a free display number and writes it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$tmp/display" 2> "$tmp/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
  done
  if [ -s "$tmp/display" ]; then
    export DISPLAY=":$(tr -d '\n' < "$tmp/display")" SDL_VIDEODRIVER=x11
    if "$floor" 2> "$tmp/floor.log"; then
      screen="Xvfb $DISPLAY"
    else
      echo "startup_bench: the floor does not run on Xvfb ($(cat "$tmp/floor.log")); using SDL's off-screen driver"
    fi
  else
    echo "startup_bench: Xvfb did not start ($(cat "$tmp/xvfb.log")); using SDL's off-screen driver"
  fi
fi
if [ -z "$screen" ]; then
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; xvfb=""; fi
  unset DISPLAY
  export SDL_VIDEODRIVER=offscreen
  screen="SDL off-screen driver"
fi
echo "startup_bench: $ROUNDS rounds on $screen"

echo "startup_bench: warm-up (${WARMUP_FRAMES:-1200} frames)"
"$game" --data-dir "$tmp/player" --frames "${WARMUP_FRAMES:-1200}" --seed 1 "$@" > /dev/null 2>&1

python3 - "$ROUNDS" "$floor" "$game" "$tmp/player" "$@" <<'EOF'
import os, statistics, subprocess, sys, time

rounds = int(sys.argv[1])
floor = [sys.argv[2]]
game = [sys.argv[3], "--data-dir", sys.argv[4], "--frames", "3", "--seed", "1"] + sys.argv[5:]

def run(cmd):
    """Wall seconds and peak resident megabytes of one run (the child's own rusage)."""
    start = time.perf_counter()
    child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"startup_bench: {' '.join(cmd)} exited {child.returncode}: {err}")
    return wall, usage.ru_maxrss / 1024.0

run(floor)
run(game)
results = {"floor": [], "game": []}
for i in range(rounds):
    # Alternate which goes first, so neither always follows the other's cache warm-up.
    order = [("floor", floor), ("game", game)] if i % 2 == 0 else [("game", game), ("floor", floor)]
    for name, cmd in order:
        results[name].append(run(cmd))

print(f"{'run':>5} {'floor s':>9} {'floor MB':>9} {'game s':>9} {'game MB':>9}")
for i in range(rounds):
    (fw, fm), (gw, gm) = results["floor"][i], results["game"][i]
    print(f"{i + 1:>5} {fw:9.3f} {fm:9.1f} {gw:9.3f} {gm:9.1f}")
med = {k: (statistics.median(w for w, _ in v), statistics.median(m for _, m in v)) for k, v in results.items()}
print(f"{'median':>6}{med['floor'][0]:9.3f} {med['floor'][1]:9.1f} {med['game'][0]:9.3f} {med['game'][1]:9.1f}")
print(f"game / floor: wall time {med['game'][0] / med['floor'][0]:.3f}x, "
      f"peak RSS {med['game'][1] / med['floor'][1]:.3f}x")

# The machine's load drifts between rounds; a round's two runs follow each other, so the ratio
# within each round is steadier than the ratio of medians. Its median and quartiles:
def spread(values):
    if len(values) < 2:
        return f"{values[0]:.3f}x"
    q1, q2, q3 = statistics.quantiles(values, n=4)
    return f"{q2:.3f}x (quartiles {q1:.3f}-{q3:.3f})"
wall = [g[0] / f[0] for f, g in zip(results["floor"], results["game"])]
rss = [g[1] / f[1] for f, g in zip(results["floor"], results["game"])]
print(f"round by round: wall time {spread(wall)}, peak RSS {spread(rss)}")
EOF
