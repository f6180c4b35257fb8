#!/usr/bin/env bash
# Peak memory (maximum resident set, /usr/bin/time) of the desktop build in
# a real window on a private Xvfb display, once per renderer: the run scene
# "Gameplay" (the most pictures of any scene) for a few hundred presented
# frames from a fresh data folder, then the same from "Splash" through the
# story. SDL_RENDER_DRIVER picks the renderer, as a player's setting would.
#
#   scripts/measure-memory.sh [frames] [binary]
#
# Goal: under 100 MB with either renderer. Prints one line per run, then
# what the process costs without a single vector picture (the same run scene
# over a copy of the assets with no SVG): the driver's and the libraries'
# share, which no picture work can lower (Mesa's llvmpipe with LLVM is most of
# it with OpenGL on a machine without a GPU).
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-300}
binary=${2:-build/release/src/app/skyswing}
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
# shellcheck source=window-measure.sh
. scripts/window-measure.sh
window_measure_setup "$binary"

for driver in opengl software; do
  for scene in Gameplay Splash; do
    data="$work/$driver-$scene/files"
    kb=$(DISPLAY=$display SDL_RENDER_DRIVER=$driver /usr/bin/time -f "%M" \
           "$binary" --scene "$scene" --data-dir "$data" --quit-after "$frames" 2>&1 >/dev/null | tail -1)
    printf "%-9s %-9s peak %6.1f MB\n" "$driver" "$scene" "$(echo "$kb / 1024" | bc -l)"
  done
done

bare="$work/bare-assets"
cp -r assets "$bare"
rm -f "$bare"/pictures/*.svg
for driver in opengl software; do
  data="$work/$driver-bare/files"
  kb=$(DISPLAY=$display SDL_RENDER_DRIVER=$driver /usr/bin/time -f "%M" \
         "$binary" --scene Gameplay --assets "$bare" --data-dir "$data" --quit-after "$frames" 2>&1 >/dev/null | tail -1)
  printf "%-9s %-9s peak %6.1f MB (no vector pictures)\n" "$driver" "Gameplay" "$(echo "$kb / 1024" | bc -l)"
done
