#!/usr/bin/env python3
"""Draws the pictures of the game's screens: the operation and top-bar
icons, the text window (with its page mark), the item bar's slot, the
settings controls, the shared button and panel, the loading indicator, the
title's background and notice, the ending's background, and the
house ad the advertising stand-in shows (Sprites/Ads/).

    tools/draw_ui_pictures.py [NAME...]    # no NAME: all of them

Pictures tinted by the scene data (buttons, panels, the indicator, the item
slot) are drawn white or in light tones, so that the tint shows as chosen.
Needs rsvg-convert (librsvg2-bin); run by hand after editing and commit the
pictures with this file.
"""
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgart import INK, P, Svg, render_all  # noqa: E402
import room_art  # noqa: E402


# --- operation buttons and icons ---------------------------------------------------

def arrow(direction):
    """A thick cream chevron with a dark outline and a drop shadow: reads on light views and on the dark bar."""
    def make():
        s = Svg(160, 220)
        sign = 1 if direction == "right" else -1
        cx = 80
        tip = [(cx - sign * 38, 40), (cx + sign * 46, 110), (cx - sign * 38, 180)]
        s.polyline([(x + 4, y + 7) for x, y in tip], "#00000040", sw=58)
        s.polyline(tip, INK, sw=58)
        s.polyline(tip, P["cream"], sw=38)
        return s
    return make


def back():
    """The back button: a cream pill with a downward chevron."""
    s = Svg(220, 140)
    s.rect(14, 18, 192, 110, "#00000040", r=55, sw=0)
    s.rect(10, 10, 192, 110, P["cream"], r=55, sw=6)
    s.polyline([(66, 46), (106, 84), (146, 46)], INK, sw=20)
    return s


def door_sign():
    """The back button as a sign on a wall that leads to another room: a wooden plate with a small open
    door at its left; the game writes the way's words over its right part (x 76 to 206)."""
    s = Svg(220, 140)
    s.rect(14, 18, 192, 110, "#00000040", r=18, sw=0)
    s.rect(10, 10, 192, 110, P["wood_light"], r=18, sw=6)
    s.rect(20, 20, 172, 90, "none", r=12, stroke="#ffffff50", sw=4)
    s.rect(26, 30, 42, 70, "#3b2418", r=3, sw=4)
    s.poly([(26, 30), (48, 38), (48, 108), (26, 100)], P["cream"], sw=4)
    s.circle(43, 70, 3.5, INK, sw=0)
    return s


def hint():
    """The hint button of the top bar: a light bulb in a warm yellow disc."""
    s = Svg(120, 120)
    s.circle(60, 60, 54, P["yellow"], stroke=P["cream"], sw=6)
    s.circle(60, 50, 24, P["cream"], stroke=INK, sw=5)
    s.rect(48, 70, 24, 20, P["metal_light"], r=4, stroke=INK, sw=5)
    s.line(52, 98, 68, 98, INK, sw=6)
    s.path("M52 52 Q 60 40 68 52", "none", stroke=P["orange"], sw=5)
    return s


def settings_gear():
    """The menu button of the top bar: a cream gear (it opens the settings)."""
    s = Svg(120, 120)
    teeth = []
    for k in range(16):
        a = math.radians(k * 22.5 - 5.6)
        r = 52 if k % 2 == 0 else 40
        teeth.append((60 + r * math.cos(a), 60 + r * math.sin(a)))
        a2 = math.radians(k * 22.5 + 5.6)
        teeth.append((60 + r * math.cos(a2), 60 + r * math.sin(a2)))
    s.poly(teeth, P["cream"], stroke=INK, sw=4)
    s.circle(60, 60, 17, "#1b252c", stroke=INK, sw=4)
    return s


def check():
    s = Svg(96, 96)
    s.polyline([(20, 50), (40, 72), (78, 24)], INK, sw=20)
    s.polyline([(20, 50), (40, 72), (78, 24)], P["green"], sw=12)
    return s


def checkbox():
    s = Svg(96, 96)
    s.rect(8, 8, 80, 80, P["cream"], r=18, stroke=INK, sw=6)
    return s


def knob():
    s = Svg(100, 100)
    s.circle(52, 54, 40, "#00000030", sw=0)
    s.circle(50, 50, 40, P["cream"], stroke=INK, sw=6)
    s.circle(50, 50, 14, P["orange"], sw=0)
    return s


# --- text window, item slot ---------------------------------------------------------

def text_window():
    """The text window: a cream sheet in a wooden frame, full width (1080 x 400). The small
    triangle in the lower right corner tells that a tap turns the page."""
    s = Svg(1080, 400)
    s.rect(10, 12, 1060, 380, "#00000055", r=34, sw=0)
    s.rect(8, 6, 1064, 380, P["wood"], r=34, stroke=INK, sw=6)
    s.rect(24, 22, 1032, 348, P["cream"], r=22, stroke=INK, sw=4)
    s.rect(36, 34, 1008, 324, "none", r=16, stroke="#e8d9bd", sw=3)
    s.poly([(1010, 340), (1046, 340), (1028, 366)], P["orange"], stroke=INK, sw=4)
    return s


