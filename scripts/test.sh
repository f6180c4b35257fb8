#!/usr/bin/env bash
# Builds everything and runs every test: a short fuzzing pass over the
# save-file reader, the scene and template loader, the input-script reader
# and the gift-date reader (clang build), then the unit, scenario and interop
# tests (the real window under Xvfb among them), the game's web page in
# headless Chromium, then a short soak of the
# whole game: sessions and killed sessions in the dev build, and a shorter
# pass under ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"
# Fuzz targets build with clang; each one runs briefly as a ctest test.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
# The page in headless Chromium (under CI=true; one line saying so otherwise).
scripts/web-test.sh
scripts/soak.sh 40 --kills 20 --build dev --out build/soak-dev
scripts/soak.sh 16 --build asan --out build/soak-asan
