#!/usr/bin/env python3
"""Where everything of the classroom stage lies: the one source that the
pictures (tools/draw_*.py) and the hot spots (tools/make_main_scene.py)
are both made from, so that what a picture shows and where a touch lands
agree by construction. Plain data; running it checks the layout.

Format
------
VIEWS: list of views, each a dict
    name     scene object name of the view (unique within its room; the
             walls are "Front", "Right", "Back", "Left" in both rooms)
    room     "Classroom1" or "Classroom2" (the parent object of the view)
    kind     "main" (a wall, MAIN_SIZE, scrolls) or "closeup" (CLOSEUP_SIZE)
    display  the name shown in the top bar
    picture  resource name of its picture: file assets/<picture>.png
    mood     one line on the light and mood the painter gives the picture
    things   list of things, each a dict
        name   unique scene object name (the hot spot or the overlay)
        kind   what the painter draws, one word of KINDS
        rect   (x, y, w, h) in picture units, top-left origin, y down
        note   what it must show; texts in 「」 are to be written exactly
        layer  "picture": painted into the view's picture;
               "decor":   painted scenery without a hot spot, may cross the
                          screen edges of a main view;
               "sprite":  a picture of its own laid over the view at rect
                          (shown, hidden or turned by the game): its file is
                          assets/<sprite>.png, sized w x h (or square parts
                          scaled to fit when named in PARTS)
        sprite resource name of a "sprite" thing's picture
        spot   True when the game puts a hot spot on rect

ITEMS: item id -> dict(name, look, pictures): the Japanese name, one line
    of what the item looks like, and the item pictures
    (assets/Sprites/Items/<picture>.png, close-up 512 x 512 and icon).

PARTS: riddle parts and other pictures the game places itself:
    resource name -> dict(size, note).

Main views are 2700 wide on a 1080-wide screen: they scroll in three
steps showing x 0-1080, 810-1890 and 1620-2700. A thing that matters
(anything with a spot, a clue) lies inside one of the COLUMNS (clear of
the screen edges 810, 1080, 1620, 1890 by MARGIN) and clear of the arrow
buttons (ARROW_ZONES); every view keeps its things clear of the back
button (BACK_ZONE, and on a main view MAIN_BACK_ZONES). `check()` tests
all of this.
"""
import sys

MAIN_SIZE = (2700, 1300)
CLOSEUP_SIZE = (1080, 1300)
MARGIN = 30
# Columns of a main view that never cross a screen edge at any scroll step.
COLUMNS = [(MARGIN, 810 - MARGIN), (810 + MARGIN, 1080 - MARGIN), (1080 + MARGIN, 1620 - MARGIN),
           (1620 + MARGIN, 1890 - MARGIN), (1890 + MARGIN, 2700 - MARGIN)]
# The left and right buttons (160 x 220, centred 90 from each screen edge,
# middle of the view) at the three scroll offsets 0, 810, 1620.
ARROW_ZONES = [(offset + x, 540, 160, 220) for offset in (0, 810, 1620) for x in (10, 910)]
# The back button: 220 x 140, centred 90 above the bottom of the screen; on
# a main view (the second classroom's walls lead back to the first) at each
# of the three scroll offsets.
BACK_ZONE = (430, 1140, 220, 140)
MAIN_BACK_ZONES = [(offset + 430, 1140, 220, 140) for offset in (0, 810, 1620)]

