#!/usr/bin/env python3
"""Writes the nine bought characters and the home screen's pictures.

The first character's template (assets/templates/Character0.json) holds the
handling; Character1..Character9 are that template with a look of their own
(body colours, a head band, a web colour and a trail), so retuning the first
character retunes them all. The palette below is the one place the looks are
chosen: the same colours paint the templates and the portraits the home screen
shows (assets/pictures/Character<k>.png), plus the coin, gem and sound icons.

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
    look = {"type": "CharacterLook", "Parts": [".", "Arm"], "Colors": [body, arm],
            "WebStart": web_start, "WebEnd": web_end}
    obj = {"template": "Character0", "components": [
        look,
        {"type": "Trail", "time": 0.35, "startWidth": 0.45, "endWidth": 0.0,
         "startColor": with_alpha(trail, 0.7), "endColor": with_alpha(trail, 0.0),
         "minVertexDistance": 0.08, "sortingOrder": 3},
    ]}
    if band:
        obj["children"] = [{"name": "Band", "position": [0.08, 0.68], "components": [
            {"type": "SpriteRenderer", "size": [0.56, 0.1], "color": band, "sortingOrder": 7}]}]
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


def portrait(slot):
    """The character as the run draws it, seen standing: 160 x 200 pixels."""
    name, body, arm, band, *_ = LOOKS[slot]
    c = Canvas(160, 200)
    # Pixels from the top; the run's character is a body box, a head above it
    # and an arm reaching forward with a hand.
    c.rect(38, 92, 118, 182, body, radius=10)
    c.rect(50, 40, 112, 92, SKIN, radius=14)
    if band:
        c.rect(48, 54, 114, 68, band, radius=3)
    c.circle(96, 74, 5, "#2B2B33")
    c.polygon([(104, 112), (150, 96), (154, 110), (108, 128)], arm)
    c.circle(150, 100, 9, SKIN)
    c.rect(50, 182, 72, 196, arm, radius=4)
    c.rect(86, 182, 108, 196, arm, radius=4)
    c.save(PICTURES / f"Character{slot}.png")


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
        portrait(slot)
    icons()


if __name__ == "__main__":
    main()
