"""The furniture of the classrooms, drawn in the house style of svgart.

Each function draws one kind of thing filling the rectangle it is given
(x, y, w, h in picture pixels, y down), so that a view drawn from the stage
plan's rectangles puts every thing where its hot spot is. Close-ups use the
same functions at a larger size.

Index: room shell (wall, floor, ceiling) · boards and signs · windows, doors
· desks and chairs · storage (lockers, shelves, cabinet, basket) · small
things (clock, switch, sockets, bag, plant) · chalk doodles.
"""
import math

from svgart import INK, INK_SOFT, P

SW = 5  # outline width in a view


def sw_for(w, h):
    """Outline width for a thing of this size: thicker for the large things of a close-up."""
    return max(4, min(9, round(min(w, h) / 60)))


# --- room shell -------------------------------------------------------------------

def room_shell(s, w, h, floor_y=1040, wainscot=180, dark=0.0, tint=None):
    """Ceiling strip, wall, wooden wainscot and floor boards across the whole picture.
    `dark` (0..1) lays the dimness of an unlit room over it afterwards (see dim)."""
    s.rect(0, 0, w, h, P["wall"], sw=0)
    s.rect(0, 0, w, 70, P["ceiling"], sw=0)
    s.line(0, 70, w, 70, P["ceiling_line"], sw=6)
    s.rect(0, 70, w, 22, P["wall_light"], sw=0)
    top = floor_y - wainscot
    s.rect(0, top, w, wainscot, P["wainscot"], sw=0)
    for x in range(0, w, 180):
        s.line(x, top + 12, x, floor_y - 12, P["wainscot_dark"], sw=4)
    s.rect(0, top - 14, w, 16, P["wood_dark"], stroke=INK, sw=4)
    s.rect(0, floor_y, w, h - floor_y, P["floor"], sw=0)
    s.line(0, floor_y, w, floor_y, INK, sw=6)
    y, k = floor_y, 0
    while y < h:
        k += 1
        y = floor_y + 18 * k + 4 * k * k
        s.line(0, y, w, y, P["floor_dark"], sw=4)
    if tint:
        s.rect(0, 0, w, h, tint, sw=0)


def light_beams(s, xs, top, bottom, spread=420, colour="#fff3cc30"):
    """Slanted bands of evening light from windows on the right."""
    for x in xs:
        s.poly([(x, top), (x + 240, top), (x - spread + 240, bottom), (x - spread, bottom)], colour, sw=0)


def dim(s, w, h, alpha=0.55):
    """The dimness of an unlit room, laid over everything drawn before."""
    s.rect(0, 0, w, h, "#1a2430", sw=0, opacity="%.2f" % alpha)


# --- boards and signs -------------------------------------------------------------------

def blackboard(s, x, y, w, h, lines=(), tray=True, size=None, erased=False):
    """A blackboard in a wooden frame; `lines` are chalk texts, one per line, from the top left
    (a line given as (text, size) has its own size)."""
    sw = sw_for(w, h)
    f = max(14, round(min(w, h) * 0.045))
    s.rect(x, y, w, h, P["wood"], r=8, stroke=INK, sw=sw)
    s.rect(x + f, y + f, w - 2 * f, h - 2 * f, P["board"], r=4, stroke=INK, sw=sw * 0.7)
    s.path("M%g %g q %g %g %g 0" % (x + f + 40, y + h - f - 50, w * 0.12, -40, w * 0.25),
           "none", stroke="#ffffff10", sw=40)
    if erased:
        s.rect(x + f + 30, y + f + 30, w * 0.4, h * 0.3, "#ffffff12", r=30, sw=0)
    size = size or max(40, round(h / 9))
    ty = y + f + size * 1.0
    for line in lines:
        text, ts = line if isinstance(line, tuple) else (line, size)
        s.text(x + f + size * 0.8, ty, text, ts, P["chalk"], weight="normal", anchor="start")
        ty += ts * 1.5
    if tray:
        ty = y + h - 4
        s.rect(x + 20, ty, w - 40, max(16, h * 0.05), P["wood_dark"], r=4, stroke=INK, sw=sw * 0.8)
        cx = x + w * 0.7
        s.rect(cx, ty - 10, 60, 12, P["chalk"], r=6, stroke=INK, sw=2)
        s.rect(cx + 80, ty - 10, 50, 12, "#f4b6c2", r=6, stroke=INK, sw=2)


