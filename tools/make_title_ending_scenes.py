#!/usr/bin/env python3
"""Writes assets/Scenes/TitleScene.json and assets/Scenes/EndingScene.json.

Like tools/make_main_scene.py, the scenes are plain data and this script only
saves typing the repetitive parts (the loader, full-screen rectangles, the
buttons). Edit it and run it again; the JSON files are its output.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the sources
sys.path.insert(0, os.path.dirname(__file__))
from make_main_scene import banner, rect, text  # noqa: E402

SCENES = os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes")
BUTTON_SPRITE = "Sprites/Common/popup_button"
BUTTON_TEXT = "#1d2a33"


def loader():
    """The bootstrap every scene carries: the five persistent managers' templates."""
    return {"name": "Loader", "components": [{"type": "Loader", "gameManager": "Prefabs/GameManager",
                                              "screenManager": "Prefabs/ScreenManager",
                                              "soundManager": "Prefabs/SoundManager",
                                              "activeUtility": "Prefabs/ActiveUtility",
                                              "alertManager": "Prefabs/AlertManager"}]}


def background(sprite):
    return {"name": "Background", "components": [rect(), {"type": "Image", "sprite": sprite, "raycastTarget": False}]}


def label_at(name, y, w, h, t, size, color):
    """A text centred horizontally, `y` canvas units up from the bottom."""
    return {"name": name, "components": [rect((0.5, 0), (0.5, 0), (0, y), (w, h)), text(t, size, color)]}


def button(path, name, placement, color, target, method, label, font, label_pos=(0, -6), text_color=BUTTON_TEXT):
    return {"name": name,
            "components": [placement, {"type": "Image", "sprite": BUTTON_SPRITE, "color": color},
                           {"type": "Button", "targetGraphic": path + "/" + name,
                            "onClick": [{"target": target, "method": method}]}],
            "children": [{"name": "Label", "components": [rect(pos=label_pos), text(label, font, text_color)]}]}


def top_button(name, x, y, w, h, color, target, method, label, font):
    """A button of the "Buttons" group, placed from the top centre of the canvas."""
    return button("Canvas/Buttons", name, rect((0.5, 1), (0.5, 1), (x, y), (w, h)), color, target, method, label,
                  font)


def links_row(y, color, target):
    """The share, review and other-apps buttons side by side at height `y`."""
    return [top_button("ShareButton", -330, y, 300, 120, color, target, "OnClickShare", "シェア", 42),
            top_button("ReviewButton", 0, y, 300, 120, color, target, "OnClickReview", "レビュー", 42),
            top_button("OtherAppsButton", 330, y, 300, 120, color, target, "OnClickOtherApps", "他のアプリ", 42)]


