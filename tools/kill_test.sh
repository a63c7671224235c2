#!/usr/bin/env bash
# The game killed at random instants while it plays, then started again on the same data folder,
# N times (1000 unless given; CI's test run does 50). Builds the release configuration first.
#   bash tools/kill_test.sh [KILLS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
KILLS="${1:-1000}"
SEED="${2:-$RANDOM}"
JOBS="${JOBS:-$(nproc)}"
bash tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DENCORE_WERROR=ON -DENCORE_BUILD_BENCH=OFF
cmake --build build/release -j "$JOBS" --target loop_tests encore
echo "== $KILLS kills, seed $SEED =="
ENCORE_KILLS="$KILLS" ENCORE_KILL_SEED="$SEED" \
  build/release/tests/loop/loop_tests --gtest_filter='GameKill.*' 2> >(grep -v '^\[\(cloud\|ads\|photo\|config\|store\)\]' >&2)
