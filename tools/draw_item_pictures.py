#!/usr/bin/env python3
"""Draws every item's close-up picture (assets/Sprites/Items/<id>.png,
512 x 512) and bar icon (<id>_icon.png, 160 x 160), 8-bit RGBA PNGs on a
transparent ground, plus the extra looks of the box (i1013_side, _back,
_open) and the pen's ink layer (i1014_ink, drawn white: the game tints it).

    tools/draw_item_pictures.py [NAME...]    # no NAME: all of them

Each item is one function drawing in a 640 x 640 frame (svgart's style);
the icon is the same drawing zoomed on its middle, without the shadow.
Needs rsvg-convert (librsvg2-bin); takes a second or two; run by hand after
editing, and commit the pictures with this file.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgart import INK, LIGHT, P, SHADE, Svg, render_all  # noqa: E402

SIZE = 640                     # the frame items are drawn in
PICTURE = 512                  # close-up pictures, pixels (the close-up shows them at most about this big)
ICON = 160
ICON_BOX = (44, 44, 552, 552)  # the part of the 640 frame an icon shows
SW = 12                        # outline width of items, in the 640 frame


def shadow(s, cx=320, cy=540, rx=200, ry=26):
    s.ellipse(cx, cy, rx, ry, "#4a342826", sw=0)


# --- the items ------------------------------------------------------------------

def key_shape(s, metal, dark, gem=None, y=300, scale=1.0):
    """A key lying left to right: bow ring at the left, shaft, two teeth."""
    s.begin(transform="translate(320 %g) scale(%g) translate(-320 -%g)" % (y, scale, y))
    s.rect(250, y - 26, 310, 52, metal, r=20, sw=SW)
    s.rect(470, y + 14, 38, 74, metal, r=8, sw=SW)
    s.rect(528, y + 14, 32, 54, metal, r=8, sw=SW)
    s.rect(250, y - 26, 310, 52, metal, r=20, sw=SW)
    s.circle(190, y, 100, metal, sw=SW)
    s.circle(190, y, 44, "none" if gem is None else gem, sw=SW)
    s.path("M120 %g A 76 76 0 0 1 200 %g" % (y - 20, y - 78), "none", stroke="#ffffffb0", sw=14)
    s.line(290, y - 8, 520, y - 8, "#ffffff90", sw=10)
    s.line(270, y + 30, 540, y + 30, dark, sw=0.1)
    s.end()


def small_key(s, icon):
    shadow(s, 340, 440, 230)
    s.begin(transform="rotate(-12 320 320)")
    key_shape(s, P["gold"], P["gold_dark"], y=320)
    s.end()


def silver_key(s, icon):
    shadow(s, 340, 440, 230)
    s.begin(transform="rotate(-12 320 320)")
    key_shape(s, P["silver"], P["silver_dark"], gem=P["blue"], y=320)
    s.end()


def exit_key(s, icon):
    """The classroom's key: a brass key on a ring with the room's wooden tag 「１年２組」."""
    shadow(s, 330, 520, 240)
    s.circle(200, 220, 70, "none", stroke=INK, sw=SW + 12)
    s.circle(200, 220, 70, "none", stroke=P["metal_light"], sw=SW)
    s.begin(transform="rotate(-20 330 360)")
    s.rect(250, 250, 160, 230, P["wood_pale"], r=22, sw=SW)
    s.circle(330, 286, 16, P["cream"], sw=8)
    s.text(330, 350, "１年", 62, INK)
    s.text(330, 425, "２組", 62, INK)
    s.end()
    s.begin(transform="rotate(28 320 320)")
    key_shape(s, P["gold"], P["gold_dark"], y=250, scale=0.8)
    s.end()


def memo(s, icon):
    """The memo from the envelope: 「ねこ」 above three empty letter boxes."""
    shadow(s, 330, 560, 220)
    s.begin(transform="rotate(-4 320 320)")
    s.rect(130, 90, 380, 440, P["paper"], r=10, sw=SW)
    for y in (190, 270, 350, 430):
        s.line(165, y, 475, y, "#b9cde3", sw=4)
    s.poly([(430, 90), (510, 90), (510, 170)], P["paper_shade"], sw=SW)
    s.text(265, 215, "ねこ", 110, "#3b2a1e")
    cat_face(s, 415, 225, 30)
    for k in range(3):
        s.rect(172 + k * 104, 340, 88, 96, "none", r=6, stroke="#d8574a", sw=9)
    s.end()


def cat_face(s, cx, cy, r):
    """A small pencil cat: a round face, two ears, eyes and whiskers."""
    s.circle(cx, cy, r, "none", stroke=INK, sw=6)
    for side in (-1, 1):
        s.polyline([(cx + side * r * 0.85, cy - r * 0.45), (cx + side * r * 0.7, cy - r * 1.25),
                    (cx + side * r * 0.25, cy - r * 0.92)], INK, sw=6)
        s.circle(cx + side * r * 0.35, cy - r * 0.1, 4, INK, sw=0)
        s.line(cx + side * r * 0.35, cy + r * 0.3, cx + side * r * 1.3, cy + r * 0.2, INK, sw=3)


def chalk(s, icon):
    """One long stick of white chalk with its paper band."""
    shadow(s, 320, 480, 230)
    s.begin(transform="rotate(-14 320 320)")
    s.rect(110, 290, 420, 70, P["chalk"], r=32, sw=SW)
    s.rect(260, 286, 120, 78, P["blue"], r=6, sw=SW)
    s.line(140, 312, 230, 312, "#ffffff", sw=10)
    s.end()


def eraser(s, icon):
    """The blackboard eraser: felt underside, striped top, chalk dust."""
    shadow(s, 320, 500, 240)
    s.rect(110, 300, 420, 140, P["blue"], r=20, sw=SW)
    s.rect(110, 300, 420, 60, P["blue_dark"], r=20, sw=0)
    for x in range(150, 510, 50):
        s.rect(x, 390, 22, 42, "#e8dcbc", r=4, sw=0)
    s.rect(100, 190, 440, 120, P["brown"], r=26, sw=SW)
    s.rect(130, 210, 380, 30, "#ffffff30", r=15, sw=0)
    s.circle(180, 470, 14, "#ffffffcc", sw=0)
    s.circle(460, 465, 10, "#ffffffcc", sw=0)


def battery(s, icon):
    shadow(s, 320, 560, 170)
    s.rect(230, 120, 180, 400, P["green"], r=30, sw=SW)
    s.rect(230, 420, 180, 100, "#3e4850", r=30, sw=SW)
    s.rect(230, 400, 180, 40, "#3e4850", sw=0)
    s.line(230, 420, 410, 420, INK, sw=SW)
    s.rect(280, 80, 80, 44, P["metal_light"], r=10, sw=SW)
    s.rect(300, 220, 40, 120, "#ffffff", r=6, sw=0)
    s.rect(260, 260, 120, 40, "#ffffff", r=6, sw=0)
    s.rect(252, 150, 26, 240, "#ffffff50", r=13, sw=0)


def flashlight(s, icon):
    shadow(s, 330, 480, 250)
    s.begin(transform="rotate(-14 320 320)")
    s.rect(90, 270, 300, 110, P["red"], r=30, sw=SW)
    s.rect(90, 340, 300, 40, P["red_dark"], r=20, sw=0)
    s.rect(90, 270, 300, 110, "none", r=30, sw=SW)
    s.poly([(380, 262), (500, 212), (500, 438), (380, 388)], "#5b6670", sw=SW)
    s.ellipse(500, 325, 34, 114, "#c9d3da", sw=SW)  # grey glass: switched off (lit only where it is used)
    s.ellipse(492, 290, 10, 34, "#ffffff90", sw=0)
    s.rect(190, 240, 70, 40, P["metal_light"], r=12, sw=SW)
    s.line(120, 295, 360, 295, "#ffffff60", sw=12)
    s.end()


def scissors(s, icon):
    shadow(s, 320, 560, 200)
    s.begin(transform="translate(320 350) scale(0.85) translate(-320 -300)")
    s.poly([(300, 330), (340, 330), (500, 70), (470, 60)], P["silver"], sw=SW)
    s.poly([(340, 330), (300, 330), (140, 70), (170, 60)], P["silver"], sw=SW)
    s.begin(fill="none")
    s.circle(230, 440, 80, "none", stroke=INK, sw=SW + 44)
    s.circle(410, 440, 80, "none", stroke=INK, sw=SW + 44)
    s.circle(230, 440, 80, "none", stroke=P["red"], sw=44)
    s.circle(410, 440, 80, "none", stroke=P["red"], sw=44)
    s.end()
    s.line(292, 378, 316, 340, INK, sw=SW + 34)
    s.line(348, 378, 324, 340, INK, sw=SW + 34)
    s.line(292, 378, 316, 340, P["red"], sw=34)
    s.line(348, 378, 324, 340, P["red"], sw=34)
    s.circle(320, 322, 18, P["metal_dark"], sw=8)
    s.end()


def envelope(s, icon):
    shadow(s, 320, 530, 240)
    s.rect(100, 170, 440, 300, "#fbf8f0", r=12, sw=SW)
    s.poly([(100, 470), (320, 310), (540, 470)], "#f1ece0", sw=SW)
    s.poly([(100, 172), (320, 340), (540, 172)], "#e7e0d0", sw=SW)
    s.circle(320, 330, 38, P["red"], sw=SW)
    s.path("M305 330 l10 10 l18 -22", "none", stroke="#ffe6d0", sw=8)


def pointer(s, icon):
    """The teacher's pointer: a long telescopic rod with a red tip and a wooden grip."""
    shadow(s, 320, 500, 250)
    s.begin(transform="rotate(-30 320 320)")
    s.rect(40, 300, 190, 40, P["wood"], r=18, sw=SW)
    s.rect(222, 306, 200, 28, P["metal_light"], r=10, sw=SW)
    s.rect(414, 311, 160, 18, P["metal"], r=8, sw=SW)
    s.circle(586, 320, 22, P["red"], sw=SW)
    s.line(60, 312, 200, 312, "#ffffff50", sw=8)
    s.end()


