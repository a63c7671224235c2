#!/usr/bin/env bash
# Installs the Debian packages Encore needs to build, run and test. Skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build lld
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  libopenal-dev
  libsqlite3-dev
  libjpeg62-turbo-dev libpng-dev
  libfreetype-dev fonts-dejavu-core fonts-comfortaa
  libbullet-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
  # The start-up bench's virtual screen and the desktop launcher's checks.
  xvfb xauth desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
