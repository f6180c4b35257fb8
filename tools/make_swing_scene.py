#!/usr/bin/env python3
"""Writes assets/scenes/Swing.json: the swing scene, a fixed run of towers.

The towers are the four tower templates placed by hand (x of the centre,
y of the building, shape); the run manager lays towers itself once it
exists. The places below are those of a character and towers at size 1;
the scene is written at SCALE, the size the templates are built at
(docs/tuning.md), stretched about the fall limit (y -8.2) so that it keeps
its place. Run from the repository root: tools/make_swing_scene.py
"""
import json
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# (centre x, building y, shape 0..3); building y stays in the band -8..-5.
TOWERS = [
    (3.5, -6.5, 2),
    (11.0, -6.0, 1),
    (18.5, -6.8, 3),
    (26.0, -5.8, 0),
    (33.0, -6.6, 2),
    (40.5, -6.2, 1),
    (48.0, -7.0, 3),
    (55.5, -6.0, 2),
    (63.0, -6.5, 0),
    (70.5, -5.6, 3),
    (78.0, -6.4, 1),
    (85.5, -6.9, 2),
]

IMAGE_LENGTH = 40.0
# A puff of threads where the web sticks (ThePlayer plays it); the run
# scene's sticks have the same.
PUFF = {"type": "ParticleEffect", "playOnStart": False, "looping": False, "duration": 0.05, "burst": 10,
        "emitRate": 0, "lifetime": 0.35, "speed": 2.2, "spread": 360, "startSize": 0.12, "endSize": 0.02,
        "startColor": "#FFFFFFE0", "endColor": "#DDE8F400", "maxParticles": 12, "sortingOrder": 3}

# The size the character and tower templates are built at (their "scale").
SCALE = 3.0
FALL_LIMIT = -8.2


def X(x):
    return round(x * SCALE, 4)


def Y(y):
    """A height at size 1, in the scene: stretched about the fall limit."""
    return round(FALL_LIMIT + (y - FALL_LIMIT) * SCALE, 4)


def skyline(name, x, seed):
    """One background image: a band of distant buildings, 40 units long."""
    rng = random.Random(seed)
    children = []
    left = -IMAGE_LENGTH / 2
    while left < IMAGE_LENGTH / 2 - 1:
        w = rng.uniform(1.6, 3.4)
        h = rng.uniform(3.0, 8.5)
        w = min(w, IMAGE_LENGTH / 2 - left)
        children.append({"name": f"House{len(children)}",
                         "position": [X(left + w / 2), round((-5 + h / 2 + 1.5) * SCALE, 3)],
                         "components": [{"type": "SpriteRenderer", "picture": "House",
                                         "size": [X(w - 0.15), X(h)],
                                         "color": "#8FB0CF", "sortingOrder": -10}]})
        left += w
    return {"name": name, "position": [x, Y(-1.5)], "children": children}


def main():
    objects = [
        {"name": "Manger", "components": [{"type": "Manger", "CityChanger": 1}]},
        {"name": "Stick1", "position": [-50, -50], "components": [
            {"type": "SpriteRenderer", "picture": "WebStick", "size": [X(0.5), X(0.5)], "sortingOrder": 3},
            {"type": "Animator", "controller": "Stick"}, PUFF]},
        {"name": "Stick2", "position": [-50, -50], "components": [
            {"type": "SpriteRenderer", "picture": "WebStick", "size": [X(0.5), X(0.5)], "sortingOrder": 3},
            {"type": "Animator", "controller": "Stick"}, PUFF]},
        # Below the view, under the whole run: a fall that gets here kills.
        {"name": "Kill", "tag": "Kill", "position": [X(60), Y(-8.7)], "components": [
            {"type": "BoxShape", "size": [X(320), X(1.6)]}]},
    ]
    for i, (x, y, shape) in enumerate(TOWERS):
        objects.append({"name": f"Tower{i + 1}", "template": f"Tower{shape}", "position": [X(x), Y(y)]})
    objects.append({
        "name": "Camera", "tag": "MainCamera", "position": [X(6), Y(-1.5), -10],
        "components": [{"type": "Camera", "size": X(6.5), "background": "#BFDCF2"}, {"type": "flowPlayer"}],
        "children": [{
            "name": "Background", "position": [0, 0, 10],
            "components": [{"type": "BackgroundMove", "MoveSpeed": 0.1, "Img1": "./B1", "Img2": "./B2",
                            "ImgLong": X(IMAGE_LENGTH)}],
            "children": [skyline("B1", 0, 1), skyline("B2", X(IMAGE_LENGTH), 2)]}]})
    objects.append({"name": "Player", "template": "Character0", "position": [X(0), Y(-3)]})
    out = ROOT / "assets" / "scenes" / "Swing.json"
    out.write_text(json.dumps({"objects": objects}, indent=1) + "\n")
    print(f"wrote {out.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