def noticeboard(s, x, y, w, h, papers=None):
    """A cork board with pinned sheets. `papers`: list of (rx, ry, rw, rh, colour, lines) in 0..1 of the board."""
    sw = sw_for(w, h)
    s.rect(x, y, w, h, P["wood"], r=8, stroke=INK, sw=sw)
    s.rect(x + 14, y + 14, w - 28, h - 28, P["cork"], r=4, stroke=INK, sw=sw * 0.6)
    for k in range(int(w * h / 4000)):
        px = x + 20 + (k * 97) % max(1, int(w - 40))
        py = y + 20 + (k * 53) % max(1, int(h - 40))
        s.circle(px, py, 2.5, "#a9773f", sw=0)
    papers = papers if papers is not None else [(0.06, 0.1, 0.26, 0.62, P["paper"], []),
                                                (0.38, 0.16, 0.22, 0.5, "#fde3a0", []),
                                                (0.68, 0.08, 0.26, 0.56, "#d9ecf5", [])]
    for rx, ry, rw, rh, colour, lines in papers:
        sheet(s, x + rx * w, y + ry * h, rw * w, rh * h, colour, lines)


def sheet(s, x, y, w, h, colour=None, lines=(), size=None, pin=P["red"], ink=INK, scribble=True):
    """A pinned sheet of paper; without lines (and unless scribble is off) it shows grey scribble lines."""
    sw = sw_for(w, h) * 0.8
    s.rect(x + 4, y + 6, w, h, "#00000022", r=4, sw=0)
    s.rect(x, y, w, h, colour or P["paper"], r=4, stroke=INK, sw=sw)
    if lines:
        size = size or max(18, min(h / (len(lines) * 1.6 + 0.6), w / (max(len(t) for t in lines) + 1)))
        ty = y + size * 1.1
        for t in lines:
            s.text(x + w / 2, ty, t, size, ink)
            ty += size * 1.5
    elif scribble:
        for k in range(1, int(h / 28)):
            s.line(x + 14, y + k * 28, x + w - 14 - (k * 13) % 40, y + k * 28, "#c8bda8", sw=5)
    if pin:
        s.circle(x + w / 2, y + 10, 8, pin, stroke=INK, sw=3)


def sign_plate(s, cx, y, text, w=220, h=70):
    """A classroom name plate sticking out above a door."""
    s.rect(cx - w / 2, y, w, h, P["cream"], r=6, stroke=INK, sw=5)
    s.text(cx, y + h / 2, text, h * 0.55, INK)


def timetable(s, x, y, w, h, days="月火水木金", rows=(), title="時間割", readable=True):
    """A timetable: a header row of weekdays, then one row of subjects per period."""
    sw = sw_for(w, h)
    s.rect(x + 5, y + 7, w, h, "#00000022", r=6, sw=0)
    s.rect(x, y, w, h, P["paper"], r=6, stroke=INK, sw=sw)
    th = h * 0.14
    s.text(x + w / 2, y + th * 0.6, title, th * 0.6, INK)
    n_rows = max(1, len(rows)) + 1
    gx, gy, gw, gh = x + w * 0.05, y + th * 1.2, w * 0.9, h - th * 1.4
    cols = len(days) + 1
    cw, rh = gw / cols, gh / n_rows
    s.rect(gx, gy, gw, rh, "#f7d98b", sw=0)
    s.rect(gx, gy, cw, gh, "#f7e7c0", sw=0)
    for c in range(cols + 1):
        s.line(gx + c * cw, gy, gx + c * cw, gy + gh, INK_SOFT, sw=2.5)
    for r in range(n_rows + 1):
        s.line(gx, gy + r * rh, gx + gw, gy + r * rh, INK_SOFT, sw=2.5)
    fs = min(rh * 0.55, cw * 0.5)
    for c, d in enumerate(days):
        s.text(gx + (c + 1.5) * cw, gy + rh / 2, d, fs, INK)
    for r, row in enumerate(rows):
        s.text(gx + cw / 2, gy + (r + 1.5) * rh, "１２３４５６７８９"[r], fs * 0.9, INK)
        for c, cell in enumerate(row):
            if readable:
                s.text(gx + (c + 1.5) * cw, gy + (r + 1.5) * rh, cell, fs * (0.9 if len(cell) < 2 else 0.7), INK)
            else:
                s.rect(gx + (c + 1.2) * cw, gy + (r + 1.4) * rh, cw * 0.6, rh * 0.2, "#c8bda8", sw=0)


def poster(s, x, y, w, h, title, lines=(), colour="#fde3a0"):
    sheet(s, x, y, w, h, colour, [], pin=P["blue"], scribble=False)
    s.text(x + w / 2, y + h * 0.2, title, min(h * 0.14, w / (len(title) + 1)), INK)
    fs = min(h * 0.09, w / (max([len(t) for t in lines] + [1]) + 2))
    for k, t in enumerate(lines):
        s.text(x + w / 2, y + h * 0.42 + k * fs * 1.6, t, fs, INK, weight="normal")


# --- windows and doors --------------------------------------------------------------------

