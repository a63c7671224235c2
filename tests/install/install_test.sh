#!/usr/bin/env bash
# The installed game: `cmake --install` to a scratch prefix puts the binary, its data, the launcher,
# its icons and the AppStream metadata in place, the launcher files pass their validators, and the
# binary started from another folder plays from the installed data (and only from that).
set -euo pipefail
cmake="$1"
build="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../script_checks.sh"

prefix="$tmp/prefix"
"$cmake" --install "$build" --prefix "$prefix" > "$tmp/install.log" 2>&1 || fail "install: $(cat "$tmp/install.log")"
bin="$prefix/bin/encore"
[ -x "$bin" ] || fail "no installed binary"
for folder in scenes animators config; do
  [ -d "$prefix/share/encore/$folder" ] || fail "no installed $folder"
done

id=org.encoreshow.Encore
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "no launcher"
[ -f "$metainfo" ] || fail "no AppStream metadata"
grep -qx "Exec=$bin" "$desktop" || fail "the launcher does not start the installed binary: $(grep Exec "$desktop")"
grep -qx "Icon=$id" "$desktop" || fail "the launcher names another icon"
for size in 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon is $(png_size "$icon")"
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the launcher"
else
  echo "desktop-file-validate not installed (tools/install-deps.sh installs it): launcher not validated"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net --explain "$metainfo" > "$tmp/appstream.log" 2>&1 ||
    fail "appstreamcli refuses the metadata: $(cat "$tmp/appstream.log")"
else
  echo "appstreamcli not installed (tools/install-deps.sh installs it): metadata not validated"
fi

# Started from another folder, with nothing pointing at the data: plays to the menu.
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
script=$'start\nadvance 3\nget Game scene\n'
out=$(env -u ENCORE_DATA_DIR "$bin" --headless --data-dir "$tmp/player" --script - <<<"$script" 2>&1) ||
  fail "the installed game did not run: $out"
grep -q '"MainScene"' <<<"$out" || fail "the installed game did not reach the menu: $out"
version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
[ "$("$bin" --version)" = "encore $version" ] || fail "--version says $("$bin" --version), the metadata $version"
"$bin" --help | grep -q "^usage: $bin " || fail "--help does not name the installed binary: $("$bin" --help | head -3)"

# What it read was the installed data: without its installed scene list it stops, naming it.
rm "$prefix/share/encore/scenes/index.json"
if out=$(env -u ENCORE_DATA_DIR "$bin" --headless --data-dir "$tmp/player2" --script - <<<"$script" 2>&1); then
  fail "the installed game ran without its installed scene list: $out"
fi
grep -q "$prefix/share/encore" <<<"$out" || fail "the message does not name the installed data: $out"
echo "install: ok"