def box_base(s, body, lid):
    shadow(s, 320, 540, 230)
    s.rect(130, 220, 380, 300, body, r=16, sw=SW)
    s.rect(112, 170, 416, 80, lid, r=16, sw=SW)
    s.rect(130, 250, 380, 18, "#4a342840", sw=0)


def box_front(s, icon):
    """The puzzle box from the front: inlaid wood pattern, no keyhole in sight."""
    box_base(s, P["wood"], P["wood_light"])
    for k in range(4):
        x = 170 + k * 80
        s.rect(x, 300, 60, 60, P["wood_pale"] if k % 2 == 0 else P["wood_dark"], r=6, sw=6)
        s.rect(x, 400, 60, 60, P["wood_dark"] if k % 2 == 0 else P["wood_pale"], r=6, sw=6)


def box_side(s, icon):
    """The side: a narrower face with stripes."""
    shadow(s, 320, 540, 170)
    s.rect(200, 220, 240, 300, P["wood_dark"], r=16, sw=SW)
    s.rect(186, 170, 268, 80, P["wood"], r=16, sw=SW)
    for y in (300, 360, 420):
        s.rect(230, y, 180, 22, P["wood_pale"], r=8, sw=0)


def box_back(s, icon):
    """The back: three coloured dots, red, green and blue, in the order of the pen's inks."""
    box_base(s, P["wood"], P["wood_light"])
    for k, colour in enumerate((P["red"], P["green"], P["blue"])):
        s.circle(220 + k * 100, 390, 34, colour, sw=SW)


