#!/usr/bin/env bash
# Remakes the README's pictures with the game's own screenshot command: the level map
# (docs/screenshot_map.png) and a performance (docs/screenshot_performance.png), 270x480.
# JOBS=N sets the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DENCORE_BUILD_BENCH=OFF > /dev/null
cmake --build build/release -j "$JOBS" --target encore
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A player at the second location's fourth level; the piano show that level plays.
build/release/app/encore --headless --data-dir "$data" --seed 3 --size 270x480 --script - <<SCRIPT
store set username "stella"
store set level 12
start
advance 3
screenshot docs/screenshot_map.png
call SceneControl GetScene true
advance 5
screenshot docs/screenshot_performance.png
SCRIPT
echo "wrote docs/screenshot_map.png and docs/screenshot_performance.png"
