#!/usr/bin/env bash
# Puts every Debian package the project needs on this machine. Safe to run
# again: it says nothing and touches nothing when all of them are there.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config git
  # libraries the game links
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libfribidi-dev nlohmann-json3-dev libicu-dev libdouble-conversion-dev
  # fonts bundled into assets/fonts
  fonts-dejavu-core
  # tests, benchmarks and fuzzing
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  # windowed runs and screenshots without a display; the window test's
  # mouse events and screen dumps
  xvfb xauth xdotool x11-apps python3
  # the reference serialiser the save-file interop tests compare against
  mono-mcs mono-runtime
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