def window(s, x, y, w, h, panes=2, night=False, curtains=True, sun=True):
    """A sliding window of `panes` panes onto the evening sky (the town below it), with curtains at its ends."""
    sw = sw_for(w, h)
    if night:
        sky = s.gradient([(0, "#1c2a50"), (0.65, "#3e4a7e"), (1, "#c27a72")])
    else:
        sky = s.gradient([(0, P["sky_top"]), (1, P["sky_bottom"])])
    s.rect(x, y, w, h, P["metal_light"], r=4, stroke=INK, sw=sw)
    f = 16
    gx, gy, gw, gh = x + f, y + f, w - 2 * f, h - 2 * f
    s.rect(gx, gy, gw, gh, sky, stroke=INK, sw=sw * 0.7)
    s.begin(clip_path=s.clip('<rect x="%g" y="%g" width="%g" height="%g"/>' % (gx, gy, gw, gh)))
    if not night:
        if sun:
            s.circle(x + w * 0.6, y + h * 0.5, min(w, h) * 0.09, P["sun"], sw=0, opacity="0.85")
        s.rect(gx + w * 0.08, y + h * 0.22, w * 0.25, h * 0.05, "#ffffff80", r=h * 0.025, sw=0)
        roofs, town = "#d39570", "#e2a67a"
    else:
        for k in range(int(w / 60)):
            s.circle(gx + 20 + (k * 83) % (gw - 40), gy + 20 + (k * 47) % int(h * 0.45), 3, "#fff6d0", sw=0)
        roofs, town = "#2c3050", "#383c60"
    s.rect(gx, y + h * 0.8, gw, h * 0.2, town, sw=0)
    for k in range(int(w / 90) + 1):
        s.rect(gx + k * 90 + 10, y + h * 0.68 + (k * 37) % 50, 60, h * 0.4, roofs, sw=0)
        if night and k % 2 == 0:
            s.rect(gx + k * 90 + 28, y + h * 0.74 + (k * 37) % 50, 14, 14, "#f6d98a", sw=0)
    s.end()
    pw = (w - 2 * f) / panes
    for k in range(1, panes):
        s.rect(x + f + k * pw - 8, y + f, 16, h - 2 * f, P["metal_light"], stroke=INK, sw=sw * 0.6)
    s.rect(x + f, y + h * 0.5 - 7, w - 2 * f, 14, P["metal_light"], stroke=INK, sw=sw * 0.6)
    for k in range(panes):
        s.line(x + f + k * pw + 30, y + f + 40, x + f + k * pw + 90, y + f + 100, "#ffffff90", sw=10)
    if curtains:
        cw = min(110, w * 0.14)
        for cx, side in ((x - cw * 0.4, 1), (x + w - cw * 0.6, -1)):
            s.rect(cx, y - 30, cw, h + 60, P["curtain"], r=20, stroke=INK, sw=sw)
            for k in range(1, 3):
                s.line(cx + k * cw / 3, y - 10, cx + k * cw / 3, y + h + 20, P["curtain_dark"], sw=5)
        s.rect(x - 60, y - 44, w + 120, 20, P["metal"], r=10, stroke=INK, sw=sw * 0.8)


def sliding_door(s, x, y, w, h, open_=False, label=None, colour=None, glass=True, dark_inside=False):
    """A classroom sliding door with a window in its upper part and a recessed handle."""
    sw = sw_for(w, h)
    colour = colour or P["wood_light"]
    s.rect(x - 14, y - 14, w + 28, h + 14, P["wood_dark"], stroke=INK, sw=sw)
    if open_:
        s.rect(x, y, w, h, "#2a2620" if dark_inside else "#e9dcc2", stroke=INK, sw=sw)
        if not dark_inside:
            s.rect(x, y + h * 0.7, w, h * 0.3, "#cdb89a", sw=0)
            s.line(x, y + h * 0.7, x + w, y + h * 0.7, INK_SOFT, sw=3)
        return
    s.rect(x, y, w, h, colour, stroke=INK, sw=sw)
    s.rect(x + w * 0.08, y + h * 0.55, w * 0.84, h * 0.38, "#00000012", r=6, sw=0)
    if glass:
        s.rect(x + w * 0.14, y + h * 0.08, w * 0.72, h * 0.32, "#cfe3ea", stroke=INK, sw=sw * 0.8)
        s.line(x + w * 0.2, y + h * 0.12, x + w * 0.35, y + h * 0.22, "#ffffffb0", sw=8)
        s.line(x + w * 0.5, y + h * 0.08, x + w * 0.5, y + h * 0.4, INK, sw=sw * 0.6)
    hx = x + w * 0.82
    s.rect(hx - 14, y + h * 0.48, 28, 70, P["metal_dark"], r=10, stroke=INK, sw=4)
    s.rect(hx - 6, y + h * 0.48 + 10, 12, 50, "#3b3f46", r=5, sw=0)
    if label:
        sign_plate(s, x + w / 2, y - 110, label, min(240, w * 0.8), 70)


