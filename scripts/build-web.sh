#!/usr/bin/env bash
# Builds the game for the browser: build/wasm/site holds index.html, the
# game's .js, .wasm and its preloaded .data (assets and ICU's data).
#
#   scripts/build-web.sh            libraries (cached), the game, the site
#   scripts/build-web.sh --deps     only the libraries
#   python3 -m http.server -d build/wasm/site    then open http://localhost:8000
#
# Everything comes from Debian: emscripten 3.1.6 and the source packages of
# the libraries the game links. Emscripten's own library ports download from
# the internet, so none of them is used; each library is built here from its
# Debian source with emcmake/emconfigure and installed into
# build/wasm/deps/prefix. Built libraries are kept in
# ${XDG_CACHE_HOME:-~/.cache}/skyswing-wasm, keyed by the emscripten version,
# the source package's version and this script's recipe for it, so a fresh
# clone (CI) finds them and only the game itself is compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

deps_only=0
[ "${1:-}" = "--deps" ] && deps_only=1

jobs="${SKYSWING_WEB_JOBS:-8}"
build="$root/build/wasm"
deps="$build/deps"
prefix="$deps/prefix"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/skyswing-wasm"
say() { echo "build-web: $*" >&2; }

# ---- Debian packages -------------------------------------------------------

scripts/install-deps.sh
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
web_packages=(emscripten dpkg-dev icu-devtools chromium)
missing=()
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Source packages need a deb-src entry; the machine's sources name the
# mirrors for binary packages only. Added once, beside them.
src_list=/etc/apt/sources.list.d/skyswing-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  say "adding deb-src entries for bookworm ($src_list)"
  $sudo tee "$src_list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo apt-get update -qq
fi

# ---- emscripten ------------------------------------------------------------

# Debian's emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
em_version="$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null | tr -d '"[:space:]')"
[ -n "$em_version" ] || { say "cannot read emcc's version"; exit 1; }

# Flags every library and the game are compiled with: exceptions on (the
# game and nlohmann-json use them), no threads (the page has none).
export CFLAGS="-O2 -fexceptions"
export CXXFLAGS="-O2 -fexceptions"
common_key="emscripten $em_version | $CFLAGS"

# ---- the libraries ---------------------------------------------------------

mkdir -p "$deps/src" "$cache"
# One build of the libraries at a time on this machine (work trees, CI).
exec 9>"$cache/.lock"
flock 9
rm -rf "$prefix"
mkdir -p "$prefix"

# The newest version of a source package whose files the mirror still has
# (the security mirror drops superseded ones before the index does).
source_versions() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -u -V -r; }

