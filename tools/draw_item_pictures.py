#!/usr/bin/env python3
"""Draws the item pictures of the room: for each item of
make_item_templates.ITEMS a close-up picture (assets/Sprites/Items/<id>.png,
640 x 640) and a bar icon (assets/Sprites/Items/<id>_icon.png, 160 x 160),
both 8-bit RGBA PNGs on a transparent ground. Pass ids to draw only those.

Each item is a short list of flat shapes with dark outlines, described in
unit coordinates (0..1, y down) so that both sizes come from one drawing.
Shapes are rasterised from signed distances, which gives smooth edges
without any imaging library; that takes about four seconds a picture, so
the pictures are committed and this is run by hand after editing DRAWINGS.
"""
import math
import os
import struct
import sys
import zlib

from make_item_templates import ITEMS

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
PICTURE_SIZE = 640
ICON_SIZE = 160
ICON_ZOOM = 1.2  # icons leave out the margins and the shadow
OUTLINE = "#3b2a1e"


# --- colours -------------------------------------------------------------

def rgba(text):
    """'#rrggbb' or '#rrggbbaa' to floats 0..1."""
    text = text.lstrip("#")
    values = [int(text[i:i + 2], 16) / 255 for i in range(0, len(text), 2)]
    return values + [1.0] if len(values) == 3 else values


def mix(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(4)]


# --- shapes: signed distance in unit coordinates, negative inside ---------

class Shape:
    """A shape with its own frame: centre, rotation (degrees), half extents for gradients."""

    def __init__(self, cx, cy, angle=0.0, half=(0.5, 0.5)):
        self.cx, self.cy = cx, cy
        self.cos, self.sin = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        self.half = half

    def local(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return dx * self.cos + dy * self.sin, -dx * self.sin + dy * self.cos

    def distance(self, x, y):
        return self.sdf(*self.local(x, y))

    def reach(self):
        """Radius around the centre that holds the whole shape."""
        return math.hypot(*self.half)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        super().__init__(cx, cy, 0, (r, r))
        self.r = r

    def sdf(self, x, y):
        return math.hypot(x, y) - self.r


class Ring(Shape):
    def __init__(self, cx, cy, r, width):
        super().__init__(cx, cy, 0, (r + width, r + width))
        self.r, self.w = r, width / 2

    def sdf(self, x, y):
        return abs(math.hypot(x, y) - self.r) - self.w


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry, angle=0.0):
        super().__init__(cx, cy, angle, (rx, ry))
        self.rx, self.ry = rx, ry

    def sdf(self, x, y):
        k = math.hypot(x / self.rx, y / self.ry)
        return (k - 1) * min(self.rx, self.ry)


class Box(Shape):
    """A rectangle of half size (hw, hh) with corner radius r."""

    def __init__(self, cx, cy, hw, hh, r=0.0, angle=0.0):
        super().__init__(cx, cy, angle, (hw, hh))
        self.hw, self.hh, self.r = hw, hh, r

    def sdf(self, x, y):
        qx, qy = abs(x) - self.hw + self.r, abs(y) - self.hh + self.r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - self.r


class Polygon(Shape):
    """Points in unit coordinates, in order; r rounds the corners outward."""

    def __init__(self, points, r=0.0):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        super().__init__(cx, cy, 0, ((max(xs) - min(xs)) / 2 + r, (max(ys) - min(ys)) / 2 + r))
        self.points = [(x - cx, y - cy) for x, y in points]
        self.r = r

    def sdf(self, x, y):
        pts = self.points
        best = float("inf")
        inside = False
        j = len(pts) - 1
        for i in range(len(pts)):
            ax, ay = pts[j]
            bx, by = pts[i]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
            j = i
        return (-best if inside else best) - self.r


class Segment(Shape):
    """A stroke from (x1, y1) to (x2, y2) of half width r (round ends)."""

    def __init__(self, x1, y1, x2, y2, r):
        super().__init__((x1 + x2) / 2, (y1 + y2) / 2, 0, (abs(x2 - x1) / 2 + r, abs(y2 - y1) / 2 + r))
        self.ax, self.ay = x1 - self.cx, y1 - self.cy
        self.ex, self.ey = x2 - x1, y2 - y1
        self.r = r

    def sdf(self, x, y):
        wx, wy = x - self.ax, y - self.ay
        t = max(0.0, min(1.0, (wx * self.ex + wy * self.ey) / (self.ex ** 2 + self.ey ** 2)))
        return math.hypot(wx - self.ex * t, wy - self.ey * t) - self.r


# --- painting ------------------------------------------------------------

class Paint:
    """How a shape is drawn: a fill (a colour, or a top-to-bottom gradient in
    the shape's own frame), an outline outside it, or a soft shadow."""

    def __init__(self, shape, fill, bottom=None, outline=OUTLINE, width=0.012, blur=0.0):
        self.shape = shape
        self.top = rgba(fill)
        self.bottom = rgba(bottom) if bottom else None
        self.outline = rgba(outline) if outline else None
        self.width = width if outline else 0.0
        self.blur = blur


