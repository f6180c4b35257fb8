#!/usr/bin/env python3
"""Writes the run's world pictures as SVG files in assets/pictures, and the
picture children of the tower templates (tools/make_gameplay_scene.py
writes the small buildings' templates with these pictures).

The game rasterises an SVG at its own width and height (pixels of a
1080-pixel-high screen, where a world unit is PX pixels: the camera shows 13
units) times the screen's height over 1080, so the pictures are sharp on
every screen. Everything here is flat shapes and soft gradients from one
small palette per city theme (PALETTES); assets/pictures/README.md lists
them.

  Sky                  the sky, a light gradient the scene tints per theme
  Haze1..3             each theme's light over it (horizon haze, dusk glow, night)
  Skyline1..3          the far skyline, 40 x 9 units, day, dusk, night
  Near1..3             the near buildings, 40 x 6 units
  Clouds1..3           clouds (day, dusk) or stars (night), 40 x 7 units
  TowerColumn0..3      a tower's column with its windows: scenery, darker and
                       set back (Dusk and Night: windows lit)
  TowerLedge0..3       its ledge, the solid top the web catches
  TowerRoof0..3        what stands on the roof
  SmallBuilding0..1    the two low buildings
  NightBuilding0..1    the opening scene's two buildings
  WebStick, HitFlash   the web's mark where it sticks, a strike's flash
  House                a far house of the swing scene, tinted there

Each layer of the skyline tiles: a building that crosses one edge is drawn
again across the other, so two images side by side never show a seam.
Run from the repository root: python3 tools/make_world_pictures.py
"""
import json
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PICTURES = ROOT / "assets" / "pictures"
TEMPLATES = ROOT / "assets" / "templates"

PX = 83  # pixels a world unit on a 1080-pixel-high screen
# The run scene's camera is larger (size 7.07 in tools/make_gameplay_scene.py):
# there a unit is this many pixels. Its own layers are rasterised at that
# size, so they are drawn as made: scaling a screen-wide layer down on its
# first frame costs that frame tens of milliseconds, and blurs it.
RUN_PX = 1080 / (2 * 7.07)
LAYER_LONG = 40  # world units of one background image

# One palette per theme: far skyline (top, bottom: haze at the foot), near
# buildings (face, shade), window (dark, lit), lit share of the windows,
# clouds or stars.
PALETTES = {
    1: {"far": ("#9DB7D5", "#C4D7EA"), "near": ("#7D97BA", "#6A84A8"), "near_foot": "#6F89AE", "window": ("#A9C0DC", "#E8F1FA"),
        "lit": 0.15, "sky": "#FFFFFF", "cloud_shade": "#E4ECF6", "stars": False},
    2: {"far": ("#A77488", "#D59E96"), "near": ("#7A4F6E", "#68405E"), "near_foot": "#5E3A57", "window": ("#8E6380", "#FFD08A"),
        "lit": 0.4, "sky": "#FFD9C2", "cloud_shade": "#F2B8A4", "stars": False},
    3: {"far": ("#22345C", "#2F4678"), "near": ("#18223F", "#111A33"), "near_foot": "#0E1529", "window": ("#24315A", "#FFE08C"),
        "lit": 0.55, "sky": "#FFFFFF", "stars": True},
}

# The towers: the tower's (ledge) colours, the same in every theme, set
# between the near buildings and the character so the play reads first.
TOWER = {"column": ("#3B4862", "#2C374D"), "window": "#4A5876", "lit": "#F2CF7E", "ledge": ("#6F83A6", "#4D5D7C"),
         "edge": "#F6C35F", "shadow": "#1D2536", "roof": "#2A3347"}
TOWER_WIDTHS = [2.0, 2.5, 3.0, 3.5]  # the ledges; the column is 0.8 of it
COLUMN_HEIGHT = 12.6
LEDGE_HEIGHT = 1.4
SMALL_BUILDINGS = [(2.4, 4.5), (3.2, 3.8)]
# Where the templates' children stand (above the tower's position); the run
# records every object's pose, so they keep their places.
LEDGE_Y, ROOF_Y = 7.0, 7.6


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def svg(name, w_units, h_units, body, defs="", px=PX, exact=False):
    """The body is drawn in PX pixels a unit; the picture's own size is `px`
    a unit, in whole pixels or, `exact`, to a hundredth (what the run's
    camera draws of a building, so that it is copied texel for texel)."""
    vw, vh = round(w_units * PX), round(h_units * PX)
    w, h = (f"{w_units * px:.2f}", f"{h_units * px:.2f}") if exact else (round(w_units * px), round(h_units * px))
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {vw} {vh}">'
            f"<defs>{defs}</defs>{body}</svg>\n")
    (PICTURES / f"{name}.svg").write_text(text)


