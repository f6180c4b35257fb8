#!/usr/bin/env python3
"""Writes assets/scenes/Gameplay.json, the run scene, and the two small
building templates (assets/templates/SmallBuilding0.json and 1).

The run manager lays the field itself; the scene holds the first towers
ahead of the character, the zones that ride with the camera (spawn, shelf,
out of the screen, the killing zone under the view), the backgrounds, the
challenge catalogue with its tables and names, and the display.
Run from the repository root: tools/make_gameplay_scene.py
"""
import json
from pathlib import Path

import ui_pictures as ui
import ui_widgets as uw

ROOT = Path(__file__).resolve().parent.parent

# The character and the towers are drawn and built at three times the size
# of their pictures (the "scale" of their templates), the swing's speeds and
# web length with them (docs/tuning.md): the field's gaps, fixed in world
# units, are a third as wide for the character as they would be at size 1.
SCALE = 3.0
TOWER_WIDTHS = [w * SCALE for w in (2.0, 2.5, 3.0, 3.5)]  # the solid ledge of Tower0..Tower3
LEDGE_ABOVE = 7.0 * SCALE  # the ledge's centre above the tower's position
LEDGE_HEIGHT = 1.4 * SCALE
IMAGE_LENGTH = 40.0 * SCALE
CAMERA_SIZE = 7.07 * SCALE
CAMERA_Y = -8.1 + CAMERA_SIZE  # the view's bottom at the killing zone

# The zones, in x relative to the camera. The widest screen we lay out for
# (21:9) shows CAMERA_SIZE * 21 / 9 units either side of the camera.
HALF_VIEW = CAMERA_SIZE * 21 / 9
SPAWN_ZONE = (HALF_VIEW + 7.5, HALF_VIEW + 9.5)    # a tower reaching it asks for the next one
SHELF_ZONE = (-HALF_VIEW - 45, -HALF_VIEW - 7.5)   # a tower reaching it is free for reuse
# World y: the spawn and shelf zones span every ledge and the background images' markers.
ZONE_Y = (-9.0, -5 + LEDGE_ABOVE + LEDGE_HEIGHT + 1)
# World y; above the top of the view and of every jump-over zone (3.6 high on the ledge).
OUT_ZONE_BOTTOM = max(CAMERA_Y + CAMERA_SIZE, -5 + LEDGE_ABOVE + LEDGE_HEIGHT / 2 + 3.6 * SCALE) + 0.5
KILL_TOP = -7.9              # world y; a fall that gets here dies

# The first towers: (left edge gap, rise, shape), laid by the field's rules
# for step 0 (gaps 0.8 to 1.0, a rise or drop of 0.5).
FIRST_TOWER = (3.5 * SCALE, -6.5, 2)
FIRST_STEPS = [(0.9, 0.5, 1), (0.85, -0.5, 3), (1.0, 0.5, 0), (0.8, -0.5, 2), (0.95, 0.5, 1),
               (0.9, -0.5, 3), (0.85, 0.5, 2), (1.0, -0.5, 0), (0.9, 0.5, 3)]

# The challenge catalogue: targets by level. Group 1 tables are read at
# levels 1, 4, ..., 31 (11 entries), groups 2 and 3 at 2, 5, ..., 29 and
# 3, 6, ..., 30 (10 entries). docs/tuning.md gives the reasons.
TABLES = {
    "GetTotalScore": [40, 120, 250, 400, 600, 850, 1150, 1500, 1900, 2400, 3000],
    "Skip2Tower": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12],
    "LinkToCenter": [2, 4, 6, 9, 12, 15, 19, 23, 28, 34, 40],
    "linkToTheSameTower3Time": [1, 1, 2, 3, 4, 5, 6, 8, 10, 12],
    "Skip3Tower": [1, 1, 2, 2, 3, 3, 4, 4, 5, 6],
    "OutOfTheScreen": [1, 2, 3, 5, 7, 9, 11, 14, 17, 20],
    "GetScoreIn1Try": [15, 25, 40, 55, 70, 90, 110, 135, 160, 200],
    "JumpOverTheTower": [2, 4, 7, 10, 14, 18, 23, 28, 34, 40],
    "LinkToEdge": [2, 4, 6, 9, 12, 15, 19, 23, 28, 34],
}
NAMES_ENG = [
    "Score XX points",
    "Link to XX towers three times each",
    "Score XX points in one run",
    "Skip a tower XX times in one run",
    "Skip two towers XX times in one run",
    "Jump over XX towers",
    "Link near the centre of XX towers",
    "Leave the screen and link XX times",
    "Link near the edge of XX towers",
]
NAMES_AR = [
    "اجمع XX نقطة",
    "اربط بـ XX برج ثلاث مرات",
    "اجمع XX نقطة في محاولة واحدة",
    "تخط برجا XX مرة في محاولة واحدة",
    "تخط برجين XX مرة في محاولة واحدة",
    "اقفز فوق XX برج",
    "اربط بوسط XX برج",
    "اخرج من الشاشة واربط XX مرة",
    "اربط بحافة XX برج",
]