def item_slot():
    """A slot of the item bar; the bar tints it yellow when its item is selected."""
    s = Svg(180, 180)
    s.rect(8, 8, 164, 164, "#fff6e440", r=26, stroke="#fff6e4", sw=10)
    s.rect(8, 8, 164, 164, "none", r=26, stroke=INK, sw=3)
    s.rect(18, 18, 144, 144, "none", r=18, stroke="#00000030", sw=3)
    return s


# --- shared: button, panel, loading indicator ------------------------------------

def popup_button():
    """The white pill every screen's buttons are (tinted by the scene)."""
    s = Svg(320, 120)
    s.rect(6, 14, 308, 100, "#00000033", r=50, sw=0)
    s.rect(6, 6, 308, 100, "#ffffff", r=50, stroke="#5a463a", sw=4)
    s.rect(22, 16, 276, 30, "#ffffff", r=15, sw=0)
    s.rect(6, 78, 308, 28, "#00000014", r=14, sw=0)
    return s


def popup_panel():
    """A white panel with a soft frame (tinted by the scene)."""
    s = Svg(880, 640)
    s.rect(8, 12, 864, 620, "#00000040", r=40, sw=0)
    s.rect(6, 6, 864, 620, "#ffffff", r=40, stroke="#5a463a", sw=5)
    s.rect(24, 24, 828, 584, "none", r=28, stroke="#e3d6c2", sw=4)
    return s


def indicator_plate():
    s = Svg(440, 300)
    s.rect(0, 0, 440, 300, "#ffffff", r=40, sw=0)
    return s


def indicator_ring():
    """Eight dots in a ring, fading round: the loading indicator turns it."""
    s = Svg(160, 160)
    for k in range(8):
        a = math.radians(k * 45 - 90)
        s.circle(80 + 56 * math.cos(a), 80 + 56 * math.sin(a), 13 - k * 0.8, "#ffffff",
                 sw=0, opacity="%.2f" % (1 - k * 0.1))
    return s


# --- title and ending -------------------------------------------------------------------

def notice():
    """The title's notice strip: a pinned note (1000 x 190)."""
    s = Svg(1000, 190)
    s.rect(8, 12, 984, 172, "#00000040", r=26, sw=0)
    s.rect(6, 6, 984, 172, P["paper"], r=26, stroke=INK, sw=5)
    s.rect(20, 20, 956, 144, "none", r=18, stroke="#e6d6b6", sw=3)
    s.circle(40, 40, 10, P["red"], stroke=INK, sw=3)
    return s


def title_bg():
    """The title: the front of the classroom at dusk. The blackboard (y 260 to 760) carries the
    scene's title texts; the buttons lie over the floor below."""
    s = Svg(1080, 1920)
    s.rect(0, 0, 1080, 1920, P["wall"], sw=0)
    s.rect(0, 0, 1080, 1920, s.gradient([(0, "#f2c48a"), (0.55, "#f6dfb8"), (1, "#f3e4c8")]), sw=0)
    # evening light falling in from the window on the left
    for x0 in (-200, 160, 520):
        s.poly([(x0, 0), (x0 + 260, 0), (x0 + 760, 1100), (x0 + 500, 1100)], "#fff4d022", sw=0)
    s.rect(0, 0, 1080, 40, P["ceiling_line"], sw=0)
    room_art.blackboard(s, 50, 260, 980, 520, lines=[], tray=True)
    # chalk doodles in the board's corners (the title texts sit in its middle)
    room_art.chalk_key(s, 780, 672, 1.0)
    s.text(190, 690, "日直", 40, "#f6f3e8d0", weight="normal")
    s.rect(150, 712, 80, 4, "#f6f3e8a0", sw=0)
    for k, (x, y) in enumerate(((120, 330), (960, 330), (930, 720))):
        room_art.chalk_star(s, x, y, 18 - k * 3)
    # wainscot and floor
    s.rect(0, 900, 1080, 200, P["wainscot"], sw=0)
    s.line(0, 900, 1080, 900, INK, sw=5)
    s.rect(0, 1090, 1080, 830, P["floor"], sw=0)
    s.line(0, 1090, 1080, 1090, INK, sw=6)
    for k in range(1, 12):
        y = 1090 + k * k * 7 + k * 20
        s.line(0, y, 1080, y, P["floor_dark"], sw=4)
    for x0 in (-140, 240, 620):
        s.poly([(x0, 1090), (x0 + 240, 1090), (x0 + 640, 1920), (x0 + 330, 1920)], "#fff2c82a", sw=0)
    room_art.teacher_desk(s, 300, 900, 480, 260)
    room_art.vase(s, 690, 902, 60)
    return s