def box_open(s, icon):
    """The fourth look: the front panel slid aside shows a keyhole."""
    box_base(s, P["wood"], P["wood_light"])
    s.rect(160, 290, 150, 180, P["wood_dark"], r=10, sw=8)
    s.rect(330, 290, 150, 180, P["wood_pale"], r=10, sw=SW)
    s.rect(360, 300, 90, 160, "#00000000", r=8, sw=0)
    s.rect(200, 320, 80, 120, P["silver"], r=12, sw=8)
    s.circle(240, 360, 16, "#2a1d14", sw=0)
    s.poly([(232, 366), (248, 366), (254, 410), (226, 410)], "#2a1d14", sw=0)
    s.line(400, 340, 400, 420, INK_SOFT, sw=6)


INK_SOFT = "#7a5a44"


PEN_ANGLE = "rotate(-28 320 320)"


def pen_body(s, icon):
    """The pen without its ink parts (cap and clip band): the ink layer is tinted by the game."""
    shadow(s, 320, 500, 240)
    s.begin(transform=PEN_ANGLE)
    s.rect(150, 280, 300, 80, "#f4f1ea", r=30, sw=SW)
    s.rect(120, 292, 60, 56, "#5b6670", r=20, sw=SW)
    s.line(190, 300, 420, 300, "#ffffff", sw=10)
    s.end()
    if icon:
        return
    # the label the maker stuck on it: the order its ink's colours come in
    s.rect(40, 56, 420, 124, "#fffaf0", r=16, sw=SW * 0.6)
    for k, (word, colour) in enumerate((("赤", P["red"]), ("緑", P["green"]), ("青", P["blue"]))):
        s.text(100 + k * 150, 120, word, 78, colour)
        if k < 2:
            s.text(175 + k * 150, 120, "→", 48, INK)