def keyhole(s, cx, cy, r, plate=P["gold"]):
    s.circle(cx, cy, r * 1.6, plate, stroke=INK, sw=4)
    s.circle(cx, cy - r * 0.2, r * 0.45, "#2a1d14", sw=0)
    s.poly([(cx - r * 0.25, cy), (cx + r * 0.25, cy), (cx + r * 0.4, cy + r * 0.9), (cx - r * 0.4, cy + r * 0.9)],
           "#2a1d14", sw=0)


# --- desks and chairs ---------------------------------------------------------------------

def teacher_desk(s, x, y, w, h, drawer=True):
    """The teacher's desk (kyoutaku) seen from the front: a wide top, a panel, a drawer."""
    sw = sw_for(w, h)
    s.rect(x + 10, y + h - 6, w - 20, 14, "#00000030", r=7, sw=0)
    s.rect(x + w * 0.04, y + h * 0.16, w * 0.92, h * 0.84, P["wood"], r=6, stroke=INK, sw=sw)
    s.rect(x + w * 0.1, y + h * 0.3, w * 0.8, h * 0.6, P["wood_dark"], r=6, sw=0, opacity="0.35")
    s.rect(x, y, w, h * 0.16, P["wood_light"], r=6, stroke=INK, sw=sw)
    if drawer:
        s.rect(x + w * 0.3, y + h * 0.22, w * 0.4, h * 0.16, P["wood_light"], r=4, stroke=INK, sw=sw * 0.8)
        s.rect(x + w * 0.45, y + h * 0.28, w * 0.1, h * 0.04, P["metal_dark"], r=4, stroke=INK, sw=3)


def student_desk(s, x, y, w, h, back=False):
    """A pupil's desk: a wooden top on a metal frame, a drawer box under the top."""
    sw = sw_for(w, h)
    top = h * 0.12
    s.rect(x + 6, y + top, w * 0.05, h - top, P["metal"], stroke=INK, sw=sw * 0.8)
    s.rect(x + w * 0.95 - 6, y + top, w * 0.05, h - top, P["metal"], stroke=INK, sw=sw * 0.8)
    s.rect(x + w * 0.08, y + top, w * 0.84, h * 0.22, P["metal_light"], stroke=INK, sw=sw * 0.8)
    if not back:
        s.rect(x + w * 0.14, y + top + 8, w * 0.72, h * 0.22 - 16, "#3b3f46", sw=0)
    s.rect(x, y, w, top, P["wood_pale"], r=4, stroke=INK, sw=sw)
    s.line(x + 10, y + h * 0.75, x + w - 10, y + h * 0.75, P["metal_dark"], sw=6)


def chair(s, x, y, w, h, facing="away"):
    """A pupil's chair seen from behind (its back board up) or from the front."""
    sw = sw_for(w, h)
    s.rect(x + w * 0.1, y, w * 0.8, h * 0.35, P["wood_pale"], r=8, stroke=INK, sw=sw)
    s.rect(x + w * 0.14, y + h * 0.35, w * 0.06, h * 0.65, P["metal"], stroke=INK, sw=sw * 0.7)
    s.rect(x + w * 0.8, y + h * 0.35, w * 0.06, h * 0.65, P["metal"], stroke=INK, sw=sw * 0.7)
    s.rect(x, y + h * 0.5, w, h * 0.1, P["wood_pale"], r=4, stroke=INK, sw=sw)


def desk_row(s, x, y, count, gap=40, w=260, h=230, with_chairs=True):
    for k in range(count):
        dx = x + k * (w + gap)
        student_desk(s, dx, y, w, h)
        if with_chairs:
            chair(s, dx + w * 0.2, y + h * 0.45, w * 0.6, h * 0.75)


# --- storage -------------------------------------------------------------------------------

def lockers(s, x, y, w, h, cols=4, rows=2, colour=None, open_door=None, open_inside=None, labels=None):
    """A block of metal lockers with doors; `open_door` (col, row) is drawn open (dark inside)."""
    sw = sw_for(w, h)
    colour = colour or P["locker"]
    s.rect(x, y, w, h, P["locker_dark"], r=4, stroke=INK, sw=sw)
    cw, rh = w / cols, h / rows
    for r in range(rows):
        for c in range(cols):
            dx, dy = x + c * cw + 6, y + r * rh + 6
            if open_door == (c, r):
                s.rect(dx, dy, cw - 12, rh - 12, "#3a3a36", stroke=INK, sw=sw * 0.8)
                s.rect(dx + 6, dy + rh * 0.7, cw - 24, 8, "#59564e", sw=0)
                continue
            s.rect(dx, dy, cw - 12, rh - 12, colour, r=3, stroke=INK, sw=sw * 0.8)
            for k in range(3):
                s.line(dx + cw * 0.25, dy + 18 + k * 14, dx + cw * 0.75 - 12, dy + 18 + k * 14, P["locker_dark"],
                       sw=5)
            s.rect(dx + cw - 40, dy + rh * 0.45, 14, 40, P["metal_dark"], r=5, stroke=INK, sw=3)
            if labels:
                s.rect(dx + cw * 0.2, dy + rh - 60, cw * 0.5, 30, P["cream"], r=3, stroke=INK, sw=2.5)
                s.text(dx + cw * 0.45, dy + rh - 45, labels[(r * cols + c) % len(labels)], 20, INK)


