"""The house style of the game's pictures and the means to draw them.

Every picture is written as SVG by Python (the drawing tools draw_*.py
build it from the functions here) and rendered to an 8-bit RGBA PNG by
`rsvg-convert` (Debian package librsvg2-bin); text in a picture goes through
fontconfig to the CJK font the game itself uses. One palette and one
outline for everything keeps the look coherent: warm flat colours of an
afternoon classroom, dark brown outlines, flat shade shapes instead of
gradients (a few soft gradients for sky and light only).

Index: palette · Svg (elements, text, groups) · render (one or many files).
"""
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
SPRITES = os.path.join(ASSETS, "Sprites")

# --- palette ---------------------------------------------------------------

INK = "#4a3428"          # every outline
INK_SOFT = "#7a5a44"     # thin inner lines
SHADE = "#4a342833"      # flat shade laid over a colour
LIGHT = "#ffffff40"      # flat highlight laid over a colour
P = {
    "wall": "#f3e4c8", "wall_shade": "#e7d2b0", "wall_light": "#f8eedb",
    "ceiling": "#efe0c4", "ceiling_line": "#dcc7a3",
    "wainscot": "#c99a6a", "wainscot_dark": "#ad7f52",
    "floor": "#c78f5c", "floor_dark": "#b47c4b", "floor_light": "#d6a070",
    "wood": "#b97b48", "wood_dark": "#8e5a33", "wood_light": "#d59c64", "wood_pale": "#e6bf8c",
    "board": "#2f5e4c", "board_dark": "#244a3c", "board_light": "#3c705c", "chalk": "#f6f3e8",
    "metal": "#a9b4b8", "metal_dark": "#7d898e", "metal_light": "#cfd7da",
    "locker": "#b7c4b4", "locker_dark": "#93a391", "locker_light": "#d3ddd0",
    "cream": "#fffaf0", "paper": "#fffdf4", "paper_shade": "#efe6cc", "cork": "#c9955f",
    "red": "#d8574a", "red_dark": "#a83a31", "blue": "#4a7fc1", "blue_dark": "#2f5e97",
    "green": "#4f9a5e", "green_dark": "#357042", "yellow": "#f2c14e", "yellow_dark": "#c98e1c",
    "orange": "#ee9a4d", "pink": "#f0a6a0", "brown": "#6e4526", "night": "#1f2a33",
    "sky_top": "#f6b77c", "sky_bottom": "#fbe1a6", "sun": "#fff3c4",
    "curtain": "#f0d58e", "curtain_dark": "#d9b86c",
    "gold": "#f3c74a", "gold_dark": "#c98e1c", "silver": "#e3e8ee", "silver_dark": "#8f9aa6",
}
FONT = "Noto Sans CJK JP"
SERIF = "Noto Serif CJK JP"


# --- SVG building -------------------------------------------------------------

def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = ("%.2f" % value).rstrip("0").rstrip(".")
        out.append('%s="%s"' % (key, escape(str(value), {'"': "&quot;"})))
    return " ".join(out)


def _stop(offset, colour):
    """A gradient stop; '#rrggbbaa' gives the stop an opacity."""
    if len(colour) == 9:
        return '<stop offset="%g" stop-color="%s" stop-opacity="%.3f"/>' % (offset, colour[:7],
                                                                            int(colour[7:], 16) / 255)
    return '<stop offset="%g" stop-color="%s"/>' % (offset, colour)


def pts(points):
    return " ".join("%.1f,%.1f" % p for p in points)


