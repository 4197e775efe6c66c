#!/usr/bin/env python3
"""Writes the close-up template of every item of the room
(assets/Prefabs/Items/<id>.json): the item's picture
(Sprites/Items/<id>, drawn by draw_item_pictures.py) filling the close-up's
container. The picture takes no taps: the close-up's tap area lies under it.
"""
import json
import os

PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "Items")

# Item id → Japanese name: the name the events that give these items put in
# the item table.
ITEMS = {
    "i1001": "小さな鍵",
    "i1002": "メモ",
    "i1003": "チョーク",
    "i1004": "黒板消し",
    "i1005": "電池",
    "i1006": "懐中電灯",
    "i1007": "ハサミ",
    "i1008": "封筒",
}


def template(item_id):
    return {"name": item_id,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "sizeDelta": [0, 0]},
                           {"type": "Image", "sprite": "Sprites/Items/" + item_id, "preserveAspect": True,
                            "raycastTarget": False}]}


if __name__ == "__main__":
    os.makedirs(PREFABS, exist_ok=True)
    for item_id in ITEMS:
        with open(os.path.join(PREFABS, item_id + ".json"), "w", encoding="utf-8") as f:
            json.dump(template(item_id), f, ensure_ascii=False, indent=1)
            f.write("\n")
