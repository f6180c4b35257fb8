#!/usr/bin/env python3
"""The interface's pictures, as SVG files in assets/pictures: rounded buttons,
round icon buttons, panels with a shadow (and a header band for a title),
counter capsules, the banner's strip, icons, the title logo and the window icon.

Sizes are reference pixels (a 1080-pixel-high screen); the game rasterises
each SVG at its own size times the screen's scale, so a picture written at
the size of the widget that shows it stays sharp and keeps its corners round.
The scene generators call button(), panel() and icon() for the pictures they
need; each writes its file once and returns the picture's name.
Run from the repository root to write the fixed set: python3 tools/ui_pictures.py

Palette: ink #FFFFFF, night panel #15213F to #0E1730 with a #2E3F6B rim,
gold #F2B45A, blue #3C7DD9, cyan #5BD6E8, red #D9534F, green #5CC46E,
glass (white at 25 %). All shapes are ours.
"""
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PICTURES = ROOT / "assets" / "pictures"

# style: (top, bottom, lip): the face's gradient and the darker lip under it.
STYLES = {
    "Gold": ("#FFD27D", "#E89B35", "#A8641C"),
    "Blue": ("#5E9BEE", "#2F68C4", "#1D4585"),
    "Cyan": ("#8FEAF5", "#3FBFD6", "#23808F"),
    "Red": ("#EE6F6A", "#C53F3B", "#85221F"),
    "Green": ("#86DE92", "#46AD59", "#2A7238"),
    "Slate": ("#7483A3", "#4F5C7A", "#323C55"),
    "Glass": ("#FFFFFF66", "#FFFFFF33", "#00000033"),
}

_written = set()


def _colour(c):
    """#RRGGBBAA as an SVG colour and opacity (nanosvg reads no 8-digit hex)."""
    if len(c) == 9:
        return c[:7], int(c[7:], 16) / 255
    return c, 1.0


def _paint(c):
    rgb, a = _colour(c)
    return f'fill="{rgb}"' + (f' fill-opacity="{a:.3f}"' if a < 1 else "")


def _stop(offset, c):
    rgb, a = _colour(c)
    return f'<stop offset="{offset}" stop-color="{rgb}" stop-opacity="{a:.3f}"/>'


def _write(name, width, height, body):
    if name in _written:
        return name
    _written.add(name)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')
    path = PICTURES / f"{name}.svg"
    if not path.exists() or path.read_text() != svg:
        path.write_text(svg)
    return name