def gradient(gid, top, bottom, across=False):
    """A gradient over the shape it fills, top to bottom (or left to right).
    The library that rasterises our pictures (nanosvg, in SDL_image) reads
    unitless bounding-box coordinates (x2="1") as pixels and draws the last
    colour flat: only percentages span the shape. It also needs the gradient
    defined before the shape that uses it (our <defs> come first)."""
    end = 'x2="100%" y2="0%"' if across else 'x2="0%" y2="100%"'
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" {end}>'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def glow(gid, colour, opacity):
    """A soft round light, full at the centre and gone at the edge (the
    library ignores a radial gradient's focus, fx and fy: it stays centred)."""
    return (f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" fill="{fill}"{extra}/>'


def wrapped(x, w, total, draw):
    """Draws a shape at x and, where it crosses an edge, once more across
    the other: the layer tiles."""
    out = draw(x)
    if x < 0:
        out += draw(x + total)
    if x + w > total:
        out += draw(x - total)
    return out


def sky():
    # Light at the horizon, a little deeper overhead; the scene's tint gives
    # the theme its colour.
    svg("Sky", 0.2, 14, rect(0, 0, 17, 14 * PX, "url(#g)"),
        gradient("g", "#B4C3DC", "#FFFFFF"))


# Over the tinted sky, each theme's light: a pale haze at the horizon by
# day; at dusk a rose sky overhead warming to orange at the horizon; at night
# a deeper sky overhead and the city's glow low down. Stops: (offset, colour,
# opacity), top to bottom.
HAZES = {
    1: [(0, "#6F93C8", 0.18), (0.55, "#FFFFFF", 0), (1, "#FFFFFF", 0.45)],
    2: [(0, "#7E4E86", 0.55), (0.45, "#C77A8A", 0.2), (0.75, "#FFB36B", 0.2), (1, "#FFC27A", 0.6)],
    3: [(0, "#0B1430", 0.55), (0.55, "#0B1430", 0), (1, "#7E9CD0", 0.3)],
}


def haze(theme):
    stops = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in HAZES[theme])
    svg(f"Haze{theme}", 0.2, 14, rect(0, 0, 17, 14 * PX, "url(#g)"),
        f'<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">{stops}</linearGradient>')


def far_skyline(theme, seed=11):
    p = PALETTES[theme]
    rng = random.Random(seed)
    W, H = LAYER_LONG * PX, 9 * PX
    body = ""
    x = rng.uniform(0, 0.5) * PX
    while x < W - 0.6 * PX:
        w = rng.uniform(1.3, 3.0) * PX
        w = min(w, W - x - 0.2 * PX) if x + w > W - 0.2 * PX else w
        top = H - rng.uniform(3.5, 8.4) * PX
        kind = rng.random()

        def draw(xx, w=w, top=top, kind=kind):
            s = rect(xx, top, w, H - top, "url(#far)")
            if kind < 0.25:  # a spire
                s += f'<polygon points="{f(xx + w * 0.35)},{f(top)} {f(xx + w / 2)},{f(top - 0.9 * PX)} {f(xx + w * 0.65)},{f(top)}" fill="url(#far)"/>'
            elif kind < 0.5:  # a stepped top
                s += rect(xx + w * 0.2, top - 0.5 * PX, w * 0.6, 0.5 * PX, "url(#far)")
            if theme == 3:
                wr = random.Random(int(xx) * 7 + int(top))
                for wy in range(int(top + 0.4 * PX), int(H - 0.3 * PX), int(0.45 * PX)):
                    for wx in range(int(xx + 0.2 * PX), int(xx + w - 0.3 * PX), int(0.35 * PX)):
                        if wr.random() < 0.12:
                            s += rect(wx, wy, 0.12 * PX, 0.16 * PX, p["window"][1], ' opacity="0.55"')
            return s

        body += draw(x)
        x += w + rng.uniform(0.05, 0.45) * PX
    svg(f"Skyline{theme}", LAYER_LONG, 9, body, gradient("far", *p["far"]), px=RUN_PX)


