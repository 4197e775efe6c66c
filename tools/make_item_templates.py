#!/usr/bin/env python3
"""Writes the close-up template of every item of the stage
(assets/Prefabs/Items/<id>.json; ids and names from stage_plan.py): the item's picture
(Sprites/Items/<id>, drawn by draw_item_pictures.py) filling the close-up's
container. The picture takes no taps: the close-up's tap area lies under it.
"""
import json
import os

import stage_plan as plan

PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "Items")

# Item id → Japanese name (the name the events that give these items put in
# the item table), from the stage plan.
ITEMS = {item_id: item["name"] for item_id, item in plan.ITEMS.items() if item_id < "i1011"}


def template(item_id):
    return {"name": item_id,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "sizeDelta": [0, 0]},
                           {"type": "Image", "sprite": "Sprites/Items/" + item_id, "preserveAspect": True,
                            "raycastTarget": False}]}


# --- stage items: the items of the classroom stage scripts ---------------
#
# Their pictures come from draw_stage_pictures.py. "i1013" and "i1014" carry
# their own scripts: the box turns between four looks with the buttons under
# it (the fourth, the keyhole, wants the silver key selected), and the pen's
# ink keeps changing colour.

STAGE_ITEMS = {item_id: item["name"] for item_id, item in plan.ITEMS.items() if item_id not in ITEMS}

# The looks of the box, in state order, with the label of each state's button.
BOX_STATES = [("i1013", "前"), ("i1013_side", "横"), ("i1013_back", "後ろ"), ("i1013_open", "鍵穴")]
PEN_COLOURS = ["#d8423a", "#3aa35c", "#3d7cc9"]  # red, green, blue: the order the ball riddle wants


def fill(name, sprite=None, components=(), active=True):
    node = {"name": name, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "sizeDelta": [0, 0]}] + list(components)}
    if sprite:
        node["components"].append({"type": "Image", "sprite": sprite, "preserveAspect": True,
                                   "raycastTarget": False})
    if not active:
        node["active"] = False
    return node


def box_button(index, label):
    """A state button under the box: its release is the hot spot's release."""
    path = "Buttons/Set%d" % index
    return {"name": "Set%d" % index,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                            "anchoredPosition": [index * 190, 0], "sizeDelta": [170, 96]},
                           {"type": "Image", "sprite": "Sprites/Common/popup_button", "color": "#e9dccb",
                            "raycastTarget": True},
                           {"type": "Button", "targetGraphic": path,
                            "onClick": [{"target": path, "type": "EventObject", "method": "TouchUp"}]},
                           {"type": "EventObject", "Key": "set_state", "Index": index}],
            "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": label, "fontSize": 40, "color": "#3a332b", "alignment": "MiddleCenter",
                 "raycastTarget": False}]}]}


def box_template():
    states = [fill("Look%d" % k, "Sprites/Items/" + sprite, active=k == 0)
              for k, (sprite, _) in enumerate(BOX_STATES)]
    looks = fill("Looks")
    looks["components"][0].update({"anchorMin": [0, 0.16], "anchorMax": [1, 1]})
    looks["children"] = states
    buttons = {"name": "Buttons",
               "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                               "pivot": [0.5, 0], "anchoredPosition": [0, 0],
                               "sizeDelta": [190 * len(BOX_STATES) - 20, 96]}],
               "children": [box_button(k, label) for k, (_, label) in enumerate(BOX_STATES)]}
    script = {"type": "i1013", "ItemsStates": ["Looks/Look%d" % k for k in range(len(BOX_STATES))],
              "EventObjects": ["Buttons/Set%d" % k for k in range(len(BOX_STATES))]}
    root = fill("i1013", components=[script])
    root["children"] = [looks, buttons]
    return root


def pen_template():
    script = {"type": "i1014", "Colors": PEN_COLOURS, "ColorImage": "Ink:Image"}
    root = fill("i1014", components=[script])
    root["children"] = [fill("Body", "Sprites/Items/i1014"), fill("Ink", "Sprites/Items/i1014_ink")]
    return root


def stage_templates():
    """Template of every stage item, by id."""
    templates = {item_id: template(item_id) for item_id in STAGE_ITEMS}
    templates["i1013"] = box_template()
    templates["i1014"] = pen_template()
    return templates


if __name__ == "__main__":
    os.makedirs(PREFABS, exist_ok=True)
    templates = {item_id: template(item_id) for item_id in ITEMS}
    templates.update(stage_templates())
    for item_id, node in templates.items():
        with open(os.path.join(PREFABS, item_id + ".json"), "w", encoding="utf-8") as f:
            json.dump(node, f, ensure_ascii=False, indent=1)
            f.write("\n")
