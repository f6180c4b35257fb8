#!/usr/bin/env bash
# Times the web page's start in headless Chromium: from the page's start
# (its navigation) to its first drawn "Splash" frame, each load in a fresh
# browser profile (nothing cached, no compiled code kept, a fresh data
# folder), then ten loads more in the last browser (its compiled code kept,
# as a returning player's). Goal: under 1.5 s. Builds the page first
# (scripts/build-web.sh) and needs the dev build's skyswing-store.
#
#   scripts/measure-web-start.sh [fresh-loads]      (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
scripts/build-web.sh >/dev/null
export NODE_PATH=/usr/share/nodejs
fresh=()
for ((i = 1; i <= runs; i++)); do
  line="$(node web/test/browser_test.mjs --measure 1 build/wasm/site build/web-start build/dev/src/app/skyswing-store |
          grep -m1 'load 1:')"
  ms="$(sed -E 's/.*: ([0-9]+) ms.*/\1/' <<< "$line")"
  echo "measure-web-start: fresh browser $i: $ms ms"
  fresh+=("$ms")
done
median="$(printf '%s\n' "${fresh[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
echo "measure-web-start: fresh browser, median of $runs: $median ms to the first drawn splash frame (goal: under 1500 ms)"
node web/test/browser_test.mjs --measure 11 build/wasm/site build/web-start build/dev/src/app/skyswing-store |
  grep -E 'over 11 loads' | sed 's/^browser test: /measure-web-start: one browser, /'
