#!/usr/bin/env bash
# Cold start to the first presented frame: wall clock from starting the game
# to its first SDL_RenderPresent, the median of RUNS runs (default 11).
#   scripts/first-frame.sh [GAME] [game arguments...]
# GAME defaults to build/dev/src/app/skyswing. Without a DISPLAY it runs
# under xvfb-run. Every run gets a fresh data folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/dev/src/app/skyswing}
shift || true
runs=${RUNS:-11}
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$game" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/first_present.so" tools/first_present.c -ldl

measure() {
  local times=()
  for ((i = 0; i < runs; ++i)); do
    mkdir -p "$work/data$i"
    local line
    line=$(SKYSWING_T0_NS=$(date +%s%N) LD_PRELOAD="$work/first_present.so" \
      "$game" --data-dir "$work/data$i" "$@" 2>&1 >/dev/null | grep -a "first present after" || true)
    [[ -n $line ]] || { echo "run $i: no frame was presented" >&2; exit 1; }
    times+=("$(awk '{print $4}' <<<"$line")")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "first present: median %.1f ms (min %.1f, max %.1f, %d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'
}

measure "$@"