class Canvas:
    """`zoom` enlarges the drawing about the centre (icons leave out the margins)."""

    def __init__(self, size, zoom=1.0):
        self.size = size
        self.zoom = zoom
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def blend(self, index, color, coverage):
        a = color[3] * coverage
        if a <= 0:
            return
        px = self.pixels[index]
        out_a = a + px[3] * (1 - a)
        for c in range(3):
            px[c] = (color[c] * a + px[c] * px[3] * (1 - a)) / out_a
        px[3] = out_a

    def draw(self, paint):
        s = self.size * self.zoom  # pixels per unit

        def to_pixel(unit):
            return (unit - 0.5) * s + self.size / 2

        def to_unit(pixel):
            return (pixel + 0.5 - self.size / 2) / s + 0.5

        shape = paint.shape
        reach = shape.reach() + paint.width + paint.blur + 2.0 / s
        x0, x1 = max(0, int(to_pixel(shape.cx - reach))), min(self.size, int(to_pixel(shape.cx + reach)) + 1)
        y0, y1 = max(0, int(to_pixel(shape.cy - reach))), min(self.size, int(to_pixel(shape.cy + reach)) + 1)
        outline_px = paint.width * s
        blur_px = paint.blur * s
        hh = shape.half[1]
        for py in range(y0, y1):
            v = to_unit(py)
            for px in range(x0, x1):
                u = to_unit(px)
                d = shape.distance(u, v) * s
                if d > outline_px + blur_px + 1:
                    continue
                index = py * self.size + px
                if blur_px > 0:
                    self.blend(index, paint.top, max(0.0, min(1.0, 0.5 - d / blur_px)))
                    continue
                if paint.outline:
                    self.blend(index, paint.outline, max(0.0, min(1.0, 0.5 - (d - outline_px))))
                fill = max(0.0, min(1.0, 0.5 - d))
                if fill <= 0:
                    continue
                color = paint.top
                if paint.bottom:
                    _, ly = shape.local(u, v)
                    color = mix(paint.top, paint.bottom, max(0.0, min(1.0, (ly + hh) / (2 * hh))))
                self.blend(index, color, fill)

    def png(self):
        rows = bytearray()
        for y in range(self.size):
            rows.append(0)
            for x in range(self.size):
                r, g, b, a = self.pixels[y * self.size + x]
                rows += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def shadow(cx=0.5, cy=0.86, rx=0.3, ry=0.03):
    """The soft shadow every item stands on (close-up pictures only)."""
    return Paint(Box(cx, cy, rx * 0.85, ry, ry), "#00000030", outline=None, blur=0.06)


# --- the items -----------------------------------------------------------

def key():
    gold, dark = "#f3c74a", "#c98e1c"
    return [shadow(0.52, 0.66, 0.36),
            Paint(Ring(0.27, 0.5, 0.12, 0.075), gold, dark),
            Paint(Box(0.58, 0.5, 0.25, 0.045, 0.02), gold, dark),
            Paint(Box(0.72, 0.6, 0.035, 0.075, 0.01), gold, dark),
            Paint(Box(0.81, 0.58, 0.03, 0.055, 0.01), gold, dark),
            Paint(Segment(0.2, 0.41, 0.25, 0.39, 0.012), "#fff6c8", outline=None)]


def memo():
    lines = [Paint(Segment(0.3, y, 0.7, y - 0.03, 0.006), "#9db8d8", outline=None) for y in (0.42, 0.52, 0.62, 0.72)]
    return ([shadow(0.5, 0.87, 0.3),
             Paint(Box(0.5, 0.52, 0.26, 0.32, 0.015, angle=-5), "#fffdf4", "#efe6cc"),
             Paint(Polygon([(0.66, 0.2), (0.74, 0.2), (0.74, 0.28)]), "#d9cfae")]
            + lines
            + [Paint(Segment(0.36, 0.3, 0.46, 0.28, 0.02), "#d0453a", outline=None),
               Paint(Segment(0.46, 0.28, 0.4, 0.38, 0.02), "#d0453a", outline=None)])


def chalk():
    return [shadow(0.5, 0.8, 0.34),
            Paint(Box(0.46, 0.5, 0.3, 0.055, 0.05, angle=-18), "#fbfbf6", "#dcdcd0"),
            Paint(Box(0.5, 0.49, 0.11, 0.06, 0.01, angle=-18), "#3d7cc9", "#2b5c9a"),
            Paint(Box(0.52, 0.68, 0.22, 0.05, 0.045, angle=8), "#f6b9c9", "#e08aa2")]


