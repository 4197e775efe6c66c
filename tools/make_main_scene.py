#!/usr/bin/env python3
"""Writes assets/Scenes/MainScene.json: the game screen and the first room.

The scene is plain data; this script only saves typing the repetitive parts
(rectangles, buttons, hot spots). Edit it and run it again; the JSON is its output.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes", "MainScene.json")


def rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def top_left(x, y, w, h):
    """A rectangle placed by its top-left corner inside the parent."""
    return rect((0, 0), (0, 0), (x, y), (w, h), (0, 0))


def band(y, h):
    """A full-width band from y to y + h of the canvas."""
    return rect((0, 0), (1, 0), (0, y), (0, h), (0.5, 0))


def text(t, size, color="#ffffff", align="MiddleCenter", wrap=True):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "wrapping": wrap,
            "raycastTarget": False}


def image(sprite=None, color="#ffffff", hits=False, aspect=False):
    c = {"type": "Image", "color": color, "raycastTarget": hits}
    if sprite:
        c["sprite"] = sprite
    if aspect:
        c["preserveAspect"] = True
    return c


def button(path, name, placement, sprite, target, method, label=None, color="#ffffff", font=44,
           text_color="#1d2a33"):
    obj = {"name": name, "components": [placement, image(sprite, color, True),
                                        {"type": "Button", "targetGraphic": path + "/" + name,
                                         "onClick": [{"target": target, "method": method}]}]}
    if label:
        obj["children"] = [{"name": "Label", "components": [rect(pos=(0, -4)), text(label, font, text_color)]}]
    return obj


def hot_spot(name, x, y, w, h, link):
    return {"name": name, "components": [top_left(x, y, w, h), {"type": "EventObject", "Key": "Tap"},
                                         {"type": "BoxCollider2D", "fitRectTransform": True}, link]}


def text_link(*pages):
    return {"type": "TextLink", "pages": list(pages)}


VIEWS = "Canvas/Game/ViewArea"


def main_view(name, display, sprite, spots, left, right, back=None):
    path = VIEWS + "/" + name
    view = {"type": "MainView", "ViewType": "Main", "DisplayName": display, "ControlButtons": ["Back"] if back else [],
            "Image": path + "/Picture", "_eventObjects": path + "/Picture/Spots",
            "imageAlign": "Center", "LinkedLeftView": VIEWS + "/" + left, "LinkedRightView": VIEWS + "/" + right}
    if back:
        view["LinkedBackView"] = VIEWS + "/" + back
    return {"name": name, "tag": "View",
            "components": [rect(), view],
            "children": [{"name": "Picture",
                          "components": [rect((0, 0), (0, 1), (0, 0), (2700, 0), (0, 0.5)), image(sprite),
                                         {"type": "TransitionEffect", "look": "Fade", "effectFactor": 1,
                                          "duration": 0.4}],
                          "children": [{"name": "Spots", "components": [rect()], "children": spots}]}]}


def spot_view(name, display, sprite, spots):
    path = VIEWS + "/" + name
    return {"name": name, "tag": "View", "active": False,
            "components": [rect(),
                           {"type": "SpotView", "ViewType": "Spot", "DisplayName": display,
                            "ControlButtons": ["Back"], "Image": path + "/Picture",
                            "_eventObjects": path + "/Picture/Spots", "BackPanel": path + "/BackPanel",
                            "BackPanelColor": "#000000d9"}],
            "children": [{"name": "BackPanel", "components": [rect(), image(None, "#00000000")]},
                         {"name": "Picture",
                          "components": [rect((0.5, 0.5), (0.5, 0.5), size=(1080, 1300)), image(sprite),
                                         {"type": "TransitionEffect", "look": "Fade", "effectFactor": 0,
                                          "duration": 0.4}],
                          "children": [{"name": "Spots", "components": [rect()], "children": spots}]}]}


def room():
    front_spots = [
        hot_spot("Desk", 1050, 800, 600, 320, {"type": "ViewLink", "target": VIEWS + "/DeskCloseUp"}),
        hot_spot("Blackboard", 700, 180, 1300, 540,
                 text_link("黒板に数式が書いてある。\n「1 + 2 × 3 = ?」", "かけ算が先だったはず……。")),
        hot_spot("Clock", 200, 200, 260, 260, text_link("時計は四時を指している。\n放課後だ。")),
        hot_spot("Window", 2200, 200, 400, 560, text_link("窓は固く閉まっている。")),
    ]
    back_spots = [
        hot_spot("Lockers", 250, 300, 900, 740, text_link("ロッカーには鍵がかかっている。")),
        hot_spot("Board", 1400, 220, 600, 420,
                 text_link("掲示板にプリントが貼ってある。\n「忘れ物は教卓へ」")),
        hot_spot("Door", 2200, 260, 360, 785, text_link("出口のドアだ。\n鍵がかかっていて開かない。")),
    ]
    desk_spots = [
        hot_spot("Memo", 300, 200, 420, 220, text_link("メモに何か書いてある。\n「答えは 7」")),
    ]
    return [main_view("Front", "黒板", "Sprites/Room/front", front_spots, "Back", "Back"),
            main_view("Back", "教室の後ろ", "Sprites/Room/back", back_spots, "Front", "Front", back="Front"),
            spot_view("DeskCloseUp", "教卓", "Sprites/Room/desk_closeup", desk_spots)]


def game_screen():
    view_area = {"name": "ViewArea", "components": [band(160, 1300), image(None, "#000000")],
                 "children": room() + [
                     {"name": "Detector", "components": [rect(), image(None, "#00000000", True),
                                                         {"type": "EventDetector", "CurrentCamera": "Camera"}]},
                     {"name": "FadeLayer", "components": [rect(), image(None, "#000000"),
                                                          {"type": "TransitionEffect", "look": "Fade",
                                                           "effectFactor": 0, "duration": 1},
                                                          {"type": "EffectView",
                                                           "transitionEffect": VIEWS + "/FadeLayer"}]}]}
    op = "Canvas/Game/Operation"
    operation = {"name": "Operation",
                 "components": [band(160, 1300),
                                {"type": "OperationView", "LeftButton": op + "/Left", "RightButton": op + "/Right",
                                 "BackButton": op + "/Back"}],
                 "children": [
                     button(op, "Left", rect((0, 0.5), (0, 0.5), (90, 0), (160, 220)), "Sprites/UI/arrow_left",
                            op, "ClickLeftButton"),
                     button(op, "Right", rect((1, 0.5), (1, 0.5), (-90, 0), (160, 220)), "Sprites/UI/arrow_right",
                            op, "ClickRightButton"),
                     button(op, "Back", rect((0.5, 1), (0.5, 1), (0, -90), (220, 140)), "Sprites/UI/back",
                            op, "ClickBackButton")]}
    bar = "Canvas/Game/TopBar"
    top_bar = {"name": "TopBar",
               "components": [band(0, 160), image(None, "#1b252c"),
                              {"type": "MenuView", "SettingsView": "Canvas/Settings"}],
               "children": [
                   {"name": "ViewName", "components": [rect(size=(-360, 0)), text("", 56, "#f4f1e6")]},
                   button(bar, "HintButton", rect((0, 0.5), (0, 0.5), (90, 0), (120, 120)), "Sprites/UI/hint",
                          bar, "ClickHint"),
                   button(bar, "MenuButton", rect((1, 0.5), (1, 0.5), (-90, 0), (120, 120)), "Sprites/UI/menu",
                          bar, "ClickMenu")]}
    bottom = {"name": "Bottom", "components": [band(1700, 220), image(None, "#12181c")]}
    text_window = {"name": "TextWindow",
                   "components": [rect((0, 0), (1, 1), (0, 80), (0, -160)), image(None, "#00000000", True),
                                  {"type": "Button", "targetGraphic": "Canvas/Game/TextWindow",
                                   "normalColor": "#ffffff", "pressedColor": "#ffffff",
                                   "onClick": [{"target": "Canvas/Game/TextWindow", "method": "DownEvent"}]},
                                  {"type": "TextView", "textPanel": "Canvas/Game/TextWindow",
                                   "uiText": "Canvas/Game/TextWindow/Box/Text"}],
                   "children": [{"name": "Box", "components": [band(1270, 400), image("Sprites/UI/text_window")],
                                 "children": [{"name": "Text", "components": [
                                     rect(pos=(0, 0), size=(-110, -80)),
                                     text("", 50, "#2b241d", "UpperLeft")]}]}]}
    return {"name": "Game", "components": [rect()],
            "children": [view_area, operation, item_close_up(), top_bar, item_bar(), bottom, text_window]}


# --- inventory: the item bar and the item close-up -----------------------

ITEM_BAR = "Canvas/Game/ItemBar"
ITEM_CLOSE_UP = "Canvas/Game/ItemCloseUp"
ITEM_SLOTS = 5
ITEM_SLOT_SIZE = 168   # canvas units, square
ITEM_SLOT_GAP = 14


def item_slot(i):
    """Slot i of the bar: a frame tinted by the selection, the icon inside, a button selecting slot i."""
    path = ITEM_BAR + "/Slot%d" % i
    left = (1080 - ITEM_SLOTS * ITEM_SLOT_SIZE - (ITEM_SLOTS - 1) * ITEM_SLOT_GAP) // 2
    x = left + i * (ITEM_SLOT_SIZE + ITEM_SLOT_GAP)
    return {"name": "Slot%d" % i,
            "components": [top_left(x, (240 - ITEM_SLOT_SIZE) // 2, ITEM_SLOT_SIZE, ITEM_SLOT_SIZE),
                           image("Sprites/UI/item_slot", hits=True),
                           {"type": "Button", "targetGraphic": path, "normalColor": "#ffffff",
                            "pressedColor": "#e0e0e0", "disabledColor": "#ffffff",
                            "onClick": [{"target": ITEM_BAR, "method": "SelectItem", "arg": i}]},
                           {"type": "ItemFrame", "Frame": path, "ItemImage": path + "/Icon"}],
            "children": [{"name": "Icon", "components": [rect(size=(-24, -24)),
                                                         image(None, aspect=True)]}]}


def item_arrow(name, sprite, x, method):
    """A page arrow: its picture is hidden where there is no page to turn to, and then takes no taps."""
    path = ITEM_BAR + "/" + name
    return {"name": name,
            "components": [rect((x, 0.5), (x, 0.5), (44 if x == 0 else -44, 0), (64, 96)),
                           image(sprite, hits=True, aspect=True),
                           {"type": "Button", "targetGraphic": path, "disabledColor": "#ffffff",
                            "onClick": [{"target": ITEM_BAR, "method": method}]}]}


def item_bar():
    buttons = [ITEM_BAR + "/Slot%d" % i for i in range(ITEM_SLOTS)] + [ITEM_BAR + "/Prev", ITEM_BAR + "/Next"]
    return {"name": "ItemBar",
            "components": [band(1460, 240), image(None, "#2a2118"),
                           {"type": "ItemsView", "defaultColor": "#ffffff", "selectedColor": "#ffeb04",
                            "buttons": buttons,
                            "itemFrames": [ITEM_BAR + "/Slot%d" % i for i in range(ITEM_SLOTS)],
                            "PrevArrowImage": ITEM_BAR + "/Prev", "NextArrowImage": ITEM_BAR + "/Next"}],
            "children": [item_slot(i) for i in range(ITEM_SLOTS)] +
                        [item_arrow("Prev", "Sprites/UI/arrow_left", 0, "PrevPage"),
                         item_arrow("Next", "Sprites/UI/arrow_right", 1, "NextPage")]}


def item_close_up():
    """The close-up over the game area: a dimmed ground, a panel whose face is the tap area (the
    item's picture is cloned into its container), and a close button. Closed at start."""
    panel = ITEM_CLOSE_UP + "/Panel"
    return {"name": "ItemCloseUp", "active": False,
            "components": [band(160, 1300), image(None, "#000000b3", True),
                           {"type": "ItemView", "Container": panel + "/Container"}],
            "children": [{"name": "Panel",
                          "components": [rect((0.5, 0), (0.5, 0), (0, 90), (900, 900), (0.5, 0)),
                                         image("Sprites/Common/popup_panel", "#fffaf0", True)],
                          "children": [{"name": "TapArea",
                                        "components": [rect(size=(-60, -60)), image(None, "#00000000", True),
                                                       {"type": "Button", "targetGraphic": panel + "/TapArea",
                                                        "onClick": [{"target": ITEM_CLOSE_UP,
                                                                     "method": "TapItem"}]}]},
                                       {"name": "Container", "components": [rect(size=(-160, -160))]}]},
                         button(ITEM_CLOSE_UP, "CloseButton", rect((0.5, 1), (0.5, 1), (0, -150), (560, 130)),
                                "Sprites/Common/popup_button", ITEM_CLOSE_UP, "Close", "閉じる", "#2b6cb0", 48,
                                "#ffffff")]}


def item_controller():
    return {"name": "ItemController",
            "components": [{"type": "ItemController", "ItemsView": ITEM_BAR, "ItemView": ITEM_CLOSE_UP}]}


def settings():
    p = "Canvas/Settings/Panel"
    sound = p + "/Sound"

    def toggle(name, label, on):
        return {"name": name,
                "components": [rect(), image(None, "#00000000", True),
                               {"type": "Toggle", "isOn": on, "group": sound, "graphic": sound + "/" + name + "/Box/Check",
                                "targetGraphic": sound + "/" + name + "/Box",
                                "onValueChanged": [{"target": "Canvas/Settings", "method": "onToggleSwitch"}]}],
                "children": [{"name": "Box", "components": [rect((0, 0.5), (0, 0.5), (0, 0), (96, 96), (0, 0.5)),
                                                            image("Sprites/UI/checkbox")],
                              "children": [{"name": "Check", "components": [rect(size=(-16, -16)),
                                                                              image("Sprites/UI/check")]}]},
                             {"name": "Label", "components": [rect(pos=(60, 0), size=(-120, 0)),
                                                              text(label, 48, "#3a332b", "MiddleLeft")]}]}

    vol = p + "/Volume/Slider"
    panel = {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), size=(920, 1060)), image("Sprites/Common/popup_panel", "#fffaf0",
                                                                            True)],
             "children": [
                 {"name": "Title", "components": [rect((0, 0), (1, 0), (0, 60), (0, 110), (0.5, 0)),
                                                  text("設定", 64, "#3a332b")]},
                 {"name": "SoundCaption", "components": [top_left(80, 250, 300, 100),
                                                          text("効果音", 50, "#3a332b", "MiddleLeft")]},
                 {"name": "Sound", "components": [top_left(380, 250, 480, 100),
                                                  {"type": "ToggleGroup", "allowSwitchOff": False},
                                                  {"type": "HorizontalLayoutGroup", "spacing": 20}],
                  "children": [toggle("on", "オン", True), toggle("off", "オフ", False)]},
                 {"name": "VolumeCaption", "components": [top_left(80, 420, 300, 100),
                                                           text("BGM音量", 50, "#3a332b", "MiddleLeft")]},
                 {"name": "Volume", "components": [top_left(380, 420, 460, 100)],
                  "children": [{"name": "Slider",
                                "components": [rect(), image(None, "#00000000", True),
                                               {"type": "Slider", "value": 1, "fillRect": vol + "/FillArea/Fill",
                                                "handleRect": vol + "/HandleArea/Handle",
                                                "targetGraphic": vol + "/HandleArea/Handle",
                                                "onValueChanged": [{"target": "Canvas/Settings",
                                                                    "method": "onSliderValueChange"}]}],
                                "children": [
                                    {"name": "Track", "components": [rect((0, 0.4), (1, 0.6)), image(None, "#d8cfc0")]},
                                    {"name": "FillArea", "components": [rect((0, 0.4), (1, 0.6))],
                                     "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1)),
                                                                                  image(None, "#2b6cb0")]}]},
                                    {"name": "HandleArea", "components": [rect()],
                                     "children": [{"name": "Handle",
                                                   "components": [rect((1, 0), (1, 1), (0, 0), (90, 0)),
                                                                  image("Sprites/UI/knob", aspect=True)]}]}]}]},
                 button(p, "TitleButton", rect((0.5, 1), (0.5, 1), (0, -300), (560, 130)),
                        "Sprites/Common/popup_button", "Canvas/Settings", "onClickTitle", "タイトルへ",
                        "#e9dccb", 48, "#3a332b"),
                 button(p, "CloseButton", rect((0.5, 1), (0.5, 1), (0, -130), (560, 130)),
                        "Sprites/Common/popup_button", "Canvas/Settings", "onClickClose", "閉じる",
                        "#2b6cb0", 48, "#ffffff")]}
    return {"name": "Settings", "active": False,
            "components": [rect(), image(None, "#000000a6", True),
                           {"type": "SettingsView", "ToggleGroup": sound, "Toggles": [sound + "/on", sound + "/off"],
                            "Slider": vol}],
            "children": [panel]}


