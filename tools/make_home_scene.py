#!/usr/bin/env python3
"""Writes the home screen, assets/scenes/Home.json.

The layout is drawn at the interface's reference size of 1920 x 1080 and
anchored to the edges it belongs to, so it holds from 4:3 (1440 wide) to 21:9.
Every label exists twice, English and Arabic, under a LangugeFix; the Arabic
one is shaped by TextFix when it is first shown.

Run from the repository root: python3 tools/make_home_scene.py
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_characters import LETTERS, PRICES  # noqa: E402
import ui_pictures as ui  # noqa: E402
import ui_widgets as uw  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "scenes" / "Home.json"

INK = "#1F2A44"
PAPER = "#FFFFFF"
ACCENT = "#E8505B"
GOLD = "#F2C230"
SHADE = "#10182ACC"
CARD = "#F4F6FA"
TITLE = "#F2B45A"   # panel titles, on the panels' header band
BODY = "#E9ECF8"    # texts on the night-blue panels
HEADER = 110        # the panels' header band

TOP_LEFT, TOP, TOP_RIGHT = [0, 1], [0.5, 1], [1, 1]
LEFT, CENTER, RIGHT = [0, 0.5], [0.5, 0.5], [1, 0.5]
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = [0, 0], [0.5, 0], [1, 0]


def rect(anchor, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
            "pivot": pivot or anchor, "anchoredPosition": pos, "sizeDelta": size}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(colour=PAPER, picture=None):
    c = {"type": "Image", "color": colour}
    if picture:
        c["picture"] = picture
    return c


def text(value, size=44, colour=INK, align=4, bold=False, wrap=True):
    t = {"type": "Text", "text": value, "fontSize": size, "color": colour, "alignment": align}
    if not wrap:
        t["wrap"] = False
    if bold:
        t["font"] = "DejaVuSans-Bold"
    return t


def call(target, component, op, arg=None):
    b = {"object": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def home(op, arg=None):
    return call("Manger", "HomeManger", op, arg)


def show(panel):
    return call("Canvas/" + panel, "Panel", "Show")


def hide(panel):
    return call("Canvas/" + panel, "Panel", "Hide")


def label(name, english, arabic, layout, size=44, colour=INK, align=4, bold=True):
    """A text in both languages: the stored language picks one when the scene loads."""
    return {"name": name, "components": [layout, {"type": "LangugeFix"}], "children": [
        {"name": "Eng", "components": [text(english, size, colour, align, bold)]},
        {"name": "Ar", "components": [text(arabic, size, colour, align, bold), {"type": "TextFix"}]},
    ]}


def face_text(value, size, align, colour):
    """The text style of a button's face (tools/ui_widgets.py lays it out)."""
    return text(value, size, colour, align, True, wrap=False)


