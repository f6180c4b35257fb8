#!/usr/bin/env python3
"""Writes the nine bought characters and the home screen's pictures.

The first character's template (assets/templates/Character0.json) holds the
handling; Character1..Character9 are that template with a look of their own
(body colours, a head band, a web colour and a trail), so retuning the first
character retunes them all. The palette below is the one place the looks are
chosen: the same colours paint the templates and the portraits the home screen
shows (assets/pictures/Character<k>.svg) and the figure's poses (Figure<k>*.svg), plus the coin, gem and sound icons.

Run from the repository root: python3 tools/make_characters.py
"""
import json
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TEMPLATES = ROOT / "assets" / "templates"
PICTURES = ROOT / "assets" / "pictures"

SKIN = "#F6D7B0"
# name, body, arm, band (None: no band), web start, web end, trail
LOOKS = [
    ("Red",    "#E8505B", "#B83A44", None,      "#FFFFFF", "#E3ECF5", None),
    ("Azure",  "#3D7DD8", "#2C5AA0", "#F2C230", "#D6EEFF", "#9CCBF5", "#5AA2FF"),
    ("Lime",   "#4CB944", "#2F7D2A", "#FFFFFF", "#E4FBD6", "#A6E58C", "#7BE05F"),
    ("Sun",    "#F2C230", "#C99A12", "#E8505B", "#FFF6C9", "#FFE07A", "#FFC83D"),
    ("Violet", "#8E5BD6", "#6A3DAA", "#2EC4B6", "#EEE2FF", "#C6A8F5", "#B07CFF"),
    ("Ninja",  "#2B2B33", "#18181E", "#E8505B", "#E0E0E8", "#9A9AA8", "#55556A"),
    ("Mint",   "#2EC4B6", "#1D8F84", "#F27AB0", "#DDFFFB", "#8FE8DF", "#4FE3D3"),
    ("Ember",  "#F07F2E", "#B85716", "#2B2B33", "#FFE7D1", "#FFB070", "#FF7A1F"),
    ("Rose",   "#F27AB0", "#C24F86", "#FFFFFF", "#FFE8F2", "#FFB3D6", "#FF8CC6"),
    ("Ghost",  "#E9EEF5", "#B9C3D0", "#3D7DD8", "#CFF0FF", "#7FCFFF", "#A8E6FF"),
]

# The coins a slot costs (slot 0 is owned from the start); docs/tuning.md says why.
PRICES = [0, 500, 800, 1200, 1600, 2000, 2500, 3000, 4000, 5000]
# The owned mark of each slot in "Chr"; slot 0 must be "r", none may be a digit.
LETTERS = ["r", "b", "g", "y", "v", "n", "m", "e", "p", "w"]


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def with_alpha(hex_colour, alpha):
    return hex_colour + "%02X" % round(alpha * 255)


def template(slot):
    name, body, arm, band, web_start, web_end, trail = LOOKS[slot]
    # Colours are in the figure's pictures; the look names them.
    look = {"type": "CharacterLook", "Figure": f"Figure{slot}", "WebStart": web_start, "WebEnd": web_end}
    obj = {"template": "Character0", "components": [
        look,
        # World units: the character is built at three times its picture's
        # size (Character0's scale), its trail with it.
        {"type": "Trail", "time": 0.35, "startWidth": 1.35, "endWidth": 0.0,
         "startColor": with_alpha(trail, 0.7), "endColor": with_alpha(trail, 0.0),
         "minVertexDistance": 0.24, "sortingOrder": 3},
    ]}
    return {"object": obj}


# --- a tiny rasteriser: shapes filled with 4x4 supersampling, PNG out ---

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def fill(self, inside, colour, alpha=1.0):
        r, g, b = rgb(colour)
        n = 4
        for y in range(self.h):
            for x in range(self.w):
                cover = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n):
                            cover += 1
                if not cover:
                    continue
                a = alpha * cover / (n * n)
                pr, pg, pb, pa = self.px[y][x]
                pa /= 255
                out_a = a + pa * (1 - a)
                mix = lambda c, p: round((c * a + p * pa * (1 - a)) / out_a)
                self.px[y][x] = (mix(r, pr), mix(g, pg), mix(b, pb), round(out_a * 255))

    def rect(self, x0, y0, x1, y1, colour, radius=0.0, alpha=1.0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 + 1e-9
        self.fill(inside, colour, alpha)

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour, alpha)

    def polygon(self, points, colour, alpha=1.0):
        def inside(x, y):
            c = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self.fill(inside, colour, alpha)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in self.px)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        path.write_bytes(png)


