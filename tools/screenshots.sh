#!/bin/sh
# Screenshots of every scene's states at the four screen shapes we lay out
# for, in English and Arabic, for looking at (open every one): the opening
# (splash, story, consent), the home screen and each of its pop-ups, the
# tutorial, the run (running, paused, the continue offer, the end, the rating
# request) and the house ads (banner, interstitial, rewarded video).
# Usage: [ONLY="home end ..."] tools/screenshots.sh BUILD_DIR OUT_DIR [SIZE...]
# Each shot runs the headless game over a data folder of its own; four run at
# a time.
set -eu
BUILD=${1:?build dir}
OUT=${2:?out dir}
shift 2
SIZES=${*:-1600x1200 1920x1080 2520x1080 1280x720}
GAME="$BUILD/src/app/skyswing"
STORE="$BUILD/src/app/skyswing-store"
SELF=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NOW=2026-06-15T12:00:00
mkdir -p "$OUT"

# at W H ANCHOR_X ANCHOR_Y DX DY: screen pixels (from the bottom-left) of a
# point given by its anchor on the screen and its offset in reference pixels.
at() {
  awk -v w="$1" -v h="$2" -v ax="$3" -v ay="$4" -v dx="$5" -v dy="$6" \
    'BEGIN { s = h / 1080; printf "%d %d", ax * w + dx * s + 0.5, ay * h + dy * s + 0.5 }'
}

# One shot, run by xargs: NAME SCENE FRAMES LANG(0|1) SIZE SETUP EVENTS...
# SETUP is a comma-separated list of stored values (kind:key=value) on top of
# a player past the first start; "banner" in it gives the scene the ads
# facade the opening scenes would have brought. Events use X(ax,ay,dx,dy) for
# a point (see at) and the frame of the screenshot comes last.
one() {
  name=$1 scene=$2 frames=$3 arabic=$4 size=$5 setup=$6
  shift 6
  tmp=$(mktemp -d)
  data="$tmp/files"
  w=${size%x*} h=${size#*x}
  lang=en
  [ "$arabic" = 1 ] && lang=ar
  png="$OUT/$name-$lang-$size.png"
  "$STORE" --data-dir "$data" set int IsArabic "$arabic" >/dev/null 2>&1
  # A player past the first start: the language and consent questions are answered,
  # today's gift is taken (the gift shots say otherwise).
  "$STORE" --data-dir "$data" set int firstStart 1 >/dev/null 2>&1
  "$STORE" --data-dir "$data" set int Audio 1 >/dev/null 2>&1
  "$STORE" --data-dir "$data" set bool AdAsked true >/dev/null 2>&1
  "$STORE" --data-dir "$data" set bool GDPR true >/dev/null 2>&1
  "$STORE" --data-dir "$data" set string LastGiftDate "$NOW" >/dev/null 2>&1
  assets=""
  for item in $(echo "$setup" | tr ',' ' '); do
    case $item in
      banner)
        # The banner shows on Home when the facade came with the opening.
        mkdir -p "$tmp/assets" && cp -r "$ROOT/assets/." "$tmp/assets/"
        python3 - "$tmp/assets/scenes/$scene.json" <<'EOF'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
scene["objects"].append({"name": "AdsManger", "components": [{"type": "AdsManger", "initOnStart": True}]})
json.dump(scene, open(path, "w"))
EOF
        assets="--assets $tmp/assets" ;;
      -) ;;
      *)
        kind=${item%%:*} rest=${item#*:}
        "$STORE" --data-dir "$data" set "$kind" "${rest%%=*}" "${rest#*=}" >/dev/null 2>&1 ;;
    esac
  done
  : >"$tmp/input.txt"
  for e in "$@"; do
    case $e in
      *X\(*)
        args=$(echo "$e" | sed 's/.*X(\([^)]*\)).*/\1/' | tr ',' ' ')
        # shellcheck disable=SC2086
        point=$(at "$w" "$h" $args)
        echo "$e" | sed "s/X([^)]*)/$point/" >>"$tmp/input.txt" ;;
      *) printf '%s\n' "$e" >>"$tmp/input.txt" ;;
    esac
  done
  echo "$((frames - 2)) screenshot $png" >>"$tmp/input.txt"
  # shellcheck disable=SC2086
  "$GAME" --headless --scene "$scene" --frames "$frames" --data-dir "$data" --input "$tmp/input.txt" \
    --screen "$size" --now "$NOW" $assets >/dev/null 2>"$tmp/log" || { echo "failed: $png" >&2; cat "$tmp/log" >&2; }
  rm -rf "$tmp"
  echo "$png"
}

if [ "${SKY_SHOT:-}" = 1 ]; then
  one "$@"
  exit 0
fi

# press FRAME ANCHOR_X,ANCHOR_Y,DX,DY: a tap, as two events.
press() { printf '%s\n' "$1 touch began X($2)" "$(($1 + 1)) touch ended X($2)"; }

# A touch that links and a release that flies too far: dead at about frame 115,
# the offer open until frame 390.
FLING="10 touch began X(0.5,0.5,0,0)
30 touch ended X(0.5,0.5,0,0)"