class Svg:
    """An SVG picture of w x h pixels (the viewBox may zoom); elements are appended in drawing order."""

    def __init__(self, w, h, view_box=None):
        self.w, self.h = w, h
        self.view_box = view_box or (0, 0, w, h)
        self.parts = []
        self.defs = []
        self._ids = 0

    # elements
    def el(self, tag, body=None, **attrs):
        if body is None:
            self.parts.append("<%s %s/>" % (tag, _attrs(attrs)))
        else:
            self.parts.append("<%s %s>%s</%s>" % (tag, _attrs(attrs), body, tag))

    def rect(self, x, y, w, h, fill, r=0, stroke=INK, sw=5, **more):
        self.el("rect", x=x, y=y, width=w, height=h, rx=r or None, fill=fill,
                stroke=stroke if sw else None, stroke_width=sw or None, stroke_linejoin="round", **more)

    def circle(self, cx, cy, r, fill, stroke=INK, sw=5, **more):
        self.el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None,
                **more)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=5, **more):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke if sw else None,
                stroke_width=sw or None, **more)

    def poly(self, points, fill, stroke=INK, sw=5, **more):
        self.el("polygon", points=pts(points), fill=fill, stroke=stroke if sw else None, stroke_width=sw or None,
                stroke_linejoin="round", **more)

    def line(self, x1, y1, x2, y2, stroke=INK, sw=5, cap="round", **more):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap=cap, **more)

    def polyline(self, points, stroke=INK, sw=5, fill="none", **more):
        self.el("polyline", points=pts(points), stroke=stroke, stroke_width=sw, fill=fill, stroke_linecap="round",
                stroke_linejoin="round", **more)

    def path(self, d, fill, stroke=INK, sw=5, **more):
        self.el("path", d=d, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None,
                stroke_linejoin="round", stroke_linecap="round", **more)

    def text(self, x, y, t, size, fill=INK, weight="bold", anchor="middle", family=FONT, **more):
        """Text whose line is vertically centred on y (CJK glyphs sit a third of the size below the middle)."""
        self.el("text", escape(t), x=x, y=y + size * 0.36, font_family=family, font_size=size, font_weight=weight,
                fill=fill, text_anchor=anchor, **more)

    def raw(self, markup):
        self.parts.append(markup)

    # groups and definitions
    def begin(self, **attrs):
        self.parts.append("<g %s>" % _attrs(attrs))

    def end(self):
        self.parts.append("</g>")

    def new_id(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def gradient(self, stops, x2=0, y2=1, radial=False):
        """A gradient over the filled shape's box; stops are (offset 0..1, colour). Returns its url()."""
        gid = self.new_id("g")
        body = "".join(_stop(o, c) for o, c in stops)
        if radial:
            self.defs.append('<radialGradient id="%s">%s</radialGradient>' % (gid, body))
        else:
            self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="%g" y2="%g">%s</linearGradient>'
                             % (gid, x2, y2, body))
        return "url(#%s)" % gid

    def clip(self, markup):
        """A clip path of the given shape markup; returns its url()."""
        cid = self.new_id("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, markup))
        return "url(#%s)" % cid

    def markup(self):
        vb = " ".join("%g" % v for v in self.view_box)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">'
                '<defs>%s</defs>%s</svg>\n' % (self.w, self.h, vb, "".join(self.defs), "".join(self.parts)))


# --- rendering ---------------------------------------------------------------------

def rsvg():
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("rsvg-convert is missing: install the Debian package librsvg2-bin (tools/deps.sh KAGI_ART_PACKAGES)")
    return tool


def render(svg, path):
    """Writes the picture as an 8-bit RGBA PNG at `path` (folders made as needed)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg.markup())
        source = f.name
    try:
        subprocess.run([rsvg(), "-w", str(svg.w), "-h", str(svg.h), "-f", "png", "-o", path + ".tmp", source],
                       check=True)
        os.replace(path + ".tmp", path)
    finally:
        os.unlink(source)
    return path


def render_all(jobs, names=None):
    """Renders {relative path under Sprites/: function returning an Svg}; with `names`, only the paths whose
    file name (without .png) or folder/name is among them. Prints each path written."""
    chosen = {k: f for k, f in jobs.items()
              if not names or os.path.splitext(os.path.basename(k))[0] in names or os.path.splitext(k)[0] in names}

    def one(item):
        rel, make = item
        render(make(), os.path.join(SPRITES, rel))
        return rel

    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        for rel in pool.map(one, sorted(chosen.items())):
            print(rel)
    return len(chosen)
