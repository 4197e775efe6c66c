#!/usr/bin/env python3
"""Writes assets/Scenes/MainScene.json: the game screen and the first room.

The scene is plain data; this script only saves typing the repetitive parts
(rectangles, buttons, hot spots). Edit it and run it again; the JSON is its output.
"""
import json
import os
import sys

from make_item_templates import ITEMS, STAGE_ITEMS

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes", "MainScene.json")
DATA = os.path.join(os.path.dirname(__file__), "..", "assets", "Data")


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


VIEWS = "Canvas/Game/ViewArea"


def main_view(name, display, sprite, spots, left, right, back=None):
    """A wide view; left, right and back name the linked views."""
    spots_node = {"name": "Spots", "components": [rect()], "children": spots}
    picture = {"name": "Picture",
               "components": [rect((0, 0), (0, 1), (0, 0), (2700, 0), (0, 0.5)), image(sprite),
                              {"type": "TransitionEffect", "look": "Fade", "effectFactor": 1, "duration": 0.4}],
               "children": [spots_node]}
    view = {"type": "MainView", "ViewType": "Main", "DisplayName": display, "ControlButtons": ["Back"] if back else [],
            "Image": Ref(picture), "_eventObjects": Ref(spots_node), "imageAlign": "Center",
            "LinkedLeftView": ("object", left), "LinkedRightView": ("object", right)}
    if back:
        view["LinkedBackView"] = ("object", back)
    return {"name": name, "tag": "View", "components": [rect(), view], "children": [picture]}


def spot_view(name, display, sprite, spots):
    spots_node = {"name": "Spots", "components": [rect()], "children": spots}
    back_panel = {"name": "BackPanel", "components": [rect(), image(None, "#00000000")]}
    picture = {"name": "Picture",
               "components": [rect((0.5, 0.5), (0.5, 0.5), size=(1080, 1300)), image(sprite),
                              {"type": "TransitionEffect", "look": "Fade", "effectFactor": 0, "duration": 0.4}],
               "children": [spots_node]}
    return {"name": name, "tag": "View", "active": False,
            "components": [rect(),
                           {"type": "SpotView", "ViewType": "Spot", "DisplayName": display,
                            "ControlButtons": ["Back"], "Image": Ref(picture), "_eventObjects": Ref(spots_node),
                            "BackPanel": Ref(back_panel), "BackPanelColor": "#000000d9"}],
            "children": [back_panel, picture]}


def room():
    """The three views of the room, with the hot spots, riddles and followers of the events below."""
    spots = room_spots()
    for view, extra in stage_room_spots().items():
        spots[view] += extra
    views = [main_view("Front", "黒板", "Sprites/Room/front", spots["Front"], "Back", "Back"),
             main_view("Back", "教室の後ろ", "Sprites/Room/back", spots["Back"], "Front", "Front", back="Front"),
             spot_view("DeskCloseUp", "教卓", "Sprites/Room/desk_closeup", spots["DeskCloseUp"])] + stage_views()
    check_spots_clear_of_back_button(views)
    return views


# The back button, drawn over the bottom middle of the view area (1080 x 1300):
# its size and the distance of its centre from the area's bottom edge.
BACK_BUTTON_SIZE = (220, 140)
BACK_BUTTON_LIFT = 90


def check_spots_clear_of_back_button(views):
    """Stops the generator when a hot spot of a close-up lies under the back button,
    where a touch meant for the spot would go back instead (and the button hides it)."""
    w, h = BACK_BUTTON_SIZE
    left, top = (1080 - w) / 2, 1300 - BACK_BUTTON_LIFT - h / 2
    for view in views:
        if view["components"][1]["type"] != "SpotView":
            continue
        for name, (x, y, sw, sh) in placed_spots(view["children"][1], 0, 0):
            if x < left + w and left < x + sw and y < top + h and top < y + sh:
                sys.exit("%s: hot spot %s (%g, %g, %g x %g) lies under the back button" % (view["name"], name, x, y, sw, sh))


def placed_spots(node, x, y):
    """(name, (x, y, w, h)) of every hot spot under `node`, in its view's picture; nodes placed by their
    top-left corner add up, others leave the origin where it is."""
    for child in node.get("children", []):
        cx, cy = x, y
        placement = child["components"][0]
        if placement["anchorMin"] == [0, 0] and placement["anchorMax"] == [0, 0] and placement["pivot"] == [0, 0]:
            cx, cy = x + placement["anchoredPosition"][0], y + placement["anchoredPosition"][1]
            if any(c["type"] == "EventObject" for c in child["components"]):
                yield child["name"], (cx, cy) + tuple(placement["sizeDelta"])
        yield from placed_spots(child, cx, cy)