def near_buildings(theme, seed=23):
    p = PALETTES[theme]
    rng = random.Random(seed)
    W, H = LAYER_LONG * PX, 6 * PX
    body = ""
    x = rng.uniform(-1, 0) * PX  # may start across the left edge: drawn again at the right
    while x < W - 0.5 * PX:
        w = rng.uniform(2.0, 4.2) * PX
        top = H - rng.uniform(2.0, 5.6) * PX
        lit_seed = rng.randrange(1 << 30)

        def draw(xx, w=w, top=top, lit_seed=lit_seed):
            wr = random.Random(lit_seed)
            s = rect(xx, top, w, H - top, "url(#face)")  # lit from above, darker towards the street
            s += rect(xx + w * 0.72, top, w * 0.28, H - top, p["near"][1])  # the shaded side
            s += rect(xx - 0.06 * PX, top - 0.1 * PX, w + 0.12 * PX, 0.16 * PX, p["near"][1])  # a cornice
            for wy in range(int(top + 0.35 * PX), int(H - 0.4 * PX), int(0.5 * PX)):
                for wx in range(int(xx + 0.25 * PX), int(xx + w - 0.4 * PX), int(0.45 * PX)):
                    lit = wr.random() < p["lit"]
                    s += rect(wx, wy, 0.22 * PX, 0.28 * PX, p["window"][1 if lit else 0])
            return s

        body += wrapped(x, w, W, draw)
        x += w + rng.uniform(0.3, 1.2) * PX
    svg(f"Near{theme}", LAYER_LONG, 6, body, gradient("face", p["near"][0], p["near_foot"]), px=RUN_PX)


def clouds(theme, seed=5):
    p = PALETTES[theme]
    rng = random.Random(seed + theme)
    W, H = LAYER_LONG * PX, 7 * PX
    body = ""
    cloud_defs = ""
    if p["stars"]:
        for _ in range(160):
            r = rng.uniform(0.6, 2.2)
            x, y = rng.uniform(r, W - r), rng.uniform(r, H - r)
            body += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="#FFFFFF" opacity="{rng.uniform(0.35, 0.9):.2f}"/>'
        # and the moon, once a picture, in a soft halo; low enough to stay
        # clear of the counters along the top of the screen.
        mx, my = W * 0.62, 2.5 * PX
        body += f'<circle cx="{f(mx)}" cy="{f(my)}" r="{f(1.6 * PX)}" fill="url(#halo)"/>'
        body += f'<circle cx="{f(mx)}" cy="{f(my)}" r="{f(0.7 * PX)}" fill="url(#moon)"/>'
        body += f'<circle cx="{f(mx - 0.22 * PX)}" cy="{f(my - 0.15 * PX)}" r="{f(0.13 * PX)}" fill="#E2DDC0"/>'
        body += f'<circle cx="{f(mx + 0.2 * PX)}" cy="{f(my + 0.2 * PX)}" r="{f(0.09 * PX)}" fill="#E2DDC0"/>'
    else:
        x = rng.uniform(0, 4) * PX
        k = 0
        while True:
            w = rng.uniform(2.5, 5.0) * PX
            y = rng.uniform(0.6, 4.5) * PX
            h = w * 0.22
            if x + w > W - 0.2 * PX:
                break  # a cloud never crosses the edge: the images meet without a seam
            rng.uniform(0.55, 0.85)  # (once each cloud's opacity: the draws keep their places)
            # One gradient over the whole cloud (its parts would each get
            # their own over a bounding box), and opaque: overlapping parts
            # of a see-through group would show darker.
            top = y - h * 0.75
            cloud_defs += (f'<linearGradient id="c{k}" gradientUnits="userSpaceOnUse" x1="0" y1="{f(top)}" x2="0" '
                           f'y2="{f(y + h)}"><stop offset="0" stop-color="{p["sky"]}"/>'
                           f'<stop offset="1" stop-color="{p["cloud_shade"]}"/></linearGradient>')
            s = f'<g fill="url(#c{k})">'
            s += f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(h / 2)}"/>'
            s += f'<circle cx="{f(x + w * 0.35)}" cy="{f(y)}" r="{f(h * 0.75)}"/>'
            s += f'<circle cx="{f(x + w * 0.6)}" cy="{f(y + h * 0.1)}" r="{f(h * 0.55)}"/></g>'
            body += s
            k += 1
            x += w + rng.uniform(2, 6) * PX
    # Clouds lit from above, a little shaded beneath; the moon's halo.
    defs = glow("halo", "#F4F1DC", 0.35) + gradient("moon", "#FBF8E6", "#E9E4C6") if p["stars"] else cloud_defs
    svg(f"Clouds{theme}", LAYER_LONG, 7, body, defs, px=RUN_PX)


