#!/usr/bin/env python3
"""Writes assets/templates/HouseAds.json: the game's own house ads, drawn
over everything (a canvas above every scene's), hidden until shown."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import ui_pictures as ui  # noqa: E402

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


def on(op):
    return {"object": ROOT, "component": "HouseAdsView", "op": op}


def button(name, label, op, rect_c, color="#F4C542", label_color="#1B1F2E", size=48):
    return {"name": name, "active": True, "components": [
        rect_c, {"type": "Panel", "color": color}, {"type": "Button", "onClick": on(op)}],
        "children": [{"name": "Label", "components": [rect((0, 0), (1, 1)), text(label, size, label_color)]}]}


def badge():
    return {"name": "Badge", "components": [
        rect((0, 1), (0, 1), (0, 1), (24, -24), (90, 50)), {"type": "Panel", "color": "#F4C542"}],
        "children": [{"name": "Label", "components": [rect((0, 0), (1, 1)), text("Ad", 32, "#1B1F2E")]}]}


def skyline():
    """A row of towers along the bottom, the game's own look."""
    towers = []
    heights = [0.55, 0.8, 0.45, 0.95, 0.6, 0.75, 0.5, 0.85, 0.65, 0.4]
    for i, h in enumerate(heights):
        x0 = i / len(heights) + 0.012
        towers.append({"name": f"Tower{i}", "components": [
            rect((x0, 0), (x0 + 0.075, h)), {"type": "Panel", "color": "#2E4A86" if i % 2 else "#27406F"}],
            "children": [{"name": "Roof", "components": [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 14)),
                                                        {"type": "Panel", "color": "#F2B45A"}]}]})
    return towers


banner = {"name": "Banner", "active": False, "components": [
    rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 120)),
    {"type": "Panel", "color": [0.09, 0.13, 0.26, 0.96]},
    {"type": "Button", "onClick": on("ClickBanner")}],
    "children": [
        {"name": "Badge", "components": [rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (80, 46)),
                                          {"type": "Panel", "color": "#F4C542"}],
         "children": [{"name": "Label", "components": [rect((0, 0), (1, 1)), text("Ad", 30, "#1B1F2E")]}]},
        {"name": "Title", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-260, 0)),
                                          text("SKYSWING  -  ten characters are waiting for you", 44, "#FFFFFF")]}]}

interstitial = {"name": "Interstitial", "active": False, "components": [
    rect((0, 0), (1, 1)), {"type": "Panel", "color": "#0E1630"},
    {"type": "Button", "onClick": on("ClickInterstitial")}],
    "children": [
        {"name": "Sky", "components": [rect((0, 0), (1, 0.45)), {"type": "Panel", "color": "#1D3264"}],
         "children": skyline()},
        {"name": "Title", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 190), (974, 260)),
                                          {"type": "Image", "picture": "Logo", "raycastTarget": False}]},
        {"name": "Line", "components": [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (-200, 120)),
                                         text("One touch. An endless skyline. How far can you swing?", 60)]},
        {"name": "Offer", "components": [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, -140), (-200, 90)),
                                          text("Share your best score and beat your friends", 48, "#9FB4E8")]},
        badge(),
        {"name": "Wait", "components": [rect((1, 1), (1, 1), (1, 1), (-30, -30), (110, 110)),
                                         {"type": "Panel", "color": [1, 1, 1, 0.15]},
                                         text("2", 56)]},
        {"name": "Close", "active": True, "components": [
            rect((1, 1), (1, 1), (1, 1), (-30, -30), (110, 110)),
            {"type": "Image", "picture": ui.round_button(110, "Glass")},
            {"type": "Button", "onClick": on("CloseInterstitial")}],
         "children": [{"name": "Icon", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 3), (50, 50)),
                                                      {"type": "Image", "picture": ui.icon("Close"),
                                                       "raycastTarget": False}]}]}]}

video = {"name": "Video", "active": False, "components": [
    rect((0, 0), (1, 1)), {"type": "Panel", "color": "#101322"},
    {"type": "Button", "onClick": on("ClickVideo")}],
    "children": [
        # The "video": the hero's swing, from the story.
        {"name": "Screen", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (1200, 640)),
                                           {"type": "Panel", "color": "#22305E"}],
         "children": [{"name": "Picture", "components": [
             rect((0, 0), (1, 1)),
             {"type": "Image", "picture": ui.story_crop(2, 1200, 640, 700, 200, 1500), "raycastTarget": False}]}]},
        {"name": "Title", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 260), (1200, 120)),
                                          text("Rewarded video", 72, "#F4C542", outline=True, bold=True)]},
        {"name": "Count", "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 40), (1200, 300)),
                                          text("5", 220, "#FFFFFF", outline=True, bold=True)]},
        {"name": "Earned", "active": False,
         "components": [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 40), (1200, 300)),
                        text("Reward earned!", 110, "#FFFFFF", outline=True, bold=True)]},
        {"name": "Bar", "components": [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 120), (1200, 36)),
                                        {"type": "Panel", "color": [1, 1, 1, 0.2]}],
         "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1)),
                                                      {"type": "Image", "color": "#F4C542", "fillAmount": 0,
                                                       "raycastTarget": False}]}]},
        badge(),
        button("Skip", "Skip", "SkipVideo", rect((1, 1), (1, 1), (1, 1), (-30, -30), (220, 100)),
               color=[1, 1, 1, 0.85]),
        button("Close", "X", "CloseVideo", rect((1, 1), (1, 1), (1, 1), (-30, -30), (110, 110)),
               color="#FFFFFF", size=64)]}

template = {"object": {"name": ROOT, "components": [
    {"type": "Canvas", "sortingOrder": 30000}, {"type": "HouseAdsView"}],
    "children": [banner, interstitial, video]}}

out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "templates" / "HouseAds.json"
out.write_text(json.dumps(template, indent=1) + "\n")
print(out)
