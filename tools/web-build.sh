#!/usr/bin/env bash
# Builds Encore for the browser (WebAssembly) into build/web/: index.html and the files it loads.
#
# Installs what is missing (Debian's emscripten and the tools to unpack source packages), fetches
# the Debian sources of SDL2, zlib, libpng, libjpeg-turbo, FreeType, Bullet and SQLite through a
# private apt configuration (the system's is never touched), builds them once as static
# WebAssembly libraries into build/web-deps/ (reused on later runs) and then the game.
# JOBS=N limits the parallel compiles (default 4).
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="${JOBS:-4}"
DEPS="$ROOT/build/web-deps"
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
OUT="$ROOT/build/web"
mkdir -p "$DEPS" "$SRC" "$PREFIX"

say() { echo "web-build: $*"; }

# --- tools ------------------------------------------------------------------------------------
PACKAGES=(emscripten dpkg-dev xz-utils python3 nodejs cmake ninja-build make gcc pkg-config
          nlohmann-json3-dev fonts-comfortaa)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Emscripten with a cache of our own: Debian's is frozen, and its ports (which download) are
# never used.
EMCFG="$DEPS/emscripten.config"
if [ ! -f "$EMCFG" ]; then
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EMCFG"
  printf '\nCACHE = "%s"\n' "$DEPS/emcache" >>"$EMCFG"
fi
export EM_CONFIG="$EMCFG"
# Debian's JavaScript packages (acorn for the optimizer) for whichever Node is installed.
export NODE_PATH=/usr/share/nodejs
# CMake's try-run checks run the WebAssembly under node (without its own fetch, which breaks them).
EMULATOR="/usr/bin/node;--no-experimental-fetch"
export CFLAGS="-O2" CXXFLAGS="-O2"

# --- Debian source packages, fetched with a private apt configuration ---------------------------
APTDIR="$DEPS/apt"
setup_apt() {
  mkdir -p "$APTDIR/sources" "$APTDIR/lists/partial" "$APTDIR/cache/archives/partial" "$APTDIR/prefs"
  # The system's own archives and keys, with source entries.
  local system_sources
  system_sources="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true)"
  local uri suites keyring
  uri="$(awk '/^URIs:/ && $2 ~ /debian$/ {print $2; exit}' <<<"$system_sources")"
  suites="$(awk '/^Suites:/ && !/security/ {sub(/^Suites: */, ""); print; exit}' <<<"$system_sources")"
  keyring="$(awk '/^Signed-By:/ {print $2; exit}' <<<"$system_sources")"
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  cat >"$APTDIR/sources/debian.sources" <<EOF
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: ${suites:-$codename $codename-updates}
Components: main
Signed-By: ${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}
EOF
  cat >"$APTDIR/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$APTDIR/sources";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$APTDIR/prefs";
Dir::State::Lists "$APTDIR/lists";
Dir::Cache "$APTDIR/cache";
Dir::State::status "/var/lib/dpkg/status";
EOF
  APT_CONFIG="$APTDIR/apt.conf" apt-get update -q -o APT::Sandbox::User=root
}

# Unpacks the source of PACKAGE into $SRC/NAME (once).
fetch_source() {
  local package="$1" name="$2"
  [ -d "$SRC/$name" ] && return
  [ -f "$APTDIR/updated" ] || { setup_apt; touch "$APTDIR/updated"; }
  local tmp="$SRC/.fetch-$name"
  rm -rf "$tmp" && mkdir -p "$tmp"
  say "fetching the source of $package"
  (cd "$tmp" && APT_CONFIG="$APTDIR/apt.conf" apt-get source -q --only-source \
      -o APT::Sandbox::User=root "$package")
  local dir
  dir="$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)"
  [ -n "$dir" ] || { echo "web-build: no source unpacked for $package" >&2; exit 1; }
  mv "$dir" "$SRC/$name"
  rm -rf "$tmp"
}

stamp() { [ -f "$PREFIX/.built-$1" ]; }
done_stamp() { touch "$PREFIX/.built-$1"; }

ecmake() {
  emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$EMULATOR" -DBUILD_SHARED_LIBS=OFF "$@"
}

build_zlib() {
  stamp zlib && return
  fetch_source zlib zlib
  say "building zlib"
  (cd "$SRC/zlib" && emconfigure ./configure --static --prefix="$PREFIX" >/dev/null &&
    emmake make -j"$JOBS" libz.a >/dev/null && emmake make install >/dev/null)
  done_stamp zlib
}

build_libpng() {
  stamp libpng && return
  fetch_source libpng1.6 libpng
  say "building libpng"
  ecmake -S "$SRC/libpng" -B "$DEPS/b/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$PREFIX" >/dev/null
  cmake --build "$DEPS/b/libpng" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b/libpng" >/dev/null
  done_stamp libpng
}

