#!/usr/bin/env bash
# Runs one console script against the game on a fresh data folder.
# Lines "#! corrupt FILE" at the top fill FILE in the data folder with garbage before the run;
# "#! fifo FILE" puts a named pipe there instead (nobody ever writes to it). A run that does not
# end within five minutes has hung and fails.
# If SCRIPT.out exists, the output must match it exactly.
set -euo pipefail
encore="$1"
script="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
while IFS= read -r line; do
  case "$line" in
    "#! corrupt "*) f="${line#\#! corrupt }"; mkdir -p "$(dirname "$data/$f")"; printf 'this is not a valid file\x00\x01\x02' > "$data/$f" ;;
    "#! fifo "*) f="${line#\#! fifo }"; mkdir -p "$(dirname "$data/$f")"; mkfifo "$data/$f" ;;
  esac
done < "$script"
out="$data/stdout.txt"
status=0
timeout 300 "$encore" --headless --data-dir "$data" --seed 7 --script "$script" > "$out" || status=$?
if [ "$status" -ne 0 ]; then
  echo "script exited with $status; output was:"; cat "$out"; exit 1
fi
expected="${script%.script}.out"
if [ -f "$expected" ]; then
  if ! diff -u "$expected" "$out"; then echo "output differs from $expected"; exit 1; fi
fi