# --- the figure: one hero drawn ten ways, as SVG pictures ---
#
# Figure<k> (flying, the animator's resting pose), Figure<k>Shoot,
# Figure<k>Swing and Figure<k>Dead0..7 (the tumble, a turn in eight frames),
# 2.4 x 2.4 units centred on the character's position (x forward, y up). The
# hand that holds the web is at HAND when shooting and swinging: where the
# tutorial's web starts at size 1, and, times the template's scale, the
# run's character's Adds. The home screen's portraits are the standing pose.

PX = 83  # pixels a world unit on a 1080-pixel-high screen
HALF = 1.2
# What each look wears besides its colours.
ACCESSORIES = [{"cape"}, {"band"}, {"mask"}, {"cape"}, {"mask", "cape"}, {"mask", "tails"}, {"band"}, {"cape"},
               {"band", "tails"}, {"mask", "cape"}]
HAIR = "#3A2E2A"
HAND = (0.655, 0.518)
# (front arm, back arm, front leg, back leg, cape end) as joint points.
POSES = {
    "Stand": ([(0.18, 0.36), (0.27, 0.12), (0.3, -0.06)], [(-0.14, 0.36), (-0.24, 0.12), (-0.27, -0.06)],
              [(0.09, -0.08), (0.11, -0.3), (0.13, -0.52)], [(-0.09, -0.08), (-0.11, -0.3), (-0.13, -0.52)],
              [(-0.36, -0.38), (-0.1, -0.44)]),
    "": ([(0.18, 0.36), (0.45, 0.5), (0.72, 0.62)], [(-0.14, 0.34), (-0.4, 0.24), (-0.62, 0.18)],
         [(0.08, -0.08), (-0.08, -0.34), (-0.32, -0.48)], [(-0.08, -0.08), (-0.3, -0.26), (-0.56, -0.32)],
         [(-0.9, -0.05), (-0.75, -0.32)]),
    # Shooting and swinging: the upper arm forward, the forearm up to the web.
    "Shoot": ([(0.18, 0.38), (0.42, 0.36), HAND], [(-0.14, 0.36), (-0.34, 0.18), (-0.38, -0.02)],
              [(0.08, -0.08), (0.28, -0.26), (0.33, -0.5)], [(-0.08, -0.08), (-0.24, -0.3), (-0.4, -0.48)],
              [(-0.62, -0.3), (-0.4, -0.46)]),
    "Swing": ([(0.18, 0.38), (0.42, 0.36), HAND], [(-0.1, 0.36), (0.2, 0.4), (0.5, 0.47)],
              [(0.06, -0.08), (0.24, -0.3), (0.04, -0.5)], [(-0.06, -0.08), (0.1, -0.34), (-0.12, -0.52)],
              [(-0.8, -0.12), (-0.58, -0.4)]),
    # The home screen's dance: one arm up with a hand on the hip, then both
    # arms up, a knee out each time.
    "Dance1": ([(0.18, 0.38), (0.36, 0.6), (0.42, 0.86)], [(-0.14, 0.36), (-0.34, 0.2), (-0.2, 0.02)],
               [(0.09, -0.08), (0.24, -0.28), (0.2, -0.52)], [(-0.09, -0.08), (-0.11, -0.3), (-0.13, -0.52)],
               [(-0.42, -0.34), (-0.14, -0.44)]),
    "Dance2": ([(0.18, 0.38), (0.38, 0.56), (0.5, 0.8)], [(-0.14, 0.38), (-0.32, 0.58), (-0.4, 0.82)],
               [(0.09, -0.08), (0.11, -0.3), (0.13, -0.52)], [(-0.09, -0.08), (-0.26, -0.26), (-0.22, -0.52)],
               [(-0.3, -0.4), (-0.06, -0.46)]),
    "Dead": ([(0.18, 0.36), (0.4, 0.56), (0.56, 0.8)], [(-0.14, 0.36), (-0.4, 0.5), (-0.56, 0.72)],
             [(0.08, -0.08), (0.3, -0.3), (0.5, -0.42)], [(-0.08, -0.08), (-0.3, -0.3), (-0.5, -0.45)],
             [(-0.55, -0.2), (-0.3, -0.42)]),
}


def X(x):
    return f"{(x + HALF) * PX:.1f}"


def Y(y):
    return f"{(HALF - y) * PX:.1f}"


def limb(points, colour, width, end=None):
    pts = " ".join(f"{X(x)},{Y(y)}" for x, y in points)
    s = (f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="{width * PX:.1f}" '
         f'stroke-linecap="round" stroke-linejoin="round"/>')
    if end:
        x, y = points[-1]
        s += f'<circle cx="{X(x)}" cy="{Y(y)}" r="{width * 0.62 * PX:.1f}" fill="{end}"/>'
    return s