INK = "#FFFFFF"
SHADOW = [0.05, 0.08, 0.16, 0.7]
PANEL = [0.07, 0.1, 0.2, 0.9]
ACCENT = "#F2B45A"


def first_towers():
    """The towers up to the first that reaches into the spawn zone: that one
    starts the chain; those before it lie behind the zone and never enter
    it (the view only moves on). The camera starts at the character (x 0)
    plus 4.5 to 6 (flowPlayer), so the zone starts at 28.5 at the least."""
    zone_left = 4.5 + SPAWN_ZONE[0]
    x, y, shape = FIRST_TOWER
    towers = [(x, y, shape)]
    right = x + TOWER_WIDTHS[shape] / 2
    for gap, rise, shape in FIRST_STEPS:
        if right >= zone_left:
            break
        y = min(-5.0, max(-8.0, y + rise))
        left = right + gap
        x = left + TOWER_WIDTHS[shape] / 2
        towers.append((round(x, 3), y, shape))
        right = left + TOWER_WIDTHS[shape]
    assert right >= zone_left, "the first towers must reach the spawn zone"
    return towers


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def text(value, size, alignment=4, color=INK, bold=True, **extra):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color,
         "shadow": True, "effectColor": SHADOW, "effectSize": 3, "wrap": False}
    if bold:
        t["font"] = "DejaVuSans-Bold"
    t.update(extra)
    return t


def label(name, r, *components, children=None, active=True):
    o = {"name": name, "components": [r, *components]}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def click(op, arg=None):
    b = {"object": "Manger", "component": "Manger", "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def challenge_row(r):
    """A challenge: its name, its bar, the done mark and the skip button.
    Arabic reads from the right, so the row mirrors: the name and bar move
    to the right edge, the mark and the button to the left (the run manager
    sets the name's alignment with the Arabic name)."""
    y = 110 - r * 150
    row = f"Canvas/RankChalenge/ChalengPanel/Row{r}"
    return label(f"Row{r}", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], [1040, 130]),
                 {"type": "Image", "picture": ui.row(1040, 130)},
                 {"type": "LangugeFix", "TxtFix": False, "LangugeShifter1": row + "/Name",
                  "EngPos1": [0, 0, 0], "ArPos1": [220, 0, 0],
                  "LangugeShifter2": row + "/Bar", "EngPos2": [0, 0, 0], "ArPos2": [300, 0, 0]}, children=[
        label("Name", rect([0, 1], [0, 1], [0, 1], [30, -12], [760, 60]), text("", 40, 3, bold=False)),
        label("Bar", rect([0, 0], [0, 0], [0, 0], [30, 22], [680, 30]), {"type": "Image", "picture": ui.bar(680, 30)},
              {"type": "LangugeFix", "TxtFix": False, "LangugeShifter1": row + "/Done",
               "EngPos1": [0, 0, 0], "ArPos1": [-510, 0, 0],
               "LangugeShifter2": row + "/Skip", "EngPos2": [0, 0, 0], "ArPos2": [-832, 0, 0]},
              children=[label("Fill", rect([0, 0], [1, 1], [0, 0.5], [0, 0], [0, 0]),
                              {"type": "Image", "picture": ui.bar(680, 30, fill=True), "fillAmount": 0})]),
        label("Done", rect([1, 0.5], [1, 0.5], [0.5, 0.5], [-265, 0], [90, 90]),
              {"type": "Image", "picture": ui.icon("Done")}, active=False),
        label("Skip", rect([1, 0.5], [1, 0.5], [1, 0.5], [-24, 0], [160, 80]),
              {"type": "Image", "picture": ui.button(160, 80, "Blue")},
              {"type": "Button", "onClick": click("PassTheChalenge", r + 1), "interactable": False},
              children=[uw.icon_label((160, 80), "Video", "SKIP", "تخطَّ", styled, 30, icon_size=34, pad=10,
                                      gap=8, lift=3)]),
    ])


