#!/usr/bin/env python3
"""Draws the pictures of the classroom riddles and stage items with the
shapes and painter of draw_item_pictures.py (8-bit RGBA PNGs on a
transparent ground), into assets/Sprites/Stage/ and assets/Sprites/Items/.
Pass names to draw only those. Run by hand after editing; the pictures are
committed.

Pictures that scene data tints (the colour balls, the pen's ink) are drawn
in white and light greys so that the tint shows as drawn.
"""
import os
import sys

from draw_item_pictures import (ICON_SIZE, ICON_ZOOM, PICTURE_SIZE, Box, Canvas, Circle, Ellipse, Paint, Polygon,
                                Ring, Segment, shadow)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
STAGE_SIZE = 256  # riddle parts, square


# --- riddle parts (Sprites/Stage) ------------------------------------------

def arrow_dial():
    """A bookshelf dial: a brass plate with an arrow pointing up (turned by the riddle)."""
    return [Paint(Circle(0.5, 0.5, 0.44), "#e9c46a", "#b5832a"),
            Paint(Ring(0.5, 0.5, 0.36, 0.02), "#8a5a1a", outline=None),
            Paint(Polygon([(0.5, 0.12), (0.66, 0.36), (0.56, 0.36), (0.56, 0.74), (0.44, 0.74), (0.44, 0.36),
                           (0.34, 0.36)], 0.01), "#5b2f12", "#3b1d0a"),
            Paint(Circle(0.5, 0.5, 0.05), "#fff2c0")]


def ball_soccer():
    patches = [Paint(Polygon([(0.5 + 0.11 * dx, 0.5 + 0.11 * dy) for dx, dy in
                              ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31))]), "#222222",
                     outline=None)]
    for cx, cy in ((0.5, 0.18), (0.8, 0.4), (0.69, 0.77), (0.31, 0.77), (0.2, 0.4)):
        patches.append(Paint(Circle(cx, cy, 0.07), "#222222", outline=None))
    return [Paint(Circle(0.5, 0.5, 0.42), "#ffffff", "#d6d6d6")] + patches + [
        Paint(Ring(0.5, 0.5, 0.42, 0.015), "#3b2a1e", outline=None)]


def curve(points, r, colour):
    """A bent stroke through `points`, as joined segments."""
    return [Paint(Segment(x1, y1, x2, y2, r), colour, outline=None)
            for (x1, y1), (x2, y2) in zip(points, points[1:])]


def ball_basket():
    seam = "#3b2a1e"
    left = [(0.27, 0.15), (0.34, 0.3), (0.36, 0.5), (0.34, 0.7), (0.27, 0.85)]
    right = [(1 - x, y) for x, y in left]
    return ([Paint(Circle(0.5, 0.5, 0.42), "#f08a2c", "#c0581a"),
             Paint(Segment(0.09, 0.5, 0.91, 0.5, 0.012), seam, outline=None),
             Paint(Segment(0.5, 0.09, 0.5, 0.91, 0.012), seam, outline=None)]
            + curve(left, 0.012, seam) + curve(right, 0.012, seam)
            + [Paint(Ring(0.5, 0.5, 0.42, 0.015), seam, outline=None)])


def ball_tennis():
    left = [(0.16, 0.28), (0.3, 0.38), (0.36, 0.5), (0.3, 0.62), (0.16, 0.72)]
    right = [(1 - x, y) for x, y in left]
    return ([Paint(Circle(0.5, 0.5, 0.42), "#d8ec4a", "#a9c020")]
            + curve(left, 0.022, "#ffffff") + curve(right, 0.022, "#ffffff")
            + [Paint(Ring(0.5, 0.5, 0.42, 0.015), "#3b2a1e", outline=None)])


def ball_plain():
    """A ball for the colour dials, white so that its tint shows."""
    return [Paint(Circle(0.5, 0.5, 0.42), "#ffffff", "#cfcfcf"),
            Paint(Ellipse(0.38, 0.34, 0.1, 0.06, angle=-30), "#ffffffd0", outline=None)]


