#!/usr/bin/env bash
# Cold start of the desktop build: wall time from starting the process to
# the end of its first presented frame of "Splash", in a real window on a
# private Xvfb display, with a fresh data folder each run (a first launch).
# The game is run with --quit-after 1, so each time is taken up to the
# process's exit: it includes the shutdown too, and is an upper bound.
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
    done = subprocess.run([binary, "--scene", "Splash", "--data-dir", data, "--quit-after", "1"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    ms = (time.perf_counter() - t0) * 1000
    if done.returncode != 0:
        sys.exit("the game failed: " + done.stderr.strip())
    times.append(ms)
    print("run %2d: %6.1f ms" % (i + 1, ms))
print("median %.1f ms, worst %.1f ms, first %.1f ms (goal: under 300 ms)" %
      (statistics.median(times), max(times), times[0]))
PY