def shade(hex_colour, k):
    r, g, b = rgb(hex_colour)
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(c * k))) for c in (r, g, b))


def figure_body(slot, pose):
    name, body, arm, band, *_ = LOOKS[slot]
    wear = ACCESSORIES[slot]
    accent = band or arm
    front, back, front_leg, back_leg, cape_end = POSES[pose]
    out = ""
    if "cape" in wear:
        (ex, ey), (fx, fy) = cape_end
        out += (f'<path d="M{X(-0.2)},{Y(0.44)} L{X(0.12)},{Y(0.44)} Q{X(-0.05)},{Y(0.0)} {X(fx)},{Y(fy)} '
                f'L{X(ex)},{Y(ey)} Q{X(-0.45)},{Y(0.2)} {X(-0.2)},{Y(0.44)} Z" fill="{shade(accent, 0.85)}"/>')
    out += limb(back, shade(body, 0.72), 0.14, shade(arm, 0.8))
    out += limb(back_leg, shade(body, 0.72), 0.17)
    out += limb(back_leg[-1:] + [(back_leg[-1][0] + 0.06, back_leg[-1][1] - 0.01)], shade(arm, 0.8), 0.17)
    out += limb(front_leg, body, 0.17)
    out += limb(front_leg[-1:] + [(front_leg[-1][0] + 0.06, front_leg[-1][1] - 0.01)], arm, 0.17)
    # The torso, lit from the front, a belt and an emblem.
    out += (f'<rect x="{X(-0.24)}" y="{Y(0.46)}" width="{0.5 * PX:.1f}" height="{0.6 * PX:.1f}" '
            f'rx="{0.12 * PX:.1f}" fill="{body}"/>')
    out += (f'<rect x="{X(-0.24)}" y="{Y(0.46)}" width="{0.14 * PX:.1f}" height="{0.6 * PX:.1f}" '
            f'rx="{0.07 * PX:.1f}" fill="{shade(body, 0.82)}"/>')
    out += f'<rect x="{X(-0.24)}" y="{Y(-0.02)}" width="{0.5 * PX:.1f}" height="{0.08 * PX:.1f}" fill="{arm}"/>'
    out += f'<circle cx="{X(0.05)}" cy="{Y(0.22)}" r="{0.085 * PX:.1f}" fill="{accent if band else "#FFFFFF"}"/>'
    # The head: hair at the back, the face forward.
    hx, hy, r = 0.07, 0.64, 0.22
    out += f'<circle cx="{X(hx)}" cy="{Y(hy)}" r="{r * PX:.1f}" fill="{SKIN}"/>'
    out += (f'<path d="M{X(hx - r)},{Y(hy)} A{r * PX:.1f},{r * PX:.1f} 0 0 1 {X(hx + r * 0.8)},{Y(hy + r * 0.55)} '
            f'L{X(hx - 0.02)},{Y(hy + 0.04)} Z" fill="{HAIR}"/>')
    if "band" in wear:
        out += (f'<rect x="{X(hx - r)}" y="{Y(hy + 0.13)}" width="{2 * r * PX:.1f}" height="{0.07 * PX:.1f}" '
                f'fill="{accent}"/>')
    if "mask" in wear:
        out += (f'<rect x="{X(hx - r * 0.4)}" y="{Y(hy + 0.06)}" width="{r * 1.45 * PX:.1f}" height="{0.1 * PX:.1f}" '
                f'rx="{0.05 * PX:.1f}" fill="{accent}"/>')
    if "tails" in wear:
        out += limb([(hx - r * 0.8, hy + 0.1), (hx - r - 0.14, hy + 0.02), (hx - r - 0.24, hy + 0.07)], accent, 0.05)
    ex, ey = hx + 0.11, hy + 0.01
    if pose == "Dead":
        out += limb([(ex - 0.035, ey - 0.035), (ex + 0.035, ey + 0.035)], "#2B2B33", 0.025)
        out += limb([(ex - 0.035, ey + 0.035), (ex + 0.035, ey - 0.035)], "#2B2B33", 0.025)
    else:
        out += f'<ellipse cx="{X(ex)}" cy="{Y(ey)}" rx="{0.045 * PX:.1f}" ry="{0.055 * PX:.1f}" fill="#FFFFFF"/>'
        out += f'<circle cx="{X(ex + 0.015)}" cy="{Y(ey)}" r="{0.026 * PX:.1f}" fill="#2B2B33"/>'
    out += limb(front, body, 0.14, arm)
    return out


