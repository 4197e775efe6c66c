#!/usr/bin/env python3
"""Writes assets/Scenes/MainScene.json: the game screen and the two classrooms of the stage.

The scene is plain data; this script only saves typing the repetitive parts
(rectangles, buttons, hot spots). Edit it and run it again; the JSON is its output.

Index:
  layout helpers     rect, top_left, band, text, image, button, main_view, spot_view
  scene tree helpers Ref, spot, follower, find_node; the back button's clearance
  the stage          what each thing of stage_plan.py does, room by room; rooms()
  events             EVENTS, the one table of events, hints and results; event_points()
  game screen        operation buttons, top bar, text window, item bar and close-up,
                     settings, ads; scene()
"""
import json
import os
import sys

import stage_plan as plan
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


def main_view(name, display, sprite, spots):
    """A wide view (a wall); its left and right links are set by the room that holds it."""
    spots_node = {"name": "Spots", "components": [rect()], "children": spots}
    picture = {"name": "Picture",
               "components": [rect((0, 0), (0, 1), (0, 0), (2700, 0), (0, 0.5)), image(sprite),
                              {"type": "TransitionEffect", "look": "Fade", "effectFactor": 1, "duration": 0.4}],
               "children": [spots_node]}
    view = {"type": "MainView", "ViewType": "Main", "DisplayName": display, "ControlButtons": [],
            "Image": Ref(picture), "_eventObjects": Ref(spots_node), "imageAlign": "Center"}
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


# --- scene tree helpers: references, hot spots, followers -------------------
#
# References between objects are built from the tree (Ref) and turned into
# paths when the scene is written; ("point", id) and ("object", name) in
# component fields are turned into Refs once every event point exists.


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


def follower(node, event_id, on_done="Show"):
    """Makes `node` follow an event: shown or hidden (on_done "Show"/"Hide") once the event is done."""
    node["components"].append({"type": "EventChain", "TargetEventPoint": ("point", event_id), "OnDone": on_done})
    return node


def find_node(nodes, name):
    for node in nodes:
        if node["name"] == name:
            return node
        found = find_node(node.get("children", []), name)
        if found:
            return found
    return None


# --- the stage: two classrooms built from tools/stage_plan.py ----------------
#
# Every view, its picture and the rectangle of every thing in it come from
# the plan, which the painter draws from as well. This section only says
# what each thing does: which hot spot key it has, which view it opens,
# what text it shows, which riddle its dials belong to, what follows which
# event. The events themselves are the one table EVENTS further down.

plan.check()
# The clips of the doors (cabinet, locker, connecting door, exit) and of the light switch
# (assets/Audio/<name>.wav).
DOOR_SOUND = "se_door"
SWITCH_SOUND = "se_switch"
THINGS = {t["name"]: t for v in plan.VIEWS for t in v["things"] + plan.LIT if t["layer"] != "decor"}
DIAL_FACE = "Sprites/Stage/dial_face"
BALL_PICTURES = ["Sprites/Stage/ball_soccer", "Sprites/Stage/ball_basket", "Sprites/Stage/ball_tennis"]
BALL_COLOURS = ["#ffffff", "#d8423a", "#3aa35c", "#3d7cc9"]  # white, then the pen's red, green, blue
PICTURE_DIAL_SPRITES = ["Sprites/Stage/" + name for name, _ in plan.PICTURE_DIAL]
WEEKDAYS = "月火水木金土日"
# The night over the second classroom while its light is off (its pictures are drawn lit): a dark
# blue wash over each wall, lighter over the close-ups, which the player sees from nearer.
DARK_WALL = "#1a266080"   # 50 %
DARK_CLOSE_UP = "#1a266059"   # 35 %


def view_path(room, name):
    return "%s/%s/%s" % (VIEWS, room, name)


def place(name, origin=(0, 0)):
    """The plan's rectangle of thing `name`, relative to `origin`."""
    x, y, w, h = THINGS[name]["rect"]
    return x - origin[0], y - origin[1], w, h


def look(name, hits=True):
    """The picture of a thing the plan draws on its own (square parts keep their aspect)."""
    sprite = THINGS[name]["sprite"]
    return image(sprite, hits=hits, aspect=not sprite.startswith("Sprites/Classroom"))