def cubbies(s, x, y, w, h, cols=6, rows=2, bags=True):
    """Open cubby holes at the back of a classroom, some with school bags in them."""
    sw = sw_for(w, h)
    s.rect(x, y, w, h, P["wood"], stroke=INK, sw=sw)
    cw, rh = w / cols, h / rows
    colours = [P["red"], "#3b3f46", P["red_dark"], P["blue"], "#7a4a2a", P["pink"]]
    for r in range(rows):
        for c in range(cols):
            dx, dy = x + c * cw + 8, y + r * rh + 8
            s.rect(dx, dy, cw - 16, rh - 16, "#6e4526", stroke=INK, sw=sw * 0.6)
            if bags and (r * cols + c) % 3 != 1:
                col = colours[(r * 5 + c * 7) % len(colours)]
                s.rect(dx + cw * 0.15, dy + rh * 0.25, cw * 0.6, rh * 0.62, col, r=14, stroke=INK, sw=sw * 0.6)
                s.rect(dx + cw * 0.15, dy + rh * 0.25, cw * 0.6, rh * 0.2, "#00000025", r=10, sw=0)


def bookshelf(s, x, y, w, h, shelves=3, seed=1, colours=None):
    """A wooden bookshelf with rows of books."""
    sw = sw_for(w, h)
    s.rect(x, y, w, h, P["wood"], r=4, stroke=INK, sw=sw)
    inner = 16
    sh = (h - inner * 2) / shelves
    palette = colours or [P["red"], P["blue"], P["green"], P["yellow"], "#8a6fb0", P["orange"], "#e7e0cf"]
    for k in range(shelves):
        sy = y + inner + k * sh
        s.rect(x + inner, sy, w - inner * 2, sh - 12, "#6e4526", stroke=INK, sw=sw * 0.6)
        bx, n = x + inner + 8, 0
        while bx < x + w - inner - 40:
            n += 1
            bw = 22 + ((n * 7 + k * 13 + seed) % 4) * 8
            bh = (sh - 24) * (0.7 + ((n * 5 + k + seed) % 4) * 0.08)
            col = palette[(n * 3 + k * 2 + seed) % len(palette)]
            s.rect(bx, sy + sh - 12 - bh, bw, bh, col, r=2, stroke=INK, sw=3)
            s.line(bx + bw / 2 - 5, sy + sh - 12 - bh + 14, bx + bw / 2 + 5, sy + sh - 12 - bh + 14, "#ffffff80", sw=4)
            bx += bw + 3
        s.rect(x + inner - 4, sy + sh - 14, w - inner * 2 + 8, 14, P["wood_light"], stroke=INK, sw=3)


def cabinet(s, x, y, w, h, left_open=False, right_open=False, colour=None):
    """A low wooden cabinet with two doors and knobs; an open door shows the dark inside."""
    sw = sw_for(w, h)
    colour = colour or P["wood"]
    s.rect(x, y, w, h, P["wood_dark"], r=6, stroke=INK, sw=sw)
    s.rect(x - 10, y - 16, w + 20, 22, P["wood_light"], r=6, stroke=INK, sw=sw)
    half = (w - 30) / 2
    for k, is_open in enumerate((left_open, right_open)):
        dx = x + 10 + k * (half + 10)
        if is_open:
            s.rect(dx, y + 10, half, h - 20, "#3b2418", stroke=INK, sw=sw * 0.8)
        else:
            s.rect(dx, y + 10, half, h - 20, colour, r=4, stroke=INK, sw=sw * 0.8)
            s.rect(dx + 16, y + 26, half - 32, h - 52, "#ffffff18", r=4, stroke=INK_SOFT, sw=3)
            kx = dx + half - 26 if k == 0 else dx + 26
            s.circle(kx, y + h / 2, 10, P["gold"], stroke=INK, sw=4)