def canvas(children):
    return {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": children}


def buttons(children):
    return {"name": "Buttons", "components": [rect()], "children": children}


def title_notice():
    message = "お知らせ：放課後の教室に閉じこめられた！\n手がかりを集めて、二つの教室から脱出しよう。"
    close = button("Canvas/Notice", "CloseNotice", rect((1, 0.5), (1, 0.5), (-70, 0), (110, 110)), "#e9dccb",
                   "Canvas/Notice", "Close", "×", 60, label_pos=(0, 0), text_color="#3a2f25")
    return {"name": "Notice",
            "components": [rect((0, 0), (1, 0), (0, 40), (-80, 190), (0.5, 0)),
                           {"type": "Image", "sprite": "Sprites/Title/notice", "color": "#ffffff"},
                           {"type": "TitleSceneNotice"}],
            # x 60 to 860 of the note: clear of its pin and of the close button (from 875), with room
            # for the longer line's 22 characters at every scale the text is drawn at
            "children": [{"name": "Message", "components": [rect(pos=(-40, 0), size=(-200, -40)),
                                                            text(message, 35, "#3a2f25", "MiddleLeft")]},
                         close]}


# --- ads: the title's banner and the ending's native ad panel --------------

NATIVE_AD_KEY = "ending"
NATIVE_AD_PANEL = "Canvas/NativeAd"


def native_ad_loader():
    """The ending's one native ad slot. The panel reads its slot once, when the scene starts, before
    an ad can load: what it shows then is the slot's preset, the game's own line and icon."""
    slot = {"Key": NATIVE_AD_KEY,
            "AdMobUnitId": {"iOS": "", "Android": "ca-app-pub-0000000000000000/1000000005"},
            "AdMobTestId": {"iOS": "", "Android": "ca-app-pub-3940256099942544/2247696110"},
            "IsTest": True, "ShortText": "ほかの脱出ゲームも\n遊んでみませんか？",
            "ImageTexture": "Sprites/Ads/house_ad_icon"}
    return {"name": "NativeAdLoader", "components": [{"type": "AdMobNativeAdLoader", "NativeAds": [slot]}]}


def native_ad_panel():
    """The panel between the message and the title button: picture on the left, the sponsored mark
    above the headline on the right."""
    return {"name": "NativeAd",
            "components": [rect((0.5, 0), (0.5, 0), (0, 1130), (880, 250)),
                           {"type": "Image", "sprite": "Sprites/Common/popup_panel", "color": "#fffaf0"},
                           {"type": "AdMobNativeAdObject", "key": NATIVE_AD_KEY,
                            "PRText": NATIVE_AD_PANEL + "/AdMark", "ShortText": NATIVE_AD_PANEL + "/AdHeadline",
                            "AdImage": NATIVE_AD_PANEL + "/AdPicture"}],
            "children": [{"name": "AdPicture", "components": [rect((0, 0.5), (0, 0.5), (140, 0), (200, 200)),
                                                            {"type": "RawImage", "raycastTarget": False}]},
                         {"name": "AdMark", "components": [rect((0, 0), (1, 0), (130, 44), (-300, 48)),
                                                         text("", 32, "#8a6d1f", "MiddleLeft")]},
                         {"name": "AdHeadline", "components": [rect((0, 0), (1, 1), (130, 20), (-300, -90)),
                                                             text("", 44, "#3a2f25", "MiddleLeft")]}]}


def title_scene():
    return {"objects": [
        loader(),
        {"name": "Title", "components": [{"type": "TitleScene", "BGMName": "bgm_title",
                                          "continueButton": "Canvas/Buttons/ContinueButton"}]},
        canvas([background("Sprites/Title/title_bg"),
                label_at("TitleText", 430, 860, 200, "放課後の鍵", 130, "#f4f1e6"),
                label_at("SubTitle", 560, 860, 80, "〜 教室からの脱出 〜", 52, "#cfe3d4"),
                buttons([top_button("StartButton", 0, -700, 640, 150, "#ffffff", "Title", "OnClickStart",
                                    "はじめから", 54),
                         top_button("ContinueButton", 0, -520, 640, 150, "#ffffff", "Title", "OnClickContinue",
                                    "つづきから", 54)]
                        + links_row(-330, "#dfe9ef", "Title")),
                title_notice()]),
        banner()]}


def ending_scene():
    return {"objects": [
        loader(),
        {"name": "Ending", "components": [{"type": "EndingScene"}]},
        native_ad_loader(),
        canvas([background("Sprites/Ending/ending_bg"),
                label_at("Congrats", 560, 900, 200, "脱出成功！", 130, "#5b2e12"),
                label_at("Message", 830, 900, 250, "夕焼けの廊下に出ると、\nどこかでチャイムが鳴った。\n『放課後の鍵』、これにて一件落着！\nまた明日、学校で！", 46, "#6b3b1d"),
                native_ad_panel(),
                buttons([top_button("TitleButton", 0, -560, 640, 150, "#ffffff", "Ending", "OnClickTitle",
                                    "タイトルへ", 54)]
                        + links_row(-360, "#fff3e6", "Ending"))])]}


if __name__ == "__main__":
    for name, scene in (("TitleScene", title_scene()), ("EndingScene", ending_scene())):
        with open(os.path.join(SCENES, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(scene, f, ensure_ascii=False, indent=1)