# --- events: the room's hot spots, event points, riddles and followers ------
#
# One table (EVENTS) gives every event of the room: its id, how it is
# completed, what it gives and its hint. The id is the name and the tag of
# the event point's object (under "Events"), the Id of its row in the event
# table (assets/Data/Event) and of its hint (assets/Data/Hint); all three
# are written from the table. References between objects are built from the
# tree (Ref) and turned into paths when the scene is written.


class Ref:
    """A reference to an object of the scene tree (optionally to one component type on it)."""

    def __init__(self, node, type_name=None):
        self.node = node
        self.type_name = type_name


def resolve_refs(value, paths=None):
    """Replaces every Ref in the scene by the path of its object."""
    if paths is None:
        paths = {}

        def walk(node, prefix):
            path = prefix + node["name"]
            paths[id(node)] = path
            for child in node.get("children", []):
                walk(child, path + "/")

        for root in value["objects"]:
            walk(root, "")
    if isinstance(value, Ref):
        path = paths[id(value.node)]
        return path + ":" + value.type_name if value.type_name else path
    if isinstance(value, dict):
        return {k: resolve_refs(v, paths) for k, v in value.items()}
    if isinstance(value, list):
        return [resolve_refs(v, paths) for v in value]
    return value


def spot(name, x, y, w, h, key="Tap", index=0, visual=None, children=None, extra=()):
    """A hot spot placed by its top-left corner in its view's picture, on the touch layer."""
    components = [top_left(x, y, w, h)]
    if visual:
        components.append(visual)
    components += [{"type": "EventObject", "Key": key, "Index": index},
                   {"type": "BoxCollider2D", "fitRectTransform": True}]
    components += list(extra)
    node = {"name": name, "components": components}
    if children:
        node["children"] = children
    return node


def follower(node, event_id, on_done):
    """Makes `node` follow an event: shown or hidden (on_done "Show"/"Hide") once the event is done."""
    node["components"].append({"type": "EventChain", "TargetEventPoint": ("point", event_id), "OnDone": on_done})
    return node


def picture(name, x, y, w, h, sprite=None, color="#ffffff"):
    return {"name": name, "components": [top_left(x, y, w, h), image(sprite, color, aspect=bool(sprite))]}


def text_dials(name, x, y, count, size, gap):
    """A row of character dials: a panel with `count` hot spots (Index 0..), each showing one character."""
    dials = []
    for i in range(count):
        dials.append(spot(name.replace("Lock", "Dial") + str(i), i * (size + gap) + gap, gap, size, size, key="dial", index=i,
                          visual=image(None, "#f4f1e6", True),
                          children=[{"name": name.replace("Lock", "Char") + str(i), "components": [rect(), text("", int(size * 0.6), "#2b241d")]}]))
    panel = {"name": name, "components": [top_left(x, y, count * (size + gap) + gap, size + 2 * gap),
                                          image(None, "#3b3f46")],
             "children": dials}
    return panel


def picture_dials(name, x, y, count, size, gap):
    dials = [spot(name.replace("Lock", "Dial") + str(i), i * (size + gap) + gap, gap, size, size, key="dial", index=i,
                  visual=image(None, "#fffaf0", True, aspect=True))
             for i in range(count)]
    return {"name": name, "components": [top_left(x, y, count * (size + gap) + gap, size + 2 * gap),
                                         image(None, "#6d4c33")],
            "children": dials}


# Item ids and names: the list the item templates and pictures are made from.
ITEM_NAMES = ITEMS
PICTURE_DIAL_ITEMS = ["i1003", "i1004", "i1007", "i1008"]  # chalk, eraser, scissors, envelope


def give(item_id):
    return {"EventResult": "GetItem", "ResultItem": {"ItemId": item_id, "ItemName": ITEM_NAMES[item_id]}}


def show_text(*pages):
    return {"EventResult": "Text", "EventResultText": {"ResultText": list(pages)}}


def riddle(lock):
    return {"EventType": "Riddle", "EventRiddle": {"TargetRiddle": ("object", lock)}}


