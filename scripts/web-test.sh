#!/usr/bin/env bash
# The game in a browser: builds the page (scripts/build-web.sh, libraries
# from the cache) and walks it in headless Chromium
# (web/test/browser_test.mjs: splash, story, consent, home, a run, a death,
# a reload with the best score kept); then reads the culture date texts with
# the page's build (under node) and with the desktop's, which must agree
# line for line. Needs the dev build (its skyswing-store and skyswing-dates).
#
# The web build is enabled under CI=true (CI) or SKYSWING_WEB=1, and only
# where the wasm preset is; otherwise this says why in one line and passes.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! grep -q '"name": "wasm"' CMakePresets.json; then
  echo "web test: skipped, there is no wasm preset"
  exit 0
fi
if [ "${CI:-}" != true ] && [ "${SKYSWING_WEB:-}" != 1 ]; then
  echo "web test: skipped, the web build runs under CI=true or SKYSWING_WEB=1"
  exit 0
fi
start=$SECONDS
scripts/build-web.sh
echo "web test: page built in $((SECONDS - start)) s"
export NODE_PATH=/usr/share/nodejs
node web/test/browser_test.mjs build/wasm/site build/web-shots build/dev/src/app/skyswing-store

# The gift date reads the same on both builds: ICU's cut-down data in the
# page keeps every culture's reading.
texts="${SKYSWING_SHARED_DIR:-../shared}/dates/general-date-texts.tsv"
if [ ! -f "$texts" ]; then
  echo "web test: no $texts to compare the gift-date readings with"
  [ "${CI:-}" = true ] && exit 1
  exit 0
fi
mkdir -p build/web-shots
cut -f13 "$texts" | tail -n +2 > build/web-shots/date-texts.txt
build/dev/src/app/skyswing-dates --now 2025-03-01T00:00:00 < build/web-shots/date-texts.txt > build/web-shots/dates-desktop.txt
ICU_DATA="$PWD/build/wasm/icu" node build/wasm/src/app/skyswing-dates.js --now 2025-03-01T00:00:00 \
  < build/web-shots/date-texts.txt > build/web-shots/dates-web.txt
if ! cmp -s build/web-shots/dates-desktop.txt build/web-shots/dates-web.txt; then
  echo "web test: FAIL: the page's build reads the gift dates differently:"
  diff build/web-shots/dates-desktop.txt build/web-shots/dates-web.txt | head -20
  exit 1
fi
echo "web test: $(wc -l < build/web-shots/dates-web.txt) gift-date texts read alike on desktop and in the page's build"
echo "web test: ok in $((SECONDS - start)) s"