def hot(name, key="Tap", index=0, origin=(0, 0), children=None, extra=(), visual=None):
    """The hot spot of thing `name`; a thing drawn on its own shows its picture."""
    if visual is None and THINGS[name]["layer"] == "sprite":
        visual = look(name)
    return spot(name, *place(name, origin), key=key, index=index, visual=visual, children=children, extra=extra)


def shown(name, origin=(0, 0), active=True):
    """A thing drawn on its own without a hot spot (an overlay, a part)."""
    node = {"name": name, "components": [top_left(*place(name, origin)), look(name, hits=False)]}
    if not active:
        node["active"] = False
    return node


def opens(name, room, view, **kw):
    """A hot spot that opens `view` of `room` with its transition."""
    node = hot(name, **kw)
    node["components"].append({"type": "EventViewTransition", "TargetView": view_path(room, view),
                               "EventObjects": [Ref(node)]})
    return node


def says(name, *pages, item=None, **kw):
    """A hot spot that shows `pages`; with `item`, only while that item is selected."""
    node = hot(name, **kw)
    event = {"type": "EventText", "Texts": list(pages), "EventObjects": [Ref(node)]}
    if item:
        event.update(NeedSelectItem=True, TargetItemId=item)
    node["components"].append(event)
    return node


def holder(name, size, children, *components, origin=(0, 0)):
    """A plain object over the whole of a picture (or of `origin`'s thing) that carries a riddle or
    state component and its hot spots as children; the children keep their plan rectangles."""
    return {"name": name, "components": [top_left(origin[0], origin[1], *size)] + list(components),
            "children": children}


def text_dial_lock(name, dials, value_type, start, correct, chars, origin=(0, 0), original=None):
    """Character dials: each a hot spot showing the dial face and the dial's character."""
    nodes = []
    for i, dial in enumerate(dials):
        char = {"name": dial + "Char", "components": [rect(), text(chars[start[i]], int(place(dial)[3] * 0.6),
                                                                    "#2b241d")]}
        nodes.append(hot(dial, key="dial", index=i, origin=origin, children=[char],
                         visual=image(DIAL_FACE, hits=True, aspect=True)))
    riddle_component = {"type": "EventRiddleTextValue", "ValueType": value_type, "CorrectValue": correct,
                        "CurrentValues": start, "EventObjects": [Ref(n) for n in nodes],
                        "CurrentTexts": [Ref(n["children"][0]) for n in nodes]}
    if original:
        riddle_component["OriginalCharacter"] = original
    return holder(name, plan.CLOSEUP_SIZE, nodes, riddle_component)


# --- Classroom1 ---------------------------------------------------------------

def c1_front():
    return [hot("Clock"),
            opens("FrontCabinet", "Classroom1", "CabinetCloseUp"),
            opens("Blackboard", "Classroom1", "BlackboardCloseUp"),
            opens("TeacherDesk", "Classroom1", "TeacherDeskCloseUp"),
            says("ClassGoal", "学級目標が貼ってある。\n『なかよく　げんきに』")]


def c1_right():
    return [opens("Desk", "Classroom1", "DeskCloseUp"),
            opens("NumberBox", "Classroom1", "NumberBoxCloseUp"),
            opens("PictureBox", "Classroom1", "PictureBoxCloseUp")]


def c1_back():
    return [opens("Lockers", "Classroom1", "LockersCloseUp"),
            opens("BackBoard", "Classroom1", "BackBoardCloseUp"),
            opens("SideDoor", "Classroom1", "DoorPanel")]


def c1_left():
    return [opens("Bookshelf", "Classroom1", "BookshelfCloseUp"),
            hot("CorridorDoor"),
            opens("BallBasket", "Classroom1", "BallsCloseUp")]