KINDS = {
    "wall": "the room's walls, floor and ceiling (background)",
    "blackboard": "a green classroom blackboard with a chalk tray",
    "writing": "chalk or pen writing (the note gives the words)",
    "window": "classroom windows with sky and curtains",
    "clock": "a round wall clock",
    "locker": "cubby lockers of the back wall",
    "cleaning_locker": "a tall grey steel cleaning locker",
    "door": "a wooden sliding classroom door",
    "teacher_desk": "the teacher's desk (教卓)",
    "desk": "a pupil's desk with chair",
    "desk_inside": "the dark space inside a desk",
    "drawer": "a drawer front",
    "bookshelf": "a low bookshelf of the class library",
    "cabinet": "a wooden cabinet with two doors",
    "cabinet_door": "one door of the cabinet (closed)",
    "cabinet_inside": "the inside of the cabinet behind an open door",
    "board": "a cork notice board or message board",
    "poster": "a paper poster on the wall",
    "paper": "a sheet of paper, a note, a tag or plate",
    "timetable": "the class timetable",
    "ransel": "a red school bag (ランドセル)",
    "switch": "a light switch plate",
    "fan": "a wall fan",
    "basket": "a wire basket of balls",
    "box": "a small wooden box with a lock",
    "dial": "one dial of a lock (face only; the game writes the character)",
    "picture_dial": "one dial of a picture lock (frame only; the game shows the picture)",
    "arrow": "an arrow figure on the shelf (the game turns it)",
    "ball": "one ball of the ball riddle (the game shows its look)",
    "block": "one block of the bag's lid (the game flips it)",
    "socket": "a hollow in a door to set something in",
    "gap": "a dark gap (under a desk or lockers)",
    "aquarium": "a small goldfish tank",
    "item": "an item lying in the room (its icon picture)",
    "overlay": "a changed look laid over the picture (open door, lit sheet)",
}


def thing(name, kind, rect, note="", layer="picture", spot=True, sprite=None):
    t = dict(name=name, kind=kind, rect=tuple(rect), note=note, layer=layer, spot=spot)
    if layer == "decor":
        t["spot"] = False
    if sprite:
        t["sprite"] = sprite
    return t


def overlay(room, name, kind, rect, note, spot=False):
    """A sprite of its own, drawn at its rect's size: Sprites/<room>/<name>."""
    return thing(name, kind, rect, note, layer="sprite", spot=spot, sprite="Sprites/%s/%s" % (room, name))


def view(room, name, kind, display, mood, things):
    return dict(name=name, room=room, kind=kind, display=display, picture="Sprites/%s/%s" % (room, name),
                size=MAIN_SIZE if kind == "main" else CLOSEUP_SIZE, mood=mood, things=things)


C1, C2 = "Classroom1", "Classroom2"
# The walls of each room, in the order turning right walks round them.
RING = ["Front", "Right", "Back", "Left"]
DAYS = "月火水木金"
# The second classroom's timetable: one row per period, one column per day.
TIMETABLE = [
    ["国語", "算数", "国語", "社会", "理科"],
    ["算数", "国語", "図工", "算数", "国語"],
    ["体育", "理科", "算数", "国語", "音楽"],
    ["社会", "社会", "理科", "理科", "算数"],
]
# The picture dial's pictures, in dial-value order, and the order the desk shows.
PICTURE_DIAL = [("pic_sakura", "さくらの花"), ("pic_kasa", "かさ"), ("pic_hoshi", "ほし"), ("pic_sakana", "さかな")]
PICTURE_ORDER = ["pic_sakana", "pic_hoshi", "pic_sakura"]

