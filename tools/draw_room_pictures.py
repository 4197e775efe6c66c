#!/usr/bin/env python3
"""Draws the pictures of the two classrooms from the stage plan
(tools/stage_plan.py): every view's picture (main views 2700 x 1300,
close-ups 1080 x 1300) with the things the plan puts in it, each thing's
own overlay picture (an open door, a lit sheet) at its rectangle's size,
and the riddle parts the plan lists (PARTS) that are not drawn by
draw_stage_pictures.py. All 8-bit RGBA PNGs under assets/Sprites/.

    tools/draw_room_pictures.py [NAME...]    # no NAME: all; NAME: a file name (Front) or Room/Front

Every thing of the plan is drawn in its own rectangle, so the pictures
agree with the hot spots the scene generator puts on the same rectangles.
A thing is drawn by a function for its name when it has one (for the
things whose looks carry clues or texts), else by one for its kind. The
plan's texts in 「」 are written as the plan gives them. Needs
rsvg-convert (librsvg2-bin); takes a few seconds; run by hand after the
plan changes and commit the pictures with this file.
"""
import math
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room_art as A  # noqa: E402
import stage_plan as plan  # noqa: E402
from svgart import INK, INK_SOFT, P, Svg, render_all  # noqa: E402

FLOOR_Y = 1060


def thing_rect(name):
    """The rect of the plan's thing of this name (things are named uniquely in the stage)."""
    return next(t["rect"] for v in plan.VIEWS for t in v["things"] if t["name"] == name)


def touch_rect(name):
    """The rect of a touch-only thing of the stage file (the plan leaves them out: the wall draws them)."""
    return next(t["rect"] for room in plan.STAGE["rooms"] for v in room["views"] for t in v.get("things", [])
                if t["name"] == name)


def quoted(note):
    """The texts of a note written in 「」, in order."""
    return re.findall("「([^」]*)」", note)


class Ctx:
    def __init__(self, view):
        self.view = view
        self.room = view["room"] if view else None
        # Night has fallen outside the second classroom's windows by the time the player gets there.
        self.night = self.room == plan.C2


def nothing(s, r, t, c):
    """Things whose look is a sprite the game lays over the picture, or part of a thing drawn before."""


# --- drawing by kind -------------------------------------------------------------------

def k_wall(s, r, t, c):
    x, y, w, h = r
    A.room_shell(s, w, h, floor_y=FLOOR_Y)
    for cx in (450, 1350, 2250):
        A.lamp(s, cx, 14, 420)
    name = c.view["name"] if c.room == plan.C1 else ""
    if name in ("Right",):
        A.light_beams(s, [400, 1000, 1600, 2200], 720, 1300, 500, "#fff0c040")
    elif name in ("Front", "Back", "Left"):
        A.light_beams(s, [300, 1200, 2100], 90, 1300, 700, "#fff3cc24")
    if name == "Left":
        frosted_windows(s, w)


def frosted_windows(s, w):
    """The corridor wall's high frosted windows, clear of the doors' sign plates."""
    for x in range(140, w - 200, 420):
        if x < 1620 and x + 340 > 1050:  # the door and its name plate
            continue
        s.rect(x, 110, 340, 150, P["metal_light"], stroke=INK, sw=5)
        s.rect(x + 12, 122, 316, 126, "#e4ecec", stroke=INK, sw=3)
        s.line(x + 170, 122, x + 170, 248, INK, sw=4)
        s.line(x + 30, 140, x + 80, 180, "#ffffff", sw=8)


def k_blackboard(s, r, t, c):
    x, y, w, h = r
    if t["layer"] == "decor":
        lines = []
        A.blackboard(s, x, y, w, h, lines=[], tray=True)
        return
    # a hot-spot part of a board drawn before: only what is written there