def styled(value, size, alignment, colour, bold=True):
    """The run's text style, for the shared widgets."""
    return text(value, size, alignment, color=colour, bold=bold)


STYLE_OF = {ACCENT: "Gold", "#3C7DD9": "Blue", "#5BD6E8": "Cyan", "#5A6784": "Slate"}


def button(name, r, op, caption, arabic, icon, colour=ACCENT, ink="#2A1400", size=50, active=True,
           target=None):
    """A rounded button with its icon beside its caption, in both languages."""
    w, h = r["sizeDelta"]
    look = {"type": "Image", "picture": ui.button(w, h, STYLE_OF.get(colour, "Glass"))}
    bind = target or click(op)
    # The face stands above its lip: the caption sits a little higher than the middle.
    lip = max(6, int(h) // 14)
    return label(name, r, look, {"type": "Button", "onClick": bind},
                 children=[uw.icon_label((w, h), icon, caption, arabic, styled, size, colour=ink, lift=lip / 2)],
                 active=active)


def pair(name, r, english, arabic, size, colour=INK, alignment=4, bold=True, active=True, mirror=True, extra=()):
    """A caption in both languages."""
    o = uw.pair(english, arabic, lambda v, sz, a, c: text(v, sz, a, color=c, bold=bold), size, colour, r, name,
                alignment, mirror)
    o["components"] += list(extra)
    if not active:
        o["active"] = False
    return o


def end_panels():
    """The end of a run: the continue offer, the end panel, the rating request.

    The end panel keeps clear of the rank panel that the end of a run shows in
    the middle: the scores in a band over the top of the display, the buttons
    along the bottom."""
    centre = [0.5, 0.5]
    top, bottom = [0.5, 1], [0.5, 0]
    end = label("EndPanel", rect([0, 0], [1, 1], centre, [0, 0], [0, 0]),
                {"type": "Panel", "color": [0, 0, 0, 0.5]}, active=False, children=[
        # Opaque: the display under it would show through the scores.
        label("Band", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 210]), {"type": "Panel", "color": PANEL[:3] + [1]}),
        pair("ScoreTXT", rect(top, top, [0.5, 1], [-420, -18], [560, 64]), "SCORE", "النتيجة", 46),
        pair("HighScoreTXT", rect(top, top, [0.5, 1], [-420, -18], [560, 64]), "NEW BEST SCORE", "أفضل نتيجة جديدة",
             46, ACCENT, active=False),
        label("EndScore", rect(top, top, [0.5, 1], [-420, -82], [560, 120]), text("0", 104)),
        pair("BestTXT", rect(top, top, [0.5, 1], [420, -18], [560, 64]), "BEST", "الأفضل", 46, ACCENT),
        label("EndBest", rect(top, top, [0.5, 1], [420, -82], [560, 120]), text("0", 104, color=ACCENT)),
        # Beside the new score, below its caption, with room on every side.
        label("HighScore", rect(top, top, [0.5, 0.5], [-80, -142], [160, 70]),
              {"type": "Image", "picture": ui.badge(160, 70)}, active=False,
              children=[pair("Label", rect([0, 0], [1, 1], centre, [0, 2], [0, 0]), "NEW!", "جديد!", 38)]),
        button("Share", rect(bottom, bottom, [0.5, 0], [-430, 40], [340, 130]), "Share", "SHARE", "شارك", "Share",
               colour="#3C7DD9", ink=INK),
        button("Retry", rect(bottom, bottom, [0.5, 0], [0, 40], [380, 130]), "Retry", "RETRY", "أعد", "Retry",
               size=60),
        button("Home", rect(bottom, bottom, [0.5, 0], [430, 40], [340, 130]), None, "HOME", "الرئيسية", "Home",
               colour="#5A6784", ink=INK, size=42,
               target={"object": "Levels", "component": "LevelManger", "op": "GoTo", "arg": "Home"}),
    ])
    gem = button("GemButton", rect(bottom, bottom, [0.5, 0], [215, 70], [390, 130]), "BayGem", "1 GEM", "1 جوهرة",
                 "Gem", colour="#5BD6E8", ink="#06323A", size=46)
    # What the player owns, under the button: with no gem it is dimmed.
    gem["components"].append({"type": "GemOffer", "CountTxt": "Canvas/ContPanel/Owned/Count"})
    # Dimmed but solid, so the offer beneath does not show through it.
    next(c for c in gem["components"] if c["type"] == "Button")["disabledColor"] = [0.62, 0.66, 0.7, 1]
    # Taller than its buttons need: the gems owned show under the gem button.
    cont = label("ContPanel", rect(centre, centre, centre, [0, 0], [920, 640]),
                 {"type": "Image", "picture": ui.panel(920, 640)}, {"type": "Panel", "color": [0, 0, 0, 0]}, active=False, children=[
        pair("Title", rect(top, top, [0.5, 1], [0, -30], [860, 100]), "CONTINUE?", "هل تتابع؟", 80, ACCENT),
        # Its text is the scene's until the first step shows "4".
        # Beats once a second of the offer's real time (it runs at a third of the speed).
        label("Timer", rect(centre, centre, centre, [0, 40], [400, 200]), text("5", 170), {"type": "Counter"},
              {"type": "Animator", "controller": "Pulse"}),
        button("WatchButton", rect(bottom, bottom, [0.5, 0], [-215, 70], [390, 130]), "VideoAd", "WATCH", "شاهد",
               "Video", active=False, size=48),
        gem,
        label("Owned", rect(bottom, bottom, [0.5, 1], [215, 64], [390, 40]), children=[
            label("Icon", rect(centre, centre, [1, 0.5], [-4, 0], [34, 34]),
                  {"type": "Image", "picture": ui.icon("Gem"), "raycastTarget": False}),
            label("Count", rect(centre, centre, [0, 0.5], [4, 0], [150, 40]), text("0", 32, 3))]),
    ])
    # It opens over the rank panel: a shade over the whole screen sets that
    # panel back, and the card stands on it. The shade lets presses through,
    # so the end panel's buttons work as before. The buttons keep their
    # places (docs/scenes.md), laid out from the middle of the screen.
    rate = label("RatePanel", rect([0, 0], [1, 1], centre, [0, 0], [0, 0]),
                 {"type": "Panel", "color": [0.02, 0.03, 0.08, 0.6], "raycastTarget": False}, active=False, children=[
        label("Card", rect(centre, centre, centre, [0, 20], [1040, 540]),
              {"type": "Image", "picture": ui.panel(1040, 540)}),
        pair("Title", rect(centre, centre, centre, [0, 195], [980, 110]), "ENJOYING SKYSWING?", "هل تستمتع باللعبة؟",
             74, ACCENT),
        pair("Ask", rect(centre, centre, centre, [0, 40], [980, 100]), "Rate it on the store: it helps a lot!",
             "قيّمها في المتجر، فهذا يساعدنا كثيرا!", 50, bold=False),
        button("Rate", rect(centre, centre, centre, [-230, -135], [400, 130]), "RateTheGame", "RATE", "قيّم", "Star"),
        button("NotRate", rect(centre, centre, centre, [230, -135], [400, 130]), "NotRate", "NOT NOW", "ليس الآن",
               "Close", colour="#5A6784", ink=INK, size=46),
    ])
    return end, cont, rate


