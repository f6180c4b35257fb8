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
# Goal: under 200 ms. Prints each run, then the median, the worst and the
# best, with the machine's load average (these machines are shared: compare
# figures taken at similar loads, or two binaries in one go).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
binary=${2:-build/release/src/app/skyswing}
# shellcheck source=window-measure.sh
. scripts/window-measure.sh
window_measure_setup "$binary"

DISPLAY=$display python3 - "$binary" "$runs" "$work" <<'PY'
import os, statistics, subprocess, sys, time
binary, runs, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
times = []
load = os.getloadavg()[0]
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
print("first frame: median %.1f ms, worst %.1f ms, best %.1f ms, first run %.1f ms (goal: under 200 ms)" %
      (statistics.median(times), max(times), min(times), times[0]))
print("load average: %.1f before, %.1f after" % (load, os.getloadavg()[0]))
PY