def k_window(s, r, t, c):
    x, y, w, h = r
    panes = max(2, round(w / 600))
    pw = w / panes
    s.rect(x - 30, y + h - 6, w + 60, 40, P["wood_light"], r=6, stroke=INK, sw=5)
    for k in range(panes):
        A.window(s, x + k * pw + 20, y, pw - 40, h - 20, panes=2, night=c.night, curtains=False, sun=k == panes // 2)
    cw = 120
    for cx in (x - 60, x + w - 60):
        s.rect(cx, y - 30, cw, h + 20, P["curtain"], r=30, stroke=INK, sw=5)
        for k in (1, 2):
            s.line(cx + k * cw / 3, y - 10, cx + k * cw / 3, y + h - 20, P["curtain_dark"], sw=5)
        s.rect(cx - 6, y + h * 0.45, cw + 12, 26, P["curtain_dark"], r=12, stroke=INK, sw=4)
    s.rect(x - 80, y - 46, w + 160, 22, P["metal"], r=10, stroke=INK, sw=4)


def k_clock(s, r, t, c):
    x, y, w, h = r
    A.clock(s, x + w / 2, y + h / 2, min(w, h) / 2 - 6, 4, 0)




def k_desk(s, r, t, c):
    x, y, w, h = r
    A.student_desk(s, x + w * 0.05, y, w * 0.62, h * 0.8)
    A.chair(s, x + w * 0.62, y + h * 0.25, w * 0.36, h * 0.75)


def k_bookshelf(s, r, t, c):
    x, y, w, h = r
    A.bookshelf(s, x, y, w, h, shelves=max(1, round(h / 220)))


def k_locker(s, r, t, c):
    x, y, w, h = r
    A.lockers(s, x, y, w, h - 40, cols=3, rows=2)
    # たなか's gym bag sticking out of the upper left door, as in the close-up (n_LockerGym)
    bx, rh = x + w / 3 - 6, (h - 40) / 2
    s.poly([(bx - 6, y + rh * 0.55), (bx + 14, y + rh * 0.62), (bx + 11, y + rh * 0.8), (bx - 6, y + rh * 0.78)],
           P["blue"], stroke=INK, sw=4)
    s.rect(x, y + h - 40, w, 40, "#2a221c", stroke=INK, sw=5)




def k_poster(s, r, t, c):
    x, y, w, h = r
    texts = quoted(t["note"])
    A.poster(s, x, y, w, h, texts[0] if texts else "", texts[1:])


def k_paper(s, r, t, c):
    x, y, w, h = r
    A.sheet(s, x, y, w, h, P["paper"], quoted(t["note"]))


def k_basket(s, r, t, c):
    x, y, w, h = r
    A.ball_basket(s, x, y, w, h - 20)
    s.rect(x + w * 0.3, y + h * 0.55, w * 0.4, h * 0.18, P["paper"], r=4, stroke=INK, sw=4)
    s.line(x + w * 0.36, y + h * 0.64, x + w * 0.64, y + h * 0.64, "#c8bda8", sw=5)


def k_box(s, r, t, c):
    x, y, w, h = r
    s.rect(x + 8, y + h - 10, w - 16, 16, "#00000030", r=8, sw=0)
    s.rect(x, y + h * 0.2, w, h * 0.8, P["wood"], r=10, stroke=INK, sw=5)
    s.rect(x - 8, y, w + 16, h * 0.25, P["wood_light"], r=10, stroke=INK, sw=5)


def k_gap(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, "#1e1812", r=10, stroke=INK, sw=4)


def k_dial(s, r, t, c):
    x, y, w, h = r
    dial_face_on(s, x, y, w, h)


def dial_face_on(s, x, y, w, h):
    s.rect(x + 4, y + 8, w, h, "#00000030", r=18, sw=0)
    s.rect(x, y, w, h, P["cream"], r=18, stroke=INK, sw=5)
    s.rect(x + 10, y + 10, w - 20, h * 0.2, "#00000010", r=10, sw=0)


def k_picture_dial(s, r, t, c):
    x, y, w, h = r
    s.rect(x - 12, y - 12, w + 24, h + 24, P["gold"], r=14, stroke=INK, sw=5)
    s.rect(x, y, w, h, P["cream"], r=8, stroke=INK, sw=4)




def k_fan(s, r, t, c):
    x, y, w, h = r
    wall_fan(s, x, y, w, h, blades=True)


def wall_fan(s, x, y, w, h, blades=True):
    cx, cy, rr = x + w / 2, y + h / 2, min(w, h) / 2 - 10
    s.rect(cx - 30, cy - rr - 30, 60, 40, P["metal_dark"], r=8, stroke=INK, sw=5)
    s.circle(cx, cy, rr, "#dfe6ea", stroke=INK, sw=6)
    if blades:
        for k in range(3):
            a = math.radians(k * 120 + 20)
            s.ellipse(cx + rr * 0.45 * math.cos(a), cy + rr * 0.45 * math.sin(a), rr * 0.42, rr * 0.2, "#f4f7f8",
                      stroke=INK, sw=4, transform="rotate(%g %g %g)" % (math.degrees(a), cx + rr * 0.45 * math.cos(a),
                                                                         cy + rr * 0.45 * math.sin(a)))
    for k in range(1, 4):
        s.circle(cx, cy, rr * k / 4, "none", stroke="#7d898e80", sw=3)
    for k in range(8):
        a = math.radians(k * 45)
        s.line(cx, cy, cx + rr * math.cos(a), cy + rr * math.sin(a), "#7d898e80", sw=3)
    s.circle(cx, cy, rr * 0.14, P["metal"], stroke=INK, sw=4)
    s.circle(cx, cy, rr, "none", stroke=INK, sw=6)



def k_aquarium(s, r, t, c):
    x, y, w, h = r
    s.rect(x + 10, y + h, w - 20, FLOOR_Y + 20 - y - h, P["wood_dark"], r=4, stroke=INK, sw=5)
    s.rect(x + 30, y + h + 14, w - 60, FLOOR_Y - y - h - 14, P["wood"], r=4, stroke=INK, sw=3)
    s.rect(x - 20, y + h - 40, w + 40, 40, P["wood"], r=6, stroke=INK, sw=5)
    tank_h = h - 50
    s.rect(x, y, w, tank_h, "#bfe3e8", r=8, stroke=INK, sw=6)
    s.rect(x + 6, y + tank_h * 0.2, w - 12, tank_h * 0.8 - 6, "#8ccbd6", sw=0)
    s.rect(x + 6, y + tank_h - 40, w - 12, 34, "#e2c68f", sw=0)
    for k, (fx, fy) in enumerate(((0.35, 0.5), (0.65, 0.68))):
        goldfish(s, x + w * fx, y + tank_h * fy, 34, k % 2 == 0)
    for k in range(3):
        s.path("M%g %g q -20 -40 0 -80 q 20 -40 0 -80" % (x + w * (0.12 + k * 0.06), y + tank_h - 30), "none",
               stroke=P["green"], sw=8)
    s.rect(x, y, w, 18, P["metal"], r=4, stroke=INK, sw=4)
    for k in range(3):
        s.circle(x + w * 0.8, y + tank_h * (0.3 + k * 0.12), 6 - k, "#ffffff", stroke=INK_SOFT, sw=2)


def goldfish(s, cx, cy, size, left=True):
    d = -1 if left else 1
    s.poly([(cx - d * size * 0.8, cy), (cx - d * size * 1.4, cy - size * 0.5), (cx - d * size * 1.4, cy + size * 0.5)],
           P["orange"], stroke=INK, sw=3)
    s.ellipse(cx, cy, size, size * 0.6, "#e8643a", stroke=INK, sw=3)
    s.circle(cx + d * size * 0.5, cy - size * 0.15, 4, INK, sw=0)


def k_cleaning_locker(s, r, t, c):
    x, y, w, h = r
    A.cleaning_locker(s, x, y, w, h - 10)


def k_timetable(s, r, t, c):
    x, y, w, h = r
    A.timetable(s, x, y, w, h, plan.DAYS, plan.TIMETABLE, readable=False)


def k_writing(s, r, t, c):
    x, y, w, h = r
    texts = quoted(t["note"])
    if texts:
        size = min(h * 0.6, w / (len(texts[0]) + 0.5))
        s.text(x + w / 2, y + h / 2, texts[0], size, P["chalk"], weight="normal")



def k_desk_inside(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, "#15110d", r=8, stroke=INK, sw=6)
    s.rect(x, y, w, h * 0.12, "#2b231b", sw=0)


def k_drawer(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, P["wood_light"], r=10, stroke=INK, sw=6)
    s.rect(x + 20, y + 20, w - 40, h - 40, "none", r=6, stroke=INK_SOFT, sw=3)




def k_block(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, "#3a1612", r=14, stroke=INK, sw=5)


def k_cabinet_door(s, r, t, c):
    x, y, w, h = r
    right = x > 500
    s.rect(x, y, w, h, P["wood"], r=6, stroke=INK, sw=7)
    s.rect(x + 30, y + 30, w - 60, h - 60, "#ffffff14", r=6, stroke=INK_SOFT, sw=4)
    s.rect(x + 30, y + 30, w - 60, (h - 60) * 0.45, "none", r=6, stroke=INK_SOFT, sw=3)
    kx = x + 40 if right else x + w - 40
    s.circle(kx, y + h / 2, 20, P["gold"], stroke=INK, sw=5)


def k_cabinet_inside(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, "#3b2418", r=4, stroke=INK, sw=6)


def k_overlay(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, "#00000040", sw=0)


k_arrow = k_ball = k_item = nothing
KIND = {k[2:]: f for k, f in globals().items() if k.startswith("k_")}
# Kinds drawn by one piece of furniture filling the thing's rectangle.
FILL = {"cabinet": A.cabinet, "teacher_desk": A.teacher_desk, "door": A.sliding_door, "board": A.noticeboard,
        "socket": A.socket_hole, "switch": A.light_switch, "ransel": A.ransel}


# --- drawing by name: the things whose looks carry the stage's clues and texts ------------

def n_FrontWall(s, r, t, c):
    k_wall(s, r, t, c)
    A.speaker(s, 2590, 150, 110)


def n_Front2Wall(s, r, t, c):
    k_wall(s, r, t, c)
    A.speaker(s, 2590, 150, 110)
    A.poster(s, 2050, 220, 420, 320, "かぜに　まけるな", ["てあらい　うがい"], colour="#d9ecf5")


def n_RightWall(s, r, t, c):
    k_wall(s, r, t, c)
    for x in (880, 1460):
        A.student_desk(s, x, 840, 300, 230)
        A.chair(s, x + 60, 960, 180, 200)


def n_Right2Wall(s, r, t, c):
    k_wall(s, r, t, c)
    for x in (880, 1460):
        A.student_desk(s, x, 840, 300, 230)
        A.chair(s, x + 60, 960, 180, 200)


def art_row(s, x0, x1, y):
    """Pupils' drawings pinned in a row along the top of the wall."""
    colours = ["#fde3a0", "#d9ecf5", "#f6d3da", "#e6f1dc"]
    k = 0
    for x in range(x0, x1 - 150, 190):
        A.sheet(s, x, y, 150, 170, colours[k % 4], [], pin=P["red"] if k % 2 else P["blue"])
        s.circle(x + 75, y + 80, 34, ["#f3d2b0", P["yellow"], P["pink"], P["green"]][k % 4], stroke=INK, sw=3)
        s.circle(x + 64, y + 74, 4, INK, sw=0)
        s.circle(x + 86, y + 74, 4, INK, sw=0)
        s.path("M%g %g q 11 10 22 0" % (x + 64, y + 92), "none", stroke=INK, sw=3)
        k += 1


def coat_hooks(s, x0, x1, y):
    """A rail of hooks with the pupils' gym bags."""
    s.rect(x0, y, x1 - x0, 24, P["wood_light"], r=6, stroke=INK, sw=4)
    colours = [P["blue"], P["red"], P["green"], P["yellow"], P["pink"]]
    for k, x in enumerate(range(x0 + 40, x1 - 60, 110)):
        s.path("M%g %g q 0 30 14 30" % (x, y + 12), "none", stroke=P["metal_dark"], sw=6)
        if k % 3 != 2:
            s.path("M%g %g L %g %g L %g %g L %g %g Z" % (x - 30, y + 110, x + 44, y + 110, x + 38, y + 220,
                                                       x - 24, y + 220), colours[k % 5], sw=4)
            s.polyline([(x - 20, y + 110), (x + 14, y + 42), (x + 34, y + 110)], INK, sw=4)


def n_BackWall(s, r, t, c):
    k_wall(s, r, t, c)
    art_row(s, 200, 780, 110)
    A.trash_bin(s, 1720, 900, 120, 160)
    A.plant(s, 900, 1060, 130, blooms=P["red"])
    calendar(s, *touch_rect("Calendar"))


def calendar(s, x, y, w, h):
    """A wall calendar of December: the month, a grid of days, the 23rd (the date on the blackboard) circled."""
    s.rect(x + 5, y + 8, w, h, "#00000022", r=4, sw=0)
    s.rect(x, y, w, h, P["paper"], r=4, stroke=INK, sw=4)
    s.rect(x, y, w, 70, P["red"], r=4, stroke=INK, sw=4)
    s.text(x + w / 2, y + 36, "１２月", 40, "#fffaf0")
    cw, ch = (w - 20) / 7, (h - 90) / 5
    day = 1 - 3  # the 1st on the fourth column
    for row in range(5):
        for col in range(7):
            d = day + row * 7 + col
            if not 1 <= d <= 31:
                continue
            cx, cy = x + 10 + cw * (col + 0.5), y + 80 + ch * (row + 0.5)
            s.text(cx, cy, str(d), 17, P["red_dark"] if col == 0 else INK, weight="normal")
            if d == 23:
                s.circle(cx, cy, 12, "none", stroke=P["red"], sw=3)


def n_Back2Wall(s, r, t, c):
    k_wall(s, r, t, c)
    art_row(s, 640, 1100, 110)
    A.trash_bin(s, 1720, 900, 120, 160)


def n_LeftWall(s, r, t, c):
    k_wall(s, r, t, c)
    coat_hooks(s, 1840, 2180, 560)  # clear of the turn arrow at the left of the third step


def n_Left2Wall(s, r, t, c):
    k_wall(s, r, t, c)
    coat_hooks(s, 1840, 2400, 560)  # clear of the turn arrow at the left of the third step
    A.plant(s, 850, 1060, 130, blooms=P["pink"])


BOARD_X = (790, 1950)  # the wall's board, clear of the cabinet, the switch and the poster beside it


def board_frame(s, r, t, c, right_text=None):
    _, y, _, h = r
    x, w = BOARD_X[0], BOARD_X[1] - BOARD_X[0]
    A.blackboard(s, x, y, w, h, lines=[], tray=True)
    if c.room == plan.C1:
        s.text(x + 60, y + 80, "日直", 50, P["chalk"], weight="normal", anchor="start")
        s.text(x + 60, y + 140, "１２月２３日", 32, P["chalk"], weight="normal", anchor="start")
        A.chalk_star(s, x + 160, y + 380, 30)
    elif right_text:
        s.text(x + w - 90, y + 90, right_text, 48, P["chalk"], anchor="end")  # clear of the edge at 1620; read in the dark
    return x, y, w, h


def n_BlackboardFrame(s, r, t, c):
    board_frame(s, r, t, c)


def n_Blackboard2Frame(s, r, t, c):
    texts = quoted(t["note"])
    board_frame(s, r, t, c, texts[0] if texts else None)


def n_Blackboard(s, r, t, c):
    x, y, w, h = r
    s.text(x + w / 2, y + h * 0.36, "１＋２×３＝？", 62, P["chalk"], weight="normal")
    cat_doodle(s, x + w * 0.78, y + h * 0.78, 50)



def cat_doodle(s, cx, cy, r, colour="#f6f3e8c0"):
    s.circle(cx, cy, r, "none", stroke=colour, sw=r * 0.12)
    s.polyline([(cx - r * 0.85, cy - r * 0.45), (cx - r * 0.7, cy - r * 1.2), (cx - r * 0.25, cy - r * 0.92)],
               colour, sw=r * 0.12)
    s.polyline([(cx + r * 0.85, cy - r * 0.45), (cx + r * 0.7, cy - r * 1.2), (cx + r * 0.25, cy - r * 0.92)],
               colour, sw=r * 0.12)
    s.circle(cx - r * 0.35, cy - r * 0.1, r * 0.1, colour, sw=0)
    s.circle(cx + r * 0.35, cy - r * 0.1, r * 0.1, colour, sw=0)
    for side in (-1, 1):
        for dy in (0.15, 0.35):
            s.line(cx + side * r * 0.3, cy + r * dy, cx + side * r * 1.2, cy + r * dy * 1.3, colour, sw=r * 0.06)


def n_TeacherDesk(s, r, t, c):
    x, y, w, h = r
    A.teacher_desk(s, x, y, w, h)
    # the small three-dial lock on the drawer, its letters as the riddle starts them
    letter_lock(s, x + w * 0.5, y + h * 0.3 - 6, riddle_letters("LetterLock", "start"))


def riddle_letters(riddle, field):
    """The letters a letter riddle's dials show at `field` ("start": values; "answer": its text)."""
    value = plan.RIDDLES[riddle][field]
    return value if isinstance(value, str) else "".join(chr(ord("A") + v) for v in value)


def letter_lock(s, cx, top, letters):
    """The wall's small letter lock: a brass plate with one letter window for each dial."""
    s.rect(cx - 62, top, 124, 44, P["gold"], r=6, stroke=INK, sw=3)
    for k, letter in enumerate(letters):
        wx = cx - 54 + k * 38
        s.rect(wx, top + 5, 32, 34, P["cream"], r=3, stroke=INK, sw=2)
        s.text(wx + 16, top + 23, letter, 28, INK)


def n_TeacherDesk2(s, r, t, c):
    x, y, w, h = r
    A.teacher_desk(s, x, y, w, h)
    A.vase(s, x + w * 0.72, y, 70)


def n_ClassGoal(s, r, t, c):
    x, y, w, h = r
    s.rect(x + 6, y + 8, w, h, "#00000022", r=6, sw=0)
    s.rect(x, y, w, h, P["paper"], r=6, stroke=INK, sw=5)
    s.rect(x + 16, y + 16, w - 32, h - 32, "none", r=4, stroke=P["red"], sw=4)
    s.text(x + w / 2, y + h * 0.28, "学級目標", 62, P["red_dark"])
    s.text(x + w / 2, y + h * 0.64, "なかよく　げんきに", 44, INK)  # inside the red frame


def n_Windows(s, r, t, c):
    k_window(s, r, t, c)


def n_Windows2(s, r, t, c):
    """The second room's windows leave a piece of wall for the fan between them."""
    x, y, w, h = r
    k_window(s, (x, y, 1140 - x, h), t, c)
    k_window(s, (1560, y, x + w - 1560, h), t, c)


def n_NumberBox(s, r, t, c):
    x, y, w, h = r
    k_box(s, r, t, c)
    for k in range(2):
        s.rect(x + w * 0.3 + k * w * 0.22, y + h * 0.45, w * 0.18, h * 0.34, P["cream"], r=6, stroke=INK, sw=4)
    s.rect(x + w * 0.25, y + h * 0.4, w * 0.5, h * 0.44, "none", r=8, stroke=INK, sw=4)


def n_PictureBox(s, r, t, c):
    x, y, w, h = r
    s.rect(x + 10, y + h - 12, w - 20, 18, "#00000030", r=8, sw=0)
    s.rect(x, y + h * 0.2, w, h * 0.8, "#5d8fb8", r=12, stroke=INK, sw=5)
    s.rect(x - 10, y, w + 20, h * 0.25, "#79a7cc", r=12, stroke=INK, sw=5)
    for k in range(3):
        s.rect(x + w * (0.1 + 0.3 * k), y + h * 0.4, w * 0.2, h * 0.4, P["gold"], r=6, stroke=INK, sw=4)
        s.rect(x + w * (0.12 + 0.3 * k), y + h * 0.44, w * 0.16, h * 0.32, P["cream"], r=4, stroke=INK, sw=3)
    for k in range(4):
        A.flower(s, x + w * (0.08 + 0.28 * k), y + h * 0.12, 12)


def n_LowShelf(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, P["wood"], r=6, stroke=INK, sw=5)
    s.rect(x + 20, y + 20, w - 40, h - 40, "#6e4526", stroke=INK, sw=3)
    for k in range(6):
        s.rect(x + 40 + k * 60, y + 50, 44, h - 70, [P["red"], P["blue"], P["green"], P["yellow"]][k % 4], r=3,
               stroke=INK, sw=3)
    A.plant(s, x + w - 110, y + h - 26, 100)


def n_Lockers(s, r, t, c):
    x, y, w, h = r
    A.lockers(s, x, y, w, h - 40, cols=3, rows=2)
    # たなか's gym bag sticking out of the upper left door, as in the close-up (n_LockerGym)
    bx, rh = x + w / 3 - 6, (h - 40) / 2
    s.poly([(bx - 6, y + rh * 0.55), (bx + 14, y + rh * 0.62), (bx + 11, y + rh * 0.8), (bx - 6, y + rh * 0.78)],
           P["blue"], stroke=INK, sw=4)
    dx = x + w / 3
    A.keyhole(s, dx + w / 6, y + h - 40 - 60, 8, P["metal_light"])  # silver, as in the close-up
    s.rect(x, y + h - 40, w, 40, "#2a221c", stroke=INK, sw=5)


def n_BackBoard(s, r, t, c):
    x, y, w, h = r
    A.noticeboard(s, x, y, w, h, papers=[(0.06, 0.08, 0.5, 0.6, P["paper"], ["学級通信"]),
                                         (0.6, 0.45, 0.34, 0.48, LUNCH_MENU, ["こんだて"])])
    for k in range(2):
        s.line(x + w * 0.1, y + h * (0.4 + k * 0.1), x + w * 0.5, y + h * (0.4 + k * 0.1), "#c8bda8", sw=5)


def n_SideDoor(s, r, t, c):
    x, y, w, h = r
    A.sliding_door(s, x, y, w, h, label="１年２組")
    for k, (sx, sw_) in enumerate(((0.18, 0.24), (0.56, 0.26))):
        s.rect(x + w * sx, y + h * 0.6, w * sw_, h * 0.2, "#3b3f46", r=8, stroke=INK, sw=4)


def shelf_arrow_centres(r):
    """The centres of the three arrow figures on the wall's bookshelf (x, y): the shelf's thing rect."""
    x, y, w, h = r
    return [(x + w * (0.2 + 0.3 * k), y + 50) for k in range(3)]


def shelf_arrow(s, cx, cy, value):
    """One arrow figure as seen from the room, turned to `value` (steps of 45 degrees counter-clockwise,
    as the riddle turns the close-up's figures)."""
    s.circle(cx, cy, 44, P["gold"], stroke=INK, sw=5)
    s.begin(transform="rotate(%g %g %g)" % (-45 * value, cx, cy))
    s.poly([(cx, cy - 32), (cx + 20, cy - 6), (cx + 8, cy - 6), (cx + 8, cy + 30), (cx - 8, cy + 30),
            (cx - 8, cy - 6), (cx - 20, cy - 6)], P["brown"], stroke=INK, sw=3)
    s.end()


def n_Bookshelf(s, r, t, c):
    x, y, w, h = r
    A.bookshelf(s, x, y + 110, w, h - 110, shelves=3)
    for (cx, cy), value in zip(shelf_arrow_centres(r), plan.RIDDLES["Shelf"]["start"]):
        s.rect(cx - 40, y + 90, 80, 20, P["gold_dark"], r=4, stroke=INK, sw=3)
        shelf_arrow(s, cx, cy, value)


def bookshelf_arrows_set(s, t):
    """The wall's arrow figures once the shelf's riddle is solved: turned to its answer."""
    ox, oy = t["rect"][:2]
    shelf = thing_rect("Bookshelf")
    for (cx, cy), value in zip(shelf_arrow_centres(shelf), plan.RIDDLES["Shelf"]["answer"]):
        shelf_arrow(s, cx - ox, cy - oy, int(value))


def n_CorridorDoor(s, r, t, c):
    x, y, w, h = r
    A.sliding_door(s, x, y, w, h, label="１年１組")


def basket_with_riddle(s, r, values):
    """The wall's ball basket with the balls of the ball riddle set to `values` (its dials' values, as the
    close-up shows them): its upper row's balls in front, its lower row's colours behind."""
    x, y, w, h = r
    riddle = plan.RIDDLES["Balls"]
    kinds = [riddle["pictures"][v].rsplit("_", 1)[1] for v in values[:3]]
    colours = [riddle["colours"][v] for v in values[3:]]
    A.ball_basket(s, x, y, w, h - 20, balls=kinds, back=colours)
    s.rect(x + w * 0.3, y + h * 0.55, w * 0.4, h * 0.18, P["paper"], r=4, stroke=INK, sw=4)
    s.line(x + w * 0.36, y + h * 0.64, x + w * 0.64, y + h * 0.64, "#c8bda8", sw=5)


def n_BallBasket(s, r, t, c):
    basket_with_riddle(s, r, plan.RIDDLES["Balls"]["start"])


def ball_basket_solved(s, t):
    """The wall's ball basket once the ball riddle is solved: its balls as the answer leaves them."""
    x, y, w, h = thing_rect("BallBasket")
    ox, oy = t["rect"][:2]
    basket_with_riddle(s, (x - ox, y - oy, w, h), [int(v) for v in plan.RIDDLES["Balls"]["answer"]])


def n_Desk(s, r, t, c):
    if c.view["kind"] == "main":
        k_desk(s, r, t, c)


# close-ups of Classroom1

def closeup_ground(s, c, colour=None, floor=True):
    """The wall (and, with floor, the wainscot and floor) behind a close-up's thing, as the walls have them."""
    s.rect(0, 0, 1080, 1300, colour or P["wall"], sw=0)
    if floor:
        s.rect(0, 900, 1080, 220, P["wainscot"], sw=0)
        for x in range(90, 1080, 225):
            s.line(x, 916, x, 1104, P["wainscot_dark"], sw=5)
        s.rect(0, 884, 1080, 18, P["wood_dark"], stroke=INK, sw=5)
        s.rect(0, 1120, 1080, 180, P["floor"], sw=0)
        s.line(0, 1120, 1080, 1120, INK, sw=6)
        for y in (1160, 1215, 1280):
            s.line(0, y, 1080, y, P["floor_dark"], sw=5)


def n_DeskTop(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c, P["wall_shade"])
    s.rect(x, y + h * 0.3, w, h * 0.7, P["wood"], r=8, stroke=INK, sw=7)
    s.rect(x - 20, y, w + 40, h * 0.35, P["wood_light"], r=12, stroke=INK, sw=7)
    s.rect(x, y + h * 0.3, w, 24, "#00000025", sw=0)
    s.rect(x + 60, y + h * 0.86, w - 120, h * 0.14, "#00000020", r=6, sw=0)


n_DeskTop2 = n_DeskTop


def n_AttendanceBook(s, r, t, c):
    x, y, w, h = r
    s.rect(x + 8, y + 10, w, h, "#00000030", r=8, sw=0)
    s.rect(x, y, w, h, P["blue"], r=8, stroke=INK, sw=6)
    s.rect(x, y, 36, h, P["blue_dark"], r=8, stroke=INK, sw=6)
    s.rect(x + 70, y + 30, w - 110, h - 60, P["paper"], r=4, stroke=INK, sw=4)
    s.text(x + 70 + (w - 110) / 2, y + h * 0.38, "出席簿", 52, INK)
    s.text(x + 70 + (w - 110) / 2, y + h * 0.66, "１年１組", 40, INK)


def n_LetterDrawer(s, r, t, c):
    x, y, w, h = r
    k_drawer(s, r, t, c)
    s.rect(x + w * 0.13, y + 60, w * 0.74, 220, P["gold"], r=20, stroke=INK, sw=6)
    s.rect(x + w * 0.4, y + 20, w * 0.2, 50, P["cream"], r=6, stroke=INK, sw=4)
    s.text(x + w * 0.5, y + 45, "ABC", 36, INK)
    s.rect(x + w * 0.42, y + h - 56, w * 0.16, 26, P["metal_dark"], r=10, stroke=INK, sw=4)


def n_WeekdayDrawer(s, r, t, c):
    x, y, w, h = r
    k_drawer(s, r, t, c)
    s.rect(x + w * 0.13, y + 110, w * 0.74, 210, P["gold"], r=20, stroke=INK, sw=6)
    s.rect(x + w * 0.42, y + h - 50, w * 0.16, 26, P["metal_dark"], r=10, stroke=INK, sw=4)


def n_WeekdayLabel(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, P["paper"], r=6, stroke=INK, sw=4)
    texts = quoted(t["note"])
    s.text(x + w / 2, y + h / 2, texts[0] if texts else "", h * 0.55, INK)


def n_UnderDesk(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, s.gradient([(0, "#0f0c09"), (1, "#3a2e24")]), r=12, stroke=INK, sw=5)
    s.rect(x, y, 26, h, P["wood_dark"], stroke=INK, sw=4)
    s.rect(x + w - 26, y, 26, h, P["wood_dark"], stroke=INK, sw=4)
    for k in range(6):
        s.circle(x + 40 + k * 45, y + h - 30 - (k % 2) * 18, 6, "#5a4c3e", sw=0)


def n_FlowerVase(s, r, t, c):
    x, y, w, h = r
    A.vase(s, x + w / 2, y + h, w * 0.4)


# the blackboard close-up

def n_BoardFace(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c, P["wall"], floor=False)
    A.blackboard(s, x, y, w, h - 30, lines=[], tray=True)


def n_Formula(s, r, t, c):
    x, y, w, h = r
    s.text(x + w / 2, y + h / 2, "１＋２×３＝？", 120, P["chalk"], weight="normal")


def n_Scribble(s, r, t, c):
    x, y, w, h = r
    cat_doodle(s, x + w * 0.45, y + h * 0.5, 90)
    for k in range(3):
        s.path("M%g %g q 40 -30 80 0 t 80 0 t 80 0" % (x + 40, y + 40 + k * 130 + (k == 2) * 60), "none",
               stroke="#f6f3e890", sw=8)


def board_arrows(s, w, h):
    """The wiped corner with the three chalk arrows 「↑　↘　←」 (an overlay of its own)."""
    s.rect(0, 0, w, h, P["board"], sw=0)
    s.rect(10, 10, w - 20, h - 20, "#ffffff10", r=40, sw=0)
    for k, deg in enumerate((0, 135, 270)):
        A.chalk_arrow(s, w * (0.2 + 0.3 * k), h * 0.5, 55, deg)


# the cabinet close-up

def n_CabinetBody(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c)
    s.rect(x + 10, y + h, w - 20, 30, "#00000030", r=10, sw=0)
    s.rect(x, y, w, h, P["wood_dark"], r=10, stroke=INK, sw=7)
    s.rect(x - 20, y - 30, w + 40, 40, P["wood_light"], r=10, stroke=INK, sw=7)


def cabinet_left_inside(s, w, h):
    s.rect(0, 0, w, h, "#3b2418", sw=0)
    s.rect(0, 0, w, h, "none", stroke=INK, sw=8)
    s.rect(0, h * 0.62, w, 26, P["wood"], stroke=INK, sw=5)
    s.rect(40, 70, w - 80, 300, P["paper"], r=6, stroke=INK, sw=5)
    s.circle(w / 2, 86, 9, P["red"], stroke=INK, sw=3)
    s.text(w / 2, 175, "上の段は　１と３", 40, INK)
    s.text(w / 2, 275, "下の段は　２と４", 40, INK)
    s.rect(60, h * 0.62 - 90, 120, 90, P["blue"], r=6, stroke=INK, sw=4)
    s.rect(200, h * 0.62 - 70, 150, 70, P["cream"], r=6, stroke=INK, sw=4)


def cabinet_right_inside(s, w, h):
    """The lock plate behind the right door; the four dials (160 x 160 at 40 + 190 k, 240 + 220 k
    inside this picture) are laid over it by the game."""
    s.rect(0, 0, w, h, "#3b2418", sw=0)
    s.rect(0, 0, w, h, "none", stroke=INK, sw=8)
    s.rect(14, 160, w - 28, 480, P["gold"], r=24, stroke=INK, sw=6)
    s.rect(26, 172, w - 52, 456, "none", r=16, stroke=P["gold_dark"], sw=4)
    s.rect(40, 60, w - 80, 80, P["cream"], r=8, stroke=INK, sw=4)
    s.text(w / 2, 100, "なかよしの錠", 44, INK)
    for k in range(4):
        dx, dy = 40 + (k % 2) * 190, 240 + (k // 2) * 220
        s.rect(dx - 8, dy - 8, 176, 176, "#5c3a14", r=16, stroke=INK, sw=4)
    s.text(w / 2, 210, "上の段", 28, INK)
    s.text(w / 2, 430, "下の段", 28, INK)


NUMERALS = "一二三四"


def numeral_answer():
    """The なかよし lock's four numerals as its answer leaves them (each pair as its pattern names it)."""
    return [NUMERALS[int(d)] for pair in plan.RIDDLES["NumeralLock"]["answers"] for d in pair]


def cabinet_lock_open(s, w, h):
    """The lock plate behind the right door once the なかよし lock is open: its four windows as the answer
    leaves them, the bolt drawn back, and the little door below it open on the empty hook the key hung on."""
    cabinet_right_inside(s, w, h)
    for k, numeral in enumerate(numeral_answer()):
        dx, dy = 40 + (k % 2) * 190, 240 + (k // 2) * 220
        s.rect(dx, dy, 160, 160, P["cream"], r=12, stroke=INK, sw=4)
        s.text(dx + 80, dy + 80, numeral, 96, INK)
    s.rect(w - 30, 370, 34, 60, P["metal_dark"], r=6, stroke=INK, sw=4)  # the bolt, drawn back into the plate
    s.rect(90, 670, w - 180, 110, "#22150e", r=10, stroke=INK, sw=5)
    s.path("M%g 690 q 0 26 18 26" % (w / 2 - 9), "none", stroke=P["metal_light"], sw=7)
    s.poly([(90, 670), (40, 650), (40, 800), (90, 780)], P["gold_dark"], stroke=INK, sw=5)


def front_cabinet_open(s, w, h):
    """The wall's cabinet with its right door swung open (the door's place lies at 0, 10 in this picture,
    235 x 360, as A.cabinet draws it): the dark inside, the small lock plate with its window open, the door
    seen edge on beside the cabinet."""
    dw, dh = 235, 360
    s.rect(0, 10, dw, dh, "#3b2418", stroke=INK, sw=4)
    s.rect(40, 70, dw - 80, 150, P["gold"], r=10, stroke=INK, sw=4)
    for k in range(4):
        s.rect(58 + (k % 2) * 66, 86 + (k // 2) * 64, 52, 52, P["cream"], r=5, stroke=INK, sw=3)
    s.rect(70, 250, dw - 140, 60, "#22150e", r=6, stroke=INK, sw=3)
    s.poly([(dw + 4, 10), (w - 6, 30), (w - 6, dh - 10), (dw + 4, dh + 10)], P["wood"], stroke=INK, sw=5)
    s.circle(dw + 40, dh / 2 + 10, 8, P["gold"], stroke=INK, sw=3)


# the pupil's desk close-up

def n_DeskClose(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c, P["wall_shade"])
    s.rect(x, y, w, 300, P["wood_pale"], r=14, stroke=INK, sw=7)
    s.rect(x + 20, y + 300, w - 40, h - 300, P["metal_light"], stroke=INK, sw=7)
    s.rect(x + 60, y + 300, 20, h - 300, P["metal"], sw=0)
    s.rect(x + w - 80, y + 300, 20, h - 300, P["metal"], sw=0)


def n_DeskTopNote(s, r, t, c):
    x, y, w, h = r
    s.ellipse(x + w * 0.3, y + h * 0.55, w * 0.22, h * 0.25, "#c9a0702a", sw=0)
    s.begin(transform="rotate(-12 %g %g)" % (x + w * 0.65, y + h * 0.5))
    s.rect(x + w * 0.35, y + h * 0.44, w * 0.55, 26, P["yellow"], r=4, stroke=INK, sw=4)
    s.poly([(x + w * 0.9, y + h * 0.44), (x + w * 0.98, y + h * 0.44 + 13), (x + w * 0.9, y + h * 0.44 + 26)],
           "#f1d6a8", stroke=INK, sw=4)
    s.end()


def desk_inside_lit(s, w, h):
    """The inside of the desk in torch light: さかな → ほし → さくらの花 drawn on its wall."""
    s.rect(0, 0, w, h, "#15110d", sw=0)
    s.ellipse(w / 2, h / 2, w * 0.52, h * 0.6, "#f6e7b8", sw=0)
    s.ellipse(w / 2, h / 2, w * 0.44, h * 0.5, "#fff6d6", sw=0)
    for k, name in enumerate(plan.PICTURE_ORDER):
        cx = w * (0.2 + 0.3 * k)
        pictogram(s, name, cx, h * 0.5, 62, chalky=False)
        if k < 2:
            s.polyline([(cx + 82, h * 0.5), (cx + 142, h * 0.5)], INK, sw=8)
            s.polyline([(cx + 124, h * 0.5 - 16), (cx + 142, h * 0.5), (cx + 124, h * 0.5 + 16)], INK, sw=8)
    s.rect(0, 0, w, h, "none", stroke=INK, sw=6)


def pictogram(s, name, cx, cy, r, chalky=False):
    """The four pictures of the picture dial: cherry blossom, umbrella, star, fish."""
    sw = max(3, r / 12)
    if name == "pic_sakura":
        for k in range(5):
            a = math.radians(k * 72)
            px, py = cx + r * 0.5 * math.sin(a), cy - r * 0.5 * math.cos(a)
            s.circle(px, py, r * 0.42, "#f6b3c4", stroke=INK, sw=sw)
        s.circle(cx, cy, r * 0.28, "#f8d86a", stroke=INK, sw=sw)
    elif name == "pic_kasa":
        s.path("M%g %g A %g %g 0 0 1 %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z" % (
            cx - r, cy, r, r * 0.9, cx + r, cy, cx + r * 0.66, cy - r * 0.2, cx + r * 0.33, cy,
            cx, cy - r * 0.2, cx - r * 0.33, cy, cx - r * 0.66, cy - r * 0.2, cx - r, cy), P["blue"], sw=sw)
        s.path("M%g %g L %g %g q 0 %g %g %g" % (cx, cy - r * 0.1, cx, cy + r * 0.75, r * 0.25, -r * 0.25, r * 0.0),
               "none", stroke=INK, sw=sw * 1.3)
        s.path("M%g %g q 0 %g %g %g" % (cx, cy + r * 0.75, r * 0.28, -r * 0.28, -r * 0.0), "none", stroke=INK, sw=sw)
    elif name == "pic_hoshi":
        points = []
        for k in range(10):
            a = math.radians(k * 36)
            rr = r if k % 2 == 0 else r * 0.45
            points.append((cx + rr * math.sin(a), cy - rr * math.cos(a) + r * 0.08))
        s.poly(points, P["yellow"], stroke=INK, sw=sw)
    elif name == "pic_sakana":
        s.poly([(cx + r * 0.45, cy), (cx + r * 1.0, cy - r * 0.5), (cx + r * 1.0, cy + r * 0.5)], P["blue"],
               stroke=INK, sw=sw)
        s.ellipse(cx - r * 0.1, cy, r * 0.7, r * 0.45, "#7fb8d4", stroke=INK, sw=sw)
        s.circle(cx - r * 0.45, cy - r * 0.08, r * 0.09, INK, sw=0)


# number and picture boxes (close-ups)

def box_closeup(s, r, lid_text, colour=None, lid=None):
    x, y, w, h = r
    s.rect(x + 20, y + h - 10, w - 40, 30, "#00000030", r=12, sw=0)
    s.rect(x, y + h * 0.22, w, h * 0.78, colour or P["wood"], r=16, stroke=INK, sw=7)
    s.rect(x - 20, y, w + 40, h * 0.25, lid or P["wood_light"], r=16, stroke=INK, sw=7)
    s.rect(x + w * 0.2, y + h * 0.05, w * 0.6, h * 0.15, P["paper"], r=8, stroke=INK, sw=4)
    s.text(x + w / 2, y + h * 0.125, lid_text, min(h * 0.08, w * 0.6 / (len(lid_text) + 1)), INK)


def n_NumberBoxBody(s, r, t, c):
    closeup_ground(s, c, P["wall"], floor=False)
    s.rect(0, 940, 1080, 360, P["wood_light"], stroke=INK, sw=6)
    s.rect(0, 980, 1080, 320, "#e7b37a", sw=0)
    box_closeup(s, r, quoted(t["note"])[0])
    x, y, w, h = r
    s.rect(x + 120, y + 270, w - 240, 300, P["gold"], r=24, stroke=INK, sw=6)


def n_PictureBoxBody(s, r, t, c):
    closeup_ground(s, c, P["wall"], floor=False)
    s.rect(0, 960, 1080, 340, P["wood"], stroke=INK, sw=6)
    box_closeup(s, r, quoted(t["note"])[0], "#5d8fb8", "#79a7cc")


# How far a close-up's closed lid, its outline with it, stands out at each side of its box and above it.
BOX_LID_OVERHANG = (24, 4)


def open_box(s, w, h, colour=None, lid=None):
    """A close-up's box with its lid lifted and the inside empty, drawn on the box's rect widened by
    BOX_LID_OVERHANG, its ground the wall, so that nothing of the closed lid shows behind the lifted one."""
    m, top = BOX_LID_OVERHANG
    bw, bh = w - 2 * m, h - top
    s.rect(0, 0, w, h, P["wall"], sw=0)
    s.begin(transform="translate(%g %g)" % (m, top))
    s.rect(20, bh - 10, bw - 40, 10, "#00000030", r=5, sw=0)
    s.rect(0, bh * 0.22, bw, bh * 0.78 - 8, colour or P["wood"], r=16, stroke=INK, sw=7)
    s.rect(30, bh * 0.22 + 20, bw - 60, bh * 0.3, "#2a1d14", r=10, stroke=INK, sw=5)
    s.poly([(10, bh * 0.22 + 10), (bw - 10, bh * 0.22 + 10), (bw - 60, 10), (60, 10)], lid or P["wood_light"],
           stroke=INK, sw=7)
    s.end()


# the lockers close-up

def n_LockerFrame(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c)
    s.rect(x, y, w, h, P["locker_dark"], r=6, stroke=INK, sw=7)
    for row in range(2):
        for col in range(3):
            dx, dy = 120 + col * 290, 180 + row * 380
            locker_door(s, dx, dy, 260, 360, keyhole=(col, row) == (1, 1), name=LOCKER_NAMES.get((col, row), ""))
    s.rect(x, y + h - 10, w, 20, P["locker_dark"], stroke=INK, sw=5)


# The name plates of the lockers close-up, by (column, row), as the lockers' lines name them.
LOCKER_NAMES = {(0, 0): "たなか", (1, 0): "いとう", (2, 0): "すずき", (0, 1): "やまだ", (2, 1): "さとう"}


def locker_door(s, x, y, w, h, keyhole=False, name=""):
    s.rect(x, y, w, h, P["locker"], r=6, stroke=INK, sw=6)
    for k in range(4):
        s.line(x + 50, y + 40 + k * 22, x + w - 50, y + 40 + k * 22, P["locker_dark"], sw=7)
    s.rect(x + w - 50, y + h * 0.42, 22, 70, P["metal_dark"], r=8, stroke=INK, sw=4)
    if not keyhole:
        s.rect(x + 60, y + h - 90, w - 120, 44, P["cream"], r=4, stroke=INK, sw=3)
        if name:
            s.text(x + w / 2, y + h - 68, name, 28, INK, weight="normal")
    else:
        A.keyhole(s, x + w / 2, y + h - 40 - 30, 14, P["metal_light"])


def n_LockerGym(s, r, t, c):
    x, y, w, h = r
    s.poly([(x + w - 10, y + h * 0.55), (x + w + 30, y + h * 0.62), (x + w + 24, y + h * 0.8),
            (x + w - 10, y + h * 0.78)], P["blue"], stroke=INK, sw=5)
    s.line(x + w - 10, y + h * 0.6, x + w + 26, y + h * 0.68, "#ffffff", sw=6)




def n_UnderLocker(s, r, t, c):
    x, y, w, h = r
    s.rect(x, y, w, h, "#1e1812", r=8, stroke=INK, sw=5)
    s.ellipse(x + w * 0.7, y + h * 0.55, 40, 10, P["blue"], sw=0, opacity="0.8")
    s.line(x + w * 0.7 - 20, y + h * 0.5, x + w * 0.7 + 10, y + h * 0.5, "#ffffff90", sw=4)


def locker_open(s, w, h):
    s.rect(0, 0, w, h, "#33312c", r=6, stroke=INK, sw=6)
    s.rect(14, 14, w - 28, h - 28, "#24221e", r=4, sw=0)
    s.rect(14, h * 0.45, w - 28, 16, "#4a4740", sw=0)
    s.poly([(w - 10, 0), (w + 0, 0), (w, h), (w - 10, h)], P["locker_light"], sw=0)


# the notice board close-up

def n_Cork(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c, P["wall"], floor=False)
    A.noticeboard(s, x, y, w, h, papers=[])


def n_ClassNews(s, r, t, c):
    x, y, w, h = r
    A.sheet(s, x, y, w, h, P["paper"], [], scribble=False)
    s.rect(x + 20, y + 20, w - 40, 90, "#fde3a0", r=4, sw=0)
    s.text(x + w / 2, y + 65, "学級通信", 60, INK)
    s.text(x + w / 2, y + 190, "もうすぐ冬休み！", 46, P["red_dark"])
    # a runner and flags
    s.line(x + 60, y + 270, x + w - 60, y + 270, INK, sw=3)
    for k in range(6):
        s.poly([(x + 70 + k * 60, y + 270), (x + 110 + k * 60, y + 270), (x + 90 + k * 60, y + 300)],
               [P["red"], P["yellow"], P["blue"]][k % 3], stroke=INK, sw=2)
    for k in range(4):
        s.line(x + 50, y + 370 + k * 40, x + w - 50 - (k * 40) % 120, y + 370 + k * 40, "#c8bda8", sw=6)


LUNCH_MENU = "#e6f1dc"  # the こんだて sheet, on the wall and in the close-up alike


def n_LunchMenu(s, r, t, c):
    x, y, w, h = r
    A.sheet(s, x, y, w, h, LUNCH_MENU, [], pin=P["green"], scribble=False)
    s.text(x + w / 2, y + 70, "こんだて", 50, P["green_dark"])
    for k, line in enumerate(("カレーライス", "やさいスープ", "ぎゅうにゅう")):
        s.text(x + w / 2, y + 160 + k * 70, line, 34, INK, weight="normal")


# the door to the next room (close-up)

def n_DoorFace(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c)
    s.rect(x - 40, y - 40, w + 80, h + 60, P["wood_dark"], stroke=INK, sw=7)
    s.rect(x, y, w, h, P["wood_light"], stroke=INK, sw=7)
    s.rect(x + 40, y + 40, w - 80, h - 80, "none", r=8, stroke=INK_SOFT, sw=4)
    s.rect(x + w - 36, y + 60, 26, 100, P["metal_dark"], r=10, stroke=INK, sw=5)


def n_DoorPlate(s, r, t, c):
    x, y, w, h = r
    s.rect(x + 6, y + 8, w, h, "#00000030", r=8, sw=0)
    s.rect(x, y, w, h, P["cream"], r=8, stroke=INK, sw=6)
    s.text(x + w / 2, y + h / 2, quoted(t["note"])[0], 40, INK)


def n_Socket1(s, r, t, c):
    x, y, w, h = r
    A.socket_hole(s, x, y, w, h)
    s.poly([(x + 40, y + 40), (x + w - 40, y + 40), (x + w - 40, y + h - 80), (x + w / 2, y + h - 40),
            (x + 40, y + h - 80)], "#1b1d22", sw=0)


def n_Socket2(s, r, t, c):
    x, y, w, h = r
    A.socket_hole(s, x, y, w, h)
    s.begin(transform="rotate(-30 %g %g)" % (x + w / 2, y + h / 2))
    s.rect(x + w / 2 - 150, y + h / 2 - 16, 300, 32, "#1b1d22", r=14, sw=0)
    s.end()


def side_door_open(s, w, h):
    """The connecting door slid open a gap: the next room beyond, dark (its light is off at first)."""
    s.rect(0, 0, w, h, "#2c2a34", r=10, stroke=INK, sw=6)
    dark_room_beyond(s, 30, 20, w - 60, h - 40)
    s.rect(0, 0, w, h, "none", r=10, stroke=INK, sw=6)
    # the plate the game writes 「となりへ」 on, in the middle, over the room beyond
    s.rect(w / 2 - 112, h / 2 - 36, 224, 72, P["cream"], r=12, stroke=INK, sw=4)


# the bookshelf close-up

def n_Shelves(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c)
    A.bookshelf(s, x, y + 700, w, h - 700, shelves=1, seed=3)
    s.rect(x, y, w, 700, P["wall"], sw=0)


def n_ShelfBoard(s, r, t, c):
    x, y, w, h = r
    A.sheet(s, 380, 220, 320, 130, "#fde3a0", ["学級文庫"], size=60, pin=P["green"])
    s.rect(x, y + h - 60, w, 60, P["wood_light"], r=8, stroke=INK, sw=6)
    s.rect(x + w * 0.25, y + h - 20, w * 0.5, 60, P["paper"], r=6, stroke=INK, sw=4)
    texts = quoted(t["note"])
    s.text(x + w / 2, y + h + 10, texts[0] if texts else "", 34, INK)
    for k in range(3):
        cx = 130 + k * 290 + 120
        s.rect(cx - 70, y + h - 80, 140, 30, P["gold_dark"], r=6, stroke=INK, sw=4)


# the ball basket close-up

def n_Basket(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c, P["floor"], floor=False)
    for k in range(1, 10):
        s.line(0, k * 140, 1080, k * 140, P["floor_dark"], sw=4)
    s.rect(x, y, w, h, "#c8d1d6", r=30, stroke=INK, sw=8)
    s.rect(x + 30, y + 30, w - 60, h - 60, "#5d6a70", r=20, stroke=INK, sw=5)
    for k in range(1, 9):
        s.line(x + 30 + k * (w - 60) / 9, y + 30, x + 30 + k * (w - 60) / 9, y + h - 30, "#c8d1d680", sw=4)
    for k in range(1, 8):
        s.line(x + 30, y + 30 + k * (h - 60) / 8, x + w - 30, y + 30 + k * (h - 60) / 8, "#c8d1d680", sw=4)


def n_BasketTag(s, r, t, c):
    x, y, w, h = r
    s.rect(x + 6, y + 8, w, h, "#00000030", r=8, sw=0)
    s.rect(x, y, w, h, P["paper"], r=8, stroke=INK, sw=5)
    s.circle(x + 30, y + h / 2, 10, "none", stroke=INK, sw=4)
    s.text(x + w / 2, y + h / 2, quoted(t["note"])[0], 50, INK)


# Classroom2

def n_ConnectingDoor(s, r, t, c):
    x, y, w, h = r
    s.rect(x - 14, y - 14, w + 28, h + 14, P["wood_dark"], stroke=INK, sw=5)
    s.rect(x, y, w, h, "#f6dfae", stroke=INK, sw=5)
    s.rect(x, y + h * 0.72, w, h * 0.28, P["floor_light"], sw=0)
    s.rect(x + 30, y + 80, w * 0.5, h * 0.35, P["board"], stroke=INK, sw=4)
    s.rect(x + w * 0.6, y + h * 0.45, w * 0.3, h * 0.27, P["wood"], stroke=INK, sw=4)
    s.rect(x, y, w, h, "none", stroke=INK, sw=5)
    s.rect(x + w - 30, y, 60, h, P["wood_light"], stroke=INK, sw=5)
    A.sign_plate(s, x + w / 2, y - 110, "１年１組へ", 260, 66)


def n_LightSwitch(s, r, t, c):
    x, y, w, h = r
    s.rect(x - 10, y - 10, w + 20, h + 20, "#00000020", r=14, sw=0)





def n_FanBody(s, r, t, c):
    x, y, w, h = r
    wall_fan(s, x, y, w, h, blades=True)


def n_Desk2(s, r, t, c):
    x, y, w, h = r
    A.student_desk(s, x, y, w * 0.7, h * 0.9)
    A.chair(s, x + w * 0.6, y + h * 0.25, w * 0.38, h * 0.75)


def n_HallPoster(s, r, t, c):
    x, y, w, h = r
    A.sheet(s, x, y, w, h, "#fde3a0", [], pin=P["blue"], scribble=False)
    text = quoted(t["note"])[0]
    half = text.split("　")
    s.text(x + w / 2, y + 80, half[0], 56, P["red_dark"])
    s.text(x + w / 2, y + 150, "　".join(half[1:]), 56, P["red_dark"])
    # a running child, crossed out
    cx, cy = x + w / 2, y + h * 0.66
    s.circle(cx, cy - 70, 26, "#f3d2b0", stroke=INK, sw=4)
    s.polyline([(cx, cy - 44), (cx - 10, cy + 20)], INK, sw=10)
    s.polyline([(cx - 10, cy + 20), (cx - 50, cy + 60), (cx - 70, cy + 50)], INK, sw=10)
    s.polyline([(cx - 10, cy + 20), (cx + 30, cy + 50), (cx + 40, cy + 90)], INK, sw=10)
    s.polyline([(cx - 4, cy - 20), (cx + 40, cy - 30), (cx + 60, cy)], INK, sw=10)
    s.polyline([(cx - 4, cy - 20), (cx - 50, cy - 10)], INK, sw=10)
    s.circle(cx, cy, 110, "none", stroke=P["red"], sw=14)
    s.line(cx - 78, cy - 78, cx + 78, cy + 78, P["red"], sw=14)


def n_ExitDoorTap(s, r, t, c):
    x, y, w, h = r
    full = (x, y, w, h + 440)
    A.sliding_door(s, *full, label="１年２組")
    s.rect(x + w * 0.14, y + (h + 440) * 0.08, w * 0.72, (h + 440) * 0.32, "#24303c", stroke=INK, sw=5)
    s.line(x + w * 0.5, y + (h + 440) * 0.08, x + w * 0.5, y + (h + 440) * 0.4, INK, sw=4)


def n_ExitDoorLock(s, r, t, c):
    x, y, w, h = r
    A.keyhole(s, x + w * 0.82, y + 180, 10)


def n_CleaningLocker(s, r, t, c):
    k_cleaning_locker(s, r, t, c)


def n_MessageBoardFrame(s, r, t, c):
    x, y, w, h = r
    A.blackboard(s, x, y, w, h, tray=False)
    s.rect(x + w * 0.3, y - 50, w * 0.4, 56, P["cream"], r=6, stroke=INK, sw=4)
    s.text(x + w / 2, y - 22, "伝言板", 36, INK)
    for k in range(4):
        s.line(x + 60, y + 100 + k * 80, x + w - 80 - (k * 60) % 140, y + 100 + k * 80, "#f6f3e830", sw=10)


def n_TimetableDark(s, r, t, c):
    x, y, w, h = r
    A.timetable(s, x, y, w, h, plan.DAYS, plan.TIMETABLE, readable=False)


def n_TimetableSheet(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c, P["wall"], floor=False)
    A.timetable(s, x, y, w, h, plan.DAYS, plan.TIMETABLE, readable=True)


def n_BoardFrame2(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c, P["wall"], floor=False)
    A.blackboard(s, x, y, w, h, tray=True)
    s.rect(x + w * 0.35, y - 70, w * 0.3, 70, P["cream"], r=8, stroke=INK, sw=5)
    s.text(x + w / 2, y - 35, "伝言板", 44, INK)


def n_FadedWriting(s, r, t, c):
    x, y, w, h = r
    for k in range(3):
        yy = y + 90 + k * 150
        s.path("M%g %g q 60 -30 120 0 t 120 0 t 120 0 t 120 0 t 120 0" % (x + 60 + (k % 2) * 30, yy), "none",
               stroke="#f6f3e830", sw=14)


def traced_writing(s, w, h, text):
    s.rect(0, 0, w, h, P["board"], sw=0)
    parts = text.split("　")
    lines = ["　".join(parts[:2]), "　".join(parts[2:])] if len(parts) > 2 else [text]
    for k, line in enumerate(lines):
        s.text(w / 2, h * (0.32 + 0.36 * k), line, min(74, w / (len(line) + 0.5)), P["chalk"], weight="normal")


def board_pattern(s, w, h):
    """The pattern the pen's light brings out on the second blackboard: a soft glow and a 3 x 3 chalk
    grid whose four middle-edge squares are filled in, the five of the × left empty, as on the lid."""
    s.ellipse(w / 2, h / 2, w / 2, h / 2, s.gradient([(0, "#fff6d060"), (0.7, "#fff6d028"), (1, "#fff6d000")],
                                                      radial=True), sw=0)
    cell = min(w, h) * 0.3
    left, top = (w - 3 * cell) / 2, (h - 3 * cell) / 2
    for k in range(9):
        x, y = left + (k % 3) * cell, top + (k // 3) * cell
        if plan.RIDDLES["Lid"]["answer"][k] == "1":
            continue
        s.rect(x + 12, y + 12, cell - 24, cell - 24, "#f6f3e8b0", r=8, sw=0)
        for j in range(1, 4):
            d = (cell - 24) * j / 4
            s.line(x + 12 + d, y + 14, x + 14, y + 12 + d, "#f6f3e8", sw=5)
    for j in range(4):
        s.line(left + j * cell, top, left + j * cell, top + 3 * cell, P["chalk"], sw=7)
        s.line(left, top + j * cell, left + 3 * cell, top + j * cell, P["chalk"], sw=7)


def n_LidFrame(s, r, t, c):
    x, y, w, h = r
    closeup_ground(s, c, P["wood_pale"], floor=False)
    s.rect(x - 110, y - 120, w + 220, h + 260, P["red_dark"], r=80, stroke=INK, sw=8)
    s.rect(x - 80, y - 90, w + 160, h + 200, P["red"], r=64, stroke=INK, sw=7)
    s.rect(x - 56, y - 66, w + 112, h + 152, "none", r=50, stroke="#ffffff60", sw=6, stroke_dasharray="20 14")
    s.rect(x, y, w, h, "#5a1f18", r=20, stroke=INK, sw=7)
    s.rect(x + w * 0.38, y + h + 30, w * 0.24, 70, P["gold"], r=10, stroke=INK, sw=6)
    s.rect(x + w * 0.22, y - 190, w * 0.56, 80, P["cream"], r=10, stroke=INK, sw=5)
    s.text(x + w / 2, y - 150, quoted(t["note"])[0], 44, INK)


def n_Cell(s, r, t, c):
    k_block(s, r, t, c)


n_Blackboard2 = n_LockerTap = n_LockerKeyhole = n_LightOn = n_LightOff = nothing
NAMED = {k[2:]: f for k, f in globals().items() if k.startswith("n_")}


# Kinds that stand on the floor: a main view gives them a soft shadow under their foot.
STANDING = {"cabinet", "teacher_desk", "desk", "bookshelf", "locker", "door", "basket", "cleaning_locker"}


def draw_thing(s, t, c):
    x, y, w, h = t["rect"]
    if c.view["kind"] == "main" and t["kind"] in STANDING and y + h >= FLOOR_Y:
        s.ellipse(x + w / 2, y + h + 4, w * 0.55, 22, "#4a342830", sw=0)
    f = NAMED.get(t["name"]) or (n_Cell if t["name"].startswith("Cell") else None) or KIND.get(t["kind"])
    if f is None:
        FILL[t["kind"]](s, *t["rect"])
        return
    f(s, t["rect"], t, c)


# --- pictures ------------------------------------------------------------------------------

def view_picture(view):
    def make():
        w, h = view["size"]
        s = Svg(w, h)
        c = Ctx(view)
        # sheets and writing go on top of the furniture they are stuck on
        for t in sorted(view["things"], key=lambda t: t["kind"] in ("paper", "writing")):
            if t["layer"] != "sprite":
                draw_thing(s, t, c)
        return s
    return make


# --- the walls' looks once an event has changed what they show ----------------------------

def dark_room_beyond(s, x, y, w, h):
    """The second room seen through its door before its light is on: dim shapes of a board and a desk."""
    s.rect(x, y, w, h, "#23222c", sw=0)
    s.rect(x, y + h * 0.7, w, h * 0.3, "#34303a", sw=0)
    s.rect(x + w * 0.1, y + h * 0.12, w * 0.5, h * 0.3, "#2b3a3a", stroke="#14131a", sw=3)
    s.rect(x + w * 0.55, y + h * 0.5, w * 0.35, h * 0.25, "#3a3030", stroke="#14131a", sw=3)


def envelope_on_desk(s, w, h):
    """The envelope lying on the wall's teacher's desk, seen from the room over the desk's top edge."""
    s.poly([(10, h - 8), (w - 4, h - 14), (w - 20, 8), (24, 12)], "#fbf8f0", stroke=INK, sw=4)
    s.polyline([(24, 12), (w / 2, h - 16), (w - 20, 8)], "#c8bda8", sw=3)


def blackboard_wiped(s, w, h):
    """The wall's blackboard corner once the cat doodle is wiped: a cleaner patch and the three small
    chalk arrows the close-up shows there."""
    s.rect(0, 0, w, h, P["board"], sw=0)
    s.rect(6, 6, w - 12, h - 12, "#ffffff10", r=30, sw=0)
    for k, deg in enumerate((0, 135, 270)):
        A.chalk_arrow(s, w * (0.2 + 0.3 * k), h * 0.5, 22, deg)


def desk_drawer_open(s, w, h, lock):
    """The wall's teacher's desk with its drawer pulled out a little (the drawer of A.teacher_desk lies at
    12, 6 in this picture, 176 x 53): the dark gap it leaves and its front nearer, `lock` with its lock plate."""
    s.rect(12, 6, 176, 53, "#2a1d14", r=4, stroke=INK, sw=4)
    s.rect(4, 22, 192, 58, P["wood_light"], r=5, stroke=INK, sw=5)
    s.rect(4, 22, 192, 10, "#00000020", sw=0)
    if lock:
        letter_lock(s, 100, 34, riddle_letters("LetterLock", "answer"))
    else:
        s.rect(80, 46, 40, 10, P["metal_dark"], r=4, stroke=INK, sw=3)


def desk_inside_lit_small(s, w, h):
    """The pupil's desk's inside as seen from the room, once the torch has shown its three pictures."""
    s.rect(0, 0, w, h, "#d9c89a", sw=0)
    for k, name in enumerate(plan.PICTURE_ORDER):
        pictogram(s, name, w * (0.18 + 0.32 * k), h / 2, 15)
    s.rect(0, 0, w, h, "none", stroke="#3b3f46", sw=4)


def wall_box_open(s, w, h, body, lid):
    """A box on the wall with its lid lifted and tilted back, the empty inside showing, as the close-up's
    open box (open_box) looks: the box itself lies at 10, 30 in this picture (its lid the top quarter,
    its body the rest)."""
    bx, by = 10, 30
    bw, bh = w - 20, h - 30
    top = by + bh * 0.2
    s.poly([(0, top + 10), (w, top + 10), (w - 20, 2), (20, 2)], lid, stroke=INK, sw=5)
    s.line(26, 12, w - 26, 12, "#ffffff50", sw=6)
    s.rect(bx, top, bw, bh * 0.8, body, r=10, stroke=INK, sw=5)
    s.rect(bx + 12, top + 10, bw - 24, bh * 0.3, "#2a1d14", r=6, stroke=INK, sw=4)


def locker_open_small(s, w, h):
    """The wall's lower middle locker with its door open: dark and empty, the door's edge at the right."""
    s.rect(0, 0, w, h, "#3a3a36", stroke=INK, sw=4)
    s.rect(8, h * 0.7, w - 16, 8, "#59564e", sw=0)
    s.rect(w - 12, 0, 12, h, P["locker_light"], stroke=INK, sw=3)


def tag_shape(s, w, h, margin, size):
    """The blue tag's look drawn to fill w x h (a pentagon, as the door's left hollow): painted wood, its
    grain showing, 「青」 on it."""
    m = margin
    s.poly([(m, m), (w - m, m), (w - m, h - m - h * 0.15), (w / 2, h - m), (m, h - m - h * 0.15)], P["blue"],
           stroke=INK, sw=max(3, w / 30))
    for k, gy in enumerate((0.2, 0.42, 0.68)):
        s.path("M%g %g q %g %g %g 0 t %g 0" % (m + w * 0.05, h * gy, w * 0.22, h * (-0.04 if k % 2 else 0.04),
                                              w * 0.44, w * 0.44), "none", stroke="#2f5e9780", sw=max(2, w / 50))
    s.rect(m + w * 0.06, m + h * 0.04, w - 2 * m - w * 0.12, h * 0.05, "#ffffff30", sw=0)
    s.circle(w / 2, m + h * 0.1, w * 0.07, P["cream"], stroke=INK, sw=max(2, w / 45))
    s.text(w / 2, h * 0.5, "青", size, "#fffaf0")


def tag_in_slot(s, w, h):
    """The wall's left hollow (w x h) with the blue tag set in it."""
    s.rect(0, 0, w, h, "#3b3f46", r=8, stroke=INK, sw=4)
    tag_shape(s, w, h, 8, h * 0.22)


def blue_glint(s, w, h):
    """The blue tag glinting deep in the gap under the wall's lockers."""
    s.ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6, P["blue"], sw=0, opacity="0.8")
    s.line(w / 2 - 12, h / 2 - 2, w / 2 + 4, h / 2 - 2, "#ffffff90", sw=3)


def pointer_in_slot(s, w, h):
    """The wall's right hollow with the pointer laid in it, corner to corner."""
    s.rect(0, 0, w, h, "#3b3f46", r=8, stroke=INK, sw=4)
    s.line(w * 0.18, h * 0.88, w * 0.82, h * 0.12, INK, sw=12)
    s.line(w * 0.18, h * 0.88, w * 0.82, h * 0.12, P["metal_light"], sw=6)
    s.circle(w * 0.82, h * 0.12, 6, P["red"], stroke=INK, sw=2)


def side_door_open_wall(s, w, h):
    """The wall's door to the next room slid open to the right, half into its pocket (the door lies at
    14, 14 in this picture, 400 x 820): the dark room beyond, the door's left half with the blue tag."""
    dx, dy, dw, dh = 14, 14, w - 28, h - 14
    s.rect(0, 0, w, h, P["wood_dark"], stroke=INK, sw=5)
    dark_room_beyond(s, dx, dy, dw / 2, dh)
    px = dx + dw / 2
    s.rect(px, dy, dw / 2, dh, P["wood_light"], stroke=INK, sw=5)
    s.rect(px, dy + dh * 0.55, dw / 2, dh * 0.38, "#00000012", sw=0)
    s.rect(px + dw * 0.14, dy + dh * 0.08, dw / 2 - dw * 0.14, dh * 0.32, "#cfe3ea", stroke=INK, sw=4)
    s.line(px + dw * 0.2, dy + dh * 0.12, px + dw * 0.35, dy + dh * 0.22, "#ffffffb0", sw=8)
    s.begin(transform="translate(%g %g)" % (px + dw * 0.18, dy + dh * 0.6))
    tag_in_slot(s, dw * 0.24, dh * 0.2)
    s.end()
    s.rect(px - 10, dy, 10, dh, "#00000030", sw=0)


def message_board_traced(s, w, h, text):
    """The wall's message board once traced over: its words in fresh chalk, small."""
    s.rect(0, 0, w, h, P["board"], sw=0)
    lines = text.split("　")
    size = min(58, w / (max(len(line) for line in lines) + 0.8))
    for k, line in enumerate(lines):
        s.text(w / 2, h * (k + 0.6) / len(lines), line, size, P["chalk"], weight="normal")


def n_LidNote(s, r, t, c):
    """The note under the bag's flap: a press on the middle block turns it and its four neighbours."""
    x, y, w, h = r
    s.begin(transform="rotate(-3 %g %g)" % (x + w / 2, y + h / 2))
    A.sheet(s, x, y, w, h, P["paper"], [], pin=P["blue"], scribble=False)
    cell = 34
    for g, gx in enumerate((x + 28, x + w - 28 - 3 * cell)):
        gy = y + 50
        for k in range(9):
            i, j = k % 3, k // 3
            turned = g == 1 and (i == 1 or j == 1) and not (i != 1 and j != 1)
            s.rect(gx + i * cell + 3, gy + j * cell + 3, cell - 6, cell - 6, "#3a1612" if turned else P["red"], r=5,
                   stroke=INK, sw=3)
    # the press: a finger on the middle block of the first grid, and an arrow to the second
    fx, fy = x + 28 + 1.5 * cell, y + 50 + 1.5 * cell
    s.circle(fx, fy, 9, P["yellow"], stroke=INK, sw=3)
    s.text(fx, y + 50 + 3 * cell + 28, "押す", 28, INK)
    ax0, ax1, ay = x + 28 + 3 * cell + 14, x + w - 28 - 3 * cell - 14, y + 50 + 1.5 * cell
    s.line(ax0, ay, ax1 - 6, ay, INK, sw=6)
    s.poly([(ax1, ay), (ax1 - 18, ay - 12), (ax1 - 18, ay + 12)], INK, sw=0)
    s.end()


NAMED["LidNote"] = n_LidNote


OVERLAYS = {
    "BoardArrows": lambda s, w, h, t: board_arrows(s, w, h),
    "CabinetLeftInside": lambda s, w, h, t: cabinet_left_inside(s, w, h),
    "CabinetRightInside": lambda s, w, h, t: cabinet_right_inside(s, w, h),
    "CabinetLockOpen": lambda s, w, h, t: cabinet_lock_open(s, w, h),
    "FrontCabinetOpen": lambda s, w, h, t: front_cabinet_open(s, w, h),
    "DeskInsideLit": lambda s, w, h, t: desk_inside_lit(s, w, h),
    "LockerOpen": lambda s, w, h, t: locker_open(s, w, h),
    "SideDoorOpen": lambda s, w, h, t: side_door_open(s, w, h),
    "NumberBoxOpen": lambda s, w, h, t: open_box(s, w, h),
    "PictureBoxOpen": lambda s, w, h, t: open_box(s, w, h, "#5d8fb8", "#79a7cc"),
    "LetterDrawerOpen": lambda s, w, h, t: drawer_open(s, w, h),
    "WeekdayDrawerOpen": lambda s, w, h, t: drawer_open(s, w, h),
    "CleaningLockerOpen": lambda s, w, h, t: A.cleaning_locker(s, 0, 0, w, h - 10, open_=True),
    # dark, so that the light 「閉める」 the game writes on it reads
    "CleaningLockerShut": lambda s, w, h, t: s.rect(4, 4, w - 8, h - 8, "#3d4852", r=12, stroke=INK, sw=4),
    "ExitDoorOpen": lambda s, w, h, t: exit_door_open(s, w, h),
    "TracedWriting": lambda s, w, h, t: traced_writing(s, w, h, quoted(t["note"])[0]),
    "BoardPattern": lambda s, w, h, t: board_pattern(s, w, h),
    "BlackboardWiped": lambda s, w, h, t: blackboard_wiped(s, w, h),
    "TeacherDeskOpen": lambda s, w, h, t: desk_drawer_open(s, w, h, lock=True),
    "TeacherDesk2Open": lambda s, w, h, t: desk_drawer_open(s, w, h, lock=False),
    "DeskInsideLitWall": lambda s, w, h, t: desk_inside_lit_small(s, w, h),
    "NumberBoxOpenWall": lambda s, w, h, t: wall_box_open(s, w, h, P["wood"], P["wood_light"]),
    "PictureBoxOpenWall": lambda s, w, h, t: wall_box_open(s, w, h, "#5d8fb8", "#79a7cc"),
    "LockerOpenWall": lambda s, w, h, t: locker_open_small(s, w, h),
    "SideSocket1Filled": lambda s, w, h, t: tag_in_slot(s, w, h),
    "SideSocket2Filled": lambda s, w, h, t: pointer_in_slot(s, w, h),
    "SideDoorOpenWall": lambda s, w, h, t: side_door_open_wall(s, w, h),
    "BookshelfArrowsSet": lambda s, w, h, t: bookshelf_arrows_set(s, t),
    "BallBasketSolved": lambda s, w, h, t: ball_basket_solved(s, t),
    "EnvelopeOnDesk": lambda s, w, h, t: envelope_on_desk(s, w, h),
    "UnderLockersGlint": lambda s, w, h, t: blue_glint(s, w, h),
    "MessageBoardTraced": lambda s, w, h, t: message_board_traced(s, w, h, quoted(t["note"])[0]),
    "UnderLockerEmpty": lambda s, w, h, t: s.rect(0, 0, w, h, "#1e1812", sw=0),
    "Socket1Filled": lambda s, w, h, t: tag_shape(s, w, h, 4, h * 0.36),
    "FanSpin": lambda s, w, h, t: fan_face(s, w, h),
    "TimetableLit": lambda s, w, h, t: A.timetable(s, 4, 4, w - 12, h - 12, plan.DAYS, plan.TIMETABLE),
}


def drawer_open(s, w, h):
    """The drawer pulled out towards the viewer, empty inside."""
    s.rect(0, 0, w, h, "#2a1d14", r=10, sw=0)
    s.poly([(0, 0), (w, 0), (w - 40, h * 0.55), (40, h * 0.55)], "#4e3524", stroke=INK, sw=5)
    s.rect(0, h * 0.55, w, h * 0.45, P["wood_light"], r=10, stroke=INK, sw=6)
    s.rect(w * 0.42, h * 0.72, w * 0.16, 26, P["metal_dark"], r=10, stroke=INK, sw=4)


def exit_door_open(s, w, h):
    """The corridor door slid open: the lit corridor and its far windows."""
    s.rect(0, 0, w, h, "#fbe9c2", sw=0)
    s.rect(0, h * 0.72, w, h * 0.28, "#d8c2a0", sw=0)
    s.poly([(0, h * 0.72), (w, h * 0.72), (w * 0.75, h * 0.55), (w * 0.25, h * 0.55)], "#e8d4b0", sw=0)
    s.rect(w * 0.25, h * 0.12, w * 0.5, h * 0.43, "#fff6dc", stroke=INK_SOFT, sw=3)
    s.rect(w * 0.3, h * 0.18, w * 0.4, h * 0.2, "#bfe0ea", stroke=INK_SOFT, sw=3)
    s.rect(0, 0, w, h, "none", stroke=INK, sw=6)
    s.rect(w - 40, 0, 40, h, P["wood_light"], stroke=INK, sw=5)


def fan_face(s, w, h):
    """The fan turning: its face with blades, even all round so that turning it looks right."""
    cx, cy, rr = w / 2, h / 2, min(w, h) / 2 - 6
    s.circle(cx, cy, rr, "#dfe6ea", stroke=INK, sw=6)
    for k in range(3):
        s.begin(transform="rotate(%d %g %g)" % (k * 120, cx, cy))
        s.path("M%g %g C %g %g, %g %g, %g %g C %g %g, %g %g, %g %g Z" % (
            cx, cy, cx + rr * 0.2, cy - rr * 0.3, cx + rr * 0.85, cy - rr * 0.35, cx + rr * 0.85, cy,
            cx + rr * 0.8, cy + rr * 0.2, cx + rr * 0.3, cy + rr * 0.15, cx, cy), "#f4f7f8cc", stroke=INK, sw=4)
        s.end()
    for k in range(1, 4):
        s.circle(cx, cy, rr * k / 4, "none", stroke="#7d898e80", sw=3)
    s.circle(cx, cy, rr * 0.14, P["metal"], stroke=INK, sw=4)
    s.circle(cx, cy, rr, "none", stroke=INK, sw=6)


def overlay_picture(view, t):
    def make():
        x, y, w, h = t["rect"]
        s = Svg(w, h)
        OVERLAYS[t["name"]](s, w, h, t)
        return s
    return make


# --- riddle parts the plan lists beyond draw_stage_pictures.py -------------------------

def part_switch(on):
    def make():
        s = Svg(110, 170)
        A.light_switch(s, 5, 5, 100, 160, on=on)
        return s
    return make


def part_picture(name):
    def make():
        s = Svg(256, 256)
        s.rect(6, 6, 244, 244, P["cream"], r=20, stroke=INK, sw=6)
        pictogram(s, name, 128, 128, 82)
        return s
    return make


def part_dial_face():
    s = Svg(256, 256)
    s.rect(10, 16, 236, 236, "#00000030", r=30, sw=0)
    s.rect(8, 8, 236, 236, "#ffffff", r=30, stroke=INK, sw=8)
    s.rect(24, 24, 204, 40, "#00000010", r=16, sw=0)
    s.poly([(126, 16), (140, 32), (112, 32)], "#00000040", sw=0)
    s.poly([(126, 236), (140, 220), (112, 220)], "#00000040", sw=0)
    return s


PARTS = {
    "Sprites/Stage/switch_off": part_switch(False),
    "Sprites/Stage/switch_on": part_switch(True),
    "Sprites/Stage/dial_face": part_dial_face,
}
for _name, _ in plan.PICTURE_DIAL:
    PARTS["Sprites/Stage/" + _name] = part_picture(_name)


def jobs():
    out = {}
    for view in plan.VIEWS:
        out[view["picture"][len("Sprites/"):] + ".png"] = view_picture(view)
        for t in view["things"]:
            sprite = t.get("sprite", "")
            if sprite.startswith("Sprites/%s/" % view["room"]):
                out[sprite[len("Sprites/"):] + ".png"] = overlay_picture(view, t)
    for name, make in PARTS.items():
        out[name[len("Sprites/"):] + ".png"] = make
    return out


if __name__ == "__main__":
    render_all(jobs(), sys.argv[1:])