def teacher_desk():
    letters = text_dial_lock("LetterLock", ["LetterDial%d" % i for i in range(3)], "Alphabet", [0, 25, 17],
                             plan.ANSWERS["letter"], "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
    return [says("AttendanceBook", "出席簿だ。\n『１年１組』と書いてある。"),
            follower(hot("Envelope"), "e1001", "Hide"),
            letters,
            follower(shown("LetterDrawerOpen"), "e1008"),
            # e1015 sends the player back to the room (its result); the line comes with it.
            says("UnderDesk", "教卓の下をのぞいてみた。\nほこりがたまっているだけだ。")]


def blackboard_close_up():
    return [hot("Formula"), hot("Scribble", key="UseItem"), follower(shown("BoardArrows"), "e1019")]


def cabinet_close_up():
    left_door = hot("CabinetLeftDoor", key="left")
    right_door = hot("CabinetRightDoor", key="right")
    inside_left = says("CabinetLeftInside", "扉の裏に紙が貼ってある。\n『上の段は　１と３』\n『下の段は　２と４』")
    inside_left["active"] = False
    origin = place("CabinetRightInside")[:2]
    numerals = [hot("Numeral%d" % i, key="dial", index=i, origin=origin,
                    children=[{"name": "Numeral%dChar" % i, "components": [rect(), text("一", 96, "#2b241d")]}])
                for i in range(4)]
    lock = holder("NumeralLock", place("CabinetRightInside")[2:], numerals,
                  {"type": "Classroom1RiddleCabinet", "CurrentValues": [0, 0, 0, 0],
                   "CorrectPatterns": plan.ANSWERS["cabinet"],
                   "Texts": [Ref(n["children"][0], "Text") for n in numerals],
                   "EventObjects": [Ref(n) for n in numerals]})
    inside_right = shown("CabinetRightInside", active=False)
    inside_right["children"] = [lock]
    # Touching a closed door opens it; touching the other door while one
    # side is open closes that side. An open side's inside lies over its
    # door, so a touch on it also reaches the door, which leaves it open.
    doors = holder("CabinetDoors", plan.CLOSEUP_SIZE, [left_door, right_door, inside_left, inside_right],
                   {"type": "EventStatePattern1", "SoundName": DOOR_SOUND, "LeftObjects": [Ref(inside_left)],
                    "RightObjects": [Ref(inside_right)], "EventObjects": [Ref(left_door), Ref(right_door)]})
    return [doors]


def desk_close_up():
    return [says("DeskTopNote", "机の上に、よだれのあとが……。\nずいぶん長く眠っていたらしい。"),
            hot("DeskInside", key="UseItem"),
            follower(shown("DeskInsideLit"), "e1011")]


def number_box():
    return [text_dial_lock("NumberLock", ["NumberDial0", "NumberDial1"], "Number", [2, 5], plan.ANSWERS["number"],
                           "0123456789"),
            follower(shown("NumberBoxOpen"), "e1009")]


def picture_box():
    start = [1, 1, 1]
    dials = [hot("PictureDial%d" % i, key="dial", index=i,
                 visual=image(PICTURE_DIAL_SPRITES[start[i]], hits=True, aspect=True)) for i in range(3)]
    lock = holder("PictureLock", plan.CLOSEUP_SIZE, dials,
                  {"type": "EventRiddleSpriteValue", "Sprites": PICTURE_DIAL_SPRITES, "CurrentValues": start,
                   "CorrectValue": plan.ANSWERS["picture"], "EventObjects": [Ref(d) for d in dials],
                   "Images": [Ref(d, "Image") for d in dials]})
    return [lock, follower(shown("PictureBoxOpen"), "e1012")]


def lockers_close_up():
    return [says("LockerGym", "体操服の袋が入っている。\n名札には『たなか』。"),
            hot("LockerTap"),
            hot("LockerKeyhole", key="UseItem"),
            follower(shown("LockerOpen"), "e1018"),
            hot("UnderLocker", key="UseItem")]


def back_board():
    return [says("ClassNews", "学級通信だ。\n『もうすぐ運動会！　がんばろう』"),
            follower(hot("Scissors"), "e1005", "Hide")]


def door_panel():
    through = opens("SideDoorOpen", "Classroom2", "Front",
                    children=[{"name": "SideDoorOpenLabel", "components": [rect(), text("となりへ", 48, "#2b241d")]}])
    return [says("DoorPlate", "扉にプレートがある。\n『左に青いもの　右に長いもの』"),
            hot("Socket1", key="UseItem"), hot("Socket2", key="UseItem"),
            follower(shown("Socket1Filled"), "e1031"), follower(shown("Socket2Filled"), "e1032"),
            follower(through, "e1035")]


def bookshelf_close_up():
    start = [1, 3, 6]
    arrows = [hot("Arrow%d" % i, key="dial", index=i) for i in range(3)]
    for arrow, v in zip(arrows, start):
        arrow["rotation"] = [0, 0, v * 45]
    shelf = holder("Shelf", plan.CLOSEUP_SIZE, arrows,
                   {"type": "Classroom1RiddleBookshelf", "CurrentValues": start,
                    "CorrectValue": plan.ANSWERS["bookshelf"], "RotateObjects": [Ref(a) for a in arrows],
                    "EventObjects": [Ref(a) for a in arrows]})
    return [shelf]


def balls_close_up():
    start = [1, 1, 1, 0, 0, 0]
    balls = [hot("BallDial%d" % i, key="dial", index=i,
                 visual=image(BALL_PICTURES[start[i]] if i < 3 else "Sprites/Stage/ball_plain",
                              BALL_COLOURS[start[i]] if i >= 3 else "#ffffff", True, aspect=True))
             for i in range(6)]
    lock = holder("Balls", plan.CLOSEUP_SIZE, balls,
                  {"type": "Classroom1RiddleBalls", "CurrentValues": start, "CorrectValue": plan.ANSWERS["balls"],
                   "Sprites": BALL_PICTURES, "Colors": BALL_COLOURS, "Images": [Ref(b, "Image") for b in balls],
                   "EventObjects": [Ref(b) for b in balls]})
    tag = says("BasketTag", "かごの札に書いてある。\n『上の段：サッカー、テニス、バスケ』\n『下の段：ペンの色の順』")
    return [lock, tag]


# --- Classroom2 ---------------------------------------------------------------

def dark(view, close_up=False):
    """The dark wash over a view of the second classroom, shown while its light is off; the last of
    the view's spots, so that it lies over everything the view shows."""
    size = plan.CLOSEUP_SIZE if close_up else plan.MAIN_SIZE
    return {"name": "Dark" + view,
            "components": [top_left(0, 0, *size), image(None, DARK_CLOSE_UP if close_up else DARK_WALL)]}


def lit(node):
    """A thing of the second classroom shown only while its light is on (hidden until the switch
    has set itself up)."""
    node["active"] = False
    return node


C2_CLOSE_UPS = ["TeacherDesk2CloseUp", "MessageBoardCloseUp", "RiddleRansel"]  # reached in the dark too


def light_switch():
    """The light switch by the door: two switches on one toggle, since a switch shows its targets
    only while it is On. The light (Off at start) shows what the light reveals: the fan turning and
    the timetable readable. The darkness (On at start) shows the dark wash over each view and the
    timetable too dark to read. Their hot spots lie on one another, so that every tap on the toggle
    turns both; only the light shows the toggle and plays the click."""
    light_spots = [hot("LightOn", key="on"), hot("LightOff", key="off")]
    light_spots[1]["active"] = False
    light = holder("LightSwitchGroup", plan.MAIN_SIZE, light_spots,
                   {"type": "EventSwitch", "SwitchState": "Off", "SoundName": SWITCH_SOUND,
                    "TargetObjects": [("object", "FanSpin"), ("object", "TimetableLit")],
                    "EventObjects": [Ref(s) for s in light_spots]})
    # "off" turns the darkness off (the light on): it lies on LightOn, and "on" on LightOff.
    dark_spots = [spot("DarknessOff", *place("LightOn"), key="off"),
                  spot("DarknessOn", *place("LightOff"), key="on")]
    dark_spots[1]["active"] = False
    darkness = holder("DarknessGroup", plan.MAIN_SIZE, dark_spots,
                      {"type": "EventSwitch", "SwitchState": "On",
                       "TargetObjects": [("object", "Dark" + v) for v in plan.RING + C2_CLOSE_UPS] +
                                        [("object", "TimetableDark")],
                       "EventObjects": [Ref(s) for s in dark_spots]})
    return [light, darkness]


def c2_front():
    return [opens("ConnectingDoor", "Classroom1", "Back"),
            *light_switch(),
            hot("Blackboard2", key="UseItem"), follower(shown("BoardPattern"), "e1042"),
            opens("TeacherDesk2", "Classroom2", "TeacherDesk2CloseUp"),
            dark("Front")]


def c2_right():
    fan = lit(shown("FanSpin"))
    fan["components"].append({"type": "RotateAnimation", "angle": 6})
    return [opens("Ransel", "Classroom2", "RiddleRansel"),
            says("Aquarium", "金魚が二ひき泳いでいる。\n世話係はちゃんとえさをあげたかな。"),
            fan, dark("Right")]


def c2_back():
    closed = hot("CleaningLocker", key="open")
    inside = says("CleaningLockerOpen", "ほうき、ちりとり、バケツ……。\n掃除の時間に使うものだ。")
    shut = hot("CleaningLockerShut", key="close",
               children=[{"name": "CleaningLockerShutLabel", "components": [rect(), text("閉める", 36, "#f4f1e6")]}])
    inside["active"] = False
    shut["active"] = False
    locker = holder("CleaningLockerGroup", plan.MAIN_SIZE, [closed, inside, shut],
                    {"type": "EventStatePattern2", "OpenObjects": [Ref(inside), Ref(shut)],
                     "CloseObjects": [Ref(closed)], "EventObjects": [Ref(closed), Ref(shut)]})
    return [locker,
            opens("MessageBoardFrame", "Classroom2", "MessageBoardCloseUp"),
            lit(opens("TimetableLit", "Classroom2", "TimetableCloseUp")),
            says("TimetableDark", "時間割が貼ってある。\nでも暗くて、字がよく読めない……。"),
            dark("Back")]


def c2_left():
    return [says("HallPoster", "ポスターが貼ってある。\n『ろうかは　走らない』"),
            hot("ExitDoorTap"), hot("ExitDoorLock", key="UseItem"),
            follower(shown("ExitDoorOpen"), "e1037"),
            dark("Left")]


def teacher_desk2():
    lock = text_dial_lock("WeekdayLock", ["WeekdayDial%d" % i for i in range(3)], "Original", [0, 0, 0],
                          plan.ANSWERS["weekday"], WEEKDAYS, original=WEEKDAYS)
    return [says("FlowerVase", "花びんに黄色い花がいけてある。"),
            lock, follower(shown("WeekdayDrawerOpen"), "e1040"), dark("TeacherDesk2CloseUp", close_up=True)]


def timetable_close_up():
    return [hot("TimetableSheet")]


def message_board():
    return [hot("FadedWriting", key="UseItem"), follower(shown("TracedWriting"), "e1041"),
            dark("MessageBoardCloseUp", close_up=True)]


def ransel_close_up():
    # Each cell is a hot spot that stays put; the block on it is what flips,
    # so a hidden block's cell can still be touched.
    blocks = [{"name": "Block%d" % i, "components": [rect(), image("Sprites/Stage/ransel_block")]} for i in range(9)]
    cells = [hot("Cell%d" % i, key="block", index=i, visual=image(None, "#00000000", True), children=[blocks[i]])
             for i in range(9)]
    lid = holder("Lid", plan.CLOSEUP_SIZE, cells,
                 {"type": "Classroom2RiddleRansel", "CorrectValue": plan.ANSWERS["ransel"],
                  "RanselBlocks": [Ref(b) for b in blocks], "EventObjects": [Ref(c) for c in cells],
                  "RequireEvent": [("point", "e1035")]})
    return [lid, dark("RiddleRansel", close_up=True)]


SPOTS = {
    ("Classroom1", "Front"): c1_front, ("Classroom1", "Right"): c1_right, ("Classroom1", "Back"): c1_back,
    ("Classroom1", "Left"): c1_left, ("Classroom1", "TeacherDeskCloseUp"): teacher_desk,
    ("Classroom1", "BlackboardCloseUp"): blackboard_close_up, ("Classroom1", "CabinetCloseUp"): cabinet_close_up,
    ("Classroom1", "DeskCloseUp"): desk_close_up, ("Classroom1", "NumberBoxCloseUp"): number_box,
    ("Classroom1", "PictureBoxCloseUp"): picture_box, ("Classroom1", "LockersCloseUp"): lockers_close_up,
    ("Classroom1", "BackBoardCloseUp"): back_board, ("Classroom1", "DoorPanel"): door_panel,
    ("Classroom1", "BookshelfCloseUp"): bookshelf_close_up, ("Classroom1", "BallsCloseUp"): balls_close_up,
    ("Classroom2", "Front"): c2_front, ("Classroom2", "Right"): c2_right, ("Classroom2", "Back"): c2_back,
    ("Classroom2", "Left"): c2_left, ("Classroom2", "TeacherDesk2CloseUp"): teacher_desk2,
    ("Classroom2", "TimetableCloseUp"): timetable_close_up, ("Classroom2", "MessageBoardCloseUp"): message_board,
    ("Classroom2", "RiddleRansel"): ransel_close_up,
}


def rooms():
    """The two classrooms: each a parent object holding its four walls, linked left and right in a
    ring, and its close-ups."""
    parents = []
    for room in ("Classroom1", "Classroom2"):
        walls, close_ups = {}, []
        for v in plan.VIEWS:
            if v["room"] != room:
                continue
            spots = SPOTS[(room, v["name"])]()
            if v["kind"] == "main":
                walls[v["name"]] = main_view(v["name"], v["display"], v["picture"], spots)
            else:
                close_ups.append(spot_view(v["name"], v["display"], v["picture"], spots))
        ring = plan.RING
        for i, name in enumerate(ring):
            view = walls[name]["components"][1]
            view["LinkedLeftView"] = Ref(walls[ring[i - 1]])
            view["LinkedRightView"] = Ref(walls[ring[(i + 1) % len(ring)]])
            if parents:
                # The back button of the second classroom leads back to the first one's back wall,
                # through the connecting door.
                view["ControlButtons"] = ["Back"]
                view["LinkedBackView"] = Ref(find_node(parents[0]["children"], "Back"))
        check_spots_clear_of_back_button(close_ups)
        parents.append({"name": room, "components": [rect()], "children": [walls[n] for n in ring] + close_ups})
    return parents


# --- events: one table, in the order the hint button follows -----------------
#
# The id of each event is the name and the tag of its event point's object
# (under "Events"), the Id of its row in the event table (assets/Data/Event)
# and of its hint (assets/Data/Hint); all three are written from this table.
# The hint button concerns the first event not done, so the table runs along
# the way a player takes through the stage; a riddle also marks done the
# events that only lead to its clue (related), so that a lucky guess does
# not leave the hint behind. Hints nudge first and name the thing to do
# only as far as needed ("\\n" breaks a hint's line).
#
# spots: hot spot names; effect: the done effect; more: further EventPoint
# fields; component: the event point's type when its event has a script of
# its own; related / require: ids of related and required events.

ITEM_NAMES = dict(ITEMS, **STAGE_ITEMS)


def give(item_id):
    return {"EventResult": "GetItem", "ResultItem": {"ItemId": item_id, "ItemName": ITEM_NAMES[item_id]}}


def show_text(*pages):
    return {"EventResult": "Text", "EventResultText": {"ResultText": list(pages)}}


def riddle(lock):
    return {"EventType": "Riddle", "EventRiddle": {"TargetRiddle": ("object", lock)}}


def door_sound():
    return {"PlaySoundKey": DOOR_SOUND}


def use(item_id, delete=True):
    return {"EventUseItem": {"TargetItemId": item_id, "DeleteOnUse": delete}}


EVENTS = [
    # Classroom1: the locked door, the envelope and the memo.
    dict(id="e1017", spots=["CorridorDoor"],
         more=show_text("廊下への扉だ。\n鍵がかかっていて開かない……。",
                        "うとうとしている間に、\n教室に閉じこめられてしまったらしい。"),
         hint="まずは出口を確かめよう。\\n廊下側の扉はどうなっている？"),
    dict(id="e1001", spots=["Envelope"], more=give("i1008"),
         hint="黒板の前の教卓を調べてみよう。\\n何か置いてあるかも。"),
    dict(id="e1005", spots=["Scissors"], effect="Wait", more=give("i1007"),
         hint="教室の後ろの掲示板を近くで見てみよう。"),
    dict(id="e1006", type="UseItemOneWay", effect="DisableInterfaces",
         more=dict(give("i1002"), EventUseItemOneWay={"SelectItemId": "i1007", "TargetItemId": "i1008",
                                                      "DeleteSelectItem": True, "DeleteTargetItem": True}),
         hint="封筒はのりでしっかり閉じてある。\\n封筒を大きく見ながら、\\n切るものを選んでタップしよう。"),
    dict(id="e1007", type="TapItem",
         more=dict(show_text("メモには『ねこ』と書いてある。\nその下に、英語で三文字の枠……。"),
                   EventTapItem={"TargetItemId": "i1002"}),
         hint="封筒から出てきたメモを大きく見て、\\nタップして読んでみよう。"),
    dict(id="e1008", effect="Wait", related=["e1007"], more=dict(riddle("LetterLock"), **give("i1005")),
         hint="教卓の引き出しの錠は、\\nアルファベット三文字。\\nメモの『ねこ』を英語にすると？"),
    # The number box: the clock and the blackboard.
    dict(id="e1002", spots=["Formula"],
         more=show_text("黒板に計算問題が書いてある。\n『１＋２×３＝？』", "たしか、かけ算はたし算より先だった。"),
         hint="黒板を近くで見てみよう。"),
    dict(id="e1003", spots=["Clock"], more=show_text("時計は４時ちょうどを指している。\nもうすっかり放課後だ。"),
         hint="黒板の左の時計は何時を指している？"),
    dict(id="e1009", effect="FadeOut", related=["e1002", "e1003"], more=dict(riddle("NumberLock"), **give("i1006")),
         hint="窓ぎわの小箱のふたには『時計と黒板』。\\n時計の時刻と、計算の答えを順に並べよう。"),
    # The torch, the desk and the picture box.
    dict(id="e1010", type="UseItemTwoWay",
         more=dict(show_text("懐中電灯に電池を入れた。\nスイッチを入れると、明かりがついた！"),
                   EventUseItemTwoWay={"ItemId_1": "i1005", "ItemId_2": "i1006", "DeleteItem1": True}),
         hint="懐中電灯には電池が入っていない。\\n懐中電灯を大きく見ながら、\\n電池を選んでタップしよう。"),
    dict(id="e1011", spots=["DeskInside"], type="UseItem", require=["e1010"], effect="Wait",
         more=dict(show_text("机の中を照らすと、\n奥の板に絵が三つ描いてあった。",
                             "さかな、ほし、さくらの花……\n矢印で順につながっている。"), **use("i1006")),
         hint="窓側の自分の机の中は、\\n暗くて何も見えない。\\n明かりで照らしてみよう。"),
    dict(id="e1012", effect="Wait", related=["e1010", "e1011"], more=dict(riddle("PictureLock"), **give("i1001")),
         hint="窓側の絵合わせの箱。\\n机の中に描いてあった絵の順にそろえよう。"),
    # The locker, the blackboard's corner and the bookshelf.
    dict(id="e1016", spots=["LockerTap"], more=show_text("このロッカーには鍵がかかっている。\n小さな鍵穴がある。"),
         hint="教室の後ろのロッカーを調べてみよう。"),
    dict(id="e1018", spots=["LockerKeyhole"], type="UseItem", related=["e1016"],
         more=dict(give("i1004"), **door_sound(), **use("i1001")),
         hint="小さな鍵を選んで、\\nロッカーの鍵穴に使ってみよう。"),
    dict(id="e1019", spots=["Scribble"], type="UseItem", effect="Wait",
         more=dict(show_text("黒板のすみの落書きを消すと、\n下から矢印が三つ出てきた。\n『↑　↘　←』"), **use("i1004")),
         hint="黒板のすみに大きな落書きがある。\\n消してみたら、何か出てくるかも。"),
    dict(id="e1020", effect="Wait", related=["e1019"], more=dict(riddle("Shelf"), **give("i1013")),
         hint="廊下側の本棚の上に、矢印の置物が三つ。\\n黒板に出てきた矢印の向きにそろえよう。"),
    # The cabinet, the box and the balls.
    dict(id="e1021", effect="Wait", more=dict(riddle("NumeralLock"), **give("i1011")),
         hint="黒板の左の戸棚の扉を、\\n片方ずつ開けてみよう。\\n左の扉の中の紙が、右の錠の手がかりだ。"),
    dict(id="e1022", type="Original", component="EventPoint", more=dict(give("i1014"), **use("i1011")),
         hint="からくり箱を大きく見て、\\n向きを変えてみよう。\\n銀の鍵を選んでから『鍵穴』を押すと……？"),
    dict(id="e1023", effect="Wait", more=dict(riddle("Balls"), **give("i1012")),
         hint="ボールかごの札を読もう。\\n下の段は、ペンの色が変わる順番だ。"),
    # The connecting door.
    dict(id="e1030", spots=["UnderLocker"], type="Original", component="e1030",
         more=dict(give("i1015"), **use("i1012", delete=False)),
         hint="ロッカーの下のすき間の奥に、\\n青い物が見える。\\n長い物を使えば届きそうだ。"),
    # The sockets show what was set in them and say nothing: the door's own
    # message follows at once, and a text window that is busy drops a text.
    dict(id="e1031", spots=["Socket1"], type="UseItem", more=dict({"EventResult": "Original"}, **use("i1015")),
         hint="教室の後ろの、となりの教室への扉。\\n左のくぼみに青いものをはめよう。"),
    # The pointer set in the right socket is gone: it takes the pointer only
    # once the left one holds the tag that the pointer fetched from under the
    # lockers, so the pointer cannot be spent before it has done that.
    dict(id="e1032", spots=["Socket2"], type="UseItem", require=["e1031"], more=use("i1012"),
         hint="左に青いものをはめたら、\\n右の細長いくぼみには、\\n長いものが入りそうだ。"),
    dict(id="e1035", type="Original", component="e1035", effect="FadeOut", related=["e1017"],
         more=dict(show_text("カチッと音がして、\nとなりの教室への扉が開いた！"), **door_sound(),
                   EventPointSetItem1=("point", "e1031"), EventPointSetItem2=("point", "e1032")),
         hint="扉のくぼみを、二つともうめよう。"),
    # Classroom2: the dark room, the timetable, the weekday lock, the chalk.
    dict(id="e1038", spots=["ExitDoorTap"], more=show_text("廊下への扉だ。\nこっちも鍵がかかっている……。"),
         hint="となりの教室の、\\n廊下側の扉を調べてみよう。"),
    dict(id="e1039", spots=["TimetableSheet"],
         more=show_text("２組の時間割だ。\n図工、体育、音楽は週に一回ずつ。"),
         hint="この教室は暗い。\\n電気のスイッチを入れて、\\n後ろの壁の時間割を見よう。"),
    dict(id="e1040", effect="Wait", related=["e1039"], more=dict(riddle("WeekdayLock"), **give("i1003")),
         hint="２組の教卓の引き出しに、曜日の錠。\\n『図工・体育・音楽』が何曜日か、\\n時間割で調べよう。"),
    dict(id="e1041", spots=["FadedWriting"], type="UseItem", effect="Wait",
         more=dict(show_text("消えかけた字を、チョークでなぞった。\n『ランドセルの　もようは\n　ペンの光で黒板に』"),
                   **use("i1003")),
         hint="後ろの伝言板の字は、\\n消えかけていて読めない。\\n上からなぞれる物はないかな？"),
    # The pen stays in the bag: it is the balls' clue as well.
    dict(id="e1042", spots=["Blackboard2"], type="UseItem", related=["e1041"],
         more=dict(show_text("ペンの光で、黒板に模様が浮かんだ！", "３×３のます目のうち、\n×の形の５つだけが空いている。"),
                   **use("i1014", delete=False)),
         hint="伝言板の言葉を思い出そう。\\n色が変わるペンを選んで、\\n２組の黒板を照らしてみよう。"),
    dict(id="e1036", effect="Wait", related=["e1041", "e1042"], more=dict(riddle("Lid"), **give("i1016")),
         hint="黒板に浮かんだ模様のとおりに、\\nランドセルのふたのブロックを消そう。"),
    dict(id="e1037", spots=["ExitDoorLock"], type="UseItem", effect="FadeOut", related=["e1038"],
         more=dict(show_text("カチャリ。\n廊下への扉の鍵が開いた！"), **door_sound(), **use("i1016")),
         hint="教室の鍵を選んで、\\n廊下側の扉の鍵穴に使おう。"),
    dict(id="e1014", spots=["ExitDoorTap", "ExitDoorLock"], type="GameClear", require=["e1037"],
         hint="扉を開けて、廊下へ出よう！"),
    # The game-clear point is never marked done, so the hint button never
    # reaches what follows: the asides off the way.
    dict(id="e1015", spots=["UnderDesk"], more={"EventResult": "BackView"},
         hint="教卓の下をのぞいても、ほこりしかない。"),
]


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


def game_screen():
    view_area = {"name": "ViewArea", "components": [band(160, 1300), image(None, "#000000")],
                 "children": rooms() + [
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
                 {"name": "Volume", "components": [top_left(380, 420, 420, 100)],  # the knob clear of the frame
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
         "components": [{"type": "ViewController", "InitialView": view_path("Classroom1", "Front"),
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