def ransel_block():
    """One block of the school bag's lid."""
    return [Paint(Box(0.5, 0.5, 0.44, 0.44, 0.08), "#c93a3a", "#8f2222"),
            Paint(Box(0.5, 0.5, 0.3, 0.3, 0.06), "#e05a4e", "#b83a32", outline="#7a1c1c", width=0.01),
            Paint(Circle(0.5, 0.5, 0.06), "#f3c74a")]


def fan():
    """The blades of the ceiling fan of the second classroom (spun by RotateAnimation)."""
    blades = [Paint(Ellipse(0.5 + dx, 0.5 + dy, 0.2, 0.07, angle=a), "#e4e9ee", "#a9b3bd")
              for dx, dy, a in ((0.22, 0, 0), (-0.11, 0.19, 120), (-0.11, -0.19, 240))]
    return blades + [Paint(Circle(0.5, 0.5, 0.08), "#5c6168", "#34383d")]


# --- items (Sprites/Items: close-up picture and bar icon) ------------------

def silver_key():
    steel, dark = "#e3e8ee", "#8f9aa6"
    return [shadow(0.52, 0.66, 0.36),
            Paint(Ring(0.27, 0.5, 0.12, 0.075), steel, dark),
            Paint(Box(0.58, 0.5, 0.25, 0.045, 0.02), steel, dark),
            Paint(Box(0.74, 0.59, 0.035, 0.06, 0.01), steel, dark),
            Paint(Box(0.82, 0.61, 0.03, 0.08, 0.01), steel, dark),
            Paint(Circle(0.27, 0.5, 0.035), "#4a7fc1")]


def pointer():
    return [shadow(0.5, 0.78, 0.4),
            Paint(Segment(0.14, 0.72, 0.86, 0.3, 0.022), "#c9924f", "#8d5e2a"),
            Paint(Segment(0.78, 0.35, 0.87, 0.29, 0.03), "#d8423a", "#a12c26"),
            Paint(Segment(0.14, 0.72, 0.22, 0.67, 0.03), "#3b2a1e", outline=None)]


def box_front():
    return [shadow(0.5, 0.84, 0.34),
            Paint(Box(0.5, 0.55, 0.3, 0.26, 0.03), "#a8693a", "#7a4522"),
            Paint(Box(0.5, 0.31, 0.32, 0.05, 0.03), "#c0844e", "#8f5a30"),
            Paint(Box(0.5, 0.58, 0.06, 0.08, 0.02), "#e9c46a", "#b5832a"),
            Paint(Circle(0.5, 0.56, 0.02), "#3b2a1e", outline=None),
            Paint(Box(0.5, 0.61, 0.008, 0.025), "#3b2a1e", outline=None)]


def box_side():
    stripes = [Paint(Box(0.5, y, 0.2, 0.012), "#d9a46c", outline=None) for y in (0.45, 0.55, 0.65)]
    return [shadow(0.5, 0.84, 0.26),
            Paint(Box(0.5, 0.55, 0.22, 0.26, 0.03), "#9a5f33", "#6e3d1c"),
            Paint(Box(0.5, 0.31, 0.24, 0.05, 0.03), "#b57a46", "#87532b")] + stripes


def box_back():
    return [shadow(0.5, 0.84, 0.34),
            Paint(Box(0.5, 0.55, 0.3, 0.26, 0.03), "#a8693a", "#7a4522"),
            Paint(Box(0.5, 0.31, 0.32, 0.05, 0.03), "#c0844e", "#8f5a30"),
            Paint(Circle(0.38, 0.58, 0.05), "#d8423a", outline=None),
            Paint(Circle(0.5, 0.58, 0.05), "#3aa35c", outline=None),
            Paint(Circle(0.62, 0.58, 0.05), "#3d7cc9", outline=None)]