def pen_ink(s, icon):
    s.begin(transform=PEN_ANGLE)
    s.poly([(450, 282), (560, 300), (560, 340), (450, 358)], "#ffffff", sw=SW)
    s.rect(300, 280, 40, 80, "#ffffff", sw=SW)
    s.end()


def pen_icon(s, icon):
    pen_body(s, icon)
    s.begin(transform=PEN_ANGLE)
    s.poly([(450, 282), (560, 300), (560, 340), (450, 358)], P["red"], sw=SW)
    s.rect(300, 280, 40, 80, P["red"], sw=SW)
    s.end()


def blue_tag(s, icon):
    """The blue tag: a wooden plate painted blue, its grain showing through the paint, a nail hole near
    its top, 「青」 on it; the plate has the proportions of the connecting door's left hollow (180 x 260,
    its point 40 deep), which it fills."""
    shadow(s, 320, 540, 180)
    s.poly([(210, 180), (430, 180), (430, 449), (320, 498), (210, 449)], P["blue"], sw=SW)
    for k, y in enumerate((232, 300, 396, 446)):
        s.path("M%g %g q 50 %g 100 0 t 100 0" % (222, y, -14 if k % 2 else 14), "none", stroke="#2f5e9780", sw=5)
    s.poly([(216, 186), (424, 186), (424, 204), (216, 204)], "#ffffff30", sw=0)
    s.line(216, 186, 216, 446, P["wood_light"], sw=8)
    s.line(424, 186, 424, 446, P["wood"], sw=8)
    s.poly([(210, 180), (430, 180), (430, 449), (320, 498), (210, 449)], "none", sw=SW)
    s.circle(320, 214, 12, P["wood_dark"], sw=SW * 0.6)
    s.text(320, 360, "青", 140, "#fffaf0")


def box_icon(s, icon):
    box_front(s, icon)


# name → (drawing, whether an icon of it is drawn too)
DRAWINGS = {
    "i1001": (small_key, True),
    "i1002": (memo, True),
    "i1003": (chalk, True),
    "i1004": (eraser, True),
    "i1005": (battery, True),
    "i1006": (flashlight, True),
    "i1007": (scissors, True),
    "i1008": (envelope, True),
    "i1011": (silver_key, True),
    "i1012": (pointer, True),
    "i1013": (box_front, True),
    "i1013_side": (box_side, False),
    "i1013_back": (box_back, False),
    "i1013_open": (box_open, False),
    "i1014": (pen_body, False),
    "i1014_ink": (pen_ink, False),
    "i1014_icon": (pen_icon, "only"),
    "i1015": (blue_tag, True),
    "i1016": (exit_key, True),
}


class NoShadow(Svg):
    """Icons leave the soft shadow out (it would only blur at that size)."""

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=5, **more):
        if fill == "#4a342826":
            return
        super().ellipse(cx, cy, rx, ry, fill, stroke, sw, **more)


def picture(drawing, icon):
    def make():
        s = NoShadow(ICON, ICON, ICON_BOX) if icon else Svg(PICTURE, PICTURE, (0, 0, SIZE, SIZE))
        drawing(s, icon)
        return s
    return make


def jobs():
    out = {}
    for name, (drawing, icon) in DRAWINGS.items():
        if icon == "only":
            out["Items/%s.png" % name] = picture(drawing, True)
            continue
        out["Items/%s.png" % name] = picture(drawing, False)
        if icon:
            out["Items/%s_icon.png" % name] = picture(drawing, True)
    return out


if __name__ == "__main__":
    render_all(jobs(), sys.argv[1:])
