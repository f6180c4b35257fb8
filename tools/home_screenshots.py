#!/usr/bin/env python3
"""Screenshots of the home screen for looking at: the screen, the gift on its
first and last day, the character panel on a locked and an owned character,
the settings and the quit panel, in English and Arabic, at two screen sizes.

Usage: python3 tools/home_screenshots.py BUILD_DIR OUT_DIR
Each shot runs the headless game over a data folder of its own.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from shot_points import at, press  # noqa: E402

NOW = "2026-06-15T12:00:00"
SIZES = [(1920, 1080), (1600, 1200)]


def main():
    build, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    game, store = build / "src/app/skyswing", build / "src/app/skyswing-store"
    for lang, flag in (("en", 0), ("ar", 1)):
        for w, h in SIZES:
            characters = at(w, h, (0.5, 0), (-400, 220))
            settings = at(w, h, (0.5, 1), (-130, -80))
            right = at(w, h, (0.5, 0.5), (330, 40))
            shots = {
                "home": ({}, []),
                "gift-day0": ({"LastGiftDate": "2026-06-14T09:00:00", "Days": 0}, []),
                "gift-day7": ({"LastGiftDate": "2026-06-14T09:00:00", "Days": 7}, []),
                "characters-owned": ({}, press(2, characters)),
                "characters-locked": ({}, press(2, characters) + press(5, right)),
                "settings": ({}, press(2, settings)),
                "quit": ({}, ["2 key back"]),
            }
            for name, (extra, events) in shots.items():
                values = {"firstStart": 1, "Audio": 1, "IsArabic": flag, "Coins": 1234, "Gems": 5,
                          "BestScore": 4321, "Level": 7, "Player": 3, "Days": 2, "Chr": "rb2y456789",
                          "LastGiftDate": NOW}
                values.update(extra)
                with tempfile.TemporaryDirectory() as tmp:
                    data = Path(tmp) / "files"
                    data.mkdir()
                    for key, value in values.items():
                        kind = "string" if isinstance(value, str) else "int"
                        subprocess.run([store, "--data-dir", data, "set", kind, key, str(value)], check=True,
                                       stdout=subprocess.DEVNULL)
                    png = out / f"{name}-{lang}-{w}x{h}.png"
                    script = Path(tmp) / "input.txt"
                    script.write_text("\n".join(events + [f"9 screenshot {png}"]) + "\n")
                    subprocess.run([game, "--headless", "--scene", "Home", "--frames", "11", "--screen", f"{w}x{h}",
                                    "--now", NOW, "--data-dir", data, "--input", script], check=True,
                                   stdout=subprocess.DEVNULL)
                    print(png)


if __name__ == "__main__":
    main()
