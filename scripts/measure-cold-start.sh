#!/usr/bin/env bash
# Cold start of the desktop build: wall time from starting the process to
# its first presented frame of "Splash", in a real window on a private Xvfb
# display, with a fresh data folder each run (a first launch). The game runs
# with --quit-after 1, which logs "First frame presented" right after the
# first present; the time is taken when that line arrives. The time to the
# process's exit (shutdown included) is printed beside it.
#
#   scripts/measure-cold-start.sh [runs] [binary]
#
# Goal: under 300 ms. Prints each run, then the median and the worst.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
binary=${2:-build/release/src/app/skyswing}
if [ ! -x "$binary" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target skyswing
fi
command -v Xvfb >/dev/null || { echo "needs Xvfb (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

DISPLAY=$display python3 - "$binary" "$runs" "$work" <<'PY'
import os, statistics, subprocess, sys, time
binary, runs, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
times = []
for i in range(runs):
    data = os.path.join(work, "run%d" % i, "files")
    t0 = time.perf_counter()
    game = subprocess.Popen([binary, "--scene", "Splash", "--data-dir", data, "--quit-after", "1"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    shown, lines = None, []
    for line in game.stderr:
        lines.append(line)
        if line.strip() == "First frame presented" and shown is None:
            shown = (time.perf_counter() - t0) * 1000
    game.wait()
    ended = (time.perf_counter() - t0) * 1000
    if game.returncode != 0 or shown is None:
        sys.exit("the game failed: " + "".join(lines).strip())
    times.append(shown)
    print("run %2d: first frame %6.1f ms, exit %6.1f ms" % (i + 1, shown, ended))
print("first frame: median %.1f ms, worst %.1f ms, best %.1f ms, first run %.1f ms (goal: under 300 ms)" %
      (statistics.median(times), max(times), min(times), times[0]))
PY
