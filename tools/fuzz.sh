#!/usr/bin/env bash
# Fuzzes what the game reads from outside with libFuzzer (Debian's clang 14):
#   bash tools/fuzz.sh [TARGET|all] [RUNS]      (default: all targets, 1000000 runs each)
# Targets: image_decode username remote_config animator_file scene_file console store_values.
# Builds build/fuzz (clang, -DENCORE_FUZZ=ON), starts each target from its seed corpus in
# tests/fuzz/corpus (copied into build/fuzz/corpus, where new inputs collect), and prints the
# executions and findings of each. A crash, hang or leak leaves its input in build/fuzz/crashes/:
# once fixed, keep it in tests/fuzz/regressions/TARGET/ so every build replays it.
# FUZZ_SEEDS=1 first makes the seed corpora afresh from the game's data (tools/fuzz_seeds).
# WORKERS=N runs N fuzzing processes on the target at once, sharing its corpus, RUNS/N each (the
# console target runs a live game per input, about 100-400 executions a second per process).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
ALL="image_decode username remote_config animator_file scene_file console store_values"
TARGET="${1:-all}"
RUNS="${2:-1000000}"
JOBS="${JOBS:-$(nproc)}"
[ "$TARGET" = all ] && TARGET="$ALL"

bash tools/install-deps.sh
need=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

if [ "${FUZZ_SEEDS:-0}" = 1 ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DENCORE_BUILD_BENCH=OFF
  cmake --build build/release -j "$JOBS" --target fuzz-seeds
  rm -rf tests/fuzz/corpus
  build/release/tools/fuzz_seeds/fuzz-seeds data tests/e2e tests/fuzz/corpus
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=Release -DENCORE_FUZZ=ON -DENCORE_BUILD_TESTS=OFF -DENCORE_BUILD_BENCH=OFF
targets=()
for t in $TARGET; do targets+=("${t}_fuzz"); done
cmake --build build/fuzz -j "$JOBS" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
summary=""
for t in $TARGET; do
  work="build/fuzz/corpus/$t"; crashes="build/fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  log="build/fuzz/$t.log"
  echo "== $t: $RUNS runs =="
  code=0
  # The targets that keep one game for the whole run would have LeakSanitizer scan the game's heap
  # after almost every input (its state grows): hundreds of times slower. Leaks are looked for in
  # the others.
  leaks=1
  case "$t" in remote_config|scene_file|console|store_values) leaks=0 ;; esac
  workers="${WORKERS:-1}"
  parallel=()
  per_worker="$RUNS"
  if [ "$workers" -gt 1 ]; then
    per_worker=$(( (RUNS + workers - 1) / workers ))
    # libFuzzer leaves each worker's output in fuzz-N.log in the working folder and echoes it.
    parallel=(-jobs="$workers" -workers="$workers")
    rm -f build/fuzz/$t-worker/fuzz-*.log
    mkdir -p "build/fuzz/$t-worker"
  fi
  (
    [ "$workers" -gt 1 ] && cd "build/fuzz/$t-worker"
    "$ROOT/build/fuzz/tests/fuzz/${t}_fuzz" "${parallel[@]}" -runs="$per_worker" -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -detect_leaks="$leaks" \
      -artifact_prefix="$ROOT/$crashes/" "$ROOT/$work" "$ROOT/tests/fuzz/corpus/$t"
  ) > "$log" 2>&1 || code=$?
  if [ "$workers" -gt 1 ]; then
    [ "$(grep -c '^Done ' "$log")" -eq "$workers" ] || code=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' |
         awk '{ total += $1 } END { if (NR) print total; else print "?" }')
  found=$(ls "$crashes" | wc -l)
  tail -n 3 "$log" | sed 's/^/   /'
  summary+="$t: ${runs} executions, exit $code, $found input(s) in $crashes"$'\n'
  [ "$code" -ne 0 ] && status=1
done
echo "== summary =="
printf "%s" "$summary"
exit $status