def eraser():
    stripes = [Paint(Box(x, 0.6, 0.012, 0.08), "#e8d9b0", outline=None) for x in (0.34, 0.44, 0.54, 0.64)]
    return ([shadow(0.5, 0.8, 0.36),
             Paint(Box(0.5, 0.6, 0.3, 0.12, 0.03), "#3566a8", "#24497c"),
             Paint(Box(0.5, 0.43, 0.31, 0.06, 0.03), "#5a5048", "#3a332d")]
            + stripes
            + [Paint(Segment(0.24, 0.41, 0.5, 0.41, 0.008), "#ffffff50", outline=None)])


def battery():
    return [shadow(0.5, 0.86, 0.24),
            Paint(Box(0.5, 0.55, 0.16, 0.28, 0.04), "#3aa35c", "#1f6e3a"),
            Paint(Box(0.5, 0.29, 0.16, 0.04, 0.02), "#d8dde2", "#9aa3ab"),
            Paint(Box(0.5, 0.22, 0.05, 0.03, 0.01), "#d8dde2", "#9aa3ab"),
            Paint(Box(0.5, 0.79, 0.16, 0.04, 0.02), "#4a4f55", "#2c3034"),
            Paint(Box(0.5, 0.5, 0.05, 0.012), "#ffffff", outline=None),
            Paint(Box(0.5, 0.5, 0.012, 0.05), "#ffffff", outline=None),
            Paint(Box(0.4, 0.56, 0.018, 0.18, 0.018), "#ffffff40", outline=None)]


def flashlight():
    return [shadow(0.5, 0.8, 0.38),
            Paint(Box(0.42, 0.55, 0.24, 0.08, 0.03, angle=-10), "#d84b3c", "#9c2f24"),
            Paint(Polygon([(0.62, 0.47), (0.8, 0.38), (0.84, 0.58), (0.66, 0.6)], 0.01), "#5c6168", "#34383d"),
            Paint(Ellipse(0.82, 0.48, 0.035, 0.1, angle=-10), "#fff3b0", "#f0d26a"),
            Paint(Box(0.38, 0.48, 0.05, 0.025, 0.02, angle=-10), "#f1f1f1", "#bdbdbd"),
            Paint(Segment(0.22, 0.53, 0.56, 0.47, 0.012), "#ffffff40", outline=None)]


def scissors():
    steel, dark = "#e7ebef", "#9ea8b2"
    return [shadow(0.5, 0.87, 0.3),
            Paint(Polygon([(0.47, 0.54), (0.54, 0.5), (0.8, 0.18), (0.77, 0.16)], 0.01), steel, dark),
            Paint(Polygon([(0.53, 0.54), (0.46, 0.5), (0.2, 0.18), (0.23, 0.16)], 0.01), steel, dark),
            Paint(Segment(0.47, 0.56, 0.36, 0.68, 0.03), "#d8423a", "#a12c26"),
            Paint(Segment(0.53, 0.56, 0.64, 0.68, 0.03), "#d8423a", "#a12c26"),
            Paint(Ring(0.33, 0.74, 0.08, 0.05), "#d8423a", "#a12c26"),
            Paint(Ring(0.67, 0.74, 0.08, 0.05), "#d8423a", "#a12c26"),
            Paint(Circle(0.5, 0.53, 0.022), "#8d969f")]


def envelope():
    return [shadow(0.5, 0.82, 0.36),
            Paint(Box(0.5, 0.53, 0.34, 0.22, 0.02), "#f4e3c1", "#e2c997"),
            Paint(Polygon([(0.17, 0.32), (0.5, 0.56), (0.83, 0.32)], 0.005), "#ead3a6", "#d9bb82"),
            Paint(Segment(0.17, 0.75, 0.42, 0.56, 0.006), "#c9a86c", outline=None),
            Paint(Segment(0.83, 0.75, 0.58, 0.56, 0.006), "#c9a86c", outline=None),
            Paint(Circle(0.5, 0.56, 0.055), "#c8332c", "#8e1f1a"),
            Paint(Circle(0.5, 0.56, 0.028), "#e0594f", outline=None)]


# Item id → drawing.
DRAWINGS = {
    "i1001": key,
    "i1002": memo,
    "i1003": chalk,
    "i1004": eraser,
    "i1005": battery,
    "i1006": flashlight,
    "i1007": scissors,
    "i1008": envelope,
}


def main(ids):
    sprites = os.path.join(ASSETS, "Sprites", "Items")
    os.makedirs(sprites, exist_ok=True)
    for item_id in ids or ITEMS:
        drawing = DRAWINGS[item_id]
        for size, zoom, suffix in ((PICTURE_SIZE, 1.0, ""), (ICON_SIZE, ICON_ZOOM, "_icon")):
            canvas = Canvas(size, zoom)
            for paint in drawing():
                if suffix and paint.blur > 0:
                    continue
                canvas.draw(paint)
            with open(os.path.join(sprites, item_id + suffix + ".png"), "wb") as f:
                f.write(canvas.png())
        print(item_id, ITEMS[item_id])


if __name__ == "__main__":
    main(sys.argv[1:])