def button(name, layout, binding, english=None, arabic=None, colour=ACCENT, text_colour=PAPER,
           size=44, picture=None, interactable=True, children=None, icon=None, pad=22):
    kids = []
    w, h = layout.get("sizeDelta", (0, 0))
    lip = max(6, int(h) // 14)
    if english is not None and icon:
        kids.append(uw.icon_label((w, h), icon, english, arabic, face_text, size, text_colour, pad=pad,
                                  lift=lip / 2))
    elif english is not None:
        kids.append(label("Label", english, arabic, stretch(), size, text_colour))
    elif icon:
        kids.append(uw.icon_image(icon, round(min(w, h) * 0.5), text_colour, (0, lip / 2)))
    kids += children or []
    b = {"type": "Button", "onClick": binding}
    if not interactable:
        b["interactable"] = False
    look = image(colour, picture)
    if picture is None and isinstance(colour, str) and len(colour) == 7 and layout.get("sizeDelta"):
        # A rounded face in the button's colour, at the button's own size.
        look = image(PAPER, ui.button(w, h, ui.colour_style(colour)))
    return {"name": name, "components": [layout, look, b], "children": kids}


def round_button(name, layout, binding, icon, colour=INK):
    """A round button showing only its icon (close, settings, about)."""
    size = layout["sizeDelta"][0]
    return {"name": name, "components": [layout, image(PAPER, ui.round_button(size, ui.colour_style(colour))),
                                         {"type": "Button", "onClick": binding}],
            "children": [uw.icon_image(icon, round(size * 0.48), PAPER, (0, -max(4, size // 16) / 2 + 1))]}


def panel(name, children, active=False, shade=SHADE):
    return {"name": name, "active": active,
            "components": [stretch(), {"type": "Panel", "color": shade}], "children": children}


def card(name, size, children, header=True):
    """A pop-up's panel: night blue on a soft shadow, the title on a band across its top."""
    return {"name": name, "components": [rect(CENTER, [0, 0], size),
                                         image(PAPER, ui.panel(*size, HEADER if header else 0))],
            "children": children}


def title_label(english, arabic, width):
    """A pop-up's title, in the middle of its header band."""
    return label("Title", english, arabic, rect(TOP, [0, -20 - (HEADER - 84) / 2], [width, 84]), 54, TITLE)


def close_button(binding):
    return round_button("Close", rect(TOP_RIGHT, [-10, -10], [84, 84]), binding, "Close", "#B83A44")


def counters():
    def counter(name, picture, field_name, y):
        return {"name": name, "components": [rect(TOP_LEFT, [40, y], [330, 96]), image(PAPER, ui.pill(330, 96))],
                "children": [
                    {"name": picture, "components": [rect(LEFT, [14, -3], [70, 70]),
                                                     image(PAPER, ui.icon(picture))]},
                    {"name": field_name, "components": [rect(LEFT, [104, -3], [210, 80]),
                                                        text("0", 52, PAPER, 3, True, wrap=False)]}]}

    def stat(name, english, arabic, field_name, y):
        return {"name": name, "components": [rect(TOP_RIGHT, [-40, y], [380, 96]), image(PAPER, ui.pill(380, 96))],
                "children": [
                    label("Title", english, arabic, rect(LEFT, [26, -3], [200, 80]), 32, BODY, 3),
                    {"name": field_name, "components": [rect(RIGHT, [-26, -3], [160, 80]),
                                                        text("0", 48, TITLE, 5, True, wrap=False)]}]}

    return [counter("Coins", "Coin", "CoinsTxt", -40), counter("Gems", "Gem", "GemsTxt", -150),
            stat("Best", "Best", "أفضل نتيجة", "HighScoreTXT", -40),
            stat("Rank", "Rank", "الرتبة", "RankTXT", -150)]


def figures():
    kids = [{"name": f"Figure{k}", "active": k == 0,
             "components": [rect(CENTER, [0, 0], [288, 360]), image(PAPER, f"Character{k}"),
                            {"type": "Animator", "controller": "HomeFigure"}]}
            for k in range(10)]
    return {"name": "Figures", "components": [rect(CENTER, [0, 40], [288, 360])], "children": kids}


def main_buttons():
    # The bottom row stands clear of the banner advertisement along the
    # bottom edge (about 120 reference pixels high).
    return [
        button("Play", rect(BOTTOM, [0, 150], [420, 150]), home("Play"), "Play", "العب", size=72, icon="Play"),
        button("CharactersButton", rect(BOTTOM, [-400, 165], [330, 110]), show("CharacterPanel"),
               "Characters", "الشخصيات", colour="#3D7DD8", size=34, icon="Figure", pad=16),
        button("HowToPlayButton", rect(BOTTOM, [400, 165], [330, 110]), show("HowToPlayPanel"),
               "How to play", "طريقة اللعب", colour="#4CB944", size=32, icon="Help", pad=16),
        # Round icon buttons along the top, the logo under them.
        round_button("SettingsButton", rect(TOP, [-130, -30], [100, 100]), show("SettingPanel"), "Gear"),
        round_button("InfoButton", rect(TOP, [0, -30], [100, 100]), show("InfoBack"), "Info"),
        round_button("MoreGames", rect(TOP, [130, -30], [100, 100]), home("MoreGames"), "Games", "#8E5BD6"),
    ]


def developer_panel():
    def shift(name, op, caption, x):
        return button(name, rect(LEFT, [x, 0], [110, 64]), home(op), colour="#2B2B33",
                      children=[{"name": "Label", "components": [stretch(), text(caption, 28, PAPER, 4, True)]}])
    return {"name": "DeveloperPanel", "components": [rect(BOTTOM_LEFT, [40, 330], [370, 64]),
                                                     {"type": "DeveloperPanel"}],
            "children": [shift("AddHours", "AddHours", "+6 h", 0), shift("AddDay", "AddDay", "+1 d", 130),
                         shift("AddDays", "AddDays", "+2 d", 260)]}


def title():
    # The title logo (tools/ui_pictures.py, 974 x 260), the same in both languages.
    return {"name": "TheName", "active": False,
            "components": [rect(TOP, [0, -145], [560, 150]), image(PAPER, ui.logo())]}


def setting_panel():
    return panel("SettingPanel", [card("Card", [900, 640], [
        title_label("Settings", "الإعدادات", 800),
        {"name": "Sound", "components": [rect(CENTER, [-250, 70], [150, 150]),
                                         image(PAPER, ui.round_icon_button(150, "Blue", "SoundOn")),
                                         {"type": "Button", "onClick": home("Mute")}]},
        label("SoundLabel", "Sound", "الصوت", rect(CENTER, [-250, -45], [300, 50]), 34, BODY),
        button("English", rect(CENTER, [40, 70], [220, 120]), home("ChangeLanguge", False),
               colour="#2EC4B6", children=[{"name": "Label", "components": [stretch(),
                                                                            text("English", 40, PAPER, 4, True)]}]),
        button("Arabic", rect(CENTER, [290, 70], [220, 120]), home("ChangeLanguge", True),
               colour="#2EC4B6", children=[{"name": "Label", "components": [stretch(), text("عربي", 44, PAPER, 4, True),
                                                                            {"type": "TextFix"}]}]),
        uw.icon_label((420, 50), "Language", "Language", "اللغة", lambda v, sz, a, c: text(v, sz, c, a, True, False),
                      34, BODY, icon_size=40, name="LanguageLabel") | {
            "components": [rect(CENTER, [165, -45], [420, 50]), {"type": "LangugeFix"}]},
        button("Reset", rect(BOTTOM, [-190, 50], [340, 100]), show("ResetPanel"), "Reset data",
               "مسح البيانات", colour="#B83A44", size=36),
        button("Close", rect(BOTTOM, [190, 50], [340, 100]), hide("SettingPanel"), "Close", "إغلاق",
               colour="#5A6784", size=36, icon="Close"),
    ])])


def question(name, english, arabic, yes, no, yes_en="Yes", yes_ar="نعم", no_en="No", no_ar="لا"):
    return panel(name, [card("Card", [860, 420], [
        label("Question", english, arabic, rect(TOP, [0, -45], [780, 180]), 40, PAPER),
        button("Yes", rect(BOTTOM, [-190, 50], [320, 110]), yes, yes_en, yes_ar, colour="#B83A44", icon="Check"),
        button("No", rect(BOTTOM, [190, 50], [320, 110]), no, no_en, no_ar, colour="#5A6784", icon="Close"),
    ], header=False)])


def info_panel():
    return panel("InfoBack", [card("Card", [1000, 560], [
        title_label("Skyswing", "سكاي سوينغ", 900),
        label("Body", "Swing from roof to roof over an endless city.\nA game by the Skyswing makers.",
              "تأرجح من سطح إلى سطح فوق مدينة لا نهاية لها.\nلعبة من صانعي سكاي سوينغ.",
              rect(CENTER, [0, 0], [900, 220]), 38, BODY, 4, False),
        button("Close", rect(BOTTOM, [0, 40], [340, 100]), hide("InfoBack"), "Close", "إغلاق", colour="#5A6784",
               icon="Close"),
    ])])


def how_to_play():
    return panel("HowToPlayPanel", [card("Card", [1100, 620], [
        title_label("How to play", "طريقة اللعب", 1000),
        label("Body",
              "Touch to shoot a web up and forward.\nHold to swing, lift your finger to fly.\n"
              "Skip towers for bigger points!",
              "المس الشاشة لتطلق خيطاً إلى الأمام.\nاستمر باللمس لتتأرجح، وارفع إصبعك لتطير.\n"
              "تخطَّ الأبراج لتجمع نقاطاً أكثر!",
              rect(CENTER, [0, 0], [1000, 280]), 40, BODY, 4, False),
        button("Ok", rect(BOTTOM, [0, 40], [340, 100]), hide("HowToPlayPanel"), "Got it", "فهمت", icon="Check"),
    ])])


def gift_panel():
    tiles = []
    for day in range(8):
        x = -525 + day * 150
        tile = ui.day_tile(130, 170, "Big" if day == 7 else "Coming")
        # Arabic reads from the right: the days run from right to left.
        mirror = {"type": "LangugeFix", "TxtFix": False, "LangugeShifter1": f"Canvas/GiftPanel/Card/Day{day}",
                  "EngPos1": [0, 0, 0], "ArPos1": [-2 * x, 0, 0]}
        tiles.append({"name": f"Day{day}", "components": [rect(CENTER, [x, 40], [130, 170]),
                                                         image(PAPER, tile), mirror],
                      "children": [
                          label("Name", f"Day {day + 1}", f"اليوم {day + 1}", rect(TOP, [0, -8], [130, 40]), 28),
                          {"name": "Amount", "components": [rect(BOTTOM, [0, 12], [130, 50]),
                                                            text(str([50, 100, 200, 300, 400, 500, 600, 1000][day]),
                                                                 34, INK, 4, True)]},
                          {"name": "Mark", "active": False,
                           "components": [stretch(), image(PAPER, ui.day_tile(130, 170, "Claimed"))], "children": [
                              label("Name", f"Day {day + 1}", f"اليوم {day + 1}", rect(TOP, [0, -8], [130, 40]),
                                    28, PAPER),
                              {"name": "Check", "components": [rect(CENTER, [0, -6], [130, 70]),
                                                               text("✔", 56, PAPER, 4, True)]}]}]})
    return panel("GiftPanel", [card("Card", [1300, 700], [
        title_label("Daily gift", "الهدية اليومية", 1100),
        *tiles,
        # Today's gift: the coin and the amount side by side, centred together.
        {"name": "Today", "components": [rect(CENTER, [-75, -125], [90, 90]), image(PAPER, ui.icon("Coin"))],
         "children": []},
        {"name": "GiftVualeTxt", "components": [rect(CENTER, [-15, -125], [300, 90], pivot=[0, 0.5]),
                                                text("50", 64, TITLE, 3, True)]},
        button("Claim", rect(BOTTOM, [-230, 40], [380, 120]), home("GetGift"), "Claim", "استلم", colour="#4CB944",
               icon="Coin"),
        button("RewardedPrize", rect(BOTTOM, [230, 40], [380, 120]), home("X2"), "Double it", "ضاعفها",
               colour="#8E5BD6", size=40, interactable=False, icon="Video"),
        round_button("Close", rect(TOP_RIGHT, [-10, -10], [84, 84]), home("CloseGiftPanel"), "Close", "#B83A44"),
    ])])


LOCK = 96          # the lock's disc on a locked character
PRICE_SIZE = 52    # the price on the buy button
COIN, COIN_GAP = 60, 14
GET_WIDTH = 420


def _price_layout():
    """Where the coin and a locked slot's price sit on the buy button: the
    pair centred for a price of three or four digits (their widths differ by
    one digit), the coin on the reader's leading side."""
    digits = (uw.text_width("500", PRICE_SIZE) + uw.text_width("5000", PRICE_SIZE)) / 2
    start = -(COIN + COIN_GAP + digits) / 2
    coin_x = round(start + COIN / 2)
    text_left = round(start + COIN + COIN_GAP)
    return coin_x, text_left - (-GET_WIDTH / 2)


PRICE_COIN_X, PRICE_SHIFT = _price_layout()


def price_coin():
    """The coin before a locked slot's price, mirrored in Arabic."""
    def coin(name, x):
        return {"name": name, "components": [rect(CENTER, [x, 0], [COIN, COIN]), image(PAPER, ui.icon("Coin"))]}
    return {"name": "Coin", "active": False, "components": [stretch(), {"type": "LangugeFix"}],
            "children": [coin("Eng", PRICE_COIN_X), coin("Ar", -PRICE_COIN_X)]}


def character_panel():
    selector = {"type": "charcterSelector",
                "AllCharacters": [f"Character{k}" for k in range(10)],
                "Selected": "Canvas/CharacterPanel/Card/Selected",
                "LockImage": "Canvas/CharacterPanel/Card/Selected/Lock",
                "NoCoinPop": "Canvas/CharacterPanel/NoCoinPop",
                "ThePriceTxt": "Canvas/CharacterPanel/Card/Get/ThePriceTxt",
                "Black": "#1F2A44", "White": "#FFFFFF",
                "CharacterFirstLatter": LETTERS, "CharacterPrice": PRICES}

    def arrow(name, step, icon, x):
        return button(name, rect(CENTER, [x, 40], [120, 160]), call("Canvas/CharacterPanel", "charcterSelector",
                                                                    "RightLeft", step),
                      colour="#3D7DD8", icon=icon)

    lock = {"type": "CharacterLock", "Selector": ".",
            "Marks": ["Canvas/CharacterPanel/Card/Selected/Lock", "Canvas/CharacterPanel/Card/Get/Coin"],
            "PriceShift": PRICE_SHIFT}

    return {"name": "CharacterPanel", "active": False,
            "components": [stretch(), {"type": "Panel", "color": SHADE}, selector, lock],
            "children": [
                card("Card", [1000, 760], [
                    title_label("Characters", "الشخصيات", 800),
                    # A light stage behind the figure: a locked one shows as a dark silhouette.
                    {"name": "Stage", "components": [rect(CENTER, [0, 30], [330, 330]),
                                                     image(PAPER, ui.stage(330))]},
                    # A locked one also wears a gold lock at the stage's rim (CharacterLock shows it).
                    {"name": "Selected", "components": [rect(CENTER, [0, 30], [260, 325]),
                                                        image(PAPER, "Character0")],
                     "children": [{"name": "Lock", "active": False,
                                   "components": [rect(CENTER, [117, 117], [LOCK, LOCK]),
                                                  image(PAPER, ui.round_icon_button(LOCK, "Gold", "Lock"))]}]},
                    arrow("Left", -1, "ArrowLeft", -330),
                    arrow("Right", 1, "ArrowRight", 330),
                    button("Get", rect(BOTTOM, [0, 40], [GET_WIDTH, 120]),
                           call("Canvas/CharacterPanel", "charcterSelector", "GetCharacter"), colour="#4CB944",
                           children=[{"name": "ThePriceTxt", "components": [stretch(),
                                                                            text("", PRICE_SIZE, PAPER, 4, True)]},
                                     price_coin()]),
                    round_button("Close", rect(TOP_RIGHT, [-10, -10], [84, 84]), hide("CharacterPanel"), "Close",
                                 "#B83A44"),
                ]),
                {"name": "NoCoinPop", "active": False,
                 "components": [rect(CENTER, [0, 0], [760, 180]), image(PAPER, ui.button(760, 180, "Red"))],
                 "children": [label("Text", "Not enough coins!", "لا تكفي العملات!", stretch(), 52, PAPER)]},
            ]}


def language_question():
    return {"name": "LangCanvas", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
        {"name": "LangPop", "active": False, "components": [stretch(), {"type": "Panel", "color": "#10182AF2"}],
         "children": [card("Card", [900, 460], [
             {"name": "Question", "components": [rect(TOP, [0, -40], [860, 160]),
                                                 text("Choose your language\nاختر لغتك", 50, PAPER, 4, True),
                                                 {"type": "TextFix"}]},
             button("English", rect(BOTTOM, [-200, 50], [340, 130]),
                    call("Music", "MusicSave", "SelectLanguge", 0), colour="#2EC4B6",
                    children=[{"name": "Label", "components": [stretch(), text("English", 52, PAPER, 4, True)]}]),
             button("Arabic", rect(BOTTOM, [200, 50], [340, 130]),
                    call("Music", "MusicSave", "SelectLanguge", 1), colour="#2EC4B6",
                    children=[{"name": "Label", "components": [stretch(), text("عربي", 56, PAPER, 4, True),
                                                               {"type": "TextFix"}]}]),
         ], header=False)]}]}


def skyline():
    """The run's day city behind the figures: its far skyline and its near
    buildings, two copies of each side by side (they tile end to end) so
    the widest screen is covered at the pictures' own proportions."""
    layers = []
    for name, picture, height in (("Far", "Skyline1", 432), ("Near", "Near1", 288)):
        width = height * 40 / (9 if picture.startswith("Skyline") else 6)
        for k, x in enumerate((-width / 2, width / 2)):
            layers.append({"name": f"{name}{k}", "components": [
                rect([0.5, 0], [x, 0], [width, height], [0.5, 0]), image("#FFFFFF", picture)]})
    return {"name": "Skyline", "components": [stretch(), ], "children": layers}


def scene():
    days = [f"Canvas/GiftPanel/Card/Day{d}/Mark" for d in range(8)]
    manager = {"type": "HomeManger",
               "SoundPtn": "Canvas/SettingPanel/Card/Sound", "SoundOff": ui.round_icon_button(150, "Blue", "SoundOff"),
               "SoundOn": ui.round_icon_button(150, "Blue", "SoundOn"),
               "QuitPanel": "Canvas/QuitPanel", "InfoBack": "Canvas/InfoBack",
               "SettingPanel": "Canvas/SettingPanel", "MoreGamesButton": "Canvas/MoreGames",
               "ArIcon": "Canvas/SettingPanel/Card/Arabic", "EnIcon": "Canvas/SettingPanel/Card/English",
               "OnIOS": False, "Days": days, "GiftPanel": "Canvas/GiftPanel",
               "GiftVualeTxt": "Canvas/GiftPanel/Card/GiftVualeTxt",
               "GemImage": "Canvas/Gems/Gem", "CoinImage": "Canvas/Coins/Coin",
               "CoinsTxt": "Canvas/Coins/CoinsTxt", "GemsTxt": "Canvas/Gems/GemsTxt",
               "Dancing": [f"Canvas/Figures/Figure{k}" for k in range(10)],
               "RankTXT": "Canvas/Rank/RankTXT", "HighScoreTXT": "Canvas/Best/HighScoreTXT",
               "HowToPlayPanel": "Canvas/HowToPlayPanel", "RewardedPrize": "Canvas/GiftPanel/Card/RewardedPrize"}
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        skyline(), title(), figures(), *counters(), *main_buttons(), developer_panel(),
        setting_panel(),
        question("ResetPanel", "Reset all progress?\nCoins, characters and scores will be lost.",
                 "هل تريد مسح كل التقدم؟\nستفقد العملات والشخصيات والنقاط.",
                 home("ResetData"), hide("ResetPanel")),
        info_panel(), how_to_play(), gift_panel(), character_panel(),
        question("QuitPanel", "Quit the game?", "هل تريد الخروج من اللعبة؟", home("Quit"), hide("QuitPanel")),
    ]}
    return {"objects": [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "size": 5, "background": "#BFDCF2"}]},
        {"name": "Music", "components": [{"type": "MusicSave", "LangPop": "LangCanvas/LangPop",
                                          "TheName": "Canvas/TheName"}]},
        {"name": "Manger", "components": [manager]},
        # The run's and the tutorial's pictures are made while the player is
        # here, so the first frame of either finds them ready.
        {"name": "PrepareScenes", "components": [{"type": "PrepareScenes", "scenes": ["Gameplay", "Tranning"]}]},
        canvas,
        language_question(),
    ]}


def main():
    OUT.write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
