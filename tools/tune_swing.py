#!/usr/bin/env python3
"""Plays sets of swing values with the human-timed bot and prints how far
its runs get: a search driver for docs/tuning.md.

Each value set is written into a copy of the assets (the character and
tower templates, the run scene through tools/make_gameplay_scene.py) and
played by skyswing-bot over a number of seeds, several sets at a time.

  tools/tune_swing.py --build build/dev --seeds 24 --jobs 6 \
      --set scale=2 --set drag=0.6 ...        one value set
  tools/tune_swing.py ... --random 200 --around scale=2,drag=0.6   a search

Values (world units, seconds): see VALUES below; a set is the Froude
scaling of the base values by `scale` (lengths x scale, times and speeds
x sqrt(scale)), then the values given on top.
"""
import argparse
import importlib
import json
import math
import os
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


def base(scale):
    """The values of the swing before this search, scaled by `scale`."""
    k = scale
    r = math.sqrt(k)
    return {
        "scale": k,
        "maxlong": 10.98 * k,
        "maxspeed": 0.4 / r,
        "minspeed": 0.0708 / r,
        "accel": 0.0425 / k,
        "mass": 1.0 / r,
        "drag": 0.875 / r,
        "box_w": 0.9 * k, "box_h": 1.3 * k, "box_oy": 0.15 * k,
        "w0": 2.0 * k, "w1": 2.5 * k, "w2": 3.0 * k, "w3": 3.5 * k,
        "ledge_h": 1.4 * k,
        "cam_bottom": -8.1,
        "kill_top": -7.9,
        # the start, from the first ledge's centre
        "start_dx": -2.837 * k, "start_dy": -4.59 * k,
    }


def values(given):
    v = base(float(given.get("scale", 1.0)))
    v.update(given)
    k = v["scale"]
    # The ledges stand as high above the fall floor as the web reaches
    # (before: the lowest ledge's centre 6.9 above it with a web of 10.98),
    # and the view shows them with sky above (3.34 x scale).
    v.setdefault("ledge_above", 0.1 + 6.9 * k + (v["maxlong"] - 10.98 * k) / math.sqrt(2))
    top = -5 + v["ledge_above"] + v["ledge_h"] / 2 + 3.34 * k
    v.setdefault("cam_size", (top - v["cam_bottom"]) / 2)
    return v


def write_assets(v, out):
    """A copy of the assets with the values `v`."""
    src = ROOT / "assets"
    shutil.copytree(src, out, symlinks=False, ignore=shutil.ignore_patterns("scenes", "templates"))
    shutil.copytree(src / "scenes", out / "scenes")
    shutil.copytree(src / "templates", out / "templates")
    widths = [v["w0"], v["w1"], v["w2"], v["w3"]]
    k = v["scale"]
    # towers: the solid ledge and the jump-over zone on top of it
    for i in range(4):
        p = out / "templates" / f"Tower{i}.json"
        t = json.loads(p.read_text())
        boxes = [c for c in t["object"]["components"] if c["type"] == "BoxShape"]
        for b in boxes:
            if b.get("isTrigger"):
                b["size"] = [widths[i], 3.6 * k]
                b["offset"] = [0, v["ledge_above"] + v["ledge_h"] / 2 + 1.8 * k]
            else:
                b["size"] = [widths[i], v["ledge_h"]]
                b["offset"] = [0, v["ledge_above"]]
        p.write_text(json.dumps(t, indent=1))
    # the run scene
    g = importlib.import_module("make_gameplay_scene")
    ui = importlib.import_module("ui_pictures")
    g.ROOT = out.parent
    ui.PICTURES = out / "pictures"
    size = v["cam_size"]
    g.CAMERA_SIZE = size
    g.CAMERA_Y = v["cam_bottom"] + size
    g.TOWER_WIDTHS = widths
    half = size * 21 / 9  # the widest screen laid out for
    g.SPAWN_ZONE = (half + 7.5, half + 9.5)
    g.SHELF_ZONE = (-half - 45, -half - 7.5)
    top = g.CAMERA_Y + size
    jump_top = -5 + v["ledge_above"] + v["ledge_h"] / 2 + 3.6 * k
    g.OUT_ZONE_BOTTOM = max(top, jump_top) + 0.5
    g.KILL_TOP = v["kill_top"]
    g.FIRST_TOWER = (3.5 * k, -6.5, 2)
    with open(os.devnull, "w") as quiet:
        saved, sys.stdout = sys.stdout, quiet
        try:
            g.main()
        finally:
            sys.stdout = saved
    scene = out / "scenes" / "Gameplay.json"
    s = json.loads(scene.read_text())
    lo, hi = -8 + v["ledge_above"] - v["ledge_h"] - 1, -5 + v["ledge_above"] + v["ledge_h"] + 1
    for o in s["objects"]:
        if o["name"] != "Camera":
            continue
        for c in o["children"]:
            box = next((x for x in c.get("components", []) if x["type"] == "BoxShape"), None)
            if c["name"] in ("SpawnZone", "ShelfZone"):
                c["position"][1] = (lo + hi) / 2 - g.CAMERA_Y
                box["size"][1] = hi - lo
            elif c["name"] == "OutOfScreen":
                box["size"][0] = 2 * half
            elif c["name"] == "KillZone":
                box["size"][0] = 6 * half
    scene.write_text(json.dumps(s, indent=1, ensure_ascii=False))
    # the character
    p = out / "templates" / "Character0.json"
    t = json.loads(p.read_text())
    o = t["object"]
    first_ledge_y = -6.5 + v["ledge_above"]
    o["position"] = [round(3.5 * k + v["start_dx"], 4), round(first_ledge_y + v["start_dy"], 4)]
    for c in o["components"]:
        if c["type"] == "Body":
            c["mass"] = v["mass"]
            c["linearDrag"] = v["drag"]
        elif c["type"] == "BoxShape":
            c["size"] = [v["box_w"], v["box_h"]]
            c["offset"] = [0, v["box_oy"]]
        elif c["type"] == "ThePlayer":
            c["Maxlong"] = v["maxlong"]
            c["MaxSpeed"] = v["maxspeed"]
            c["MinSpeed"] = v["minspeed"]
            c["Accelration"] = v["accel"]
        elif c["type"] == "SpriteRenderer":
            c["size"] = [2.4 * k, 2.4 * k]
    p.write_text(json.dumps(t, indent=1))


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

    # The scene generator works on module values: the copies are written one by one.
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