# The buildings' windows in each theme: (unlit, lit, share lit). By day
# none is lit and the glass shows the sky; at dusk a few are, at night most,
# each with a soft glow. The windows lit at dusk stay lit at night.
WINDOW_THEMES = {
    1: {"glass": ("#7A90B4", "#52648A"), "lit": "#F2CF7E", "share": 0.0, "glow": False},
    2: {"glass": ("#55607C", "#434D68"), "lit": "#FFC46E", "share": 0.3, "glow": False},
    3: {"glass": ("#263049", "#1E2740"), "lit": "#FFD873", "share": 0.6, "glow": True},
}
THEME_SUFFIX = {1: "", 2: "Dusk", 3: "Night"}


def windows(x0, y0, w, h, seed, cols, step_y, theme):
    t = WINDOW_THEMES[theme]
    rng = random.Random(seed)
    s = ""
    cw = w / cols
    ww, wh = cw * 0.56, step_y * 0.55
    y = y0
    while y + step_y * 0.6 < y0 + h:
        for c in range(cols):
            lit = rng.random() < t["share"]
            x = x0 + c * cw + cw * 0.22
            if lit and t["glow"]:
                s += rect(x - ww * 0.35, y - wh * 0.3, ww * 1.7, wh * 1.6, "url(#glow)")
            s += rect(x, y, ww, wh, t["lit"] if lit else "url(#glass)")
        y += step_y
    return s


def window_defs(theme):
    t = WINDOW_THEMES[theme]
    return gradient("glass", *t["glass"]) + (glow("glow", t["lit"], 0.45) if t["glow"] else "")


def tower(shape):
    ledge = TOWER_WIDTHS[shape]
    col = ledge * 0.8
    W, H = col * PX, COLUMN_HEIGHT * PX
    # One picture a city theme: the column with its windows, from its foot
    # to under the ledge. Drawing the windows as a picture of their own over
    # the column filled the column's pixels twice every frame. The column
    # overhangs the picture's edges, so that every texel of it is opaque.
    column = rect(0, 0, W + 4, H + 4.2, "url(#c)")
    column += rect(W * 0.78, 0, W * 0.22 + 4, H + 4.2, TOWER["column"][1], ' opacity="0.6"')  # the side in shade
    top, bottom = COLUMN_HEIGHT / 2 - 0.1, -COLUMN_HEIGHT / 2
    for theme in (1, 2, 3):
        body = column + windows(W * 0.08, 0.5 * PX, W * 0.84, (top - bottom - 0.5) * PX, 40 + shape, 2 + shape,
                                0.62 * PX, theme)
        svg(f"TowerColumn{shape}{THEME_SUFFIX[theme]}", col, COLUMN_HEIGHT, body,
            gradient("c", *TOWER["column"]) + window_defs(theme), px=RUN_PX, exact=True)

    W, H = ledge * PX, LEDGE_HEIGHT * PX
    body = rect(0, 0, W, H, "url(#l)", f' rx="{f(0.06 * PX)}"')
    body += rect(0, 0, W, 0.16 * PX, TOWER["edge"], f' rx="{f(0.05 * PX)}"')  # the lit edge the web catches
    body += rect(0, H - 0.12 * PX, W, 0.12 * PX, TOWER["shadow"], ' opacity="0.7"')
    for k in range(1, int(ledge / 0.5)):
        body += rect(k * 0.5 * PX - 0.04 * PX, 0.35 * PX, 0.08 * PX, H - 0.6 * PX, TOWER["shadow"], ' opacity="0.35"')
    svg(f"TowerLedge{shape}", ledge, LEDGE_HEIGHT, body, gradient("l", *TOWER["ledge"]), px=RUN_PX, exact=True)

    # On the roof, up to 0.6 over it: a railing, and an antenna or a water
    # tank. Centred on the "Roof" child (ROOF_Y), the picture's lower part,
    # down into the ledge, is empty.
    roof_top = LEDGE_Y + LEDGE_HEIGHT / 2
    h_units = 2 * (roof_top + 0.6 - ROOF_Y)
    W, H = (ledge + 0.2) * PX, h_units * PX
    base = (ROOF_Y + h_units / 2 - roof_top) * PX  # the roof line, from the picture's top
    body = rect(0.1 * PX, base - 0.06 * PX, W - 0.2 * PX, 0.05 * PX, TOWER["roof"])
    for k in range(int(ledge / 0.3) + 1):
        body += rect(0.12 * PX + k * 0.3 * PX, base - 0.26 * PX, 0.04 * PX, 0.22 * PX, TOWER["roof"])
    if shape % 2:
        body += rect(W * 0.6, base - 0.4 * PX, 0.35 * PX, 0.35 * PX, TOWER["roof"], f' rx="{f(0.05 * PX)}"')
    else:
        body += rect(W * 0.3, base - 0.6 * PX, 0.05 * PX, 0.6 * PX, TOWER["roof"])
        body += f'<circle cx="{f(W * 0.3 + 0.025 * PX)}" cy="{f(base - 0.6 * PX)}" r="{f(0.05 * PX)}" fill="#E8505B"/>'
    svg(f"TowerRoof{shape}", ledge + 0.2, h_units, body, px=RUN_PX, exact=True)