def ball_basket(s, x, y, w, h, balls=("soccer", "basket", "tennis"), back=()):
    """A wire basket on wheels with balls heaped in it: `balls` in front, `back` (kinds of ball) behind them."""
    sw = sw_for(w, h)
    top = y + h * 0.3
    by = top
    for k, kind in enumerate(back):
        ball(s, x + w * (0.2 + 0.3 * k), top - w * 0.16, w * 0.13, kind)
    for k, kind in enumerate(balls):
        r = w * 0.16
        ball(s, x + w * (0.25 + 0.25 * k), top - r * 0.3 + (k % 2) * 10, r, kind)
    s.rect(x, by, w, h * 0.6, "#c8d1d6", r=8, stroke=INK, sw=sw)
    for k in range(1, 8):
        s.line(x + k * w / 8, by + 6, x + k * w / 8, by + h * 0.6 - 6, P["metal_dark"], sw=3)
    for k in range(1, 4):
        s.line(x + 6, by + k * h * 0.15, x + w - 6, by + k * h * 0.15, P["metal_dark"], sw=3)
    for wx in (x + w * 0.12, x + w * 0.88):
        s.line(wx, by + h * 0.6, wx, y + h - 18, INK, sw=6)
        s.circle(wx, y + h - 14, 14, "#3b3f46", stroke=INK, sw=4)


def ball(s, cx, cy, r, kind):
    """One ball: "soccer", "basket", "tennis", or a plain one of that colour."""
    sw = max(3, r / 16)
    if kind == "soccer":
        s.circle(cx, cy, r, "#ffffff", stroke=INK, sw=sw)
        pent = [(cx + r * 0.32 * math.sin(math.radians(a)), cy - r * 0.32 * math.cos(math.radians(a)))
                for a in range(0, 360, 72)]
        s.poly(pent, "#2f2f2f", sw=0)
        for a in range(0, 360, 72):
            px, py = cx + r * 0.78 * math.sin(math.radians(a + 36)), cy - r * 0.78 * math.cos(math.radians(a + 36))
            s.circle(px, py, r * 0.2, "#2f2f2f", sw=0)
            s.line(cx + r * 0.32 * math.sin(math.radians(a + 36)), cy - r * 0.32 * math.cos(math.radians(a + 36)),
                   px, py, "#2f2f2f", sw=sw * 0.8)
        s.circle(cx, cy, r, "none", stroke=INK, sw=sw)
    elif kind == "basket":
        s.circle(cx, cy, r, P["orange"], stroke=INK, sw=sw)
        s.line(cx - r, cy, cx + r, cy, INK, sw=sw * 0.8)
        s.line(cx, cy - r, cx, cy + r, INK, sw=sw * 0.8)
        s.path("M%g %g Q %g %g %g %g" % (cx - r * 0.7, cy - r * 0.7, cx - r * 0.2, cy, cx - r * 0.7, cy + r * 0.7),
               "none", stroke=INK, sw=sw * 0.8)
        s.path("M%g %g Q %g %g %g %g" % (cx + r * 0.7, cy - r * 0.7, cx + r * 0.2, cy, cx + r * 0.7, cy + r * 0.7),
               "none", stroke=INK, sw=sw * 0.8)
    elif kind == "tennis":
        s.circle(cx, cy, r, "#d8ec4a", stroke=INK, sw=sw)
        s.path("M%g %g Q %g %g %g %g" % (cx - r * 0.9, cy - r * 0.4, cx - r * 0.1, cy, cx - r * 0.9, cy + r * 0.4),
               "none", stroke="#ffffff", sw=sw * 1.4)
        s.path("M%g %g Q %g %g %g %g" % (cx + r * 0.9, cy - r * 0.4, cx + r * 0.1, cy, cx + r * 0.9, cy + r * 0.4),
               "none", stroke="#ffffff", sw=sw * 1.4)
        s.circle(cx, cy, r, "none", stroke=INK, sw=sw)
    else:
        s.circle(cx, cy, r, kind, stroke=INK, sw=sw)
    s.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.13, "#ffffff70", sw=0, transform="rotate(-30 %g %g)"
              % (cx - r * 0.35, cy - r * 0.4))


def cleaning_locker(s, x, y, w, h, open_=False):
    """The tall grey locker of the cleaning things (brooms, a bucket)."""
    sw = sw_for(w, h)
    s.rect(x, y, w, h, P["metal"], r=4, stroke=INK, sw=sw)
    if open_:
        s.rect(x + 12, y + 12, w - 24, h - 24, "#3a3a36", stroke=INK, sw=sw * 0.8)
        for k, bx in enumerate((x + w * 0.3, x + w * 0.55)):
            s.line(bx, y + 40, bx + 10, y + h * 0.7, P["wood_light"], sw=12)
            s.rect(bx - 20, y + h * 0.68, 60, h * 0.22, P["yellow"] if k else P["red"], r=6, stroke=INK, sw=4)
        s.rect(x + w * 0.55, y + h * 0.74, w * 0.35, h * 0.2, P["blue"], r=8, stroke=INK, sw=4)
        return
    s.rect(x + 12, y + 12, w - 24, h - 24, P["metal_light"], r=3, stroke=INK, sw=sw * 0.8)
    for k in range(4):
        s.line(x + w * 0.25, y + 40 + k * 18, x + w * 0.75, y + 40 + k * 18, P["metal_dark"], sw=5)
    s.rect(x + w - 44, y + h * 0.45, 16, 56, P["metal_dark"], r=6, stroke=INK, sw=3)
    s.rect(x + w * 0.2, y + h * 0.2, w * 0.6, 50, P["cream"], r=4, stroke=INK, sw=3)
    s.text(x + w / 2, y + h * 0.2 + 25, "そうじ", min(32, w * 0.12), INK)


