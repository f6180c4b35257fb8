#!/usr/bin/env python3
"""Writes the run's background pictures: the distant skyline in the three
city themes (Skyline1 day, Skyline2 dusk, Skyline3 night) and the sky
(Sky, a light gradient the scene tints per theme, see ChangeSprite).

Each skyline is one background image of the run, 40 world units long and 9
high, at 40 pixels a unit; the same buildings in every theme, so a theme
change is a change of light. Run from the repository root:
python3 tools/make_city_pictures.py
"""
import random
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PICTURES = ROOT / "assets" / "pictures"

W, H = 1600, 360
PX = 40  # pixels a world unit

# building colours near and far, window colour, lit share of the windows
THEMES = {
    "Skyline1": ((143, 176, 207), (170, 198, 224), (205, 225, 240), 0.0),
    "Skyline2": ((150, 104, 122), (186, 130, 132), (255, 214, 150), 0.35),
    "Skyline3": ((32, 48, 84), (48, 68, 110), (255, 226, 140), 0.55),
}


def png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def buildings(seed):
    """Two rows of buildings as (left px, width px, height px, row)."""
    rng = random.Random(seed)
    out = []
    for row, (lo, hi) in ((1, (4.0, 8.5)), (0, (2.5, 6.5))):
        x = -rng.uniform(0, 40)
        while x < W:
            w = rng.uniform(1.4, 3.2) * PX
            out.append((int(x), int(w), int(rng.uniform(lo, hi) * PX), row))
            x += w + rng.uniform(0.05, 0.6) * PX
    return out


def skyline(name, near, far, window, lit, seed=11):
    rows = [bytearray(W * 4) for _ in range(H)]
    rng = random.Random(seed)
    for left, width, height, row in buildings(seed):
        colour = far if row == 1 else near
        top = H - height
        a, b = max(0, left), min(W, left + width)
        if a >= b:
            continue
        span = bytes(colour) + b"\xff"
        for y in range(max(0, top), H):
            rows[y][a * 4:b * 4] = span * (b - a)
        if row == 0:
            # windows: small squares in a grid; the lit share glows in the theme's light
            for wy in range(top + 12, H - 10, 22):
                for wx in range(left + 8, left + width - 14, 18):
                    if wx < 0 or wx + 8 > W:
                        continue
                    on = rng.random() < lit
                    c = window if on else tuple(min(255, int(v * 1.12) + 6) for v in colour)
                    s = bytes(c) + b"\xff"
                    for y in range(wy, min(H, wy + 10)):
                        rows[y][wx * 4:(wx + 8) * 4] = s * 8
    png(PICTURES / f"{name}.png", W, H, rows)


def sky():
    """White at the top to a pale grey at the horizon; the scene tints it."""
    width, height = 4, 256
    rows = []
    for y in range(height):
        v = int(255 - 40 * (y / (height - 1)) ** 1.5)
        rows.append(bytearray(bytes((v, v, min(255, v + 4), 255)) * width))
    png(PICTURES / "Sky.png", width, height, rows)


def main():
    PICTURES.mkdir(parents=True, exist_ok=True)
    for name, (near, far, window, lit) in THEMES.items():
        skyline(name, near, far, window, lit)
        print(f"wrote assets/pictures/{name}.png")
    sky()
    print("wrote assets/pictures/Sky.png")


if __name__ == "__main__":
    main()
