#!/usr/bin/env python3
"""Draws the parts of the classroom riddles (assets/Sprites/Stage/, 8-bit
RGBA PNGs on a transparent ground): the bookshelf's arrow dial, the balls,
and the school bag's lid block (the parts that depend
on the stage plan, such as the picture dial's pictures, come from
draw_room_pictures.py).

    tools/draw_stage_pictures.py [NAME...]    # no NAME: all of them

Pictures that scene data tints (the plain ball) are drawn
white and light, so that the tint shows as chosen; the arrow dial, which
turns, is centred on the middle of the picture. Needs
rsvg-convert (librsvg2-bin); run by hand after editing, and commit the
pictures with this file.
"""
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgart import INK, P, Svg, render_all  # noqa: E402
import room_art  # noqa: E402

SIZE = 256


def arrow_dial():
    """A brass dial with an arrow pointing up (the riddle turns it in steps of 45 degrees)."""
    s = Svg(SIZE, SIZE)
    s.circle(128, 128, 116, P["gold_dark"], stroke=INK, sw=8)
    s.circle(128, 128, 100, P["gold"], stroke=INK, sw=4)
    for k in range(8):
        a = math.radians(k * 45)
        s.circle(128 + 88 * math.sin(a), 128 - 88 * math.cos(a), 5, P["gold_dark"], sw=0)
    s.poly([(128, 36), (178, 100), (146, 100), (146, 190), (110, 190), (110, 100), (78, 100)], P["brown"],
           stroke=INK, sw=6)
    s.circle(128, 128, 10, P["cream"], stroke=INK, sw=4)
    return s


def ball(kind):
    def make():
        s = Svg(SIZE, SIZE)
        room_art.ball(s, 128, 128, 112, kind)
        return s
    return make


def ball_plain():
    """A white ball for the colour dials (the scene tints it)."""
    s = Svg(SIZE, SIZE)
    s.circle(128, 128, 112, "#ffffff", stroke=INK, sw=7)
    s.path("M60 150 A 72 72 0 0 0 150 200", "none", stroke="#00000022", sw=18)
    s.ellipse(88, 80, 26, 15, "#ffffffd0", sw=0, transform="rotate(-30 88 80)")
    return s


def ransel_block():
    """One block of the school bag's lid: red leather with stitching; the riddle flips blocks."""
    s = Svg(SIZE, SIZE)
    s.rect(10, 10, 236, 236, P["red"], r=28, stroke=INK, sw=8)
    s.rect(30, 30, 196, 196, "none", r=18, stroke="#ffffff70", sw=5, stroke_dasharray="14 10")
    s.rect(10, 150, 236, 96, "#00000020", r=28, sw=0)
    s.circle(128, 128, 20, P["gold"], stroke=INK, sw=5)
    return s


JOBS = {
    "Stage/arrow_dial.png": arrow_dial,
    "Stage/ball_soccer.png": ball("soccer"),
    "Stage/ball_basket.png": ball("basket"),
    "Stage/ball_tennis.png": ball("tennis"),
    "Stage/ball_plain.png": ball_plain,
    "Stage/ransel_block.png": ransel_block,
}

if __name__ == "__main__":
    render_all(JOBS, sys.argv[1:])