def button(width, height, style="Gold"):
    """A rounded button: a face with a soft gradient and a gloss, on a darker lip."""
    top, bottom, lip = STYLES[style]
    w, h = int(width), int(height)
    lip_h = max(6, h // 14)
    r = min(h // 2 - 2, 34)
    face_h = h - lip_h
    body = (f'<defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, top)}{_stop(1, bottom)}'
            f'</linearGradient></defs>\n'
            f'<rect x="0" y="{lip_h}" width="{w}" height="{face_h}" rx="{r}" {_paint(lip)}/>\n'
            f'<rect x="0" y="0" width="{w}" height="{face_h}" rx="{r}" fill="url(#f)"/>\n'
            f'<rect x="{r * 0.5:.0f}" y="4" width="{w - r:.0f}" height="{face_h * 0.38:.0f}" rx="{r * 0.6:.0f}" '
            f'fill="#FFFFFF" fill-opacity="0.22"/>')
    return _write(f"UiButton{style}{w}x{h}", w, h, body)


def _shade(hex_colour, k):
    """The colour lightened (k > 0) toward white or darkened (k < 0) toward black."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if k >= 0:
        r, g, b = (round(c + (255 - c) * k) for c in (r, g, b))
    else:
        r, g, b = (round(c * (1 + k)) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def colour_style(hex_colour):
    """A button style made from one colour: its face lighter at the top, a darker lip."""
    name = "C" + hex_colour[1:7].upper()
    if name not in STYLES:
        base = hex_colour[:7]
        STYLES[name] = (_shade(base, 0.25), base, _shade(base, -0.35))
    return name


def round_button(size, style="Glass"):
    """A round button for an icon (the pause corner, close, sound)."""
    top, bottom, lip = STYLES[style]
    s = int(size)
    c = s / 2
    lip_h = max(4, s // 16)
    rr = c - lip_h / 2
    body = (f'<defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, top)}{_stop(1, bottom)}'
            f'</linearGradient></defs>\n'
            f'<circle cx="{c}" cy="{c + lip_h / 2}" r="{rr}" {_paint(lip)}/>\n'
            f'<circle cx="{c}" cy="{c - lip_h / 2}" r="{rr}" fill="url(#f)"/>\n'
            f'<ellipse cx="{c}" cy="{c * 0.62}" rx="{rr * 0.62:.1f}" ry="{rr * 0.3:.1f}" fill="#FFFFFF" '
            f'fill-opacity="0.2"/>')
    return _write(f"UiRound{style}{s}", s, s, body)


def panel(width, height, header=0):
    """A night-blue panel with a rim, lying on a soft shadow; with `header`, a
    band that tall across its top for the title."""
    w, h = int(width), int(height)
    pad = 18  # room for the shadow inside the picture
    r = 36
    iw, ih = w - 2 * pad, h - 2 * pad
    shadows = "\n".join(
        f'<rect x="{pad - k + 6}" y="{pad - k + 12}" width="{iw + 2 * k - 12}" height="{ih + 2 * k - 12}" '
        f'rx="{r + k}" fill="#000000" fill-opacity="{0.10:.2f}"/>' for k in (12, 8, 4))
    body = (f'<defs><linearGradient id="p" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, "#1B2A50")}{_stop(1, "#0E1730")}'
            f'</linearGradient></defs>\n{shadows}\n'
            f'<rect x="{pad}" y="{pad}" width="{iw}" height="{ih}" rx="{r}" fill="url(#p)" stroke="#2E3F6B" '
            f'stroke-width="4"/>\n')
    if header:
        # The band: rounded along the panel's top corners, straight above the body, a gold rule under it.
        x0, x1, y0, y1, rr = pad + 2, pad + iw - 2, pad + 2, pad + header, r - 2
        body += (f'<path d="M{x0} {y1} V{y0 + rr} A{rr} {rr} 0 0 1 {x0 + rr} {y0} H{x1 - rr} '
                 f'A{rr} {rr} 0 0 1 {x1} {y0 + rr} V{y1} Z" fill="#2B4180"/>\n'
                 f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{header * 0.45:.0f}" rx="{rr}" fill="#FFFFFF" '
                 f'fill-opacity="0.06"/>\n'
                 f'<rect x="{x0}" y="{y1}" width="{x1 - x0}" height="4" fill="#F2B45A" fill-opacity="0.85"/>')
        return _write(f"UiPanel{w}x{h}H{header}", w, h, body)
    body += (f'<rect x="{pad + 10}" y="{pad + 8}" width="{iw - 20}" height="{min(90, ih // 5)}" rx="{r - 10}" '
             f'fill="#FFFFFF" fill-opacity="0.05"/>')
    return _write(f"UiPanel{w}x{h}", w, h, body)


def pill(width, height):
    """A counter's capsule on the home screen: night blue, a rim, a soft shadow."""
    w, h = int(width), int(height)
    r = (h - 10) / 2
    body = (f'<rect x="4" y="8" width="{w - 8}" height="{h - 10}" rx="{r}" fill="#000000" fill-opacity="0.18"/>\n'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 10}" rx="{r}" fill="#15213F" fill-opacity="0.88" '
            f'stroke="#2E3F6B" stroke-width="4"/>\n'
            f'<rect x="{r * 0.6:.0f}" y="8" width="{w - 1.2 * r:.0f}" height="{(h - 10) * 0.3:.0f}" '
            f'rx="{r * 0.3:.0f}" fill="#FFFFFF" fill-opacity="0.08"/>')
    return _write(f"UiPill{w}x{h}", w, h, body)


def round_icon_button(size, style, icon_name):
    """A round button with its white icon drawn in: one picture for a look
    that code swaps whole (the sound button's on and off)."""
    top, bottom, lip = STYLES[style]
    s = int(size)
    c = s / 2
    lip_h = max(4, s // 16)
    rr = c - lip_h / 2
    k = s * 0.52 / 100  # the icon's 100-unit box at about half the button
    body = (f'<defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, top)}{_stop(1, bottom)}'
            f'</linearGradient></defs>\n'
            f'<circle cx="{c}" cy="{c + lip_h / 2}" r="{rr}" {_paint(lip)}/>\n'
            f'<circle cx="{c}" cy="{c - lip_h / 2}" r="{rr}" fill="url(#f)"/>\n'
            f'<ellipse cx="{c}" cy="{c * 0.62}" rx="{rr * 0.62:.1f}" ry="{rr * 0.3:.1f}" fill="#FFFFFF" '
            f'fill-opacity="0.2"/>\n'
            f'<g transform="translate({c - 50 * k:.1f} {c - lip_h / 2 - 50 * k:.1f}) scale({k:.4f})">'
            f'{ICONS[icon_name]}</g>')
    return _write(f"UiRound{style}{s}{icon_name}", s, s, body)


def strip(height):
    """A full-width strip (the banner ad): night blue deepening downward under
    a gold rule; stretched sideways it stays the same."""
    h = int(height)
    body = (f'<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, "#22335F")}{_stop(1, "#111A36")}'
            f'</linearGradient></defs>\n'
            f'<rect x="0" y="0" width="64" height="{h}" fill="url(#s)"/>\n'
            f'<rect x="0" y="0" width="64" height="5" fill="#F2B45A"/>')
    return _write(f"UiStrip{h}", 64, h, body)


def stage(size):
    """A pale disc with a gold rim, behind the character on show."""
    s = int(size)
    c = s / 2
    body = (f'<defs><radialGradient id="g" cx="50%" cy="45%" r="55%">{_stop(0, "#FFFFFF")}{_stop(1, "#C9D6EC")}'
            f'</radialGradient></defs>\n'
            f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="url(#g)" stroke="#F2B45A" stroke-width="6"/>')
    return _write(f"UiStage{s}", s, s, body)


def badge(width, height):
    """The end panel's "NEW!" badge: a red ribbon with notched ends and a gold rim."""
    w, h = int(width), int(height)
    n = h // 4
    pts = f"0,0 {w},0 {w - n},{h / 2:.0f} {w},{h} 0,{h} {n},{h / 2:.0f}"
    body = (f'<polygon points="{pts}" fill="#A8263A"/>\n'
            f'<polygon points="{pts}" transform="translate(0 -4)" fill="#E8505B" stroke="#FFD27D" stroke-width="4" '
            f'stroke-linejoin="round"/>')
    return _write(f"UiBadge{w}x{h}", w, h + 4, body)


def day_tile(width, height, kind="Coming"):
    """A gift day's tile: "Coming" (pale, a coin in the middle), "Big" (the eighth
    day: a pile of coins), "Claimed" (gold, the game writes the check over it)."""
    w, h = int(width), int(height)
    face = {"Coming": ("#EEF3FA", "#D3DEEE"), "Big": ("#FFF3D6", "#F6D9A0"), "Claimed": ("#FFD66B", "#F2B430")}[kind]
    body = (f'<defs><linearGradient id="t" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, face[0])}{_stop(1, face[1])}'
            f'</linearGradient></defs>\n'
            f'<rect x="0" y="6" width="{w}" height="{h - 6}" rx="20" fill="#000000" fill-opacity="0.12"/>\n'
            f'<rect x="0" y="0" width="{w}" height="{h - 6}" rx="20" fill="url(#t)"/>')
    cx, cy = w / 2, h / 2 + 2
    if kind == "Coming":
        body += (f'\n<circle cx="{cx}" cy="{cy + 2}" r="20" fill="#B8741E"/>'
                 f'<circle cx="{cx}" cy="{cy}" r="20" fill="#F6C453"/>'
                 f'<rect x="{cx - 3.5}" y="{cy - 10}" width="7" height="20" fill="#D9982F"/>')
    elif kind == "Big":
        for dx, dy in ((-17, 0), (17, 0), (0, -15)):
            body += (f'\n<circle cx="{cx + dx}" cy="{cy + dy + 2}" r="18" fill="#B8741E"/>'
                     f'<circle cx="{cx + dx}" cy="{cy + dy}" r="18" fill="#F6C453"/>'
                     f'<rect x="{cx + dx - 3}" y="{cy + dy - 9}" width="6" height="18" fill="#D9982F"/>')
    return _write(f"UiDay{kind}{w}x{h}", w, h, body)


def row(width, height):
    """A challenge row: a lighter strip inside the panel."""
    w, h = int(width), int(height)
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="22" fill="#FFFFFF" fill-opacity="0.07" '
            f'stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="3"/>')
    return _write(f"UiRow{w}x{h}", w, h, body)


def bar(width, height, fill=False):
    """A progress bar's track, or its gold fill (cut from the left by the game)."""
    w, h = int(width), int(height)
    r = h // 2
    if fill:
        body = (f'<defs><linearGradient id="b" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, "#FFE08F")}'
                f'{_stop(1, "#E8A23F")}</linearGradient></defs>\n'
                f'<rect x="0" y="0" width="{w}" height="{h}" rx="{r}" fill="url(#b)"/>\n'
                f'<rect x="{r}" y="3" width="{w - 2 * r}" height="{h // 3}" rx="{h // 6}" fill="#FFFFFF" '
                f'fill-opacity="0.35"/>')
        return _write(f"UiBarFill{w}x{h}", w, h, body)
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" rx="{r}" fill="#000000" fill-opacity="0.35"/>\n'
            f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="{r - 1.5}" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.15" stroke-width="3"/>')
    return _write(f"UiBar{w}x{h}", w, h, body)


# Icons on a 100 x 100 box, white (the widget's colour tints them).
ICONS = {
    "Play": '<path d="M32 18 L84 50 L32 82 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>',
    "Pause": '<rect x="24" y="18" width="19" height="64" rx="6" fill="#FFFFFF"/>'
             '<rect x="57" y="18" width="19" height="64" rx="6" fill="#FFFFFF"/>',
    "SoundOn": '<path d="M14 38 H32 L54 18 V82 L32 62 H14 Z" fill="#FFFFFF"/>'
               '<path d="M66 34 Q76 50 66 66" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'
               '<path d="M76 22 Q94 50 76 78" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>',
    "SoundOff": '<path d="M14 38 H32 L54 18 V82 L32 62 H14 Z" fill="#FFFFFF"/>'
                '<path d="M66 36 L90 64 M90 36 L66 64" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>',
    "Language": '<circle cx="50" cy="50" r="34" fill="none" stroke="#FFFFFF" stroke-width="7"/>'
                '<ellipse cx="50" cy="50" rx="14" ry="34" fill="none" stroke="#FFFFFF" stroke-width="6"/>'
                '<path d="M17 50 H83 M24 32 H76 M24 68 H76" stroke="#FFFFFF" stroke-width="5"/>',
    "Home": '<path d="M50 14 L88 48 H76 V84 H58 V62 H42 V84 H24 V48 H12 Z" fill="#FFFFFF" stroke="#FFFFFF" '
            'stroke-width="4" stroke-linejoin="round"/>',
    "Retry": '<path d="M74 34 A30 30 0 1 0 80 56" fill="none" stroke="#FFFFFF" stroke-width="10" '
             'stroke-linecap="round"/><path d="M62 16 L86 30 L64 46 Z" fill="#FFFFFF"/>',
    "Share": '<circle cx="72" cy="24" r="12" fill="#FFFFFF"/><circle cx="28" cy="50" r="12" fill="#FFFFFF"/>'
             '<circle cx="72" cy="76" r="12" fill="#FFFFFF"/>'
             '<path d="M72 24 L28 50 L72 76" fill="none" stroke="#FFFFFF" stroke-width="7"/>',
    "Video": '<rect x="10" y="26" width="58" height="48" rx="9" fill="#FFFFFF"/>'
             '<path d="M72 44 L92 30 V70 L72 56 Z" fill="#FFFFFF"/>',
    "Close": '<path d="M26 26 L74 74 M74 26 L26 74" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>',
    "ArrowLeft": '<path d="M62 16 L28 50 L62 84" fill="none" stroke="#FFFFFF" stroke-width="13" '
                 'stroke-linecap="round" stroke-linejoin="round"/>',
    "ArrowRight": '<path d="M38 16 L72 50 L38 84" fill="none" stroke="#FFFFFF" stroke-width="13" '
                  'stroke-linecap="round" stroke-linejoin="round"/>',
    "Lock": '<path d="M32 46 V34 A18 18 0 0 1 68 34 V46" fill="none" stroke="#FFFFFF" stroke-width="9"/>'
            '<rect x="20" y="44" width="60" height="44" rx="9" fill="#FFFFFF"/>',
    "Check": '<path d="M18 52 L40 74 L84 28" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" '
             'stroke-linejoin="round"/>',
    "Gear": '<circle cx="50" cy="50" r="22" fill="none" stroke="#FFFFFF" stroke-width="12"/>'
            '<path d="M50 8 V24 M50 76 V92 M8 50 H24 M76 50 H92 M20 20 L31 31 M69 69 L80 80 M80 20 L69 31 '
            'M31 69 L20 80" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>',
    "Info": '<circle cx="50" cy="22" r="9" fill="#FFFFFF"/>'
            '<path d="M38 42 H56 V78 H64 M36 80 H64" fill="none" stroke="#FFFFFF" stroke-width="11" '
            'stroke-linecap="round" stroke-linejoin="round"/>',
    "Games": '<rect x="14" y="14" width="30" height="30" rx="8" fill="#FFFFFF"/>'
             '<rect x="56" y="14" width="30" height="30" rx="8" fill="#FFFFFF"/>'
             '<rect x="14" y="56" width="30" height="30" rx="8" fill="#FFFFFF"/>'
             '<rect x="56" y="56" width="30" height="30" rx="8" fill="#FFFFFF"/>',
    "Help": '<path d="M32 34 A18 18 0 1 1 58 50 Q50 55 50 64" fill="none" stroke="#FFFFFF" stroke-width="12" '
            'stroke-linecap="round"/><circle cx="50" cy="84" r="8" fill="#FFFFFF"/>',
    "Figure": '<circle cx="50" cy="26" r="16" fill="#FFFFFF"/>'
              '<path d="M24 90 V62 Q24 46 40 46 H60 Q76 46 76 62 V90 Z" fill="#FFFFFF"/>',
    "Star": '<path d="M50 10 L61 38 L91 39 L67 58 L76 88 L50 71 L24 88 L33 58 L9 39 L39 38 Z" fill="#FFFFFF" '
            'stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>',
}

# Icons in their own colours.
COLOURED = {
    "Coin": '<circle cx="50" cy="52" r="42" fill="#B8741E"/><circle cx="50" cy="48" r="42" fill="#F6C453"/>'
            '<circle cx="50" cy="48" r="31" fill="none" stroke="#FFE59A" stroke-width="6"/>'
            '<path d="M44 30 H56 V66 H44 Z" fill="#D9982F"/>',
    "Gem": '<path d="M50 92 L8 38 L26 12 H74 L92 38 Z" fill="#2AA7C4"/>'
           '<path d="M50 86 L14 38 L28 16 H72 L86 38 Z" fill="#5BD6E8"/>'
           '<path d="M14 38 H86 L72 16 H28 Z" fill="#A8F0F8"/><path d="M36 38 L50 86 L64 38 Z" fill="#8AE6F2"/>',
    "Done": '<circle cx="50" cy="52" r="44" fill="#2A7238"/><circle cx="50" cy="48" r="44" fill="#5CC46E"/>'
            '<path d="M28 50 L44 66 L74 34" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" '
            'stroke-linejoin="round"/>',
}


def icon(name):
    """UiIcon<name>: a white icon (tinted by its widget) or one in its own colours."""
    body = ICONS.get(name) or COLOURED[name]
    return _write(f"UiIcon{name}", 100, 100, body)


def logo():
    """The title: SKYSWING in heavy blocks, a web arc and a star over it.
    Letters are drawn as paths (nanosvg reads no text) on a 10 x 14 grid each."""
    strokes = {
        "S": "M8 1 H2 Q1 1 1 2 V6 Q1 7 2 7 H8 Q9 7 9 8 V12 Q9 13 8 13 H1",
        "K": "M1 0 V14 M9 0 L2 7 L9 14",
        "Y": "M1 0 L5 7 L9 0 M5 7 V14",
        "W": "M0 0 L2.5 14 L5 5 L7.5 14 L10 0",
        "I": "M5 0 V14",
        "N": "M1 14 V0 L9 14 V0",
        "G": "M9 2 Q9 1 8 1 H2 Q1 1 1 2 V12 Q1 13 2 13 H8 Q9 13 9 12 V8 H5",
    }
    word = "SKYSWING"
    cell, scale = 13.5, 9
    widths = {"I": 6}
    paths_back, paths_front = [], []
    x = 40
    for ch in word:
        d = strokes[ch]
        off = x - (2 if ch == "I" else 0) * scale
        t = f'transform="translate({off:.1f} 60) scale({scale})"'
        paths_back.append(f'<path d="{d}" {t} fill="none" stroke="#7A3F12" stroke-width="4.4" '
                          f'stroke-linecap="round" stroke-linejoin="round"/>')
        paths_front.append(f'<path d="{d}" {t} fill="none" stroke="url(#g)" stroke-width="3" '
                           f'stroke-linecap="round" stroke-linejoin="round"/>')
        x += widths.get(ch, cell) * scale
    width = int(x + 30)
    height = 260
    arc = (f'<path d="M30 58 Q{width / 2:.0f} -30 {width - 30} 58" fill="none" stroke="#FFFFFF" stroke-width="6" '
           f'stroke-opacity="0.85" stroke-linecap="round"/>'
           f'<circle cx="{width - 30}" cy="58" r="11" fill="#FFFFFF"/>')
    shadow = "\n".join(p.replace('stroke="#7A3F12"', 'stroke="#000000" stroke-opacity="0.25"')
                       .replace("translate(", "translate(6+") for p in paths_back)
    shadow = shadow.replace("translate(6+", "translate(")  # nanosvg: keep plain numbers
    body = (f'<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, "#FFF1B8")}'
            f'{_stop(0.55, "#FFC34D")}{_stop(1, "#F08A24")}</linearGradient></defs>\n{arc}\n'
            + "\n".join(paths_back) + "\n" + "\n".join(paths_front))
    return _write("Logo", width, height, body)


def window_icon():
    """The window's icon: a figure's web swinging from a ledge, on the night sky."""
    body = ('<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%">'
            + _stop(0, "#3C7DD9") + _stop(1, "#15213F") + '</linearGradient></defs>\n'
            '<rect x="8" y="8" width="240" height="240" rx="56" fill="url(#s)"/>\n'
            '<rect x="150" y="150" width="70" height="98" fill="#0E1730"/>'
            '<rect x="140" y="140" width="90" height="18" rx="6" fill="#F6C35F"/>\n'
            '<path d="M185 142 Q150 120 92 150" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>\n'
            '<circle cx="86" cy="112" r="18" fill="#E8505B"/>'
            '<rect x="70" y="128" width="32" height="46" rx="12" fill="#E8505B"/>'
            '<rect x="76" y="118" width="20" height="8" rx="3" fill="#15213F"/>\n'
            '<path d="M40 60 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 l14 -6 Z" fill="#FFE08C"/>')
    return _write("UiWindowIcon", 256, 256, body)


def main():
    PICTURES.mkdir(parents=True, exist_ok=True)
    for name in list(ICONS) + list(COLOURED):
        icon(name)
    logo()
    window_icon()
    for n in sorted(_written):
        print(f"wrote assets/pictures/{n}.svg")


if __name__ == "__main__":
    main()


# --- the story: four wordless panels of the hero and the city, 2600 x 1080 ---

STORY_W, STORY_H = 2600, 1080


def _skyline(seed, base, heights, colour, lit_colour=None, lit=0.0, width=STORY_W):
    import random
    rng = random.Random(seed)
    out = []
    x = -20
    while x < width:
        w = rng.uniform(120, 240)
        h = rng.uniform(*heights)
        top = base - h
        out.append(f'<rect x="{x:.0f}" y="{top:.0f}" width="{w - 12:.0f}" height="{h + 20:.0f}" fill="{colour}"/>')
        if rng.random() < 0.3:
            out.append(f'<rect x="{x + w * 0.4:.0f}" y="{top - 40:.0f}" width="6" height="40" fill="{colour}"/>')
        if lit_colour:
            for wy in range(int(top) + 30, int(base) - 30, 64):
                for wx in range(int(x) + 22, int(x + w) - 40, 50):
                    if rng.random() < lit:
                        out.append(f'<rect x="{wx}" y="{wy}" width="22" height="30" rx="3" fill="{lit_colour}"/>')
        x += w
    return "\n".join(out)


def _figure(cx, cy, unit, pose="", angle=0):
    """The game's own figure, the first character's look (tools/make_characters.py),
    its position (the middle of its picture) at (cx, cy), `unit` pixels a world
    unit, turned by `angle` degrees; returns (svg, where its web hand is)."""
    import math
    import make_characters as mc
    k = unit / mc.PX
    svg = (f'<g transform="translate({cx} {cy}) rotate({angle}) scale({k:.4f}) '
           f'translate({-mc.HALF * mc.PX:.1f} {-mc.HALF * mc.PX:.1f})">{mc.figure_body(0, pose)}</g>')
    a = math.radians(angle)
    vx, vy = mc.HAND[0] * unit, -mc.HAND[1] * unit
    return svg, (round(cx + vx * math.cos(a) - vy * math.sin(a)), round(cy + vx * math.sin(a) + vy * math.cos(a)))


def _standing(x, feet_y, unit, pose="Stand", angle=0):
    """The figure with its feet at (x, feet_y)."""
    return _figure(x, feet_y - 0.6 * unit, unit, pose, angle)


def story(index):
    return _write(f"UiStory{index + 1}", STORY_W, STORY_H, _story_body(index))


def story_crop(index, width, height, left, top, view_width):
    """A part of a story panel at another shape (the house ads' "video")."""
    w, h = int(width), int(height)
    view_h = view_width * h / w
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="{left} {top} {view_width} {view_h:.0f}">\n{_story_body(index)}\n</svg>\n')
    name = f"UiStory{index + 1}Crop{w}x{h}"
    path = PICTURES / f"{name}.svg"
    if not path.exists() or path.read_text() != svg:
        path.write_text(svg)
    return name


def _story_body(index):
    sky = [("#0E1733", "#2B2D5C"), ("#14244A", "#3A4C85"), ("#1F3D6B", "#5B86B8"), ("#3D7FA8", "#F3B886")][index]
    parts = [f'<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">{_stop(0, sky[0])}{_stop(1, sky[1])}'
             f'</linearGradient><radialGradient id="glow" cx="50%" cy="50%" r="50%">{_stop(0, "#FFF6C8")}'
             f'{_stop(1, "#FFF6C800")}</radialGradient></defs>',
             f'<rect x="0" y="0" width="{STORY_W}" height="{STORY_H}" fill="url(#sky)"/>']
    if index == 0:  # the city at night, the hero a small figure on a roof, the moon
        parts += [f'<circle cx="1700" cy="300" r="190" fill="url(#glow)" fill-opacity="0.5"/>',
                  '<circle cx="1700" cy="300" r="95" fill="#F4F1C9"/>',
                  _skyline(11, 1080, (300, 560), "#232A55"),
                  _skyline(12, 1080, (160, 420), "#353B70", "#F7D774", 0.35),
                  '<rect x="1050" y="720" width="320" height="380" fill="#2A2F5A"/>',
                  '<rect x="1035" y="708" width="350" height="22" rx="6" fill="#F6C35F"/>',
                  _standing(1210, 708, 78)[0]]
    elif index == 1:  # on the roof, the hero shoots a web at a tall tower
        hero, (hx, hy) = _standing(1140, 626, 110, "Shoot")
        parts += [_skyline(21, 1080, (200, 420), "#2A355F", "#F7D774", 0.2),
                  '<rect x="860" y="640" width="520" height="460" fill="#3A3F73"/>',
                  '<rect x="840" y="626" width="560" height="26" rx="8" fill="#F6C35F"/>',
                  '<rect x="1840" y="320" width="300" height="780" fill="#3A3F73"/>',
                  '<rect x="1820" y="306" width="340" height="26" rx="8" fill="#F6C35F"/>',
                  f'<path d="M{hx} {hy} L1900 320" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>',
                  '<circle cx="1900" cy="320" r="12" fill="#FFFFFF"/>',
                  hero]
    elif index == 2:  # the swing: an arc of motion under the web
        hero, (hx, hy) = _figure(1290, 700, 105, "Swing", -20)
        parts += [_skyline(31, 1080, (160, 340), "#2E4F7E", "#FFE8A8", 0.15),
                  '<rect x="1520" y="300" width="300" height="800" fill="#354A78"/>',
                  '<rect x="1500" y="286" width="340" height="26" rx="8" fill="#F6C35F"/>',
                  '<path d="M900 420 Q1200 780 1520 560" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" '
                  'stroke-width="26" stroke-linecap="round" stroke-dasharray="40 30"/>',
                  f'<path d="M{hx} {hy} L1650 300" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>',
                  hero]
    else:  # flying high over the skyline into the morning
        parts += ['<circle cx="1300" cy="1020" r="520" fill="url(#glow)" fill-opacity="0.8"/>',
                  _skyline(41, 1080, (140, 300), "#5A5C8C", "#FFE8A8", 0.1),
                  _skyline(42, 1080, (60, 200), "#3F4373")]
        for x, y in ((700, 200), (1000, 120), (1650, 170), (1900, 260), (2050, 110)):
            parts.append(f'<path d="M{x} {y - 22} l7 15 l15 7 l-15 7 l-7 15 l-7 -15 l-15 -7 l15 -7 Z" '
                         f'fill="#FFF3B0"/>')
        parts += ['<path d="M860 640 Q1060 420 1240 470" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" '
                  'stroke-width="14" stroke-linecap="round"/>',
                  _figure(1320, 470, 115, "", -18)[0]]
    return "\n".join(parts)
