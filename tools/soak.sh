#!/usr/bin/env bash
# The long soak, outside CI's time: the automatic player plays levels in a row (every mini-game, on
# round the level cycle) and the game must not grow: the persistent objects, the live objects at
# each scene's start and the resident memory stay flat (tests/season/soak_test.cpp), and the
# sanitizer build reports nothing. 1000 levels in the Release build, then 300 in the address and
# undefined-behaviour sanitizer build; each prints its figures.
#
#   bash tools/soak.sh [RELEASE_LEVELS] [SANITIZER_LEVELS]     # JOBS=N: parallel build jobs (4)
set -euo pipefail
cd "$(dirname "$0")/.."
RELEASE_LEVELS=${1:-1000}
SANITIZER_LEVELS=${2:-300}
JOBS=${JOBS:-4}

echo "== release: $RELEASE_LEVELS levels =="
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DENCORE_WERROR=ON -DENCORE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$JOBS" --target season_soak
start=$(date +%s)
ENCORE_SOAK_LEVELS=$RELEASE_LEVELS build/release/tests/season/season_soak
echo "release soak: $(( $(date +%s) - start )) s"

echo "== sanitizer build (ASan + UBSan): $SANITIZER_LEVELS levels =="
# The same folder and options as tools/test.sh's sanitizer build.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENCORE_WERROR=ON -DENCORE_SANITIZE=ON -DENCORE_BUILD_BENCH=OFF \
  -DENCORE_UNITY=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >/dev/null
cmake --build build/asan -j "$JOBS" --target season_soak
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" ENCORE_SOAK_LEVELS=$SANITIZER_LEVELS \
  build/asan/tests/season/season_soak 2>&1 | tee "$log" || status=$?
echo "sanitizer soak: $(( $(date +%s) - start )) s"
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"; then
  echo "soak: the sanitizers reported a fault (above)" >&2
  exit 1
fi
exit "$status"