def ending_bg():
    """The ending: the school corridor after dark (the second room's windows show night), the way out
    at last. Its lamps are lit and their light gathers in the middle (y 540 to 1000, the scene's dark
    texts), which stays light; panel and buttons lie over the floor."""
    s = Svg(1080, 1920)
    vx, vy = 540, 760  # vanishing point
    s.rect(0, 0, 1080, 1920, "#e9d8bc", sw=0)
    # ceiling, the left wall of windows, the right wall of classroom doors, the floor
    s.poly([(0, 0), (1080, 0), (vx + 170, vy - 150), (vx - 170, vy - 150)], "#ddcbad", sw=0)
    s.poly([(0, 0), (vx - 170, vy - 150), (vx - 170, vy + 150), (0, 1500)], "#e2c9a0", sw=0)
    s.poly([(1080, 0), (vx + 170, vy - 150), (vx + 170, vy + 150), (1080, 1500)], "#e8d5b4", sw=0)
    s.poly([(0, 1500), (vx - 170, vy + 150), (vx + 170, vy + 150), (1080, 1500), (1080, 1920), (0, 1920)],
           "#d9a66e", sw=0)
    # floor boards running to the far end, and the light the lamps cast on them
    floor = "M0 1500 L%d %d L%d %d L1080 1500 L1080 1920 L0 1920 Z" % (vx - 170, vy + 150, vx + 170, vy + 150)
    s.begin(clip_path=s.clip('<path d="%s"/>' % floor))
    for k in range(-12, 13):
        s.line(vx + k * 28, vy + 150, vx + k * 260, 1920, "#c8915a", sw=4)
    for near, far in ((1.0, 0.78), (0.62, 0.5), (0.4, 0.33)):
        def at(t):
            return 1500 + (vy + 150 - 1500) * (1 - t)
        s.poly([(0, at(near) + 420 * near), (0, at(far) + 420 * far), (1080, at(far) - 40), (1080, at(near) - 60)],
               "#fff0c860", sw=0)
    s.end()
    # windows along the left wall, the night behind them
    for k, (x0, x1) in enumerate(((10, 170), (210, 300), (325, 365))):
        t0, t1 = x0 / (vx - 170), x1 / (vx - 170)
        top0, top1 = 180 * (1 - t0) + (vy - 100) * t0, 180 * (1 - t1) + (vy - 100) * t1
        bot0, bot1 = 1000 * (1 - t0) + (vy + 60) * t0, 1000 * (1 - t1) + (vy + 60) * t1
        s.poly([(x0, top0), (x1, top1), (x1, bot1), (x0, bot0)],
               s.gradient([(0, "#1c2544"), (0.6, "#2b3a62"), (1, "#43507a")]), stroke=INK, sw=5)
        s.line((x0 + x1) / 2, (top0 + top1) / 2, (x0 + x1) / 2, (bot0 + bot1) / 2, INK, sw=4)
    # doors along the right wall
    for x0, x1 in ((1000, 880), (800, 740), (700, 672)):
        t0, t1 = (1080 - x0) / (1080 - vx - 170), (1080 - x1) / (1080 - vx - 170)
        top0, top1 = 300 * (1 - t0) + (vy - 80) * t0, 300 * (1 - t1) + (vy - 80) * t1
        bot0, bot1 = 1500 * (1 - t0) + (vy + 150) * t0, 1500 * (1 - t1) + (vy + 150) * t1
        s.poly([(x0, top0), (x1, top1), (x1, bot1), (x0, bot0)], P["wood_light"], stroke=INK, sw=5)
        wy0, wy1 = top0 + (bot0 - top0) * 0.1, top1 + (bot1 - top1) * 0.1
        s.poly([(x0 - (x0 - x1) * 0.2, wy0 + (wy1 - wy0) * 0.2), (x0 - (x0 - x1) * 0.8, wy0 + (wy1 - wy0) * 0.8),
                (x0 - (x0 - x1) * 0.8, wy0 + (wy1 - wy0) * 0.8 + (bot1 - top1) * 0.3),
                (x0 - (x0 - x1) * 0.2, wy0 + (wy1 - wy0) * 0.2 + (bot0 - top0) * 0.3)], "#cfe3ea", stroke=INK, sw=3)
    # lamps along the ceiling
    for t in (0.15, 0.45, 0.68):
        y = 40 * (1 - t) + (vy - 150) * t
        half = 200 * (1 - t) + 60 * t
        s.rect(vx - half, y, 2 * half, 30 * (1 - t) + 10 * t, "#fffbe6", r=8, stroke=INK, sw=3)
    # the far end: a window on the night sky, the moon up and a few stars
    s.rect(vx - 170, vy - 150, 340, 300, "#efe0c2", stroke=INK, sw=5)
    s.rect(vx - 120, vy - 110, 240, 180, s.gradient([(0, "#1c2544"), (1, "#3c4a74")]), stroke=INK, sw=4)
    s.circle(vx + 50, vy - 50, 30, "#fdf3c8", sw=0)
    s.circle(vx + 64, vy - 60, 26, "#2a365c", sw=0)
    for sx, sy in ((-80, -80), (-30, -40), (-90, 20), (20, 30), (80, 40)):
        s.circle(vx + sx, vy + sy, 4, "#fdf3c8", sw=0)
    # a glow over the middle for the texts
    s.ellipse(540, 760, 620, 330, s.gradient([(0, "#fff6e2f0"), (0.6, "#fff1d8b0"), (1, "#fff1d800")],
                                              radial=True), sw=0)
    s.line(0, 1500, vx - 170, vy + 150, INK, sw=5)
    s.line(1080, 1500, vx + 170, vy + 150, INK, sw=5)
    return s