# job NAME SCENE FRAMES LANG SIZE SETUP EVENTS...: one shot, its fields one a
# line and a blank line after; ONLY="name ..." in the environment keeps those.
job() {
  case " ${ONLY:-$1} " in
    *" $1 "*) printf '%s\n' "$@" "" ;;
  esac
}

jobs() {
  for size in $SIZES; do
    for ar in 0 1; do
      s="$size"
      job splash Splash 12 "$ar" "$s" -
      job story Story 60 "$ar" "$s" -
      # The story's other three panels, each in its still.
      job story2 Story 302 "$ar" "$s" -
      job story3 Story 502 "$ar" "$s" -
      job story4 Story 702 "$ar" "$s" -
      job consent Loading 8 "$ar" "$s" bool:AdAsked=false
      job home Home 12 "$ar" "$s" -
      job banner Home 80 "$ar" "$s" banner
      job gift Home 12 "$ar" "$s" string:LastGiftDate=2026-06-14T09:00:00,int:Days=2
      job gift-day8 Home 12 "$ar" "$s" string:LastGiftDate=2026-06-14T09:00:00,int:Days=7
      job settings Home 12 "$ar" "$s" - "$(press 2 0.5,1,-130,-80)"
      job about Home 12 "$ar" "$s" - "$(press 2 0.5,1,0,-80)"
      job howto Home 12 "$ar" "$s" - "$(press 2 0.5,0,400,220)"
      job characters Home 12 "$ar" "$s" int:Coins=120 "$(press 2 0.5,0,-400,220)"
      job characters-locked Home 14 "$ar" "$s" int:Coins=120 "$(press 2 0.5,0,-400,220)" \
        "$(press 5 0.5,0.5,330,40)"
      # A price of four digits beside its coin (slot 4).
      job characters-dear Home 20 "$ar" "$s" int:Coins=120 "$(press 2 0.5,0,-400,220)" \
        "$(press 5 0.5,0.5,330,40)" "$(press 8 0.5,0.5,330,40)" "$(press 11 0.5,0.5,330,40)" \
        "$(press 14 0.5,0.5,330,40)"
      job reset Home 14 "$ar" "$s" - "$(press 2 0.5,1,-130,-80)" "$(press 5 0.5,0.5,-190,-220)"
      job quit Home 12 "$ar" "$s" - "2 key back"
      job tutorial Tranning 60 "$ar" "$s" -
      job run Gameplay 12 "$ar" "$s" -
      # The frame after a link (the web leaves the hand) and a swing under way.
      job link Gameplay 8 "$ar" "$s" - "5 touch began X(0.5,0.5,0,0)"
      job swing Gameplay 27 "$ar" "$s" - "5 touch began X(0.5,0.5,0,0)"
      job paused Gameplay 16 "$ar" "$s" - "10 key back"
      job offer Gameplay 232 "$ar" "$s" - "$FLING"
      job offer-gem Gameplay 232 "$ar" "$s" int:Gems=3 "$FLING"
      # The back key on the offer ends the run.
      job end Gameplay 140 "$ar" "$s" - "$FLING" "125 key back"
      job rating Gameplay 432 "$ar" "$s" int:RateScore=3000 "$FLING" "$(press 420 0.5,0,0,105)"
      job interstitial Gameplay 422 "$ar" "$s" int:AdsCounter=3 "$FLING"
      job interstitial-close Gameplay 524 "$ar" "$s" int:AdsCounter=3 "$FLING"
      job video Gameplay 302 "$ar" "$s" - "$FLING" "$(press 200 0.5,0.5,-215,-185)"
      job video-earned Gameplay 464 "$ar" "$s" - "$FLING" "$(press 200 0.5,0.5,-215,-185)"
    done
    # The world in each city theme (a continued run keeps its stored theme):
    # swinging, falling dead, and a level-up's confetti (the level's last
    # challenge done by the first link).
    for t in 1 2 3; do
      th=int:Score2Cont=1,int:CityChanger=$t
      job "world$t-run" Gameplay 40 0 "$size" "$th" "5 touch began X(0.5,0.5,0,0)"
      job "world$t-death" Gameplay 130 0 "$size" "$th" "$FLING"
      job "world$t-levelup" Gameplay 26 0 "$size" "$th,int:GetTotalScore=39,int:ChalengDone3=1,int:ChalengDone6=1" \
        "5 touch began X(0.5,0.5,0,0)"
    done
  done
}

# Each job goes to xargs as a file of its lines (events are several lines).
list=$(mktemp -d)
jobs | awk -v dir="$list" 'BEGIN { RS = ""; FS = "\n" } { file = sprintf("%s/%04d", dir, NR); print $0 > file; close(file) }'
export SKY_BUILD="$BUILD" SKY_OUT="$OUT"
ls "$list"/* | xargs -P 4 -I{} sh -c '
  job=$1; set --
  while IFS= read -r line; do set -- "$@" "$line"; done < "$job"
  SKY_SHOT=1 exec sh "$0" "$SKY_BUILD" "$SKY_OUT" "$@"' "$SELF" {}
rm -rf "$list"