build_jpeg() {
  stamp jpeg && return
  fetch_source libjpeg-turbo jpeg
  say "building libjpeg-turbo"
  ecmake -S "$SRC/jpeg" -B "$DEPS/b/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF >/dev/null
  cmake --build "$DEPS/b/jpeg" -j "$JOBS" --target jpeg-static >/dev/null
  install -m644 "$DEPS/b/jpeg/libjpeg.a" "$PREFIX/lib/"
  install -m644 "$SRC/jpeg/jpeglib.h" "$SRC/jpeg/jmorecfg.h" "$SRC/jpeg/jerror.h" \
    "$DEPS/b/jpeg/jconfig.h" "$PREFIX/include/"
  done_stamp jpeg
}

build_freetype() {
  stamp freetype && return
  fetch_source freetype freetype
  say "building FreeType"
  ecmake -S "$SRC/freetype" -B "$DEPS/b/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DZLIB_ROOT="$PREFIX" \
    -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng.a" \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" >/dev/null
  cmake --build "$DEPS/b/freetype" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b/freetype" >/dev/null
  done_stamp freetype
}

build_bullet() {
  stamp bullet && return
  fetch_source bullet bullet
  say "building Bullet"
  ecmake -S "$SRC/bullet" -B "$DEPS/b/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF >/dev/null
  cmake --build "$DEPS/b/bullet" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b/bullet" >/dev/null
  done_stamp bullet
}

build_sqlite() {
  stamp sqlite && return
  fetch_source sqlite3 sqlite
  say "building SQLite"
  mkdir -p "$DEPS/b/sqlite"
  # The single-file source is made natively, then compiled for the browser without threads.
  (cd "$DEPS/b/sqlite" && [ -f sqlite3.c ] ||
    { "$SRC/sqlite/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null; })
  (cd "$DEPS/b/sqlite" && emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
      -c sqlite3.c -o sqlite3.o && emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o)
  install -m644 "$DEPS/b/sqlite/sqlite3.h" "$PREFIX/include/"
  done_stamp sqlite
}

build_sdl2() {
  stamp sdl2 && return
  fetch_source libsdl2 sdl2
  say "building SDL2"
  ecmake -S "$SRC/sdl2" -B "$DEPS/b/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF >/dev/null
  cmake --build "$DEPS/b/sdl2" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b/sdl2" >/dev/null
  done_stamp sdl2
}

# Header-only JSON and the libraries emscripten brings itself (WebGL 2, OpenAL on WebAudio), for
# the game's CMake to find like the others.
provide_builtin() {
  mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig" "$PREFIX/lib/cmake/nlohmann_json"
  rm -rf "$PREFIX/include/nlohmann" && cp -r /usr/include/nlohmann "$PREFIX/include/"
  local version cfg="$PREFIX/lib/cmake/nlohmann_json"
  version="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev | sed 's/-.*//')"
  {
    echo 'if(NOT TARGET nlohmann_json::nlohmann_json)'
    echo '  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)'
    echo "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"$PREFIX/include\")"
    echo 'endif()'
  } >"$cfg/nlohmann_jsonConfig.cmake"
  {
    echo "set(PACKAGE_VERSION \"$version\")"
    echo 'if(PACKAGE_FIND_VERSION_MAJOR EQUAL 3)'
    echo '  set(PACKAGE_VERSION_COMPATIBLE TRUE)'
    echo 'endif()'
  } >"$cfg/nlohmann_jsonConfigVersion.cmake"
  printf 'Name: glesv2\nDescription: WebGL 2 (emscripten)\nVersion: 3.0\nLibs:\nCflags:\n' \
    >"$PREFIX/lib/pkgconfig/glesv2.pc"
  printf 'Name: openal\nDescription: OpenAL on WebAudio (emscripten)\nVersion: 1.1\nLibs: -lopenal\nCflags:\n' \
    >"$PREFIX/lib/pkgconfig/openal.pc"
}

provide_builtin
build_zlib
build_libpng
build_jpeg
build_freetype
build_bullet
build_sqlite
build_sdl2
say "libraries ready in $PREFIX"

# --- the game -----------------------------------------------------------------------------------
if [ "${WEB_DEPS_ONLY:-0}" = 1 ]; then exit 0; fi
say "building the game"
ecmake -S "$ROOT" -B "$ROOT/build/web-game" -DENCORE_BUILD_TESTS=OFF -DENCORE_BUILD_BENCH=OFF \
  -DENCORE_PCH=OFF -DENCORE_LINKER= -DENCORE_WEB_PREFIX="$PREFIX" -DENCORE_WEB_OUT="$OUT" \
  -Dnlohmann_json_DIR="$PREFIX/lib/cmake/nlohmann_json" >/dev/null
cmake --build "$ROOT/build/web-game" -j "$JOBS" --target encore
say "built $OUT/index.html (serve the folder, e.g. python3 -m http.server 8000 --bind 127.0.0.1 -d build/web)"