def figure_svg(content, turn=0.0, box=(-HALF, -HALF, 2 * HALF, 2 * HALF)):
    x0, y0, w, h = box
    vx, vy = (x0 + HALF) * PX, (HALF - (y0 + h)) * PX
    if turn:
        content = f'<g transform="rotate({turn:g} {X(0)} {Y(0.15)})">{content}</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(w * PX)}" height="{round(h * PX)}" '
            f'viewBox="{vx:.1f} {vy:.1f} {w * PX:.1f} {h * PX:.1f}">{content}</svg>\n')


def figures(slot):
    for pose in ("", "Shoot", "Swing"):
        (PICTURES / f"Figure{slot}{pose}.svg").write_text(figure_svg(figure_body(slot, pose)))
    dead = figure_body(slot, "Dead")
    for k in range(8):
        (PICTURES / f"Figure{slot}Dead{k}.svg").write_text(figure_svg(dead, turn=45 * k))


def portrait_svg(slot):
    """The character standing, for the home screen: 160 x 200 at 1080; and
    its two dance poses (Character<k>Dance1, Dance2), the frames of the home
    figure's dance (assets/anim/HomeFigure.json)."""
    box = (-0.78, -0.66, 1.6, 2.0)
    for pose, suffix in (("Stand", ""), ("Dance1", "Dance1"), ("Dance2", "Dance2")):
        text = figure_svg(figure_body(slot, pose), box=box)
        # The portrait's own size on a 1080-pixel-high screen.
        text = text.replace(f'width="{round(1.6 * PX)}" height="{round(2.0 * PX)}"', 'width="160" height="200"', 1)
        (PICTURES / f"Character{slot}{suffix}.svg").write_text(text)


def first_template():
    """Character0's pictures: the figure on the character's own sprite, lit
    by the city theme's tint rather than painted by it, its
    head, arm and hand children kept (the run records every object) without
    pictures of their own."""
    path = TEMPLATES / "Character0.json"
    t = json.loads(path.read_text())
    o = t["object"]
    sprite = next(c for c in o["components"] if c["type"] == "SpriteRenderer")
    # The city theme's tint (dusk, night) is the light of that hour on the
    # figure: taken in half, so every look keeps its own colours.
    sprite.update({"picture": "Figure0", "size": [2 * HALF, 2 * HALF], "color": "#FFFFFF", "tintShare": 0.5})
    # The web leaves the drawn hand: the figure is drawn at the template's
    # scale, and Adds is in world units.
    player = next(c for c in o["components"] if c["type"] == "ThePlayer")
    scale = o.get("scale", [1, 1])
    player["Adds"] = [round(HAND[0] * scale[0], 4), round(HAND[1] * scale[1], 4), 0]
    for child in o["children"]:
        if child["name"] in ("Head", "Arm", "Hand"):
            child["components"] = []
    path.write_text(json.dumps(t, indent=1) + "\n")


def icons():
    coin = Canvas(96, 96)
    coin.circle(48, 48, 44, "#C99A12")
    coin.circle(48, 48, 36, "#F2C230")
    coin.rect(42, 26, 54, 70, "#C99A12", radius=4)
    coin.save(PICTURES / "Coin.png")

    gem = Canvas(96, 96)
    gem.polygon([(20, 36), (36, 14), (60, 14), (76, 36), (48, 84)], "#2EC4B6")
    gem.polygon([(20, 36), (76, 36), (48, 84)], "#1D8F84")
    gem.polygon([(36, 14), (48, 36), (60, 14)], "#8FE8DF")
    gem.save(PICTURES / "Gem.png")

    for on in (True, False):
        s = Canvas(96, 96)
        s.rect(14, 36, 34, 60, "#FFFFFF", radius=3)
        s.polygon([(30, 36), (54, 16), (54, 80), (30, 60)], "#FFFFFF")
        if on:
            for r0, r1 in ((16, 22), (28, 34)):
                s.fill(lambda x, y, r0=r0, r1=r1: x > 58 and r0 * r0 <= (x - 52) ** 2 + (y - 48) ** 2 <= r1 * r1,
                       "#FFFFFF")
        else:
            s.polygon([(62, 30), (68, 30), (90, 66), (84, 66)], "#E8505B")
            s.polygon([(84, 30), (90, 30), (68, 66), (62, 66)], "#E8505B")
        s.save(PICTURES / ("SoundOn.png" if on else "SoundOff.png"))


def main():
    for slot in range(1, 10):
        (TEMPLATES / f"Character{slot}.json").write_text(json.dumps(template(slot), indent=1) + "\n")
    PICTURES.mkdir(parents=True, exist_ok=True)
    for slot in range(10):
        figures(slot)
        portrait_svg(slot)
    first_template()
    icons()


if __name__ == "__main__":
    main()
