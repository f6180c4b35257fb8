#!/usr/bin/env python3
"""Screenshots of the opening and the tutorial for looking at: the splash,
two story panels, the consent question in English and Arabic, and three
moments of the tutorial (the hold hint before the first link, linked with
the web drawn, the release), at two screen sizes.

Usage: python3 tools/shell_screenshots.py BUILD_DIR OUT_DIR
Each shot runs the headless game over a data folder of its own.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

SIZES = [(1920, 1080), (1600, 1200)]

# (name, first scene, frame of the shot, stored ints). Frames are 0.02 s;
# the tutorial runs at time scale 0.9.
SHOTS = [
    ("splash", "Splash", 20, {}),
    ("story-panel1", "Story", 60, {}),
    ("story-panel3", "Story", 500, {}),
    ("consent-en", "Loading", 5, {"IsArabic": 0}),
    ("consent-ar", "Loading", 5, {"IsArabic": 1}),
    ("tutorial-hold-en", "Tranning", 100, {"IsArabic": 0}),
    ("tutorial-linked-en", "Tranning", 230, {"IsArabic": 0}),
    ("tutorial-release-ar", "Tranning", 420, {"IsArabic": 1}),
]


def main():
    build, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    game, store = build / "src/app/skyswing", build / "src/app/skyswing-store"
    for w, h in SIZES:
        for name, scene, frame, values in SHOTS:
            with tempfile.TemporaryDirectory() as tmp:
                data = Path(tmp) / "files"
                data.mkdir()
                for key, value in values.items():
                    subprocess.run([store, "--data-dir", data, "set", "int", key, str(value)], check=True,
                                   stdout=subprocess.DEVNULL)
                png = out / f"{name}-{w}x{h}.png"
                script = Path(tmp) / "input.txt"
                script.write_text(f"{frame} screenshot {png}\n")
                subprocess.run([game, "--headless", "--scene", scene, "--frames", str(frame + 1), "--screen",
                                f"{w}x{h}", "--data-dir", data, "--input", script], check=True,
                               stdout=subprocess.DEVNULL)
                print(png)


if __name__ == "__main__":
    main()
