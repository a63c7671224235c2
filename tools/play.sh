#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
# JOBS=N sets the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DENCORE_BUILD_BENCH=OFF
cmake --build build/release -j "$JOBS" --target encore
exec build/release/app/encore "$@"