def small_building(index):
    w, h = SMALL_BUILDINGS[index]
    W, H = w * PX, h * PX
    for theme in (1, 2, 3):
        body = rect(0, 0, W, H, "url(#s)")
        body += rect(W * 0.75, 0, W * 0.25, H, TOWER["column"][1], ' opacity="0.6"')
        body += rect(0, 0, W, 0.14 * PX, TOWER["edge"])
        body += windows(W * 0.08, 0.45 * PX, W * 0.84, H - 0.6 * PX, 70 + index, 3 + index, 0.6 * PX, theme)
        svg(f"SmallBuilding{index}{THEME_SUFFIX[theme]}", w, h, body,
            gradient("s", "#4E5B78", "#3A4560") + window_defs(theme), px=RUN_PX, exact=True)


# The opening scene's two buildings at night, at the sizes it shows them.
NIGHT_BUILDINGS = [(2.2, 5.0), (2.0, 6.8)]


def night_building(index):
    w, h = NIGHT_BUILDINGS[index]
    W, H = w * PX, h * PX
    body = rect(0, 0, W, H, "url(#s)")
    body += rect(W * 0.75, 0, W * 0.25, H, TOWER["column"][1], ' opacity="0.6"')
    body += rect(0, 0, W, 0.14 * PX, TOWER["edge"])
    body += windows(W * 0.08, 0.45 * PX, W * 0.84, H - 0.6 * PX, 90 + index, 3, 0.6 * PX, 3)
    svg(f"NightBuilding{index}", w, h, body, gradient("s", "#4A4F86", "#30345F") + window_defs(3))