# The events in table order: the hint button concerns the first one not done.
# spots: hot spot names; effect: the done effect; more: further EventPoint fields;
# component: the event point's type when its event has a script of its own.
EVENTS = [
    dict(id="e1001", spots=["Envelope"], effect="None", more=give("i1008"),
         hint="教卓の上に封筒が置いてある。\\n近づいて手に取ってみよう。"),
    dict(id="e1002", spots=["Blackboard"], related=["e1003"],
         more=show_text("黒板に数式が書いてある。\n「1 + 2 × 3 = ?」", "かけ算が先だったはず……。"),
         hint="黒板の数式を読んでみよう。"),
    dict(id="e1003", spots=["Clock"], related=["e1004"], more=show_text("時計は四時を指している。\n放課後だ。"),
         hint="壁の時計は何時を指している？\\n数字錠の手がかりになりそうだ。"),
    dict(id="e1004", spots=["Memo"], more=show_text("メモに何か書いてある。\n「答えは 7」"),
         hint="教卓のメモを読んでみよう。"),
    dict(id="e1005", spots=["Scissors"], effect="Wait", more=give("i1007"),
         hint="教室の後ろの掲示板にハサミが留めてある。"),
    dict(id="e1006", type="UseItemOneWay", effect="DisableInterfaces",
         more=dict(give("i1002"), EventUseItemOneWay={"SelectItemId": "i1007", "TargetItemId": "i1008",
                                                      "DeleteTargetItem": True}),
         hint="封筒はのり付けされている。\\nハサミを選んで、封筒を開いてみよう。"),
    dict(id="e1007", type="TapItem",
         more=dict(show_text("メモには「ねこ」と書いてある。\nその下に、英語で三文字の枠……。"),
                   EventTapItem={"TargetItemId": "i1002"}),
         hint="手に入れたメモを開いて、タップして読んでみよう。"),
    dict(id="e1008", effect="Wait", more=dict(riddle("LetterLock"), **give("i1005")),
         hint="教卓の引き出しの文字錠。\\nメモの「ねこ」を英語にすると？"),
    dict(id="e1009", effect="FadeOut", more=dict(riddle("NumberLock"), **give("i1006")),
         hint="壁の小箱の数字錠。\\n時計の時刻と、黒板の答えを順に並べよう。"),
    dict(id="e1010", type="UseItemTwoWay",
         more=dict(show_text("懐中電灯に電池を入れた。\n明かりが点いた！"),
                   EventUseItemTwoWay={"ItemId_1": "i1005", "ItemId_2": "i1006", "DeleteItem1": True}),
         hint="懐中電灯には電池が入っていない。\\n二つを組み合わせてみよう。"),
    dict(id="e1011", spots=["WindowLight"], type="UseItem", require=["e1010"], effect="Wait",
         more=dict(show_text("窓を照らすと、絵が浮かび上がった。\n「チョーク・ハサミ・封筒」"),
                   EventUseItem={"TargetItemId": "i1006"}),
         hint="点いた懐中電灯を選んで、窓を照らしてみよう。"),
    dict(id="e1012", more=dict(riddle("PictureLock"), **give("i1001")),
         hint="時計の下の絵合わせ。\\n窓に浮かんだ絵の順に合わせよう。"),
    dict(id="e1013", spots=["DoorLock"], type="UseItem", effect="FadeOut",
         more=dict(show_text("鍵が開いた！"), EventUseItem={"TargetItemId": "i1001", "DeleteOnUse": True}),
         hint="小さな鍵を選んで、出口のドアに使おう。"),
    dict(id="e1014", spots=["DoorTap", "DoorLock"], type="GameClear", require=["e1013"], hint="ドアから外へ出よう！"),
    dict(id="e1015", spots=["UnderDesk"], more={"EventResult": "BackView"},
         hint="教卓の下をのぞいてみよう。"),
    dict(id="e1016", spots=["Lockers"], related=["e1017"], more=show_text("ロッカーには鍵がかかっている。"),
         hint="ロッカーを調べてみよう。"),
    dict(id="e1017", spots=["DoorTap"], related=["e1016"],
         more=show_text("出口のドアだ。\n鍵がかかっていて開かない。"), hint="出口のドアを調べてみよう。"),
]


def room_spots():
    """The hot spots, dials and followers of each view, by view name."""
    front = [
        to_view("Desk", 1050, 800, 600, 320, "DeskCloseUp"),
        spot("Blackboard", 700, 180, 1300, 540),
        spot("Clock", 200, 200, 260, 260),
        spot("WindowLight", 2200, 200, 400, 560, key="UseItem"),
        picture_dials("PictureLock", 190, 560, 3, 130, 20),
    ]
    back = [
        spot("Lockers", 250, 300, 900, 740),
        spot("Scissors", 1560, 300, 260, 260, visual=image("Sprites/Items/i1007_icon", aspect=True)),
        text_dials("NumberLock", 1540, 720, 2, 150, 20),
        # The upper half of the door reads its text, the lower half (the knob) takes the key: one
        # touch never completes both.
        spot("DoorTap", 2200, 160, 360, 400),
        spot("DoorLock", 2200, 560, 360, 485, key="UseItem"),
        follower(picture("DoorOpen", 2212, 272, 336, 761, color="#1b252c"), "e1013", "Show"),
    ]
    desk = [
        spot("Memo", 300, 200, 420, 220),
        text_dials("LetterLock", 290, 560, 3, 140, 20),
        follower(picture("LetterLockOpen", 290, 560, 500, 180, color="#2a2118"), "e1008", "Show"),
        spot("Envelope", 640, 930, 300, 200, visual=image("Sprites/Items/i1008_icon", aspect=True)),
        spot("UnderDesk", 140, 930, 420, 200),
    ]
    follower(desk[3], "e1001", "Hide")
    follower(back[1], "e1005", "Hide")
    return {"Front": front, "Back": back, "DeskCloseUp": desk}


