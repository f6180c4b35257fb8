#!/usr/bin/env python3
"""Scene pieces the interface generators share: a button's face of an icon
and a text in both languages, laid out from the width the text will take.

A label is a LangugeFix with its "Eng" and "Ar" children. Each child holds
its text and, beside it, the icon on the reader's leading side: the left in
English, the right in Arabic. Icon and text are centred together in the
button; the width of the text comes from the bundled font's own advance
widths (read here from the TrueType file), so the pair stays centred and a
text too long for its button is caught when the scene is written.
Sizes are reference pixels of the 1920 x 1080 canvas.
"""
import struct
from functools import lru_cache
from pathlib import Path

import ui_pictures as ui

ROOT = Path(__file__).resolve().parent.parent
FONTS = ROOT / "assets" / "fonts"


@lru_cache(maxsize=None)
def _metrics(font):
    """(units per em, {code point: advance}) of a TrueType file's BMP map."""
    data = (FONTS / f"{font}.ttf").read_bytes()
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode()] = offset
    units = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
    metrics_count = struct.unpack(">H", data[tables["hhea"] + 34:tables["hhea"] + 36])[0]
    hmtx = tables["hmtx"]
    advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics_count)]
    cmap = tables["cmap"]
    glyph_of = {}
    for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        sub = cmap + offset
        if struct.unpack(">H", data[sub:sub + 2])[0] != 4 or (platform, encoding) not in ((3, 1), (0, 3)):
            continue
        segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
        ends = struct.unpack(f">{segs}H", data[sub + 14:sub + 14 + 2 * segs])
        starts_at = sub + 16 + 2 * segs
        starts = struct.unpack(f">{segs}H", data[starts_at:starts_at + 2 * segs])
        deltas = struct.unpack(f">{segs}h", data[starts_at + 2 * segs:starts_at + 4 * segs])
        ranges_at = starts_at + 4 * segs
        ranges = struct.unpack(f">{segs}H", data[ranges_at:ranges_at + 2 * segs])
        for s in range(segs):
            for c in range(starts[s], min(ends[s], 0xFFFE) + 1):
                if ranges[s] == 0:
                    g = (c + deltas[s]) & 0xFFFF
                else:
                    at = ranges_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                    g = struct.unpack(">H", data[at:at + 2])[0]
                    if g:
                        g = (g + deltas[s]) & 0xFFFF
                if g:
                    glyph_of[c] = g
        break
    return units, {c: advances[min(g, metrics_count - 1)] for c, g in glyph_of.items()}


def text_width(value, size, bold=True):
    """The widest line of `value` at `size`, in reference pixels (no kerning;
    Arabic letters at four fifths of their isolated widths)."""
    units, advance = _metrics("DejaVuSans-Bold" if bold else "DejaVuSans")
    widest = 0
    for line in value.split("\n"):
        # Joined Arabic letters are narrower than their isolated forms: about four fifths.
        widest = max(widest, sum(advance.get(ord(c), units // 2) * (0.8 if 0x600 <= ord(c) < 0x700 else 1)
                                 for c in line))
    return widest * size / units


def _rect(anchor, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
           "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def icon_image(icon, size, colour="#FFFFFF", pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), name="Icon"):
    return {"name": name, "components": [_rect(anchor, pivot, pos, (size, size)),
                                         {"type": "Image", "picture": ui.icon(icon), "color": colour,
                                          "raycastTarget": False}]}


def icon_label(button_size, icon, english, arabic, text_style, font_size, colour="#FFFFFF", icon_size=None,
               icon_colour=None, name="Label", pad=22, gap=14, lift=0):
    """A button's face: `icon` beside the text, both centred, in both languages.

    `text_style(value, size, alignment, colour)` makes the generator's own Text
    component, so each scene keeps its font, shadow or outline. With `arabic`
    None the English text serves both (a number, a name). `lift` raises the
    pair by that much (a face above its lip)."""
    w, h = button_size
    s = icon_size or round(min(h * 0.5, font_size * 1.15))
    tint = icon_colour or colour
    children = []
    # With no Arabic text (an ad's own words) the English layout serves both languages.
    langs = (("Eng", english),) if arabic is None else (("Eng", english), ("Ar", arabic))
    for lang, value in langs:
        tw = text_width(value, font_size)
        group = s + gap + tw
        room = w - 2 * pad
        if group > room + 1:
            raise ValueError(f"{value!r} with its icon needs {group:.0f} of {room} pixels")
        start = (w - group) / 2  # from the leading edge
        text_w = w - pad - (start + s + gap)
        if lang == "Eng":
            t = text_style(value, font_size, 3, colour)
            r = _rect((0, 0.5), (0, 0.5), (round(start + s + gap), lift), (round(text_w), h))
            ic = icon_image(icon, s, tint, (-gap, 0), (0, 0.5), (1, 0.5))
        else:
            t = text_style(value, font_size, 5, colour)
            r = _rect((1, 0.5), (1, 0.5), (-round(start + s + gap), lift), (round(text_w), h))
            ic = icon_image(icon, s, tint, (gap, 0), (1, 0.5), (0, 0.5))
        t["wrap"] = False  # measured to fit: never broken over two lines
        components = [r, t]
        if lang == "Ar":
            components.append({"type": "TextFix"})
        children.append({"name": lang, "components": components, "children": [ic]})
    if arabic is None:
        return {"name": name, "components": [STRETCH], "children": children}
    return {"name": name, "components": [STRETCH, {"type": "LangugeFix"}], "children": children}


def pair(english, arabic, text_style, font_size, colour, layout=None, name="Label", alignment=4, mirror=True):
    """A text in both languages without an icon; the Arabic one aligned to the
    other side unless `mirror` is false."""
    kids = []
    for lang, value in (("Eng", english), ("Ar", arabic)):
        a = alignment
        if lang == "Ar" and mirror and alignment % 3 != 1:
            a = alignment - alignment % 3 + (2 - alignment % 3)  # left and right change places
        comps = [STRETCH, text_style(value, font_size, a, colour)]
        if lang == "Ar":
            comps.append({"type": "TextFix"})
        kids.append({"name": lang, "components": comps})
    return {"name": name, "components": [layout or STRETCH, {"type": "LangugeFix"}], "children": kids}
