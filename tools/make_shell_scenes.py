#!/usr/bin/env python3
"""Writes the opening scenes into assets/scenes/: Splash, Story and Loading,
the tutorial scene Tranning, and the story's animation assets/anim/Story.json.

The pictures are flat shapes (sprites and interface rectangles) in the
palette of the swing scene; the texts use the bundled DejaVu faces, which
hold the Arabic presentation forms. Interface positions are reference
pixels of the 1920 x 1080 canvas; everything that must stay on screen from
4:3 to 21:9 sits within 1440 pixels of width around the centre.
Run from the repository root: tools/make_shell_scenes.py
"""
import json
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import ui_pictures as ui  # noqa: E402
import ui_widgets as uw  # noqa: E402
from make_characters import HAND  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent

NIGHT = "#16213E"
DUSK = "#2B2D5C"
TOWER = "#3A3F73"
TOWER_FAR = "#2A2F5A"
WINDOW = "#F7D774"
WEB = "#FFFFFF"
TITLE = "#FFFFFF"
CAPTION = "#E9ECF8"

# The story: four panels of four seconds, the strip sliding one panel on at
# the end of each. Panels are this far apart, wider than a 21:9 screen, so
# only one is ever seen.
PANEL_STEP = 2600
PANEL_SECONDS = 4.0
SLIDE_SECONDS = 0.6