def find_node(nodes, name):
    for node in nodes:
        if node["name"] == name:
            return node
        found = find_node(node.get("children", []), name)
        if found:
            return found
    return None


def riddles(roots):
    """The riddle components, added to their dial panels."""
    def dials(panel):
        return [Ref(d) for d in panel["children"]]

    letter = find_node(roots, "LetterLock")
    letter["components"].append({"type": "EventRiddleTextValue", "ValueType": "Alphabet", "CorrectValue": "CAT",
                                 "CurrentValues": [0, 25, 17], "EventObjects": dials(letter),
                                 "CurrentTexts": [Ref(d["children"][0]) for d in letter["children"]]})
    number = find_node(roots, "NumberLock")
    number["components"].append({"type": "EventRiddleTextValue", "ValueType": "Number", "CorrectValue": "47",
                                 "CurrentValues": [2, 5], "EventObjects": dials(number),
                                 "CurrentTexts": [Ref(d["children"][0]) for d in number["children"]]})
    pictures = find_node(roots, "PictureLock")
    icons = ["Sprites/Items/%s_icon" % i for i in PICTURE_DIAL_ITEMS]
    pictures["components"].append({"type": "EventRiddleSpriteValue", "Sprites": icons, "CurrentValues": [1, 1, 1],
                                   "CorrectValue": "023", "EventObjects": dials(pictures),
                                   "Images": [Ref(d, "Image") for d in pictures["children"]]})
    # Start displays that agree with the start values.
    for panel in (letter, number):
        values = panel["components"][-1]
        chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ" if values["ValueType"] == "Alphabet" else "0123456789"
        for dial, v in zip(panel["children"], values["CurrentValues"]):
            dial["children"][0]["components"][1]["text"] = chars[v]
    for dial, v in zip(pictures["children"], [1, 1, 1]):
        dial["components"][1]["sprite"] = icons[v]


def event_points(roots):
    """The "Events" object: the event controller and one event point per row of EVENTS, named and
    tagged with its id. Also links the followers and riddles found under `roots` to their points."""
    points = {e["id"]: {"name": e["id"], "tag": e["id"]} for e in EVENTS}

    def link(value):
        """Turns ("point", id) and ("object", name) into references to objects of the tree."""
        if isinstance(value, tuple):
            kind, name = value
            return Ref(points[name]) if kind == "point" else Ref(find_node(roots, name))
        if isinstance(value, dict):
            return {k: link(v) for k, v in value.items()}
        if isinstance(value, list):
            return [link(v) for v in value]
        return value

    for event in EVENTS:
        component = {"type": event.get("component", "EventPoint"), "EventType": event.get("type", "Tap"),
                     "EventDoneEffect": event.get("effect", "None"),
                     "EventObjects": [Ref(find_node(roots, name)) for name in event.get("spots", [])]}
        component.update(event.get("more", {}))
        if event.get("related"):
            component["RelatedEventPoint"] = [("point", i) for i in event["related"]]
        if event.get("require"):
            component["RequireEvent"] = [("point", i) for i in event["require"]]
        points[event["id"]]["components"] = link([component])
    riddles(roots)
    for root in roots:
        relink(root, link)
    return {"name": "Events", "components": [{"type": "EventController"}], "children": list(points.values())}


def relink(node, link):
    node["components"] = link(node["components"])
    for child in node.get("children", []):
        relink(child, link)


def event_tables():
    """The shipped event and hint tables, one row per event of EVENTS, in table order."""
    event = "Id,IsDone,IsOpenHint,IsOpenHint2\n" + "".join("%s,False,False,False\n" % e["id"] for e in EVENTS)
    hint = "Id,Text\n" + "".join("%s,%s\n" % (e["id"], e["hint"]) for e in EVENTS)
    return {"Event": event, "Hint": hint}


