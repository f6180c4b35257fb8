#!/usr/bin/env python3
"""Writes assets/templates/HouseAds.json: the game's own house ads, drawn
over everything (a canvas above every scene's), hidden until shown.

Every text is there in English and Arabic, as "Eng" and "Ar" objects: the
ads are made once and kept across scenes, so LanguageOnShow on each ad picks
the language every time the ad is shown (the player may have changed it
since) and shapes the Arabic ones when first shown."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import ui_pictures as ui  # noqa: E402
import ui_widgets as uw  # noqa: E402

ROOT = "HouseAds"


def rect(amin, amax, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(value, size, color="#FFFFFF", alignment=4, outline=False, bold=False):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": alignment}
    if bold:
        t["font"] = "DejaVuSans-Bold"
    if outline:
        t.update({"outline": True, "effectColor": [0, 0, 0, 0.6], "effectSize": 3})
    return t


def both(name, layout, english, arabic, make):
    """A text in both languages: `make(value, alignment)` gives its Text; the
    Arabic one is aligned to the other side when the English one is not centred."""
    kids = []
    for lang, value in (("Eng", english), ("Ar", arabic)):
        t = make(value)
        if lang == "Ar" and t["alignment"] % 3 != 1:
            t["alignment"] += 2 - 2 * (t["alignment"] % 3)
        kids.append({"name": lang, "components": [rect((0, 0), (1, 1)), t]})
    return {"name": name, "components": [layout], "children": kids}


def language_on_show(ad):
    """The ad picks its language each time it shows; the labels the shared
    widgets make carry LangugeFix and TextFix, which act once per scene and
    would shape the text a second time: LanguageOnShow does both instead."""
    def strip(o):
        o["components"] = [c for c in o["components"] if c["type"] not in ("LangugeFix", "TextFix")]
        for kid in o.get("children", []):
            strip(kid)
    strip(ad)
    ad["components"].append({"type": "LanguageOnShow"})
    return ad


def on(op):
    return {"object": ROOT, "component": "HouseAdsView", "op": op}


def picture(name, layout, pic, color="#FFFFFF", children=()):
    """An image that lets presses through to the ad beneath it."""
    o = {"name": name, "components": [layout, {"type": "Image", "picture": pic, "color": color,
                                               "raycastTarget": False}]}
    if children:
        o["children"] = list(children)
    return o


def round_icon(name, op, icon, style, layout):
    """A round button with a white icon: the ad's close, clear at a glance."""
    size = layout["sizeDelta"][0]
    return {"name": name, "active": True, "components": [
        layout, {"type": "Image", "picture": ui.round_button(size, style)}, {"type": "Button", "onClick": on(op)}],
        "children": [picture("Icon", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 3), (size // 2, size // 2)),
                             ui.icon(icon))]}


def badge(pos=(24, -24), anchor=(0, 1), pivot=(0, 1)):
    """The "Ad" mark every house ad carries, in the game's gold."""
    return picture("Badge", rect(anchor, anchor, pivot, pos, (96, 56)), ui.button(96, 56, "Gold"), children=[
        both("Label", rect((0, 0), (1, 1), (0.5, 0.5), (0, 2), (0, 0)), "Ad", "إعلان",
             lambda v: text(v, 32 if v == "Ad" else 28, "#2A1400", bold=True))])


def call_to_action(name, caption, arabic, layout, font=44):
    """A gold button face with the play icon: what a press on the ad does."""
    w, h = layout["sizeDelta"]
    return picture(name, layout, ui.button(w, h, "Gold"), children=[
        uw.icon_label((w, h), "Play", caption, arabic, lambda v, sz, a, c: text(v, sz, c, a, bold=True), font,
                      "#2A1400", lift=3)])


def skyline():
    """A row of towers along the bottom, the game's own look."""
    towers = []
    heights = [0.55, 0.8, 0.45, 0.95, 0.6, 0.75, 0.5, 0.85, 0.65, 0.4]
    for i, h in enumerate(heights):
        x0 = i / len(heights) + 0.012
        towers.append({"name": f"Tower{i}", "components": [
            rect((x0, 0), (x0 + 0.075, h)), {"type": "Panel", "color": "#2E4A86" if i % 2 else "#27406F",
                                             "raycastTarget": False}],
            "children": [{"name": "Roof", "components": [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 14)),
                                                        {"type": "Panel", "color": "#F2B45A",
                                                         "raycastTarget": False}]}]})
    return towers


def banner_face(lang, title, caption):
    """The banner's face in one language: the mark and the logo on the
    reader's leading side, the line in the middle, the button at the end."""
    m = 1 if lang == "Eng" else -1
    lead, end = ((0, 0.5), (1, 0.5)) if m == 1 else ((1, 0.5), (0, 0.5))
    cta = call_to_action("Play", caption, None, rect(end, end, end, (-24 * m, 0), (220, 84)), 36)
    return {"name": lang, "components": [rect((0, 0), (1, 1))], "children": [
        picture("Badge", rect(lead, lead, lead, (24 * m, 0), (96, 56)), ui.button(96, 56, "Gold"), children=[
            {"name": "Label", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 2), (0, 0)),
                                             text("Ad" if m == 1 else "إعلان", 32 if m == 1 else 28, "#2A1400",
                                                  bold=True)]}]),
        picture("Logo", rect(lead, lead, lead, (136 * m, 2), (300, 80)), ui.logo()),
        # Between the logo (to 456) and the button (from 264 off the other edge).
        {"name": "Title", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (96 * m, 0), (-720, 0)),
                                          text(title, 34, "#FFFFFF")]},
        cta]}