def marks():
    """The web's mark where it sticks (white, tinted by nothing) and the
    flash of a strike."""
    import math
    n, r0, r1 = 8, 0.09, 0.22
    pts = []
    for k in range(2 * n):
        a = math.pi * k / n
        r = r1 if k % 2 == 0 else r0
        pts.append(f"{f((0.25 + r * math.cos(a)) * PX)},{f((0.25 + r * math.sin(a)) * PX)}")
    body = f'<polygon points="{" ".join(pts)}" fill="#FFFFFF"/>'
    body += f'<circle cx="{f(0.25 * PX)}" cy="{f(0.25 * PX)}" r="{f(0.07 * PX)}" fill="#DDE8F4"/>'
    svg("WebStick", 0.5, 0.5, body)
    n, r0, r1 = 10, 0.16, 0.6
    pts = []
    for k in range(2 * n):
        a = math.pi * k / n + 0.2
        r = r1 * (0.75 + 0.25 * (k % 4 == 0)) if k % 2 == 0 else r0
        pts.append(f"{f((0.6 + r * math.cos(a)) * PX)},{f((0.6 + r * math.sin(a)) * PX)}")
    body = f'<polygon points="{" ".join(pts)}" fill="#FFE27A"/>'
    body += f'<circle cx="{f(0.6 * PX)}" cy="{f(0.6 * PX)}" r="{f(0.18 * PX)}" fill="#FFF8DC"/>'
    svg("HitFlash", 1.2, 1.2, body)
    # A plain far house for the swing scene's hand-laid skyline, white so its
    # tint colours it; stretched to any size, so nothing in it has a shape.
    svg("House", 1, 4, rect(0, 0, PX, 4 * PX, "url(#h)") + rect(0, 0, PX, 0.1 * PX, "#E4ECF4"),
        gradient("h", "#FFFFFF", "#E6EDF5"))


def hit_effect():
    """The strike's flash: its picture, and a light shake of the view."""
    path = TEMPLATES / "HitEffect.json"
    t = json.loads(path.read_text())
    o = t["object"]
    o["components"] = [c for c in o["components"] if c["type"] != "CameraShake"]
    sprite = next(c for c in o["components"] if c["type"] == "SpriteRenderer")
    sprite.update({"picture": "HitFlash", "size": [1.2, 1.2], "color": "#FFFFFF"})
    # The character and the run's view are built three times the pictures'
    # size (the template's scale); particles and the shake move in world
    # units, so they take the same factor to look as they were drawn.
    size = o.get("scale", [1, 1])[0]
    o["components"].append({"type": "CameraShake", "amplitude": round(0.14 * size, 3), "seconds": 0.3})
    sparks = next(c for c in o["components"] if c["type"] == "ParticleEffect")
    sparks.update({"speed": round(3.5 * size, 3), "gravity": round(8 * size, 3),
                   "startSize": round(0.18 * size, 3), "endSize": round(0.04 * size, 3)})
    for child in o.get("children", []):
        if child["name"] == "Cross":
            child["components"] = []  # the flash is one picture now
    path.write_text(json.dumps(t, indent=1) + "\n")


def sprite(name, pos, picture, size, order, themed=False):
    s = {"type": "SpriteRenderer", "picture": picture, "size": [round(size[0], 3), round(size[1], 3)],
         "sortingOrder": order}
    components = [s]
    if themed:  # the run's city theme picks the picture (CityPicture)
        components.append({"type": "CityPicture", "City2": picture + THEME_SUFFIX[2], "City3": picture + THEME_SUFFIX[3]})
    return {"name": name, "position": [round(pos[0], 3), round(pos[1], 3)], "components": components}


def tower_templates():
    """The towers' picture children; their shapes and scripts stay."""
    for shape, ledge in enumerate(TOWER_WIDTHS):
        path = TEMPLATES / f"Tower{shape}.json"
        t = json.loads(path.read_text())
        # The column is set back behind everything the character meets; the
        # ledge, in front of it, is what the web catches.
        h_roof = 2 * (LEDGE_Y + LEDGE_HEIGHT / 2 + 0.6 - ROOF_Y)
        t["object"]["children"] = [
            sprite("Column", (0, 0), f"TowerColumn{shape}", (ledge * 0.8, COLUMN_HEIGHT), -6, themed=True),
            sprite("Ledge", (0, LEDGE_Y), f"TowerLedge{shape}", (ledge, LEDGE_HEIGHT), 0),
            sprite("Roof", (0, ROOF_Y), f"TowerRoof{shape}", (ledge + 0.2, h_roof), -1),
        ]
        path.write_text(json.dumps(t, indent=1) + "\n")


def main():
    PICTURES.mkdir(parents=True, exist_ok=True)
    sky()
    for theme in (1, 2, 3):
        haze(theme)
        far_skyline(theme)
        near_buildings(theme)
        clouds(theme)
    for shape in range(4):
        tower(shape)
    for index in range(2):
        small_building(index)
        night_building(index)
    marks()
    tower_templates()
    hit_effect()
    print("wrote the world pictures and the tower templates")


if __name__ == "__main__":
    main()