# --- stage: the classroom riddles, state and switch events and scripts ----
#
# The first classroom gains a cabinet with two doors (a numeral lock behind
# the right one), a bookshelf of turning arrows, a basket of balls and a
# connecting door with two sockets; the gap under the lockers hides a tag
# out of reach. The second classroom, behind the connecting door, has a
# light switch, a fan, a cleaning locker and a school bag whose lid is the
# 3 x 3 block riddle (view "RiddleRansel"). Its events join EVENTS below.

ITEM_NAMES = dict(ITEM_NAMES, **STAGE_ITEMS)

BALL_PICTURES = ["Sprites/Stage/ball_soccer", "Sprites/Stage/ball_basket", "Sprites/Stage/ball_tennis"]
BALL_COLOURS = ["#ffffff", "#d8423a", "#3aa35c", "#3d7cc9"]  # white, then the pen's red, green, blue
NUMERALS = "一二三四"


def stage_view(name, display, colour, spots):
    """A close-up of the stage: its picture is a plain panel of `colour` under its parts."""
    view = spot_view(name, display, None, spots)
    view["children"][1]["components"][1]["color"] = colour
    return view


def link_to(view):
    """A hot spot component that opens `view` with its transition."""
    return {"type": "EventViewTransition", "TargetView": VIEWS + "/" + view}


def to_view(name, x, y, w, h, view, visual=None, children=None):
    node = spot(name, x, y, w, h, visual=visual, children=children)
    node["components"].append(dict(link_to(view), EventObjects=[Ref(node)]))
    return node


def text_spot(name, x, y, w, h, pages, visual=None, item=None, key="Tap", label=None):
    """A hot spot that shows `pages`; with `item`, only while that item is selected."""
    node = spot(name, x, y, w, h, key=key, visual=visual)
    if label:
        node["children"] = [{"name": "Label", "components": [rect(), text(label, 48, "#3a332b")]}]
    event = {"type": "EventText", "Texts": list(pages), "EventObjects": [Ref(node)]}
    if item:
        event.update(NeedSelectItem=True, TargetItemId=item)
    node["components"].append(event)
    return node


def stage_room_spots():
    """What the stage adds to the views of the first classroom, by view name."""
    cabinet = {"name": "Cabinet", "components": [top_left(600, 740, 400, 300), image(None, "#7a5236")]}
    inside_left = text_spot("CabinetLeftInside", 10, 10, 185, 280, ["棚の奥に紙が貼ってある。\n「一と三、二と四はなかよし」"],
                            visual=image(None, "#3b2418", True))
    inside_right = to_view("CabinetRightInside", 205, 10, 185, 280, "CabinetCloseUp",
                           visual=image(None, "#3b2418", True),
                           children=[{"name": "Lock", "components": [rect(size=(-80, -200)),
                                                                     image(None, "#c9a86c")]}])
    left_door = spot("CabinetLeftDoor", 10, 10, 185, 280, key="left", visual=image(None, "#a8693a", True))
    right_door = spot("CabinetRightDoor", 205, 10, 185, 280, key="right", visual=image(None, "#a8693a", True))
    inside_left["active"] = False
    inside_right["active"] = False
    # The doors: touching a closed door opens it; touching the other door
    # while one side is open closes that side.
    doors = {"type": "EventStatePattern1", "SoundName": "se_select",
             "LeftObjects": [Ref(inside_left)], "RightObjects": [Ref(inside_right)],
             "EventObjects": [Ref(left_door), Ref(right_door)]}
    cabinet["components"].append(doors)
    # An open side's inside lies over its door; touching it also touches the
    # door under it, which leaves an open side open.
    cabinet["children"] = [left_door, right_door, inside_left, inside_right]

    shelf = to_view("Bookshelf", 1700, 760, 440, 280, "BookshelfCloseUp", visual=image(None, "#6d4c33", True),
                    children=[picture("Books%d" % row, 20, 20 + row * 130, 400, 110, color=colour)
                              for row, colour in enumerate(["#3d7cc9", "#d8423a"])])
    basket = to_view("BallBasket", 300, 1080, 360, 190, "BallsCloseUp", visual=image(None, "#8d6e4a", True),
                     children=[picture("Ball%d" % i, 20 + i * 110, -60, 100, 100, BALL_PICTURES[i])
                               for i in range(3)])
    side_door = to_view("SideDoor", 1160, 300, 230, 745, "DoorPanel", visual=image(None, "#8b6b4a", True),
                        children=[picture("SideDoorSign", 40, -70, 150, 56, color="#f4f1e6"),
                                  {"name": "SideDoorLabel", "components": [top_left(40, -70, 150, 56),
                                                                           text("となり", 36, "#3a332b")]}])
    under = spot("UnderLocker", 250, 1040, 900, 90, key="UseItem", visual=image(None, "#00000040", True))
    return {"Front": [cabinet, shelf, basket], "Back": [side_door, under]}


