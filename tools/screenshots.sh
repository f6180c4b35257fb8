#!/bin/sh
# Screenshots of every scene's states at the four screen shapes we lay out
# for, in English and Arabic, for looking at (open every one).
# Usage: tools/screenshots.sh BUILD_DIR OUT_DIR
# Each shot runs the headless game over a data folder of its own.
set -eu
BUILD=${1:?build dir}
OUT=${2:?out dir}
GAME="$BUILD/src/app/skyswing"
STORE="$BUILD/src/app/skyswing-store"
mkdir -p "$OUT"

# shot NAME SCENE FRAMES LANG(0|1) SIZE EVENTS...   (events without the screenshot line)
shot() {
  name=$1 scene=$2 frames=$3 arabic=$4 size=$5
  shift 5
  tmp=$(mktemp -d)
  data="$tmp/files"
  "$STORE" --data-dir "$data" set int IsArabic "$arabic" >/dev/null
  # A player past the first start: the language question and consent are answered.
  "$STORE" --data-dir "$data" set int firstStart 1 >/dev/null
  "$STORE" --data-dir "$data" set bool GDPR true >/dev/null 2>&1
  for e in "$@"; do printf '%s\n' "$e"; done >"$tmp/input.txt"
  w=${size%x*} h=${size#*x}
  cx=$((w / 2)) cy=$((h / 2))
  sed -i "s/CX/$cx/g; s/CY/$cy/g" "$tmp/input.txt"
  lang=en
  [ "$arabic" = 1 ] && lang=ar
  png="$OUT/$name-$lang-$size.png"
  echo "$((frames - 2)) screenshot $png" >>"$tmp/input.txt"
  "$GAME" --headless --scene "$scene" --frames "$frames" --data-dir "$data" --input "$tmp/input.txt" \
    --screen "$size" >/dev/null || echo "failed: $png" >&2
  rm -rf "$tmp"
  echo "$png"
}

for size in 1600x1200 1920x1080 2520x1080 1280x720; do
  for ar in 0 1; do
    shot splash Splash 12 "$ar" "$size"
    shot home Home 40 "$ar" "$size"
    shot story Story 60 "$ar" "$size"
    shot tutorial Tranning 60 "$ar" "$size"
    shot run Gameplay 12 "$ar" "$size"
    shot paused Gameplay 16 "$ar" "$size" "10 key back"
    # A touch that links, a release that flies too far: the offer; the back key on it ends the run.
    shot offer Gameplay 120 "$ar" "$size" "5 touch began CX CY" "30 touch ended CX CY"
    shot end Gameplay 140 "$ar" "$size" "5 touch began CX CY" "30 touch ended CX CY" "125 key back"
  done
done
