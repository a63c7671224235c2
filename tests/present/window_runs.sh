#!/usr/bin/env bash
# The encore binary as a player or a script starts it: without a display, off-screen for a few
# frames with a picture of the last, refused options, and console screenshots.
set -euo pipefail
encore="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../script_checks.sh"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)

# No display: says what to do instead and exits cleanly.
out=$("${nodisplay[@]}" "$encore" --data-dir "$tmp/d1" 2>&1) || fail "no-display run exited $?: $out"
grep -q "no display" <<<"$out" || fail "no message without a display: $out"
grep -q "SDL_VIDEODRIVER=offscreen" <<<"$out" || fail "no hint at the off-screen driver: $out"
grep -qF "$(realpath "$encore") --headless" <<<"$out" || fail "the hint does not name this binary: $out"

# Off-screen window: a few frames at the asked size, the last one saved.
SDL_VIDEODRIVER=offscreen "$encore" --data-dir "$tmp/d2" --seed 7 --frames 5 --size 270x480 \
  --screenshot "$tmp/last.png" > "$tmp/out.txt" 2>&1 || fail "off-screen run: $(cat "$tmp/out.txt")"
[ "$(png_size "$tmp/last.png")" = "270x480" ] || fail "last frame is $(png_size "$tmp/last.png")"

# A normal launch without network or sound card keeps the terminal quiet: at most the one line
# saying the game plays silently; the services' lines and the libraries' own complaints go to
# encore.log. --verbose prints everything.
SDL_VIDEODRIVER=offscreen "$encore" --data-dir "$tmp/d5" --frames 30 > "$tmp/out5.txt" 2> "$tmp/err5.txt" ||
  fail "quiet run: $(cat "$tmp/err5.txt")"
if grep -v "^\[audio\] no sound output, playing silently" "$tmp/err5.txt" | grep -q .; then
  fail "the terminal shows more than warnings: $(cat "$tmp/err5.txt")"
fi
grep -q "^Fetching data...$" "$tmp/d5/encore.log" || fail "the service lines are not in encore.log"
SDL_VIDEODRIVER=offscreen "$encore" --verbose --data-dir "$tmp/d6" --frames 30 > /dev/null 2> "$tmp/err6.txt" ||
  fail "verbose run: $(cat "$tmp/err6.txt")"
grep -q "^Fetching data...$" "$tmp/err6.txt" || fail "--verbose does not show the log: $(cat "$tmp/err6.txt")"
printf 'start\nadvance 3\n' | "$encore" --headless --data-dir "$tmp/d7" --script - 2> "$tmp/err7.txt" > /dev/null ||
  fail "quiet console run"
[ ! -s "$tmp/err7.txt" ] || fail "a headless run printed: $(cat "$tmp/err7.txt")"

# Bad values are refused.
for args in "--frames 0" "--frames x" "--size 0x5" "--size big" "--frames" "--headless --frames 3 --script -"; do
  set +e
  "$encore" $args > /dev/null 2>&1
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "encore $args exited $status"
done

# Console screenshots: off-screen on demand, full reference size unless asked.
printf 'start\nadvance 1\nscreenshot %s\n' "$tmp/console.png" |
  "${nodisplay[@]}" "$encore" --headless --data-dir "$tmp/d3" --seed 7 --script - ||
  fail "console screenshot"
[ "$(png_size "$tmp/console.png")" = "1080x1920" ] || fail "console picture $(png_size "$tmp/console.png")"

# No GL context at all: a clear error, no crash, no file.
set +e
printf 'start\nscreenshot %s\n' "$tmp/none.png" |
  SDL_VIDEODRIVER=nosuchdriver "$encore" --headless --data-dir "$tmp/d4" --script - 2> "$tmp/err.txt"
status=$?
set -e
[ "$status" -eq 2 ] || fail "no-context screenshot exited $status"
grep -q "no GL ES 3 context" "$tmp/err.txt" || fail "no-context message: $(cat "$tmp/err.txt")"
[ ! -e "$tmp/none.png" ] || fail "a picture was written without a context"
echo "window runs: ok"