VIEWS = [
    # --- Classroom1 (1年1組) ---------------------------------------------------
    view(C1, "Front", "main", "黒板", "after school, warm late-afternoon light from the right (windows)", [
        thing("FrontWall", "wall", (0, 0, 2700, 1300), "cream wall, wooden floor from y 1060, the front of 1年1組",
              layer="decor"),
        thing("BlackboardFrame", "blackboard", (620, 150, 1460, 560),
              "the big blackboard; left half shows 「日直」 and a date in small chalk; the chalk tray along its foot",
              layer="decor"),
        thing("Clock", "clock", (330, 90, 220, 220), "exactly four o'clock: short hand on 4, long hand on 12"),
        thing("FrontCabinet", "cabinet", (220, 700, 500, 380), "closed two-door wooden cabinet (戸棚) on the floor"),
        thing("Blackboard", "blackboard", (1120, 180, 460, 500),
              "middle of the blackboard: the formula 「１＋２×３＝？」 in white chalk, large; a chalk doodle lower right"),
        thing("TeacherDesk", "teacher_desk", (1130, 760, 440, 330), "the teacher's desk seen from the front; "
              "a drawer with a small 3-letter lock; nothing lying on top"),
        thing("ClassGoal", "poster", (2000, 200, 500, 360), "poster 「学級目標」 and below it 「なかよく　げんきに」"),
    ]),
    view(C1, "Right", "main", "窓側", "windows full of orange evening sky; long shadows", [
        thing("RightWall", "wall", (0, 0, 2700, 1300), "window wall, floor from y 1060", layer="decor"),
        thing("Windows", "window", (120, 110, 2460, 560), "four wide windows, evening sky, curtains tied at the sides; "
              "a windowsill along y 670-700", layer="decor"),
        thing("Desk", "desk", (180, 780, 520, 340), "a pupil's desk with its chair pulled out: the desk you dozed at"),
        thing("NumberBox", "box", (1200, 500, 300, 200), "small wooden box on the windowsill with a 2-digit dial lock"),
        thing("PictureBox", "box", (2050, 700, 420, 260), "a painted box with three picture windows, on a low shelf"),
        thing("LowShelf", "bookshelf", (1960, 960, 680, 200), "a low shelf under the picture box", layer="decor"),
    ]),
    view(C1, "Back", "main", "教室の後ろ", "the back of the room, softer light", [
        thing("BackWall", "wall", (0, 0, 2700, 1300), "back wall, floor from y 1060", layer="decor"),
        thing("Lockers", "locker", (200, 320, 560, 760), "3 x 2 cubby lockers with doors; the lower middle door has a "
              "small keyhole; a dark gap under the lockers"),
        thing("BackBoard", "board", (1120, 200, 460, 520), "cork notice board with class papers (学級通信), "
              "no scissors painted (they lie on the close-up)"),
        thing("SideDoor", "door", (2100, 260, 400, 820), "closed sliding door to the next room; sign above 「１年２組」; "
              "two small hollows on the door"),
    ]),
    view(C1, "Left", "main", "廊下側", "corridor side, frosted glass windows high up", [
        thing("LeftWall", "wall", (0, 0, 2700, 1300), "corridor wall, frosted windows high up", layer="decor"),
        thing("Bookshelf", "bookshelf", (200, 420, 540, 660), "class library bookshelf; on its top three brass "
              "arrow figures"),
        thing("CorridorDoor", "door", (1130, 240, 420, 840), "the sliding door to the corridor, glass upper panel, closed"),
        thing("BallBasket", "basket", (2050, 780, 440, 320), "a wire basket of balls (soccer, basketball, tennis) "
              "with a paper tag"),
    ]),
    view(C1, "TeacherDeskCloseUp", "closeup", "教卓", "the desk top and its front drawer, seen close", [
        thing("DeskTop", "teacher_desk", (60, 160, 960, 960), "desk top (upper third) and drawer front (middle)",
              layer="decor"),
        thing("AttendanceBook", "paper", (120, 240, 380, 220), "a blue attendance book 「出席簿　１年１組」"),
        thing("Envelope", "item", (620, 260, 300, 200), "the envelope lying on the desk (item icon i1008)",
              layer="sprite", sprite="Sprites/Items/i1008_icon"),
        thing("LetterDrawer", "drawer", (150, 560, 780, 360), "the drawer with a 3-dial letter lock; "
              "a small label 「ABC」 on the lock", layer="decor"),
    ] + [thing("LetterDial%d" % i, "dial", (285 + i * 180, 650, 150, 150), "letter dial %d" % i) for i in range(3)] + [
        overlay(C1, "LetterDrawerOpen", "overlay", (150, 560, 780, 360), "the drawer pulled open, empty inside"),
        thing("UnderDesk", "gap", (120, 980, 300, 200), "the dark space under the desk, a little dust"),
    ]),
    view(C1, "BlackboardCloseUp", "closeup", "黒板", "the blackboard, chalk dust", [
        thing("BoardFace", "blackboard", (40, 100, 1000, 1000), "green board filling the picture, chalk tray below",
              layer="decor"),
        thing("Formula", "writing", (140, 180, 800, 220), "in large chalk: 「１＋２×３＝？」"),
        thing("Scribble", "writing", (560, 560, 420, 380), "a chalk doodle (a round cat face and wavy lines) "
              "in the lower right corner, covering something"),
        overlay(C1, "BoardArrows", "overlay", (560, 560, 420, 380), "the corner wiped clean, and three chalk arrows "
                "in a row 「↑　↘　←」"),
    ]),
    view(C1, "CabinetCloseUp", "closeup", "戸棚", "the wooden cabinet, doors closed", [
        thing("CabinetBody", "cabinet", (80, 150, 920, 860), "cabinet frame", layer="decor"),
        thing("CabinetLeftDoor", "cabinet_door", (100, 180, 430, 800), "left door, knob at the right edge"),
        thing("CabinetRightDoor", "cabinet_door", (550, 180, 430, 800), "right door, knob at the left edge"),
        overlay(C1, "CabinetLeftInside", "cabinet_inside", (100, 180, 430, 800), "left door open: a shelf and a paper "
                "on the back reading 「上の段は　１と３」「下の段は　２と４」", spot=True),
        overlay(C1, "CabinetRightInside", "cabinet_inside", (550, 180, 430, 800), "right door open: a lock plate with "
                "2 x 2 dial windows (the dials lie over it) and the title 「なかよしの錠」"),
    ] + [thing("Numeral%d" % i, "dial", (590 + (i % 2) * 190, 420 + (i // 2) * 220, 160, 160),
               "kanji numeral dial %d (top row 0 1, bottom row 2 3)" % i, layer="sprite", sprite="Sprites/Stage/dial_face")
         for i in range(4)]),
    view(C1, "DeskCloseUp", "closeup", "机", "your own desk, seen close", [
        thing("DeskClose", "desk", (60, 180, 960, 900), "desk top and the opening of the desk below it", layer="decor"),
        thing("DeskTopNote", "paper", (220, 220, 420, 200), "a faint damp mark and a pencil on the desk top"),
        thing("DeskInside", "desk_inside", (160, 520, 760, 300), "the dark inside of the desk: black, nothing visible"),
        overlay(C1, "DeskInsideLit", "overlay", (160, 520, 760, 300), "lit by a torch: on the inside wall three "
                "drawings in a row with arrows: さかな → ほし → さくらの花 (as the picture dial shows them)"),
    ]),
    view(C1, "NumberBoxCloseUp", "closeup", "小箱", "the small box on the windowsill", [
        thing("NumberBoxBody", "box", (160, 280, 760, 640), "wooden box; on its lid 「時計　と　黒板」", layer="decor"),
        overlay(C1, "NumberBoxOpen", "overlay", (160, 280, 760, 640), "the box open, empty inside"),
    ] + [thing("NumberDial%d" % i, "dial", (330 + i * 230, 600, 190, 220), "number dial %d" % i, layer="sprite",
               sprite="Sprites/Stage/dial_face") for i in range(2)]),
    view(C1, "PictureBoxCloseUp", "closeup", "絵合わせの箱", "the painted box", [
        thing("PictureBoxBody", "box", (120, 300, 840, 640), "box with three frames; on its lid "
              "「ひみつの絵は　机の中」", layer="decor"),
        overlay(C1, "PictureBoxOpen", "overlay", (120, 300, 840, 640), "the box open, empty inside"),
    ] + [thing("PictureDial%d" % i, "picture_dial", (190 + i * 250, 560, 200, 200), "picture dial %d" % i)
         for i in range(3)]),
    view(C1, "LockersCloseUp", "closeup", "ロッカー", "the cubby lockers", [
        thing("LockerFrame", "locker", (100, 160, 880, 800), "3 x 2 lockers, each 260 x 360", layer="decor"),
        thing("LockerGym", "locker", (120, 180, 260, 360), "a locker with a gym bag peeking out"),
        thing("LockerTap", "locker", (410, 560, 260, 200), "lower middle locker door, upper part, closed"),
        thing("LockerKeyhole", "locker", (410, 760, 260, 160), "the same door's lower part with a small keyhole"),
        overlay(C1, "LockerOpen", "overlay", (410, 560, 260, 360), "the lower middle locker open, empty"),
        thing("UnderLocker", "gap", (120, 960, 840, 130), "the dark gap under the lockers; a glint of something blue far inside"),
    ]),
    view(C1, "BackBoardCloseUp", "closeup", "掲示板", "the cork notice board", [
        thing("Cork", "board", (60, 120, 960, 940), "cork board", layer="decor"),
        thing("ClassNews", "paper", (120, 200, 480, 560), "paper 「学級通信」, below 「もうすぐ運動会！」"),
        thing("Scissors", "item", (700, 240, 240, 240), "the scissors pinned to the board (item icon i1007)",
              layer="sprite", sprite="Sprites/Items/i1007_icon"),
        thing("LunchMenu", "paper", (660, 560, 320, 420), "paper 「こんだて」 with a few lines", layer="decor"),
    ]),
    view(C1, "DoorPanel", "closeup", "となりの教室への扉", "the door to the next room, close", [
        thing("DoorFace", "door", (140, 120, 800, 1000), "sliding door face", layer="decor"),
        thing("DoorPlate", "paper", (240, 240, 600, 150), "a plate 「左に青いもの　右に長いもの」"),
        thing("Socket1", "socket", (200, 480, 260, 340), "left hollow, flat, for a tag"),
        thing("Socket2", "socket", (620, 480, 260, 340), "right hollow, long and narrow, for a stick"),
        thing("Socket1Filled", "item", (230, 510, 200, 280), "the blue tag set in (item picture i1015)",
              layer="sprite", spot=False, sprite="Sprites/Items/i1015"),
        thing("Socket2Filled", "item", (650, 510, 200, 280), "the pointer set in (item picture i1012)",
              layer="sprite", spot=False, sprite="Sprites/Items/i1012"),
        overlay(C1, "SideDoorOpen", "overlay", (390, 860, 300, 250), "the door slid open a gap: the lit next room "
                "beyond; the game writes 「となりへ」 over it", spot=True),
    ]),
    view(C1, "BookshelfCloseUp", "closeup", "本棚", "the class library", [
        thing("Shelves", "bookshelf", (60, 160, 960, 960), "three shelves of picture books", layer="decor"),
        thing("ShelfBoard", "board", (80, 440, 920, 360), "the top board the arrows stand on; a label "
              "「向きのヒントは　黒板に」", layer="decor"),
    ] + [thing("Arrow%d" % i, "arrow", (130 + i * 290, 500, 240, 240), "arrow figure %d (Sprites/Stage/arrow_dial)" % i,
               layer="sprite", sprite="Sprites/Stage/arrow_dial") for i in range(3)]),
    view(C1, "BallsCloseUp", "closeup", "ボールかご", "the ball basket from above", [
        thing("Basket", "basket", (60, 200, 960, 900), "wire basket", layer="decor"),
        thing("BasketTag", "paper", (240, 980, 600, 110), "paper tag 「かごの札」"),
    ] + [thing("BallDial%d" % i, "ball", (90 + (i % 3) * 320, 300 + (i // 3) * 330, 260, 260),
               "ball %d (%s row)" % (i, "upper" if i < 3 else "lower"), layer="sprite",
               sprite="Sprites/Stage/ball_basket" if i < 3 else "Sprites/Stage/ball_plain") for i in range(6)]),
    # --- Classroom2 (1年2組) ---------------------------------------------------
    view(C2, "Front", "main", "２組の黒板", "the next room, drawn lit (the game darkens its views while the "
         "light is off); night outside", [
        thing("Front2Wall", "wall", (0, 0, 2700, 1300), "cream wall, lamps lit, floor from y 1060", layer="decor"),
        thing("Blackboard2Frame", "blackboard", (620, 150, 1460, 560), "blackboard, almost empty: 「日直　すずき」 small "
              "at the right", layer="decor"),
        thing("ConnectingDoor", "door", (200, 260, 380, 820), "the open door back to 1年1組, light beyond"),
        thing("LightSwitch", "switch", (640, 520, 110, 170), "switch plate by the door (the toggle is an overlay)",
              spot=False),
        thing("LightOn", "switch", (640, 520, 110, 170), "toggle down: off (shown while the light is off; "
              "tapping turns it on)", layer="sprite", sprite="Sprites/Stage/switch_off"),
        thing("LightOff", "switch", (640, 520, 110, 170), "toggle up: on (shown while the light is on)",
              layer="sprite", sprite="Sprites/Stage/switch_on"),
        thing("Blackboard2", "blackboard", (1120, 180, 460, 500), "the empty middle of the blackboard"),
        overlay(C2, "BoardPattern", "overlay", (1170, 196, 360, 330), "what the pen's light brings out on the "
                "board: a 3 x 3 grid of chalk squares, the four middle-edge squares filled and the five of the × "
                "(corners and centre) left empty, as the lid's answer"),
        thing("TeacherDesk2", "teacher_desk", (1130, 760, 440, 330), "teacher's desk with a flower vase on top"),
    ]),
    view(C2, "Right", "main", "２組の窓側", "windows onto the night sky", [
        thing("Right2Wall", "wall", (0, 0, 2700, 1300), "window wall", layer="decor"),
        thing("Windows2", "window", (120, 110, 2460, 560), "windows, night", layer="decor"),
        thing("Desk2", "desk", (180, 820, 520, 340), "a pupil's desk", layer="decor"),
        thing("Ransel", "ransel", (300, 600, 300, 280), "a red school bag lying on the desk"),
        thing("FanBody", "fan", (1200, 120, 300, 300), "a wall fan: round guard, still blades", layer="decor"),
        thing("Aquarium", "aquarium", (2050, 700, 420, 300), "goldfish tank on a low shelf, two red goldfish"),
    ]),
    view(C2, "Back", "main", "２組の後ろ", "the back of the room", [
        thing("Back2Wall", "wall", (0, 0, 2700, 1300), "back wall", layer="decor"),
        thing("CleaningLocker", "cleaning_locker", (220, 260, 380, 820), "tall grey cleaning locker, closed "
              "(its door is the hot spot that opens it)"),
        overlay(C2, "CleaningLockerOpen", "overlay", (220, 260, 380, 820), "the locker open: a broom, a dustpan "
                "and a bucket inside", spot=True),
        overlay(C2, "CleaningLockerShut", "overlay", (620, 800, 140, 120), "a small grey tab beside the open locker; "
                "the game writes 「閉める」 on it", spot=True),
        thing("MessageBoardFrame", "board", (1130, 250, 440, 440), "small green message board 「伝言板」, writing "
              "too faint to read"),
        thing("TimetableDark", "timetable", (2000, 200, 520, 600), "the timetable as seen in the dark: only its "
              "grid lines, no writing (TimetableLit lies over it while the light is on)"),
    ]),
    view(C2, "Left", "main", "２組の廊下側", "corridor side of the room", [
        thing("Left2Wall", "wall", (0, 0, 2700, 1300), "corridor wall, frosted windows", layer="decor"),
        thing("HallPoster", "poster", (250, 250, 420, 500), "poster 「ろうかは　走らない」 with a running child crossed out"),
        thing("ExitDoorTap", "door", (1130, 240, 420, 400), "upper half of the corridor door: glass, dark corridor"),
        thing("ExitDoorLock", "door", (1130, 640, 420, 440), "lower half of the corridor door: a keyhole by the handle"),
        overlay(C2, "ExitDoorOpen", "overlay", (1130, 240, 420, 840), "the door slid open: the lit corridor beyond"),
    ]),
    view(C2, "TeacherDesk2CloseUp", "closeup", "２組の教卓", "the teacher's desk of 1年2組", [
        thing("DeskTop2", "teacher_desk", (60, 160, 960, 960), "desk top with a flower vase, drawer below",
              layer="decor"),
        thing("FlowerVase", "paper", (700, 180, 220, 300), "a small vase of yellow flowers"),
        thing("WeekdayLabel", "paper", (260, 560, 560, 80), "label on the drawer 「図工・体育・音楽」", layer="decor"),
        thing("WeekdayDrawer", "drawer", (150, 540, 780, 380), "the drawer with a 3-dial weekday lock",
              layer="decor"),
    ] + [thing("WeekdayDial%d" % i, "dial", (285 + i * 180, 660, 150, 150), "weekday dial %d" % i, layer="sprite",
               sprite="Sprites/Stage/dial_face") for i in range(3)] + [
        overlay(C2, "WeekdayDrawerOpen", "overlay", (150, 540, 780, 380), "the drawer pulled open, empty inside"),
    ]),
    view(C2, "TimetableCloseUp", "closeup", "時間割", "the timetable, lit", [
        thing("TimetableSheet", "timetable", (90, 150, 900, 900), "「時間割」 title; columns 月 火 水 木 金, rows １ to ４; "
              "cells exactly as TIMETABLE"),
    ]),
    view(C2, "MessageBoardCloseUp", "closeup", "伝言板", "the message board, close", [
        thing("BoardFrame2", "board", (60, 160, 960, 860), "green message board with a wooden frame", layer="decor"),
        thing("FadedWriting", "writing", (140, 300, 800, 500), "faint, half-wiped chalk lines: unreadable"),
        overlay(C2, "TracedWriting", "overlay", (140, 300, 800, 500), "the writing traced over in fresh chalk: "
                "「ランドセルの　もようは　ペンの光で黒板に」"),
    ]),
    view(C2, "RiddleRansel", "closeup", "ランドセル", "the back of the red school bag, its lid", [
        thing("LidFrame", "ransel", (210, 350, 660, 660), "the lid with a 3 x 3 frame of square holes; "
                                                          "above it 「ひみつの　もよう」", layer="decor"),
    ] + [thing("Cell%d" % i, "block", (240 + (i % 3) * 210, 380 + (i // 3) * 210, 190, 190),
               "cell %d (the block on it is Sprites/Stage/ransel_block)" % i) for i in range(9)]),
]

# Things the game shows on the main views of Classroom2 while its light is on.
LIT = [
    overlay(C2, "FanSpin", "fan", (1220, 140, 260, 260), "the fan's round face with blades, turned by the game "
            "about its centre (square picture, radially even ground)"),
    overlay(C2, "TimetableLit", "timetable", (2000, 200, 520, 600), "the timetable lit: readable small (as TIMETABLE)",
            spot=True),
]
LIT_VIEWS = {"FanSpin": "Right", "TimetableLit": "Back"}

ITEMS = {
    "i1001": dict(name="小さな鍵", look="a small brass key with a round bow", pictures=["i1001"]),
    "i1002": dict(name="メモ", look="a folded memo: 「ねこ」, a small cat drawing and three empty boxes 「□□□」",
                  pictures=["i1002"]),
    "i1003": dict(name="チョーク", look="a stick of white chalk", pictures=["i1003"]),
    "i1004": dict(name="黒板消し", look="a blackboard eraser, felt side down, chalk dust", pictures=["i1004"]),
    "i1005": dict(name="電池", look="one AA battery", pictures=["i1005"]),
    "i1006": dict(name="懐中電灯", look="a small torch (off)", pictures=["i1006"]),
    "i1007": dict(name="ハサミ", look="a pair of scissors with red handles", pictures=["i1007"]),
    "i1008": dict(name="封筒", look="a sealed white envelope", pictures=["i1008"]),
    "i1011": dict(name="銀の鍵", look="a silver key", pictures=["i1011"]),
    "i1012": dict(name="指し棒", look="a long telescopic pointer", pictures=["i1012"]),
    "i1013": dict(name="からくり箱", look="a wooden puzzle box; four looks: front, side, back, and the side with "
                  "an open keyhole", pictures=["i1013", "i1013_side", "i1013_back", "i1013_open"]),
    "i1014": dict(name="色が変わるペン", look="a pen whose glowing ink changes colour (ink drawn white, tinted by "
                  "the game red, green, blue in turn)", pictures=["i1014", "i1014_ink"]),
    "i1015": dict(name="青い札", look="a blue wooden name tag", pictures=["i1015"]),
    "i1016": dict(name="教室の鍵", look="a classroom key on a ring with a tag 「１年２組」", pictures=["i1016"]),
}

PARTS = {
    "Sprites/Stage/dial_face": dict(size=(256, 256), note="a blank light dial face with a frame (a character is "
                                                          "written over it)"),
    "Sprites/Stage/arrow_dial": dict(size=(256, 256), note="a brass plate with an arrow pointing up at rotation 0 "
                                                           "(a positive turn is counter-clockwise)"),
    "Sprites/Stage/ball_soccer": dict(size=(256, 256), note="soccer ball (upper row, value 0)"),
    "Sprites/Stage/ball_basket": dict(size=(256, 256), note="basketball (upper row, value 1)"),
    "Sprites/Stage/ball_tennis": dict(size=(256, 256), note="tennis ball (upper row, value 2)"),
    "Sprites/Stage/ball_plain": dict(size=(256, 256), note="a plain ball in white and light greys, tinted by the "
                                                           "game: white, red, green, blue"),
    "Sprites/Stage/ransel_block": dict(size=(256, 256), note="a red leather block of the bag's lid"),
    "Sprites/Stage/switch_off": dict(size=(110, 170), note="switch plate, toggle down"),
    "Sprites/Stage/switch_on": dict(size=(110, 170), note="switch plate, toggle up"),
}
for _name, _look in PICTURE_DIAL:
    PARTS["Sprites/Stage/" + _name] = dict(size=(256, 256), note="picture dial: " + _look)

# The answers, as the clues give them (the scene generator reads these).
ANSWERS = {
    "letter": "CAT",            # the memo: 「ねこ」 in three English letters
    "number": "47",             # the clock's 4 o'clock, then 1 + 2 x 3 = 7
    "picture": "".join(str([p for p, _ in PICTURE_DIAL].index(p)) for p in PICTURE_ORDER),
    "bookshelf": "052",         # arrows up, down-right, left; one step is 45 degrees counter-clockwise
    "cabinet": ["02", "13"],    # top row 1 and 3, bottom row 2 and 4 (either order within a row)
    "balls": "021123",          # tag: soccer, tennis, basket; the pen: red, green, blue
    "weekday": "".join(DAYS[[r.index(s) for r in TIMETABLE if s in r][0]] for s in ("図工", "体育", "音楽")),
    "ransel": "101010101",      # the × of five hidden blocks
}


def inside(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return bx <= ax and by <= ay and ax + aw <= bx + bw and ay + ah <= by + bh


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def problems():
    """Every breach of the layout rules, as lines naming the view and thing."""
    found = []
    names = set(v["name"] for v in VIEWS if v["kind"] == "closeup")
    if len(names) != sum(v["kind"] == "closeup" for v in VIEWS):
        found.append("two close-ups share a name")
    for v in VIEWS:
        w, h = v["size"]
        things = v["things"] + [t for t in LIT if LIT_VIEWS[t["name"]] == v["name"] and v["room"] == C2]
        for t in things:
            where = "%s/%s: %s %s" % (v["room"], v["name"], t["name"], t["rect"])
            if t["name"] in names and t["layer"] != "decor":
                found.append(where + ": name used twice")
            names.add(t["name"])
            if t["kind"] not in KINDS:
                found.append(where + ": unknown kind " + t["kind"])
            if not inside(t["rect"], (0, 0, w, h)):
                found.append(where + ": outside the picture")
            if t["layer"] == "decor":
                continue
            x, y, tw, th = t["rect"]
            if v["kind"] == "main":
                if not any(lo <= x and x + tw <= hi for lo, hi in COLUMNS):
                    found.append(where + ": crosses a screen edge at some scroll step")
                if any(overlaps(t["rect"], z) for z in ARROW_ZONES):
                    found.append(where + ": under an arrow button")
                if any(overlaps(t["rect"], z) for z in MAIN_BACK_ZONES):
                    found.append(where + ": under the back button")
            elif overlaps(t["rect"], BACK_ZONE):
                found.append(where + ": under the back button")
    return found


def check():
    """Exits with the list of problems, if any."""
    found = problems()
    if found:
        sys.exit("\n".join(found))


if __name__ == "__main__":
    check()
    print("%d views, %d things, %d items, %d parts: layout sound" %
          (len(VIEWS), sum(len(v["things"]) for v in VIEWS) + len(LIT), len(ITEMS), len(PARTS)))