def canvas():
    hud = [
        label("Coins", rect([0, 1], [0, 1], [0, 1], [40, -30], [300, 70]), children=[
            label("Icon", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [56, 56]), {"type": "Image", "picture": ui.icon("Coin")}),
            label("CoinsTxt", rect([0, 0.5], [0, 0.5], [0, 0.5], [72, 0], [230, 70]), text("0", 48, 3))]),
        label("Gems", rect([0, 1], [0, 1], [0, 1], [40, -110], [300, 70]), children=[
            label("Icon", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [56, 56]), {"type": "Image", "picture": ui.icon("Gem")}),
            label("GemsTxt", rect([0, 0.5], [0, 0.5], [0, 0.5], [72, 0], [230, 70]), text("0", 48, 3))]),
        label("ScoreText", rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -20], [600, 130]), text("0", 110)),
        pair("Best", rect([0.5, 1], [0.5, 1], [1, 1], [-10, -150], [200, 50]), "BEST", "الأفضل", 34, ACCENT, 5, mirror=False),
        label("BestScoreText", rect([0.5, 1], [0.5, 1], [0, 1], [10, -150], [300, 50]), text("0", 40, 3, color=ACCENT)),
        label("BounsesTxt", rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, -300], [500, 140]),
              text("", 120, color="#FFE27A"), {"type": "Animator", "controller": "BonusText"}),
        # A new player's first steps (FirstHint hides it for everyone else).
        # In the sky between the score and the ledge tops, clear of both.
        label("FirstHint", rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, -300], [1300, 90]),
              text("", 58, color="#FFFFFF"), {"type": "FirstHint"}),
        label("PauseButton", rect([1, 1], [1, 1], [1, 1], [-30, -30], [110, 110]),
              {"type": "Image", "picture": ui.round_button(110, "Glass")}, {"type": "Button", "onClick": click("Pause")},
              children=[label("Icon", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 3], [56, 56]),
                              {"type": "Image", "picture": ui.icon("Pause"), "raycastTarget": False})]),
    ]
    pause = label("PausePanel", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                  {"type": "Panel", "color": [0, 0, 0, 0.45]}, active=False, children=[
        button("Resume", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 40], [360, 110]), "Pause", "RESUME", "تابع", "Play"),
    ])
    rank = label("RankChalenge", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -10], [1120, 640]),
                 {"type": "Image", "picture": ui.panel(1120, 640)}, {"type": "Panel", "color": [0, 0, 0, 0]},
                 {"type": "Animator", "controller": "ChallengePanel"},
                 active=False, children=[
        pair("Rank", rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -20], [700, 80]), "CHALLENGES", "التحديات", 56, ACCENT,
             extra=[{"type": "Animator", "controller": "ChallengePanel"}]),
        label("ChalengPanel", rect([0, 0], [1, 1], [0.5, 0.5], [0, -30], [0, -60]),
              {"type": "Animator", "controller": "ChallengePanel"},
              children=[challenge_row(r) for r in range(3)]),
        label("Close", rect([1, 1], [1, 1], [0.5, 0.5], [-10, -10], [90, 90]),
              {"type": "Image", "picture": ui.round_button(90, "Red")}, {"type": "Button", "onClick": click("RankCloser")},
              children=[label("Icon", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 2], [42, 42]),
                              {"type": "Image", "picture": ui.icon("Close"), "raycastTarget": False})]),
    ])
    end, cont, rate = end_panels()
    return {"name": "Canvas", "components": [{"type": "Canvas"}],
            # The end panel lies under the rank panel, which the end of a run
            # shows too: its skip buttons stay pressable.
            # Coins flying to the counter and the level-up's confetti, over everything.
            "children": hud + [pause, end, rank, cont, rate,
                               label("RewardFx", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                     {"type": "RewardFx", "CoinPicture": ui.icon("Coin")})]}


