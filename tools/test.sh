#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the release build (warnings as
# errors) and the address/undefined-behaviour sanitizer build of the same tests.
# JOBS=N sets the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
JOBS=${JOBS:-$(nproc)}

echo "== release build =="
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DENCORE_WERROR=ON -DENCORE_BUILD_BENCH=OFF
cmake --build build/release -j "$JOBS"
(cd build/release && ctest --output-on-failure -j "$JOBS")

echo "== sanitizer build (ASan + UBSan) =="
# File by file rather than in unity batches, so a file that only compiles beside its batch
# neighbours is caught here; line tables only (-g1), which is all the sanitizers' stack traces need.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENCORE_WERROR=ON -DENCORE_SANITIZE=ON -DENCORE_BUILD_BENCH=OFF \
  -DENCORE_UNITY=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build build/asan -j "$JOBS"
(cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   LSAN_OPTIONS=suppressions="$PWD/../../tests/lsan.supp":print_suppressions=0 ctest --output-on-failure -j "$JOBS")