def box_open():
    return [shadow(0.5, 0.84, 0.34),
            Paint(Box(0.5, 0.24, 0.3, 0.12, 0.03, angle=-8), "#c0844e", "#8f5a30"),
            Paint(Box(0.5, 0.58, 0.3, 0.24, 0.03), "#a8693a", "#7a4522"),
            Paint(Box(0.5, 0.42, 0.26, 0.05, 0.02), "#3b2418", outline=None),
            Paint(Box(0.5, 0.4, 0.12, 0.025, 0.02, angle=-12), "#fbfbf6", "#cfcfc2")]


def pen_body():
    """The colour pen without its ink: the ink is drawn by pen_ink and tinted."""
    return [shadow(0.5, 0.8, 0.38),
            Paint(Box(0.46, 0.5, 0.3, 0.06, 0.05, angle=-20), "#f1f1f1", "#bdbdbd"),
            Paint(Box(0.3, 0.56, 0.08, 0.065, 0.03, angle=-20), "#5c6168", "#34383d")]


def pen_ink():
    return [Paint(Box(0.68, 0.42, 0.1, 0.066, 0.05, angle=-20), "#ffffff", "#dcdcdc"),
            Paint(Box(0.5, 0.48, 0.14, 0.02, 0.01, angle=-20), "#ffffff", "#e6e6e6", outline=None)]


def pen_icon():
    """Bar icon of the pen: body and a red ink, its first colour."""
    return pen_body() + [Paint(p.shape, "#d8423a", outline=p.outline and "#3b2a1e") for p in pen_ink()]


def blue_tag():
    return [shadow(0.5, 0.82, 0.3),
            Paint(Polygon([(0.22, 0.3), (0.7, 0.3), (0.82, 0.5), (0.7, 0.7), (0.22, 0.7)], 0.02), "#4a7fc1",
                  "#2b5c9a"),
            Paint(Circle(0.68, 0.5, 0.04), "#fffaf0"),
            Paint(Segment(0.3, 0.44, 0.56, 0.44, 0.012), "#dfe9f5", outline=None),
            Paint(Segment(0.3, 0.56, 0.5, 0.56, 0.012), "#dfe9f5", outline=None)]


STAGE = {
    "arrow_dial": arrow_dial,
    "ball_soccer": ball_soccer,
    "ball_basket": ball_basket,
    "ball_tennis": ball_tennis,
    "ball_plain": ball_plain,
    "ransel_block": ransel_block,
    "fan": fan,
}

# Item pictures: name → (drawing, whether a bar icon is drawn too).
ITEMS = {
    "i1011": (silver_key, True),
    "i1012": (pointer, True),
    "i1013": (box_front, True),
    "i1013_side": (box_side, False),
    "i1013_back": (box_back, False),
    "i1013_open": (box_open, False),
    "i1014": (pen_body, False),
    "i1014_ink": (pen_ink, False),
    "i1014_icon": (pen_icon, False),
    "i1015": (blue_tag, True),
}


def write(canvas, path):
    with open(path, "wb") as f:
        f.write(canvas.png())


def paint(drawing, size, zoom=1.0, icon=False):
    canvas = Canvas(size, zoom)
    for p in drawing():
        if icon and p.blur > 0:
            continue
        canvas.draw(p)
    return canvas


def main(names):
    stage = os.path.join(ASSETS, "Sprites", "Stage")
    items = os.path.join(ASSETS, "Sprites", "Items")
    os.makedirs(stage, exist_ok=True)
    for name, drawing in STAGE.items():
        if names and name not in names:
            continue
        write(paint(drawing, STAGE_SIZE), os.path.join(stage, name + ".png"))
        print(name)
    for name, (drawing, with_icon) in ITEMS.items():
        if names and name not in names:
            continue
        icon = name.endswith("_icon")
        size, zoom = (ICON_SIZE, ICON_ZOOM) if icon else (PICTURE_SIZE, 1.0)
        write(paint(drawing, size, zoom, icon), os.path.join(items, name + ".png"))
        if with_icon:
            write(paint(drawing, ICON_SIZE, ICON_ZOOM, True), os.path.join(items, name + "_icon.png"))
        print(name)


if __name__ == "__main__":
    main(sys.argv[1:])