def manger():
    rows = [f"Canvas/RankChalenge/ChalengPanel/Row{r}" for r in range(3)]
    return {"name": "Manger", "components": [{
        "type": "Manger",
        "Tower": ["Tower0", "Tower1", "Tower2", "Tower3", "SmallBuilding0", "SmallBuilding1"],
        "TowerSize": TOWER_WIDTHS,
        "BestScoreText": "Canvas/BestScoreText",
        "ScoreText": "Canvas/ScoreText",
        "PausePanel": "Canvas/PausePanel",
        "EndPanel": "Canvas/EndPanel",
        "RankChalenge": "Canvas/RankChalenge",
        "ChalengPanel": "Canvas/RankChalenge/ChalengPanel",
        "BounsesTxt": "Canvas/BounsesTxt",
        "EndScore": "Canvas/EndPanel/EndScore",
        "EndBest": "Canvas/EndPanel/EndBest",
        "ContPanel": "Canvas/ContPanel",
        "WatchButton": "Canvas/ContPanel/WatchButton",
        "RatePanel": "Canvas/RatePanel",
        "HighScore": "Canvas/EndPanel/HighScore",
        "AllCharacters": [f"Character{k}" for k in range(10)],  # one per slot of "Player"
        "ChalengRewarded": [r + "/Skip" for r in rows],
        "ChalengName": [r + "/Name" for r in rows],
        "ChalengValue": [r + "/Bar/Fill" for r in rows],
        "Done": [r + "/Done" for r in rows],
        "CompliteChalengeAnimator": "Canvas/RankChalenge/ChalengPanel",
        "RankAnimator": "Canvas/RankChalenge/Rank",
        "CoinsTxt": "Canvas/Coins/CoinsTxt",
        "GemsTxt": "Canvas/Gems/GemsTxt",
        "HighScoreTXT": "Canvas/EndPanel/HighScoreTXT",
        "ScoreTXT": "Canvas/EndPanel/ScoreTXT",
        "ArFont": "DejaVuSans",
    }]}


