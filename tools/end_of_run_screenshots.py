#!/usr/bin/env python3
"""Screenshots of the end of a run for looking at: the continue offer with its
countdown, the end panel with a new best, the rating request, and each house
ad (banner over the home screen, interstitial before and after it may be
closed, rewarded video), at 1920x1080 and 2520x1080.

Usage: python3 tools/end_of_run_screenshots.py BUILD_DIR OUT_DIR
Each shot runs the headless game over a data folder of its own.
"""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from shot_points import at, press  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
SIZES = [(1920, 1080), (2520, 1080)]
# A tap flings the character; it dies about frame 115 and the offer ends
# 275 frames later (5.5 real seconds).
FLING = ["10 touch began 640 360", "30 touch ended 640 360"]


def run(build, scene, size, store, script, frames, assets=None):
    with tempfile.TemporaryDirectory() as tmp:
        data = Path(tmp) / "files"
        data.mkdir()
        for key, value in store.items():
            subprocess.run([str(build / "src/app/skyswing-store"), "--data-dir", str(data), "set", "int", key,
                            str(value)], check=True, stdout=subprocess.DEVNULL)
        (Path(tmp) / "input.txt").write_text("\n".join(script) + "\n")
        cmd = [str(build / "src/app/skyswing"), "--headless", "--scene", scene, "--frames", str(frames),
               "--screen", f"{size[0]}x{size[1]}", "--data-dir", str(data), "--input", str(Path(tmp) / "input.txt")]
        if assets:
            cmd += ["--assets", str(assets)]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


def home_with_facade(tmp):
    """The assets with a Home scene that brings its own ads facade (the real
    game brings it from the opening scenes), so the banner shows on it."""
    assets = Path(tmp) / "assets"
    shutil.copytree(ROOT / "assets", assets)
    scene = json.loads((assets / "scenes" / "Home.json").read_text())
    scene["objects"].append({"name": "AdsManger", "components": [{"type": "AdsManger", "initOnStart": True}]})
    (assets / "scenes" / "Home.json").write_text(json.dumps(scene))
    return assets


def main():
    build, out = Path(sys.argv[1]), Path(sys.argv[2]).resolve()
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        home_assets = home_with_facade(tmp)
        for w, h in SIZES:
            tag = f"{w}x{h}"
            retry = at(w, h, (0.5, 0), (0, 105))
            watch = at(w, h, (0.5, 0.5), (-215, -290 + 40 + 65))
            shot = lambda name, frame: f"{frame} screenshot {out / f'{name}-{tag}.png'}"
            run(build, "Gameplay", (w, h), {}, FLING + [shot("offer", 230)], 232)
            run(build, "Gameplay", (w, h), {"BestScore": 0}, FLING + [shot("end-new-best", 430)], 432)
            run(build, "Gameplay", (w, h), {"RateScore": 3000}, FLING + press(420, retry) + [shot("rating", 430)], 432)
            run(build, "Gameplay", (w, h), {"AdsCounter": 3},
                FLING + [shot("interstitial-wait", 420), shot("interstitial-closable", 510)], 512)
            run(build, "Gameplay", (w, h), {}, FLING + press(200, watch) + [shot("video", 300), shot("video-earned", 465)], 467)
            run(build, "Home", (w, h), {"firstStart": 1}, [shot("banner", 80)], 82, assets=home_assets)
    print(f"screenshots in {out}")


if __name__ == "__main__":
    main()
