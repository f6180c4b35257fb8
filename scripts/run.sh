#!/usr/bin/env bash
# Builds the game and starts it in a window. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/app/skyswing "$@"