def zone(name, x0, x1, y0, y1, *components, tag=None):
    """A zone riding with the camera; x relative to it, y in the world."""
    o = {"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2 - CAMERA_Y, 10],
         "components": [{"type": "BoxShape", "size": [x1 - x0, y1 - y0], "isTrigger": tag is None}, *components]}
    if tag:
        o["tag"] = tag
    return o


SKYLINE_HEIGHT = 9.0 * SCALE
SKYLINE_BOTTOM = round(CAMERA_Y - CAMERA_SIZE - 0.3 * SCALE, 2)  # world y: a little under the view, so no sky shows beneath


# The background layers, far to near: (image names, picture, height, world y
# of the bottom, drift, sorting order). The drift is the share of the
# character's travel a layer slides back by: the nearer, the more.
LAYERS = [
    ("BC", "Clouds", 7.0 * SCALE, -8.1 + 6.1 * SCALE, 0.04, -20),
    ("B", "Skyline", SKYLINE_HEIGHT, SKYLINE_BOTTOM, 0.1, -10),
    ("BN", "Near", 6.0 * SCALE, SKYLINE_BOTTOM, 0.25, -8),
]


def skyline(name, x, picture="Skyline", height=SKYLINE_HEIGHT, bottom=SKYLINE_BOTTOM, order=-10):
    """One background image, IMAGE_LENGTH long, in the run's city theme
    (tools/make_world_pictures.py). Its marker, 4 x SCALE in from the right edge,
    reaches the shelf zone once the image has left the view, and the image
    is handed forward."""
    y = bottom + height / 2 - CAMERA_Y
    return {"name": name, "position": [x, y],
            "components": [
                {"type": "SpriteRenderer", "picture": picture + "1", "size": [IMAGE_LENGTH, height],
                 "sortingLayer": "Background", "sortingOrder": order},
                {"type": "ChangeSprite", "City2": picture + "2", "City3": picture + "3"},
                {"type": "BoxShape", "size": [0.5, 0.5], "offset": [IMAGE_LENGTH / 2 - 4 * SCALE, 0],
                 "isTrigger": True}]}


def layer(prefix, picture, height, bottom, drift, order):
    name = "Background" if prefix == "B" else "Background" + prefix[1:]
    return {"name": name, "position": [0, 0, 10],
            "components": [{"type": "BackgroundMove", "MoveSpeed": drift, "Img1": f"./{prefix}1",
                            "Img2": f"./{prefix}2", "ImgLong": IMAGE_LENGTH}],
            "children": [skyline(f"{prefix}{k + 1}", k * IMAGE_LENGTH, picture, height, bottom, order)
                         for k in range(2)]}


def camera():
    view_h = CAMERA_SIZE * 2
    return {
        "name": "Camera", "tag": "MainCamera", "position": [6, CAMERA_Y, -10],
        "components": [{"type": "Camera", "size": CAMERA_SIZE, "background": "#BFDCF2"}, {"type": "flowPlayer"}],
        "children": [
            {"name": "BG_4", "position": [0, 0, 10], "components": [
                {"type": "SpriteRenderer", "picture": "Sky", "size": [80 * SCALE, view_h + 2 * SCALE], "color": "#BFDCF2",
                 "sortingLayer": "Background", "sortingOrder": -30},
                {"type": "ChangeSprite"}]},
            # The theme's light over the tinted sky (tools/make_world_pictures.py).
            {"name": "BG_Haze", "position": [0, 0, 10], "components": [
                {"type": "SpriteRenderer", "picture": "Haze1", "size": [80 * SCALE, view_h + 2 * SCALE],
                 "sortingLayer": "Background", "sortingOrder": -29},
                {"type": "ChangeSprite", "City2": "Haze2", "City3": "Haze3"}]},
            *[layer(*l) for l in LAYERS],
            zone("SpawnZone", *SPAWN_ZONE, *ZONE_Y, {"type": "TowerTrigger", "ToSeelf": False}),
            zone("ShelfZone", *SHELF_ZONE, *ZONE_Y, {"type": "TowerTrigger", "ToSeelf": True}),
            zone("OutOfScreen", -HALF_VIEW, HALF_VIEW, OUT_ZONE_BOTTOM, OUT_ZONE_BOTTOM + 20 * SCALE,
                 {"type": "OutofTheScreen"}),
            zone("KillZone", -3 * HALF_VIEW, 3 * HALF_VIEW, KILL_TOP - 1.6 * SCALE, KILL_TOP, tag="Kill"),
        ]}


