#!/usr/bin/env bash
# The browser build tested in headless Chromium (WebGL 2 on SwiftShader): builds if needed, serves
# build/web on 127.0.0.1 and runs tools/web/page_test.mjs, which checks the menu against the
# desktop's golden picture, plays a level with the automatic player to the result popup, and checks
# that the level and likes survive a reload; it prints the page's figures (transfer size gzipped,
# first menu frame, frame time of a level). SHOTS=DIR keeps its screenshots (default
# build/web-test/shots). RESOLUTION=full plays at the whole resolution however slow the frames
# (the page's ?resolution=full). Not part of .ci/run (see the README).
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
TEST="$ROOT/build/web-test"
SHOTS="${SHOTS:-$TEST/shots}"
PLAYWRIGHT_VERSION=1.66.1
mkdir -p "$TEST" "$SHOTS"

bash "$ROOT/tools/web-build.sh"

if ! command -v chromium >/dev/null 2>&1; then
  echo "web-test: installing chromium"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends chromium
fi
# The browser driver only (it uses the chromium found above; it downloads no browser of its own).
if [ ! -f "$TEST/node_modules/playwright-core/package.json" ] ||
   ! grep -q "\"version\": \"$PLAYWRIGHT_VERSION\"" "$TEST/node_modules/playwright-core/package.json"; then
  echo "web-test: installing playwright-core $PLAYWRIGHT_VERSION"
  npm install --prefix "$TEST" --no-audit --no-fund --no-save "playwright-core@$PLAYWRIGHT_VERSION" >/dev/null
fi

server_out="$(mktemp)"
python3 "$ROOT/tools/web/serve.py" "$ROOT/build/web" >"$server_out" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$server_out"' EXIT
for _ in $(seq 50); do
  [ -s "$server_out" ] && break
  sleep 0.1
done
port="$(head -1 "$server_out")"
[ -n "$port" ] || { echo "web-test: the page server did not start" >&2; exit 1; }

NODE_PATH="$TEST/node_modules" node "$ROOT/tools/web/page_test.mjs" \
  --url "http://127.0.0.1:$port/index.html" --chromium "$(command -v chromium)" \
  --golden "$ROOT/tests/golden/menu.png" --site "$ROOT/build/web" --shots "$SHOTS" \
  --resolution "${RESOLUTION:-auto}"