def shelf_plank(s, x, y, w, h=26):
    s.rect(x, y, w, h, P["wood_light"], r=4, stroke=INK, sw=4)


# --- small things ------------------------------------------------------------------------

def clock(s, cx, cy, r, hour=4, minute=0, numbers=True):
    """A round wall clock; hands at hour:minute."""
    sw = max(4, r / 14)
    s.circle(cx, cy, r, P["wood_light"], stroke=INK, sw=sw)
    s.circle(cx, cy, r * 0.86, P["cream"], stroke=INK, sw=sw * 0.6)
    for k in range(12):
        a = math.radians(k * 30)
        if numbers and k % 3 == 0:
            n = 12 if k == 0 else k
            s.text(cx + r * 0.66 * math.sin(a), cy - r * 0.66 * math.cos(a), str(n), r * 0.26, INK)
        else:
            s.line(cx + r * 0.72 * math.sin(a), cy - r * 0.72 * math.cos(a),
                   cx + r * 0.8 * math.sin(a), cy - r * 0.8 * math.cos(a), INK, sw=sw * 0.7)
    ha = math.radians((hour % 12) * 30 + minute * 0.5)
    ma = math.radians(minute * 6)
    s.line(cx, cy, cx + r * 0.45 * math.sin(ha), cy - r * 0.45 * math.cos(ha), INK, sw=sw * 1.6)
    s.line(cx, cy, cx + r * 0.68 * math.sin(ma), cy - r * 0.68 * math.cos(ma), INK, sw=sw * 1.1)
    s.circle(cx, cy, sw * 1.2, P["red"], sw=0)


def light_switch(s, x, y, w, h, on=False):
    """A switch plate with its lever: up when the light is on, down when it is off."""
    s.rect(x, y, w, h, P["cream"], r=10, stroke=INK, sw=5)
    s.rect(x + w * 0.3, y + h * 0.15, w * 0.4, h * 0.7, "#d9d2c2", r=8, stroke=INK, sw=4)
    ly = y + h * (0.22 if on else 0.5)
    s.rect(x + w * 0.3, ly, w * 0.4, h * 0.28, "#ffffff", r=8, stroke=INK, sw=4)
    s.circle(x + w * 0.5, y + h * 0.08, 4, P["orange"] if on else P["green"], sw=0)


def socket_hole(s, x, y, w, h, shape="rect"):
    """A recess in a door panel that something fits into."""
    s.rect(x, y, w, h, "#3b3f46", r=10, stroke=INK, sw=6)
    s.rect(x + 10, y + 10, w - 20, h - 20, "#2a2d33", r=6, sw=0)


def speaker(s, cx, cy, w):
    s.rect(cx - w / 2, cy - w * 0.35, w, w * 0.7, P["cream"], r=10, stroke=INK, sw=5)
    for k in range(3):
        s.line(cx - w * 0.32, cy - w * 0.15 + k * w * 0.15, cx + w * 0.32, cy - w * 0.15 + k * w * 0.15,
               INK_SOFT, sw=5)


def plant(s, cx, bottom, size=120, blooms=None):
    """A potted plant; with `blooms` (a colour), flowers of that colour at the tips of its middle leaves."""
    s.poly([(cx - size * 0.35, bottom - size * 0.5), (cx + size * 0.35, bottom - size * 0.5),
            (cx + size * 0.26, bottom), (cx - size * 0.26, bottom)], P["orange"], sw=5)
    for a, l in ((-40, 0.9), (-10, 1.1), (20, 1.0), (50, 0.8)):
        ra = math.radians(a)
        ex, ey = cx + math.sin(ra) * size * l, bottom - size * 0.5 - math.cos(ra) * size * l
        s.path("M%g %g Q %g %g %g %g Q %g %g %g %g" % (cx, bottom - size * 0.5, ex - 30, (ey + bottom) / 2 - 40,
                                                      ex, ey, ex + 30, (ey + bottom) / 2 - 20, cx, bottom - size * 0.5),
               P["green"], sw=4)
    if blooms is None:
        return
    for a, l in ((-22, 1.12), (8, 1.3), (36, 1.08)):
        ra = math.radians(a)
        fx, fy = cx + math.sin(ra) * size * l * 0.8, bottom - size * 0.5 - math.cos(ra) * size * l * 0.8
        s.line(cx, bottom - size * 0.5, fx, fy, P["green_dark"], sw=4)
        flower(s, fx, fy, size * 0.16, petals=blooms)


