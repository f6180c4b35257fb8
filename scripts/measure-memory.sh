#!/usr/bin/env bash
# Peak memory (maximum resident set, /usr/bin/time) of the desktop build in
# a real window on a private Xvfb display, once per renderer: the run scene
# "Gameplay" (the most pictures of any scene) for a few hundred presented
# frames from a fresh data folder, then the same from "Splash" through the
# story. SDL_RENDER_DRIVER picks the renderer, as a player's setting would.
#
#   scripts/measure-memory.sh [frames] [binary]
#
# Goal: under 100 MB with either renderer. Prints one line per run (the peak
# resident set and the peak held privately, see peak below), then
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

# Runs the game (arguments as given) and prints its peak resident set and
# the peak of what it holds privately (anonymous and shared memory, sampled
# every 10 ms): the latter leaves out the code pages of shared libraries
# (LLVM's alone are ~50 MB with llvmpipe), which are read from their files,
# shared with other processes and given back under pressure.
peak() {
  local out="$work/time.$$" pid game private=0 kb
  DISPLAY=$display /usr/bin/time -f "%M" -o "$out" "$@" >/dev/null 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    game=$(pgrep -P "$pid" | head -1 || true)
    if [ -n "$game" ] && [ -r "/proc/$game/status" ]; then
      kb=$(awk '/^RssAnon:|^RssShmem:/ { n += $2 } END { print n + 0 }' "/proc/$game/status" 2>/dev/null || echo 0)
      [ "$kb" -gt "$private" ] && private=$kb
    fi
    sleep 0.01
  done
  wait "$pid" || true
  printf "peak %6.1f MB, private %6.1f MB" "$(echo "$(tail -1 "$out") / 1024" | bc -l)" "$(echo "$private / 1024" | bc -l)"
}

for driver in opengl software; do
  for scene in Gameplay Splash; do
    data="$work/$driver-$scene/files"
    printf "%-9s %-9s %s\n" "$driver" "$scene" \
      "$(SDL_RENDER_DRIVER=$driver peak "$binary" --scene "$scene" --data-dir "$data" --quit-after "$frames")"
  done
done

bare="$work/bare-assets"
cp -r assets "$bare"
rm -f "$bare"/pictures/*.svg
for driver in opengl software; do
  data="$work/$driver-bare/files"
  printf "%-9s %-9s %s (no vector pictures)\n" "$driver" "Gameplay" \
    "$(SDL_RENDER_DRIVER=$driver peak "$binary" --scene Gameplay --assets "$bare" --data-dir "$data" --quit-after "$frames")"
done
