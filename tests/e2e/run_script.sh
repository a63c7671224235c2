#!/usr/bin/env bash
# Runs one console script against the game on a fresh data folder.
# Lines "#! corrupt FILE" at the top fill FILE in the data folder with garbage before the run;
# "#! fifo FILE" puts a named pipe there instead (nobody ever writes to it); "#! serve BODY" starts
# a loopback HTTP server answering every request with BODY and points the game's remote
# configuration and analytics at it (cloud.json in the data folder). A run that does not end
# within five minutes has hung and fails.
# If SCRIPT.out exists, the output must match it exactly.
set -euo pipefail
encore="$1"
script="$2"
data=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$data"' EXIT
serve() {
  python3 - "$1" "$data/.port" <<'PY' &
import http.server, sys
body = sys.argv[1].encode()
class Answer(http.server.BaseHTTPRequestHandler):
    def reply(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def do_GET(self):
        self.reply()
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.reply()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Answer)
with open(sys.argv[2] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.rename(sys.argv[2] + ".tmp", sys.argv[2])
server.serve_forever()
PY
  server=$!
  for _ in $(seq 100); do [ -f "$data/.port" ] && break; sleep 0.05; done
  [ -f "$data/.port" ] || { echo "the test server did not start"; exit 1; }
  local url="http://127.0.0.1:$(cat "$data/.port")/"
  printf '{"remoteConfigUrl": "%s", "analyticsUrl": "%s"}\n' "$url" "$url" > "$data/cloud.json"
}
while IFS= read -r line; do
  case "$line" in
    "#! serve "*) serve "${line#\#! serve }" ;;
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
