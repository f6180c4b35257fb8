#!/usr/bin/env python3
"""Screenshots of a run for looking at: the display with a bonus pop-up, the
challenge panel with a completed row (English and Arabic), and each city
theme, at 1600x1200, 1920x1080 and 2520x1080.

Usage: python3 tools/gameplay_screenshots.py BUILD_DIR OUT_DIR
Each shot runs the headless game over a data folder of its own.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

SIZES = [(1600, 1200), (1920, 1080), (2520, 1080)]

# A touch that links the first tower, a release, and a second touch that
# links the third: one tower passed, "+4" pops up.
BONUS = ["5 touch began {cx} {cy}", "25 touch ended {cx} {cy}", "96 touch began {cx} {cy}", "111 touch ended {cx} {cy}"]


def shot(build, out, name, size, store, events, frames):
    width, height = size
    cx, cy = width // 2, height // 2
    with tempfile.TemporaryDirectory() as tmp:
        data = Path(tmp) / "files"
        for kind, key, value in store:
            subprocess.run([str(build / "src/app/skyswing-store"), "--data-dir", str(data), "set", kind, key, str(value)],
                           check=True, capture_output=True)
        png = out / f"{name}-{width}x{height}.png"
        lines = [e.format(cx=cx, cy=cy, png=png) for e in events]
        script = Path(tmp) / "input.txt"
        script.write_text("\n".join(lines) + "\n")
        log = subprocess.run([str(build / "src/app/skyswing"), "--headless", "--scene", "Gameplay", "--frames",
                              str(frames), "--data-dir", str(data), "--input", str(script), "--screen",
                              f"{width}x{height}"], check=True, capture_output=True, text=True).stdout
        print(png, " ".join(l for l in log.splitlines() if l.startswith(("AddScore", "GetCoins", "LevelUp"))))


def main():
    build, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        shot(build, out, "bonus", size, [], BONUS + ["102 screenshot {png}"], 105)
        done = [("int", "ChalengDone0", 1), ("int", "GetTotalScore", 31), ("int", "Skip2Tower", 0),
                ("int", "LinkToCenter", 1), ("int", "Coins", 120), ("int", "Gems", 2), ("int", "BestScore", 57)]
        shot(build, out, "completed-row", size, done, ["10 key back", "14 screenshot {png}"], 16)
        shot(build, out, "completed-row-arabic", size, done + [("int", "IsArabic", 1)],
             ["10 key back", "14 screenshot {png}"], 16)
        for city in (1, 2, 3):
            shot(build, out, f"city{city}", size, [("int", "Score2Cont", 12), ("int", "CityChanger", city)],
                 ["20 screenshot {png}"], 22)


if __name__ == "__main__":
    main()