def obj(name, components=(), children=(), **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def text(value, size=48, color=CAPTION, bold=False, alignment=4, **extra):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": alignment}
    if bold:
        t["font"] = "DejaVuSans-Bold"
    t.update(extra)
    return t


def box(name, pos, size, color, anchor=(0.5, 0.5), pivot=(0.5, 0.5), children=()):
    """An interface rectangle of one colour."""
    return obj(name, [rect(pos, size, anchor, pivot), {"type": "Image", "color": color, "raycastTarget": False}],
               children)


def label(name, value, pos, area, **style):
    return obj(name, [rect(pos, area), text(value, **style)])


def both(name, english, arabic, pos, area, **style):
    """A label in English and Arabic: the stored language shows one."""
    return obj(name, [rect(pos, area), {"type": "LangugeFix"}], [
        obj("Eng", [fill(), text(english, **style)]),
        obj("Ar", [fill(), text(arabic, **style), {"type": "TextFix"}])])


def logo(pos, scale):
    """The title logo (tools/ui_pictures.py), 974 x 260 at full size."""
    return obj("Title", [rect(pos, (round(974 * scale), round(260 * scale))),
                         {"type": "Image", "picture": "Logo", "raycastTarget": False}])


def camera(background):
    return obj("Camera", [{"type": "Camera", "size": 5, "background": background}], tag="MainCamera",
               position=[0, 0, -10])


def sprite(name, pos, size, color, order=0, layer="Default", picture=None):
    s = {"type": "SpriteRenderer", "size": list(size), "color": color, "sortingLayer": layer, "sortingOrder": order}
    if picture:  # tools/make_world_pictures.py, tools/make_characters.py
        s["picture"] = picture
    return obj(name, [s], position=list(pos))


def ads_facade():
    """The ads facade, kept for the whole process: the first copy stays,
    copies brought by scenes entered later remove themselves."""
    return obj("AdsManger", [{"type": "OnlyMe"}, {"type": "DontDestroy"}, {"type": "AdsManger"}])


def analytics_service():
    """The analytics facade, kept single across scenes like the ads facade."""
    return obj("AnalyticsService", [{"type": "OnlyMe"}, {"type": "DontDestroy"}, {"type": "AnalyticsService"}])


def level_manger():
    return obj("LevelManger", [{"type": "LevelManger"}])


# --- Splash ---

def splash():
    world = [camera(NIGHT)]
    rng = random.Random(4)
    x = -11.0
    i = 0
    while x < 11:
        w = rng.uniform(1.2, 2.2)
        h = rng.uniform(1.5, 4.5)
        world.append(sprite("Far%d" % i, (x + w / 2, -5 + h / 2), (w - 0.1, h), TOWER_FAR, 0, "Background", "House"))
        x += w
        i += 1
    world += [
        sprite("TowerLeft", (-4.5, -3.5), (2.2, 5), "#FFFFFF", 1, picture="NightBuilding0"),
        sprite("TowerRight", (3.8, -2.6), (2.0, 6.8), "#FFFFFF", 1, picture="NightBuilding1"),
        # The first character swinging, the web from its hand.
        sprite("Hero", (-2.1, -1.6), (2.4, 2.4), "#FFFFFF", 5, picture="Figure0Swing"),
        obj("Web", [{"type": "LineRenderer", "points": [[round(-2.1 + HAND[0], 3), round(-1.6 + HAND[1], 3)],
                                                       [2.9, 0.75]],
                     "startWidth": 0.08, "endWidth": 0.05, "startColor": WEB, "endColor": "#E3ECF5",
                     "sortingOrder": 4}]),
    ]
    canvas = obj("Canvas", [{"type": "Canvas"}], [
        logo((0, 250), 1.0),
        both("Subtitle", "one touch \u00b7 an endless skyline", "لمسة واحدة \u00b7 مدينة بلا نهاية", (0, 120),
             (1400, 80), size=54, color=CAPTION, shadow=True, effectColor=[0, 0, 0, 0.6], effectSize=3),
    ])
    return {"objects": [
        # Kept for the whole process: the record store, the ads and analytics facades.
        obj("SaveLoad", [{"type": "SaveLoad"}]),
        ads_facade(),
        analytics_service(),
        level_manger(),
        # The splash's 2 s and the story's 16 s leave time to make the next
        # scenes' pictures, so that none of their first frames waits for them.
        # The home screen asks for the run's (held until drawn, they would
        # only add to the story's memory here).
        obj("PrepareScenes", [{"type": "PrepareScenes", "scenes": ["Story", "Loading", "Home"]}]),
    ] + world + [canvas]}


# --- Story ---

STORY = [
    ("Night falls over the city. The towers glow.", "يحل الليل على المدينة وتتلألأ الأبراج.", DUSK),
    ("Up on a roof, one hero with one web.", "فوق سطح، بطل واحد وخيط واحد.", "#23406B"),
    ("Touch and hold to swing. Let go to fly.", "المس باستمرار لتتأرجح، واترك لتطير.", "#2D5F8A"),
    ("How far across the skyline can you go?", "إلى أي مدى ستصل فوق المدينة؟", "#3D7FA8"),
]


def story_panel(index):
    caption, arabic, sky = STORY[index]
    content = [box("Sky", (0, 0), (PANEL_STEP, 1080), sky)]
    # The panel's picture (tools/ui_pictures.py), as wide as the strip's step.
    content.append(obj("Picture", [rect((0, 0), (PANEL_STEP, 1080)),
                                   {"type": "Image", "picture": ui.story(index), "raycastTarget": False}]))
    content.append(box("CaptionBand", (0, 430), (PANEL_STEP, 150), [0, 0, 0, 0.35]))
    content.append(both("Caption", caption, arabic, (0, 430), (1400, 150), size=60, color=TITLE, shadow=True,
                        effectColor=[0, 0, 0, 0.6], effectSize=3))
    return obj("Panel%d" % (index + 1), [rect((index * PANEL_STEP, 0), (PANEL_STEP, 1080))], content)


def story_animation():
    """The strip holds each panel, then slides the next one in."""
    keys = []
    t = 0.0
    for i in range(len(STORY)):
        keys.append({"time": round(t, 3), "value": [-i * PANEL_STEP, 0]})
        t += PANEL_SECONDS
        if i + 1 < len(STORY):
            keys.append({"time": round(t - SLIDE_SECONDS, 3), "value": [-i * PANEL_STEP, 0]})
    keys.append({"time": round(t, 3), "value": [-(len(STORY) - 1) * PANEL_STEP, 0]})
    return {"entry": "Play", "states": [{"name": "Play", "length": t, "loop": False, "offset": keys}]}


def story():
    strip = obj("Story", [
        {"type": "StoryStarter", "tst": "."},
        # Both wait, disabled, for the story's start step.
        {"type": "Animator", "controller": "Story", "enabled": False},
        {"type": "AudioTrigger", "event": "Story", "enabled": False},
    ], [story_panel(i) for i in range(len(STORY))])
    canvas = obj("Canvas", [{"type": "Canvas"}], [
        strip,
        both("Skip", "Lift your finger to skip", "ارفع إصبعك للتخطي", (0, 50), (900, 60), size=34,
             color=[1, 1, 1, 0.7]),
    ])
    # The skip hint hangs at the bottom of the screen.
    canvas["children"][1]["components"][0].update({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                   "pivot": [0.5, 0], "anchoredPosition": [0, 40]})
    return {"objects": [level_manger(), camera(NIGHT), canvas]}


# --- Loading ---

# Both buttons keep their places in both languages, so a script (or a
# player who switches language) finds them in the same spot.
YES_POS = (-250, -250)
NO_POS = (250, -250)
BUTTON_SIZE = (470, 120)

QUESTION = {
    "Eng": {
        "title": "Personalised ads?",
        "body": ("Skyswing is free and shows ads. May our ad partner use data from this device "
                 "to pick ads that suit you? If you say no, you still see ads, just not personalised ones. "
                 "Your answer stays on this device; reset your data on the home screen to answer again."),
        "yes": "Yes, personalise",
        "no": "No, thanks",
    },
    "Ar": {
        "title": "إعلانات مخصصة؟",
        "body": ("اللعبة مجانية وتعرض إعلانات. هل تسمح لشريك الإعلانات باستخدام بيانات من هذا الجهاز "
                 "لاختيار إعلانات تناسبك؟ إذا رفضت فستظهر لك الإعلانات أيضا، لكنها لن تكون مخصصة. "
                 "يبقى جوابك على هذا الجهاز، ولتجيب من جديد أعد ضبط بياناتك من الشاشة الرئيسية."),
        "yes": "نعم، خصصها",
        "no": "لا، شكرا",
    },
}


def answer_button(name, value, pos, caption, color, arabic):
    label_components = [fill(), text(caption, size=42, color="#FFFFFF", bold=True)]
    if arabic:
        label_components.append({"type": "TextFix"})
    face = ui.button(*BUTTON_SIZE, ui.colour_style(color))
    return obj(name, [rect(pos, BUTTON_SIZE), {"type": "Image", "picture": face},
                      {"type": "Button", "onClick": {"object": "Loading", "component": "Loading",
                                                     "op": "PersonilizeAds", "arg": value}}],
               [obj("Label", label_components)])


def question(lang):
    q = QUESTION[lang]
    arabic = lang == "Ar"
    align = 5 if arabic else 3  # body text starts at the reader's side
    title = [rect((0, 275), (1100, 110)), text(q["title"], size=64, color="#F2B45A", bold=True)]
    body = [rect((0, 40), (1100, 330)), text(q["body"], size=38, color=CAPTION, alignment=align)]
    if arabic:
        title.append({"type": "TextFix"})
        body.append({"type": "TextFix"})
    return obj(lang, [fill()], [
        obj("Title", title),
        obj("Body", body),
        answer_button("Yes", True, YES_POS, q["yes"], "#3FA66B", arabic),
        answer_button("No", False, NO_POS, q["no"], "#5A6078", arabic),
    ])


def loading():
    ask = obj("AskAds", [fill(), {"type": "Panel", "color": [0.02, 0.03, 0.08, 0.78]}], [
        # The game's panel, its title on the header band.
        obj("Dialog", [rect((0, 0), (1240, 760)), {"type": "Image", "picture": ui.panel(1240, 760, 180)},
                       {"type": "LangugeFix", "Ar": "./Ar", "Eng": "./Eng"}],
            [question("Eng"), question("Ar")]),
    ], active=False)
    screen = obj("Canvas", [{"type": "Canvas"}], [
        logo((0, 120), 0.7),
        label("Wait", "Loading\u2026", (0, -40), (900, 80), size=52, color=CAPTION),
    ])
    # The question sits on top of everything else, and its backdrop keeps
    # presses from anything beneath.
    on_top = obj("QuestionCanvas", [{"type": "Canvas", "sortingOrder": 100}], [ask])
    return {"objects": [
        # The consent step needs the facade at its start: a copy here serves
        # a run that opens this scene directly, and goes when one survives.
        ads_facade(),
        level_manger(),
        obj("Loading", [{"type": "Loading", "AskAds": "QuestionCanvas/AskAds"}]),
        camera(NIGHT), screen, on_top,
    ]}


# --- Tranning ---

# The character's start: its hand's first shot meets the first anchor at
# about 45 degrees, and the scripted drifts keep it below both roofs.
TUTOR_START = (-4.2, -0.2)
# Each tower stands so that the bottom of its roof block is the anchor.
TUTOR_TOWERS = [("Tower1", "Tower0", (0.2, 4.3 - 6.3)), ("Tower2", "Tower0", (7.17, 3.29 - 6.3))]


def hand(name, pressed, active):
    """A hand over the spot a player would touch: lifted, or pressing on a ring."""
    parts = [label("Finger", "\u261d", (0, 40 if not pressed else 0), (220, 220), size=170, color="#FFFFFF",
                   shadow=True, effectColor=[0, 0, 0, 0.5], effectSize=4)]
    if pressed:
        parts.insert(0, label("Ring", "\u25ef", (-6, -80), (200, 200), size=120, color=[1, 1, 1, 0.85]))
    o = obj(name, [rect((520, 330), (260, 300), anchor=(0.5, 0), pivot=(0.5, 0.5))], parts)
    if not active:
        o["active"] = False
    return o


def tranning():
    world = [camera("#BFDCF2")]
    world[0]["position"] = [0, 1.5, -10]
    world[0]["components"] = [{"type": "Camera", "size": 6.5, "background": "#BFDCF2"}, {"type": "flowPlayer"}]
    rng = random.Random(8)
    x = -16.0
    i = 0
    while x < 34:
        w = rng.uniform(1.6, 3.2)
        h = rng.uniform(3.0, 7.5)
        world.append(sprite("Far%d" % i, (x + w / 2, -5 + h / 2), (w - 0.15, h), "#9DB8D6", -10, "Background",
                            "House"))
        x += w
        i += 1
    # The run builds the character and the towers at three times their
    # pictures' size (their templates' scale); the tutorial's scripted
    # demonstration keeps them at size 1.
    world += [obj(name, template=tmpl, position=list(pos), scale=[1, 1]) for name, tmpl, pos in TUTOR_TOWERS]
    world.append(obj("Player", template="Character0", position=list(TUTOR_START), scale=[1, 1]))
    world.append(obj("WebTutor", [], [sprite("Flash", HAND, (0.34, 0.34), "#FFFFFF", 7)], active=False))
    world.append(obj("TutorWeb", [{"type": "LineRenderer", "points": [[0, 0], [0, 0]], "startWidth": 0,
                                    "endWidth": 0, "startColor": WEB, "endColor": "#E3ECF5"}]))
    canvas = obj("Canvas", [{"type": "Canvas"}], [
        obj("Score", [rect((0, -40), (600, 180), anchor=(0.5, 1), pivot=(0.5, 1)),
                      text("0", size=130, color="#FFFFFF", bold=True, outline=True, effectColor=[0, 0, 0, 0.6],
                           effectSize=4)]),
        obj("How", [rect((0, 70), (1200, 110), anchor=(0.5, 0), pivot=(0.5, 0)),
                    text("", size=64, color="#FFFFFF", bold=True, outline=True, effectColor=[0.1, 0.15, 0.3, 0.8],
                         effectSize=4)]),
        hand("Hand1", False, True),
        hand("Hand2", True, False),
        # The way out: a round icon button the size and shape of the run's
        # pause button, in the opposite corner; slate like the end panel's
        # home button, as glass would be lost on the tutorial's pale sky.
        obj("Home", [rect((30, -30), (110, 110), anchor=(0, 1), pivot=(0, 1)),
                     {"type": "Image", "picture": ui.round_button(110, "Slate")},
                     {"type": "Button", "onClick": {"object": "LevelManger", "component": "LevelManger", "op": "GoTo",
                                                    "arg": "Home"}}],
            [obj("Icon", [rect((0, 3), (56, 56)), {"type": "Image", "picture": ui.icon("Home"),
                                                   "raycastTarget": False}])]),
    ])
    tutor = obj("Tutor", [{"type": "Tutor", "Score": "Canvas/Score", "Hand1": "Canvas/Hand1", "Hand2": "Canvas/Hand2",
                           "WebTutor": "WebTutor", "TutorWebLine": "TutorWeb", "How": "Canvas/How"}])
    return {"objects": [
        # The run manager in its tutorial mode: it sees the scene's name.
        obj("Manger", [{"type": "Manger"}]),
        level_manger(),
    ] + world + [canvas, tutor]}


def write(path, doc):
    path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(path.relative_to(ROOT))


def main():
    scenes = ROOT / "assets" / "scenes"
    write(scenes / "Splash.json", splash())
    write(scenes / "Story.json", story())
    write(scenes / "Loading.json", loading())
    write(scenes / "Tranning.json", tranning())
    write(ROOT / "assets" / "anim" / "Story.json", story_animation())


if __name__ == "__main__":
    main()