# --- the advertising stand-in's house ad (another escape game of the same maker) ---------

AD_SKY = [(0, "#2f4a7a"), (0.6, "#b46a72"), (1, "#f0a060")]


def ad_door(s, cx, cy, h):
    """The house ad's emblem: a door ajar with warm light and a key hanging on it."""
    w = h * 0.62
    s.rect(cx - w / 2 - h * 0.06, cy - h / 2 - h * 0.06, w + h * 0.12, h * 1.06, P["wood_dark"], r=h * 0.04,
           stroke=INK, sw=max(4, h / 40))
    s.rect(cx - w / 2, cy - h / 2, w, h, "#fff1c8", stroke=INK, sw=max(3, h / 50))
    s.poly([(cx - w / 2, cy - h / 2), (cx + w * 0.2, cy - h * 0.42), (cx + w * 0.2, cy + h * 0.42),
            (cx - w / 2, cy + h / 2)], P["wood_light"], stroke=INK, sw=max(3, h / 50))
    s.circle(cx + w * 0.08, cy + h * 0.02, h * 0.04, P["gold"], stroke=INK, sw=max(2, h / 80))


def house_ad():
    s = Svg(900, 1300)
    s.rect(0, 0, 900, 1300, s.gradient(AD_SKY), sw=0)
    for x, y in ((120, 300), (760, 240), (640, 420), (200, 520)):
        room_art.chalk_star(s, x, y, 16)
    s.text(450, 150, "謎解き脱出ゲーム", 88, "#fffaf0")
    ad_door(s, 450, 600, 420)
    s.text(450, 920, "放課後の教室から脱出せよ", 48, "#fffaf0")
    s.rect(230, 1040, 440, 130, P["yellow"], r=65, stroke=INK, sw=6)
    s.text(450, 1102, "今すぐプレイ", 56, INK)
    return s


def house_ad_banner():
    s = Svg(1080, 170)
    s.rect(0, 0, 1080, 170, s.gradient(AD_SKY, x2=1, y2=0), sw=0)
    ad_door(s, 90, 88, 120)
    s.text(180, 62, "謎解き脱出ゲーム", 56, "#fffaf0", anchor="start")
    s.text(182, 124, "放課後の教室から脱出せよ", 32, "#fffaf0", weight="normal", anchor="start")
    s.rect(820, 50, 230, 76, P["yellow"], r=38, stroke=INK, sw=4)
    s.text(935, 88, "プレイ", 40, INK)
    return s


def house_ad_icon():
    s = Svg(256, 256)
    s.rect(0, 0, 256, 256, s.gradient(AD_SKY), sw=0)
    ad_door(s, 128, 134, 170)
    return s


JOBS = {
    "Ads/house_ad.png": house_ad,
    "Ads/house_ad_banner.png": house_ad_banner,
    "Ads/house_ad_icon.png": house_ad_icon,
    "UI/arrow_left.png": arrow("left"),
    "UI/arrow_right.png": arrow("right"),
    "UI/back.png": back,
    "UI/door_sign.png": door_sign,
    "UI/hint.png": hint,
    "UI/menu.png": settings_gear,
    "UI/check.png": check,
    "UI/checkbox.png": checkbox,
    "UI/knob.png": knob,
    "UI/text_window.png": text_window,
    "UI/item_slot.png": item_slot,
    "Common/popup_button.png": popup_button,
    "Common/popup_panel.png": popup_panel,
    "Common/indicator_plate.png": indicator_plate,
    "Common/indicator_ring.png": indicator_ring,
    "Title/notice.png": notice,
    "Title/title_bg.png": title_bg,
    "Ending/ending_bg.png": ending_bg,
}

if __name__ == "__main__":
    render_all(JOBS, sys.argv[1:])
