#!/usr/bin/env bash
# Peak memory (maximum resident set, /usr/bin/time) of the desktop build in
# a real window on a private Xvfb display, once per renderer: the run scene
# "Gameplay" (the most pictures of any scene) for a few hundred presented
# frames from a fresh data folder, then the same from "Splash" through the
# story. SDL_RENDER_DRIVER picks the renderer, as a player's setting would.
#
#   scripts/measure-memory.sh [frames] [binary]
#
# Goal: under 100 MB with either renderer. Prints one line per run.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-300}
binary=${2:-build/release/src/app/skyswing}
if [ ! -x "$binary" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target skyswing
fi
command -v Xvfb >/dev/null || { echo "needs Xvfb (Debian package xvfb)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

for driver in opengl software; do
  for scene in Gameplay Splash; do
    data="$work/$driver-$scene/files"
    kb=$(DISPLAY=$display SDL_RENDER_DRIVER=$driver /usr/bin/time -f "%M" \
           "$binary" --scene "$scene" --data-dir "$data" --quit-after "$frames" 2>&1 >/dev/null | tail -1)
    printf "%-9s %-9s peak %6.1f MB\n" "$driver" "$scene" "$(echo "$kb / 1024" | bc -l)"
  done
done