def bookshelf_view():
    dials = [spot("Arrow%d" % i, 130 + i * 290, 520, 240, 240, key="dial", index=i,
                  visual=image("Sprites/Stage/arrow_dial", hits=True, aspect=True)) for i in range(3)]
    start = [1, 3, 6]
    for dial, v in zip(dials, start):
        dial["rotation"] = [0, 0, v * 45]
    shelf = {"name": "Shelf", "components": [top_left(0, 0, 1080, 1300)], "children": dials}
    shelf["components"].append({"type": "Classroom1RiddleBookshelf", "CurrentValues": start, "CorrectValue": "052",
                                "RotateObjects": [Ref(d) for d in dials], "EventObjects": [Ref(d) for d in dials]})
    note = text_spot("ShelfNote", 340, 900, 400, 160, ["メモが挟まっている。\n「↑　↘　←」"],
                     visual=image(None, "#fffdf4", True), label="メモ")
    return stage_view("BookshelfCloseUp", "本棚", "#6d4c33",
                      [picture("Board", 80, 440, 920, 400, color="#4e3524"), shelf, note])


def cabinet_view():
    dials = [spot("Numeral%d" % i, 110 + i * 230 + (i // 2) * 40, 500, 180, 220, key="dial", index=i,
                  visual=image(None, "#f4f1e6", True),
                  children=[{"name": "Char", "components": [rect(), text(NUMERALS[0], 120, "#2b241d")]}])
              for i in range(4)]
    lock = {"name": "NumeralLock", "components": [top_left(0, 0, 1080, 1300)], "children": dials}
    lock["components"].append({"type": "Classroom1RiddleCabinet", "CurrentValues": [0, 0, 0, 0],
                               "CorrectPatterns": ["02", "13"],
                               "Texts": [Ref(d["children"][0], "Text") for d in dials],
                               "EventObjects": [Ref(d) for d in dials]})
    return stage_view("CabinetCloseUp", "棚の錠", "#3b2418",
                      [picture("LockPlate", 70, 440, 940, 340, color="#c9a86c"), lock])


def balls_view():
    dials = []
    for i in range(6):
        sprite = BALL_PICTURES[1] if i < 3 else "Sprites/Stage/ball_plain"
        dial = spot("BallDial%d" % i, 90 + (i % 3) * 320, 380 + (i // 3) * 330, 260, 260, key="dial", index=i,
                    visual=image(sprite, BALL_COLOURS[0], True, aspect=True))
        dials.append(dial)
    balls = {"name": "Balls", "components": [top_left(0, 0, 1080, 1300)], "children": dials}
    balls["components"].append({"type": "Classroom1RiddleBalls", "CurrentValues": [1, 1, 1, 0, 0, 0],
                                "CorrectValue": "021123", "Sprites": BALL_PICTURES, "Colors": BALL_COLOURS,
                                "Images": [Ref(d, "Image") for d in dials], "EventObjects": [Ref(d) for d in dials]})
    tag = text_spot("BasketTag", 240, 1000, 600, 110, ["かごの札に書いてある。\n「サッカー、テニス、バスケ」"],
                    visual=image(None, "#fffdf4", True), label="かごの札")
    return stage_view("BallsCloseUp", "ボールかご", "#8d6e4a", [balls, tag])


def door_panel_view():
    sockets = [spot("Socket%d" % i, 200 + (i - 1) * 420, 480, 260, 340, key="UseItem",
                    visual=image(None, "#3b3f46", True)) for i in (1, 2)]
    filled = [follower(picture("Socket%dFilled" % i, 230 + (i - 1) * 420, 510, 200, 280,
                               "Sprites/Items/" + item), event, "Show")
              for i, item, event in ((1, "i1015", "e1031"), (2, "i1012", "e1032"))]
    through = to_view("SideDoorOpen", 390, 860, 300, 260, "Classroom2", visual=image(None, "#1b252c", True),
                      children=[{"name": "Label", "components": [rect(), text("となりへ", 48, "#f4f1e6")]}])
    follower(through, "e1035", "Show")
    plate = text_spot("DoorPlate", 240, 240, 600, 150, ["扉にくぼみが二つある。\n何かをはめこめそうだ。"],
                      visual=image(None, "#e9dccb", True))
    plate["children"] = [{"name": "Label", "components": [rect(), text("青　と　長", 64, "#3a332b")]}]
    return stage_view("DoorPanel", "となりの教室への扉", "#8b6b4a", [plate] + sockets + filled + [through])


def classroom2_view():
    light = picture("Light", 900, 0, 900, 1040, color="#fff6c860")
    light_spots = [spot("LightOn", 2420, 500, 120, 160, key="on", visual=image(None, "#f4f1e6", True),
                        children=[{"name": "Label", "components": [rect(), text("ON", 40, "#3a332b")]}]),
                   spot("LightOff", 2420, 500, 120, 160, key="off", visual=image(None, "#d8d2c4", True),
                        children=[{"name": "Label", "components": [rect(), text("OFF", 40, "#3a332b")]}])]
    switch = {"name": "LightSwitch", "components": [top_left(0, 0, 2700, 1300),
                                                     {"type": "EventSwitch", "SwitchState": "Off",
                                                      "TargetObjects": [Ref(light)],
                                                      "EventObjects": [Ref(s) for s in light_spots]}],
              "children": light_spots}
    fan = {"name": "Fan", "components": [top_left(1200, 20, 300, 300), image("Sprites/Stage/fan", aspect=True),
                                         {"type": "RotateAnimation"}]}
    board = text_spot("Blackboard2", 700, 180, 1300, 500, ["黒板にペンの光が反射して、模様が浮かんだ。\n「×」"],
                      visual=image(None, "#2d5e4a", True), item="i1014")
    bag = to_view("Ransel", 1750, 760, 300, 280, "RiddleRansel", visual=image(None, "#c93a3a", True))
    inside = text_spot("LockerInside", 230, 310, 340, 720, ["ほうきとちりとりが入っている。"],
                       visual=image(None, "#3b3f46", True))
    closed = spot("LockerDoor", 230, 310, 340, 720, key="open", visual=image(None, "#7b8a97", True))
    shut = spot("LockerShut", 230, 1030, 340, 60, key="close", visual=image(None, "#5b6670", True),
                children=[{"name": "Label", "components": [rect(), text("閉める", 36, "#f4f1e6")]}])
    locker = {"name": "CleaningLocker", "components": [top_left(0, 0, 2700, 1300)],
              "children": [inside, closed, shut]}
    locker["components"].append({"type": "EventStatePattern2", "OpenObjects": [Ref(inside), Ref(shut)],
                                 "CloseObjects": [Ref(closed)],
                                 "EventObjects": [Ref(closed), Ref(shut)]})
    ground = [picture("Wall", 0, 0, 2700, 1040, color="#ddd6c6"), picture("Floor", 0, 1040, 2700, 260, color="#b9a88a"),
              picture("Desk2", 1650, 1000, 500, 60, color="#6d4c33")]
    view = main_view("Classroom2", "となりの教室", None, ground + [board, locker, bag, fan, switch, light],
                     "Classroom2", "Classroom2", back="Back")
    del view["components"][1]["LinkedLeftView"]
    del view["components"][1]["LinkedRightView"]
    return view


def ransel_view():
    # Each cell is a hot spot that stays put; the block on it is what flips,
    # so a hidden block's cell can still be touched.
    blocks = [{"name": "Block%d" % i, "components": [rect(), image("Sprites/Stage/ransel_block")]} for i in range(9)]
    cells = [spot("Cell%d" % i, 240 + (i % 3) * 210, 380 + (i // 3) * 210, 190, 190, key="block", index=i,
                  visual=image(None, "#00000000", True), children=[blocks[i]]) for i in range(9)]
    lid = {"name": "Lid", "components": [top_left(0, 0, 1080, 1300)], "children": cells}
    lid["components"].append({"type": "Classroom2RiddleRansel", "CorrectValue": "101010101",
                              "RanselBlocks": [Ref(b) for b in blocks], "EventObjects": [Ref(c) for c in cells],
                              "RequireEvent": [("point", "e1035")]})
    return stage_view("RiddleRansel", "ランドセル", "#8f2222",
                      [picture("LidFrame", 210, 350, 660, 660, color="#5e1616"), lid])


def stage_views():
    return [bookshelf_view(), cabinet_view(), balls_view(), door_panel_view(), classroom2_view(), ransel_view()]


STAGE_EVENTS = [
    dict(id="e1020", effect="Wait", more=dict(riddle("Shelf"), **give("i1013")),
         hint="本棚の矢印を、挟まっていたメモの向きにそろえよう。"),
    dict(id="e1021", effect="Wait", more=dict(riddle("NumeralLock"), **give("i1011")),
         hint="戸棚の左の扉の中にヒントがある。\\n一と三、二と四を組にしよう。"),
    dict(id="e1022", type="Original", component="EventPoint",
         more=dict(give("i1014"), EventUseItem={"TargetItemId": "i1011", "DeleteOnUse": True}),
         hint="からくり箱を開いて、銀の鍵を選んだまま「鍵穴」を押そう。"),
    dict(id="e1023", effect="Wait", more=dict(riddle("Balls"), **give("i1012")),
         hint="上の段はかごの札の順、\\n下の段はペンの色が変わる順にそろえよう。"),
    dict(id="e1030", spots=["UnderLocker"], type="Original", component="e1030",
         more=dict(give("i1015"), EventUseItem={"TargetItemId": "i1012"}),
         hint="ロッカーの下に何かある。\\n指し棒を選んで、すき間を調べよう。"),
    # The sockets show what was set in them and say nothing: the door's own
    # message follows at once, and a text window that is busy drops a text.
    dict(id="e1031", spots=["Socket1"], type="UseItem",
         more=dict(EventUseItem={"TargetItemId": "i1015", "DeleteOnUse": True}),
         hint="となりの教室への扉の左のくぼみに、青い札をはめよう。"),
    dict(id="e1032", spots=["Socket2"], type="UseItem",
         more=dict(EventUseItem={"TargetItemId": "i1012", "DeleteOnUse": True}),
         hint="扉の右のくぼみに、指し棒を差しこもう。"),
    dict(id="e1035", type="Original", component="e1035", effect="FadeOut",
         more=dict(show_text("カチッと音がして、\nとなりの教室への扉が開いた！"),
                   EventPointSetItem1=("point", "e1031"), EventPointSetItem2=("point", "e1032")),
         hint="扉の二つのくぼみを両方うめよう。"),
    dict(id="e1036", effect="Wait",
         more=dict(riddle("Lid"), **show_text("ランドセルのふたが開いた！\n中に手紙が入っている。「また明日、学校で」")),
         hint="ペンを選んで、となりの教室の黒板を調べよう。\\nふたの模様を「×」の形にしよう。"),
]
# The stage's events come before the exit door's in the hint order: the
# game-clear point is never marked done, so a hint after it is never reached.
EXIT_EVENT = next(i for i, e in enumerate(EVENTS) if e["id"] == "e1013")
EVENTS[EXIT_EVENT:EXIT_EVENT] = STAGE_EVENTS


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
                     button(op, "Back", rect((0.5, 1), (0.5, 1), (0, -BACK_BUTTON_LIFT), BACK_BUTTON_SIZE), "Sprites/UI/back",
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
    # The text window's box ends where the band of the banner begins (1700), so no line of it is hidden.
    text_window = {"name": "TextWindow",
                   "components": [rect((0, 0), (1, 1), (0, 80), (0, -160)), image(None, "#00000000", True),
                                  {"type": "Button", "targetGraphic": "Canvas/Game/TextWindow",
                                   "normalColor": "#ffffff", "pressedColor": "#ffffff",
                                   "onClick": [{"target": "Canvas/Game/TextWindow", "method": "DownEvent"}]},
                                  {"type": "TextView", "textPanel": "Canvas/Game/TextWindow",
                                   "uiText": "Canvas/Game/TextWindow/Box/Text"}],
                   "children": [{"name": "Box", "components": [band(1140, 400), image("Sprites/UI/text_window")],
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
    close = button(ITEM_CLOSE_UP, "CloseButton", rect((0.5, 1), (0.5, 1), (0, -90), (560, 130)),
                   "Sprites/Common/popup_button", ITEM_CLOSE_UP, "Close", "閉じる", "#2b6cb0", 48, "#ffffff")
    close["components"][2]["keyCommand"] = "Back"  # the back key (Escape) closes it as its button does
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
                         close]}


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


# --- ads: the banner in the band below the item bar --------------------

BANNER_UNIT = "ca-app-pub-0000000000000000/1000000004"
BANNER_TEST_UNIT = "ca-app-pub-3940256099942544/9214589741"


def banner():
    """The adaptive banner. The SDK lays it out itself, full width at the bottom of the screen: there
    it sits in the band the game screen leaves free below the item bar ("Bottom", 220 units high;
    the banner is a sixth of the width, 180), over no control."""
    unit = ad("Banner", "AdMobAdaptiveBanner", BANNER_UNIT, BANNER_TEST_UNIT)
    unit["components"][0]["AdPosition"] = "Bottom"
    return unit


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
    return {"objects": [loader] + controllers + ads + [banner(), canvas, event_points([canvas])]}


if __name__ == "__main__":
    main_scene = resolve_refs(scene())  # built before the file is opened: a failed check keeps the old file
    with open(ROOT, "w", encoding="utf-8") as f:
        json.dump(main_scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
    for name, table in event_tables().items():
        with open(os.path.join(DATA, name), "w", encoding="utf-8") as f:
            f.write(table)