# The strip along the bottom: the picture is a vertical gradient under a gold
# rule, so it stretches to any width unchanged. Arabic mirrors its face.
banner = {"name": "Banner", "active": False, "components": [
    rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 120)),
    {"type": "Image", "picture": ui.strip(120)},
    {"type": "Button", "onClick": on("ClickBanner")}],
    "children": [banner_face("Eng", "Ten characters are waiting for you", "PLAY"),
                 banner_face("Ar", "عشر شخصيات في انتظارك", "العب")]}

interstitial = {"name": "Interstitial", "active": False, "components": [
    rect((0, 0), (1, 1)), {"type": "Panel", "color": "#0E1630"},
    {"type": "Button", "onClick": on("ClickInterstitial")}],
    "children": [
        {"name": "Sky", "components": [rect((0, 0), (1, 0.45)), {"type": "Panel", "color": "#1D3264",
                                                                  "raycastTarget": False}],
         "children": skyline()},
        picture("Title", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 250), (974, 260)), "Logo"),
        both("Line", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 70), (-200, 100)),
             "One touch. An endless skyline. How far can you swing?",
             "لمسة واحدة. مدينة بلا نهاية. إلى أي مدى ستتأرجح؟", lambda v: text(v, 42, outline=True)),
        call_to_action("Play", "PLAY NOW", "العب الآن",
                       rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -80), (460, 140)), 56),
        both("Offer", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, -210), (-200, 80)),
             "Share your best score and beat your friends", "شارك أفضل نتيجة لك وتفوق على أصدقائك",
             lambda v: text(v, 44, "#CFE0FF", outline=True)),
        badge(),
        # Counts down the two seconds before the ad may be closed.
        picture("Wait", rect((1, 1), (1, 1), (1, 1), (-30, -30), (110, 110)), ui.round_button(110, "Glass"), children=[
            {"name": "Digit", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 3), (0, 0))]}]),
        round_icon("Close", "CloseInterstitial", "Close", "Red", rect((1, 1), (1, 1), (1, 1), (-30, -30), (110, 110)))]}
# The digit is the Wait object's own text (the ad sets it).
interstitial["children"][-2]["components"].append(text("2", 56, bold=True))
del interstitial["children"][-2]["children"]

video = {"name": "Video", "active": False, "components": [
    rect((0, 0), (1, 1)), {"type": "Panel", "color": "#0E1630"},
    {"type": "Button", "onClick": on("ClickVideo")}],
    "children": [
        both("Title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -40), (1200, 110)), "Rewarded video",
             "فيديو بمكافأة", lambda v: text(v, 66, "#F2B45A", outline=True, bold=True)),
        # The "video": the hero's swing, from the story, in a panel's frame.
        picture("Frame", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1276, 716)), ui.panel(1276, 716)),
        {"name": "Screen", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1200, 640)),
                                           {"type": "Panel", "color": "#22305E", "raycastTarget": False}],
         "children": [picture("Picture", rect((0, 0), (1, 1)), ui.story_crop(2, 1200, 640, 700, 200, 1500))]},
        {"name": "Count", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1200, 300)),
                                          text("5", 200, "#FFFFFF", outline=True, bold=True)]},
        both("Earned", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1200, 300)), "Reward earned!",
             "حصلت على المكافأة!", lambda v: text(v, 110 if v.isascii() else 96, "#FFFFFF", outline=True, bold=True)) | {"active": False},
        picture("Bar", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 60), (1200, 36)), ui.bar(1200, 36), children=[
            {"name": "Fill", "components": [rect((0, 0), (1, 1)),
                                            {"type": "Image", "picture": ui.bar(1200, 36, fill=True), "fillAmount": 0,
                                             "raycastTarget": False}]}]),
        badge(),
        {"name": "Skip", "active": True, "components": [
            rect((1, 1), (1, 1), (1, 1), (-30, -30), (220, 100)), {"type": "Image", "picture": ui.button(220, 100, "Slate")},
            {"type": "Button", "onClick": on("SkipVideo")}],
         "children": [uw.icon_label((220, 100), "ArrowRight", "Skip", "تخطي",
                                    lambda v, sz, a, c: text(v, sz, c, a, bold=True), 40, "#FFFFFF", pad=16,
                                    lift=3)]},
        round_icon("Close", "CloseVideo", "Close", "Red", rect((1, 1), (1, 1), (1, 1), (-30, -30), (110, 110)))]}

# "Skip" onward: in Arabic the arrow points the way the reader goes, to the left.
skip_ar = next(c for c in video["children"] if c["name"] == "Skip")["children"][0]["children"][1]
skip_ar["children"][0]["components"][1]["picture"] = ui.icon("ArrowLeft")

template = {"object": {"name": ROOT, "components": [
    {"type": "Canvas", "sortingOrder": 30000}, {"type": "HouseAdsView"}],
    "children": [language_on_show(banner), language_on_show(interstitial), language_on_show(video)]}}

out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "templates" / "HouseAds.json"
out.write_text(json.dumps(template, indent=1) + "\n")
print(out)