def catalogue():
    c = {"type": "DailyChalenge", **TABLES, "ChalengeNameEng": NAMES_ENG, "ChalengeNameAr": NAMES_AR}
    return {"name": "DailyChalenge", "components": [c]}


def stick(name):
    return {"name": name, "position": [-50, -50], "components": [
        {"type": "SpriteRenderer", "picture": "WebStick", "size": [0.5 * SCALE, 0.5 * SCALE], "sortingOrder": 3},
        {"type": "Animator", "controller": "Stick"},
        # A puff of threads where the web sticks (ThePlayer plays it).
        {"type": "ParticleEffect", "playOnStart": False, "looping": False, "duration": 0.05, "burst": 10,
         "emitRate": 0, "lifetime": 0.35, "speed": 2.2 * SCALE, "spread": 360, "startSize": 0.12 * SCALE,
         "endSize": 0.02 * SCALE,
         "startColor": "#FFFFFFE0", "endColor": "#DDE8F400", "maxParticles": 12, "sortingOrder": 3}]}


def small_building(index, width, height, colour):
    """A low building laid in a gap beside a tower: deadly like every
    building, scored as passed like every tower, never asking for a
    successor and never reused (its kind is not one the field lays)."""
    # Above its position (-5), times SCALE: its roof at -6, a low roof at the
    # foot of the view, under the lowest the character flies between ledges
    # (its feet at about -5.5). Higher, at -0.5, it stood in the swing's way:
    # three of fifty human-timed runs died on one where no timing got past.
    top = -1 / 3
    return {"object": {"name": "SmallBuilding", "tag": "Tower", "scale": [SCALE, SCALE], "components": [
        {"type": "TowerScript", "Num": 4 + index, "older": True},
        {"type": "BoxShape", "size": [width, height], "offset": [0, top - height / 2]}],
        "children": [
            # The picture (tools/make_world_pictures.py) holds the roof too.
            {"name": "Body", "position": [0, top - height / 2], "components": [
                # In front of any tower column and its windows it overlaps
                # (it is laid beside one): a low building nearer the view,
                # still under every ledge.
                {"type": "SpriteRenderer", "picture": f"SmallBuilding{index}", "size": [width, height],
                 "sortingOrder": -4},
                # Its windows lit at dusk and night.
                {"type": "CityPicture", "City2": f"SmallBuilding{index}Dusk", "City3": f"SmallBuilding{index}Night"}]}]}}


def main():
    objects = [manger(), catalogue(), stick("Stick1"), stick("Stick2"),
               # Kept across scenes by the first scene that brings it; a run
               # opened directly (no consent step before it) starts its own.
               {"name": "AdsManger", "components": [{"type": "AdsManger", "initOnStart": True}]},
               {"name": "Analytics", "components": [{"type": "AnalyticsService"}]},
               {"name": "Levels", "components": [{"type": "LevelManger"}]}]
    towers = first_towers()
    for i, (x, y, shape) in enumerate(towers):
        objects.append({"name": f"Tower{i + 1}", "template": f"Tower{shape}", "position": [x, y]})
    objects.append(camera())
    objects.append(canvas())
    out = ROOT / "assets" / "scenes" / "Gameplay.json"
    out.write_text(json.dumps({"objects": objects}, indent=1, ensure_ascii=False) + "\n")
    print(f"wrote {out.relative_to(ROOT)}")
    for i, (w, h, colour) in enumerate([(2.4, 4.5, "#45536B"), (3.2, 3.8, "#3E4A60")]):
        p = ROOT / "assets" / "templates" / f"SmallBuilding{i}.json"
        p.write_text(json.dumps(small_building(i, w, h, colour), indent=1) + "\n")
        print(f"wrote {p.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