def ad(name, kind, unit, test):
    return {"name": name, "components": [{"type": kind, "AdMobUnitId": {"iOS": "", "Android": unit},
                                          "AdMobTestId": {"iOS": "", "Android": test}, "IsTest": True}]}


def scene():
    loader = {"name": "Loader", "components": [{"type": "Loader", "gameManager": "Prefabs/GameManager",
                                                "screenManager": "Prefabs/ScreenManager",
                                                "soundManager": "Prefabs/SoundManager",
                                                "activeUtility": "Prefabs/ActiveUtility",
                                                "alertManager": "Prefabs/AlertManager"}]}
    controllers = [
        {"name": "Main", "components": [{"type": "MainScene", "BGMName": "bgm_main"}]},
        {"name": "GameController",
         "components": [{"type": "GameController", "TextView": "Canvas/Game/TextWindow",
                         "OperationView": "Canvas/Game/Operation",
                         "EventDetector": VIEWS + "/Detector", "MenuView": "Canvas/Game/TopBar",
                         "ItemView": ITEM_CLOSE_UP, "ItemsView": ITEM_BAR, "canvas": "Canvas/Game"}]},
        item_controller(),
        {"name": "ViewController",
         "components": [{"type": "ViewController", "InitialView": VIEWS + "/Front",
                         "EffectView": VIEWS + "/FadeLayer", "ViewNameText": "Canvas/Game/TopBar/ViewName"}]},
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    ]
    ads = [ad("InterstitialAd", "AdMobInterstitialAd", "ca-app-pub-0000000000000000/1000000001",
              "ca-app-pub-3940256099942544/1033173712"),
           ad("RewardedAd", "AdMobRewardedAd", "ca-app-pub-0000000000000000/1000000002",
              "ca-app-pub-3940256099942544/5224354917"),
           ad("RewardedInterstitialAd", "AdMobRewardedInterstitialAd", "ca-app-pub-0000000000000000/1000000003",
              "ca-app-pub-3940256099942544/5354046379"),
           {"name": "IDFA", "components": [{"type": "IDFA"}]}]
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}],
              "children": [game_screen(), settings()]}
    return {"objects": [loader] + controllers + ads + [canvas]}


if __name__ == "__main__":
    with open(ROOT, "w", encoding="utf-8") as f:
        json.dump(scene(), f, ensure_ascii=False, indent=1)
        f.write("\n")