# Unpacks source package $1 into $deps/src and prints its folder.
fetch_source() {
  local pkg="$1" v dir
  for v in $(source_versions "$pkg"); do
    dir="$deps/src/$pkg-$v"
    if [ -f "$dir/.unpacked" ]; then echo "$dir"; return 0; fi
    rm -rf "$dir" "$deps/src/dl-$pkg"
    mkdir -p "$deps/src/dl-$pkg"
    if (cd "$deps/src/dl-$pkg" && apt-get source -qq --download-only "$pkg=$v" >/dev/null 2>&1); then
      (cd "$deps/src/dl-$pkg" && dpkg-source -x --no-check ./*.dsc "$dir" >/dev/null)
      rm -rf "$deps/src/dl-$pkg"
      touch "$dir/.unpacked"
      echo "$dir"
      return 0
    fi
  done
  say "no source of $pkg could be downloaded"
  return 1
}

emcmake_build() {   # source folder, build folder, cmake options...
  local src="$1" bld="$2"
  shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$bld.log" 2>&1 ||
    { tail -n 30 "$bld.log" >&2; return 1; }
  cmake --build "$bld" -j "$jobs" >>"$bld.log" 2>&1 || { tail -n 30 "$bld.log" >&2; return 1; }
  cmake --install "$bld" >>"$bld.log" 2>&1
}

# One recipe per library. Each installs into "$out"; "$prefix" holds every
# library built before it.
recipe_sdl2() {
  emcmake_build "$src" "$work/build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}
recipe_box2d() {
  emcmake_build "$src" "$work/build" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}
recipe_freetype() {
  emcmake_build "$src" "$work/build" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
recipe_sdl2_ttf() {
  emcmake_build "$src" "$work/build" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
}
# PNG through stb_image and PNG writing through miniz, both inside SDL_image;
# SVG through its nanosvg. No zlib or libpng needed.
recipe_sdl2_image() {
  emcmake_build "$src" "$work/build" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
}
# WAV and OGG (stb_vorbis inside SDL_mixer) are all the game plays.
recipe_sdl2_mixer() {
  emcmake_build "$src" "$work/build" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
}
recipe_double_conversion() {
  emcmake_build "$src" "$work/build" -DBUILD_TESTING=OFF
}
recipe_nlohmann_json() {
  emcmake_build "$src" "$work/build" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
# Autotools' config.sub of these releases knows no "emscripten" system: the
# host is named wasm32 Linux (emconfigure's compiler is what counts).
# FriBidi's tables come generated in its source; only the library is built.
recipe_fribidi() {
  cp -a "$src" "$work/src"
  (cd "$work/src" && emconfigure ./configure --host=wasm32-unknown-linux --prefix="$out" \
    --disable-shared --enable-static --disable-docs >"$work/configure.log" 2>&1) ||
    { tail -n 30 "$work/configure.log" >&2; return 1; }
  (cd "$work/src/lib" && emmake make -j "$jobs" install >"$work/make.log" 2>&1) ||
    { tail -n 30 "$work/make.log" >&2; return 1; }
  (cd "$work/src" && make install-pkgconfigDATA >>"$work/make.log" 2>&1)
}
# ICU: a native build first (a cross build of ICU needs its tools), then the
# common and i18n libraries for the browser. The data is not linked in: the
# game loads a cut-down icudt file (see icu_data below) from its assets.
recipe_icu() {
  cp -a "$src/source" "$work/src"
  cp "$src/LICENSE" "$work/LICENSE"   # installed from beside the sources
  mkdir -p "$work/native" "$work/wasm"
  (cd "$work/native" && env -u CFLAGS -u CXXFLAGS "$work/src/runConfigureICU" Linux \
    --disable-tests --disable-samples --disable-extras >"$work/native.log" 2>&1 &&
    make -j "$jobs" >>"$work/native.log" 2>&1) || { tail -n 30 "$work/native.log" >&2; return 1; }
  (cd "$work/wasm" && emconfigure "$work/src/configure" --host=wasm32-unknown-linux \
    --prefix="$out" --with-cross-build="$work/native" --enable-static --disable-shared \
    --disable-tools --disable-tests --disable-samples --disable-extras --disable-icuio \
    --disable-layoutex --with-data-packaging=archive >"$work/wasm.log" 2>&1 &&
    emmake make -j "$jobs" >>"$work/wasm.log" 2>&1 && emmake make install >>"$work/wasm.log" 2>&1) ||
    { tail -n 30 "$work/wasm.log" >&2; return 1; }
  # The data as the source package ships it, beside the libraries.
  mkdir -p "$out/share/icu-data"
  cp "$work/src/data/in/"icudt*l.dat "$out/share/icu-data/"
}

# name, Debian source package, libraries it builds on
libraries=(
  "sdl2 libsdl2"
  "box2d box2d"
  "freetype freetype"
  "sdl2_ttf libsdl2-ttf sdl2 freetype"
  "sdl2_image libsdl2-image sdl2"
  "sdl2_mixer libsdl2-mixer sdl2"
  "double_conversion double-conversion"
  "nlohmann_json nlohmann-json3"
  "fribidi fribidi"
  "icu icu"
)

declare -A keys
for entry in "${libraries[@]}"; do
  read -r name pkg needs <<<"$entry"
  version="$(source_versions "$pkg" | head -n1)"
  key_text="$common_key | $pkg $version | $(declare -f "recipe_$name") | $(declare -f emcmake_build)"
  for n in $needs; do key_text+=" | ${keys[$n]}"; done
  key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
  keys[$name]="$key"
  out="$cache/$name-$key"
  if [ ! -f "$out/.done" ]; then
    say "building $name from $pkg $version"
    src="$(fetch_source "$pkg")"
    work="$deps/work/$name"
    rm -rf "$work" "$out"
    mkdir -p "$work"
    start=$SECONDS
    "recipe_$name"
    touch "$out/.done"
    say "built $name in $((SECONDS - start)) s"
  fi
  # Linked, not copied, where the cache is on the same disk: nothing writes
  # into the prefix after this.
  cp -al "$out/." "$prefix/" 2>/dev/null || cp -a "$out/." "$prefix/"
done
rm -f "$prefix/.done"
flock -u 9

# ICU's data cut down to what the game reads: every locale's own file (its
# calendars' day-period names), the calendar and locale metadata, and the
# character properties. Collation, break iteration, conversion tables,
# transliteration and the names of zones, units, currencies, languages and
# regions go (they are most of the 31 MB).
icu_dat="$(ls "$prefix/share/icu-data/"icudt*l.dat)"
icu_name="$(basename "$icu_dat")"
mkdir -p "$build/icu"
if [ ! -f "$build/icu/$icu_name" ] || [ "$icu_dat" -nt "$build/icu/$icu_name" ] ||
   [ "$0" -nt "$build/icu/$icu_name" ]; then
  cp "$icu_dat" "$build/icu/$icu_name"
  icupkg -l "$build/icu/$icu_name" |
    grep -E '^(brkitr|coll|curr|lang|rbnf|region|translit|unit|zone)/|\.(cnv|spp|cfu)$|^(nfkc|nfkc_cf|uts46)\.nrm$|^(unames|uemoji|ulayout)\.icu$' \
    >"$build/icu/remove.txt"
  (cd "$build/icu" && icupkg -r remove.txt "$icu_name")
fi

[ "$deps_only" -eq 1 ] && { say "libraries ready in $prefix"; exit 0; }

# ---- the game --------------------------------------------------------------

cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$jobs"
say "site ready in $build/site (serve it with: python3 -m http.server -d build/wasm/site)"