def trash_bin(s, x, y, w, h):
    s.poly([(x, y), (x + w, y), (x + w * 0.88, y + h), (x + w * 0.12, y + h)], "#8fb0a8", sw=5)
    s.rect(x - 6, y - 10, w + 12, 20, P["locker_dark"], r=6, stroke=INK, sw=5)


def ransel(s, x, y, w, h, colour=None):
    """A school bag (randoseru) seen from the front: lid over the body, a buckle."""
    sw = sw_for(w, h)
    colour = colour or P["red"]
    s.rect(x + w * 0.05, y + h * 0.1, w * 0.9, h * 0.9, P["red_dark"], r=w * 0.12, stroke=INK, sw=sw)
    s.rect(x, y, w, h * 0.75, colour, r=w * 0.14, stroke=INK, sw=sw)
    s.rect(x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.62, "none", r=w * 0.1, stroke="#ffffff50", sw=sw * 0.8,
           stroke_dasharray="14 10")
    s.rect(x + w * 0.42, y + h * 0.62, w * 0.16, h * 0.2, P["gold"], r=8, stroke=INK, sw=sw * 0.8)


def fan_mount(s, cx, cy, r):
    """What stays still of a ceiling fan: the rod from the ceiling and the motor cap (the blades turn)."""
    s.rect(cx - 10, 0, 20, cy, P["metal_dark"], stroke=INK, sw=4)
    s.circle(cx, cy, r * 0.12, P["metal"], stroke=INK, sw=5)


def lamp(s, cx, y, w, lit=True):
    """A fluorescent lamp on the ceiling (its top at y)."""
    s.rect(cx - w / 2, y, w, 22, P["metal_light"], r=8, stroke=INK, sw=4)
    s.rect(cx - w / 2 + 16, y + 18, w - 32, 16, "#fffbe6" if lit else "#c9c6bc", r=8, stroke=INK, sw=3)


def vase(s, cx, bottom, size):
    """A small vase of yellow flowers standing at (cx, bottom)."""
    for k, (dx, dy) in enumerate(((-0.5, -2.2), (0.1, -2.6), (0.6, -2.0), (-0.1, -1.9))):
        s.line(cx, bottom - size * 0.9, cx + dx * size, bottom + dy * size, P["green_dark"], sw=size * 0.08)
        flower(s, cx + dx * size, bottom + dy * size, size * 0.3)
    s.path("M%g %g q %g %g %g %g l %g 0 q %g %g %g %g z" % (
        cx - size * 0.3, bottom - size * 1.1, -size * 0.3, size * 0.6, 0, size * 1.1, size * 0.6,
        size * 0.3, -size * 0.5, 0, -size * 1.1), "#7fb8d4", sw=4)


def flower(s, cx, cy, r, petals=None):
    for k in range(5):
        a = math.radians(k * 72)
        s.circle(cx + r * 0.7 * math.sin(a), cy - r * 0.7 * math.cos(a), r * 0.55, petals or P["yellow"],
                 stroke=INK, sw=2.5)
    s.circle(cx, cy, r * 0.4, P["yellow"] if petals else P["orange"], stroke=INK, sw=2.5)


# --- chalk doodles -------------------------------------------------------------------------

def chalk_key(s, x, y, scale=1.0):
    c = "#f6f3e8c0"
    s.circle(x, y, 26 * scale, "none", stroke=c, sw=6 * scale)
    s.line(x + 26 * scale, y, x + 120 * scale, y, c, sw=6 * scale)
    s.line(x + 96 * scale, y, x + 96 * scale, y + 20 * scale, c, sw=6 * scale)
    s.line(x + 114 * scale, y, x + 114 * scale, y + 26 * scale, c, sw=6 * scale)


def chalk_star(s, x, y, r):
    c = "#f6f3e8b0"
    points = []
    for k in range(10):
        a = math.radians(k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        points.append((x + rr * math.sin(a), y - rr * math.cos(a)))
    s.poly(points, "none", stroke=c, sw=4)


def chalk_arrow(s, cx, cy, r, degrees, colour="#f6f3e8"):
    """A chalk arrow centred at (cx, cy) pointing `degrees` clockwise from up."""
    a = math.radians(degrees)
    dx, dy = math.sin(a), -math.cos(a)
    tip = (cx + dx * r, cy + dy * r)
    tail = (cx - dx * r, cy - dy * r)
    s.line(tail[0], tail[1], tip[0], tip[1], colour, sw=r * 0.18)
    for side in (-1, 1):
        b = a + math.pi + side * math.radians(35)
        s.line(tip[0], tip[1], tip[0] + math.sin(b) * r * 0.6, tip[1] - math.cos(b) * r * 0.6, colour, sw=r * 0.18)
