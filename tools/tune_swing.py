#!/usr/bin/env python3
"""Plays sets of swing values with the human-timed bot and prints how far
its runs get: a search driver for docs/tuning.md.

Each value set is written into a copy of the assets (the character's
template) and played by skyswing-bot over a number of seeds, several sets
at a time.

  tools/tune_swing.py --build build/dev --seeds 24 --jobs 6 \
      --set drag=0.5 --set drag=0.6,mass=0.5     two value sets
  tools/tune_swing.py ... --set drag=0.5 --random 100 --vary drag,mass   a search around one

Values: the character's (CHARACTER below, start_x, start_y, and its box
box_w, box_h, box_oy in the template's own units); a set
changes those it names and keeps the rest as the repository has them.
"""
import argparse
import json
import math
import random
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))


# The character's values a set may give; the rest of the game is the
# repository's own (its scenes come from tools/make_gameplay_scene.py).
CHARACTER = {
    "maxlong": ("ThePlayer", "Maxlong"),
    "maxspeed": ("ThePlayer", "MaxSpeed"),
    "minspeed": ("ThePlayer", "MinSpeed"),
    "accel": ("ThePlayer", "Accelration"),
    "mass": ("Body", "mass"),
    "drag": ("Body", "linearDrag"),
}


def character():
    t = json.loads((ROOT / "assets" / "templates" / "Character0.json").read_text())
    return t


def current():
    """The character's values as the repository has them."""
    o = character()["object"]
    v = {}
    for key, (kind, field) in CHARACTER.items():
        c = next(c for c in o["components"] if c["type"] == kind)
        v[key] = c[field]
    v["start_x"], v["start_y"] = o["position"]
    box = next(c for c in o["components"] if c["type"] == "BoxShape")
    # In the template's own units (times its scale in the world).
    v["box_w"], v["box_h"] = box["size"]
    v["box_oy"] = box["offset"][1]
    return v


def values(given):
    v = current()
    v.update(given)
    return v


def write_assets(v, out):
    """A copy of the assets with the character's values `v`."""
    shutil.copytree(ROOT / "assets", out)
    t = character()
    o = t["object"]
    for key, (kind, field) in CHARACTER.items():
        c = next(c for c in o["components"] if c["type"] == kind)
        c[field] = v[key]
    o["position"] = [v["start_x"], v["start_y"]]
    box = next(c for c in o["components"] if c["type"] == "BoxShape")
    box["size"] = [v["box_w"], v["box_h"]]
    box["offset"] = [box["offset"][0], v["box_oy"]]
    (out / "templates" / "Character0.json").write_text(json.dumps(t, indent=1))


def play(build, assets, seeds, first, extra=()):
    cmd = [str(Path(build) / "src/app/skyswing-bot"), "--assets", str(assets), "--scene", "Gameplay",
           "--seeds", str(seeds), "--first-seed", str(first), *extra]
    res = subprocess.run(cmd, capture_output=True, text=True)
    shutil.rmtree(assets.parent, ignore_errors=True)
    out = res.stdout
    m = re.search(r"median (\S+), quartiles (\d+)\.\.(\d+), min (\d+), max (\d+)", out)
    if not m:
        return None, out + res.stderr
    return float(m.group(1)), out


def parse_set(items):
    d = {}
    for it in items:
        for part in it.split(","):
            if not part:
                continue
            k, val = part.split("=")
            d[k] = float(val)
    return d


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/dev")
    ap.add_argument("--seeds", type=int, default=24)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--set", action="append", default=[], help="a value set, e.g. scale=2,drag=0.6 (repeatable)")
    ap.add_argument("--random", type=int, default=0, help="random sets around the first --set")
    ap.add_argument("--spread", type=float, default=0.25, help="relative spread of the random sets")
    ap.add_argument("--vary", default="", help="comma list of the values the random sets vary")
    ap.add_argument("--show", action="store_true", help="print the bot's whole output")
    ap.add_argument("--extra", default="", help="more options for skyswing-bot")
    a = ap.parse_args()
    sets = [parse_set([x]) for x in a.set] or [{}]
    given = sets[0]
    rng = random.Random(1)
    centre = values(given)
    vary = [x for x in a.vary.split(",") if x]
    for _ in range(a.random):
        s = dict(given)
        for key in vary:
            s[key] = centre[key] * math.exp(rng.uniform(-a.spread, a.spread))
        sets.append(s)

    # The copies are written first, then played several at a time.
    prepared = []
    for s in sets:
        assets = Path(tempfile.mkdtemp(prefix="tune-swing-")) / "assets"
        write_assets(values(s), assets)
        prepared.append((s, assets))

    def run(job):
        s, assets = job
        med, out = play(a.build, assets, a.seeds, a.first_seed, a.extra.split())
        return s, med, out

    with ThreadPoolExecutor(a.jobs) as pool:
        for s, med, out in pool.map(run, prepared):
            line = out.strip().splitlines()
            summary = " / ".join(l for l in line[-3:]) if line else ""
            print(f"median {med} :: {','.join(f'{k}={val:.4g}' for k, val in s.items())} :: {summary}", flush=True)
            if a.show:
                print(out)


if __name__ == "__main__":
    main()
