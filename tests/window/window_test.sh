#!/usr/bin/env bash
# The desktop build in a real window on a private X server, driven with real
# mouse events (xdotool) as a player would: the splash, the story skipped,
# the consent question answered, the home screen's first-launch cards, Play,
# a few swings, a death, the continue offer running out, the end panel and
# Retry. At each step the screen is dumped and checked (the scene the log
# names, a drawn frame: not blank, not magenta, changed since the last
# step); the PNGs stay in OUT for a person to open.
#
#   window_test.sh GAME OUT       (under xvfb-run; exit 77: no X tools here)
set -uo pipefail
game="$1" out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xvfb-run xdotool xwd python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "window test: $tool missing"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done
rm -rf "$out"
mkdir -p "$out"
if [ -z "${DISPLAY_FOR_WINDOW_TEST:-}" ]; then
  export DISPLAY_FOR_WINDOW_TEST=1
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy
data="$out/data/files"
log="$out/game.log"
: > "$log"
failures=0
previous=""
step=0
fail() { echo "window test: FAIL: $*"; failures=$((failures + 1)); }

"$game" --data-dir "$data" --screen 1280x720 --now 2026-06-01T12:00:00 2> "$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

# Waits up to $2 seconds for the $3-th (default first) log line equal to $1.
wait_line() {
  local want="$1" seconds="$2" count="${3:-1}" i
  for ((i = 0; i < seconds * 10; i++)); do
    [ "$(grep -cx -- "$want" "$log")" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || { fail "the game ended while waiting for \"$want\""; return 1; }
    sleep 0.1
  done
  fail "no \"$want\" within $seconds s"
  return 1
}

# The screen as OUT/NN-NAME.png once it shows what the step expects (each
# +X,Y,RRGGBB a button's face there, each -X,Y,RRGGBB not; up to 10 s, a
# loaded machine draws late), checked: drawn, not magenta, changed since the
# last step.
shot() {
  local name="$1" dump="$out/shot.xwd" png stats colours magenta spread change try
  shift
  step=$((step + 1))
  png="$out/$(printf '%02d' "$step")-$name.png"
  for ((try = 0; try < 20; try++)); do
    xwd -root -silent > "$dump" || { fail "$name: no screen dump"; return; }
    stats="$(python3 "$here/shot.py" "$dump" "$png" "${previous:--}" "$@")" || { fail "$name: $stats"; return; }
    grep -q "expected=yes" <<< "$stats" && break
    sleep 0.5
  done
  rm -f "$dump"
  echo "window test: $(basename "$png"): $stats"
  colours="$(sed -E 's/.*colours=([0-9]+).*/\1/' <<< "$stats")"
  magenta="$(sed -E 's/.*magenta=([0-9.]+).*/\1/' <<< "$stats")"
  spread="$(sed -E 's/.*spread=([0-9.]+).*/\1/' <<< "$stats")"
  change="$(sed -E 's/.*change=(-?[0-9.]+).*/\1/' <<< "$stats")"
  grep -q "expected=yes" <<< "$stats" || fail "$name: not the expected screen ($*)"
  [ "$colours" -ge 16 ] || fail "$name: a blank frame ($colours colours)"
  awk -v m="$magenta" 'BEGIN { exit !(m < 0.02) }' || fail "$name: magenta where pictures should be ($magenta)"
  awk -v s="$spread" 'BEGIN { exit !(s > 8) }' || fail "$name: a flat frame (brightness spread $spread)"
  if [ -n "$previous" ]; then
    awk -v c="$change" 'BEGIN { exit !(c > 2) }' || fail "$name: the screen did not change since the last step"
  fi
  previous="$png"
}

# A click at x, y in pixels from the window's bottom-left corner (as the
# game's scripts and docs/scenes.md give them), held $3 seconds.
click() {
  local hold="${3:-0.08}"
  xdotool mousemove --window "$window" "$1" "$((720 - $2))" mousedown 1
  sleep "$hold"
  xdotool mouseup 1
}

window="$(timeout 15 xdotool search --sync --onlyvisible --name . | head -1)"
[ -n "$window" ] || { fail "no window"; exit 1; }

# Button faces (docs/scenes.md, README): the consent question's "Yes,
# personalise", the home screen's Play, the continue offer's gem button
# (dimmed: a new player has no gem to spend), the end panel's Retry.
yes="+473,193,3FA66B" play="+640,150,E8505B" gem="+850,215,277D96" retry="+560,50,E89B35"
wait_line "Scene Splash" 10 && sleep 0.6 && shot splash "-${yes#+}" "-${play#+}"
wait_line "Scene Story" 6 && sleep 1.5 && shot story "-${yes#+}" "-${play#+}"
click 640 360                                   # lifting the button skips the story
wait_line "Scene Loading" 5 && shot consent-question "$yes"
click 807 193                                   # "No, thanks"
wait_line "Scene Home" 5 && sleep 1.2 && shot home-language "-${yes#+}"
click 507 283                                   # English
sleep 0.8 && shot home-gift
click 487 193                                   # the gift's claim
sleep 0.8 && shot home-how-to-play
click 640 213                                   # how to play: ok
shot home "$play"
click 640 150                                   # Play
if wait_line "Scene Gameplay" 5; then
  shot gameplay "-${play#+}" "-${retry#+}"
  for hold in 0.45 0.6 0.5; do                  # a few swings, a person's holds
    click 640 302 "$hold"
    sleep 0.35
  done
  # No more touches: the character falls or strikes, and the offer opens.
  wait_line "ConPanel" 20 && shot continue-offer "$gem"
  # The offer runs 5.5 s, then the end panel.
  shot end-panel "$retry" "-${gem#+}"
  click 640 70                                  # Retry
  wait_line "Scene Gameplay" 5 2 && shot retry "-${retry#+}" "-${gem#+}"
fi
grep -Ei "cannot|error|fail|damaged" "$log" | grep -v "^ALSA" && fail "error lines in the log"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
cp "$log" "$out/game.log.txt" 2>/dev/null
echo "window test: $step screenshots in $out"
[ "$failures" -eq 0 ] || { echo "window test: $failures failures"; exit 1; }
echo "window test: ok"
